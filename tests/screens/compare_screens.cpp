// The look of the Linux build against the real interface: plays the screen
// scenarios of a folder on Linux, each "shot NAME" step writing the client
// area it shows, and compares every shot pixel for pixel with the one the
// Wine driver took of vantorel.exe on the same steps. Reports each screen's
// share of differing pixels and writes a difference image for each screen
// that differs; fails when the screens differ more than the goal allows, or
// when a shot's client area stands elsewhere on the screen than the
// reference's (a message box placed differently).
// With --demo, also runs that program (tests/screens/demo_shot_layer.cpp), which
// shoots the layer's demo window on our layer, and compares its shot with
// the demo's under Wine (WINE_SHOTS/demo.bmp) in the same report.
// With --shots, the shots compared are not the Linux build's but those
// another driver took of the same steps (the browser build's, tests/web),
// against the same limits; the scenarios are then not played here, and the
// places of the windows are not judged (a page lays its windows out itself).
//
// Usage: compare_screens [--demo DEMO_SHOT | --shots OUR_SHOTS] SCENARIO_FOLDER PICTURE_FOLDER
//                        WINE_SHOTS OUT_FOLDER
#include "tests/quiz/scenario_runner.h"
#include "tests/scenario_reader/screenshot.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// What the comparison fails above: the share of differing client pixels on
// average and on any one screen, and how many pixels a window's client area
// (a message box's size comes from its text) may differ from the
// reference's in each direction.
struct Limits {
  double average, screen;
  int size;
};
// Drawn in to what the builds reach: no screen above 0.1 % (the most is the
// summary box, 0.01 %: two pixels of one glyph of the message font), every
// client area of the reference's size.
constexpr Limits kLimits = {0.0005, 0.001, 0};

// The layer's demo window: its shot's name. It is compared with the limit
// of one screen (measured: no pixel differs) and, being no screen of the
// quiz, stays out of their average.
const char* const kDemoName = "demo";

// Pixels that differ are red in the difference image, over a faded copy of
// the reference where they agree.
constexpr uint32_t kDiffering = 0xFF0000;

struct Comparison {
  std::string name;
  int width = 0, height = 0;            // the reference's client area
  int ourWidth = 0, ourHeight = 0;      // the Linux build's
  long differing = 0, compared = 0;
  bool placed = true;                   // where the screen shows it: the same
  scenario::Place at, ourAt;
  bool inAverage = true;                // one of the quiz's screens
  double Share() const { return compared ? (double)differing / compared : 1.0; }
  bool Fine() const { return Share() <= kLimits.screen && SizeClose() && placed; }
  bool SizeClose() const {
    return std::abs(width - ourWidth) <= kLimits.size &&
           std::abs(height - ourHeight) <= kLimits.size;
  }
};

uint32_t Faded(uint32_t rgb) {
  uint32_t out = 0;
  for (int shift = 0; shift <= 16; shift += 8)
    out |= (((rgb >> shift & 0xFF) + 3 * 0xFF) / 4) << shift;
  return out;
}

// Compares over the larger of the two areas: a pixel only one image has
// counts as differing.
Comparison Compare(const std::string& name, const scenario::Picture& ref,
                   const scenario::Picture& ours, scenario::Picture* diff) {
  Comparison c;
  c.name = name;
  c.width = ref.width;
  c.height = ref.height;
  c.ourWidth = ours.width;
  c.ourHeight = ours.height;
  diff->width = std::max(ref.width, ours.width);
  diff->height = std::max(ref.height, ours.height);
  diff->pixels.assign((size_t)diff->width * diff->height, kDiffering);
  for (int y = 0; y < diff->height; y++)
    for (int x = 0; x < diff->width; x++) {
      bool inRef = x < ref.width && y < ref.height, inOurs = x < ours.width && y < ours.height;
      bool same = inRef && inOurs && ref.At(x, y) == ours.At(x, y);
      if (same) diff->pixels[(size_t)y * diff->width + x] = Faded(ref.At(x, y));
      else c.differing++;
      c.compared++;
    }
  return c;
}

bool UnmapsFromOutside(const scenario::Scenario& s) {
  for (const scenario::Step& step : s.steps)
    if (step.command == "unmap-map") return true;
  return false;
}

// The shot names of the scenarios, in order. Shots given by a page's driver
// leave out the scenarios that unmap the window from outside: a page has no
// X window, and its driver skips them.
std::vector<std::string> ShotNames(const std::vector<scenario::Scenario>& all, bool givenByPage) {
  std::vector<std::string> names;
  for (const scenario::Scenario& s : all) {
    if (givenByPage && UnmapsFromOutside(s)) continue;
    for (const scenario::Step& step : s.steps)
      if (step.command == "shot") names.push_back(step.arg);
  }
  return names;
}

bool PlayOnLinux(const std::vector<scenario::Scenario>& all, const std::string& pictures,
                 const std::string& shots) {
  bool ok = true;
  for (const scenario::Scenario& s : all)
    for (const std::string& f : RunScenario(s, pictures, shots).failures) {
      printf("Linux run of '%s': %s\n", s.name.c_str(), f.c_str());
      ok = false;
    }
  return ok;
}

// Compares the shot NAME of both builds, writing the difference image if
// they differ; false if either shot cannot be read.
// Shots given by another driver may come without places (a web page lays its
// windows out itself): `judgePlaces` false judges them by their pixels alone.
bool CompareShot(const std::string& name, const std::string& wineShots,
                 const std::string& linuxShots, const std::string& out, bool judgePlaces,
                 std::vector<Comparison>* results) {
  scenario::Picture ref, ours, diff;
  std::string error;
  if (!scenario::LoadScreenshot(wineShots + "/" + name + ".bmp", &ref, &error) ||
      !scenario::LoadScreenshot(linuxShots + "/" + name + ".bmp", &ours, &error)) {
    printf("%s\n", error.c_str());
    return false;
  }
  Comparison c = Compare(name, ref, ours, &diff);
  // The demo's shot programs record no place; every scenario shot has one.
  bool refPlaced = scenario::LoadPlace(wineShots + "/" + name + ".bmp", &c.at);
  bool ourPlaced = scenario::LoadPlace(linuxShots + "/" + name + ".bmp", &c.ourAt);
  c.placed = !judgePlaces || (refPlaced == ourPlaced && c.at == c.ourAt);
  std::string diffPath = out + "/" + name + "-diff.bmp";
  remove(diffPath.c_str());
  if (c.differing > 0) scenario::SaveScreenshot(diffPath, diff);
  results->push_back(c);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  std::string demoShot, givenShots;
  if (argc == 7 && std::string(argv[1]) == "--demo") demoShot = argv[2];
  if (argc == 7 && std::string(argv[1]) == "--shots") givenShots = argv[2];
  if (argc == 7 && (!demoShot.empty() || !givenShots.empty())) {
    argc -= 2;
    argv += 2;
  }
  if (argc != 5) {
    fprintf(stderr, "usage: %s [--demo DEMO_SHOT | --shots OUR_SHOTS] SCENARIO_FOLDER"
            " PICTURE_FOLDER WINE_SHOTS OUT_FOLDER\n", argv[0]);
    return 2;
  }
  const std::string scenarios = argv[1], pictures = argv[2], wineShots = argv[3], out = argv[4];
  const std::string linuxShots = givenShots.empty() ? out + "/linux" : givenShots;
  const char* const oursLabel = givenShots.empty() ? "Linux" : "given";
  mkdir(out.c_str(), 0777);
  mkdir(linuxShots.c_str(), 0777);

  std::vector<scenario::Scenario> all;
  std::string error;
  if (!scenario::LoadFolder(scenarios, Utf8ToCp932, &all, &error)) {
    fprintf(stderr, "%s\n", error.c_str());
    return 2;
  }
  bool ok = givenShots.empty() ? PlayOnLinux(all, pictures, linuxShots) : true;

  std::vector<Comparison> results;
  for (const std::string& name : ShotNames(all, !givenShots.empty()))
    ok = CompareShot(name, wineShots, linuxShots, out, givenShots.empty(), &results) && ok;
  if (!demoShot.empty()) {
    std::string command = "'" + demoShot + "' '" + linuxShots + "/" + kDemoName + ".bmp'";
    if (system(command.c_str()) != 0) {
      printf("the demo's shot on Linux failed: %s\n", command.c_str());
      ok = false;
    } else if (CompareShot(kDemoName, wineShots, linuxShots, out, true, &results)) {
      results.back().inAverage = false;
    } else {
      ok = false;
    }
  }

  double sum = 0;
  int averaged = 0;
  printf("%-24s %9s %9s %8s\n", "screen", "Wine", oursLabel, "differ");
  for (const Comparison& c : results) {
    bool fine = c.Fine();
    const char* mark = !fine && !c.placed ? "  <- in another place"
                       : !fine            ? "  <- above the limit"
                                          : "";
    printf("%-24s %4dx%-4d %4dx%-4d %7.3f %%%s\n", c.name.c_str(), c.width, c.height, c.ourWidth,
           c.ourHeight, 100 * c.Share(), mark);
    if (!c.placed)
      printf("    placed at (%d, %d) on the screen, the reference at (%d, %d)\n", c.ourAt.x,
             c.ourAt.y, c.at.x, c.at.y);
    if (!fine) {
      printf("    Wine:  %s/%s.bmp\n    %-5s: %s/%s.bmp\n    diff:  %s/%s-diff.bmp\n",
             wineShots.c_str(), c.name.c_str(), oursLabel, linuxShots.c_str(), c.name.c_str(),
             out.c_str(), c.name.c_str());
      ok = false;
    }
    if (c.inAverage) {
      sum += c.Share();
      averaged++;
    }
  }
  double average = averaged == 0 ? 1.0 : sum / averaged;
  printf("average: %.3f %% of the client pixels differ (limit: %.2f %%, none above %.2f %%)\n",
         100 * average, 100 * kLimits.average, 100 * kLimits.screen);
  if (averaged == 0 || average > kLimits.average) ok = false;
  return ok ? 0 : 1;
}

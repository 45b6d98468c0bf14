// The look of the Linux build against the real interface: plays the screen
// scenarios of a folder on Linux, each "shot NAME" step writing the client
// area it shows, and compares every shot pixel for pixel with the one the
// Wine driver took of vantorel.exe on the same steps. Reports each screen's
// share of differing pixels and writes a difference image for each screen
// that differs; fails when the screens differ more than the goal allows.
//
// Usage: compare_screens SCENARIO_FOLDER PICTURE_FOLDER WINE_SHOTS OUT_FOLDER
#include "tests/quiz/scenario_runner.h"
#include "tests/scenario/screenshot.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// The goal: on average at most 0.5 % of the client pixels differ, no screen
// more than 1 %, and a window's client area (a message box's size comes from
// its text) is within a few pixels of the reference's in each direction.
constexpr double kGoalAverageShare = 0.005;
constexpr double kGoalScreenShare = 0.01;
constexpr int kMaxSizeDifference = 3;
// What the comparison fails above: the goals themselves. A change that
// makes the screens less alike than that fails.
constexpr double kMaxAverageShare = kGoalAverageShare;
constexpr double kMaxScreenShare = kGoalScreenShare;

// Pixels that differ are red in the difference image, over a faded copy of
// the reference where they agree.
constexpr uint32_t kDiffering = 0xFF0000;

struct Comparison {
  std::string name;
  int width = 0, height = 0;            // the reference's client area
  int ourWidth = 0, ourHeight = 0;      // the Linux build's
  long differing = 0, compared = 0;
  double Share() const { return compared ? (double)differing / compared : 1.0; }
  bool SizeClose() const {
    return std::abs(width - ourWidth) <= kMaxSizeDifference &&
           std::abs(height - ourHeight) <= kMaxSizeDifference;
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

// The shot names of the scenarios, in order.
std::vector<std::string> ShotNames(const std::vector<scenario::Scenario>& all) {
  std::vector<std::string> names;
  for (const scenario::Scenario& s : all)
    for (const scenario::Step& step : s.steps)
      if (step.command == "shot") names.push_back(step.arg);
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

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) {
    fprintf(stderr, "usage: %s SCENARIO_FOLDER PICTURE_FOLDER WINE_SHOTS OUT_FOLDER\n", argv[0]);
    return 2;
  }
  const std::string scenarios = argv[1], pictures = argv[2], wineShots = argv[3], out = argv[4];
  const std::string linuxShots = out + "/linux";
  mkdir(out.c_str(), 0777);
  mkdir(linuxShots.c_str(), 0777);

  std::vector<scenario::Scenario> all;
  std::string error;
  if (!scenario::LoadFolder(scenarios, Utf8ToCp932, &all, &error)) {
    fprintf(stderr, "%s\n", error.c_str());
    return 2;
  }
  bool ok = PlayOnLinux(all, pictures, linuxShots);

  std::vector<Comparison> results;
  for (const std::string& name : ShotNames(all)) {
    scenario::Picture ref, ours, diff;
    if (!scenario::LoadScreenshot(wineShots + "/" + name + ".bmp", &ref, &error) ||
        !scenario::LoadScreenshot(linuxShots + "/" + name + ".bmp", &ours, &error)) {
      printf("%s\n", error.c_str());
      ok = false;
      continue;
    }
    Comparison c = Compare(name, ref, ours, &diff);
    std::string diffPath = out + "/" + name + "-diff.bmp";
    remove(diffPath.c_str());
    if (c.differing > 0) scenario::SaveScreenshot(diffPath, diff);
    results.push_back(c);
  }

  double sum = 0;
  printf("%-24s %9s %9s %8s\n", "screen", "Wine", "Linux", "differ");
  for (const Comparison& c : results) {
    bool fine = c.Share() <= kMaxScreenShare && c.SizeClose();
    const char* mark = !fine                             ? "  <- above the limit"
                       : c.Share() > kGoalScreenShare ? "  (above the goal)"
                                                      : "";
    printf("%-24s %4dx%-4d %4dx%-4d %7.2f %%%s\n", c.name.c_str(), c.width, c.height, c.ourWidth,
           c.ourHeight, 100 * c.Share(), mark);
    if (!fine) {
      printf("    Wine:  %s/%s.bmp\n    Linux: %s/%s.bmp\n    diff:  %s/%s-diff.bmp\n",
             wineShots.c_str(), c.name.c_str(), linuxShots.c_str(), c.name.c_str(), out.c_str(),
             c.name.c_str());
      ok = false;
    }
    sum += c.Share();
  }
  double average = results.empty() ? 1.0 : sum / results.size();
  printf("average: %.2f %% of the client pixels differ (goal: at most %.1f %%, none above %.1f %%;"
         " limit: %.1f %%, none above %.1f %%)\n",
         100 * average, 100 * kGoalAverageShare, 100 * kGoalScreenShare, 100 * kMaxAverageShare,
         100 * kMaxScreenShare);
  if (results.empty() || average > kMaxAverageShare) ok = false;
  return ok ? 0 : 1;
}

// Shoots the layer's demo window (tests/platform/demo.cpp) on our layer,
// headless: runs its WinMain with the test driver, saves the client area
// as first painted, then closes the window. compare_screens compares the
// shot with the one tests/wine/demo_shot_wine.cpp takes under Wine.
//
// Usage: demo_shot_layer OUT_BMP
#include "layer/testdriver.h"
#include "tests/scenario_reader/screenshot.h"

#include <cstdio>
#include <string>

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR commandLine, int show);

int main(int argc, char** argv) {
  if (argc != 2) {
    fprintf(stderr, "usage: %s OUT_BMP\n", argv[0]);
    return 2;
  }
  const std::string out = argv[1];
  bool shot = false, saved = false;
  testdriver::SetIdleHook([&] {
    HWND demo = testdriver::FindTopWindow("LAYERDEMO");
    if (!demo) return;
    if (!shot) {
      shot = true;
      RECT client = testdriver::GetClient(demo);
      scenario::Picture picture;
      picture.width = client.right;
      picture.height = client.bottom;
      for (int y = 0; y < picture.height; y++)
        for (int x = 0; x < picture.width; x++)
          picture.pixels.push_back(testdriver::GetPixel(demo, x, y));
      saved = scenario::SaveScreenshot(out, picture);
    }
    testdriver::ClickCloseBox(demo);
  });
  static char instanceTag;
  int code = WinMain(reinterpret_cast<HINSTANCE>(&instanceTag), NULL, (LPSTR) "", SW_SHOWDEFAULT);
  if (!saved) {
    fprintf(stderr, "cannot shoot the demo's client area into %s\n", out.c_str());
    return 1;
  }
  return code;
}

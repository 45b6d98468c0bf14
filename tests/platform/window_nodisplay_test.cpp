// Without a display (CTest names a video driver that does not exist): one
// line on stderr, no top-level window and no message box, nothing else.
#include "layer/resources.h"
#include "platform/winapi.h"

#include <gtest/gtest.h>

#include <string>

const EmbeddedBitmap embedded_bitmaps[] = {{nullptr, nullptr, 0}};

namespace {

TEST(NoDisplay, CreateWindowReturnsNullAfterOneLineOnStderr) {
  WNDCLASSEXA wc = {};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = DefWindowProcA;
  wc.lpszClassName = "NoDisplayTest";
  ASSERT_NE(RegisterClassExA(&wc), 0);

  testing::internal::CaptureStderr();
  HWND first = CreateWindowExA(0, "NoDisplayTest", "x", WS_CAPTION, CW_USEDEFAULT, CW_USEDEFAULT,
                               730, 505, nullptr, nullptr, nullptr, nullptr);
  HWND second = CreateWindowExA(0, "NoDisplayTest", "y", WS_CAPTION, CW_USEDEFAULT, CW_USEDEFAULT,
                                730, 505, nullptr, nullptr, nullptr, nullptr);
  int box = MessageBoxA(nullptr, "text", "title", MB_OK);
  const std::string said = testing::internal::GetCapturedStderr();

  EXPECT_EQ(first, nullptr);
  EXPECT_EQ(second, nullptr);
  EXPECT_EQ(box, 0);
  EXPECT_NE(said.find("no display"), std::string::npos) << said;
  EXPECT_EQ(said.find('\n'), said.size() - 1) << "one line only: " << said;
}

}  // namespace

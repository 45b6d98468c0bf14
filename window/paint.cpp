// The paint handler: copies the current picture into the strip below the
// lists. In the full layout the choice list draws itself over the strip.
#include "window/quiz.h"

#include "question/layout.h"
#include "question/questionfile.h"

void OnPaint(HWND hwnd) {
  PAINTSTRUCT ps;
  HDC hdc = BeginPaint(hwnd, &ps);

  // Loaded on every paint and freed again: a paint holds nothing afterwards.
  HINSTANCE hInstance = (HINSTANCE)GetWindowLongPtrA(hwnd, GWLP_HINSTANCE);
  HBITMAP hBitmap = LoadBitmapA(hInstance, strBitmap);
  HDC hMemDC = CreateCompatibleDC(hdc);
  SelectObject(hMemDC, hBitmap);
  // With no picture of that name the memory DC still holds its default 1x1
  // black bitmap, which Windows would copy to the strip's corner: copy only
  // a picture that was found.
  if (hBitmap) BitBlt(hdc, STRIP_X, STRIP_Y, STRIP_WIDTH, STRIP_HEIGHT, hMemDC, 0, 0, SRCCOPY);
  DeleteDC(hMemDC);
  DeleteObject(hBitmap);

  EndPaint(hwnd, &ps);
}

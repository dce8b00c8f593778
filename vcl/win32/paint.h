#pragma once

#include <windows.h>

namespace vcl::win32 {

// Answers WM_PAINT: draws the invalid part through draw(dc) and validates it.
template <class Draw>
LRESULT AnswerPaint(HWND window, Draw draw) {
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(window, &paint);
  draw(dc);
  EndPaint(window, &paint);
  return 0;
}

}  // namespace vcl::win32

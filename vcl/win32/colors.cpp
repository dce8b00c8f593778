/*
 * Turns a designed colour into a COLORREF, asking the system afresh for two scheme colours.
 */
#include "vcl/win32/colors.h"

namespace vcl::win32 {

COLORREF ToColorRef(TColor color) {
  if (color == clBtnFace) return GetSysColor(COLOR_BTNFACE);
  if (color == clWindowText) return GetSysColor(COLOR_WINDOWTEXT);
  return RGB(RedOf(color), GreenOf(color), BlueOf(color));
}

}  // namespace vcl::win32

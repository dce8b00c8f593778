#pragma once

#include <windows.h>
// After windows.h, which it needs.
#include <commctrl.h>

#include <string>

namespace vcl::win32 {

// Answers a push button's custom draw: the system's own button, themed where a theme is on,
// with the caption in the designed colour and font, greyed while the button is disabled.
LRESULT DrawButton(const NMCUSTOMDRAW& draw, HFONT font, COLORREF colour,
                   const std::wstring& caption);

}  // namespace vcl::win32

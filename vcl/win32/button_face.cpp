/*
 * Paints a push button in answer to its custom-draw notification, so that the caption can have its
 * own font and colour. DrawButton has DrawFace paint the background, themed or classic, then draws
 * the caption and focus rectangle inside the rectangle it returns.
 */
#include "vcl/win32/button_face.h"

#include <uxtheme.h>
#include <vsstyle.h>

namespace vcl::win32 {

namespace {

// Several flags can be set at once, and the first match wins: a focused button held down has
// CDIS_SELECTED and CDIS_FOCUS and gives PBS_PRESSED.
int ThemeState(UINT item) {
  if ((item & CDIS_DISABLED) != 0) return PBS_DISABLED;
  if ((item & CDIS_SELECTED) != 0) return PBS_PRESSED;
  if ((item & CDIS_HOT) != 0) return PBS_HOT;
  if ((item & (CDIS_DEFAULT | CDIS_FOCUS)) != 0) return PBS_DEFAULTED;
  return PBS_NORMAL;
}

// The button's face without its caption; returns where the caption goes.
RECT DrawFace(const NMCUSTOMDRAW& draw) {
  RECT whole = draw.rc;
  RECT content = whole;
  // OpenThemeData gives null when visual styles are off, which leads to the classic drawing below.
  if (HTHEME theme = OpenThemeData(draw.hdr.hwndFrom, L"BUTTON")) {
    const int state = ThemeState(draw.uItemState);
    // The parent shows through see-through parts such as rounded corners, so it has to be painted
    // first.
    if (IsThemeBackgroundPartiallyTransparent(theme, BP_PUSHBUTTON, state)) {
      DrawThemeParentBackground(draw.hdr.hwndFrom, draw.hdc, &whole);
    }
    DrawThemeBackground(theme, draw.hdc, BP_PUSHBUTTON, state, &whole, nullptr);
    GetThemeBackgroundContentRect(theme, draw.hdc, BP_PUSHBUTTON, state, &whole, &content);
    CloseThemeData(theme);
    return content;
  }
  const bool pressed = (draw.uItemState & CDIS_SELECTED) != 0;
  DrawFrameControl(draw.hdc, &whole, DFC_BUTTON, DFCS_BUTTONPUSH | (pressed ? DFCS_PUSHED : 0));
  // Keeps the caption off the frame: a 75 by 25 face leaves 3,3 to 72,22, or 4,4 to 73,23 when
  // pressed.
  InflateRect(&content, -3, -3);
  // The classic pressed button moves its caption down and right by a pixel.
  if (pressed) OffsetRect(&content, 1, 1);
  return content;
}

}  // namespace

LRESULT DrawButton(const NMCUSTOMDRAW& draw, HFONT font, COLORREF colour,
                   const std::wstring& caption) {
  if (draw.dwDrawStage != CDDS_PREPAINT) return CDRF_DODEFAULT;
  RECT content = DrawFace(draw);
  const HGDIOBJ previous = SelectObject(draw.hdc, font);
  SetBkMode(draw.hdc, TRANSPARENT);
  const bool disabled = (draw.uItemState & CDIS_DISABLED) != 0;
  SetTextColor(draw.hdc, disabled ? GetSysColor(COLOR_GRAYTEXT) : colour);
  // DT_NOPREFIX draws an ampersand as itself instead of underlining the next letter.
  DrawTextW(draw.hdc, caption.c_str(), -1, &content,
            DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  // The device context is borrowed, so its former font goes back in.
  SelectObject(draw.hdc, previous);
  const auto cues = SendMessageW(draw.hdr.hwndFrom, WM_QUERYUISTATE, 0, 0);
  // Windows can hide focus cues until the keyboard is used.
  if ((draw.uItemState & CDIS_FOCUS) != 0 && (cues & UISF_HIDEFOCUS) == 0) {
    InflateRect(&content, -1, -1);
    DrawFocusRect(draw.hdc, &content);
  }
  // Tells the button to skip its own drawing, which would cover this one.
  return CDRF_SKIPDEFAULT;
}

}  // namespace vcl::win32

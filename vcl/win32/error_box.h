#pragma once

#include <windows.h>

#include <functional>
#include <string>

#include "vcl/win32/fonts.h"

namespace vcl::win32 {

// The error box: caption, error icon, the message as it stands, and OK, each a child window as
// in the system's own message box, so that tools that read one read this. A window of its own,
// not MessageBox: MessageBox would run a nested loop inside the failing handler, and a handler
// that fails at every tick would stack one loop on another. The box frees itself when closed,
// then tells the one who opened it.
class ErrorBox {
 public:
  static HWND Open(const std::wstring& className, const std::wstring& caption,
                   const std::wstring& text, std::function<void(HWND)> onClosed);

 private:
  ErrorBox(std::wstring text, std::function<void(HWND)> onClosed);
  static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM w, LPARAM l);
  LRESULT Handle(UINT message, WPARAM w, LPARAM l);
  void Layout();

  HWND window_ = nullptr;
  HWND icon_ = nullptr;
  HWND message_ = nullptr;
  HWND ok_ = nullptr;
  std::wstring text_;
  std::function<void(HWND)> onClosed_;
  int dpi_ = USER_DEFAULT_SCREEN_DPI;
  Font font_;
};

}  // namespace vcl::win32

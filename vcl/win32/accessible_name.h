#pragma once

#include <windows.h>

#include <string>

namespace vcl::win32 {

// Gives a control the name a screen reader speaks for it. A text box on Windows takes its name
// from a static control before it; the game's labels are painted on the window instead, so the
// box answers for itself with the system's own description of it, renamed.
void NameForScreenReaders(HWND control, const std::wstring& name);

// Those answers are handed over through COM, which the thread of the windows joins for as long
// as they live.
class ComApartment {
 public:
  ComApartment();
  ~ComApartment();
  ComApartment(const ComApartment&) = delete;
  ComApartment& operator=(const ComApartment&) = delete;

 private:
  bool joined_;
};

}  // namespace vcl::win32

#pragma once

#include <windows.h>

#include "app/start.h"
#include "vcl/win32/wide.h"

namespace testing_support {

// The program's error boxes showing on this thread, found by their window class.
inline int OpenErrorBoxes() {
  int open = 0;
  EnumThreadWindows(
      GetCurrentThreadId(),
      [](HWND window, LPARAM count) {
        wchar_t name[64];
        GetClassNameW(window, name, 64);
        if (name == vcl::win32::Wide(kProgramName) + L"ErrorBox" && IsWindowVisible(window)) {
          ++*reinterpret_cast<int*>(count);
        }
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&open));
  return open;
}

}  // namespace testing_support

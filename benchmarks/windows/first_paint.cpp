// Start-up of the Windows game: from asking the system to start mokopon.exe to its main window
// painted on the screen, read back from the screen itself. Prints one sample a line:
//   wine_startup_ms
//   bench_first_paint.exe PROGRAM RUNS
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "app/start.h"
#include "benchmarks/windows/counter_ms.h"

namespace {

// The main window's client area shows the button face once the window has painted; before, the
// screen behind it or an unpainted surface shows there.
bool MainWindowPainted() {
  const std::string_view program = kProgramName;
  const std::wstring windowClass = std::wstring(program.begin(), program.end()) + L"Form";
  HWND window = FindWindowW(windowClass.c_str(), L"モコポン");
  if (window == nullptr || !IsWindowVisible(window)) return false;
  POINT inside{4, 4};
  ClientToScreen(window, &inside);
  HDC screen = GetDC(nullptr);
  const COLORREF seen = GetPixel(screen, inside.x, inside.y);
  ReleaseDC(nullptr, screen);
  return seen == GetSysColor(COLOR_BTNFACE);
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc != 3) {
    std::fputs("usage: bench_first_paint PROGRAM RUNS\n", stderr);
    return 2;
  }
  const int runs = std::wcstol(argv[2], nullptr, 10);
  for (int run = 0; run < runs; ++run) {
    std::wstring command = L"\"" + std::wstring(argv[1]) + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    const double asked = NowMs();
    if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &process)) {
      std::fputs("cannot start the program\n", stderr);
      return 1;
    }
    while (!MainWindowPainted()) {
      if (NowMs() - asked > 30000) {
        std::fputs("no main window painted within 30 s\n", stderr);
        return 1;
      }
      Sleep(1);
    }
    std::printf("wine_startup_ms %.1f\n", NowMs() - asked);
    std::fflush(stdout);
    TerminateProcess(process.hProcess, 0);
    WaitForSingleObject(process.hProcess, INFINITE);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    Sleep(500);
  }
  return 0;
}

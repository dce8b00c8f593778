// Prints the frame Wine keeps around the game's main window, outside its X window, as
// "left,right,top,bottom": where the real-pointer player finds a window's outer place when no
// window manager draws frames.
#include <windows.h>

#include <cstdio>
#include <memory>

#include "app/start.h"
#include "vcl/vcl.h"
#include "vcl/win32/win32_platform.h"

int main() {
  vcl::TApplication application;
  auto owned = std::make_unique<vcl::win32::Win32Platform>();
  vcl::win32::Win32Platform& platform = *owned;
  application.Initialize(std::move(owned));
  StartGame(application);
  platform.Attach(application);
  HWND window = platform.windows().front()->handle();
  RECT outer, client;
  GetWindowRect(window, &outer);
  GetClientRect(window, &client);
  MapWindowPoints(window, nullptr, reinterpret_cast<POINT*>(&client), 2);
  std::printf("%ld,%ld,%ld,%ld\n", client.left - outer.left, outer.right - client.right,
              client.top - outer.top, outer.bottom - client.bottom);
  return 0;
}

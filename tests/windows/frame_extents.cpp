// Prints the frame Wine keeps around the game's main window, outside its X window, as
// "left,right,top,bottom": where the real-pointer player finds a window's outer place when no
// window manager draws frames.
#include <windows.h>

#include <cstdio>
#include <memory>

#include "app/start.h"
#include "vcl/presenter.h"
#include "vcl/vcl.h"
#include "vcl/win32/win32_face.h"

int main() {
  vcl::TApplication application;
  vcl::Presenter& presenting =
      StartGameOn(application, std::make_unique<vcl::win32::Win32Face>(kProgramName));
  presenting.Attach(application);
  HWND window = static_cast<vcl::win32::Win32Face&>(presenting.face()).window(0).handle();
  RECT outer, client;
  GetWindowRect(window, &outer);
  GetClientRect(window, &client);
  MapWindowPoints(window, nullptr, reinterpret_cast<POINT*>(&client), 2);
  std::printf("%ld,%ld,%ld,%ld\n", client.left - outer.left, outer.right - client.right,
              client.top - outer.top, outer.bottom - client.bottom);
  return 0;
}

// The game on the Win32 face.
#include <memory>

#include "app/start.h"
#include "vcl/win32/win32_face.h"

int main() {
  vcl::TApplication application;
  StartGameOn(application, std::make_unique<vcl::win32::Win32Face>(kProgramName));
  application.Run();
  return 0;
}

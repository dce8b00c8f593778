// The game on the Qt face, on the display system the desktop session offers.
#include <memory>

#include "app/start.h"
#include "vcl/qt/qt_face.h"
#ifdef MOKOPON_LINUX
#include "programs/linux/display.h"
#endif

int main() {
  vcl::TApplication application;
#ifdef MOKOPON_LINUX
  ChooseLinuxDisplay(kProgramName);
#endif
  StartGameOn(application, std::make_unique<vcl::qt::QtFace>(kProgramName));
  application.Run();
  return 0;
}

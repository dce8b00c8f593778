// The game's own start-up, as the program runs it on the X11 display that ./bench gives it alone,
// up to the main window's first paint.
#include <memory>

#include "app/start.h"
#include "benchmarks/first_paint.h"
#include "vcl/qt/qt_face.h"
#include "vcl/vcl.h"

int main() {
  vcl::TApplication application;
  StartGameOn(application, std::make_unique<vcl::qt::QtFace>(kProgramName));
  QuitAfterFirstPaint();
  application.Run();
  return 0;
}

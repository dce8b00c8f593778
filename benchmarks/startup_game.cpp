// The game's own start-up, as the program runs it, up to the main window's first paint.
#include "app/start.h"
#include "benchmarks/first_paint.h"
#include "vcl/vcl.h"

int main() {
  vcl::TApplication application;
  application.Initialize(kProgramName);
  StartGame(application);
  QuitAfterFirstPaint();
  application.Run();
  return 0;
}

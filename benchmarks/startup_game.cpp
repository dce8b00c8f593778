// The game's own start-up, as the program runs it, up to the main window's first paint.
#include "app/window_set.h"
#include "benchmarks/first_paint.h"
#include "vcl/vcl.h"

int main() {
  vcl::TApplication application;
  vcl::Application->Initialize();
  vcl::Application->Title = "モコポン";
  CreateWindowSet();
  QuitAfterFirstPaint();
  vcl::Application->Run();
  return 0;
}

/*
 * Initializes the application, creates the game's windows, then runs the event loop.
 */
#include "app/start.h"

int main() {
  vcl::TApplication application;
  application.Initialize(kProgramName);
  StartGame(application);
  application.Run();
  return 0;
}

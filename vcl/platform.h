#pragma once

#include <string>

#include "vcl/clock.h"

namespace vcl {

class TApplication;

// What the layer needs from a screen: a clock, an event loop, and a way to show an error box.
// The loop feeds every input and every wake-up into the application, one event at a time.
class Platform {
 public:
  virtual ~Platform() = default;
  virtual const Clock& clock() const = 0;
  // Shows the application's main window and dispatches events until it terminates.
  virtual void Run(TApplication& application) = 0;
  // Must not block the caller: ticks of every window go on while the box is open.
  virtual void ShowErrorBox(const std::string& caption, const std::string& text) = 0;
};

}  // namespace vcl

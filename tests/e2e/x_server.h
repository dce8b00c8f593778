#pragma once

#include <memory>
#include <string>

#include "child_process.h"

namespace e2e {

// A virtual X server on a display number of its own choosing, so that a run neither disturbs
// nor is disturbed by a desktop or another run.
class XServer {
 public:
  XServer(int width, int height);
  const std::string& display() const { return display_; }

 private:
  std::unique_ptr<ChildProcess> process_;
  std::string display_;
};

}  // namespace e2e

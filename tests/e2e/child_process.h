#pragma once

#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace e2e {

// How a program ended, in words for a failure message.
struct Ending {
  bool exited = false;  // false: killed by a signal
  int code = 0;         // exit code, or the signal's number
  std::string Describe() const;
};

// A program the test starts. One that is still running when this goes away is killed.
class ChildProcess {
 public:
  // env: NAME=value entries to set, and NAME alone to remove, on top of this process's own.
  // keepFd: a descriptor the program inherits, or -1.
  ChildProcess(const std::vector<std::string>& argv, const std::vector<std::string>& env,
               int keepFd = -1);
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  // Nothing when the program is still running after the timeout.
  std::optional<Ending> Wait(std::chrono::milliseconds timeout);
  // Asks it to stop, then insists.
  void Stop();

 private:
  pid_t pid_ = -1;
  std::optional<Ending> ending_;
};

}  // namespace e2e

/*
 * Starts Xvfb and learns through a pipe which display number it chose, so the constructor returns
 * only once there is a display to connect to.
 */
#include "x_server.h"

#include <poll.h>
#include <unistd.h>

#include <stdexcept>

namespace e2e {

XServer::XServer(int width, int height) {
  int fds[2];
  if (pipe(fds) != 0) throw std::runtime_error("cannot make a pipe for Xvfb");
  const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
  process_ = std::make_unique<ChildProcess>(
      std::vector<std::string>{"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0", screen,
                               "-nolisten", "tcp"},
      std::vector<std::string>{}, fds[1]);
  // With this copy closed, an Xvfb that dies early ends the read at once instead of after the 30 s
  // poll.
  close(fds[1]);
  // Xvfb writes the display number once it accepts connections.
  std::string number;
  pollfd ready{fds[0], POLLIN, 0};
  char c = 0;
  while (poll(&ready, 1, 30000) == 1 && read(fds[0], &c, 1) == 1 && c != '\n') number += c;
  close(fds[0]);
  if (number.empty()) throw std::runtime_error("Xvfb did not start within 30 s");
  // The bytes "99\n" give ":99".
  display_ = ":" + number;
}

}  // namespace e2e

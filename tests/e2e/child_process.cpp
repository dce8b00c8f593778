#include "child_process.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <stdexcept>
#include <thread>

extern char** environ;

namespace e2e {

std::string Ending::Describe() const {
  if (exited) return "exited with code " + std::to_string(code);
  return std::string("was killed by signal ") + strsignal(code);
}

namespace {

std::vector<std::string> MergedEnvironment(const std::vector<std::string>& changes) {
  std::vector<std::string> merged;
  for (char** entry = environ; *entry != nullptr; ++entry) merged.emplace_back(*entry);
  for (const std::string& change : changes) {
    const std::string name = change.substr(0, change.find('='));
    std::erase_if(merged, [&](const std::string& e) { return e.starts_with(name + "="); });
    if (change.find('=') != std::string::npos) merged.push_back(change);
  }
  return merged;
}

std::vector<char*> Pointers(std::vector<std::string>& strings) {
  std::vector<char*> pointers;
  for (std::string& s : strings) pointers.push_back(s.data());
  pointers.push_back(nullptr);
  return pointers;
}

}  // namespace

ChildProcess::ChildProcess(const std::vector<std::string>& argv,
                           const std::vector<std::string>& env, int keepFd) {
  std::vector<std::string> args = argv;
  std::vector<std::string> merged = MergedEnvironment(env);
  // Built before fork: the child may only call async-signal-safe functions.
  std::vector<char*> argp = Pointers(args);
  std::vector<char*> envp = Pointers(merged);
  const pid_t parent = getpid();
  pid_ = fork();
  if (pid_ < 0) throw std::runtime_error("cannot start " + argv.at(0));
  if (pid_ == 0) {
    // Killed with the test, however the test ends: a crashed test leaves no screen or game
    // behind. Its own process group lets Stop() reach whatever the child starts in turn.
    setpgid(0, 0);
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() != parent) _exit(127);  // the test died before the line above
    if (keepFd >= 0) fcntl(keepFd, F_SETFD, 0);
    execvpe(argp[0], argp.data(), envp.data());
    _exit(127);
  }
  setpgid(pid_, pid_);  // as the child does, so that Stop() finds the group either way
}

ChildProcess::~ChildProcess() {
  Stop();
}

std::optional<Ending> ChildProcess::Wait(std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (!ending_) {
    int status = 0;
    const pid_t done = waitpid(pid_, &status, WNOHANG);
    if (done == pid_) {
      ending_ =
          WIFEXITED(status) ? Ending{true, WEXITSTATUS(status)} : Ending{false, WTERMSIG(status)};
    } else if (std::chrono::steady_clock::now() >= deadline) {
      return std::nullopt;
    } else {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
  }
  return ending_;
}

void ChildProcess::Stop() {
  if (ending_ || pid_ <= 0) return;
  kill(-pid_, SIGTERM);
  if (!Wait(std::chrono::seconds(5))) {
    kill(-pid_, SIGKILL);
    Wait(std::chrono::seconds(5));
  }
}

}  // namespace e2e

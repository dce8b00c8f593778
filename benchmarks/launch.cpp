// Starts programs side by side, in turns, and prints for each run the time from process start
// to its first paint and its peak resident memory:
//   bench_launch RUNS NAME="PROGRAM [ARG...]" [NAME="PROGRAM [ARG...]"...]
// prints "startup_ms_NAME <ms>" and "peak_kib_NAME <KiB>" lines, and "startup_ratio_NAME" and
// "peak_ratio_NAME" lines of the first program against each later one, run by run.
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

struct Run {
  double startupMs = 0;
  long peakKiB = 0;
};

long long MonotonicNs() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return now.tv_sec * 1000000000LL + now.tv_nsec;
}

Run Launch(const std::string& command) {
  std::istringstream words(command);
  std::vector<std::string> args;
  for (std::string word; words >> word;) args.push_back(word);
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  const std::string& program = args.front();
  int out[2];
  if (pipe(out) != 0) std::perror("pipe");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  const long long started = MonotonicNs();
  pid_t pid = 0;
  if (posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ) != 0) {
    std::perror(program.c_str());
    std::exit(1);
  }
  close(out[1]);
  std::string text;
  char buffer[256];
  for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;) text.append(buffer, n);
  close(out[0]);
  int status = 0;
  rusage usage{};
  wait4(pid, &status, 0, &usage);
  long long painted = 0;
  if (std::sscanf(text.c_str(), "painted %lld", &painted) != 1 || status != 0) {
    std::fprintf(stderr, "%s did not report its first paint\n", program.c_str());
    std::exit(1);
  }
  return {(painted - started) / 1e6, usage.ru_maxrss};
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s RUNS NAME=\"PROGRAM [ARG...]\"...\n", argv[0]);
    return 2;
  }
  const int runs = std::atoi(argv[1]);
  std::vector<std::pair<std::string, std::string>> programs;
  for (int i = 2; i < argc; ++i) {
    const std::string arg = argv[i];
    const std::size_t eq = arg.find('=');
    programs.emplace_back(arg.substr(0, eq), arg.substr(eq + 1));
  }
  // Each once unmeasured, so that no run pays for cold caches.
  for (const auto& [name, program] : programs) Launch(program);
  for (int r = 0; r < runs; ++r) {
    std::vector<Run> results;
    for (const auto& [name, program] : programs) {
      results.push_back(Launch(program));
      std::printf("startup_ms_%s %.3f\npeak_kib_%s %ld\n", name.c_str(), results.back().startupMs,
                  name.c_str(), results.back().peakKiB);
    }
    for (std::size_t i = 1; i < results.size(); ++i) {
      const char* name = programs[i].first.c_str();
      std::printf("startup_ratio_%s %.4f\npeak_ratio_%s %.4f\n", name,
                  results[0].startupMs / results[i].startupMs, name,
                  double(results[0].peakKiB) / double(results[i].peakKiB));
    }
  }
  return 0;
}

// Runs one child program with its standard output and standard error
// captured: stdout in the calling thread, stderr in an asynchronous task.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace pa {

// How long Run waits for the stderr task after stdout ended (tests shorten it).
extern int64_t runnerStderrTimeoutNs;

class PARunner {
public:
  PARunner() = default;
  int Run(const std::vector<std::string> &args, std::vector<char> &out, std::vector<char> &err);
  int SpawnChildProcess(int mode, const std::vector<std::string> &args);
  void OpenPipe(int index, int fd);
  void RestoreOrigFds();
  int Wait();
  bool ClosePipes();
  static bool ReadPipe(int fd, std::vector<char> &buf);

  int32_t pid = -1;
  int32_t pipeReadFd[3] = {-1, -1, -1};
  int32_t origFd[3] = {-1, -1, -1};

private:
  int _pa_spawnvp(int mode, const char *file, char *const argv[]);
  int _pa_cwait(int *status, int pid);
};

} // namespace pa

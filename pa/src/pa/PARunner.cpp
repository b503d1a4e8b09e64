// Runs a child program and collects its stdout and stderr in memory. Run points this process's own
// descriptors 1 and 2 at pipes, forks so that the child inherits them, and puts the originals back
// before it reads. Both pipes are then read to their end, one of them on a second thread, and the
// child is reaped last. The saved descriptors, the read ends and the child's pid are kept in the
// object, with -1 for none, which lets the cleanup methods be called repeatedly.
#define PA_SRC "src/pa/PARunner"
#include "pa/PARunner.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <future>
#include <iostream>

#include "pa/PAException.h"
#include "pa/Settings.h"

namespace pa {

// Time the stderr reader may still take once stdout has ended: 30 seconds.
int64_t runnerStderrTimeoutNs = 30'000'000'000LL;

// Makes the output usable as a C string. An empty buffer becomes a single NUL, and one that
// already ends in NUL stays as it is.
static void Terminate(std::vector<char> &buf) {
  if (buf.empty() || buf.back() != '\0') buf.push_back('\0');
}

int PARunner::Run(const std::vector<std::string> &args, std::vector<char> &out,
                  std::vector<char> &err) {
  // Unflushed output would otherwise also reach the pipes (and a child
  // whose exec fails would repeat it).
  std::cout.flush();
  std::cerr.flush();
  fflush(stdout);
  fflush(stderr);
  OpenPipe(1, fileno(stdout));
  OpenPipe(2, fileno(stderr));
  try {
    pid = SpawnChildProcess(1, args);
  } catch (...) {
    RestoreOrigFds();
    ClosePipes();
    throw;
  }
  // Putting the originals back also closes this process's last write ends. Without that the reads
  // below would never see the end of the pipes.
  RestoreOrigFds();

  std::vector<char> outBuf, errBuf;
  int errFd = pipeReadFd[2];
  // Both pipes must be drained at the same time: a child blocked on a full stderr pipe would never
  // finish its stdout, and the read below would hang.
  std::future<bool> task =
      std::async(std::launch::async, [errFd, &errBuf] { return ReadPipe(errFd, errBuf); });
  if (!ReadPipe(pipeReadFd[1], outBuf)) {
    // Ending the child closes its end of stderr, which lets the reader task finish before errBuf
    // goes out of scope.
    kill(pid, SIGTERM);
    pid = -1;
    task.wait();
    ClosePipes();
    PA_RAISE("read() failed", "Read");
  }
  if (task.wait_for(std::chrono::nanoseconds(runnerStderrTimeoutNs)) != std::future_status::ready) {
    // The task still writes to errBuf, a local of this call, so it has to end before the throw
    // unwinds the frame.
    task.wait();
    PA_RAISE("Reading stderr of child process failed", "Read");
  }
  if (!task.get()) {
    ClosePipes();
    kill(pid, SIGTERM);
    pid = -1;
    PA_RAISE("read() failed", "Read");
  }
  Terminate(outBuf);
  Terminate(errBuf);
  out = std::move(outBuf);
  err = std::move(errBuf);
  if (ClosePipes()) PA_RAISE("_close() failed", "Run");
  return Wait();
}

bool PARunner::ReadPipe(int fd, std::vector<char> &buf) {
  char chunk[4096];
  for (;;) {
    ssize_t n = read(fd, chunk, sizeof chunk);
    // Zero means that every write end is closed, not merely that no data is waiting.
    if (n == 0) return true;
    if (n < 0) return false;
    buf.insert(buf.end(), chunk, chunk + n);
  }
}

int PARunner::SpawnChildProcess(int mode, const std::vector<std::string> &args) {
  // Reaps a child left from an earlier run before its pid is overwritten.
  Wait();
  std::vector<char *> argv;
  // The pointers borrow the strings in args, which must hold at least the program name, since
  // argv[0] is what gets executed.
  for (const std::string &a : args)
    argv.push_back(const_cast<char *>(a.c_str()));
  argv.push_back(nullptr);
  return _pa_spawnvp(mode, argv[0], argv.data());
}

int PARunner::_pa_spawnvp(int, const char *file, char *const argv[]) {
  pid_t child = fork();
  if (child < 0) {
    RestoreOrigFds();
    PA_RAISE("fork() failed", "_pa_spawnvp");
  }
  if (child == 0) {
    // execvp returns only on failure, so what follows runs solely in a child that could not start
    // the program.
    execvp(file, argv);
    // Report the way the run reports any error, on the (redirected) stdout.
    std::string line =
        FormatException(PAException("execvp() failed", PA_SRC, __LINE__, "_pa_spawnvp")) + "\n";
    ssize_t ignored = write(1, line.data(), line.size());
    (void)ignored;
    // _exit skips the exit handlers and stream buffers copied from the parent. The parent sees
    // this as exit status 1.
    _exit(1);
  }
  return child;
}

void PARunner::OpenPipe(int index, int fd) {
  // A failure after the first redirection puts both streams back first.
  auto fail = [this](const char *msg, const char *func, uint32_t line) {
    RestoreOrigFds();
    throw PAException(msg, PA_SRC, line, func);
  };
  // The saved copy is closed on exec, so the started program does not hold the original stream.
  origFd[index] = fcntl(fd, F_DUPFD_CLOEXEC, 0);
  if (origFd[index] < 0) {
    origFd[index] = -1;
    fail("_dup() failed", "OpenPipe", __LINE__);
  }
  int p[2];
  if (pipe(p) != 0) fail("_pipe() failed", "open_pipe_for_read", __LINE__);
  if (dup2(p[1], fd) < 0) {
    close(p[0]);
    close(p[1]);
    fail("_dup2() failed", "open_pipe_for_read", __LINE__);
  }
  // From here on fd is the only write end in this process, and RestoreOrigFds closes it by putting
  // the original back.
  close(p[1]);
  int flags = fcntl(p[0], F_GETFD);
  if (flags < 0 || fcntl(p[0], F_SETFD, flags | FD_CLOEXEC) < 0) {
    close(p[0]);
    fail("set_close_on_exec() on read pipe end failed.\n", "open_pipe_for_read", __LINE__);
  }
  pipeReadFd[index] = p[0];
}

// Uses the index as the descriptor number, so OpenPipe must be given an index equal to its fd.
// Streams not redirected, or already restored, are skipped.
void PARunner::RestoreOrigFds() {
  for (int i = 1; i <= 2; ++i) {
    if (origFd[i] == -1) continue;
    if (dup2(origFd[i], i) < 0) PA_RAISE("_dup2() failed", "RestoreOrigFds");
    close(origFd[i]);
    origFd[i] = -1;
  }
}

// Returns the child's exit status, or -1 if there is no child to wait for. A child ended by a
// signal raises, because _pa_cwait then returns -1.
int PARunner::Wait() {
  if (pid == -1) return -1;
  int status = -1;
  if (_pa_cwait(&status, pid) == -1) PA_RAISE("_cwait() failed", "Wait");
  pid = -1;
  return status;
}

int PARunner::_pa_cwait(int *status, int child) {
  int ws = 0;
  if (waitpid(child, &ws, 0) != child) PA_RAISE("waitpid() failed", "_pa_cwait");
  // The low seven bits hold the signal that ended the child. Zero there means a normal exit with
  // its code in the next byte, so 0x0100 gives 1.
  if (ws & 0x7F) {
    if (WIFSIGNALED(ws) && verbose) {
      std::cout << "Child signaled\n";
      std::cout.flush();
    }
    return -1;
  }
  *status = (ws >> 8) & 0xFF;
  return child;
}

// Returns true on failure, not on success.
bool PARunner::ClosePipes() {
  bool failed = false;
  for (int i = 1; i <= 2; ++i)
    if (pipeReadFd[i] != -1) {
      if (close(pipeReadFd[i]) != 0) failed = true;
      pipeReadFd[i] = -1;
    }
  return failed;
}

} // namespace pa

// Runs a program for a test and collects its standard output, standard
// error and exit status (or the signal that ended it).
#pragma once
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

struct RunResult {
  std::string out, err;
  int status = -1; // exit status, or -1 when ended by a signal
  int signal = 0;
};

inline std::string qvtest_readFile(const std::string &path) {
  std::string s;
  if (FILE *f = fopen(path.c_str(), "rb")) {
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, f)) > 0)
      s.append(buf, n);
    fclose(f);
  }
  return s;
}

inline void qvtest_writeFile(const std::string &path, const std::string &text) {
  FILE *f = fopen(path.c_str(), "wb");
  if (f) {
    fwrite(text.data(), 1, text.size(), f);
    fclose(f);
  }
}

// How a test runs a program: the environment entries of env are added
// ("NAME=value") after those named in unset are removed; stdinPath (empty:
// the test's own) becomes the standard input; onStart sees the child's pid
// before the run is waited for.
struct RunSpec {
  std::vector<std::string> argv;
  std::string cwd; // empty: the current directory
  std::vector<std::string> env, unset;
  std::string stdinPath;
  std::function<void(pid_t)> onStart;
};

inline RunResult qvtest_runSpec(const RunSpec &spec) {
  char outName[] = "/tmp/qvtestoutXXXXXX", errName[] = "/tmp/qvtesterrXXXXXX";
  int fo = mkstemp(outName), fe = mkstemp(errName);
  fflush(stdout);
  fflush(stderr);
  pid_t pid = fork();
  if (pid == 0) {
    if (!spec.stdinPath.empty()) {
      int fi = open(spec.stdinPath.c_str(), O_RDONLY);
      if (fi < 0) _exit(126);
      dup2(fi, 0);
    }
    dup2(fo, 1);
    dup2(fe, 2);
    if (!spec.cwd.empty() && chdir(spec.cwd.c_str()) != 0) _exit(126);
    for (const std::string &v : spec.unset)
      unsetenv(v.c_str());
    for (const std::string &e : spec.env)
      putenv(strdup(e.c_str()));
    std::vector<char *> a;
    for (const std::string &s : spec.argv)
      a.push_back(const_cast<char *>(s.c_str()));
    a.push_back(nullptr);
    execv(a[0], a.data());
    _exit(127);
  }
  if (spec.onStart) spec.onStart(pid);
  int st = 0;
  waitpid(pid, &st, 0);
  close(fo);
  close(fe);
  RunResult r;
  r.out = qvtest_readFile(outName);
  r.err = qvtest_readFile(errName);
  unlink(outName);
  unlink(errName);
  if (WIFEXITED(st))
    r.status = WEXITSTATUS(st);
  else
    r.signal = WTERMSIG(st);
  return r;
}

// Runs argv[0] with argv in directory cwd (empty: the current one), with
// the environment entries of env added ("NAME=value").
inline RunResult qvtest_run(const std::vector<std::string> &argv, const std::string &cwd = "",
                            const std::vector<std::string> &env = {}) {
  RunSpec spec;
  spec.argv = argv;
  spec.cwd = cwd;
  spec.env = env;
  return qvtest_runSpec(spec);
}

// A fresh directory for a test's fixture files, removed by the caller.
inline std::string qvtest_tempDir(void) {
  char name[] = "/tmp/qvtestdirXXXXXX";
  return mkdtemp(name) ? std::string(name) : std::string();
}

inline void qvtest_removeTree(const std::string &dir) {
  std::string cmd = "rm -rf '" + dir + "'";
  if (system(cmd.c_str()) != 0) perror("rm");
}

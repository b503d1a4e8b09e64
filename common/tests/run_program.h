// Runs a program for a test and collects its standard output, standard
// error and exit status (or the signal that ended it).
#pragma once
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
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

// Runs argv[0] with argv in directory cwd (empty: the current one), with
// the environment entries of env added ("NAME=value").
inline RunResult qvtest_run(const std::vector<std::string> &argv, const std::string &cwd = "",
                            const std::vector<std::string> &env = {}) {
  char outName[] = "/tmp/qvtestoutXXXXXX", errName[] = "/tmp/qvtesterrXXXXXX";
  int fo = mkstemp(outName), fe = mkstemp(errName);
  fflush(stdout);
  fflush(stderr);
  pid_t pid = fork();
  if (pid == 0) {
    dup2(fo, 1);
    dup2(fe, 2);
    if (!cwd.empty() && chdir(cwd.c_str()) != 0) _exit(126);
    for (const std::string &e : env)
      putenv(const_cast<char *>(e.c_str()));
    std::vector<char *> a;
    for (const std::string &s : argv)
      a.push_back(const_cast<char *>(s.c_str()));
    a.push_back(nullptr);
    execv(a[0], a.data());
    _exit(127);
  }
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

// A fresh directory for a test's fixture files, removed by the caller.
inline std::string qvtest_tempDir(void) {
  char name[] = "/tmp/qvtestdirXXXXXX";
  return mkdtemp(name) ? std::string(name) : std::string();
}

inline void qvtest_removeTree(const std::string &dir) {
  std::string cmd = "rm -rf '" + dir + "'";
  if (system(cmd.c_str()) != 0) perror("rm");
}

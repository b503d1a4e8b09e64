// Helpers of the optimiser's tests: C through the staged qvpre and qvfront
// to p-code, then qvgen's run in a child process on a test chip, either
// whole or with the whole-program step writing no function code (so the
// call graph, frames and reports can be checked on programs that code
// selection cannot write yet).
#pragma once
#include "../cgtest.h"
#include "alert.h"
#include "optim/optim.h"
#include "osdep.h"
#include "run.h"
#include <cstdlib>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

struct OptRun {
  int status = -1;
  std::string as; // the assembly file (empty when none was written)
  std::string err;
};

struct OptDir : CgDir {
  // C source to p-code through the staged programs, the front end given
  // the words front first; "" on failure (with the stage's messages in
  // *why).
  std::string pcode(const std::string &c, std::string *why = nullptr,
                    const std::vector<std::string> &front = {}) const {
    std::string bin = cg_stage() + "/kor/bin/";
    write("t.c", c);
    RunResult r = qvtest_run({bin + "qvpre", "-D_KOR14", "t.c", "t.pre"}, dir);
    std::vector<std::string> fe = {bin + "qvfront"};
    fe.insert(fe.end(), front.begin(), front.end());
    fe.push_back("t.pre");
    fe.push_back("t.p1");
    if (r.status == 0) r = qvtest_run(fe, dir);
    if (r.status != 0) {
      if (why) *why = r.err;
      return "";
    }
    return path("t.p1");
  }
  // qvgen's command line for the test chip and the p-code file.
  std::vector<std::string> args(const std::string &p1, const std::string &chip,
                                const std::vector<std::string> &extra) const {
    std::string chips = std::string(QV_SOURCE_DIR) + "/codegen/tests/chips";
    std::string low = chip;
    for (char &ch : low)
      ch = (char)tolower((unsigned char)ch);
    std::vector<std::string> a = {"qvgen",          "-C" + chips + "/k14m.ini",
                                  "--md=" + md,     "--cgen_inc=" + chips,
                                  "--runtime=init", "--runtime=clear"};
    FILE *f = fopen((chips + "/" + low + ".pms").c_str(), "r");
    char line[512];
    while (f && fgets(line, sizeof line, f)) {
      line[strcspn(line, "\r\n")] = 0;
      if (*line) a.push_back(line);
    }
    if (f) fclose(f);
    a.insert(a.end(), extra.begin(), extra.end());
    a.push_back(p1);
    a.push_back(path("t.as"));
    return a;
  }
  // The run in a child process; graphOnly writes no function code.
  // before runs in the child first, after once the run returned (test
  // hooks).
  OptRun run(const std::string &p1, const std::vector<std::string> &extra = {},
             bool graphOnly = true, const std::string &chip = "K14M1",
             void (*before)(void) = nullptr, void (*after)(void) = nullptr) const {
    OptRun r;
    unlink(path("t.as").c_str());
    std::vector<std::string> a = args(p1, chip, extra);
    std::string errPath = path("t.err");
    fflush(stdout);
    fflush(stderr);
    pid_t pid = fork();
    if (pid == 0) {
      int fd = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      dup2(fd, 2);
      dup2(fd, 1);
      std::vector<char *> argv;
      for (std::string &s : a)
        argv.push_back(strdup(s.c_str()));
      argv.push_back(nullptr);
      // Messages go to standard error, whatever hook an earlier test of
      // this process installed.
      alert_setOutputHook(nullptr);
      alert_setPreHook(nullptr);
      optim_graphOnly = graphOnly;
      if (before) before();
      int st = cg_run((int)a.size(), argv.data(), nullptr);
      if (after) after();
      fflush(stdout);
      fflush(stderr);
      // _exit skips the exit handlers: the child removes its own temps.
      osdep_removeTemps();
      _exit(st);
    }
    int ws = 0;
    waitpid(pid, &ws, 0);
    r.status = WIFEXITED(ws) ? WEXITSTATUS(ws) : -1;
    r.as = qvtest_readFile(path("t.as"));
    r.err = qvtest_readFile(errPath);
    return r;
  }
  // C to p-code with the interrupt function's type given the interrupt
  // qualifier (the front end marks it with an attribute the reader does
  // not apply yet); "" on failure.
  std::string interruptPcode(const std::string &c) const {
    std::string p1 = pcode(c);
    std::string text = p1.empty() ? "" : qvtest_readFile(p1);
    size_t at = text.find("`(v ~T1 ");
    if (at == std::string::npos) return "";
    text.replace(at, 8, "`I(v ");
    qvtest_writeFile(p1, text);
    return p1;
  }
  // C source straight through.
  OptRun c(const std::string &src, const std::vector<std::string> &extra = {},
           bool graphOnly = true, const std::string &chip = "K14M1", void (*before)(void) = nullptr,
           void (*after)(void) = nullptr) const {
    std::string why;
    std::string p1 = pcode(src, &why);
    OptRun r;
    if (p1.empty()) {
      r.err = "front end failed: " + why;
      return r;
    }
    return run(p1, extra, graphOnly, chip, before, after);
  }
};

inline bool has(const std::string &text, const std::string &part) {
  return text.find(part) != std::string::npos;
}

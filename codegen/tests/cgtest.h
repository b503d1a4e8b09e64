// Helpers of the code generator's program tests: where the programs and
// fixtures are, a scratch directory, an empty metadata file and runs of
// qvgen and cgdump with the chip database given explicitly.
#pragma once
#include "../../common/tests/run_program.h"
#include <fcntl.h>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <vector>

inline std::string cg_stage() {
  const char *e = getenv("QV_STAGE_DIR");
  return e ? e : QV_STAGE_DIR;
}
inline std::string cg_qvgen() {
  return cg_stage() + "/kor/bin/qvgen";
}
inline std::string cg_chipdb() {
  return std::string(QV_SOURCE_DIR) + "/dat/korc.ini";
}
inline std::string cg_fixture(const std::string &name) {
  return std::string(CG_FIXTURES) + "/" + name;
}
// The chip words of a test chip: its chip database and the lines of its
// .pms file (the driver's -PMS options) from codegen/tests/chips.
inline std::vector<std::string> cg_chipWords(const std::string &chip) {
  std::string dir = std::string(QV_SOURCE_DIR) + "/codegen/tests/chips/";
  std::vector<std::string> w = {"-C" + dir + "k14m.ini"};
  std::ifstream f(dir + chip + ".pms");
  for (std::string line; std::getline(f, line);)
    if (!line.empty()) w.push_back(line);
  return w;
}

// Data classes of the chip of qvgen runs (bank 0 and common memory), in
// the driver's -PMS form.
inline const char *const kCgDataClasses[] = {"-PMS1:RAM:1@BANK0=20h-6Fh",
                                             "-PMS1:RAM:1@COMMON=70h-7Fh"};

struct CgDir {
  std::string dir;
  std::string md;
  CgDir() {
    dir = qvtest_tempDir();
    md = dir + "/prog.md";
    qvtest_run({MDTOOL_PATH, "new", md});
  }
  ~CgDir() { qvtest_removeTree(dir); }
  std::string path(const std::string &n) const { return dir + "/" + n; }
  std::string write(const std::string &n, const std::string &text) const {
    qvtest_writeFile(path(n), text);
    return path(n);
  }
  // cgdump on the given inputs; the dump text goes to *dump.
  RunResult dump(const std::vector<std::string> &args, std::string *dump = nullptr,
                 const std::string &chip = "16T6060") const {
    std::vector<std::string> a = {CGDUMP_PATH, path("out.dump"), "-C" + cg_chipdb(), "-PKOR" + chip,
                                  "--md=" + md};
    a.insert(a.end(), args.begin(), args.end());
    unlink(path("out.dump").c_str());
    RunResult r = qvtest_run(a, dir);
    if (dump) *dump = qvtest_readFile(path("out.dump"));
    return r;
  }
  RunResult qvgen(const std::vector<std::string> &args, bool withChip = true,
                  bool withMd = true) const {
    std::vector<std::string> a = {cg_qvgen()};
    if (withChip) {
      a.push_back("-C" + cg_chipdb());
      a.push_back("-PKOR16T6060");
      // The data classes the driver gives a run on this chip.
      for (const char *c : kCgDataClasses)
        a.push_back(c);
    }
    if (withMd) a.push_back("--md=" + md);
    a.insert(a.end(), args.begin(), args.end());
    return qvtest_run(a, dir);
  }
};

inline bool cg_exists(const std::string &p) {
  return access(p.c_str(), F_OK) == 0;
}

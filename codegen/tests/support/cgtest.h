// Runs of the cgtest tool (support/cgtest.cpp) on the test chips: the
// code selection of p-code case files, printed as covers and assembly, or
// written as a complete program for qvasm.
#pragma once
#include "../../../common/tests/run_program.h"
#include <string>
#include <vector>

inline std::string cgt_chips() {
  return CG_CHIPS;
}
inline std::string cgt_lower(std::string s) {
  for (char &c : s)
    c = (char)tolower((unsigned char)c);
  return s;
}

// cgtest on a case file for a chip; extra options go before the file.
inline RunResult cgt_run(const std::string &file, const std::string &chip = "K14M4",
                         const std::vector<std::string> &extra = {}) {
  std::vector<std::string> a = {CGTEST_PATH,
                                "--db",
                                cgt_chips() + "/k14m.ini",
                                "--chip",
                                chip,
                                "--pms",
                                cgt_chips() + "/" + cgt_lower(chip) + ".pms",
                                "--inc",
                                cgt_chips()};
  a.insert(a.end(), extra.begin(), extra.end());
  a.push_back(file);
  return qvtest_run(a);
}

// The same on p-code text written to a scratch file in dir.
inline RunResult cgt_runText(const std::string &dir, const std::string &text,
                             const std::string &chip = "K14M4",
                             const std::vector<std::string> &extra = {}) {
  std::string path = dir + "/case.p";
  qvtest_writeFile(path, text);
  return cgt_run(path, chip, extra);
}

// A main function around statement records.
inline std::string cgt_main(const std::string &decls, const std::string &stmts) {
  return decls + "[v _main `(v 1 E ]\n{\n[e :U _main ]\n" + stmts + "[e :UE 1 ]\n}\n";
}

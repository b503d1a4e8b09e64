// cg18probe: prints what a builder of the 18-series writer writes, for the
// scripts that run it in the simulator (never staged).
//   cg18probe shift <r|l> <s|u> <n> <operand>    the in-place shift text
//   cg18probe eq <ne 0|1> <n> <mode> <value>       an == / != test
//   cg18probe rel <lt 0|1> <n> <mode> <value> <signed 0|1>   a < / >= test
//   cg18probe eqaddr <ne> <n> <mode>                 == / != against a link-time constant R
//   cg18probe eqmem <ne> <n> <lmode> <rmode>         == / != of two objects
//   cg18probe relmem <lt> <n> <lmode> <rmode> <signed>   < / >= of two objects
//   cg18probe switch <byte> <size> <default> <value>...     a byte switch
//                                                  (case i jumps to l<1000+i>)
//   cg18probe startup <errata> <width> <minqcg> <fsr> <area>...   start-up code
//   cg18probe emi <word 0|1> <errata>                 the EMI table read pair (E98)
//   cg18probe -                                    one request a line from stdin
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "compare18.h"
#include "extra18.h"
#include "helpers18.h"
#include "startup18.h"

namespace {
uint64_t num(const char *s) {
  return strtoull(s, nullptr, 0);
}

// One request: the words after the program name; false when malformed.
bool run(const std::vector<const char *> &a, std::string *out) {
  size_t n = a.size();
  if (n == 5 && strcmp(a[0], "shift") == 0) {
    *out = helpers18_shiftText(a[1][0] == 'r', a[2][0] == 's', (uint32_t)num(a[3]), a[4]);
  } else if (n == 5 && strcmp(a[0], "eq") == 0) {
    *out = compareEqConst(
        {num(a[1]) != 0, 'L', (uint32_t)num(a[2]), (int)num(a[3]), num(a[4]), false});
  } else if (n == 6 && strcmp(a[0], "rel") == 0) {
    *out = compareRelConst(
        {num(a[1]) != 0, (uint32_t)num(a[2]), (int)num(a[3]), num(a[4]), num(a[5]) != 0, false});
  } else if (n == 4 && strcmp(a[0], "eqaddr") == 0) {
    *out = compareEqAddr(num(a[1]) != 0, (uint32_t)num(a[2]), (int)num(a[3]), 'L', 'R');
  } else if (n == 5 && strcmp(a[0], "eqmem") == 0) {
    *out = compareEqMem(num(a[1]) != 0, (uint32_t)num(a[2]), (int)num(a[3]), (int)num(a[4]));
  } else if (n == 6 && strcmp(a[0], "relmem") == 0) {
    *out = compareRelMem(num(a[1]) != 0, (uint32_t)num(a[2]), (int)num(a[3]), (int)num(a[4]),
                         num(a[5]) != 0);
  } else if (n >= 4 && strcmp(a[0], "switch") == 0) {
    std::vector<cmp18_case> cases;
    for (size_t i = 4; i < n; i++)
      cases.push_back({num(a[i]), 1000u + (uint32_t)(i - 4)});
    *out = simpleByteSwitch(cases.data(), (uint32_t)cases.size(), (uint32_t)num(a[3]),
                            (uint32_t)num(a[1]), (uint32_t)num(a[2]), "");
  } else if (n == 3 && strcmp(a[0], "emi") == 0) {
    *out = extra18_emiPair(num(a[1]) != 0, num(a[2]));
  } else if (n >= 5 && strcmp(a[0], "startup") == 0) {
    // startup <errata> <tblptr width> <minqcg 0|1> <counter fsr> areas...:
    // clear:<area>:<psect>:<bank>:<size>:<bit 0|1> or
    // copy:<area>:<idata psect>:<data psect>:<size>
    startup18_reset();
    *out = emitInitStart(num(a[1]));
    uint32_t fsr = (uint32_t)num(a[4]);
    for (size_t i = 5; i < n; i++) {
      char buf[256];
      snprintf(buf, sizeof buf, "%s", a[i]);
      std::vector<char *> f;
      for (char *p = strtok(buf, ":"); p; p = strtok(nullptr, ":"))
        f.push_back(p);
      if (f.size() == 6 && !strcmp(f[0], "clear"))
        *out += emitClearBss(f[1], f[2], (int32_t)strtol(f[3], nullptr, 0), (uint32_t)num(f[4]),
                             num(f[5]) != 0, fsr);
      else if (f.size() == 5 && !strcmp(f[0], "copy"))
        *out += emitCopyData(f[1], f[2], f[3], (uint32_t)num(f[4]), fsr);
      else
        return false;
    }
    *out += emitInitEnd((uint32_t)num(a[2]), num(a[3]) != 0, nullptr);
  } else {
    return false;
  }
  return true;
}
} // namespace

// "cg18probe -" reads one request a line from standard input and writes
// each text followed by a line "@@".
int main(int argc, char **argv) {
  std::string out;
  if (argc == 2 && strcmp(argv[1], "-") == 0) {
    char line[65536];
    while (fgets(line, sizeof line, stdin)) {
      std::vector<const char *> words;
      for (char *w = strtok(line, " \t\n"); w; w = strtok(nullptr, " \t\n"))
        words.push_back(w);
      if (!run(words, &out)) return 2;
      printf("%s@@\n", out.c_str());
    }
    return 0;
  }
  if (!run(std::vector<const char *>(argv + 1, argv + argc), &out)) {
    fprintf(stderr, "usage: cg18probe shift|eq|rel|switch ... (or - for one request a line)\n");
    return 2;
  }
  fputs(out.c_str(), stdout);
  return 0;
}

// cgeninc: writes the register-name include of every baseline and
// mid-range chip of a device-database file, <dir>/<chip>.cgen.inc, which
// the code generator's assembly header includes. A build-time host tool,
// never staged itself.
//
//   cgeninc --out DIR FILE... [--chip NAME]... [--kor18]
//
// Each file lists, in database order, every SFR of the chip in lower case
// ("status equ 0x3"), then the other register names generated code writes
// on the chip's core: "pc" for PCL. Only the named chips when --chip is
// given; the 18-series chips instead with --kor18. Exit status 1 when a file cannot be read or an
// output cannot be written (the outputs written so far stay complete).
#include "alert.h"
#include "chipinfo.h"
#include "osdep.h"
#include "outfile.h"
#include "strcache.h"
#include "vector.h"
#include <cctype>
#include <cstdio>
#include <cstring>
#include <set>
#include <string>
#include <vector>

const char *alert_appName(void) {
  return "cgeninc";
}
void cleanup(int status) {
  exit(status);
}

namespace {

struct Run {
  std::string out;
  std::vector<const char *> files;
  std::set<std::string> only;
  int status = 0;
  unsigned written = 0;
  bool kor18 = false; // the 18-series chips instead of the others
};

std::string lower(const char *s) {
  std::string r = s;
  for (char &c : r)
    c = (char)tolower((unsigned char)c);
  return r;
}

// The text of one chip's include.
// On the 18-series the assembler reserves the operand letters w, f, a, b
// and c: an SFR named by one of them (W, the alias of WREG) is left out.
std::string includeText(chipinfo_t *ci, bool kor18) {
  std::string text =
      std::string("; Register names of the ") + ci->c_name + " for generated code.\n";
  Vector *sfrs = chipinfo_values(ci, "SFR");
  std::set<std::string> names;
  std::string pcl;
  for (uint32_t i = 0; sfrs && i < vec_size(sfrs); i++) {
    std::string row = (const char *)vec_elementAt(sfrs, i);
    size_t c1 = row.find(','), c2 = row.find(',', c1 + 1);
    if (c1 == std::string::npos) continue;
    std::string name = lower(row.substr(0, c1).c_str());
    std::string addr =
        row.substr(c1 + 1, c2 == std::string::npos ? std::string::npos : c2 - c1 - 1);
    if (kor18 && name.size() == 1 && strchr("wfabc", name[0])) continue;
    if (!names.insert(name).second) continue;
    text += name + " equ 0x" + addr + "\n";
    if (name == "pcl") pcl = addr;
  }
  if (!pcl.empty() && !names.count("pc")) text += "pc equ 0x" + pcl + "\n";
  return text;
}

int onChip(void *cookie, chipinfo_t *ci) {
  Run &r = *(Run *)cookie;
  if (!ci->c_name || !(r.kor18 ? isKOR18(ci) : isKOR(ci))) return 0;
  if (!r.only.empty() && !r.only.count(ci->c_name)) return 0;
  std::string path = r.out + "/" + lower(ci->c_name) + ".cgen.inc";
  std::string text = includeText(ci, r.kor18);
  outfile_checkInputs(path.c_str(), r.files.data(), r.files.size());
  OutFile *of = outfile_open(path.c_str(), "w");
  if (!of) {
    fprintf(stderr, "cgeninc: can't create %s\n", path.c_str());
    r.status = 1;
    return 0;
  }
  fputs(text.c_str(), of->fp);
  if (!outfile_commit(of)) {
    fprintf(stderr, "cgeninc: can't write %s\n", path.c_str());
    r.status = 1;
    return 0;
  }
  r.written++;
  return 0;
}

} // namespace

int main(int argc, char **argv) {
  osdep_installSignals();
  alert_init();
  Run run;
  std::vector<const char *> &files = run.files;
  for (int i = 1; i < argc; i++) {
    if (!strcmp(argv[i], "--out") && i + 1 < argc)
      run.out = argv[++i];
    else if (!strcmp(argv[i], "--chip") && i + 1 < argc)
      run.only.insert(argv[++i]);
    else if (!strcmp(argv[i], "--kor18"))
      run.kor18 = true;
    else if (argv[i][0] == '-') {
      fprintf(stderr, "cgeninc: unknown option %s\n", argv[i]);
      return 2;
    } else
      files.push_back(argv[i]);
  }
  if (run.out.empty() || files.empty()) {
    fprintf(stderr, "usage: cgeninc --out DIR FILE... [--chip NAME]... [--kor18]\n");
    return 2;
  }
  for (const char *f : files)
    chipinfo_read(f, nullptr, &run, onChip);
  return run.status;
}

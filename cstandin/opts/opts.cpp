// The argument grammars of qvcfe: see opts.h.
#include "opts.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "alert.h"
#include "debug.h"
#include "fileutils.h"

namespace {

// Searching backwards from position 0 allows a match only at the very start, so a long word is not
// scanned past the prefix.
bool startsWith(const std::string &s, const char *p) {
  return s.rfind(p, 0) == 0;
}

// Empty text is refused, so a bare "-N" or "-W" does not pass as a number.
bool isDigits(const std::string &s) {
  if (s.empty()) return false;
  for (char c : s)
    if (c < '0' || c > '9') return false;
  return true;
}

// "-W<level>": a warning level, optionally negative, optionally with "!"
// (warnings count as errors).
bool warnLevel(const std::string &a) {
  // v serves only to check the form; the level itself is read again from a, sign included. For
  // "-W-3!", v shrinks to "3", while atoi sees "-3!" and stops at the mark, giving -3.
  std::string v = a.substr(2);
  if (!v.empty() && v.back() == '!') v.pop_back();
  if (!v.empty() && v[0] == '-') v = v.substr(1);
  // Nothing has been set yet at this point, so a word such as "-Wall" goes on untouched to the
  // persona's own grammar.
  if (!isDigits(v)) return false;
  alert_setWarnLevel(atoi(a.c_str() + 2));
  if (a.back() == '!') alert_setWarningsAsErrors(1);
  return true;
}

// The words both personas take; true when a was one of them.
bool commonWord(const std::string &a, CfeOptions &o) {
  if (startsWith(a, "-W") && warnLevel(a)) return true;
  if (startsWith(a, "--edf=")) {
    // A file that cannot be opened is reported, but the word still counts as taken, so parsing
    // goes on.
    if (!open_edf(a.c_str() + 6))
      alert_raw("Could not open error description file %s", a.c_str() + 6);
    return true;
  }
  if (startsWith(a, "--msgdisable=")) {
    alert_parseDisableList(a.c_str() + 13);
    return true;
  }
  if (startsWith(a, "--emax=")) {
    o.emax = strtol(a.c_str() + 7, nullptr, 10);
    // A negative count stays in o.emax as given, while set_maxerrors takes an unsigned value and
    // gets 0 instead.
    set_maxerrors(o.emax >= 0 ? (unsigned)o.emax : 0);
    return true;
  }
  if (startsWith(a, "--qvdebug=")) return true; // applied before the options were read
  if (a == "--version" || a == "--ver") {
    o.version = true;
    return true;
  }
  return false;
}

// Shared by both personas: qvfront takes the word directly, clang only behind -Xclang. Rows are
// appended in command-line order and duplicates are kept.
bool rowWord(const std::string &a, CfeOptions &o) {
  CfeRow row;
  if (!opts_parseRow(a.substr(2), row)) {
    alert_num(233, a.c_str());
    return false;
  }
  o.rows.push_back(row);
  return true;
}

// "-T<name>[,<kinds>]": an attribute row; kinds from "isdvk".
void attrWord(const std::string &a, CfeOptions &o) {
  std::string v = a.substr(2);
  size_t comma = v.find(',');
  // Without a comma, comma is npos and substr takes the whole text. "-Tfoo,is" gives the name
  // "foo" and the kinds "is"; "-Tfoo," is refused because a comma must be followed by at least one
  // kind.
  std::string name = v.substr(0, comma);
  bool ok = !name.empty();
  if (comma != std::string::npos) {
    std::string kinds = v.substr(comma + 1);
    ok = ok && !kinds.empty();
    for (char c : kinds)
      if (!strchr("isdvk", c)) ok = false;
  }
  if (!ok) alert_num(1321, a.c_str()); // fatal
  // Only the name is stored; the kinds are checked and then dropped.
  o.attrRows.push_back(name);
}

// Words of the driver's parser pass that change nothing in this front end
// (cstandin/README.md lists them).
bool qvfrontIgnored(const std::string &a) {
  static const char *const exact[] = {
      "--richp1", "--leanp1", "-v", "-u", "-fp", "-M", "-B", "-Y", "-r", "-J", "-Gstrings,const"};
  for (const char *e : exact)
    if (a == e) return true;
  static const char *const prefixes[] = {"--cfgdata=", "--cfgmap=", "--irq=", "--ivtbase="};
  for (const char *p : prefixes)
    if (startsWith(a, p)) return true;
  return startsWith(a, "-N") && isDigits(a.substr(2));
}

bool qvfrontWord(const std::string &a, CfeOptions &o) {
  // Each entry pairs a word with a pointer to the member it sets. The value column lets two words,
  // such as --longlong=0 and --longlong=1, write opposite values to the same member.
  static const struct {
    const char *word;
    bool CfeOptions::*flag;
    bool value;
  } flags[] = {
      {"--longlong=0", &CfeOptions::longlong64, false},
      {"--longlong=1", &CfeOptions::longlong64, true},
      {"-E1", &CfeOptions::formatMode, true},
      {"-S", &CfeOptions::annotate, true},
      {"--shroud", &CfeOptions::shroud, true},
      {"--minqcg", &CfeOptions::minqcg, true},
      {"-strict", &CfeOptions::pedanticErrors, true},
  };
  for (const auto &f : flags)
    if (a == f.word) {
      o.*f.flag = f.value;
      return true;
    }
  // The value must be joined to -p, -c and -T. A bare "-p" fails the size test, is not in the
  // ignored list either, and ends as message 168.
  if (startsWith(a, "--cmode=")) {
    o.cmode = a.substr(8);
    if (o.cmode == "jxi") o.pedantic = true;
  } else if (startsWith(a, "-p") && a.size() > 2) {
    o.protoFile = a.substr(2);
  } else if (startsWith(a, "-c") && a.size() > 2) {
    o.xrefFile = a.substr(2);
  } else if (startsWith(a, "-T") && a.size() > 2) {
    attrWord(a, o);
  } else if (startsWith(a, "-Q")) {
    return rowWord(a, o);
  } else if (!qvfrontIgnored(a)) {
    alert_num(168, a.c_str());
    return false;
  }
  return true;
}

// The argument of an option given joined ("-Ifoo") or as the next word.
bool optArg(const std::string &a, size_t n, int &i, int argc, char **argv, std::string &out) {
  // n is the length of the option's prefix. When the next word is used, i moves onto it, so the
  // loop in opts_parse does not read it again as an option. On failure i and out are unchanged.
  if (a.size() > n) {
    out = a.substr(n);
    return true;
  }
  if (i + 1 >= argc) return false;
  out = argv[++i];
  return true;
}

bool xclangWord(const std::string &a, CfeOptions &o) {
  if (a == "--minqcg")
    o.minqcg = true;
  else if (a == "--shroud")
    o.shroud = true;
  else if (startsWith(a, "--smartioformat="))
    o.smartio = a.substr(16);
  else if (startsWith(a, "-Q"))
    return rowWord(a, o);
  else {
    alert_num(168, a.c_str());
    return false;
  }
  return true;
}

bool clangWord(const std::string &a, int &i, int argc, char **argv, CfeOptions &o) {
  std::string v;
  static const struct {
    const char *word;
    bool CfeOptions::*flag;
  } flags[] = {{"-E", &CfeOptions::doE},    {"-S", &CfeOptions::doS},
               {"-dM", &CfeOptions::dM},    {"-H", &CfeOptions::listHeaders},
               {"-w", &CfeOptions::noWarn}, {"-pedantic", &CfeOptions::pedantic}};
  for (const auto &f : flags)
    if (a == f.word) {
      o.*f.flag = true;
      return true;
    }
  if (a == "-MD" || a == "-MMD") {
    o.depMode = a == "-MD" ? 1 : 2;
    return true;
  }
  if (a == "-Xclang") {
    if (i + 1 >= argc) {
      alert_num(168, a.c_str());
      return false;
    }
    // The wrapped word is consumed even when it is refused, so parsing resumes after it.
    return xclangWord(argv[++i], o);
  }
  if (startsWith(a, "-std=")) {
    v = a.substr(5);
    if (v == "c89" || v == "c90")
      o.std = "c89";
    else if (v == "c99")
      o.std = "c99";
    else {
      alert_num(168, a.c_str());
      return false;
    }
    return true;
  }
  if (startsWith(a, "--language=")) {
    v = a.substr(11);
    if (v != "c" && v != "assembler-with-cpp") {
      alert_num(168, a.c_str());
      return false;
    }
    o.assembler = v != "c";
    return true;
  }
  if (startsWith(a, "--include=")) {
    // Includes, defines, undefines and search paths share one list, which keeps their relative
    // order: "-DX -UX" and "-UX -DX" stay distinct.
    o.pp.push_back({'N', a.substr(10)});
    return true;
  }
  struct Joined {
    const char *prefix;
    char kind;
  };
  static const Joined joined[] = {{"-isystem", 'S'}, {"-D", 'D'}, {"-U", 'U'}, {"-I", 'I'}};
  for (const Joined &j : joined)
    if (startsWith(a, j.prefix)) {
      // A missing argument leaves the loop; none of the later tests match these prefixes, so the
      // word ends as message 168.
      if (!optArg(a, strlen(j.prefix), i, argc, argv, v)) break;
      o.pp.push_back({j.kind, v});
      return true;
    }
  if (startsWith(a, "-o") && optArg(a, 2, i, argc, argv, v)) {
    o.output = v;
    return true;
  }
  if (startsWith(a, "-MF") && optArg(a, 3, i, argc, argv, v)) {
    o.depFile = v;
    return true;
  }
  // Numeric levels such as "-W3" never get here, because opts_parse tries commonWord first.
  if (startsWith(a, "-W") && a.size() > 2) {
    o.clangWarnings.push_back(a);
    return true;
  }
  alert_num(168, a.c_str());
  return false;
}

} // namespace

CfePersona opts_personaOf(const std::string &progName) {
  if (progName == "qvfront") return CFE_QVFRONT;
  if (progName == "clang") return CFE_CLANG;
  return CFE_NONE;
}

// "A_0,123,foo" gives letter 'A', flags "_0", message 123 and keyword "foo". The flags may be
// empty, as in "A,123,foo". row is written only after every check has passed.
bool opts_parseRow(const std::string &text, CfeRow &row) {
  // <letter><flags>,<message>,<keyword>
  size_t c1 = text.find(','), c2 = c1 == std::string::npos ? c1 : text.find(',', c1 + 1);
  if (c1 == std::string::npos || c2 == std::string::npos || c1 < 1) return false;
  char letter = text[0];
  if (!((letter >= 'A' && letter <= 'Z') || letter == '0')) return false;
  std::string flags = text.substr(1, c1 - 1);
  for (char f : flags)
    if (!strchr("_0usx", f)) return false;
  std::string msg = text.substr(c1 + 1, c2 - c1 - 1), kw = text.substr(c2 + 1);
  // Five digits at most keep the number within 99999, so the atoi below cannot overflow.
  if (!isDigits(msg) || msg.size() > 5 || kw.empty()) return false;
  if (!((kw[0] >= 'a' && kw[0] <= 'z') || (kw[0] >= 'A' && kw[0] <= 'Z') || kw[0] == '_'))
    return false;
  // kw runs to the end of the text, so a third comma is caught here as a bad character.
  for (char k : kw)
    if (!((k >= 'a' && k <= 'z') || (k >= 'A' && k <= 'Z') || (k >= '0' && k <= '9') || k == '_'))
      return false;
  row = {letter, flags, (unsigned)atoi(msg.c_str()), kw};
  return true;
}

// The program name stays at index 0, where opts_parse expects it. A lone "@" is kept as an
// ordinary word, and with several command files cmdFile ends up naming the last.
std::vector<std::string> opts_expand(int argc, char **argv, std::string &cmdFile) {
  std::vector<std::string> words;
  words.push_back(argv[0]);
  for (int i = 1; i < argc; i++) {
    if (argv[i][0] != '@' || !argv[i][1]) {
      words.push_back(argv[i]);
      continue;
    }
    cmdFile = argv[i] + 1;
    FILE *f = fopen(cmdFile.c_str(), "rb");
    // The read below needs an open file, so it depends on this call not returning.
    if (!f) alert_num(141, "command", cmdFile.c_str()); // fatal
    std::string text;
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, f)) > 0)
      text.append(buf, n);
    fclose(f);
    char **w = read_args(text.c_str(), "");
    for (int k = 1; k < read_args_count(); k++)
      words.push_back(w[k]);
  }
  return words;
}

bool opts_parse(int argc, char **argv, CfeOptions &o) {
  bool ok = true;
  for (int i = 1; i < argc; i++) {
    std::string a = argv[i];
    // "-R<arg>" hands the parser one more argument; "-RI" (the debugger
    // request of the chip's parser words) names none.
    while (startsWith(a, "-R") && a.size() > 2 && a[2] == '-')
      a = a.substr(2);
    // By now nested wrappers are gone: "-R-R-S" has become "-S" and is parsed as such, while "-RI"
    // is skipped.
    if (startsWith(a, "-R") && a.size() > 2) continue;
    if (a.empty()) continue;
    // A lone "-" counts as an input file, not as an option.
    if (a[0] != '-' || a == "-") {
      o.files.push_back(a);
      continue;
    }
    if (commonWord(a, o)) continue;
    // The parser call stands before "&& ok" so that it still runs after an earlier failure; one
    // run thus reports every bad word.
    if (o.persona == CFE_QVFRONT)
      ok = qvfrontWord(a, o) && ok;
    else
      ok = clangWord(a, i, argc, argv, o) && ok;
  }
  // The defaults wait until all words are read, so they fill in only a standard that was not
  // given.
  if (o.persona == CFE_QVFRONT && o.std.empty()) o.std = "c89";
  if (o.persona == CFE_CLANG && o.std.empty()) o.std = "c99";
  return ok;
}

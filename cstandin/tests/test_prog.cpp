// Program tests of the staged qvfront and clang: goldens, the integer
// corpus by both roads (checked by pcheck, run by pceval and, where the
// program does not depend on the widths, by the host compiler), the
// checker's own mutation table, refusals and bad input, options, and
// preprocessing against Debian's clang-14.
#include <dirent.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <fstream>
#include <regex>
#include <sstream>

#include "../../common/tests/run_program.h"
#include "metadata.h"

namespace {

// The trailing slash matters because bin() appends the tool's name directly. kDir has none, so its
// users start their part with a slash.
const std::string kBin = std::string(QV_STAGE_DIR) + "/kor/bin/";
const std::string kDir = CSTANDIN_DIR;

std::string bin(const char *p) {
  return kBin + p;
}

// True for directories and devices as well as plain files, and links are followed. A failure of
// stat for another reason, such as an unreadable parent directory, also counts as absent.
bool exists(const std::string &p) {
  struct stat st;
  return stat(p.c_str(), &st) == 0;
}

// Without qvpre the C90 road cannot run. Tests that need it skip or leave that half out, so a
// passing run does not by itself show that both roads were compared.
bool haveQvpre() {
  return exists(bin("qvpre"));
}

// Owns one temporary directory. The destructor removes the tree even when an ASSERT returns early
// from the test. Loops make a new Tmp for each case so that one row cannot find the output of
// another. Pass it by reference, as c99 and c90 do: a copy would remove the same directory when it
// goes out of scope.
struct Tmp {
  std::string dir = qvtest_tempDir();
  ~Tmp() { qvtest_removeTree(dir); }
  std::string operator/(const std::string &f) const { return dir + "/" + f; }
};

// The stamp record carries the version; goldens hold "<version>".
std::string masked(std::string text) {
  // The version runs up to the next space, so a stamp such as [p k_qvcfe_9.9 ] becomes [p
  // k_qvcfe_<version> ] and the rest of the text is untouched. This lets the goldens outlive a
  // change of version.
  return std::regex_replace(text, std::regex("\\[p k_qvcfe_[^ ]* \\]"), "[p k_qvcfe_<version> ]");
}

// Findings arrive in out, and a rejected file gives status 1, as MutationsAreFound shows. Callers
// therefore test either for status 0 or for an empty out.
RunResult pcheck(const std::string &file) {
  return qvtest_run({QV_PYTHON_EXE, kDir + "/tools/pcheck.py", file});
}

// C99 road: clang -S in dir; C90 road: qvpre, then qvfront.
RunResult c99(const Tmp &t, const std::string &src, const std::string &out,
              std::vector<std::string> extra = {}) {
  // The tool runs inside t.dir, so src and out can be bare names. That also keeps the temporary
  // path out of the markers and messages, which the tests compare literally, as in the marker for
  // t.c.
  std::vector<std::string> a = {bin("clang"), "-S", src, "-o" + out};
  a.insert(a.end(), extra.begin(), extra.end());
  return qvtest_run(a, t.dir);
}

// With src t.c the preprocessed text goes to t.c.pre beside it. If qvpre fails, its result is
// returned as it stands, so the caller sees one status and one message for the whole road. On
// success the caller gets qvfront's result alone, and what qvpre printed is dropped.
RunResult c90(const Tmp &t, const std::string &src, const std::string &out,
              std::vector<std::string> extra = {}) {
  std::string pre = src + ".pre";
  RunResult r = qvtest_run({bin("qvpre"), src, pre}, t.dir);
  if (r.status != 0) return r;
  std::vector<std::string> a = {bin("qvfront")};
  a.insert(a.end(), extra.begin(), extra.end());
  a.insert(a.end(), {pre, out});
  return qvtest_run(a, t.dir);
}

// The words a corpus program or a chain case adds to a stage's command in
// its "OPTIONS <stage>:" lines (the driver's qualifier rows for qvfront).
std::vector<std::string> stageOptions(const std::string &text, const std::string &stage) {
  std::vector<std::string> words;
  // The lazy group ends before the blanks in front of the closing comment sign, so a line with
  // -QN_,0,near yields just that word. The words of one entry must stand on one line, because the
  // dot does not match a line break. The stage name goes into the pattern unescaped and so must
  // not hold characters special to a regex.
  const std::regex re("OPTIONS\\s+" + stage + "\\s*:\\s*(.*?)\\s*\\*/");
  for (std::sregex_iterator it(text.begin(), text.end(), re), e; it != e; ++it) {
    std::istringstream in((*it)[1].str());
    for (std::string w; in >> w;)
      words.push_back(w);
  }
  return words;
}

// The same words for the clang persona, each after -Xclang.
std::vector<std::string> clangOptions(const std::string &text) {
  std::vector<std::string> words;
  // Reading the qvfront entries here too means that a program states its words once and both roads
  // get the same ones in the same order.
  for (const std::string &w : stageOptions(text, "qvfront"))
    words.insert(words.end(), {"-Xclang", w});
  return words;
}

// A name must be longer than the suffix, so a file called just .c is left out. The names are
// sorted because readdir promises no order. A directory that cannot be opened gives an empty list
// and no error, so a caller that relies on finding files has to check for that itself.
std::vector<std::string> listDir(const std::string &dir, const std::string &suffix) {
  std::vector<std::string> names;
  if (DIR *d = opendir(dir.c_str())) {
    while (dirent *e = readdir(d)) {
      std::string n = e->d_name;
      if (n.size() > suffix.size() &&
          n.compare(n.size() - suffix.size(), suffix.size(), suffix) == 0)
        names.push_back(n);
    }
    closedir(d);
  }
  std::sort(names.begin(), names.end());
  return names;
}

} // namespace

// ---- goldens ----

TEST(Golden, ThreeLineProgram) {
  Tmp t;
  qvtest_writeFile(t / "t.c", "unsigned char count;\nint add(int a, char b) { return a + b; }\n"
                              "void tick(void) { count++; }\n");
  RunResult r = qvtest_run({bin("clang"), "-S", "t.c"}, t.dir);
  ASSERT_EQ(r.status, 0) << r.err;
  // The program gives no reason for a warning, so any text on stderr is a failure even though the
  // status is 0.
  EXPECT_EQ(r.err, "");
  // Plain char comes out as uc, so b is converted to i before it is added to a. The numbers of the
  // end labels run on from one function to the next: add ends at UE 1 and tick at UE 2. The file
  // name stands only in the first marker, since the later lines are in the same file.
  EXPECT_EQ(masked(qvtest_readFile(t / "t.p1")),
            "Version 4.0 TAL-ZEN Software Intermediate Code\n[p k_qvcfe_<version> ]\n\"1 t.c\n[v "
            "_count `uc 1 E ]\n\"2\n"
            "[v _add `(i 1 E`i`uc ]\n{\n[v _a `i 1 P0 ]\n[v _b `uc 1 P1 ]\n[e :U _add ]\n"
            "[e ) + _a -> _b `i ]\n[e $UE 1 ]\n[e :UE 1 ]\n}\n\"3\n[v _tick `(v 1 E ]\n{\n"
            "[e :U _tick ]\n[e =+ _count -> 1 `uc ]\n[e :UE 2 ]\n}\n");
  EXPECT_EQ(pcheck(t / "t.p1").status, 0);
  // A new user's C90 road: qvpre, then qvfront with input and output.
  if (!haveQvpre()) GTEST_SKIP() << "qvpre not staged";
  ASSERT_EQ(qvtest_run({bin("qvpre"), "t.c", "t.pre"}, t.dir).status, 0);
  RunResult f = qvtest_run({bin("qvfront"), "t.pre", "f.p1"}, t.dir);
  ASSERT_EQ(f.status, 0) << f.err;
  // No masking is needed, as both files carry the stamp of the same build. Equality also means
  // that the marker still names t.c although qvfront was given t.pre, so the origin of each line
  // has to survive preprocessing.
  EXPECT_EQ(qvtest_readFile(t / "f.p1"), qvtest_readFile(t / "t.p1"));
}

// Hand-checked goldens of tests/golden: <name>.c gives <name>.p1 (the
// annotated one through qvfront -S).
TEST(Golden, Files) {
  for (const std::string &c : listDir(kDir + "/tests/golden", ".c")) {
    SCOPED_TRACE(c);
    Tmp t;
    std::string stem = c.substr(0, c.size() - 2);
    // The copy keeps its own name because that name appears in the first marker of the expected
    // p-code.
    qvtest_writeFile(t / c, qvtest_readFile(kDir + "/tests/golden/" + c));
    RunResult r;
    if (stem == "annotate") {
      // Only this golden needs qvpre, so its absence passes over one file and not the whole test.
      if (!haveQvpre()) continue;
      r = c90(t, c, "out.p1", {"-S"});
    } else {
      r = c99(t, c, "out.p1");
    }
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(masked(qvtest_readFile(t / "out.p1")),
              qvtest_readFile(kDir + "/tests/golden/" + stem + ".p1"));
    EXPECT_EQ(pcheck(t / "out.p1").out, "");
    if (stem == "annotate") { // --shroud: no source text in the p-code
      // Both options are given together, so this shows that --shroud wins over -S: no record may
      // begin the way an annotation does.
      ASSERT_EQ(c90(t, c, "shroud.p1", {"-S", "--shroud"}).status, 0);
      EXPECT_EQ(qvtest_readFile(t / "shroud.p1").find("[; ;"), std::string::npos);
    }
  }
}

// ---- the integer corpus ----

TEST(Corpus, BothRoadsCheckAndRun) {
  std::vector<std::pair<std::string, std::string>> files;
  for (const char *sub : {"int", "ptr", "agg", "float", "dialect"}) {
    std::string d = kDir + "/tests/corpus/" + sub;
    std::vector<std::string> names = listDir(d, ".c");
    // listDir says nothing about a missing directory, and an empty list would let the loop below
    // pass without having tried any program.
    ASSERT_FALSE(names.empty()) << sub;
    for (const std::string &n : names)
      files.push_back({d, n});
  }
  bool gcc = exists("/usr/bin/gcc");
  for (const auto &[dir, c] : files) {
    SCOPED_TRACE(dir + "/" + c);
    Tmp t;
    std::string text = qvtest_readFile(dir + "/" + c);
    qvtest_writeFile(t / c, text);
    RunResult r = c99(t, c, "c99.p1", clangOptions(text));
    ASSERT_EQ(r.status, 0) << r.err;
    RunResult chk = pcheck(t / "c99.p1");
    EXPECT_EQ(chk.status, 0) << chk.out;
    if (haveQvpre()) {
      RunResult f = c90(t, c, "c90.p1", stageOptions(text, "qvfront"));
      ASSERT_EQ(f.status, 0) << f.err;
      // The two roads must agree byte for byte. Because of that, the evaluation below needs to run
      // on the C99 result only.
      EXPECT_EQ(qvtest_readFile(t / "c90.p1"), qvtest_readFile(t / "c99.p1"));
    }
    std::smatch m;
    // A program without an expect comment fails here. The list has to stand on one line, as the
    // dot does not cross a line break; for recur.c it is fib_result=610 parity=1.
    ASSERT_TRUE(std::regex_search(text, m, std::regex("/\\* expect: (.*) \\*/")));
    std::string want = m[1];
    RunResult ev = qvtest_run({QV_PYTHON_EXE, kDir + "/tools/pceval.py", t / "c99.p1"});
    // The whole line is compared, so the order of the names and the single spaces between them
    // count as much as the values do.
    EXPECT_EQ(ev.out, want + "\n") << ev.err;
    // Programs that depend on the target's widths lack the host mark. In ops_int.c, for instance,
    // 300 + 32700 wraps to -32536 at 16 bits, while a host with a 32-bit int would give 33000.
    if (!gcc || text.find("/* host */") == std::string::npos) continue;
    // The host compiler with a printing harness gives the same values.
    std::string harness = "#include <stdio.h>\n#define main prog_main\n#include \"" + c +
                          "\"\n#undef main\n#define P(x) _Generic((x), unsigned long long: "
                          "printf(\"%s%s=%llu\", sep, #x, (unsigned long long)(x)), default: "
                          "printf(\"%s%s=%lld\", sep, #x, (long long)(x))), sep = \" \"\n"
                          "int main(void) { const char *sep = \"\"; prog_main();\n";
    std::string names = want;
    static const std::regex nameRe("([A-Za-z_0-9]+)=");
    // Each name before an equals sign becomes one P(name) call. P prints sep and then sets it to a
    // space, so the first value has no blank in front and the line matches the expect text.
    // _Generic gives unsigned long long its own format, since a value above the signed range would
    // otherwise print as negative; other types are widened to long long.
    for (std::sregex_iterator it(names.begin(), names.end(), nameRe), e; it != e; ++it)
      harness += "  P(" + (*it)[1].str() + ");\n";
    harness += "  printf(\"\\n\"); return 0; }\n";
    // The harness includes the program instead of linking to it, which lets it print file-level
    // statics such as hidden in storage.c. The program's main is renamed to prog_main for that
    // reason, leaving main free for the harness.
    qvtest_writeFile(t / "harness.c", harness);
    RunResult cc = qvtest_run({"/usr/bin/gcc", "-w", "-o", t / "h", t / "harness.c"}, t.dir);
    ASSERT_EQ(cc.status, 0) << cc.err;
    EXPECT_EQ(qvtest_run({t / "h"}).out, want + "\n");
  }
}

// ---- the checker rejects faults ----

TEST(Pcheck, MutationsAreFound) {
  // The sound text that the rows spoil in one place each. It holds a declaration, a function with
  // two parameters, a return, a label, a conditional branch and a call, so that the checks have
  // something to break.
  const std::string good =
      "Version 4.0 TAL-ZEN Software Intermediate Code\n[p k_qvcfe_1 ]\n\"1 t.c\n[v _count `uc 1 E "
      "]\n[v _add `(i 1 E`i`uc ]\n{\n"
      "[v _a `i 1 P0 ]\n[v _b `uc 1 P1 ]\n[e :U _add ]\n[e ) + _a -> _b `i ]\n[e $UE 1 ]\n"
      "[e :U 2 ]\n[e $ < _a -> 3 `i 2 ]\n[e = _a ( _add , (. _a (. _count ]\n[e :UE 1 ]\n}\n";
  // The text in from is replaced by to, and finding must turn up in the checker's output. For
  // example, shortening the argument list to (. _a ] leaves a call with one argument where the
  // signature E`i`uc asks for two.
  struct Row {
    const char *from, *to, *finding;
  } rows[] = {
      {"Version 4.0 TAL-ZEN Software Intermediate Code",
       "Version 4.1 TAL-ZEN Software Intermediate Code", "Version"},
      {"[p k_qvcfe_1 ]", "[p x ]", "stamp"},
      {"\"1 t.c", "\"x1 t.c", "bad marker"},
      {"[v _count `uc 1 E ]", "[v _count `uc 1 E", "without ]"},
      {"[v _count `uc 1 E ]", "[v _count `q 1 E ]", "bad type"},
      {"[v _count `uc 1 E ]", "[v _count `uc 1 Q ]", "bad class word"},
      {"[e :U _add ]\n", "", "entry label"},
      {"[e :UE 1 ]\n", "", "end labels"},
      {"[v _a `i 1 P0 ]\n", "", "before its declaration"},
      {"{\n[v _a", "[v _a `i 1 P0 ]\n{\n[v _x", "outside a function body"},
      {"[e $ < _a -> 3 `i 2 ]", "[e $ < _a -> 3 `i 9 ]", "undefined label 9"},
      {"[e ) + _a -> _b `i ]", "[e ) + _a _b ]", "different types"},
      {"[e ) + _a -> _b `i ]", "[e ) _b ]", "return of a uc"},
      {"[e $ < _a -> 3 `i 2 ]", "[e $ + _a -> 3 `i 2 ]", "not logical"},
      {"[e $ < _a -> 3 `i 2 ]", "[e $ < _a 3 2 ]", "bare constant 3"},
      {"(. _count ]", "(. -> _count `i ]", "argument of type i"},
      {", (. _a (. _count ]", "(. _a ]", "1 arguments for 2"},
      {"[v _add `(i 1 E`i`uc ]", "[v _add `(i 0 E`i`i ]\n[v _add `(i 1 E`i`uc ]", "differs"},
      {"[e = _a ( _add", "[e = _a ( _add", ""},
      {"[e = _a ( _add", "[e = _b ( _add", "of a i value to a uc"},
      {"[e = _a ( _add , (. _a (. _count ]", "[e = _a + ]", "cut off"},
      {"[e = _a ( _add , (. _a (. _count ]", "[e = _a ( _add , (. _a (. _count", "without ]"},
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(r.to);
    Tmp t;
    std::string text = good;
    // The first occurrence is the one replaced, so from must be long enough to single out the
    // intended record. If it no longer occurs in the base text, the row would test nothing, and
    // the ASSERT below stops the test.
    size_t at = text.find(r.from);
    ASSERT_NE(at, std::string::npos);
    text.replace(at, strlen(r.from), r.to);
    qvtest_writeFile(t / "m.p1", text);
    RunResult c = pcheck(t / "m.p1");
    // The row with an empty finding replaces a text by itself. It proves that the base passes the
    // checker, without which a finding in another row could come from the base and not from its
    // mutation.
    if (!*r.finding) {
      EXPECT_EQ(c.status, 0) << c.out;
      continue;
    }
    EXPECT_EQ(c.status, 1);
    EXPECT_NE(c.out.find(r.finding), std::string::npos) << c.out;
    // operator/ only joins strings, so this asks for the file's path followed by a colon, the
    // start of the position that a finding carries.
    EXPECT_NE(c.out.find(t / "m.p1:"), std::string::npos);
  }
}

// ---- refusals and bad input ----

TEST(BadInput, RefusedWithMessageAndNoOutput) {
  // The message may stand anywhere in stderr; an empty one marks a source that must be accepted.
  // The NUL rows pass the length 14 explicitly, because a string built from the bare literal would
  // end at the NUL and lose the second declaration.
  struct Row {
    std::string source;
    std::vector<std::string> extra;
    const char *message;
  } rows[] = {
      {"int f( { }\n", {}, "t.c:1:8: error: "},
      {"struct s { unsigned a : 9; } v;\n", {}, "(741) bitfield too large (9 bits)"},
      {"bit b[3];\n", {}, "(287) arrays of bits or pointers to bit are illegal"},
      {"bit *p;\n", {}, "(287) arrays of bits"},
      {"int n = sizeof(bit);\n", {}, "(211) taking sizeof bit is illegal"},
      {"void f(void) { bit b; int n; n = sizeof b; }\n", {}, "(211)"},
      {"short long x;\n", {}, "error"},
      {"struct s { int a; int : 3; } v;\n", {}, "an unnamed member is not supported"},
      {"union u { int i; char c; } v = {.c = 1};\n", {}, "a union member other than the first"},
      {"void f(void) { union u { int i; char c; } v = {.c = 1}; }\n",
       {},
       "a union member other than the first"},
      {"int f(void) { return L\"x\"[0]; }\n", {}, "a wide string literal is not supported"},
      {"double d = 0.0 / 0.0;\n", {}, "a floating constant that is not finite"},
      {"int g(int x) { switch (x) { case 1 ... 3:; } return 0; }\n", {}, "a case range is not"},
      {"struct s { int n; int a[]; } v;\n", {}, "a flexible array member is not supported"},
      {"interrupt int x;\n", {"-Xclang", "-QI_,0,interrupt"}, "(289) the specifier"},
      {"int low_priority x;\n", {"-Xclang", "-QL_,0,low_priority"}, "(1275) the qualifier"},
      {"far near int y;\n", {"-Xclang", "-QN_,0,near", "-Xclang", "-QF_u,0,far"}, "(259)"},
      {"void interrupt isr(void) {}\nvoid f(void) { isr(); }\n",
       {"-Xclang", "-QI_,0,interrupt"},
       "(184) calling an interrupt function"},
      {"#pragma interrupt_level\nint x;\n", {}, "(214) missing number after pragma"},
      {"void f(int n) { int a[n]; }\n", {}, "a variable-length array is not supported"},
      {"_Complex int c;\n", {}, "a _Complex type is not supported"},
      {"int f(void) { return ({ 1; }); }\n", {}, "a statement expression is not supported"},
      {"void f(void) { void *p = &&l; l: goto *p; }\n", {}, "is not supported by this front end"},
      {"int x; void f(void) { asm(\"mov %0\" : \"=r\"(x)); }\n",
       {},
       "an asm statement with operands is not supported"},
      {"int " + std::string(600, 'v') + ";\n", {}, "an identifier of 600 characters"},
      {"int f(int x) { return " +
           [] {
             // Makes 1100 minus signs, each one nesting level, to go past the limit of 1000. The
             // space after each sign keeps two of them from being read as one decrement operator.
             std::string s;
             for (int i = 0; i < 1100; i++)
               s += "- ";
             return s;
           }() +
           "x; }\n",
       {},
       "an expression nested deeper than 1000 levels is not supported"},
      {std::string("int a;\0int b;\n", 14), {}, "error"},
      {std::string("int a;\0int b;\n", 14), {"-w"}, "a NUL byte is not supported"},
      {"int a; /* never ends\n", {}, "unterminated"},
      {"int a = 1" + std::string(1 << 20, ' ') + ";\n", {}, ""},
      {"int " + std::string(1 << 20, 'w') + " = 1;\n", {}, "an identifier of 1048576 characters"},
      {"int \xff\xfe = 1;\n", {}, "error"},
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(r.message);
    Tmp t;
    qvtest_writeFile(t / "t.c", r.source);
    // An old output is planted first, so the last check shows that a refused run removes an
    // existing t.p1, and not merely that it creates none. Otherwise a later build step could pick
    // up p-code that does not belong to the source.
    qvtest_writeFile(t / "t.p1", "stale\n");
    RunResult res = c99(t, "t.c", "t.p1", r.extra);
    if (!*r.message) { // a long line is fine
      EXPECT_EQ(res.status, 0) << res.err;
      continue;
    }
    EXPECT_EQ(res.status, 1) << r.source.substr(0, 60);
    // Tells an orderly refusal from a crash, which would end the process by a signal.
    EXPECT_EQ(res.signal, 0);
    EXPECT_NE(res.err.find(r.message), std::string::npos) << res.err;
    EXPECT_FALSE(exists(t / "t.p1"));
  }
}

// The driver's qualifier rows: each keyword is a qualifier letter at its
// C level, a function qualifier goes on the function type, a row flagged
// "0" is ignored with its message.
TEST(Qualifiers, RowsGiveTheirLetters) {
  // The letter after -Q is the one expected in the type code, and the last field is the keyword.
  // With -QN_,0,near the declaration near int n gives the type Ni.
  const std::vector<std::string> rows = {
      "-QN_,0,near",   "-QI_,0,interrupt", "-QS_,0,persistent",    "-QE_,0,eeprom",
      "-QX_s,0,bank1", "-QF_u,0,far",      "-QH_,0,high_priority", "-QP_s,0,bank0"};
  std::vector<std::string> extra;
  for (const std::string &r : rows)
    extra.insert(extra.end(), {"-Xclang", r});
  // The place of a letter shows what it qualifies. eeprom char *p gives *Euc, a pointer to a
  // qualified char, while char * eeprom q gives E*uc, a pointer that is itself qualified. On a
  // function the letters stand before the return type's parenthesis, as in IH(v, and the order of
  // interrupt and void in the source makes no difference.
  struct Row {
    const char *source, *record;
  } cases[] = {
      {"near int n;\n", "[v _n `Ni 1 E ]"},
      {"bank1 char b;\n", "[v _b `Xuc 1 E ]"},
      {"eeprom char *p;\n", "[v _p `*Euc 1 E ]"},
      {"char * eeprom q;\n", "[v _q `E*uc 1 E ]"},
      {"persistent int k;\n", "[v _k `Si 1 E ]"},
      {"bank0 int z;\n", "[v _z `Pi 1 E ]"},
      {"__bank1 char buf[4];\n", "[v _buf `Xuc 4 E ]"},
      {"const near int *cp;\n", "[v _cp `*NCi 1 E ]"},
      {"void interrupt isr(void) {}\n", "[v _isr `I(v 1 E ]"},
      {"interrupt void isr(void) {}\n", "[v _isr `I(v 1 E ]"},
      {"void interrupt high_priority isr(void) {}\n", "[v _isr `IH(v 1 E ]"},
  };
  for (const Row &c : cases) {
    SCOPED_TRACE(c.source);
    Tmp t;
    qvtest_writeFile(t / "t.c", c.source);
    RunResult r = c99(t, "t.c", "t.p1", extra);
    ASSERT_EQ(r.status, 0) << r.err;
    std::string p = qvtest_readFile(t / "t.p1");
    EXPECT_NE(p.find(std::string(c.record) + "\n"), std::string::npos) << p;
    EXPECT_EQ(pcheck(t / "t.p1").out, "");
  }
  // A row flagged 0: the keyword does nothing, its message at each use.
  Tmp t;
  qvtest_writeFile(t / "t.c", "eeprom int e;\neeprom int f;\n");
  // The second field, 1479, is the number of the message that is printed. The keyword leaves no
  // letter behind, so e is a plain i, and the run still succeeds.
  RunResult r = c99(t, "t.c", "t.p1", {"-Xclang", "-QE_0,1479,eeprom"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(qvtest_readFile(t / "t.p1").find("[v _e `i 1 E ]"), std::string::npos);
  EXPECT_NE(r.err.find("t.c: 1: (1479) EEPROM data not supported"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("t.c: 2: (1479)"), std::string::npos) << r.err;
}

// Pragmas become their items at their place; a missing or malformed
// argument is its message, an unknown pragma warning 335 and nothing.
TEST(Pragmas, ItemsAndMessages) {
  struct Row {
    const char *pragma, *item;
  } items[] = {
      {"config FOSC=HS, A=B", "[p x FOSC=HS A=B ]"},
      {"config WDTE = OFF", "[p x WDTE=OFF ]"},
      {"psect text=mytext", "[p s text=mytext ]"},
      {"interrupt_level 1", "[p l 1 ]"},
      {"inline(f)", "[p i _f ]"},
      {"intrinsic(f)", "[p i _f ]"},
      {"stack_size STK(0x20)", "[p b STK(0x20) ]"},
      {"pack 2", "[p p 2 ]"},
      {"return_offset 3", "[p r 3 ]"},
      {"warning disable 1257", "[p n 1257 ]"},
  };
  for (const Row &r : items) {
    SCOPED_TRACE(r.pragma);
    Tmp t;
    qvtest_writeFile(t / "t.c", std::string("int f(int);\n#pragma ") + r.pragma +
                                    "\nint g(void) { return 0; }\n");
    RunResult res = c99(t, "t.c", "t.p1");
    ASSERT_EQ(res.status, 0) << res.err;
    std::string p = qvtest_readFile(t / "t.p1");
    size_t at = p.find(std::string(r.item) + "\n");
    ASSERT_NE(at, std::string::npos) << p;
    EXPECT_LT(at, p.find("[v _g")); // before the next function
    EXPECT_EQ(pcheck(t / "t.p1").out, "");
  }
  struct Bad {
    const char *pragma, *message;
  } bad[] = {
      {"interrupt_level", "(214)"},
      {"interrupt_level x", "(214)"},
      {"config", "(1377) missing argument to pragma \"config\""},
      {"config A", "(1378) syntax error in pragma \"config\""},
      {"psect", "(216)"},
      {"inline", "(218)"},
      {"intrinsic", "(1434)"},
      {"printf_check", "(219)"},
      {"stack_size", "(217)"},
      {"pack", "(212)"},
      {"return_offset", "(213)"},
      {"warning disable", "(1412)"},
      {"switch", "(215)"},
  };
  for (const Bad &b : bad) {
    SCOPED_TRACE(b.pragma);
    Tmp t;
    qvtest_writeFile(t / "t.c", std::string("#pragma ") + b.pragma + "\nint x;\n");
    RunResult res = c99(t, "t.c", "t.p1");
    EXPECT_EQ(res.status, 1);
    EXPECT_NE(res.err.find(b.message), std::string::npos) << res.err;
    EXPECT_FALSE(exists(t / "t.p1"));
  }
  Tmp t;
  qvtest_writeFile(t / "t.c", "#pragma frobnicate 7\nint x;\n");
  RunResult res = c99(t, "t.c", "t.p1");
  EXPECT_EQ(res.status, 0);
  EXPECT_NE(res.err.find("(335) unknown pragma \"frobnicate\""), std::string::npos) << res.err;
  EXPECT_EQ(qvtest_readFile(t / "t.p1").find("[p "), qvtest_readFile(t / "t.p1").find("[p k"));
}

// In-line assembly: a #asm block gives the same records through qvpre
// and qvfront as through clang, macros expanded; asm("...") gives one
// record per line.
TEST(Assembly, BlocksAndStatements) {
  Tmp t;
  // The input shows what is changed and what is kept: FIVE is expanded to 5 and the tab before _x
  // becomes one space, but the assembler comment after the semicolon stays in the record.
  qvtest_writeFile(t / "a.c", "#define FIVE 5\nvoid f(void) {\n#asm\n movlw FIVE\n\n  "
                              "movwf\t_x, f ; keep\n#endasm\n}\n");
  RunResult r = c99(t, "a.c", "c99.p1");
  ASSERT_EQ(r.status, 0) << r.err;
  std::string p = qvtest_readFile(t / "c99.p1");
  EXPECT_NE(p.find("\n[; <\" movlw 5 \">\n"), std::string::npos) << p;
  EXPECT_NE(p.find("\n[; <\" movwf _x, f ; keep \">\n"), std::string::npos) << p;
  EXPECT_EQ(pcheck(t / "c99.p1").out, "");
  if (haveQvpre()) {
    ASSERT_EQ(c90(t, "a.c", "c90.p1").status, 0);
    std::string q = qvtest_readFile(t / "c90.p1");
    // The comparison starts at the record of f, so differences in what the two roads write ahead
    // of it do not count.
    EXPECT_EQ(q.substr(q.find("[v _f")), p.substr(p.find("[v _f")));
  }
  // The doubled backslash reaches the C source as a newline escape inside the asm string, which
  // therefore holds two lines and gives two records. The asm at file level must come after the
  // closing brace, under a marker of its own.
  qvtest_writeFile(t / "s.c", "void f(void) { asm(\"nop\\n clrwdt\"); }\nasm(\"global _f\");\n");
  ASSERT_EQ(c99(t, "s.c", "s.p1").status, 0);
  std::string s = qvtest_readFile(t / "s.p1");
  EXPECT_NE(s.find("[; <\" nop \">\n[; <\" clrwdt \">\n"), std::string::npos) << s;
  EXPECT_NE(s.find("}\n\"2\n[; <\" global _f \">\n"), std::string::npos) << s;
  // An unpaired quote: the line is taken as it stands, with a warning.
  qvtest_writeFile(t / "q.c", "void f(void) {\n#asm\n retlw 'a' ; it's\n#endasm\n}\n");
  r = c99(t, "q.c", "q.p1");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.err.find("taken literally"), std::string::npos) << r.err;
  EXPECT_NE(qvtest_readFile(t / "q.p1").find("[; <\" retlw 'a' ; it's \">"), std::string::npos);
  // Unclosed: fatal 298, no output.
  qvtest_writeFile(t / "u.c", "void f(void) {\n#asm\n nop\n");
  r = c99(t, "u.c", "u.p1");
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("u.c: 2: (298) end of file in #asm"), std::string::npos) << r.err;
  EXPECT_FALSE(exists(t / "u.p1"));
}

// Placement, sections, interrupt attributes and built-ins: the records
// each gives.
TEST(Dialect, PlacementSectionsAttributesBuiltins) {
  // Addresses come out in decimal and may be constant expressions: 0x20 gives E@32 and 0x10 + 2
  // gives E@18. Two variables in the same section share one section record, X1, written before the
  // first of them. In the enum row blue follows green = 5 as 6, and the variable gets the one-byte
  // type uc.
  struct Row {
    const char *source, *records;
  } cases[] = {
      {"int x @ 0x20;\n", "[v _x `i 1 E@32 ]\n"},
      {"char c @ (0x10 + 2) = 1;\n", "[v _c `uc 1 E@18 ]\n[i _c -> 1 `uc ]\n"},
      {"volatile unsigned char port __at(6);\n", "[v _port `Vuc 1 E@6 ]\n"},
      {"int buf[4] __at(0x40);\n", "[v _buf `i 4 E@64 ]\n"},
      {"void g(int a) @ 0x100 {}\n", "[v _g `(v 1 E@256`i ]\n"},
      {"int y __section(\"s\");\nint z __section(\"s\");\n",
       "[x X1 s ]\n[v _y `i @X1 1 E ]\n\"2\n[v _z `i @X1 1 E ]\n"},
      {"void __interrupt(irq(1), high_priority) isr(void) {}\n",
       "[t ~ __interrupt . k ]\n[t T1 __interrupt irq ( 1 ) high_priority ]\n"
       "[v _isr `(v ~T1 1 E ]\n"},
      {"void __interrupt(irq(TMR0,5), base(0x100), low_priority) isr(void) {}\n",
       "[t T1 __interrupt irq ( TMR0 5 ) base ( 0x100 ) low_priority ]\n"},
      {"void f(void) { _nop(); }\n", "[v ___nop `(v 0 E ]\n[p i ___nop ]\n"},
      {"int sum(int n, ...) { __builtin_va_list ap; int s = 0; __builtin_va_start(ap, n); "
       "while (n--) s += __builtin_va_arg(ap, int); __builtin_va_end(ap); return s; }\n",
       "[e = _ap -> ( ___va_start .. `*uc ]\n[e :U 2 ]\n[e $ ! != -- _n -> 1 `i -> 0 `i 3 ]\n"
       "[e =+ _s *U -> ( ___va_arg , (. _ap (. -> 0 `i `*i ]\n[e $U 2 ]\n[e :U 3 ]\n[e ) _s ]\n"},
      {"enum colour { red, green = 5, blue } c;\n",
       "[c E1 0 5 6 .. ]\n[n E1 colour red green blue ]\n[v _c `uc 1 E ]\n"},
      {"void f(void) { _delay(10); }\n", "[e ( ___delay (. -> 10 `ul ]\n"},
      {"void f(char *d, char *s) { __builtin_memcpy(d, s, 2); }\n", "[p i ___builtin_memcpy ]\n"},
      {"void f(void) { __builtin_software_breakpoint(); }\n",
       "[e ( ___builtin_software_breakpoint .. ]\n"},
  };
  for (const Row &c : cases) {
    SCOPED_TRACE(c.source);
    Tmp t;
    qvtest_writeFile(t / "t.c", c.source);
    RunResult r = c99(t, "t.c", "t.p1");
    ASSERT_EQ(r.status, 0) << r.err;
    std::string p = qvtest_readFile(t / "t.p1");
    // Where a row lists several records in one string, the match also fixes their order and that
    // nothing stands between them.
    EXPECT_NE(p.find(c.records), std::string::npos) << p;
    EXPECT_EQ(pcheck(t / "t.p1").out, "");
  }
  // fails separates errors from warnings: a row with false must still end with status 0 and write
  // p-code. The sizes in the messages follow from a pointer being taken as 2 bytes, so struct s,
  // with a 2-byte int and a pointer, is taken as 4.
  struct Bad {
    const char *source, *message;
    bool fails;
  } bad[] = {
      {"void f(void) { int loc @ 5; }\n", "(1457) local variable \"loc\" cannot be made absolute",
       false},
      {"void f(int n) { _delay(n); }\n", "(1387) inline delay argument must be constant", true},
      {"struct s { int a; char *p; };\nunsigned n = sizeof(struct s);\n",
       "warning: the size of 'struct s' is taken as 4 here", false},
      {"int f(int x) { switch (x) { case sizeof(long *): return 1; } return 0; }\n",
       "the size of 'long *' is taken as 2 here", false},
      {"char buf[sizeof(double) * 2];\n", "the size of 'double' is taken as", false},
      {"struct m { char b[sizeof(char *)]; } v;\n", "the size of 'char *' is taken as 2", false},
      {"void f(void) { float t[sizeof(float)]; t[0] = 0; }\n", "the size of 'float' is taken",
       false},
      {"void __interrupt() isr(void) {}\nvoid f(void) { isr(); }\n", "(184)", true},
      {"int f(void) { return __builtin_unique_id(); }\n", "error", true},
  };
  for (const Bad &b : bad) {
    SCOPED_TRACE(b.source);
    Tmp t;
    qvtest_writeFile(t / "t.c", b.source);
    RunResult r = c99(t, "t.c", "t.p1");
    EXPECT_EQ(r.status, b.fails ? 1 : 0);
    EXPECT_NE(r.err.find(b.message), std::string::npos) << r.err;
    EXPECT_EQ(exists(t / "t.p1"), !b.fails);
  }
  // The driver always passes the interrupt row (flag "_"): __interrupt()
  // stays the attribute, and nothing is said about its macro.
  {
    Tmp t;
    qvtest_writeFile(t / "t.c", "void __interrupt() isr(void) {}\nvoid interrupt other(void) {}\n");
    RunResult r = c99(t, "t.c", "t.p1", {"-Xclang", "-QI_,0,interrupt"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    std::string p = qvtest_readFile(t / "t.p1");
    EXPECT_NE(p.find("[v _isr `(v ~T1 1 E ]"), std::string::npos) << p;
    EXPECT_NE(p.find("[v _other `I(v 1 E ]"), std::string::npos) << p;
  }
  // "@" against JXI (a parser-pass option): 2036, and __at() is the
  // compliant spelling.
  if (!haveQvpre()) return;
  Tmp t;
  qvtest_writeFile(t / "t.c", "int x @ 0x20;\nint y __at(0x22);\n");
  RunResult r = c90(t, "t.c", "t.p1", {"--cmode=jxi"});
  // The status remains 0, so message 2036 is no more than a warning in this mode.
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.err.find("t.c: 1: (2036)"), std::string::npos) << r.err;
  EXPECT_EQ(r.err.find("t.c: 2: (2036)"), std::string::npos) << r.err;
}

// The driver's attribute rows (-Taddress,i -Tdeprecated -Tunsupported,s):
// each attribute becomes an entry like __interrupt's, on both roads; a use
// of an unsupported name is warning 1404 with its text.
TEST(Dialect, AttributeRows) {
  if (!haveQvpre()) return;
  const std::string src = "int x __attribute__((address(0x20)));\n"
                          "void old(void) __attribute__((deprecated));\n"
                          "void gone(void) __attribute__((unsupported(\"use now()\")));\n"
                          "void main(void) { x = 1; old(); gone(); }\n";
  const char *want[] = {"[t ~ __address__ . k ]\n[t T1 __address__ 32 ]\n[v _x `i ~T1 1 E ]",
                        "[t T2 __deprecated__ ]\n[v _old `(v ~T2 0 E ]",
                        "[t T3 __unsupported__ use now() ]\n[v _gone `(v ~T3 0 E ]"};
  Tmp t;
  qvtest_writeFile(t / "t.c", src);
  // Only the C90 run gets the rows as options. The C99 run is given none and must still produce
  // the same entries, so the loops below apply one set of checks to both results. The address 0x20
  // is expected in decimal, as 32.
  RunResult a = c90(t, "t.c", "a.p1", {"-Tunsupported,s", "-Tdeprecated", "-Taddress,i"});
  RunResult b = c99(t, "t.c", "b.p1");
  for (const RunResult *r : {&a, &b}) {
    ASSERT_EQ(r->status, 0) << r->err;
    EXPECT_NE(r->err.find("4: (1404) unsupported: use now()"), std::string::npos) << r->err;
  }
  for (const char *p1 : {"a.p1", "b.p1"}) {
    std::string p = qvtest_readFile(t / p1);
    for (const char *w : want)
      EXPECT_NE(p.find(w), std::string::npos) << p1 << "\n" << p;
    EXPECT_EQ(pcheck(t / p1).out, "");
  }
  // Without the rows the attributes are not the toolchain's.
  RunResult c = c90(t, "t.c", "c.p1");
  ASSERT_EQ(c.status, 0) << c.err;
  EXPECT_EQ(qvtest_readFile(t / "c.p1").find("__address__"), std::string::npos);
  qvtest_writeFile(t / "bad.c", "int y __attribute__((address(\"z\")));\n");
  RunResult d = c99(t, "bad.c", "d.p1");
  EXPECT_EQ(d.status, 1);
  EXPECT_NE(d.err.find("'address' needs a constant address"), std::string::npos) << d.err;
  EXPECT_FALSE(exists(t / "d.p1"));
}

// Formatted-I/O features: each call of a printf_check function sets the
// bits of its conversions, flags, widths and lengths; a format that is not
// a literal sets every bit; scanf calls give the input items.
TEST(Features, FormatBits) {
  const std::string head = "int printf(const char *, ...);\nint scanf(const char *, ...);\n"
                           "#pragma printf_check(printf)\nint n;\n";
  // The number in a record is the sum of its feature bits. In the first row 295040 is 262144 +
  // 32768 + 128, one bit each for TEN, STRING and WIDTH. In the row whose format is a variable,
  // 33554431 is 2^25 - 1, that is, the lowest 25 bits all set.
  struct Row {
    const char *body;
    const char *record;
  } cases[] = {
      // TEN, STRING, WIDTH
      {"void f(int i, char *s) { printf(\"%d %5s\\n\", i, s); }", "[p f _printf 295040 ]"},
      // LEFT, PRECISION, HEXLOWCASE, LONG, PERCPERC, RETVALUE
      {"void f(long x) { n = printf(\"%-.3lx%%\", x); }", "[p f _printf 22085656 ]"},
      // STAR, CHAR, UNSIGN, FILL, MANSIGN, SPCSIGN, ALTERN
      {"void f(int w) { printf(\"%*c%+ 0#u\", w, 'a', 1u); }", "[p f _printf 656423 ]"},
      // every bit of the C90 table
      {"void f(const char *fm) { n = printf(fm, 1); }", "[p f _printf 33554431 ]"},
      // input: _VFSF_D, _VFSF_WIDTH, _VFSF_S
      {"void f(int *i, char *s) { scanf(\"%d %5s\", i, s); }", "[p h _scanf 295072 ]"},
  };
  for (const Row &c : cases) {
    SCOPED_TRACE(c.body);
    Tmp t;
    qvtest_writeFile(t / "t.c", head + c.body + "\n");
    if (!haveQvpre()) return;
    RunResult r = c90(t, "t.c", "t.p1");
    ASSERT_EQ(r.status, 0) << r.err;
    std::string p = qvtest_readFile(t / "t.p1");
    EXPECT_NE(p.find(std::string(c.record) + "\n"), std::string::npos) << p;
    // Looks for a second record after the first, as the bits of a function are to be gathered in
    // one. In the scanf row there is no such record at all: npos + 1 wraps to 0, and the search
    // from the start again finds nothing.
    EXPECT_EQ(p.find("[p f", p.find("[p f") + 1), std::string::npos) << p;
    EXPECT_EQ(pcheck(t / "t.p1").out, "");
  }
  // Without printf_check nothing is collected; the C99 road's table has
  // 32 bits.
  Tmp t;
  qvtest_writeFile(t / "u.c",
                   "int printf(const char *, ...);\nvoid f(void) { printf(\"%d\", 1); }\n");
  ASSERT_EQ(c99(t, "u.c", "u.p1").status, 0);
  EXPECT_EQ(qvtest_readFile(t / "u.p1").find("[p f"), std::string::npos);
  qvtest_writeFile(t / "v.c", head + "void f(const char *fm) { printf(fm); }\n");
  ASSERT_EQ(c99(t, "v.c", "v.p1").status, 0);
  // The format is a parameter here, so nothing is known about its conversions. 4294967295 is 2^32
  // - 1, every bit of a 32-bit table.
  EXPECT_NE(qvtest_readFile(t / "v.p1").find("[p f _printf 4294967295 ]"), std::string::npos);
  // Format errors are warnings at level -1.
  if (!haveQvpre()) return;
  qvtest_writeFile(t / "w.c", head + "void f(void) { printf(\"%q\"); printf(\"%d\"); }\n");
  // The option -W-1 lowers the warning level far enough for these messages to show. The status
  // stays 0, so a faulty format does not stop the translation.
  RunResult r = c90(t, "w.c", "w.p1", {"-W-1"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.err.find("(325) error in printf-style format string"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("(331) too few arguments"), std::string::npos) << r.err;
  // With --smartioformat a run-time format sets only the listed bits
  // (TEN and STRING, as in "%d %s").
  for (const char *list : {"--smartioformat=%d%s", "--smartioformat=ds"}) {
    SCOPED_TRACE(list);
    // v.c is translated again, now with a list, and its run-time format gives 262144 + 128 =
    // 262272 instead of every bit. Both spellings of the list, with and without percent signs,
    // must give the same result.
    RunResult s = c99(t, "v.c", "s.p1", {"-Xclang", list});
    ASSERT_EQ(s.status, 0) << s.err;
    EXPECT_NE(qvtest_readFile(t / "s.p1").find("[p f _printf 262272 ]"), std::string::npos);
  }
}

// Each argument of a checked format against its conversion: warnings
// 326-330 at level -1 name what was required.
TEST(Features, ArgumentTypes) {
  if (!haveQvpre()) return;
  const std::string head = "int printf(const char *, ...);\nint scanf(const char *, ...);\n"
                           "#pragma printf_check(printf)\n";
  // float fl suits %f because a variable argument of type float is promoted to double. scanf gets
  // a pointer, which is not promoted, so &fl does not suit %lf. In the row with %*d it is the
  // width that is wrong: the star takes an argument of its own, and l is a long.
  struct Row {
    const char *call;
    const char *message; // nullptr: no warning
  } cases[] = {
      {"printf(\"%d %u %c\", i, u, c)", nullptr},
      {"printf(\"%d\", l)", "(328) int argument required"},
      {"printf(\"%ld\", i)", "(326) long int argument required"},
      {"printf(\"%lu %ld\", ul, l)", nullptr},
      {"printf(\"%lld\", l)", "(327) long long int argument required"},
      {"printf(\"%f %g\", x, fl)", nullptr},
      {"printf(\"%f\", i)", "(329) double argument required"},
      {"printf(\"%s %s\", s, a)", nullptr},
      {"printf(\"%s\", i)", "(330) pointer to char argument required"},
      {"printf(\"%p\", s)", nullptr},
      {"printf(\"%*d\", l, i)", "(328) int argument required"},
      {"scanf(\"%d %s %f\", &i, a, &fl)", nullptr},
      {"scanf(\"%d\", i)", "(330) pointer to int argument required"},
      {"scanf(\"%lf\", &fl)", "(330) pointer to double argument required"},
  };
  for (const Row &c : cases) {
    SCOPED_TRACE(c.call);
    Tmp t;
    // The parameters give the rows one variable for each type they need. The array a is there to
    // show that it is accepted as a pointer to char, both by printf and by scanf.
    qvtest_writeFile(t / "t.c", head +
                                    "void f(int i, unsigned u, char c, long l, unsigned long ul, "
                                    "double x, float fl, char *s) { char a[4]; " +
                                    c.call + "; }\n");
    RunResult r = c90(t, "t.c", "t.p1", {"-W-1"});
    ASSERT_EQ(r.status, 0) << r.err;
    if (c.message)
      EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    else
      EXPECT_EQ(r.err.find("printf-style"), std::string::npos) << r.err;
  }
}

// bit: its own type "b"; a conversion to it keeps the low bit, a
// relation is bit-typed already; pceval shows 6 becoming 0.
TEST(Dialect, BitType) {
  Tmp t;
  qvtest_writeFile(t / "b.c", "bit flag, g;\nint n, m;\nvoid set(int x) { flag = x; g = x > 3; }\n"
                              "int main(void) { set(6); n = flag; m = g + 1; return 0; }\n");
  RunResult r = c99(t, "b.c", "b.p1");
  ASSERT_EQ(r.status, 0) << r.err;
  std::string p = qvtest_readFile(t / "b.p1");
  for (const char *rec : {"[v _flag `b 1 E ]\n", "[e = _flag -> _x `b ]\n",
                          "[e = _g > _x -> 3 `i ]\n", "[e = _n -> _flag `i ]\n"})
    EXPECT_NE(p.find(rec), std::string::npos) << rec << "\n" << p;
  EXPECT_EQ(pcheck(t / "b.p1").out, "");
  RunResult e = qvtest_run({QV_PYTHON_EXE, kDir + "/tools/pceval.py", (t / "b.p1")});
  // set(6) stores the low bit of 6, which is 0, in flag, but the truth value of 6 > 3, which is 1,
  // in g. So n is 0 and m is 1 + 1 = 2.
  EXPECT_EQ(e.out, "flag=0 g=1 n=0 m=2\n") << e.err;
}

TEST(BadInput, UndeclaredNameThroughQvfront) {
  if (!haveQvpre()) GTEST_SKIP() << "qvpre not staged";
  Tmp t;
  qvtest_writeFile(t / "t.c", "int x;\nint f(void) { return y; }\n");
  RunResult r = c90(t, "t.c", "t.p1");
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("t.c:2:22: error: use of undeclared identifier 'y'"), std::string::npos)
      << r.err;
  EXPECT_NE(r.err.find("int f(void) { return y; }"), std::string::npos);
  EXPECT_FALSE(exists(t / "t.p1"));
  // -E1: the toolchain's message layout.
  ASSERT_EQ(qvtest_run({bin("qvpre"), "t.c", "t.pre"}, t.dir).status, 0);
  // In the layout %f stands for the file, %l for the line and %s for the text. The whole of stderr
  // is compared, so neither the column nor the quoted source line of the usual layout may remain.
  r = qvtest_run({bin("qvfront"), "-E1", "t.pre", "t.p1"}, t.dir, {"QRX_ERR_FORMAT=%f:%l: ERR %s"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "t.c:2: ERR use of undeclared identifier 'y'\n");
}

// ---- options ----

TEST(Options, BadWords) {
  // The two output rows fail at different points: nodir/t.p1 cannot be opened, while /dev/full
  // opens normally and refuses the data when it is written. The second one therefore shows that
  // errors in writing are noticed too.
  struct Row {
    std::vector<std::string> args;
    const char *message;
  } rows[] = {
      {{"clang", "-S", "--bogus", "t.c"}, "(168) unknown option \"--bogus\""},
      {{"clang", "-S", "-Xclang", "-Qbad", "t.c"}, "(233) bad -Q option \"-Qbad\""},
      {{"qvfront", "-Qbad", "t.pre", "t.p1"}, "(233)"},
      {{"qvfront", "-Tx,z", "t.pre", "t.p1"}, "(1321)"},
      {{"clang", "-S", "missing.c"}, "(141)"},
      {{"clang", "-S", "t.c", "-onodir/t.p1"}, "(141)"},
      {{"clang", "-S", "t.c", "u.c"}, "only one source"},
      {{"clang", "t.c"}, "qvcfe writes p-code (-S) or preprocessed text (-E) only"},
      {{"clang", "-c", "t.c"}, "(168)"},
      {{"clang", "-S", "t.c", "-o/dev/full"}, "(413)"},
      {{"clang", "-S", "t.c", "-ot.c"}, "(398)"},
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(r.message);
    Tmp t;
    qvtest_writeFile(t / "t.c", "int x;\n");
    qvtest_writeFile(t / "u.c", "int y;\n");
    // The preprocessed file is written by hand, so the rows for qvfront do not need qvpre to be
    // staged.
    qvtest_writeFile(t / "t.pre", "int x;\n");
    std::vector<std::string> a = r.args;
    a[0] = bin(a[0].c_str());
    RunResult res = qvtest_run(a, t.dir);
    EXPECT_EQ(res.status, 1) << res.err;
    EXPECT_NE(res.err.find(r.message), std::string::npos) << res.err;
    EXPECT_FALSE(exists(t / "t.p1"));
    // The last row names the source as the output. It must be refused before anything is written,
    // or the user's source would be lost; checking the content after each row makes sure of that.
    EXPECT_EQ(qvtest_readFile(t / "t.c"), "int x;\n");
  }
}

TEST(Options, VersionAndPersona) {
  RunResult v = qvtest_run({bin("clang"), "--version"});
  EXPECT_EQ(v.status, 0);
  EXPECT_NE(v.out.find("qvcfe "), std::string::npos);
  EXPECT_NE(v.out.find(": p-code front-end stand-in"), std::string::npos);
  // Run under its own name from the build directory, the program takes no persona and refuses -S.
  // With --persona=clang the same command succeeds and writes t.p1.
  std::string own = std::string(QV_BUILD_DIR) + "/cstandin/qvcfe";
  Tmp t;
  qvtest_writeFile(t / "t.c", "int x;\n");
  EXPECT_EQ(qvtest_run({own, "-S", "t.c"}, t.dir).status, 1);
  EXPECT_EQ(qvtest_run({own, "--persona=clang", "-S", "t.c"}, t.dir).status, 0);
  EXPECT_TRUE(exists(t / "t.p1"));
}

// The driver's command files: the C90 pass with every word it passes, the
// C99 compile and the C99 preprocessing run.
TEST(Options, DriverCommandFiles) {
  if (!haveQvpre()) GTEST_SKIP() << "qvpre not staged";
  Tmp t;
  qvtest_writeFile(t / "t.c", "int f(int a) { return a * 2; }\nstatic int g(void) { return 1; }\n");
  ASSERT_EQ(qvtest_run({bin("qvpre"), "t.c", "t.pre"}, t.dir).status, 0);
  // One word stands on each line. The words -cqvxref.tmp and -pt.pro name two further files that
  // are checked below, relative to t.dir. The point is that the complete list is accepted,
  // including words whose effect is not looked at here.
  qvtest_writeFile(t / "c90.cmd",
                   "--cmode=qrx\n--richp1\n-Tunsupported,s\n-Tdeprecated\n-Taddress,i\n"
                   "--longlong=0\n-QC_u,0,const\n-QN_,0,near\n-QE_0,1479,eeprom\n-v\n-N31\n"
                   "-E1\n-S\n-cqvxref.tmp\n-strict\n-pt.pro\n-u\n-fp\n--cfgdata=disabled\n"
                   "--cfgmap=disabled\n-R-W3\n--minqcg\n-Gstrings,const\n-M\n-B\n-Y\n-r\n-J\n-RI\n"
                   "--irq=1,TMR0\n--ivtbase=8\n-W-2\n--emax=20\n--msgdisable=1234\n"
                   "t.pre\nt.p1\n/tmp/unused.tmp\n");
  RunResult r = qvtest_run({bin("qvfront"), "@c90.cmd"}, t.dir);
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(pcheck(t / "t.p1").out, "");
  // The prototype file keeps the difference in linkage: f is written with extern and g with
  // static, each with the parameters of its definition.
  EXPECT_EQ(qvtest_readFile(t / "t.pro"), "extern int f(int a);\nstatic int g(void);\n");
  EXPECT_TRUE(exists(t / "qvxref.tmp"));
  qvtest_writeFile(t / "c99.cmd",
                   "--language=c\n-Wno-gcc-compat\n-std=c99\n-Wconversion\n-DX=1\n-I.\nt.c\n"
                   "-ot.p1\n-S\n-Xclang\n--minqcg\n-Xclang\n--shroud\n-Xclang\n-QN_,0,near\n");
  r = qvtest_run({bin("clang"), "@c99.cmd"}, t.dir);
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(pcheck(t / "t.p1").out, "");
  qvtest_writeFile(t / "pre.cmd", "--language=c\n-std=c99\n-MMD\n-MFt.d\nt.c\n-ot.i\n-E\n-w\n");
  r = qvtest_run({bin("clang"), "@pre.cmd"}, t.dir);
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(qvtest_readFile(t / "t.i").find("return a * 2;"), std::string::npos);
  // The target of the dependency line is the name given with -o, so it is t.i here.
  EXPECT_EQ(qvtest_readFile(t / "t.d"), "t.i: t.c\n");
}

TEST(Options, LongLongOff) {
  Tmp t;
  qvtest_writeFile(t / "t.c", "long long v;\nint n = sizeof(long long);\n");
  RunResult r = qvtest_run({bin("clang"), "--persona=clang", "-S", "t.c"}, t.dir);
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(qvtest_readFile(t / "t.p1").find("[v _v `o 1 E ]"), std::string::npos);
  if (!haveQvpre()) return;
  ASSERT_EQ(qvtest_run({bin("qvpre"), "t.c", "t.pre"}, t.dir).status, 0);
  // The option makes long long the same as long: v changes from type o to l, and sizeof folds to 4
  // instead of 8. The clang run above, without the option, shows the normal type.
  r = qvtest_run({bin("qvfront"), "--longlong=0", "t.pre", "f.p1"}, t.dir);
  ASSERT_EQ(r.status, 0) << r.err;
  std::string p = qvtest_readFile(t / "f.p1");
  EXPECT_NE(p.find("[v _v `l 1 E ]"), std::string::npos) << p;
  EXPECT_NE(p.find("[i _n -> 4 `i ]"), std::string::npos) << p;
}

// ---- preprocessing ----

TEST(Preprocess, SameAsClang14) {
  if (!exists("/usr/bin/clang-14")) GTEST_SKIP() << "no clang-14";
  Tmp t;
  mkdir((t / "inc").c_str(), 0755);
  mkdir((t / "sys").c_str(), 0755);
  qvtest_writeFile(t / "inc/a.h", "#define FROM_A 1\nint a_decl;\n");
  qvtest_writeFile(t / "sys/s.h", "#define FROM_S 2\n");
  qvtest_writeFile(t / "pre.h", "#define PRE 3\n");
  qvtest_writeFile(t / "t.c",
                   "#include \"a.h\"\n#include <s.h>\n#ifdef GONE\nint gone;\n#endif\n"
                   "int v = FROM_A + FROM_S + PRE + X;\n#if __STDC_VERSION__ >= 199901L\n"
                   "int c99;\n#endif\nchar c = __CHAR_UNSIGNED__;\n");
  qvtest_writeFile(t / "t.S", "#define R 5\n  movlw R ; comment 'x\n");
  // The reference runs with -undef and so has no predefined macros of its own. Those that qvcfe is
  // expected to define are handed to it here. The third row gives no -std and uses this list too,
  // which makes C99 the default; the C89 list lacks the version macro, so the declaration of c99
  // must vanish.
  const std::vector<std::string> c99 = {"-D__CHAR_UNSIGNED__=1", "-D__STDC__=1",
                                        "-D__STDC_VERSION__=199901L"};
  const std::vector<std::string> c89 = {"-D__CHAR_UNSIGNED__=1", "-D__STDC__=1"};
  // In the first row -UGONE comes after -DGONE, so gone appears in the output unless the options
  // are applied in their order. The third row leaves out pre.h and sets PRE on the command line,
  // and writes -I and -D as separate words.
  struct Row {
    std::vector<std::string> opts;
    std::vector<std::string> predefs;
    std::string src;
  } rows[] = {
      {{"-Iinc", "-isystem", "sys", "--include=pre.h", "-DX=4", "-DGONE", "-UGONE", "-std=c99",
        "-MD", "-H"},
       c99,
       "t.c"},
      {{"-Iinc", "-isystem", "sys", "--include=pre.h", "-DX=0", "-std=c89", "-MMD"}, c89, "t.c"},
      {{"-I", "inc", "-isystem", "sys", "-D", "X=1", "-DPRE=9", "-w", "-MMD"}, c99, "t.c"},
      {{"--language=assembler-with-cpp", "-MD"},
       {"-D__CHAR_UNSIGNED__=1", "-D__ASSEMBLER__=1"},
       "t.S"},
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(r.opts[0] + " " + r.opts.back());
    std::vector<std::string> ours = {bin("clang"), "-E", "-MFours.d", "-oout.i"};
    ours.insert(ours.end(), r.opts.begin(), r.opts.end());
    ours.push_back(r.src);
    RunResult a = qvtest_run(ours, t.dir);
    ASSERT_EQ(a.status, 0) << a.err;
    // Both runs write out.i, so this result must be read before the reference run replaces it. The
    // shared output name is deliberate: it appears in the dependency rule, and different names
    // would make the two lists differ.
    std::string mine = qvtest_readFile(t / "out.i"), myDeps = qvtest_readFile(t / "ours.d");
    std::vector<std::string> ref = {"/usr/bin/clang-14", "-E",       "-undef",
                                    "-nostdinc",         "-MFref.d", "-oout.i"};
    ref.insert(ref.end(), r.predefs.begin(), r.predefs.end());
    for (const std::string &o : r.opts) {
      // The two long spellings are rewritten for the reference run and the other options are
      // passed on as they are. substr(10) below drops the ten characters of --include= and leaves
      // the file name.
      if (o == "--language=assembler-with-cpp") {
        ref.insert(ref.end(), {"-x", "assembler-with-cpp"});
      } else if (o.rfind("--include=", 0) == 0) {
        ref.insert(ref.end(), {"-include", o.substr(10)});
      } else {
        ref.push_back(o);
      }
    }
    ref.push_back(r.src);
    RunResult b = qvtest_run(ref, t.dir);
    ASSERT_EQ(b.status, 0) << b.err;
    EXPECT_EQ(mine, qvtest_readFile(t / "out.i"));
    EXPECT_EQ(myDeps, qvtest_readFile(t / "ref.d"));
    EXPECT_EQ(a.err, b.err); // -H lists the headers alike
  }
}

TEST(Preprocess, MacroListHasOnlyOwnPredefines) {
  Tmp t;
  qvtest_writeFile(t / "t.c", "\n");
  RunResult r = qvtest_run({bin("clang"), "-E", "-dM", "t.c"}, t.dir);
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("#define __CHAR_UNSIGNED__ 1\n"), std::string::npos) << r.out;
  // A macro of the host or of the underlying compiler would lead headers to choose code for the
  // wrong platform. The search is for a plain substring, so longer names that contain one of these
  // count as well.
  for (const char *host : {"__x86_64__", "__clang__", "__GNUC__", "__AVR", "__linux__"})
    EXPECT_EQ(r.out.find(host), std::string::npos) << host;
  // -MMD leaves system headers out; the list goes to -MF.
  mkdir((t / "sys").c_str(), 0755);
  qvtest_writeFile(t / "sys/s.h", "\n");
  qvtest_writeFile(t / "u.c", "#include <s.h>\n");
  r = qvtest_run({bin("clang"), "-S", "-MMD", "-MFu.d", "-isystem", "sys", "u.c"}, t.dir);
  ASSERT_EQ(r.status, 0) << r.err;
  // The target is u.o although the run writes u.p1 and no output name was given. s.h is missing
  // from the list because it was found through -isystem.
  EXPECT_EQ(qvtest_readFile(t / "u.d"), "u.o: u.c\n");
  EXPECT_TRUE(exists(t / "u.p1"));
}

// ---- the code generator reads what qvcfe writes ----

TEST(Reader, QvgenReadsTheCorpus) {
  if (!exists(bin("qvgen"))) GTEST_SKIP() << "qvgen not staged";
  // The corpus as written now, and the goldens as they stand.
  std::vector<std::pair<std::string, std::string>> inputs;
  for (const char *sub : {"int", "ptr", "agg", "float", "dialect"}) {
    std::string dir = kDir + "/tests/corpus/" + sub;
    for (const std::string &c : listDir(dir, ".c"))
      inputs.push_back({dir, c});
  }
  // The goldens hold the masked stamp, so the reader must also accept <version> where a version
  // number normally stands.
  for (const std::string &g : listDir(kDir + "/tests/golden", ".p1"))
    inputs.push_back({kDir + "/tests/golden", g});
  for (const auto &[from, name] : inputs) {
    SCOPED_TRACE(name);
    Tmp t;
    // A C program is translated now, with its own options, while a golden is copied. Either way
    // the p-code ends up in t.p1, so one command serves both kinds of input.
    if (name.size() > 2 && name.compare(name.size() - 2, 2, ".c") == 0) {
      std::string text = qvtest_readFile(from + "/" + name);
      qvtest_writeFile(t / name, text);
      ASSERT_EQ(c99(t, name, "t.p1", clangOptions(text)).status, 0);
    } else {
      qvtest_writeFile(t / "t.p1", qvtest_readFile(from + "/" + name));
    }
    // Gives qvgen a file for its --md option, written from a new Metadata to which nothing has
    // been added.
    Metadata *md = md_new();
    ASSERT_TRUE(md_writeFile(md, (t / "prog.md").c_str()));
    md_destroy(md);
    RunResult r = qvtest_run({bin("qvgen"), "-C" + std::string(QV_STAGE_DIR) + "/kor/dat/korc.ini",
                              "-PKOR16T6060", "--md=" + (t / "prog.md"), "-F", "t.p1", "t.as"},
                             t.dir);
    // Placement and code need the driver's memory classes; reading must
    // go through without a p-code message.
    EXPECT_EQ(r.signal, 0);
    // Shells report death by a signal as a status of 128 or more, so such a value is treated like
    // a crash. An ordinary error status below that is accepted.
    EXPECT_LT(r.status, 128);
    for (const char *n :
         {"(714)", "(715)", "(718)", "(721)", "(722)", "(730)", "(1097)", "(1098)", "(1121)"})
      EXPECT_EQ(r.err.find(n), std::string::npos) << r.err;
  }
}

// ---- the project's C library ----

// Every C source of the run-time library (runtime/, once it exists)
// translates through both personas to the same clean p-code.
TEST(Library, SourcesOnBothRoads) {
  std::vector<std::string> sources;
  // dirs is a stack of directories still to be visited, which walks the tree without recursion. A
  // path is taken off before its entries are read, because pushing new ones can move the vector's
  // elements.
  std::vector<std::string> dirs = {kDir + "/../runtime"};
  while (!dirs.empty()) {
    std::string d = dirs.back();
    dirs.pop_back();
    if (DIR *h = opendir(d.c_str())) {
      while (dirent *e = readdir(h)) {
        std::string n = e->d_name, path = d + "/" + n;
        struct stat st;
        // Skipping names that begin with a dot also covers the entries for the directory itself
        // and its parent, without which the walk would not end. Directories called tests are
        // passed over at every depth.
        if (n[0] == '.' || n == "tests" || stat(path.c_str(), &st) != 0) continue;
        if (S_ISDIR(st.st_mode))
          dirs.push_back(path);
        else if (n.size() > 2 && n.compare(n.size() - 2, 2, ".c") == 0)
          sources.push_back(path);
      }
      closedir(h);
    }
  }
  // If the runtime directory does not exist, opendir fails and the list stays empty, so the test
  // is skipped and not failed.
  if (sources.empty() || !haveQvpre()) GTEST_SKIP() << "no library sources or no qvpre";
  for (const std::string &src : sources) {
    SCOPED_TRACE(src);
    Tmp t;
    // The same two macros must reach both roads, here through clang and below through qvpre. If
    // only one road had them, conditional code in the library could differ and the comparison at
    // the end would fail.
    RunResult r = c99(t, src, t / "c99.p1", {"-D_KOR14", "-D__KOR14"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(pcheck(t / "c99.p1").out, "");
    // The helper c90 does not fit here: it writes its intermediate file beside the source, which
    // would be inside the library's own tree, and it passes no macros to qvpre. The two steps are
    // therefore written out with their outputs in the temporary directory.
    r = qvtest_run({bin("qvpre"), "-D_KOR14", "-D__KOR14", src, t / "t.pre"}, t.dir);
    ASSERT_EQ(r.status, 0) << r.err;
    r = qvtest_run({bin("qvfront"), t / "t.pre", t / "c90.p1"}, t.dir);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(pcheck(t / "c90.p1").out, "");
    EXPECT_EQ(qvtest_readFile(t / "c90.p1"), qvtest_readFile(t / "c99.p1"));
  }
}

// ---- the dialect corpus in the end-to-end chain ----

// Each case of tests/e2e/cases/dialect includes a program of the dialect
// corpus, names the same front-end words, and expects exactly what pceval
// prints for the p-code of the harness's road (qvpre with the KOR14
// macros, then qvfront), so the chain's expectations and this model
// cannot drift apart.
TEST(Chain, DialectCasesExpectPcevalValues) {
  if (!haveQvpre()) GTEST_SKIP() << "qvpre not staged";
  const std::string dir = kDir + "/../tests/e2e/cases/dialect";
  std::vector<std::string> cases = listDir(dir, ".c");
  ASSERT_FALSE(cases.empty());
  // Captures the bare file name; a slash or a quote cannot be part of it, so the program must lie
  // directly in the dialect directory.
  static const std::regex include(
      "#include \"\\.\\./\\.\\./\\.\\./\\.\\./cstandin/tests/corpus/dialect/([^\"/]+)\"");
  // Nothing but the closing sign may contain an asterisk inside such a comment. Line breaks are
  // allowed, as the character class matches them.
  static const std::regex expect("/\\* EXPECT [^*]*\\*/");
  for (const std::string &c : cases) {
    SCOPED_TRACE(c);
    std::string text = qvtest_readFile(dir + "/" + c);
    std::smatch m;
    ASSERT_TRUE(std::regex_search(text, m, include)) << "no corpus program included";
    std::string program = qvtest_readFile(kDir + "/tests/corpus/dialect/" + m[1].str());
    ASSERT_FALSE(program.empty()) << m[1];
    EXPECT_EQ(stageOptions(text, "qvfront"), stageOptions(program, "qvfront"));
    Tmp t;
    std::vector<std::string> pre = {bin("qvpre"), "-D_KOR14", "-D__KOR14"};
    for (const std::string &w : stageOptions(text, "qvpre"))
      pre.push_back(w);
    // The case is read where it lies, because its include is written relative to that directory.
    // Only the outputs go to the temporary one.
    pre.insert(pre.end(), {dir + "/" + c, t / "case.pre"});
    RunResult r = qvtest_run(pre, t.dir);
    ASSERT_EQ(r.status, 0) << r.err;
    std::vector<std::string> front = {bin("qvfront")};
    for (const std::string &w : stageOptions(text, "qvfront"))
      front.push_back(w);
    front.insert(front.end(), {t / "case.pre", t / "case.p1"});
    r = qvtest_run(front, t.dir);
    ASSERT_EQ(r.status, 0) << r.err;
    std::string want;
    // Joins the EXPECT comments in the order of the text, one to a line. pceval must print exactly
    // this with --expect, so a missing, extra or reordered line is a failure.
    for (std::sregex_iterator it(text.begin(), text.end(), expect), e; it != e; ++it)
      want += it->str() + "\n";
    RunResult ev =
        qvtest_run({QV_PYTHON_EXE, kDir + "/tools/pceval.py", "--expect", t / "case.p1"});
    EXPECT_EQ(ev.status, 0) << ev.err;
    EXPECT_EQ(ev.out, want);
  }
}

// ---- through the driver ----

// korc18's first pass runs qvfront (C90) or clang (C99) and leaves clean
// p-code; the installation is a copy with a stand-in language support
// header until the project's headers exist.
TEST(Driver, Korc18FirstPass) {
  if (!exists(bin("korc18"))) GTEST_SKIP() << "korc18 not staged";
  Tmp t;
  std::string tree = t / "qv8";
  std::string stage = std::string(QV_STAGE_DIR) + "/..";
  // The directory tree does not exist yet, so cp creates it with the stage's contents directly
  // inside. If it existed, the copy would land one level deeper and the paths with v2.40 below
  // would not be found.
  ASSERT_EQ(qvtest_run({"/bin/cp", "-a", stage, tree}).status, 0);
  std::string inc = tree + "/v2.40/kor/include/language_support.h";
  if (!exists(inc)) qvtest_writeFile(inc, "/* stand-in */\n");
  qvtest_writeFile(t / "t.c", "int count;\nint add(int a, int b) { return a + b + count; }\n");
  for (const char *std : {"", "--std=c99"}) {
    SCOPED_TRACE(std);
    // Removes the p-code of the previous round, which could otherwise pass for the output of this
    // one. In the first round there is nothing to remove, and the failure of unlink does not
    // matter.
    unlink((t / "t.p1").c_str());
    std::vector<std::string> a = {tree + "/v2.40/kor/bin/korc18", "--chip=18T4520", "--pass1",
                                  "t.c"};
    // The empty string stands for the default road without an option. It is left out because it
    // would otherwise reach korc18 as an empty argument of its own.
    if (*std) a.push_back(std);
    RunResult r = qvtest_run(a, t.dir);
    EXPECT_EQ(r.status, 0) << r.err;
    ASSERT_TRUE(exists(t / "t.p1"));
    EXPECT_EQ(pcheck(t / "t.p1").out, "");
  }
}

// Names keep their bytes of 128 and above (the reader escapes them); the
// clang persona takes the toolchain's layouts from the environment.
TEST(Messages, RawNamesAndLayouts) {
  Tmp t;
  // The bytes c3 a9 are the UTF-8 form of one accented letter. They must appear unchanged in both
  // the declaration and the initialiser record.
  qvtest_writeFile(t / "u.c", "int caf\xc3\xa9 = 3;\nint get(void) { return caf\xc3\xa9; }\n");
  ASSERT_EQ(c99(t, "u.c", "u.p1").status, 0);
  std::string p = qvtest_readFile(t / "u.p1");
  EXPECT_NE(p.find("[v _caf\xc3\xa9 `i 1 E ]\n[i _caf\xc3\xa9 -> 3 `i ]\n"), std::string::npos)
      << p;
  qvtest_writeFile(t / "e.c", "int x;\nint f(void) { return x }\n");
  RunResult r = qvtest_run({bin("clang"), "-S", "e.c"}, t.dir, {"QRX_ERR_FORMAT=%f|%l|%s"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "e.c|2|expected ';' after return statement\n");
}

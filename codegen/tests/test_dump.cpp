// Dump goldens: each fixture read by cgdump gives exactly its golden dump.
// CG_UPDATE_GOLDENS=1 rewrites the goldens from the current output.
#include "cgtest.h"
#include <random>

namespace {
struct GoldenCase {
  const char *golden;
  std::vector<std::string> inputs;
  const char *chip;
  std::vector<std::string> options = {};
};

// The driver's class specifications of three data classes.
const std::vector<std::string> kSpaces = {"-PMS1:RAM:1@BANK0=20h-6Fh",
                                          "-PMS1:RAM:1@BANK1=0A0h-0CFh",
                                          "-PMS1:RAM:1@COMMON=70h-7Fh", "--addrqual=request"};

class Golden : public ::testing::TestWithParam<GoldenCase> {};

TEST_P(Golden, MatchesDump) {
  const GoldenCase &c = GetParam();
  CgDir d;
  std::vector<std::string> args = c.options;
  if (c.inputs.size() > 1) args.push_back("-A" + d.path("out.as"));
  for (const std::string &i : c.inputs)
    args.push_back(cg_fixture(i));
  std::string dump;
  RunResult r = d.dump(args, &dump, c.chip);
  ASSERT_EQ(r.status, 0) << r.err;
  // The messages are part of the golden: "<golden>.err" (absent: none).
  std::string golden = std::string(CG_FIXTURES) + "/../golden/" + c.golden;
  if (getenv("CG_UPDATE_GOLDENS")) {
    qvtest_writeFile(golden, dump);
    if (!r.err.empty())
      qvtest_writeFile(golden + ".err", r.err);
    else
      unlink((golden + ".err").c_str());
  }
  EXPECT_EQ(dump, qvtest_readFile(golden));
  EXPECT_EQ(r.err, qvtest_readFile(golden + ".err"));
}

INSTANTIATE_TEST_SUITE_P(
    Fixtures, Golden,
    ::testing::Values(GoldenCase{"basic.dump", {"basic.p"}, "16T6060"},
                      GoldenCase{"decls.dump", {"decls.p"}, "16T6060"},
                      GoldenCase{"escape.dump", {"escape.p"}, "16T6060"},
                      GoldenCase{"params14e.dump", {"params.p"}, "16T6060"},
                      GoldenCase{"params14.dump", {"params.p"}, "16T494"},
                      GoldenCase{"pragmas.dump", {"pragmas.p"}, "16T6060"},
                      GoldenCase{"strings.dump", {"strings.p", "strings2.p"}, "16T6060"},
                      GoldenCase{"v32.dump", {"v32.p"}, "10T161"},
                      GoldenCase{"spaces.dump", {"spaces.p"}, "16T6060", kSpaces},
                      GoldenCase{"pointers.dump", {"pointers.p"}, "16T494"}),
    [](const auto &info) {
      std::string n = info.param.golden;
      return n.substr(0, n.find('.'));
    });

// CR LF line ends read exactly as LF ends.
TEST(Dump, CrLfEqualsLf) {
  CgDir d;
  std::string text = qvtest_readFile(cg_fixture("basic.p")), crlf;
  for (char ch : text) {
    if (ch == '\n') crlf += '\r';
    crlf += ch;
  }
  std::string a, b;
  ASSERT_EQ(d.dump({cg_fixture("basic.p")}, &a).status, 0);
  ASSERT_EQ(d.dump({d.write("crlf.p", crlf)}, &b).status, 0);
  EXPECT_EQ(a, b);
}

// A 600-character name is kept whole.
TEST(Dump, LongNameKeptWhole) {
  CgDir d;
  std::string name = "_" + std::string(600, 'n');
  std::string dump;
  RunResult r = d.dump({d.write("long.p", "Version 4.0\n[v " + name + " `i 1 E ]\n")}, &dump);
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(dump.find(" " + name + " lex=" + name + " "), std::string::npos);
}

// A marker with a file name sets line and file; one ended by a newline
// changes only the line.
TEST(Dump, MarkersSetLineAndFile) {
  CgDir d;
  std::string dump;
  RunResult r =
      d.dump({d.write("m.p", "Version 4.0\n\"12 main.c\n[v _a `i 1 E ]\n\"30\n[v _b `i 1 E ]\n"
                             "\"\"7 other.c\n[v _c `i 1 E ]\n")},
             &dump);
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(
      dump.find(
          "_a lex=_a var extern level=0 flags=0x0 type=i size=2 space=DATA label=2 at main.c:12"),
      std::string::npos)
      << dump;
  EXPECT_NE(dump.find("at main.c:30\n"), std::string::npos);
  EXPECT_NE(dump.find("at other.c:7\n"), std::string::npos);
}
} // namespace

namespace {
// Tail sharing against the Python model on seeded random strings over a
// small alphabet (so that many strings are tails of others).
TEST(Dump, TailSharingMatchesModel) {
  std::mt19937 rng(11);
  for (int round = 0; round < 5; round++) {
    CgDir d;
    std::string p = "Version 4.0\n\"1 t.c\n";
    for (int i = 1; i <= 40; i++) {
      p += "[a " + std::to_string(i);
      int n = (int)(rng() % 5);
      for (int k = 0; k < n; k++)
        p += " " + std::to_string(97 + (int)(rng() % 2));
      p += " ]\n";
    }
    std::string in = d.write("t.p", p), dump;
    RunResult r = d.dump({in}, &dump);
    ASSERT_EQ(r.status, 0) << r.err;
    size_t a = dump.find("strings\n"), b = dump.find("config\n");
    ASSERT_NE(a, std::string::npos);
    RunResult model = qvtest_run({CG_PYTHON, std::string(CG_FIXTURES) + "/../tails_model.py", in});
    ASSERT_EQ(model.status, 0) << model.err;
    EXPECT_EQ(dump.substr(a, b - a), model.out) << round;
  }
}
} // namespace

namespace {
// The qualifier dump of the "quals" pragma: one line per declaration while
// it is on.
TEST(Dump, QualifierDump) {
  CgDir d;
  std::string in =
      d.write("q.p", "Version 4.0\n\"3 q.c\n[p d quals on ]\n[v _x `CVi 1 E ]\n[i _x -> 1 `i ]\n"
                     "[v _p `*Cuc 1 E ]\n[s S1 `Vuc 1 `i 1 ]\n[n S1 pt a b ]\n[v _s `S1 1 E ]\n"
                     "[p d quals off ]\n[v _y `i 1 E ]\n");
  RunResult r = d.dump({in});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "QUAL DUMP> x:q.c:3: const volatile\nQUAL DUMP> p:q.c:3: <none> <ptr> const\n"
                   "QUAL DUMP> s:q.c:3: volatile <su pt> a volatile b <none> <su> \n");
}
} // namespace

namespace {
// One chip per architecture: a function pointer is 2 bytes on the enhanced
// mid-range cores and 1 byte (a jump-table index) on the others; every chip
// reads the fixture with its data classes.
TEST(Dump, ChipPerArchitecture) {
  struct Row {
    const char *chip;
    const char *fpSize;
  } rows[] = {{"10T161", "1"}, {"12T272", "1"},  {"12T1383", "1"},
              {"16T494", "1"}, {"16T6060", "2"}, {"16T12121", "2"}};
  for (const Row &row : rows) {
    CgDir d;
    std::string dump;
    std::vector<std::string> args = {"-PMS1:RAM:1@BANK0=20h-6Fh", cg_fixture("params.p")};
    // The KOR12IE device has a chip file of its own; a later -C wins.
    if (std::string(row.chip) == "12T1383")
      args.insert(args.begin(), "-C" + std::string(QV_SOURCE_DIR) + "/dat/ini/12t1383.ini");
    RunResult r = d.dump(args, &dump, row.chip);
    ASSERT_EQ(r.status, 0) << row.chip << r.err;
    EXPECT_NE(dump.find(std::string("_fp lex=_fp var extern level=0 flags=0x0 type=*(v size=") +
                        row.fpSize + " space=BANK0"),
              std::string::npos)
        << row.chip << dump;
  }
}
} // namespace

// Bit autos. A compiled-stack function's are placed in a bit space, the
// bit-addressed part of its frame (the optimiser gives each its offset
// there, counted in bits); a reentrant function's would be on the software
// stack, which holds bytes only: 698, and no dump.
TEST(Dump, BitAutos) {
  struct Row {
    const char *chip;
    const char *fnType;
    const char *option;
    const char *space; // nullptr: refused
  } rows[] = {{"k14m1", "(v", nullptr, "BITBANK0"},
              {"k14e", "(v", nullptr, "BITBANK3"},
              {"k14e", "R(v", nullptr, nullptr},
              {"k14e", "(v", "--stack=reentrant", nullptr}};
  for (const Row &row : rows) {
    CgDir d;
    std::vector<std::string> args;
    std::string chip;
    for (const std::string &w : cg_chipWords(row.chip))
      if (w.rfind("-PKOR", 0) == 0)
        chip = w.substr(5);
      else
        args.push_back(w);
    if (row.option) args.push_back(row.option);
    args.push_back(d.write("b.p", "Version 4.0\n\"3 b.c\n[v _f `" + std::string(row.fnType) +
                                      " 1 E ]\n{\n[v _lo `b 1 A ]\n[v _hi `b 1 A ]\n"
                                      "[e :U _f ]\n[e = _lo -> 1 `b ]\n[e :UE 1 ]\n}\n"));
    std::string dump;
    RunResult r = d.dump(args, &dump, chip);
    std::string what = std::string(row.chip) + " " + row.fnType + (row.option ? row.option : "");
    if (!row.space) {
      EXPECT_EQ(r.status, 1) << what;
      EXPECT_NE(r.err.find("(698) bit variables must be global or static"), std::string::npos)
          << what << r.err;
      EXPECT_FALSE(cg_exists(d.path("out.dump"))) << what;
      continue;
    }
    ASSERT_EQ(r.status, 0) << what << r.err;
    EXPECT_EQ(r.err, "") << what;
    for (const char *name : {"f@lo", "f@hi"}) {
      size_t at = dump.find(std::string(name) + " lex=");
      ASSERT_NE(at, std::string::npos) << what << dump;
      std::string line = dump.substr(at, dump.find('\n', at) - at);
      EXPECT_NE(line.find(std::string("var auto level=2 flags=0x0 type=b size=0 space=") +
                          row.space + " owner=_f"),
                std::string::npos)
          << what << line;
    }
  }
}

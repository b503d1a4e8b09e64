// qvgen and cgdump run as a user would: malformed inputs, the command
// line, outputs that appear only on success, SIGINT and libraries.
#include "cgtest.h"
#include <csignal>
#include <random>

namespace {
struct BadCase {
  const char *name;
  std::string text;
  const char *message; // "(714)" ...
};

std::string nested_plus(int n) {
  std::string s = "Version 4.0\n[v _f `(v 1 E ]\n{\n[e :U _f ]\n[e ";
  for (int i = 0; i < n; i++)
    s += "+ ";
  return s + "1 ]\n}\n";
}

const char *const kHead = "Version 4.0\n\"1 t.c\n";
// A main function: whole programs need one.
const std::string kMain = "\"1 t.c\n[v _main `(v 1 E ]\n{\n[e :U _main ]\n[e :UE 1 ]\n}\n";
std::string with_head(const std::string &body) {
  return kHead + body;
}

class BadInput : public ::testing::TestWithParam<BadCase> {};

// Each malformed input gives its message, exit 1 (no signal), no dump, and
// leaves an existing out.as and the metadata as they were.
TEST_P(BadInput, MessageAndNoOutput) {
  const BadCase &c = GetParam();
  CgDir d;
  std::string in = d.write("bad.p", c.text);
  RunResult r = d.dump({in});
  EXPECT_EQ(r.status, 1) << r.err;
  EXPECT_EQ(r.signal, 0);
  EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
  EXPECT_FALSE(cg_exists(d.path("out.dump")));
  std::string md = qvtest_readFile(d.md);
  d.write("out.as", "old assembly\n");
  r = d.qvgen({in, "out.as"});
  EXPECT_EQ(r.status, 1) << r.err;
  EXPECT_EQ(qvtest_readFile(d.path("out.as")), "old assembly\n");
  EXPECT_EQ(qvtest_readFile(d.md), md);
}

INSTANTIATE_TEST_SUITE_P(
    Table, BadInput,
    ::testing::Values(
        BadCase{"version41", "Version 4.1\n", "(718)"},
        BadCase{"badhead", with_head("[q ]\n"), "(714)"},
        BadCase{"cutdecl", with_head("[v _x `i 1 E"), "(714)"},
        BadCase{"cutexpr", with_head("[v _f `(v 1 E ]\n{\n[e :U _f ]\n[e = _x"), "(714)"},
        BadCase{"markernodigits", with_head("\"x12\n"), "(714)"},
        BadCase{"markerhuge", with_head("\"99999999999\n"), "(714)"},
        BadCase{"typestring", with_head("[v _x `#q 1 E ]\n"), "(1097)"},
        BadCase{"unknowntype", with_head("[v _x `qq 1 E ]\n"), "(714)"},
        BadCase{"storage", with_head("[v _x `i 1 Q ]\n"), "(267)"},
        BadCase{"extraword", with_head("[v _x `i 1 E junk ]\n"), "(722)"},
        BadCase{"countname", with_head("[v _x `i _n E ]\n"), "(721)"},
        BadCase{"countnegative", with_head("[v _x `i -3 E ]\n"), "(740)"},
        BadCase{"counthuge", with_head("[v _x `i 99999999999999999999 E ]\n"), "(714)"},
        BadCase{"stringbyte", with_head("[a 1 300 0 ]\n"), "(714)"},
        BadCase{"labelhuge", with_head("[v _f `(v 1 E ]\n{\n[e :U _f ]\n[e $U 4294967296 ]\n}\n"),
                "(714)"},
        BadCase{"nested", nested_plus(100000), "(1121)"},
        BadCase{"closeatfile", with_head("}\n"), "(714)"},
        BadCase{"longword", with_head("[v _" + std::string(70000, 'w') + " `i 1 E ]\n"), "(714)"},
        BadCase{"asmjunk", with_head("[; junk\n"), "(714)"},
        BadCase{"badop", with_head("[v _f `(v 1 E ]\n{\n[e :U _f ]\n[e @@ 1 ]\n}\n"), "(730)"},
        BadCase{"statementoutside", with_head("[e = _x 1 ]\n"), "(714)"},
        BadCase{"toomanyinit", with_head("[v _a `uc 2 E ]\n[i _a :U .. 1 2 3 .. ]\n"), "(240)"},
        BadCase{"shortinit", with_head("[s S1 `uc 1 `uc 1 ]\n[v _s `S1 1 E ]\n[i _s :U .. 1 ]\n"),
                "(714)"},
        BadCase{"conflict", with_head("[v _x `i 1 E ]\n[v _x `l 0 E ]\n"), "(1098)"},
        BadCase{"redefined",
                with_head("[v _f `(v 1 E ]\n{\n[e :U _f ]\n[e :UE 1 ]\n}\n"
                          "[v _f `(v 1 E ]\n{\n[e :U _f ]\n[e :UE 2 ]\n}\n"),
                "(237)"},
        BadCase{"badpragma", with_head("[p ! ]\n"), "(715)"},
        BadCase{"switchpragma", with_head("[p w sometimes ]\n"), "(737)"},
        BadCase{"psectname", with_head("[p s text=my-text ]\n"), "(733)"},
        BadCase{"bitparam",
                with_head("[v _f `(v 1 E`b ]\n{\n[v _x `b 1 P0 ]\n[e :U _f ]\n[e :UE 1 ]\n}\n"),
                "(698) bit variables must be global or static"},
        BadCase{"interruptword",
                with_head("[t ~ __interrupt . k ]\n[t T1 __interrupt high_priority bogus ]\n"
                          "[v _isr `(v ~T1 0 E ]\n"),
                "(1318) invalid argument to attribute/specifier \"__interrupt\""}),
    [](const auto &info) { return std::string(info.param.name); });

// An aggregate initialiser one value short of its struct is 713.
TEST(BadInputs, StructInitialiserEndsEarly) {
  CgDir d;
  RunResult r = d.dump(
      {d.write("i.p", with_head("[s S1 `uc 1 `uc 1 ]\n[v _s `S1 1 E ]\n[i _s :U .. 1 ]\n"))});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("(713)"), std::string::npos) << r.err;
}

// Seeded random bytes after a good version line: some message, exit 1 or
// 0, never a crash or a hang.
TEST(BadInputs, RandomBytes) {
  std::mt19937 rng(7);
  CgDir d;
  for (int round = 0; round < 20; round++) {
    std::string text = "Version 4.0\n";
    int n = 1 + (int)(rng() % 400);
    for (int i = 0; i < n; i++)
      text.push_back((char)(rng() % 256));
    RunResult r = d.dump({d.write("r.p", text)});
    EXPECT_EQ(r.signal, 0) << round;
    EXPECT_TRUE(r.status == 0 || r.status == 1) << round << r.err;
    if (r.status) {
      EXPECT_FALSE(r.err.empty());
    }
  }
}

// ---- command line ----
struct ArgCase {
  const char *name;
  std::vector<std::string> args;
  int status;
  const char *text; // expected on stderr ("" for nothing)
};

class Args : public ::testing::TestWithParam<ArgCase> {};

TEST_P(Args, StatusAndMessage) {
  const ArgCase &c = GetParam();
  CgDir d;
  std::string in = d.write("t.p", "Version 4.0\n\"1 t.c\n[v _x `i 1 E ]\n" + kMain);
  std::vector<std::string> a = c.args;
  a.push_back(in);
  a.push_back(d.path("t.as"));
  RunResult r = d.qvgen(a);
  EXPECT_EQ(r.status, c.status) << r.err;
  if (*c.text)
    EXPECT_NE(r.err.find(c.text), std::string::npos) << r.err;
  else
    EXPECT_EQ(r.err, "");
}

INSTANTIATE_TEST_SUITE_P(
    Table, Args,
    ::testing::Values(
        ArgCase{"m3", {"-M3"}, 0, ""}, ArgCase{"mglobopt", {"-Mglobopt"}, 0, ""},
        ArgCase{"m18", {"-M18"}, 1, "(716) bad argument to -M option \"18\""},
        // Under global optimisation an unused global is reported.
        ArgCase{"og9s", {"-Og9s"}, 0, "(1090) variable \"x\" is not used"},
        ArgCase{"ov0x3", {"-OV0x3"}, 0, ""},
        ArgCase{"ox", {"-OXg"}, 0, "(747) unrecognized option \"X\" to -Z"},
        ArgCase{"stack", {"--STACK=Hybrid"}, 0, ""},
        ArgCase{"runtime", {"--runtime=Keep"}, 0, "Unknown runtime option \"Keep\""},
        ArgCase{"badletter", {"-Y"}, 1, "(717) illegal switch \"Y\""},
        ArgCase{"badlong", {"--bogus"}, 1, "(717) illegal switch \"-\""},
        ArgCase{"volsfrs", {"--volsfrs=0x10-0x20,5"}, 0, "Bad --volsfrs value \"0x10-0x20,5\""},
        ArgCase{"cmode", {"--cmode=zz"}, 0, "Unknown cmode (zz)"}),
    [](const auto &info) { return std::string(info.param.name); });

// -M3 and -MGLOBOPT set the same bit: the header's summary shows "Og".
TEST(CommandLine, ConditionWordsAndSummary) {
  CgDir d;
  std::string in = d.write("t.p", "Version 4.0\n" + kMain);
  for (const char *opt : {"-M3", "-MGLOBOPT", "-Og9s"}) {
    RunResult r = d.qvgen({opt, in, d.path("t.as")});
    ASSERT_EQ(r.status, 0) << r.err;
    std::string as = qvtest_readFile(d.path("t.as"));
    const char *want = std::string(opt) == "-Og9s" ? " Og9s\"" : " Og1\"";
    EXPECT_NE(as.find(want), std::string::npos) << opt << as;
  }
}

TEST(CommandLine, WarningsAsErrorsAndVersion) {
  CgDir d;
  // 1516: 64-bit integers are not enabled; a warning only.
  std::string in = d.write("w.p", "Version 4.0\n\"1 w.c\n[v _x `o 1 E ]\n" + kMain);
  EXPECT_EQ(d.qvgen({in, d.path("w.as")}).status, 0);
  RunResult r = d.qvgen({"-W-9!", in, d.path("w2.as")});
  EXPECT_EQ(r.status, 1) << r.err;
  EXPECT_FALSE(cg_exists(d.path("w2.as")));
  // -W3!: a warning of level 3 (an unknown pragma subject) shows and fails
  // the run; one of level 0 is below the level and does not.
  std::string w3 = d.write("w3.p", "Version 4.0\n\"1 w.c\n[p d colours on ]\n" + kMain);
  r = d.qvgen({"-W3!", w3, d.path("w3.as")});
  EXPECT_EQ(r.status, 1) << r.err;
  EXPECT_NE(r.err.find("(335) unknown pragma \"dump colours\""), std::string::npos) << r.err;
  EXPECT_EQ(d.qvgen({"-W3!", in, d.path("w4.as")}).status, 0);
  r = qvtest_run({cg_qvgen(), "--ver", "--bogus"});
  EXPECT_EQ(r.status, 0);
  EXPECT_NE(r.out.find("Component:\tcode generator"), std::string::npos) << r.out;
}

TEST(CommandLine, MissingChipAndMetadata) {
  CgDir d;
  std::string in = d.write("t.p", "Version 4.0\n");
  RunResult r = d.qvgen({in}, false, true);
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("no chip specified, use -P<chip> option"), std::string::npos) << r.err;
  r = d.qvgen({in}, true, false);
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("no metadata file specified, use --md=<file> option"), std::string::npos)
      << r.err;
}

// -A alone takes the next word as the output; the rest are inputs.
TEST(CommandLine, SeparateA) {
  CgDir d;
  std::string in = d.write("t.p", "Version 4.0\n\"1 t.c\n[v _x `i 1 E ]\n" + kMain);
  RunResult r = d.qvgen({"-A", d.path("sep.as"), in});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(qvtest_readFile(d.path("sep.as")).find("pagewidth 120"), std::string::npos);
}

// The header lines and the --sfrs equ lines.
TEST(CommandLine, HeaderAndSfrs) {
  CgDir d;
  std::string in = d.write("t.p", "Version 4.0\n" + kMain);
  d.write("sfrs.txt", "_PORTA 0x1F\n_B 1\n_STATUSbits 3\n_TMR0 1\n");
  RunResult r = d.qvgen({"--sfrs=" + d.path("sfrs.txt"), in, d.path("t.as")});
  ASSERT_EQ(r.status, 0) << r.err;
  std::string as = qvtest_readFile(d.path("t.as"));
  EXPECT_EQ(as.rfind("\tsubtitle \"Torvane Obrin QV8 C Compiler v2.40 build 20220703182018 O1\"\n\n"
                     "\tpagewidth 120\n\tprocessor\t16T6060\n",
                     0),
            0u)
      << as;
  EXPECT_NE(as.find("16t6060.cgen.inc\"\n"), std::string::npos);
  EXPECT_NE(as.find("\nPORTA equ 0x1F\nTMR0 equ 0x1\n"), std::string::npos) << as;
  EXPECT_EQ(as.find("B equ"), std::string::npos);
  d.write("bad.txt", "_PORTA 0x1F\nzz\n");
  r = d.qvgen({"--sfrs=" + d.path("bad.txt"), in, d.path("t2.as")});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(
      r.err.find("(414) read error on \"sfr addresses file (" + d.path("bad.txt") + "): line 2\""),
      std::string::npos)
      << r.err;
  EXPECT_FALSE(cg_exists(d.path("t2.as")));
}

// The output may not name an input.
TEST(CommandLine, OutputNamesInput) {
  CgDir d;
  std::string in = d.write("t.p", "Version 4.0\n");
  RunResult r = d.qvgen({in, in});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("(398)"), std::string::npos) << r.err;
  EXPECT_EQ(qvtest_readFile(in), "Version 4.0\n");
}

// -F writes the program features into the metadata.
TEST(CommandLine, FeatureScanWritesMetadata) {
  CgDir d;
  std::string in = d.write("f.p", "Version 4.0\n\"1 f.c\n[v _free `(v 0 E`*v ]\n"
                                  "[v _printf `(i 0 Ev`*Cuc ]\n[p f _printf 5 ]\n");
  RunResult r = d.qvgen({"-F", "--addrqual=request", in});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "");
  RunResult dump = qvtest_run({MDTOOL_PATH, "dump", d.md});
  ASSERT_EQ(dump.status, 0) << dump.err;
  EXPECT_NE(dump.out.find("any_heap___ => 0x1"), std::string::npos) << dump.out;
  EXPECT_NE(dump.out.find("any_addrqual___ => 0x2"), std::string::npos) << dump.out;
  EXPECT_NE(dump.out.find("_printf => 0x5"), std::string::npos) << dump.out;
}

// SIGINT ends the run with 151 and leaves no file; when SIGINT is ignored
// it stays ignored.
TEST(Signals, InterruptGives151) {
  CgDir d;
  // A fifo as input keeps qvgen reading until the signal comes.
  std::string fifo = d.path("in.p");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  for (bool ignored : {false, true}) {
    pid_t pid = fork();
    if (pid == 0) {
      if (ignored) signal(SIGINT, SIG_IGN);
      std::string md = "--md=" + d.md, chip = "-C" + cg_chipdb();
      int fd = open("/dev/null", O_WRONLY);
      dup2(fd, 2);
      execl(cg_qvgen().c_str(), "qvgen", chip.c_str(), "-PKOR16T6060", kCgDataClasses[0],
            kCgDataClasses[1], md.c_str(), fifo.c_str(), d.path("s.as").c_str(), (char *)nullptr);
      _exit(127);
    }
    // The writer end opens once qvgen reads; give up after five seconds
    // rather than hang when qvgen ended early.
    int wfd = -1;
    for (int i = 0; i < 500 && wfd < 0; i++) {
      wfd = open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
      if (wfd < 0) usleep(10000);
    }
    if (wfd < 0) kill(pid, SIGKILL);
    ASSERT_GE(wfd, 0);
    fcntl(wfd, F_SETFL, 0);
    std::string text = "Version 4.0\n" + kMain;
    ASSERT_EQ(write(wfd, text.data(), text.size()), (ssize_t)text.size());
    usleep(200000);
    kill(pid, SIGINT);
    usleep(100000);
    close(wfd);
    int st = 0;
    waitpid(pid, &st, 0);
    ASSERT_TRUE(WIFEXITED(st));
    if (ignored) {
      EXPECT_EQ(WEXITSTATUS(st), 0);
    } else {
      EXPECT_EQ(WEXITSTATUS(st), 151);
      EXPECT_FALSE(cg_exists(d.path("s.as")));
    }
    std::string left =
        qvtest_run({"/bin/sh", "-c", "ls -a " + d.dir + " | grep -c '^\\.s\\.as' || true"}).out;
    EXPECT_EQ(left, "0\n");
  }
}
} // namespace

// Warning 1257 in a whole run, once the pointer graph is complete: the
// autos read and never assigned are named once each, without a position;
// an array written through its address and an auto a pointer reaches are
// not.
TEST(UnsetLocals, NamedOnceInARun) {
  CgDir d;
  std::string in =
      d.write("u.p", "Version 4.0\n\"1 u.c\n[v _g `uc 1 E ]\n[v _gp `*uc 1 E ]\n"
                     "[v _f `(uc 1 E ]\n{\n[e :U _f ]\n[v _x `uc 1 A ]\n[v _y `uc 1 A ]\n"
                     "[v _a `uc 2 A ]\n[v _q `uc 1 A ]\n[v _w `uc 1 A ]\n\"3 u.c\n"
                     "[e = _x -> 1 `uc ]\n[e =+ _y -> 1 `uc ]\n[e = *U + &U _a -> 0 `x -> 2 `uc ]\n"
                     "[e = _gp &U _q ]\n[e = _g + _w _w ]\n"
                     "[e ) + + + _x _y *U + &U _a -> 1 `x _q ]\n[e $UE 1 ]\n[e :UE 1 ]\n}\n"
                     "[v _main `(v 1 E ]\n{\n[e :U _main ]\n[e = _g ( _f .. ]\n[e :UE 2 ]\n}\n");
  // The check comes before code selection (which this chip's rules may
  // refuse): only the messages count here.
  RunResult r = d.qvgen({in, d.path("u.as")});
  std::vector<std::string> named;
  const std::string head = "(1257) local variable \"";
  for (size_t at = r.err.find(head); at != std::string::npos; at = r.err.find(head, at + 1)) {
    size_t b = at + head.size(), e = r.err.find('"', b);
    named.push_back(r.err.substr(b, e - b));
    // No source position: the line starts with the message itself.
    size_t line = r.err.rfind('\n', at);
    EXPECT_EQ(r.err.substr(line == std::string::npos ? 0 : line + 1, 4), "Non ") << r.err;
  }
  EXPECT_EQ(named, (std::vector<std::string>{"_y", "_w"})) << r.err;
}

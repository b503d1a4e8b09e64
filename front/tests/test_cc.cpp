// qv8-cc on fixture installations: the KOR road through qv8, the option
// translations, the OLM road, the family votes, help and device lists.
#include <algorithm>

#include "frontrun.h"

namespace {

class Cc : public ::testing::Test {
protected:
  void SetUp() override { clearFormatsEnv(); }
};

// The words of part must stand next to each other and in order, so this also checks that an option
// is directly followed by its value or by the input.
bool containsRun(const Words &words, const Words &part) {
  return std::search(words.begin(), words.end(), part.begin(), part.end()) != words.end();
}

// Compares whole words: "FOO" does not count "-DFOO". A result of 1 rules out both a lost and a
// doubled option.
size_t countOf(const Words &words, const std::string &w) {
  return std::count(words.begin(), words.end(), w);
}

TEST_F(Cc, KorRoadThroughQv8) {
  Inst t;
  t.file("x.c", "int main(void){return 0;}\n");
  // The odd QRX_ERR_FORMAT value plays a caller's own layout, which the checks on k.env below
  // expect to be replaced.
  RunResult r = t.run("bin/qv8-cc", {"-mcpu=18t404", "-O2", "-c", "x.c"}, {"QRX_ERR_FORMAT=x"});
  EXPECT_EQ(r.status, 0) << r.out << r.err;
  StandinRun k = t.only();
  EXPECT_EQ(k.name, "korc18");
  ASSERT_EQ(k.argv.size(), 2u);
  EXPECT_EQ(k.argv[0], t.ver + "/kor/bin/korc18");
  EXPECT_EQ(k.argv[1].rfind("@/tmp/qv", 0), 0u) << k.argv[1];
  // The length test comes first because size() - 4 would wrap around on a shorter string and make
  // substr throw.
  EXPECT_TRUE(k.argv[1].size() > 4 && k.argv[1].substr(k.argv[1].size() - 4) == ".cmd");
  // The order counts: --opt=none comes before the --opt=+2 made from -O2, and -c has become
  // --pass1.
  Words expect =
      splitWords("--qv8cc -q --opt=none --chip=18t404 --opt=+2 x.c -L--fixupoverflow=error --pass1 "
                 "--std=c99 --callgraph=none --warn=-3");
  for (const std::string &f : formatWords())
    expect.push_back(f);
  // The whole list is compared, so an extra, missing or moved word fails.
  EXPECT_EQ(k.words, expect);
  // The caller's layout never reaches the chain.
  EXPECT_EQ(k.env["QRX_ERR_FORMAT"], "%f:%l:%c: error: (%n) %s");
  EXPECT_EQ(k.env["QRX_WARN_FORMAT"], "%f:%l:%c: warning: (%n) %s");
  EXPECT_EQ(k.env["QRX_MSG_FORMAT"], "%f:%l:%c: advisory: (%n) %s");
  // substr(1) drops the '@'. The command file must be gone once the driver has ended.
  EXPECT_FALSE(pathExists(k.argv[1].substr(1)));
}

TEST_F(Cc, KorDriverFailureIsFailure) {
  Inst t;
  // The compiler's status 2 must reach the caller as 1, both from qv8 itself and through qv8-cc,
  // with the 2 kept in the message on standard output.
  t.script(R"({"korc18": {"status": 2}})");
  RunResult q = t.run("kor/bin/qv8", {"--chip=18t404", "x.c"});
  EXPECT_EQ(q.status, 1);
  EXPECT_NE(q.out.find("(908) exit status = 2"), std::string::npos) << q.out << q.err;
  RunResult c = t.run("bin/qv8-cc", {"-mcpu=18t404", "x.c"});
  EXPECT_EQ(c.status, 1);
  EXPECT_NE(c.out.find("exit status = 2"), std::string::npos) << c.out << c.err;
}

// An empty message means that standard error is not checked, not that it has to be empty.
struct Translation {
  Words args;   // after qv8-cc, the input included
  Words expect; // a run of words, each of them once
  Words absent; // words that must not be passed
  std::string message;
};

TEST_F(Cc, KorTranslations) {
  // Cases with a message number still expect status 0: the option is reported and the build goes
  // on. For a reserved range of three numbers the outer two are kept, so rom@0x10:0x20:0x3F
  // becomes --rom=-0x10-0x3F. An output path is split into name and directory, so out/prog.hex
  // gives -oprog.hex plus out for both directory options.
  const Translation cases[] = {
      {{"-mcpu=KOR18T404", "x.c"}, {"--opt=none", "--chip=18t404", "x.c"}, {}, ""},
      {{"-mcpu=18t404", "-O0", "x.c"}, {"--chip=18t404", "x.c"}, {"-O0"}, ""},
      {{"-mcpu=18t404", "-Os", "x.c"}, {"--chip=18t404", "--opt=+s", "x.c"}, {}, ""},
      {{"-mcpu=18t404", "-std=gnu11", "x.c"}, {"--std=c99"}, {}, "(2054)"},
      {{"-mcpu=18t404", "-ansi", "-w", "x.c"}, {"--std=c90", "--msgdisable=0"}, {"-R-w"}, ""},
      {{"-mcpu=18t404", "-w", "x.c"}, {"--msgdisable=0", "x.c"}, {}, ""},
      {{"-mcpu=18t404", "-mreserve=ram@0x100:0x1FF", "x.c"}, {"--ram=-0x100-0x1FF"}, {}, ""},
      {{"-mcpu=18t404", "-mreserve=rom@0x10:0x20:0x3F", "x.c"}, {"--rom=-0x10-0x3F"}, {}, ""},
      {{"-mcpu=18t404", "-x", "c", "x.c"}, {"--chip=18t404", "x.c"}, {"c", "-x"}, ""},
      {{"-mcpu=18t404", "-xc", "x.c"}, {"--chip=18t404", "x.c"}, {"-xc"}, ""},
      {{"-mcpu=18t404", "-x", "pascal", "x.c"}, {"--chip=18t404", "x.c"}, {"pascal"}, "(1428)"},
      {{"-mcpu=18t404", "-x", "assembler-with-cpp", "a.s"}, {"-P", "a.s"}, {}, ""},
      {{"-mcpu=18t404", "--memorysummary", "-O2", "x.c"}, {"--summary=+xml", "--opt=+2"}, {}, ""},
      {{"-mcpu=18t404", "--memorysummary", "sum", "x.c"},
       {"--summary=+xml", "--summarydir=sum", "x.c"},
       {},
       ""},
      {{"-mcpu=18t404", "-o", "out/prog.hex", "x.c"},
       {"-oprog.hex", "--objdir=out", "--outdir=out", "x.c"},
       {},
       ""},
      {{"-mcpu=18t404", "-oprog.hex", "x.c"}, {"-oprog.hex", "x.c"}, {}, ""},
      {{"-mcpu=18t404", "-Wl,-Map=m.map,--foo", "x.c"}, {"-Mm.map", "-L--foo", "x.c"}, {}, ""},
      {{"-mcpu=18t404", "-Wl,--fixupoverflow=warn", "x.c"},
       {"-L--fixupoverflow=warn", "x.c"},
       {"-L--fixupoverflow=error"},
       ""},
      {{"-mcpu=18t404", "-Wl,--no-data-init", "x.c"},
       {"--runtime=-clear", "--runtime=-init", "x.c"},
       {},
       ""},
      {{"-mcpu=18t404", "-Xlinker", "-Map=a.map", "x.c"}, {"-Ma.map", "x.c"}, {}, ""},
      {{"-mcpu=18t404", "-Wa,-a,-x", "x.c"}, {"--asmlist", "-A-x", "x.c"}, {}, ""},
      {{"-mcpu=18t404", "-Wp,-a,-b", "x.c"}, {"-Z-a", "-Z-b", "x.c"}, {}, ""},
      {{"-mcpu=18t404", "-Xparser", "-q1", "x.c"}, {"-R-q1", "x.c"}, {}, ""},
      {{"-mcpu=18t404", "-DFOO=1", "x.c"}, {"-DFOO=1", "x.c"}, {}, ""},
      {{"-mcpu=18t404", "-V", "-Wl,", "x.c"}, {"--chip=18t404", "-V", "x.c"}, {"-Wl,"}, ""},
      {{"-mcpu=18t404", "-D", "FOO", "x.c"}, {"-DFOO", "x.c"}, {"FOO"}, ""},
      {{"-mcpu=18t404", "-misa=x", "x.c"}, {"-misa=x", "x.c"}, {}, "(2044)"},
      {{"-mcpu=18t404", "-MFd.d", "x.c"}, {"--dep=+gcc", "--depfile=d.d", "x.c"}, {}, ""},
      {{"-mcpu=18t404", "-MF", "d.d", "x.c"}, {"--dep=+gcc", "--depfile=d.d", "x.c"}, {}, ""},
      {{"-mcpu=18t404", "-MMD", "x.c"}, {"--dep=+gcc,-sys,-stop", "x.c"}, {}, ""},
      {{"-mcpu=18t404", "-MT", "tgt", "x.c"}, {"--chip=18t404", "x.c"}, {"tgt", "-MT"}, "(1428)"},
      {{"-mcpu=18t404", "-mno-keep-startup", "-mivt=0x100", "-fno-instrument-functions", "x.c"},
       {"--runtime=-keep", "--runtime=+ivt:0x100", "--runtime=-flp", "x.c"},
       {},
       ""},
      {{"-mcpu=18t404", "-Wpedantic", "-Wpedantic", "-fno-signed-char", "x.c"},
       {"--strict", "--char=unsigned", "x.c"},
       {},
       ""},
      // qv8 turns the extension into its compiler-driver option.
      {{"-mcpu=18t404", "-mjxi", "-mext=iar", "x.c"}, {"--ccmode=jxi"}, {}, "(2050)"},
      {{"-mcpu=18t404", "-maddrqual=require", "-mwarn=2", "x.c"},
       {"--addrqual=require", "--warn=2", "x.c"},
       {"--warn=-3"},
       ""},
      {{"-mcpu=16t202", "-mno-const-data-in-progmem", "x.c"},
       {"--chip=16t202", "x.c"},
       {},
       "(1428)"},
      {{"-mcpu=18t404", "-Xqv8", "--errformat=E", "x.c"},
       {"--errformat=E", "x.c"},
       {"--errformat=%f:%l:%c: error: (%n) %s"},
       ""},
  };
  for (const Translation &c : cases) {
    SCOPED_TRACE(joinWords(c.args));
    // A new installation for each case, since only() fails when the log holds more than one run.
    Inst t;
    RunResult r = t.run("bin/qv8-cc", c.args);
    EXPECT_EQ(r.status, 0) << r.out << r.err;
    StandinRun k = t.only();
    EXPECT_TRUE(containsRun(k.words, c.expect)) << joinWords(k.words);
    // The run above shows order and adjacency but would accept a second copy elsewhere. The
    // repeated -Wpedantic, for one, must yield a single --strict.
    for (const std::string &w : c.expect)
      EXPECT_EQ(countOf(k.words, w), 1u) << w;
    for (const std::string &w : c.absent)
      EXPECT_EQ(countOf(k.words, w), 0u) << w;
    if (!c.message.empty()) {
      EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    }
  }
}

TEST_F(Cc, LibrariesResolveInTheCurrentDirectoryFirst) {
  Inst t;
  mkdir((t.work + "/lib").c_str(), 0777);
  t.file("lib/libm.a", "");
  // At this point libm.a exists only in lib. -L comes after -l here and must still apply to it.
  // The file in the working directory is created after this run, since it would otherwise win.
  t.run("bin/qv8-cc", {"-mcpu=18t404", "x.c", "-l", "m", "-L", "lib", "-lq"});
  t.file("libm.a", "");
  t.run("bin/qv8-cc", {"-mcpu=18t404", "x.c", "-lm", "-Llib"});
  // libm.a now lies in the working directory, yet without any -L the name is passed on as plain m.
  t.run("bin/qv8-cc", {"-mcpu=18t404", "x.c", "-lm"});
  // Within one directory "lib<name>.a" comes before "<name>.lpp".
  mkdir((t.work + "/two").c_str(), 0777);
  t.file("two/n.lpp", "");
  t.file("two/libn.a", "");
  t.run("bin/qv8-cc", {"-mcpu=18t404", "x.c", "-ln", "-Ltwo"});
  std::vector<StandinRun> runs = t.runs();
  // The entries follow the order of the four calls above. Stop here on a wrong count, because the
  // lines below index up to 3.
  ASSERT_EQ(runs.size(), 4u);
  EXPECT_EQ(countOf(runs[3].words, t.work + "/two/libn.a"), 1u) << joinWords(runs[3].words);
  EXPECT_EQ(countOf(runs[0].words, t.work + "/lib/libm.a"), 1u) << joinWords(runs[0].words);
  EXPECT_EQ(countOf(runs[0].words, "q"), 1u); // found nowhere: unchanged
  EXPECT_EQ(countOf(runs[1].words, t.work + "/libm.a"), 1u) << joinWords(runs[1].words);
  EXPECT_EQ(countOf(runs[2].words, "m"), 1u); // no -L: unchanged
}

TEST_F(Cc, OlmRoad) {
  Inst t;
  RunResult r = t.run("bin/qv8-cc", {"-mcpu=azq201", "x.c"});
  EXPECT_EQ(r.status, 0) << r.err;
  StandinRun g = t.only();
  EXPECT_EQ(g.name, "olm-gcc");
  EXPECT_EQ(g.argv[0], t.ver + "/olm/bin/olm-gcc");
  // -mcpu is passed on as -mmcu, and as the caller names no pack, -mdfp points to the
  // installation's own dfp/qv8.
  Words expect = splitWords(
      "-mmcu=azq201 x.c -Wl,--info-linker -mdevice=azq201 -mconst-data-in-progmem -mdfp=" + t.ver +
      "/dfp/qv8 -D__QV -D__QV8 -D__QV__ -D__QV8__ -D__QV8_VERSION=2400");
  EXPECT_EQ(g.words, expect);
  // The reader stores a null in the log as an empty optional. Unlike on the KOR road, no recorded
  // variable, the message layouts included, may be set here.
  for (auto &[name, value] : g.env)
    EXPECT_FALSE(value.has_value()) << name;
}

TEST_F(Cc, OlmRoadDetails) {
  // With the dfp directory left out there is nothing to point -mdfp at, which the loop at the end
  // checks.
  Inst t({"--without", "dfp"});
  t.script(R"({"olm-gcc": {"status": 3}})");
  RunResult r = t.run("bin/qv8-cc", {"-mcpu=azq201", "-mprint-builtins", "-Xparser", "y", "x.c"});
  // The compiler's status 3 comes through unchanged, whereas the KOR road turns a 2 into 1.
  EXPECT_EQ(r.status, 3);
  EXPECT_EQ(r.out,
            "__builtin_olm_cli\n__builtin_olm_delay_cycles\n__builtin_olm_flash_segment\n"
            "__builtin_olm_fmul\n__builtin_olm_fmuls\n__builtin_olm_fmulsu\n"
            "__builtin_olm_insert_bits\n__builtin_olm_nop\n__builtin_olm_nops\n__builtin_olm_sei\n"
            "__builtin_olm_sleep\n__builtin_olm_swap\n__builtin_olm_wdr\n"
            "__builtin_software_breakpoint\n");
  EXPECT_NE(r.err.find("(1428)"), std::string::npos) << r.err;
  // Printing the builtins does not end the run: the compiler is still called once. -Xparser is
  // dropped with a warning, but its argument y stays as a word.
  StandinRun g = t.only();
  EXPECT_EQ(countOf(g.words, "y"), 1u);
  EXPECT_EQ(countOf(g.words, "-Xparser"), 0u);
  // rfind with position 0 looks only at the start of the word, so npos means the word does not
  // begin with -mdfp.
  for (const std::string &w : g.words)
    EXPECT_EQ(w.rfind("-mdfp", 0), std::string::npos) << w;
}

TEST_F(Cc, OlmCompilerInTheVersionBin) {
  Inst t({"--no-xml", "--without", "olm-gcc"});
  // The copy has to be called olm-gcc, because scripted replies are looked up by program name.
  RunResult copy = qvtest_run(
      {"/bin/cp", QV_SOURCE_DIR "/front/tests/standins/standin.py", t.ver + "/bin/olm-gcc"});
  ASSERT_EQ(copy.status, 0);
  t.script(R"({"olm-gcc": {"mcus": ["azq777"]}})");
  EXPECT_EQ(t.run("bin/qv8-cc", {"-mcpu=azq201", "x.c"}).status, 0);
  RunResult target = t.run("bin/qv8-cc", {"--target-help"});
  EXPECT_NE(target.out.find(" azq777 \n"), std::string::npos) << target.out;
  size_t olm = 0;
  // Without the XML file the device list also asks the KOR drivers, so their runs are skipped
  // here.
  for (const StandinRun &k : t.runs())
    if (k.name == "olm-gcc") {
      EXPECT_EQ(k.argv[0], t.ver + "/bin/olm-gcc");
      olm++;
    }
  EXPECT_EQ(olm, 3u); // the build, the device list, the target help
}

TEST_F(Cc, FamilyVotes) {
  // A pack given by -mdfp outweighs the device: packolm sends 18t404 to olm-gcc, and packkor sends
  // azq201 to korc. --version goes to korc even for azq201, while --help with that device goes to
  // olm-gcc.
  const struct {
    Words args;
    std::string child;
    Words expect;
    bool version;
  } cases[] = {
      {{"-mdfp=packolm", "-mcpu=18t404", "x.c"}, "olm-gcc", {"-mdfp=packolm"}, false},
      {{"-mdfp=packkor", "-mcpu=18t404", "x.c"},
       "korc18",
       {"--dfp=packkor", "--chip=18t404"},
       false},
      {{"-mdfp=packkor", "-mcpu=azq201", "x.c"}, "korc", {"--chip=azq201"}, false},
      {{"--version"}, "korc", {"--qv8cc", "--opt=none", "--ver"}, true},
      {{"-mcpu=azq201", "--version"},
       "korc",
       {"--qv8cc", "--opt=none", "--chip=azq201", "--ver"},
       true},
      {{"-mmcu=azq201", "x.c"}, "olm-gcc", {"-mmcu=azq201", "x.c"}, false},
      {{"-mcpu=azq201", "--help"}, "olm-gcc", {"-mmcu=azq201", "--help"}, false},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(joinWords(c.args));
    Inst t;
    // The packs are told apart by their subdirectory, olm or kor; otherwise they are empty. Both
    // exist in every case, so only the command line differs.
    mkdir((t.work + "/packolm").c_str(), 0777);
    mkdir((t.work + "/packolm/olm").c_str(), 0777);
    mkdir((t.work + "/packkor").c_str(), 0777);
    mkdir((t.work + "/packkor/kor").c_str(), 0777);
    RunResult r = t.run("bin/qv8-cc", c.args);
    EXPECT_EQ(r.status, 0) << r.err;
    StandinRun k = t.only();
    EXPECT_EQ(k.name, c.child);
    EXPECT_TRUE(containsRun(k.words, c.expect)) << joinWords(k.words);
    if (c.version) {
      // An ordinary KOR build carries -q, as in the first test; a version request must not.
      EXPECT_EQ(countOf(k.words, "-q"), 0u);
    }
  }
}

// ---- help and device lists ----

TEST_F(Cc, Help) {
  Inst t;
  RunResult r = t.run("bin/qv8-cc", {"--help"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out.rfind("Usage: qv8-cc [options] file...\nOptions:\n", 0), 0u) << r.out;
  // Descriptions start at column 28. This option takes 27 columns with its indent, which leaves
  // room for one blank.
  EXPECT_NE(r.out.find("\n  -fno-instrument-functions Instrument functions for profiling\n"),
            std::string::npos);
  // Here indent and option fill all 28 columns, so the description moves to the next line behind
  // 28 blanks.
  EXPECT_NE(r.out.find("\n  -mno-const-data-in-progmem\n" + std::string(28, ' ') +
                       "Copy constant data to RAM\n"),
            std::string::npos);
  EXPECT_NE(r.out.find("\n  -O2                       Optimize level 2\n"), std::string::npos);
  EXPECT_NE(r.out.find("\n  -mmaxichip                Build for hyperthetical maximized-resource "
                       "device\n"),
            std::string::npos);
  EXPECT_NE(r.out.find("Keep constant data in progra memory, do not copy to RAM\n"),
            std::string::npos);
  EXPECT_EQ(r.out.find("--selftest"), std::string::npos); // hidden
  EXPECT_EQ(r.out.find("-misa"), std::string::npos);      // not a row of qv8-cc
  // Classes may be joined by commas, and a row of either one is shown. -O2 and -c belong to
  // neither.
  RunResult classes = t.run("bin/qv8-cc", {"--help=target,warnings"});
  EXPECT_EQ(classes.status, 0);
  EXPECT_NE(classes.out.find("\n  -w                        Suppress all warnings\n"),
            std::string::npos);
  EXPECT_NE(classes.out.find("\n  -maddrqual "), std::string::npos);
  EXPECT_EQ(classes.out.find("-O2"), std::string::npos);
  EXPECT_EQ(classes.out.find("\n  -c "), std::string::npos);
  // An unknown class is no error: the heading appears with no rows below it.
  RunResult none = t.run("bin/qv8-cc", {"--help=nothing"});
  EXPECT_EQ(none.out, "Usage: qv8-cc [options] file...\nOptions:\n");
  // Help without a device is answered by qv8-cc itself, so no compiler may have been started.
  EXPECT_TRUE(t.runs().empty());
}

// A chip reply is a name, a colon and more text. The name ends at the last colon, so "a:b:c" must
// be listed as a:b, and capitals become lower case.
const char *kDriversScript = R"({"korc": {"chips": ["16T202:mid-range", "a:b:c"]},
  "korc18": {"chips": ["18T404:KOR18"]},
  "olm-gcc": {"mcus": ["azq201", "olm1x"]}})";

TEST_F(Cc, DeviceListFromTheFile) {
  Inst t;
  // Names are taken from the third level of the tree, whatever the elements above are called, and
  // printed in lower case in file order.
  qvtest_writeFile(t.ver + "/bin/deviceSupport.xml",
                   "<?xml version=\"1.0\"?>\n<devices><f><d name=\"18T404\" note=\"hello\"/><d "
                   "name=\"AZQ201\"/></f>"
                   "<g><d name=\"16t202\"/></g></devices>\n");
  RunResult r = t.run("bin/qv8-cc", {"-mprint-devices"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "18t404\nazq201\n16t202\n");
  EXPECT_EQ(r.err, "");
  qvtest_writeFile(t.ver + "/bin/deviceSupport.xml",
                   "<?xml version=\"1.0\"?>\n<d><f><d name=\"azq201\"/></f></d>\n");
  // azq201 is not a KOR device, so the list is empty, and that is neither an error nor a reason to
  // ask the compilers.
  RunResult kor = t.run("bin/qv8-cc", {"-mprint-kor-devices"});
  EXPECT_EQ(kor.status, 0);
  EXPECT_EQ(kor.out, "");
  EXPECT_EQ(kor.err, "");
  EXPECT_TRUE(t.runs().empty());
}

TEST_F(Cc, DeviceListFromThePrograms) {
  const struct {
    const char *xml; // null: no file
    const char *warning;
  } cases[] = {
      {nullptr,
       "::: warning: deviceSupport.xml missing. Supported device list may be inaccurate\n"},
      {"<?xml version=\"1.0\"?>\n<devices><f>",
       "::: warning: deviceSupport.xml could not be read. Supported device list "
       "may be inaccurate\n"},
  };
  for (const auto &c : cases) {
    Inst t({"--no-xml"});
    // The second case writes a file that breaks off inside an element. A missing and an unreadable
    // file both lead to asking the compilers, and only the warning differs.
    if (c.xml) qvtest_writeFile(t.ver + "/bin/deviceSupport.xml", c.xml);
    t.script(kDriversScript);
    RunResult r = t.run("bin/qv8-cc", {"-mprint-devices"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, c.warning);
    // The output joins the three replies in the order the programs are asked: korc, korc18,
    // olm-gcc.
    EXPECT_EQ(r.out, "16t202\na:b\n18t404\nazq201\nolm1x\n");
    std::vector<StandinRun> runs = t.runs();
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[0].name, "korc");
    EXPECT_EQ(runs[1].name, "korc18");
    EXPECT_EQ(runs[2].name, "olm-gcc");
  }
}

TEST_F(Cc, TargetHelp) {
  Inst t;
  qvtest_writeFile(
      t.ver + "/bin/deviceSupport.xml",
      "<?xml version=\"1.0\"?>\n<r><f><d name=\"16t101\"/><d name=\"16t202\"/><d name=\"18t404\"/>"
      "<d name=\"18t4520\"/><d name=\"azq201\"/></f></r>\n");
  t.script(R"({"olm-gcc": {"help": ["  -mrelax-olm     Relax branches"], "mcus": ["azq201"]}})");
  RunResult r = t.run("bin/qv8-cc", {"--target-help"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out.rfind("\nThe following options are KOR10/12/14/16/18 target specific:\n", 0), 0u);
  EXPECT_NE(r.out.find("\n  -mreserve                 Reserve memory range\n"), std::string::npos);
  EXPECT_EQ(r.out.find("  -O2 "), std::string::npos);
  // The scripted help of olm-gcc comes first, then the devices from the XML. Names are
  // right-aligned to 20 columns with a blank after each, four to a line, so the fifth name wraps.
  std::string tail =
      "\nThe following options are OLM target specific:\n\n  -mrelax-olm     Relax branches\n"
      "Known device names:\n"
      "              16t101               16t202               18t404              18t4520 \n"
      "              azq201 \n";
  // Without this check a short output would make the subtraction below wrap and substr throw.
  ASSERT_GE(r.out.size(), tail.size());
  EXPECT_EQ(r.out.substr(r.out.size() - tail.size()), tail) << r.out;
}

TEST_F(Cc, StagedDeviceList) {
  std::string xml = std::string(QV_STAGE_DIR) + "/bin/deviceSupport.xml";
  // xmllint serves as an independent reader of the same file, taking the name attributes of
  // third-level elements.
  RunResult names = qvtest_run({"/usr/bin/xmllint", "--xpath", "/*/*/*/@name", xml});
  ASSERT_EQ(names.status, 0) << names.err;
  std::string expect;
  for (size_t at = 0; (at = names.out.find("name=\"", at)) != std::string::npos;) {
    // The 6 is the length of name=", so the search for the closing quote starts at the value's
    // first character.
    size_t end = names.out.find('"', at + 6);
    std::string n = names.out.substr(at + 6, end - at - 6);
    std::transform(n.begin(), n.end(), n.begin(), ::tolower);
    expect += n + "\n";
    at = end;
  }
  // Guards against a list that came out empty, which could otherwise match an equally empty
  // output.
  EXPECT_NE(expect.find("18t404\n"), std::string::npos);
  RunResult r = qvtest_run({std::string(QV_STAGE_DIR) + "/bin/qv8-cc", "-mprint-devices"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.out, expect);
}

} // namespace

// The link chain of the drivers with stand-in passes: start-up code, the
// pre-link and final link arguments, the hex step in the driver and
// through qvmerge, and the output conversion.
#include <gtest/gtest.h>

#include <cstring>
#include <set>

#include "metadata.h"
#include "tree.h"

namespace {

// Checks what the driver did in a whole build: the arguments each pass received, the start-up
// source it wrote, the files left behind and the messages. A LinkTree sets up chips, fixture
// outputs and the reply table; a test may overwrite fixtures or add reply rules, then calls run
// and looks up a pass by name and run number. Run 1 of qvbind is the pre-link and run 2 the final
// link, so many tests feed a CMF or symbol file to the first and check its effect on the second.
bool contains(const std::string &s, const std::string &part) {
  return s.find(part) != std::string::npos;
}

// The smallest CMF file used here: the section headings and one free range, RAM 100-1FF. The tests
// of the stacks replace it through unused().
const char *const kCmf = "%CMF\n%PSECTS\n%UNUSED\nRAM 100-1FF "
                         "1\n%LINETAB\n%SYMTAB\n%SPLITSTAB\n%DABS\n%SEGMENTS\n%NOTES\n";
// Four data bytes, 01 to 04, at address 0, then the end record. The checksum makes the bytes of a
// record add up to zero: 04 + 01 + 02 + 03 + 04 = 0E, and 0E + F2 = 100.
const char *const kHex = ":0400000001020304F2\n:00000001FF\n";

struct LinkTree : Tree {
  // The linker writes the fixture CMF, qvimage the fixture image.
  std::string replies() const {
    // A rule's file follows the last =, so copy--cmf== names the option --cmf= and copy-M= the
    // option -M. The * applies a rule to both links. Tests that add rules pass these along again.
    return "qvbind * copy--cmf==" + root + "/fixture.cmf copy-M=" + root + "/fixture.map\n" +
           "qvimage * copy-last=" + root + "/fixture.hex\n";
  }
  // The linker's CMF file with these unused-memory rows (one a line).
  void unused(const std::string &rows) {
    // Each row must end with a line feed, or it would run into the next heading; an empty string
    // leaves no free memory at all.
    qvtest_writeFile(root + "/fixture.cmf", "%CMF\n%PSECTS\n%UNUSED\n" + rows +
                                                "%LINETAB\n%SYMTAB\n%SPLITSTAB\n%DABS\n%"
                                                "SEGMENTS\n%NOTES\n");
  }
  // The fixtures and the default rules are in place before a test body starts, so a test can run
  // at once or overwrite one of them by its path.
  LinkTree() {
    installChips(QV_CHIPS_DIR, {"t18a", "t18v", "t14a", "t12a"});
    qvtest_writeFile(root + "/fixture.cmf", kCmf);
    qvtest_writeFile(root + "/fixture.hex", kHex);
    qvtest_writeFile(root + "/fixture.map", "");
    reply(replies());
  }
};

std::string joined(const PassRun *p) {
  std::string all;
  for (const std::string &a : p->args)
    all += a + "\n";
  return all;
}

// A default build links twice. The pre-link carries options of its own, -w9 and --norlf among
// them, which must not reach the final link.
TEST(Link, PreLinkAndFinalLinkArguments) {
  LinkTree t;
  DriverResult r = t.run({"--chip=T18A", "main.c"});
  ASSERT_EQ(r.status, 0) << r.all();
  const PassRun *pre = r.find("qvbind", 1), *fin = r.find("qvbind", 2);
  ASSERT_TRUE(pre && fin);
  for (const char *a :
       {"-cn", "-z", "-w9", "--disl=596:off", "--norlf", "-QT18A",
        "-ver=QV8^Compiler#KORC18##V2.40", "-preset_vec=00h,intcode,intcodelo,powerup,init",
        "-pbss=RAM", "-AFARRAM=00h-00h", "-pramtop=0300h"})
    EXPECT_TRUE(pre->has(a)) << a << "\n" << joined(pre);
  EXPECT_TRUE(pre->has("-h+" + t.work + "/main.sym"));
  EXPECT_TRUE(pre->has("--cmf=" + t.work + "/main.cmf"));
  EXPECT_FALSE(fin->has("-w9"));
  EXPECT_FALSE(fin->has("--norlf"));
  // The start-up object comes first among the inputs.
  EXPECT_TRUE(fin->has(t.work + "/startup.obj")) << joined(fin);
  std::string startup = t.read("startup.as");
  // The text is matched with its tabs and line feeds, so a change in the layout of the start-up
  // source fails here as well as a change in its content.
  for (const char *s :
       {"\tprocessor\tT18A\n", "; No interrupt routine\n", "__accesstop EQU 96\n",
        "\tnop\t; NOP for reset vector", "\tstacklo\tequ\t0\n",
        "; Auto-generated runtime startup code for final link stage.", "\n\tend\tstart\n"})
    EXPECT_TRUE(contains(startup, s)) << s << "\n" << startup;
  // The first assembler run is for the program; the second assembles the start-up source.
  EXPECT_TRUE(r.find("qvasm18", 2));
  EXPECT_TRUE(t.exists("main.hxl"));
  const PassRun *conv = r.find("qvconv");
  ASSERT_TRUE(conv);
  for (const char *a :
       {"-m", "-PT18A,KOR18", "--dwarf-use-ranges=auto", "--dwarf-use-loclists=always",
        "--code-delta=1", "-oelf", "--dwarf-addr-size=3"})
    EXPECT_TRUE(conv->has(a)) << a << "\n" << joined(conv);
}

TEST(Link, UserOptionsAndMerge) {
  // Each row lists arguments that must and must not appear in the pre-link and in the final link.
  // An -L option for something the driver sets itself, such as -pbss or -ver, takes the place of
  // the driver's own argument. --fixupoverflow is kept from the pre-link, and --codeoffset=200 is
  // hexadecimal and moves the reset vector to 0200h.
  const struct {
    std::vector<std::string> options;
    std::vector<std::string> preHas, preLacks, finHas, finLacks;
  } cases[] = {
      {{"-L-pbss=0x100"}, {"-pbss=0x100"}, {"-pbss=RAM"}, {}, {"-pbss=RAM"}},
      {{"-L--fixupoverflow=error"}, {}, {"--fixupoverflow=error"}, {"--fixupoverflow=error"}, {}},
      {{"-L-ver=x"},
       {"-ver=x"},
       {"-ver=QV8^Compiler#KORC18##V2.40"},
       {},
       {"-ver=QV8^Compiler#KORC18##V2.40"}},
      {{"-D__DEBUG"}, {}, {"--norlf"}, {}, {}},
      {{"--codeoffset=200"}, {"-preset_vec=0200h,intcode,intcodelo,powerup,init"}, {}, {}, {}},
  };
  for (const auto &c : cases) {
    LinkTree t;
    std::vector<std::string> args = {"--chip=T18A"};
    args.insert(args.end(), c.options.begin(), c.options.end());
    args.push_back("main.c");
    DriverResult r = t.run(args);
    ASSERT_EQ(r.status, 0) << c.options[0] << "\n" << r.all();
    const PassRun *pre = r.find("qvbind", 1), *fin = r.find("qvbind", 2);
    ASSERT_TRUE(pre && fin) << c.options[0];
    for (const std::string &a : c.preHas)
      EXPECT_TRUE(pre->has(a)) << c.options[0] << ": " << a << "\n" << joined(pre);
    for (const std::string &a : c.preLacks)
      EXPECT_FALSE(pre->has(a)) << c.options[0] << ": " << a;
    for (const std::string &a : c.finHas)
      EXPECT_TRUE(fin->has(a)) << c.options[0] << ": " << a;
    for (const std::string &a : c.finLacks)
      EXPECT_FALSE(fin->has(a)) << c.options[0] << ": " << a;
  }
}

TEST(Link, GetOptionRunsNothingAndExitsZero) {
  LinkTree t;
  DriverResult r = t.run({"--chip=T18A", "--getoption=qvbind,f.txt", "main.c"});
  EXPECT_EQ(r.status, 0) << r.all();
  // The options are written to f.txt instead of being used, so not even the compiler may have run.
  EXPECT_TRUE(r.runs.empty());
  EXPECT_TRUE(contains(t.read("f.txt"), "-pbss=RAM")) << t.read("f.txt");
}

TEST(Link, HexEngineOutsideTheDriverAndOtherFormats) {
  LinkTree t;
  // This --qvmerge setting hands the hex step to the qvmerge program, which runs a second time for
  // the INHX032 format.
  DriverResult r = t.run({"--chip=T18A", "--qvmerge=legacy", "--output=mot,inhx032", "main.c"});
  ASSERT_EQ(r.status, 0) << r.all();
  const PassRun *merge = r.find("qvmerge");
  ASSERT_TRUE(merge);
  // Written so that a failure shows something useful: with --legacy absent the index falls back to
  // 0 and the first argument is printed, and with no arguments at all an empty string.
  EXPECT_EQ(merge->args.empty()
                ? ""
                : merge->args[merge->indexOf("--legacy") >= 0 ? merge->indexOf("--legacy") : 0],
            "--legacy");
  const PassRun *wide = r.find("qvmerge", 2);
  ASSERT_TRUE(wide);
  EXPECT_TRUE(wide->has("-format=INHX032")) << joined(wide);
  EXPECT_FALSE(merge->has("-format=INHX032"));
  // qvimage has other work in the same build, so the run that writes main.s19 is searched for
  // among all runs instead of by number.
  bool mot = false;
  for (const PassRun &p : r.runs)
    mot = mot || (p.tool == "qvimage" && p.has("-m") && p.has(t.work + "/main.s19"));
  EXPECT_TRUE(mot);
}

TEST(Link, MidRangePlacement) {
  LinkTree t;
  // The third argument of run chooses the driver program; T14A goes with korc, and the T18 chips
  // in this file with korc18.
  DriverResult r = t.run({"--chip=T14A", "main.c"}, {}, "korc");
  ASSERT_EQ(r.status, 0) << r.all();
  const PassRun *fin = r.find("qvbind", 2);
  ASSERT_TRUE(fin);
  EXPECT_TRUE(fin->has("-preset_vec=00h")) << joined(fin);
  EXPECT_TRUE(fin->has("-pintentry=04h")) << joined(fin);
  EXPECT_TRUE(fin->has("-ver=QV8^Compiler#KORC##V2.40"));
  std::string startup = t.read("startup.as");
  EXPECT_TRUE(contains(startup,
                       "\tpsect\treset_vec\nreset_vec:\nstart:\n\tglobal start_initialization\n"
                       "\tljmp start_initialization\n"))
      << startup;
  // Mid-range addresses count words: the summary shows the chip's 800h
  // program words, its one configuration word and four ID locations.
  for (const char *line : {"    Program space        used     0h (     0) of   800h words",
                           "    Configuration bits   used     0h (     0) of     1h word ",
                           "    ID Location space    used     0h (     0) of     4h words"})
    EXPECT_TRUE(contains(r.out, line)) << line << "\n" << r.out;
  // The default ELF output: qvconv ends the run without an address size.
  const PassRun *conv = r.find("qvconv");
  ASSERT_TRUE(conv);
  EXPECT_TRUE(conv->has("-oelf")) << joined(conv);
  // The T18A link test expects an address size of 3; here it is 4.
  EXPECT_TRUE(conv->has("--dwarf-addr-size=4")) << joined(conv);
}

// -S stops after the program's assembly file in both builds: no start-up
// code is written or assembled (its object would be named like its
// source) and nothing is linked.
TEST(Link, NothingAfterCompileToAssembly) {
  for (const char *driver : {"korc18", "korc"}) {
    SCOPED_TRACE(driver);
    LinkTree t;
    const char *chip = !strcmp(driver, "korc") ? "--chip=T14A" : "--chip=T18A";
    DriverResult r = t.run({chip, "-S", "main.c"}, {}, driver);
    ASSERT_EQ(r.status, 0) << r.all();
    ASSERT_FALSE(r.runs.empty());
    EXPECT_EQ(r.tools().back(), !strcmp(driver, "korc") ? "qvasm" : "qvasm18") << r.all();
    EXPECT_FALSE(r.find("qvbind")) << r.all();
    EXPECT_FALSE(t.exists("startup.as"));
  }
}

TEST(Link, AssemblySourceLinksWithoutMetadata) {
  LinkTree t;
  t.write("prog.as", "\tpsect\ttext,class=CODE,delta=2\n");
  DriverResult r = t.run({"--chip=T14A", "prog.as"}, {}, "korc");
  ASSERT_EQ(r.status, 0) << r.all();
  const PassRun *fin = r.find("qvbind", 2);
  ASSERT_TRUE(fin);
  // after() gives an empty string when no argument starts with --md=. A build of assembly sources
  // alone has no generated metadata, so the linker must not be pointed at such a file.
  EXPECT_TRUE(fin->after("--md=").empty()) << joined(fin);
  EXPECT_TRUE(fin->has(t.work + "/prog.obj")) << joined(fin);
}

TEST(Stacks, SoftwareStacksFromTheFreeBanks) {
  LinkTree t;
  // The two ranges touch and are used as one chunk, 100 to 27F, of 384 bytes. The low priority
  // stack asks for 20, and the main stack, being auto, takes the remaining 364.
  t.unused("BANK1 100-1FF 1\nBANK2 200-27F 1\n");
  // The rule sets the attributes in the metadata file on each generator run. With
  // any_interrupts___ at 2 the low priority function needs a stack and the high priority one does
  // not, as the start-up text below shows.
  t.reply(t.replies() + "qvgen18 * md=any_reent___:1 md=any_interrupts___:2\n");
  DriverResult r = t.run({"--chip=T18A", "--stack=software:auto:20", "main.c"});
  ASSERT_EQ(r.status, 0) << r.all();
  const PassRun *fin = r.find("qvbind", 2);
  ASSERT_TRUE(fin);
  EXPECT_TRUE(fin->has("-ASTACK=0100h-027Fh")) << joined(fin);
  EXPECT_TRUE(fin->has("-pstack=STACK"));
  // The free banks are read from the pre-link's CMF file, so the stacks can't be placed before the
  // final link.
  EXPECT_FALSE(r.find("qvbind", 1)->has("-pstack=STACK"));
  std::string startup = t.read("startup.as");
  for (const char *s : {"\tstacklo\tequ\t0100h\n\tstackhi\tequ\t027Fh\n", "___sp:\n\tds 364\n",
                        "___inthi_sp:\n; No data stack was needed for the high interrupt function",
                        "___intlo_sp:\n\tds 20\n", "\tlfsr\t1,256\n"})
    EXPECT_TRUE(contains(startup, s)) << s << "\n" << startup;
  EXPECT_TRUE(contains(r.all(), "memory for the main software stack has been reserved")) << r.all();
  // With the errata the stack pointer is loaded by four moves.
  r = t.run({"--chip=T18A", "--stack=software", "--errata=+lfsr", "main.c"});
  ASSERT_EQ(r.status, 0) << r.all();
  EXPECT_TRUE(contains(t.read("startup.as"),
                       "\tmovlw\tlow(256)\n\tmovwf\tfsr1l\n\tmovlw\thigh(256)\n\tmovwf\tfsr1h\n"))
      << t.read("startup.as");
}

TEST(Stacks, SizeMessages) {
  // The sizes stand in the order main, low, high. With any_interrupts___ at 2 the third has no
  // use, which gives message 1453; 200 and 200 make 400 bytes against the 384 of the two banks.
  // The messages leave the exit status at 0.
  const struct {
    std::vector<std::string> options;
    std::string message;
  } cases[] = {
      {{"--stack=software:20:0:30"},
       "(1453) stack size specified for non-existent or unused high priority software stack"},
      {{"--stack=software:200:200"},
       "(1526) total software stack(s) and memory heap size specified (400 bytes) is greater than "
       "available (384 bytes)"},
      {{"--stack=software:x1"}, "(1455) unrecognized stack size \"x1\" in \"x1\""},
      {{"--stack=software:1:2:3:4"}, "(1456) too many stack size specifiers"},
      {{"--heap=100"},
       "(1525) selected language standard or device does not support a memory heap"},
  };
  for (const auto &c : cases) {
    LinkTree t;
    t.unused("BANK1 100-1FF 1\nBANK2 200-27F 1\n");
    t.reply(t.replies() + "qvgen18 * md=any_reent___:1 md=any_interrupts___:2\n");
    std::vector<std::string> args = {"--chip=T18A"};
    args.insert(args.end(), c.options.begin(), c.options.end());
    args.push_back("main.c");
    DriverResult r = t.run(args);
    EXPECT_EQ(r.status, 0) << c.options[0] << "\n" << r.all();
    EXPECT_TRUE(contains(r.all(), c.message)) << c.options[0] << "\n" << r.all();
  }
  // Without free banks nothing can be reserved.
  LinkTree t;
  t.reply(t.replies() + "qvgen18 * md=any_reent___:1\n");
  // No rows means no chunk, so the stack bound in the start-up source falls back to 0.
  t.unused("");
  DriverResult r = t.run({"--chip=T18A", "--stack=software", "main.c"});
  EXPECT_TRUE(contains(r.all(), "(1528) no memory can be allocated")) << r.all();
  EXPECT_TRUE(contains(t.read("startup.as"), "\tstacklo\tequ\t0\n"));
}

TEST(Link, SummaryAndReportsFromTheMap) {
  LinkTree t;
  DriverResult r = t.run({"--chip=T18A", "-M", "--summary=+stack", "main.c"});
  ASSERT_EQ(r.status, 0) << r.all();
  // The map fixture is empty, so nothing counts as used and the totals come from the chip alone.
  EXPECT_TRUE(
      contains(r.out, "Memory Summary:\n    Program space        used     0h (     0) of  8000h"))
      << r.out;
  EXPECT_TRUE(contains(r.out, "Configuration bits   used     0h (     0) of     7h words"))
      << r.out;
  EXPECT_TRUE(contains(r.out, "STACK USAGE GUIDANCE")) << r.out;
  // The guidance and the module report are appended to the map.
  std::string map = t.read("main.map");
  EXPECT_TRUE(contains(map, "STACK USAGE GUIDANCE")) << map;
  EXPECT_TRUE(contains(map, "MODULE INFORMATION")) << map;
}

// Quiet mode: no summary on the screen, while the summary files asked for
// are written.
TEST(Link, QuietModeKeepsTheSummaryOffTheScreen) {
  LinkTree t;
  DriverResult r = t.run({"--chip=T18A", "-Q", "--summary=mem,sha256,file", "main.c"});
  ASSERT_EQ(r.status, 0) << r.all();
  EXPECT_FALSE(contains(r.all(), "Memory Summary:")) << r.all();
  EXPECT_FALSE(contains(r.all(), "SHA256")) << r.all();
  EXPECT_TRUE(contains(t.read("main.mum"), "Memory Summary:")) << t.read("main.mum");
}

// A metadata file as the generator's metadata run leaves it.
void writeMetadata(const std::string &path,
                   const std::vector<std::pair<const char *, uint64_t>> &prf,
                   const std::vector<std::pair<const char *, uint64_t>> &scf) {
  Metadata *md = md_new();
  for (const auto &a : prf)
    md_setPrfAttr(md, a.first, a.second);
  for (const auto &a : scf)
    md_setScfAttr(md, a.first, a.second);
  // A failed ASSERT leaves only this helper: the test is marked as failed but its body goes on.
  ASSERT_TRUE(md_writeFile(md, path.c_str()));
}

TEST(FormattedIo, ModulesRebuiltForTheFeaturesUsed) {
  {
    LinkTree t;
    writeMetadata(t.root + "/md.dat", {{"_printf", 0x80 | 0x40000}}, {});
    // The first generator run is the metadata run. The rule copies the prepared file over the
    // --md= file, so the driver sees a program whose _printf uses two features and rebuilds
    // doprnt.c for them.
    t.reply(t.replies() + "qvgen18 1 copy--md==" + t.root + "/md.dat\n");
    DriverResult r = t.run({"--chip=T18A", "-C", "main.c"});
    ASSERT_EQ(r.status, 0) << r.all();
    // doprnt.c is compiled between the two generator runs: preprocessed by the third qvpre run,
    // archived by qvarc and taken in by the second generator run.
    const PassRun *pre = r.find("qvpre", 3), *arc = r.find("qvarc"), *gen = r.find("qvgen18", 2);
    ASSERT_TRUE(pre && arc && gen) << r.all();
    int at = pre->indexOf("-Dprintf");
    ASSERT_GE(at, 0) << joined(pre);
    EXPECT_EQ(pre->args[at + 1], "-DTEN");
    EXPECT_EQ(pre->args[at + 2], "-DSTRING");
    EXPECT_EQ(pre->args[at - 1].compare(0, 6, "--edf="), 0) << "the definitions come first";
    EXPECT_TRUE(pre->has(t.kor + "/sources/c90/common/doprnt.c")) << joined(pre);
    // The count is checked before the entries are read by index; args[3] is the temp library,
    // whose name is not known beforehand and is compared with the generator's input below.
    ASSERT_EQ(arc->args.size(), 5u) << joined(arc);
    EXPECT_EQ(arc->args[1], "--cmode=qrx");
    EXPECT_EQ(arc->args[2], "r");
    EXPECT_EQ(arc->args[4], t.work + "/doprnt.p1");
    // The temp library is the last input, before the run-time libraries.
    int lib = gen->indexOf(t.kor + "/lib/c90/kor18-intlib-qrx-d24-f24-sz.lpp");
    ASSERT_GT(lib, 0) << joined(gen);
    EXPECT_EQ(gen->args[lib - 1], arc->args[3]) << joined(gen);
    EXPECT_FALSE(r.find("qvpre", 5)) << "no formatted input rebuild under C90";
  }
  {
    LinkTree t;
    // Under C99 both families can be rebuilt: one attribute for _printf and one for _scanf give
    // two qvarc runs.
    writeMetadata(t.root + "/md.dat", {{"_printf", 0x80}}, {{"_scanf", 0x80000}});
    t.reply(t.replies() + "qvgen18 1 copy--md==" + t.root + "/md.dat\n");
    DriverResult r = t.run({"--chip=T18A", "--std=c99", "-C", "main.c"});
    ASSERT_EQ(r.status, 0) << r.all();
    ASSERT_TRUE(r.find("qvarc", 2)) << r.all();
    bool doscan = false;
    // C99 sources are compiled by clang, so the search is for a clang run that has both the source
    // and -D_VFSF_C.
    for (const PassRun &p : r.runs)
      doscan = doscan || (p.tool == "clang" && p.has(t.kor + "/sources/c99/common/doscan.c") &&
                          p.has("-D_VFSF_C"));
    EXPECT_TRUE(doscan);
  }
  {
    // No feature used: nothing is rebuilt.
    LinkTree t;
    DriverResult r = t.run({"--chip=T18A", "-C", "main.c"});
    ASSERT_EQ(r.status, 0) << r.all();
    EXPECT_FALSE(r.find("qvarc"));
    EXPECT_TRUE(r.find("qvgen18", 2));
  }
  {
    // A failing metadata run skips the code generation.
    LinkTree t;
    t.reply(t.replies() + "qvgen18 1 exit=1\n");
    DriverResult r = t.run({"--chip=T18A", "-C", "main.c"});
    EXPECT_EQ(r.status, 1);
    // The second generator run would be the code generation, and qvasm18 would follow it.
    EXPECT_FALSE(r.find("qvgen18", 2));
    EXPECT_FALSE(r.find("qvasm18"));
  }
}

TEST(Link, PreLinkSymbolsShapeTheFinalLink) {
  // Each row gives the pre-link's symbol file and its effect on the final link. Values are
  // hexadecimal: __Lintcode 8 places intcode at 08h, and __Odata 10 means bank 16, for which no
  // option may appear. nosup@@old_far$_ptr and alt@@near_ptr share the value 5, so the message
  // names the second as the replacement, while gone, with 0, gets the general advice. In these
  // names _ reads as a space and $_ as an underscore.
  const struct {
    std::string chip, symbols;
    std::vector<std::string> finHas, messages, finLacks;
  } cases[] = {
      {"T18A",
       "__Lintcode 8 CODE 0\n__Hintcode 10 CODE 0\n_isr_absaddr 200 CODE 0\n",
       {"-preset_vec=00h,intcode=08h,intcodelo,powerup,init", "-p_isr_text=200h"},
       {},
       {}},
      // The legacy dialect's absolute sections, a romdata and a udata one.
      {"T18A",
       "y18abssec_ar 1000 CODE 0\ny18abssec_au 300 ABS 0\n",
       {"-par=1000h", "-pau=300h"},
       {},
       {}},
      {"T18V",
       "ivt0x1000_base 1000 CODE 0\n",
       {"-pivt0x1000=01000h", "-preset_vec=00h", "-ppowerup=CODE,init"},
       {},
       {}},
      {"T18A",
       "nosup@@old_far$_ptr 5 CODE 0\nalt@@near_ptr 5 CODE 0\nnosup@@gone 0 CODE 0\n",
       {},
       {"(1374) the compiler feature \"old far_ptr\" is no longer supported; near ptr",
        "(1374) the compiler feature \"gone\" is no longer supported; consult the documentation "
        "for more details"},
       {}},
      // The banks of the initialised data and of the parameters.
      {"T18A",
       "__Odata 2 ABS 0\n___param_bank 1 ABS 0\n",
       {"-pdata=BANK2", "-pparam1=BANK1"},
       {},
       {"-prparam=COMRAM"}},
      {"T18A",
       "__Odata 10 ABS 0\n___rparam_used 1 ABS 0\n",
       {"-prparam=COMRAM"},
       {},
       {"-pdata=BANK16", "-pparam0=BANK0"}},
  };
  for (const auto &c : cases) {
    LinkTree t;
    qvtest_writeFile(t.root + "/pre.sym", c.symbols);
    // Only run 1 gets the symbol file, so what it changes in the final link's arguments has come
    // from the pre-link.
    t.reply(t.replies() + "qvbind 1 copy-h+=" + t.root + "/pre.sym\n");
    DriverResult r = t.run({"--chip=" + c.chip, "main.c"});
    ASSERT_EQ(r.status, 0) << c.symbols << "\n" << r.all();
    const PassRun *fin = r.find("qvbind", 2);
    ASSERT_TRUE(fin);
    for (const std::string &a : c.finHas)
      EXPECT_TRUE(fin->has(a)) << a << "\n" << joined(fin);
    for (const std::string &m : c.messages)
      EXPECT_TRUE(contains(r.all(), m)) << m << "\n" << r.all();
    for (const std::string &a : c.finLacks)
      EXPECT_FALSE(fin->has(a)) << a << "\n" << joined(fin);
    // The data bank is known only after the pre-link.
    EXPECT_EQ(r.find("qvbind", 1)->after("-pdata="), "");
  }
  {
    // The final symbol file replaces the pre-link's: the same symbols in
    // both are no redefinitions.
    LinkTree t;
    qvtest_writeFile(t.root + "/pre.sym", "_main 10 CODE 0\n__Ltext 10 CODE 0\n");
    // With * both links write the same symbols. The symbol reader reports a name already in its
    // table, so a table kept over from the pre-link would give two redefinition messages here.
    t.reply(t.replies() + "qvbind * copy-h+=" + t.root + "/pre.sym\n");
    DriverResult r = t.run({"--chip=T18A", "main.c"});
    ASSERT_EQ(r.status, 0) << r.all();
    EXPECT_FALSE(contains(r.all(), "redefined")) << r.all();
  }
  // A symbol file of binary junk gives no stray option.
  LinkTree t;
  std::string junk;
  // 151 is odd, so the values run through all 256 byte codes before repeating, 16 times in 4096;
  // the file holds zero bytes and line feeds too, and is the same on each run.
  for (int i = 0; i < 4096; i++)
    junk += static_cast<char>((i * 151 + 7) & 0xFF);
  qvtest_writeFile(t.root + "/pre.sym", junk);
  t.reply(t.replies() + "qvbind 1 copy-h+=" + t.root + "/pre.sym\n");
  DriverResult r = t.run({"--chip=T18A", "main.c"});
  // What matters is that the driver does not die by a signal; the exit status is left open.
  EXPECT_EQ(r.signal, 0);
  const PassRun *pre = r.find("qvbind", 1), *fin = r.find("qvbind", 2);
  ASSERT_TRUE(pre && fin) << r.all();
  // The pre-link's three own arguments, less the final link's parameter
  // placement.
  EXPECT_EQ(pre->args.size() + 1, fin->args.size() + 3) << joined(fin);
  EXPECT_TRUE(fin->has("-pparam0=BANK0")) << joined(fin);
}

TEST(Link, LibrariesOfTheLinker) {
  LinkTree t;
  // The explicit length 4 keeps the zero bytes, at which a plain C string would end.
  qvtest_writeFile(t.kor + "/lib/c90/mine.lpp", std::string("\0\0\0\0", 4));
  qvtest_writeFile(t.root + "/other.lib", std::string("\0\0\0\0", 4));
  // -Lmine is looked up among the C90 libraries of the installation; the generator is given
  // mine.lpp and the linker kor86l-mine.lib.
  DriverResult r = t.run({"--chip=T18A", "-Lmine", "-L" + t.root + "/other.lib", "main.c"});
  ASSERT_EQ(r.status, 0) << r.all();
  const PassRun *fin = r.find("qvbind", 2);
  ASSERT_TRUE(fin);
  // A bare name takes the chip's prefix (errata 4000, 24-bit double); a
  // path is used as given.
  EXPECT_TRUE(fin->has(t.kor + "/lib/c90/kor86l-mine.lib")) << joined(fin);
  EXPECT_TRUE(fin->has(t.root + "/other.lib")) << joined(fin);
  // The code generator gets the name unprefixed.
  EXPECT_TRUE(r.find("qvgen18", 2)->has(t.kor + "/lib/c90/mine.lpp"));
}

TEST(Link, StartupFailures) {
  {
    LinkTree t;
    // The second assembler run is the start-up code's; without its object neither link may start.
    t.reply(t.replies() + "qvasm18 2 exit=1\n");
    DriverResult r = t.run({"--chip=T18A", "main.c"});
    EXPECT_EQ(r.status, 1) << r.all();
    EXPECT_FALSE(r.find("qvbind"));
  }
  {
    LinkTree t;
    tree_mkdirs(t.work + "/ro");
    // With mode 0555 the start-up file can't be created in the object directory. The mode is set
    // back right after the run, before any check, so the tree can be removed.
    chmod((t.work + "/ro").c_str(), 0555);
    DriverResult r = t.run({"--chip=T18A", "--objdir=ro", "main.c"});
    chmod((t.work + "/ro").c_str(), 0755);
    // Root may write regardless of the mode, so the run proves nothing for that user.
    if (geteuid() != 0) {
      EXPECT_EQ(r.status, 1) << r.all();
      EXPECT_TRUE(contains(r.all(), "runtime startup")) << r.all();
    }
  }
  {
    // A start-up comment keeps a line feed of an argument inside it.
    LinkTree t;
    // Without the replacement the text after the line feed would stand on a line of its own, and
    // the assembler would take nop as an instruction.
    DriverResult r = t.run({"--chip=T18A", "-DX=1\nnop", "main.c"});
    ASSERT_EQ(r.status, 0) << r.all();
    EXPECT_TRUE(contains(t.read("startup.as"), " -DX=1 nop")) << t.read("startup.as");
  }
}

int shell(const std::string &cmd) {
  return system(cmd.c_str());
}

TEST(Hex, FillChecksumAndSerialAgainstSrecord) {
  if (shell("command -v srec_cmp >/dev/null 2>&1") != 0) GTEST_SKIP() << "srecord is not installed";
  {
    LinkTree t;
    // The fill value is a program word.
    DriverResult r = t.run({"--chip=T18A", "--fill=0xFFFF", "main.c"});
    ASSERT_EQ(r.status, 0) << r.all();
    std::string want = t.root + "/want.hex";
    // Both bytes of the fill word are FF, so a byte fill of FF gives the same image whatever the
    // byte order.
    ASSERT_EQ(shell("srec_cat " + t.root + "/fixture.hex -Intel -fill 0xFF 0 0x8000 -o " + want +
                    " -Intel"),
              0);
    EXPECT_EQ(shell("srec_cmp " + t.work + "/main.hex -Intel " + want + " -Intel"), 0)
        << t.read("main.hex");
    EXPECT_TRUE(t.exists("main.hxl"));
  }
  {
    LinkTree t;
    DriverResult r = t.run({"--chip=T18A", "--checksum=0-7FF@800", "main.c"});
    ASSERT_EQ(r.status, 0) << r.all();
    const PassRun *fin = r.find("qvbind", 2);
    ASSERT_TRUE(fin);
    EXPECT_TRUE(fin->has("-pchecksum=0800h"));
    // The stored sum equals srecord's positive little-endian checksum of
    // the filled range.
    std::string want = t.root + "/sum.hex", got = t.root + "/got.hex";
    // By hand: the four data bytes add 10 and the 2044 filled bytes 2044 * 255 = 521220, together
    // 521230. The low 16 bits are F40Eh, stored low byte first as 0E F4 at 800h.
    ASSERT_EQ(shell("srec_cat " + t.root +
                    "/fixture.hex -Intel -fill 0xFF 0 0x800 -crop 0 0x800 "
                    "-Checksum_Positive_Little_Endian 0x800 2 1 -crop 0x800 0x802 -o " +
                    want + " -Intel"),
              0);
    // Just the two checksum bytes are cut out of the driver's file, since the rest of it is not
    // part of this comparison.
    ASSERT_EQ(
        shell("srec_cat " + t.work + "/main.hex -Intel -crop 0x800 0x802 -o " + got + " -Intel"),
        0);
    EXPECT_EQ(shell("srec_cmp " + got + " -Intel " + want + " -Intel"), 0) << t.read("main.hex");
  }
  {
    LinkTree t;
    DriverResult r = t.run({"--chip=T18A", "--serial=AABBCCDD@100", "main.c"});
    ASSERT_EQ(r.status, 0) << r.all();
    ASSERT_TRUE(r.find("qvbind", 2));
    EXPECT_TRUE(r.find("qvbind", 2)->has("-pserial=0100h"));
    std::string got = t.root + "/serial.bin";
    // The offset moves the four bytes down to 0; otherwise the binary file would start with 256
    // bytes of padding before them.
    ASSERT_EQ(shell("srec_cat " + t.work + "/main.hex -Intel -crop 0x100 0x104 -offset -0x100 -o " +
                    got + " -Binary"),
              0);
    EXPECT_EQ(qvtest_readFile(got), "\xAA\xBB\xCC\xDD");
  }
}

TEST(Hex, ErrataSearchWarns) {
  LinkTree t;
  // The record holds the bytes 0F 01 at address 10h, read low byte first as the word 010Fh that
  // the message quotes.
  qvtest_writeFile(t.root + "/fixture.hex", ":020010000F01DE\n:00000001FF\n");
  DriverResult r = t.run({"--chip=T18A", "--errata=+bsr15", "main.c"});
  EXPECT_TRUE(contains(r.all(), "found \"MOVLB 15\" (010Fh) at address 10h")) << r.all();
}

// The configuration words of the final start-up code, from pre-link symbols.
TEST(Config, WordsFromThePreLinkSymbols) {
  // A symbol __CFG_name$value picks a named value; with nothing after the $ the symbol's own value
  // is the setting, and __LITCFG_address gives a whole register. In the first row PLLDIV is 3 and
  // CPUDIV keeps its default 7, three bits up: 7 * 8 + 3 = 3Bh. In the second, PLLDIV F8 is cut to
  // its three bits, F8 & 7 = 0, which leaves 38h.
  const struct {
    std::string chip, prog, symbols;
    std::vector<std::string> options, startup, messages;
    int status;
  } cases[] = {
      // A named value, a setting's literal and a whole register.
      {"T18A",
       "korc18",
       "__CFG_FOSC$HS 0 ABS 0\n__CFG_PLLDIV$ 3 ABS 0\n__LITCFG_0x300003 0 ABS 0\n",
       {},
       {"\n; Config register CONFIG1L @ 0x300000\n;\tPLL prescaler\n;\tPLLDIV = 0x3, user "
        "specified literal\n;\tCPU clock divider\n;\tCPUDIV = 0x7, unprogrammed default\n\n"
        "\tpsect config\t\n\t\torg 0x0\n\t\tdb 0x3B\n",
        "\n; Config register CONFIG1H @ 0x300001\n;\tOscillator selection\n;\tFOSC = HS, HS "
        "oscillator\n;\tOscillator switch-over\n;\tIESO = 0x0, unprogrammed default\n\n"
        "\tpsect config\t\n\t\torg 0x1\n\t\tdb 0x2\n",
        "\n; Padding undefined space\n\tpsect config\t\n\t\torg 0x2\n\t\tdb 0xFF\n",
        "\n; Config register CONFIG2H @ 0x300003\n;\tusing specified literal value\n\n\tpsect "
        "config\t\n\t\torg 0x3\n\t\tdb 0x0\n"},
       {},
       0},
      // A setting's literal too wide for its field leaves the other fields.
      {"T18A",
       "korc18",
       "__CFG_PLLDIV$ F8 ABS 0\n",
       {},
       {";\tPLLDIV = 0x0, user specified literal\n;\tCPU clock divider\n;\tCPUDIV = 0x7, "
        "unprogrammed default\n\n\tpsect config\t\n\t\torg 0x0\n\t\tdb 0x38\n"},
       {"(1388) configuration setting/register of \"PLLDIV\" with 0xF8 will be truncated by 0x7"},
       0},
      // A literal over a specified register wins, with a warning.
      {"T18A",
       "korc18",
       "__CFG_FOSC$HS 0 ABS 0\n__LITCFG_0x300001 80 ABS 0\n",
       {},
       {"; Config register CONFIG1H @ 0x300001\n;\tusing specified literal value\n\n\tpsect "
        "config\t\n\t\torg 0x1\n\t\tdb 0x80\n"},
       {"(1373) reprogramming configuration register at 0x300001"},
       0},
      // Literals at unknown addresses and symbols naming nothing are skipped.
      {"T18A",
       "korc18",
       "__LITCFG_0x300002 5 ABS 0\n__LITCFG_zz 5 ABS 0\n__LITCFG_300001 5 ABS 0\n",
       {},
       {},
       {"(1354) ignoring configuration programming of unimplemented register at 0x300002",
        "(1354) ignoring configuration programming of unimplemented register at zz",
        // A number without "0x" is decimal: 300001 is 0x493E1.
        "(1354) ignoring configuration programming of unimplemented register at 300001"},
       0},
      {"T18A",
       "korc18",
       "__CFG_NOPE$ 1 ABS 0\n__CFG_FOSC 1 ABS 0\n",
       {},
       {},
       {"(1363) unknown configuration setting/register (NOPE = ) used",
        "(1363) unknown configuration setting/register (FOSC = ) used"},
       1},
      {"T18A",
       "korc18",
       "__CFG_FOSC$HS 0 ABS 0\n__CFG_FOSC$RC 0 ABS 0\n",
       {},
       {},
       {"(1389) attempt to reprogram configuration setting \"FOSC\""},
       1},
      // Malformed names: messages, no crash.
      {"T18A",
       "korc18",
       "__CFG_$ 1 ABS 0\n__CFG_FOSC$$$ 2 ABS 0\n__LITCFG_ 1 ABS 0\n__LITCFG_0x 1 ABS 0\n"
       "__LITCFG_FFFFFFFFFFFFFFFFFFFF 3 ABS 0\n",
       {},
       {},
       {"(1363) unknown configuration setting/register ( = ) used",
        "(1354) ignoring configuration programming of unimplemented register at 0x (warning)",
        "(1354) ignoring configuration programming of unimplemented register at "
        "FFFFFFFFFFFFFFFFFFFF"},
       1},
      // Every unit of the device, with the defaults.
      {"T18A",
       "korc18",
       "",
       {"--runtime=+config"},
       {"\n; Config register CONFIG1L @ 0x300000\n;\tunspecified using default value\n\n"
        "\tpsect config\t\n\t\torg 0x0\n\t\tdb 0x3F\n",
        "\n; Padding undefined space\n\tpsect config\t\n\t\torg 0x2\n\t\tdb 0xFF\n",
        // An ID location, a unit of its own.
        "\n; Config register IDLOC0 @ 0x200000\n;\tunspecified using default value\n\n\tpsect "
        "idloc\t\n\t\torg 0x0\n\t\tdb 0xFF\n"},
       {"(1311) missing configuration setting for config word 0x300000; using default"},
       0},
      // A register outside the configuration words is not lost silently.
      {"T18V",
       "korc18",
       "",
       {"--runtime=+config"},
       {"; Config register CONFIG1H @ 0x300001\n"},
       {"(1354) ignoring configuration programming of unimplemented register at 0x300010"},
       0},
      // A mid-range word register.
      {"T14A",
       "korc",
       "__CFG_FOSC$HS 0 ABS 0\n",
       {},
       {"\n; Config register CONFIG @ 0x2007\n;\tOscillator selection\n;\tFOSC = HS, HS "
        "oscillator\n;\tWatchdog timer\n;\tWDTE = 0x1, unprogrammed default\n\n\tpsect "
        "config\t\n\t\torg 0x0\n\t\tdw 0x3FFE\n"},
       {},
       0},
  };
  for (const auto &c : cases) {
    LinkTree t;
    qvtest_writeFile(t.root + "/pre.sym", c.symbols);
    t.reply(t.replies() + "qvbind 1 copy-h+=" + t.root + "/pre.sym\n");
    std::vector<std::string> args = {"--chip=" + c.chip, "--pragmaconfig=driver"};
    args.insert(args.end(), c.options.begin(), c.options.end());
    args.push_back("main.c");
    DriverResult r = t.run(args, {}, c.prog);
    std::string label = c.chip + " " + c.symbols;
    EXPECT_EQ(r.status, c.status) << label << "\n" << r.all();
    for (const std::string &m : c.messages)
      EXPECT_TRUE(contains(r.all(), m)) << label << ": " << m << "\n" << r.all();
    // A build expected to end with an error has no final link to look at; its messages are checked
    // by now.
    if (c.status) continue;
    const PassRun *fin = r.find("qvbind", 2);
    ASSERT_TRUE(fin) << label;
    EXPECT_TRUE(fin->has("-pconfig=CONFIG")) << joined(fin);
    std::string startup = t.read("startup.as");
    for (const std::string &w : c.startup)
      EXPECT_TRUE(contains(startup, w)) << label << ": " << w << "\n" << startup;
    // A row without expected text asserts the opposite, that its symbols produced no register at
    // all.
    if (c.startup.empty()) EXPECT_FALSE(contains(startup, "; Config register")) << startup;
  }
  // Without the driver's configuration nothing is written.
  LinkTree t;
  qvtest_writeFile(t.root + "/pre.sym", "__CFG_FOSC$HS 0 ABS 0\n");
  t.reply(t.replies() + "qvbind 1 copy-h+=" + t.root + "/pre.sym\n");
  // The same FOSC symbol that fills CONFIG1H in the table has no effect here, even with
  // --runtime=+config.
  DriverResult r = t.run({"--chip=T18A", "--runtime=+config", "main.c"});
  ASSERT_EQ(r.status, 0) << r.all();
  EXPECT_FALSE(contains(t.read("startup.as"), "; Config register"));
  EXPECT_FALSE(r.find("qvbind", 2)->has("-pconfig=CONFIG"));
}

TEST(Config, MissingDatabaseIsFatal) {
  LinkTree t;
  unlink((t.kor + "/dat/cfgdata/t18a.cfgdata").c_str());
  DriverResult r = t.run({"--chip=T18A", "main.c"});
  EXPECT_EQ(r.status, 1);
  EXPECT_TRUE(contains(r.all(), "(1364) can't open configuration registers data file " + t.kor +
                                    "/dat/cfgdata/t18a.cfgdata"))
      << r.all();
  // The database is needed before the first pass starts, so the record of runs must be empty.
  EXPECT_TRUE(r.runs.empty());
}

// A metadata file with symbols and general attributes.
void writeProgramMetadata(const std::string &path,
                          const std::vector<std::pair<const char *, uint64_t>> &absFunctions,
                          const std::vector<std::pair<const char *, uint64_t>> &attrs) {
  Metadata *md = md_new();
  uint32_t id = 1;
  // f.first + 1 drops the leading underscore, so _isr is stored as isr with _isr beside it; names
  // passed in must begin with one.
  for (const auto &f : absFunctions)
    md_addSymbol(md, md_sym_new(id++, f.first + 1, f.first, 2, f.second, 0x2, "main.c", 1));
  // This function has an address as well, but 0x1 where the others have 0x2; the test checks that
  // the linker is not told to place it.
  md_addSymbol(md, md_sym_new(id++, "plain", "_plain", 2, 0x300, 0x1, "main.c", 2));
  for (const auto &a : attrs)
    md_setGenAttr(md, a.first, a.second);
  ASSERT_TRUE(md_writeFile(md, path.c_str()));
}

TEST(Link, ProgramMetadataShapesTheBuild) {
  {
    // Functions at fixed addresses are placed in the pre-link; the
    // program's errata needs reach the passes after the generator.
    LinkTree t;
    writeProgramMetadata(t.root + "/md.dat", {{"_isr", 0x400}}, {{"any_errata___", 0x4}});
    t.reply(t.replies() + "qvgen18 * copy--md==" + t.root + "/md.dat\n");
    DriverResult r = t.run({"--chip=T18A", "main.c"});
    ASSERT_EQ(r.status, 0) << r.all();
    const PassRun *pre = r.find("qvbind", 1), *fin = r.find("qvbind", 2);
    ASSERT_TRUE(pre && fin);
    EXPECT_TRUE(pre->has("-p_isr_text=400h")) << joined(pre);
    EXPECT_FALSE(pre->has("-p_plain_text=300h"));
    // The final link takes fixed addresses from the _absaddr symbols of the pre-link's symbol
    // file, as PreLinkSymbolsShapeTheFinalLink shows, and this tree supplies none.
    EXPECT_FALSE(fin->has("-p_isr_text=400h"));
    const PassRun *as = r.find("qvasm18", 1);
    ASSERT_TRUE(as);
    EXPECT_TRUE(as->has("--errata=21")) << joined(as);
  }
  {
    // A program calling setjmp gets the module after the metadata run.
    LinkTree t;
    qvtest_writeFile(t.kor + "/sources/c90/common/__setjmp.c", "int setjmp_module;\n");
    // With * the attribute is set on both generator runs, though the module has to be compiled
    // between them for the second to take its .p1 file.
    t.reply(t.replies() + "qvgen18 * md=any_setjmp___:1\n");
    DriverResult r = t.run({"--chip=T18A", "main.c"});
    ASSERT_EQ(r.status, 0) << r.all();
    bool compiled = false;
    for (const PassRun &p : r.runs)
      compiled = compiled || (p.tool == "qvpre" && p.has(t.kor + "/sources/c90/common/__setjmp.c"));
    EXPECT_TRUE(compiled) << r.all();
    EXPECT_TRUE(r.find("qvgen18", 2)->has(t.work + "/__setjmp.p1")) << joined(r.find("qvgen18", 2));
  }
  {
    // Function-level profiling builds its modules first, preprocessing the
    // assembly ones.
    LinkTree t;
    std::string dir = t.kor + "/sources/c90/kor18/profile/";
    tree_mkdirs(dir);
    for (const char *f :
         {"__flp_kor18_data.c", "__flp_kor18_send_entry.as", "__flp_kor18_send_exit.as"})
      qvtest_writeFile(dir + f, "\n");
    DriverResult r = t.run({"--chip=T18A", "--runtime=+flp", "main.c"});
    ASSERT_EQ(r.status, 0) << r.all();
    // A set, because a file may be preprocessed in more than one run; the count of 3 then means
    // that each module was seen.
    std::set<std::string> preprocessed;
    for (const PassRun &p : r.runs)
      if (p.tool == "qvpre")
        for (const char *f :
             {"__flp_kor18_data.c", "__flp_kor18_send_entry.as", "__flp_kor18_send_exit.as"})
          if (p.has(dir + f)) preprocessed.insert(f);
    EXPECT_EQ(preprocessed.size(), 3u) << r.all();
    // They are built before the program's code generation.
    EXPECT_TRUE(r.find("qvasm18", 1)->has(t.work + "/__flp_kor18_send_entry.pre"))
        << joined(r.find("qvasm18", 1));
  }
}

// The start-up code of a default build, kept by "keep": the pre-link's
// (the build stops at a failing pre-link) and the final link's, against
// goldens (QV_UPDATE_GOLDEN=1 rewrites them).
TEST(Link, StartupGoldens) {
  const struct {
    std::string chip, prog, file;
    bool prelink;
  } cases[] = {
      {"T18A", "korc18", "startup_t18a_prelink.as", true},
      {"T18A", "korc18", "startup_t18a_final.as", false},
      {"T14A", "korc", "startup_t14a_final.as", false},
      {"T12A", "korc", "startup_t12a_final.as", false},
  };
  for (const auto &c : cases) {
    LinkTree t;
    if (c.prelink) t.reply(t.replies() + "qvbind 1 exit=1\n");
    DriverResult r = t.run({"--chip=" + c.chip, "main.c"}, {}, c.prog);
    EXPECT_EQ(r.status, c.prelink ? 1 : 0) << r.all();
    std::string got = t.normalise(t.read("startup.as"));
    std::string path = std::string(QV_GOLDEN_DIR) + "/" + c.file;
    // In update mode the file is written just before it is read back, so the comparison passes and
    // only a look at the changed golden shows a difference.
    if (getenv("QV_UPDATE_GOLDEN")) qvtest_writeFile(path, got);
    EXPECT_EQ(got, qvtest_readFile(path)) << c.file;
  }
}

// The shares of the largest free chunk: automatic parts split it evenly,
// the first taking the remainder; too little memory leaves parts out.
TEST(Stacks, SharesOfTheFreeChunk) {
  // 100 to 163 is 100 bytes for three parts, main stack, low stack and heap: 33 each and 1 over,
  // so the main stack gets 34. The stacks take 67 bytes, 100h to 142h, and the heap 143h to 163h.
  // With 2 bytes the share is 0 and the remainder 2 goes to the main stack, leaving the others
  // out. Sizes 10 and 12 end at 100h + 22 - 1 = 115h.
  const struct {
    std::string unused;
    std::vector<std::string> options, startup, finHas, messages;
  } cases[] = {
      {"BANK1 100-163 1",
       {"--std=c99", "--stack=software"},
       {"___sp:\n\tds 34\n", "___intlo_sp:\n\tds 33\n", "___heap_lo:\n\tds\t33\n"},
       {"-ASTACK=0100h-0142h", "-pstack=STACK", "-AHEAP=0143h-0163h", "-pheap=HEAP"},
       {"memory for a heap has been reserved"}},
      {"BANK1 100-101 1",
       {"--std=c99", "--stack=software"},
       {"___sp:\n\tds 2\n",
        "___intlo_sp:\n; No data stack was needed for the low interrupt function"},
       {"-ASTACK=0100h-0101h"},
       {"(1527) auto-sized software stack(s) and/or memory heap will share in 2 byte(s) of memory",
        "(1530) insufficient memory available to allocate to the low priority software stack",
        "(1530) insufficient memory available to allocate to the heap"}},
      // Every size given: nothing is sized automatically.
      {"BANK1 100-1FF 1",
       {"--stack=software:10:12"},
       {"___sp:\n\tds 10\n", "___intlo_sp:\n\tds 12\n", "\tstackhi\tequ\t0115h\n"},
       {"-ASTACK=0100h-0115h"},
       {}},
  };
  for (const auto &c : cases) {
    LinkTree t;
    t.unused(c.unused + "\n");
    // any_heap___ is set in each case, but heap text is expected just in the rows with --std=c99;
    // SizeMessages shows what a default build says to a heap request.
    t.reply(t.replies() + "qvgen18 * md=any_reent___:1 md=any_interrupts___:2 md=any_heap___:1\n");
    std::vector<std::string> args = {"--chip=T18A"};
    args.insert(args.end(), c.options.begin(), c.options.end());
    args.push_back("main.c");
    DriverResult r = t.run(args);
    std::string label = c.unused + " " + c.options.back();
    ASSERT_EQ(r.status, 0) << label << "\n" << r.all();
    std::string startup = t.read("startup.as");
    for (const std::string &w : c.startup)
      EXPECT_TRUE(contains(startup, w)) << label << ": " << w << "\n" << startup;
    const PassRun *fin = r.find("qvbind", 2);
    ASSERT_TRUE(fin);
    for (const std::string &a : c.finHas)
      EXPECT_TRUE(fin->has(a)) << label << ": " << a << "\n" << joined(fin);
    for (const std::string &m : c.messages)
      EXPECT_TRUE(contains(r.all(), m)) << label << ": " << m << "\n" << r.all();
  }
}

TEST(Hex, EngineArgumentsAndConversion) {
  LinkTree t;
  DriverResult r = t.run({"--chip=T18A", "--qvmerge=utility", "--checksum=0-7FF@800", "main.c"});
  ASSERT_EQ(r.status, 0) << r.all();
  const PassRun *merge = r.find("qvmerge");
  ASSERT_TRUE(merge);
  // The checksum covers 0 to 7FF, and qvmerge gets a fill with the same bounds though no --fill
  // was given, so the sum does not depend on unused locations.
  for (const char *a : {"+-ck=0-7FF@800+0w-2g1p0r0s0.1", "-fill=0xFFFF@0x0:0x7FF", "-addressing=1",
                        "-break=300000"})
    EXPECT_TRUE(merge->has(a)) << a << "\n" << joined(merge);
  EXPECT_TRUE(merge->has("-logfile=" + t.work + "/main.hxl"));
  // The conversion's arguments in their order.
  const PassRun *conv = r.find("qvconv");
  ASSERT_TRUE(conv);
  // The first recorded argument is left out. Comparing whole vectors also catches an extra
  // argument or a changed order, which has() would let through.
  std::vector<std::string> got(conv->args.begin() + 1, conv->args.end());
  std::vector<std::string> want = {"-m",
                                   "-PT18A,KOR18",
                                   "--dwarf-use-ranges=auto",
                                   "--dwarf-use-loclists=always",
                                   "--code-spaces=0,4,5",
                                   "--data-spaces=1",
                                   "--code-delta=1",
                                   t.work + "/main.hex",
                                   t.work + "/main.cmf",
                                   "-oelf",
                                   "--dwarf-addr-size=3"};
  EXPECT_EQ(got, want) << joined(conv);
}

TEST(Stacks, AllocationIsTraced) {
  LinkTree t;
  t.unused("BANK1 100-163 1\n");
  // The same inputs as the first row of SharesOfTheFreeChunk, so the traced numbers can be
  // followed there: 100 bytes, three automatic parts of 33, 1 over, 34 + 33 = 67 for the stacks
  // and 33 for the heap.
  t.reply(t.replies() + "qvgen18 * md=any_reent___:1 md=any_interrupts___:2 md=any_heap___:1\n");
  DriverResult r = t.run({"--chip=T18A", "--std=c99", "--stack=software",
                          "--qvdebug=default,out:" + t.root + "/trace.txt", "main.c"});
  ASSERT_EQ(r.status, 0) << r.all();
  std::string trace = qvtest_readFile(t.root + "/trace.txt");
  // intlvls[2] is the high priority level, unused here because any_interrupts___ is 2.
  for (const char *l : {"shallocs.intlvlCnt = 3", "shallocs.autos = 3", "class=BANK1 lo=100 hi=163",
                        "Found chunks", "[100-163]", "maxr->lo = 0x100", "sz = 100", "autosz = 100",
                        "rem = 1", "shallocs.stacks.total = 67", "shallocs.heap.type = AUTO_SIZE",
                        "shallocs.heap.size = 33", "shallocs.stacks.intlvls[2].type = NOT_USED"})
    EXPECT_TRUE(contains(trace, l)) << l << "\n" << trace;
}

} // namespace

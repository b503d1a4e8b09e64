// Chip facts in the pass arguments: predefined macros, code-generator and
// assembler arguments, library names and the memory classes built from the
// fixture devices and the memory options.
#include <gtest/gtest.h>

#include <algorithm>

#include "tree.h"

namespace {

// An empty part counts as found, since find returns 0 for it. The search is case-sensitive and may
// match anywhere in the text.
bool contains(const std::string &s, const std::string &part) {
  return s.find(part) != std::string::npos;
}

// A tree with the fixture devices installed as chip files of their own.
struct ChipTree : Tree {
  // QV_CHIPS_DIR is not defined here, so the build or a header has to supply it. The compiles in
  // this file use these four devices.
  ChipTree() { installChips(QV_CHIPS_DIR, {"t18a", "t18v", "t14a", "t12a"}); }
  // One compile to an object; the run's results.
  DriverResult compile(const std::string &chip, const std::vector<std::string> &more,
                       const std::string &prog = "korc18", bool object = true) {
    // The chip goes first and the source last, so an option in more that names the chip again, as
    // in {"-G", "--chip=T18V"}, comes after this one.
    std::vector<std::string> args = {"--chip=" + chip};
    // Without -C the run is not limited to an object; BadMemoryOptions uses that form.
    if (object) args.push_back("-C");
    args.insert(args.end(), more.begin(), more.end());
    args.push_back("main.c");
    return run(args, {}, prog);
  }
};

// One row of a table: the options to add, the pass to look at, the arguments it must have received
// and those it must not. Rows are brace-initialised by position, so the order of the fields
// matters.
struct ArgCase {
  std::vector<std::string> options;
  std::string tool;
  // Either list may be empty and then checks nothing. An argument named in neither list goes
  // unchecked.
  std::vector<std::string> present, absent;
};

// Runs one row in a tree of its own. ASSERT returns from this function only, so after a failed row
// the caller's loop still goes on to the next one. ASSERT also needs the return type to stay void.
void expectArgs(const ArgCase &c, const std::string &chip, const std::string &prog = "korc18") {
  ChipTree t;
  DriverResult r = t.compile(chip, c.options, prog);
  // Only the first option goes into the label, for example "T18A --errata=+lfsr". The empty test
  // keeps options[0] from being read in a row without options.
  std::string label = chip + " " + (c.options.empty() ? "" : c.options[0]);
  ASSERT_EQ(r.status, 0) << label << "\n" << r.all();
  // The result is null when the pass did not run, so the assertion below must come before the
  // loops that use p.
  const PassRun *p = r.find(c.tool);
  ASSERT_TRUE(p) << label;
  for (const std::string &a : c.present)
    EXPECT_TRUE(p->has(a)) << label << ": missing " << a << " in\n"
                           << [&] {
                                // Operands streamed into an EXPECT are evaluated only when it
                                // fails, so this list, one argument to a line, costs nothing in a
                                // passing run.
                                std::string all;
                                for (const std::string &s : p->args)
                                  all += s + "\n";
                                return all;
                              }();
  for (const std::string &a : c.absent)
    EXPECT_FALSE(p->has(a)) << label << ": unexpected " << a;
}

// The first row is the plain device and the later rows state what one option changes. ROMSIZE
// 32768 is 0x8000 and RAMSIZE 768 is 0x300, the figures PlainChipListLines expects in hex. The
// common area of 96 bytes is 0x60, addresses 0 to 5Fh.
TEST(ChipFacts, MacrosOfTheDevice) {
  // The errata value is a sum of bits: the device has 17, and taking 4000 away leaves 16, so that
  // erratum is the bit of value 1 and its own macro goes with it. With --opt=local the last number
  // of -S grows from 3 to 4, in step with the size of double.
  const ArgCase cases[] = {
      {{},
       "qvpre",
       {"-D__T18A", "-D__T18A__", "-D_T18A", "-SP3,3,3,3,3,3,3", "-S1,2,2,3,4,3,3",
        "-D_ROMSIZE=32768", "-D_RAMSIZE=768", "-D_EEPROMSIZE=0", "-D_COMMON_=1",
        "-D_COMMON_ADDR_=0", "-D_COMMON_SIZE_=96", "-DERRATA_4000_BOUNDARY", "-D_ERRATA_TYPES=17",
        "-D__TRADITIONAL18__=1", "-D_KOR18", "-D__KORC18__", "-D_TKC_", "-D__SIZEOF_FLOAT__=3",
        "-D__SIZEOF_LONG_LONG__=4"},
       {"-D__J_PART", "-D__EXTENDED18__=1"}},
      {{"--isa=xinst"},
       "qvpre",
       {"-D_COMMON_SIZE_=0", "-D__EXTENDED18__=1"},
       {"-D_COMMON_ADDR_=0", "-D_COMMON_ADDR_=96"}},
      {{"--opt=local"}, "qvpre", {"-S1,2,2,3,4,3,4", "-D__SIZEOF_DOUBLE__=4"}, {}},
      {{"--runtime=-cmacros"},
       "qvpre",
       {"-D_ROMSIZE=32768", "-D_KOR18", "-S1,2,2,3,4,3,3"},
       {"-D__KORC18__", "-D_TKC_", "-D__SIZEOF_INT__=2", "-D_HAS_INT24"}},
      {{"--errata=-4000"}, "qvpre", {"-D_ERRATA_TYPES=16"}, {"-DERRATA_4000_BOUNDARY"}},
  };
  for (const ArgCase &c : cases)
    expectArgs(c, "T18A");
}

// The same errata value reaches the generator in hex and the assembler in decimal: 0x11 is 17.
// Adding lfsr sets the bit 4, which gives 0x15, and takes -MLFSROK away.
TEST(ChipFacts, GeneratorAndAssemblerArguments) {
  // Library names follow the options: the ending sz becomes sp with --opt=speed, and d24-f24
  // becomes d32-f32 with --std=c99. COMRAM starts at 01h while ABS1 starts at 00h, so address 0
  // belongs to the absolute class but not to the allocatable one.
  const ArgCase cases[] = {
      {{},
       "qvgen18",
       {"-MLFSROK", "-Pcp=2", "-Perrata=0x11", "-PKORT18A", "-PMS0:code:0@CODE=00h-03FFFhx2",
        "-PMS4:config:0@CONFIG=0300000h-030000Dh", "-PMS5:idloc:0@IDLOC=0200000h-0200007h",
        "-PMS1:data:8@COMRAM=01h-05Fh", "-PMS1:data:8000@BANK0=060h-0FFh",
        "-PMS1:data:10000@BANK1=0100h-01FFh", "-PMS1:data:20000@BANK2=0200h-02FFh",
        "-PMS1:data:0@ABS1=00h-02FFh", "$KOR/lib/c90/kor18-intlib-qrx-d24-f24-sz.lpp",
        "$KOR/lib/c90/kor18-stdlib-qrx-d24-f24-sz.lpp"},
       {"-MIEEE_FLT", "-Pramsize=0x2FF", "-MSPEEDOPT"}},
      {{"--errata=+lfsr", "--opt=speed"},
       "qvgen18",
       {"-MSPEEDOPT", "-Perrata=0x15", "$KOR/lib/c90/kor18-stdlib-qrx-d24-f24-sp.lpp"},
       {"-MLFSROK"}},
      {{"--std=c99"},
       "qvgen18",
       {"-MIEEE_DBL", "-MIEEE_FLT", "$KOR/lib/c99/kor18-stdlib-qrx-d32-f32-sz.lpp"},
       {}},
      {{"--opt=speed"}, "qvasm18", {"-mcpu=T18A", "--errata=17", "-no_pa", "--xident"}, {}},
      {{"--isa=xinst"}, "qvasm18", {"--xinst"}, {"-no_pa"}},
  };
  // This loop does not go through expectArgs, because the library paths contain the root of the
  // tree, which is known only once the tree exists.
  for (const ArgCase &c : cases) {
    // The table is const, so the paths are rewritten in a copy.
    ArgCase k = c;
    // Four characters, the length of $KOR, are replaced by a marker here and the marker by the
    // real root below: $KOR/lib becomes __KOR__/lib and then t.kor followed by /lib.
    for (std::string &a : k.present)
      if (a.compare(0, 4, "$KOR") == 0) a = std::string("__KOR__") + a.substr(4);
    ChipTree t;
    DriverResult r = t.compile("T18A", k.options);
    // Here ASSERT stands in the test body itself, so a failed row ends the whole test and the rows
    // after it do not run.
    ASSERT_EQ(r.status, 0) << r.all();
    const PassRun *p = r.find(k.tool);
    ASSERT_TRUE(p);
    // Taken by value, since the next line may change it.
    for (std::string a : k.present) {
      // 7 is the length of the marker __KOR__.
      if (a.compare(0, 7, "__KOR__") == 0) a = t.kor + a.substr(7);
      EXPECT_TRUE(p->has(a)) << k.tool << ": missing " << a;
    }
    for (const std::string &a : k.absent)
      EXPECT_FALSE(p->has(a)) << k.tool << ": unexpected " << a;
  }
}

// The ranges in the options are hex and inclusive. For --ram=0-5F,180-27F the second range is cut
// at the bank border 200h into 180-1FF and 200-27F. Both parts are 80h long and adjoin, so RAM
// shows them as 0180h-01FFhx2. Nothing of BANK0, 60h to FFh, is left, so its class must not
// appear.
TEST(ChipMemory, OptionsShapeTheClasses) {
  // The x2 form needs two blocks of equal size. Once 7F0-7FF is removed, or the start moves to
  // 200h, the first half of the code space differs from the second and each range is written out.
  // The debugger row takes 2F4h-2FFh, 12 bytes, from BANK2 and 7DC0h-7FFFh, 240h bytes, from CODE.
  const ArgCase cases[] = {
      // A replaced RAM range across banks 1 and 2: each bank its part.
      {{"--ram=0-5F,180-27F"},
       "qvgen18",
       {"-PMS1:data:10000@BANK1=0180h-01FFh", "-PMS1:data:20000@BANK2=0200h-027Fh",
        "-PMS1:data:0@RAM=0180h-01FFhx2", "-PMS1:data:0@ABS1=00h-05Fh,0180h-027Fh",
        "-PMS1:data:0@BIGRAM=01h-05Fh,0180h-027Fh"},
       {"-PMS1:data:8000@BANK0=060h-0FFh"}},
      {{"--rom=default,-7F0-7FF"},
       "qvgen18",
       {"-PMS0:code:0@CODE=00h-07EFh,0800h-03FFFh,04000h-07FFFh"},
       {}},
      // A removal over the configuration words leaves them alone.
      {{"--rom=default,-300000-30000D"},
       "qvgen18",
       {"-PMS4:config:0@CONFIG=0300000h-030000Dh"},
       {}},
      {{"--codeoffset=200"}, "qvgen18", {"-PMS0:code:0@CODE=0200h-03FFFh,04000h-07FFFh"}, {}},
      // The debugger's memory is taken from every class of its space.
      {{"--debugger=vanta2"},
       "qvgen18",
       {"-PMS1:data:20000@BANK2=0200h-02F3h", "-PMS0:code:0@CODE=00h-03FFFh,04000h-07DBFh"},
       {}},
  };
  for (const ArgCase &c : cases)
    expectArgs(c, "T18A");
}

// Each bad value must end the run with its own numbered message before a pass is started. An
// offset of zero is the contrast at the end: it draws a message, yet the compile succeeds.
TEST(ChipMemory, BadMemoryOptions) {
  const struct {
    std::vector<std::string> options;
    // Only the start of the message, number included, so wording that follows it may change.
    std::string text;
  } cases[] = {
      {{"--ram=none"}, "(896) no memory ranges specified for data space"},
      {{"--rom=none"}, "(897) no memory ranges specified for program space"},
      {{"--ram=+F000-F0FF"}, "(1054) additional RAM range out of bounds"},
      {{"--rom=+900000-900010"}, "(1411) additional ROM range out of bounds"},
      {{"--codeoffset=zz"}, "(928) bad \"--codeoffset\" option value"},
  };
  for (const auto &c : cases) {
    ChipTree t;
    // The last argument leaves out -C, so these runs ask for more than an object.
    DriverResult r = t.compile("T18A", c.options, "korc18", false);
    EXPECT_EQ(r.status, 1) << c.options[0] << "\n" << r.all();
    EXPECT_TRUE(contains(r.all(), c.text)) << c.options[0] << "\n" << r.all();
    // No recorded run at all, which shows that the options are checked ahead of the first pass.
    EXPECT_TRUE(r.runs.empty()) << c.options[0];
  }
  // Zero is a valid number, unlike zz above, so status 0 is expected together with message 1472.
  ChipTree t;
  DriverResult r = t.compile("T18A", {"--codeoffset=0"});
  EXPECT_EQ(r.status, 0) << r.all();
  EXPECT_TRUE(
      contains(r.all(), "(1472) --CODEOFFSET option ignored: duplicate or conflicting option"))
      << r.all();
}

// Memory here is in banks of 80h. RAM lists the banks without the common area, while ABS1 includes
// it, so 020h-06Fh grows to 020h-07Fh. ENTRY is eight blocks of 100h, which cover the 800h words
// of CODE.
TEST(MidRange, ClassesArgumentsAndMacros) {
  // Adjoining ranges are joined even over a bank border: in SFR, 0F0h-0FFh ends bank 1 and
  // 0100h-011Fh starts bank 2, giving 0F0h-011Fh. A single address is still written as a range, as
  // in 02007h-02007h.
  const ArgCase cases[] = {
      {{},
       "qvgen",
       {"-PMS0:code:0@CODE=00h-07FFh", "-PMS0:code:0@ENTRY=00h-0FFhx8",
        "-PMS1:data:0@COMMON=070h-07Fh", "-PMS1:data:0@BANK0=020h-06Fh",
        "-PMS1:data:0@BANK1=0A0h-0EFh", "-PMS1:data:0@BANK2=0120h-016Fh",
        "-PMS1:data:0@BANK3=01A0h-01EFh",
        "-PMS1:data:0@RAM=020h-06Fh,0A0h-0EFh,0120h-016Fh,01A0h-01EFh",
        "-PMS1:data:0@ABS1=020h-07Fh,0A0h-0EFh,0120h-016Fh,01A0h-01EFh",
        "-PMS1:data:0@SFR=00h-01Fh,080h-09Fh,0F0h-011Fh,0170h-019Fh,01F0h-01FFh",
        "-PMS4:config:0@CONFIG=02007h-02007h", "-PMS5:idloc:0@IDLOC=02000h-02003h"},
       {"-MSPEEDOPT", "-MLFSROK"}},
      {{},
       "qvgen",
       {"-PMS0:code:0@STRCODE=00h-07FFh", "-PMS0:code:0@STRING=00h-0FFhx8",
        "-PMS0:code:0@CONST=00h-0FFhx8"},
       {}},
      {{"--opt=speed"}, "qvgen", {"-MSPEEDOPT"}, {}},
      {{"--opt=speed"}, "qvasm", {"-mcpu=T14A", "-no_pa", "--xident"}, {}},
      {{},
       "qvpre",
       {"-D__T14A", "-D_T14A", "-D_ROMSIZE=2048", "-D_EEPROMSIZE=0", "-D_KOR14", "-D__KORC__",
        "-S1,2,2,3,4,3,3"},
       {"-D__KORC18__", "-D_KOR18"}},
  };
  // The program korc runs qvgen and qvasm, where korc18 runs qvgen18 and qvasm18, so the tool
  // names in the rows have to match the program passed here.
  for (const ArgCase &c : cases)
    expectArgs(c, "T14A", "korc");
  // A baseline core enters code in the first 0x100 words of each page.
  expectArgs({{}, "qvgen", {"-PMS0:code:0@ENTRY=00h-0FFh,0200h-02FFh"}, {}}, "T12A", "korc");
}

// Options this core cannot honour are reported but do not stop the compile. The generator must
// then get the model used instead, here the compiled stack.
TEST(MidRange, LibrariesAndRefusedModels) {
  ChipTree t;
  DriverResult r = t.compile("T14A", {"--stack=software", "--runtime=+plib"}, "korc");
  ASSERT_EQ(r.status, 0) << r.all();
  EXPECT_TRUE(contains(r.all(), "(1313) stack sub-options (\"software\") ignored")) << r.all();
  EXPECT_TRUE(contains(r.all(), "(1370) peripheral library support is not available for the T14A"))
      << r.all();
  const PassRun *gen = r.find("qvgen");
  ASSERT_TRUE(gen);
  // The library is looked for under the family name kor1x, not under one made from the chip.
  EXPECT_TRUE(gen->has(t.kor + "/lib/c90/kor1x-stdlib-qrx-d24-f24-sz.lpp"));
  EXPECT_TRUE(gen->has("--stack=compiled"));
  // This replaces the result that gen was taken from, so gen is not used beyond this point.
  r = t.compile("T14A", {"--heap=10"}, "korc");
  EXPECT_TRUE(contains(r.all(), "(1525) selected language standard or device does not support"))
      << r.all();
}

// The base given as 0x100 reaches the generator as hex without its prefix, 100. A bad base is an
// error on the T18V, but on the T18A the whole sub-option is ignored with a message and the
// compile goes on.
TEST(Interrupts, VectorOptionsReachTheGenerator) {
  const struct {
    std::string chip;
    std::vector<std::string> options;
    std::vector<std::string> present;
    // Empty when the row expects no particular message.
    std::string message;
    // The exit status expected; it also decides below whether arguments are compared.
    int status;
  } cases[] = {
      {"T18V", {"--runtime=+ivt:0x100"}, {"--ivtinit=100", "--undefints=reset"}, "", 0},
      {"T18V",
       {"--runtime=+ivt:4"},
       {"--ivtinit=default"},
       "(2022) runtime sub-option \"ivt\" specifies a base address (0x4)",
       1},
      {"T18V",
       {"--runtime=+ivt:0x10z"},
       {"--ivtinit=none"},
       "(2021) invalid runtime \"ivt\" sub-option argument (0x10z)",
       1},
      {"T18A",
       {"--runtime=+ivt:0x100"},
       {"--ivtinit=none", "--undefints=ignore"},
       "(1309) ignoring invalid runtime \"ivt\" sub-option argument (0x100)",
       0},
      {"T18V",
       {"--runtime=+ivt:abc"},
       {},
       "(2021) invalid runtime \"ivt\" sub-option argument (abc)",
       1},
      {"T18V", {"-G", "--chip=T18V"}, {"--undefints=swbp"}, "", 0},
      {"T18V", {}, {"--irq=0,SWINT", "--irq=4,INT0", "--irq=6,TMR0", "--ivtbase=8"}, "", 0},
  };
  for (const auto &c : cases) {
    ChipTree t;
    DriverResult r = t.compile(c.chip, c.options);
    std::string label = c.chip + " " + (c.options.empty() ? "" : c.options[0]);
    EXPECT_TRUE(c.message.empty() || contains(r.all(), c.message)) << label << "\n" << r.all();
    // A rejected option must stop the run before the generator, so there are no arguments to
    // compare and the row ends here.
    if (c.status) {
      EXPECT_EQ(r.status, 1) << label;
      EXPECT_FALSE(r.find("qvgen18")) << label;
      continue;
    }
    ASSERT_EQ(r.status, 0) << label << "\n" << r.all();
    // The arguments of the generator and of the front end are pooled, so a row does not have to
    // say which of the two passes receives an option.
    std::vector<std::string> all;
    for (const PassRun &p : r.runs)
      if (p.tool == "qvgen18" || p.tool == "qvfront")
        all.insert(all.end(), p.args.begin(), p.args.end());
    for (const std::string &a : c.present)
      EXPECT_NE(std::find(all.begin(), all.end(), a), all.end()) << label << ": missing " << a;
  }
  // A mid-range core has no reset instruction.
  expectArgs({{"--undefints=reset"}, "qvgen", {"--undefints=selfjmp"}, {}}, "T14A", "korc");
}

// The page is written by an information run, without a source or a compile.
TEST(Interrupts, SourcesOnTheChipPage) {
  ChipTree t;
  DriverResult r = t.run({"--chipinfohtml"});
  ASSERT_EQ(r.status, 0) << r.all();
  std::string page = t.read("chips/t18v.html");
  size_t at = page.find("Interrupt Sources</h3>");
  ASSERT_NE(at, std::string::npos) << page;
  // Cutting the page at the heading keeps text in front of it from satisfying the searches. Each
  // fragment is looked for from the start of the section, so their order is not checked.
  std::string section = page.substr(at);
  for (const char *s :
       {"<pre>\tvoid __interrupt(irq(SWINT)) isr0(void) {\n\t\t// do stuff\n\t}</pre>",
        "\t\t\tcase IRQ_HLVD:\n\t\t\t\t// do High/low-voltage detect stuff\n",
        "\t\t\tcase IRQ_CSW:\n", "\t\t\tdefault:\n\t\t\t\t// do any other stuff\n",
        "<tr><td><b>IRQ</b></td><td></td><td><b><code>__irq()</code> Argument</b></td>",
        "<tr><td>4</td><td></td><td>INT0</td><td></td><td>IRQ_INT0</td><td></td><td>External "
        "interrupt 0</td></tr>",
        // The gap at number 5.
        "<tr><td>5</td><td></td><td>None</td><td></td><td>N/A</td><td></td><td>N/A</td></tr>"})
    EXPECT_NE(section.find(s), std::string::npos) << s << "\n" << section;
  // Three cases at the most, the first example's source not among them.
  EXPECT_EQ(section.find("case IRQ_INT0"), std::string::npos);
  EXPECT_EQ(section.find("case IRQ_SWINT"), std::string::npos);
  // A chip without an interrupt-source table has no section.
  EXPECT_EQ(t.read("chips/t18a.html").find("Interrupt Sources"), std::string::npos);
}

// The map is written by hand with one class for each kind of memory to be summed: code, common
// RAM, a bank and the configuration words. CODE has two entries, so its lengths must be added up.
TEST(ChipMemory, MemmapSummaryOverTheClasses) {
  ChipTree t;
  t.write("fx.map", "Linker map\n"
                    "  TOTAL  Name  Link  Load  Length  Space\n"
                    "\tCLASS\tCODE\n"
                    "\t\ttext  100  100  40  0\n"
                    "\t\tinit  0  0  8  0\n"
                    "\n"
                    "\tCLASS\tCOMRAM\n"
                    "\t\trbss  1  1  10  1\n"
                    "\n"
                    "\tCLASS\tBANK1\n"
                    "\t\tbss1  100  100  20  1\n"
                    "\n"
                    "\tCLASS\tCONFIG\n"
                    "\t\tconfig  300000  300000  2  4\n"
                    "\n"
                    "SEGMENTS\n");
  DriverResult r = t.run({"--chip=T18A", "--memmap=fx.map"});
  ASSERT_EQ(r.status, 0) << r.all();
  size_t at = r.all().find("Memory Summary:");
  ASSERT_NE(at, std::string::npos) << r.all();
  // The comparison starts at the heading, which keeps whatever is printed before it out of the
  // golden file.
  std::string got = r.all().substr(at);
  std::string path = std::string(QV_GOLDEN_DIR) + "/memmap_t18a.txt";
  // It is enough that the variable exists, whatever its value. The file is rewritten before it is
  // read, so the comparison then passes and the new text has to be checked by eye.
  if (getenv("QV_UPDATE_GOLDEN")) qvtest_writeFile(path, got);
  EXPECT_EQ(got, qvtest_readFile(path));
}

// Sizes in the list are hex: 8000 is 32768 and 300 is 768. The newlines at both ends of each text
// make it match a complete line only.
TEST(ChipFacts, PlainChipListLines) {
  ChipTree t;
  DriverResult r = t.run({"--chipinfo"});
  ASSERT_EQ(r.status, 0) << r.all();
  for (const char *l : {"\n;name:romsize:ramsize\n", "\nT18A:8000:300\n", "\nT18V:10000:400\n"})
    EXPECT_TRUE(contains(r.out, l)) << l << "\n" << r.out;
  r = t.run({"--chipinfo"}, {}, "korc");
  for (const char *l : {"\n;name:romsize:ramsize\n", "\nT14A:800:0\n", "\nT12A:400:0\n"})
    EXPECT_TRUE(contains(r.out, l)) << l << "\n" << r.out;
  // The chips listed depend on the program name, so korc must leave out the 18-series devices
  // installed in the same tree.
  EXPECT_FALSE(contains(r.out, "T18A"));
}

} // namespace

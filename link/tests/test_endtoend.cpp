// qvasm objects through qvbind: the linked object, symbol file, map, CMF
// file and raw image of a two-object program, argument files, and the
// options a driver passes.
#include <fstream>
#include <map>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

#include "cmdline.h"

#include "link_fixture.h"

namespace {

// Assembles a fixed two-object program before each test, links it, and compares what the linker
// writes with exact bytes and text. SetUp leaves a.obj and b.obj in the scratch directory, and
// full_args asks for the object, map, symbol and CMF files in one link. Other tests pass options
// of their own, replace or add objects, or feed the output of one link to a second link or to the
// simulator.
const char *a_src =
    "psect text,class=CODE,delta=2\nglobal _main,_f\n_main: call _f\ngoto _main\nend _main\n";
const char *b_src = "psect text,class=CODE,delta=2\nglobal _f\n_f: retlw 7\n";

class EndToEnd : public LinkTest {
protected:
  // The base SetUp comes first because it creates dir, which write and assemble need.
  void SetUp() override {
    LinkTest::SetUp();
    write("a.as", a_src);
    write("b.as", b_src);
    assemble("a.as");
    assemble("b.as");
  }
  // a.obj stands before b.obj, which puts its two words at 0 and 1 and _f at 2; swapping them
  // would change the addresses expected below.
  std::vector<std::string> full_args() const {
    return {"-Ptext=0",    "-VER=QV8^Compiler#kor##V2.40",
            "-Mmap",       "-H+l.sym",
            "--cmf=l.cmf", "-Ol.obj",
            "a.obj",       "b.obj"};
  }
};

// Cuts out the text from the first match of from up to, but not including, the next match of to.
// An empty or absent to runs to the end, and an absent from gives an empty string, so a lost
// heading fails the comparison.
std::string sect(const std::string &text, const std::string &from, const std::string &to) {
  size_t a = text.find(from);
  if (a == std::string::npos) return "";
  size_t b = to.empty() ? std::string::npos : text.find(to, a);
  return text.substr(a, b == std::string::npos ? std::string::npos : b - a);
}

TEST_F(EndToEnd, LinkedObjectHoldsRelocatedCodeAndNoRelocations) {
  RunResult r = link(full_args());
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  auto recs = out_records(read("l.obj"));
  auto arecs = out_records(read("a.obj"));
  ASSERT_FALSE(recs.empty());
  EXPECT_EQ(recs[0].kind, 7);
  EXPECT_EQ(recs[0].body, arecs[0].body);
  std::vector<std::string> texts;
  bool psect_text = false, start = false, sym = false;
  for (auto &x : recs) {
    EXPECT_NE(x.kind, 3) << "no RELOC in a linked object";
    if (x.kind == 1) texts.push_back(x.body);
    if (x.kind == 2 && x.body == std::string("\xC0\x00text\x00", 7)) psect_text = true;
    if (x.kind == 5 && x.body == std::string("\0\0\0\0text\0", 9)) start = true;
    if (x.kind == 4) sym = true;
  }
  EXPECT_TRUE(psect_text && start && sym);
  ASSERT_EQ(texts.size(), 2u);
  // Four address bytes, the psect name, then the code with the low byte first: 02 20 is 0x2002,
  // the call to word 2, and 00 28 is 0x2800, the goto to word 0.
  EXPECT_EQ(texts[0], std::string("\0\0\0\0text\0\x02\x20\x00\x28", 13));
  // The address counts bytes: word 2 with delta 2 gives 4.
  EXPECT_EQ(texts[1], std::string("\x04\0\0\0text\0\x07\x34", 11));
  EXPECT_EQ(recs.back().kind, 6);
}

TEST_F(EndToEnd, SymbolFileInSlotOrder) {
  ASSERT_EQ(link(full_args()).status, 0);
  EXPECT_EQ(read("l.sym"),
            "_f 2 0 CODE 0\n_main 0 0 CODE 0\n__Htext 3 0 CODE 0\n__Ltext 0 0 CODE 0\n"
            "__Hspace_0 3 0 ABS 0\n__Lspace_0 0 0 ABS 0\n%segments\ntext 0 5 CODE 0 0\n"
            "%locals\n");
}

TEST_F(EndToEnd, MapHeadingsTotalsSegmentsAndSymbols) {
  ASSERT_EQ(link(full_args()).status, 0);
  std::string map = read("map");
  EXPECT_EQ(map.rfind("Torvane Obrin QV8 Compiler V2.40\n\nLinker command line:\n", 0), 0u) << map;
  EXPECT_NE(map.find("Object code version is 3.11\n"), std::string::npos);
  EXPECT_NE(map.find("Machine type is K14A\n"), std::string::npos);
  EXPECT_EQ(sect(map, "TOTAL", "SEGMENTS"),
            "TOTAL           Name                               Link     Load   Length     Space\n"
            "        CLASS   CODE           \n"
            "                text                                  0        0        3         0\n"
            "\n\n\n");
  EXPECT_EQ(sect(map, "SEGMENTS", "Symbol Table"),
            "SEGMENTS        Name                           Load    Length   Top    Selector   "
            "Space  Class\n\n"
            "                text                           000000  000003  000003         0       "
            "0  CODE    \n"
            "\n\n                                  ");
  EXPECT_EQ(sect(map, "Symbol Table", ""), "Symbol Table\n\n__Hspace_0 (abs) 3  __Htext    text  3 "
                                           " __Lspace_0 (abs) 0  __Ltext    text  0\n"
                                           "_f         text  2  _main      text  0\n");
  // Every symbol-file value is found in the map's table: entries are
  // name, psect and value.
  std::istringstream table(sect(map, "Symbol Table\n", ""));
  std::map<std::string, std::string> values;
  std::string tok, ps, val;
  // Drops the two words of the heading, "Symbol" and "Table", so that the triples start at the
  // first entry.
  table >> tok >> tok;
  while (table >> tok >> ps >> val)
    values[tok] = val;
  std::ifstream sym(path("l.sym"));
  std::string line;
  int checked = 0;
  while (std::getline(sym, line)) {
    if (line == "%segments") break;
    std::istringstream w(line);
    std::string name, value;
    w >> name >> value;
    // Asked before the lookup below, as operator[] would add a missing name with an empty value.
    ASSERT_TRUE(values.count(name)) << name;
    EXPECT_EQ(values[name], value) << name;
    checked++;
  }
  // Keeps the loop from passing on an empty symbol file.
  EXPECT_EQ(checked, 6);
}

TEST_F(EndToEnd, CmfSectionsAndRecords) {
  ASSERT_EQ(link(full_args()).status, 0);
  std::string cmf = read("l.cmf");
  EXPECT_EQ(cmf.rfind("%CMF\n", 0), 0u);
  size_t at = 0;
  for (const char *m : {"%PSECTS", "%UNUSED", "%LINETAB", "%SYMTAB", "%SPLITSTAB", "%DABS",
                        "%SEGMENTS", "%NOTES"}) {
    size_t p = cmf.find(std::string("\n") + m + "\n", at);
    ASSERT_NE(p, std::string::npos) << m;
    // Going on one character past the start of the match, not behind its end, lets the newline
    // that closes one heading also open the next when a section is empty. Moving only forward also
    // checks the order of the sections.
    at = p + 1;
  }
  // Here _f is 4, a byte address, where the symbol file gives word 2.
  for (const char *line : {"$a.obj\ntext CODE 0 0 0 2 2 1\n", "$b.obj\ntext CODE 0 2 2 1 2 1\n",
                           "\n_f 4 0 CODE 0 text b.obj\n", "\ntext 0 0 0 3 2\n"})
    EXPECT_NE(cmf.find(line), std::string::npos) << line;
}

TEST_F(EndToEnd, LineTableFromLineInformation) {
  // Replaces the a.obj from SetUp by one assembled with -V; b.obj stays as it was.
  assemble("a.as", "K14A", {"-V"});
  ASSERT_EQ(link(full_args()).status, 0);
  std::string cmf = read("l.cmf");
  char cwd[4096];
  // The file names are expected with links resolved, which matters where the scratch directory is
  // reached through a symbolic link; a failed realpath falls back to dir.
  std::string real = realpath(dir.c_str(), cwd) ? cwd : dir;
  EXPECT_NE(cmf.find("%LINETAB\n$a.obj\n0 text CODE >3:" + real + "/a.as\n1 text CODE >4:" + real +
                     "/a.as\n"),
            std::string::npos)
      << cmf;
}

TEST_F(EndToEnd, BinaryImageAndBaseBelowCode) {
  RunResult r = link({"-Ptext=0", "-C0", "a.obj", "b.obj"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(read("l.bin"), std::string("\x02\x20\x00\x28\x07\x34", 6));
  // Without this the last check would find the image of the first link.
  qvtest_removeTree(path("l.bin"));
  r = link({"-Ptext=0", "-C100h", "a.obj", "b.obj"});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("file base of 0100h"), std::string::npos) << r.err;
  EXPECT_EQ(access(path("l.bin").c_str(), F_OK), -1);
}

TEST_F(EndToEnd, ArgumentFileAndStandardInputGiveTheSameOutputs) {
  // The blank in the name shows whether an argument survives being written to the file and read
  // back as one.
  std::string sub = "in dir";
  ASSERT_EQ(mkdir(path(sub).c_str(), 0777), 0);
  for (const char *f : {"a.obj", "b.obj"})
    write(sub + "/" + f, read(f));
  FILE *f = fopen(path("cmd").c_str(), "w");
  for (std::string a : {"-Ptext=0", "-Mm", "-H+s.sym", "-Oo.obj", "in dir/a.obj", "in dir/b.obj"})
    ASSERT_NE(cmdline_writeArg(f, a.c_str()), 0);
  // Closing flushes the buffered arguments, which the linker could otherwise miss.
  fclose(f);
  RunResult r = link({"@cmd"});
  ASSERT_EQ(r.status, 0) << r.err;
  std::string obj = read("o.obj"), sym = read("s.sym"), map = read("m");
  ASSERT_FALSE(obj.empty());
  // The first outputs are kept in memory and their files removed, so the second run cannot pass on
  // leftovers.
  for (const char *o : {"o.obj", "s.sym", "m"})
    unlink(path(o).c_str());
  std::string sh = "cd '" + dir + "' && '" + stage_bin("qvbind") + "' < cmd > /dev/null";
  ASSERT_EQ(system(sh.c_str()), 0);
  EXPECT_EQ(read("o.obj"), obj);
  EXPECT_EQ(read("s.sym"), sym);
  EXPECT_EQ(read("m"), map);
}

TEST_F(EndToEnd, NewUserOptions) {
  RunResult r = link({"--ver"});
  EXPECT_EQ(r.status, 0);
  EXPECT_FALSE(r.out.empty());
  r = link({"-Ptext=0", "-h+l.sym", "-cs", "-z", "-w9", "--disl=596:off", "-E1", "a.obj", "b.obj"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(read("l.sym").find("_main 0 0 CODE 0\n"), std::string::npos);
}

TEST_F(EndToEnd, SymbolOnlyObjectSuppliesAddresses) {
  ASSERT_EQ(link({"-Ptext=0", "-F", "-Ob.syf", "a.obj", "b.obj"}).status, 0);
  write("main.as", "psect text,class=CODE,delta=2\nglobal _go,_f\n_go: call _f\n");
  assemble("main.as");
  RunResult r = link({"-Ptext=10h", "-Om.obj", "main.obj", "b.syf"});
  EXPECT_EQ(r.status, 0) << r.err;
  std::vector<std::string> texts;
  for (auto &x : out_records(read("m.obj")))
    if (x.kind == 1) texts.push_back(x.body);
  // Only main.obj's code, calling _f at word 2 of the earlier link.
  ASSERT_EQ(texts.size(), 1u);
  // Word 10h with delta 2 is byte address 20h.
  EXPECT_EQ(texts[0], std::string("\x20\0\0\0text\0\x02\x20", 11));
}

TEST_F(EndToEnd, WidthAboveNineSetsTheMapWidth) {
  // An entry such as "__Hspace_0 (abs) 3" has 18 characters, more than the width of 12, and must
  // still be printed whole.
  ASSERT_EQ(link({"-Ptext=0", "-W12", "-Mmap", "a.obj", "b.obj"}).status, 0);
  std::string map = read("map");
  // One entry a line, and no centring of the heading.
  EXPECT_NE(map.find("\nSymbol Table\n\n__Hspace_0 (abs) 3\n__Htext    text  3\n"),
            std::string::npos)
      << map;
}

TEST_F(EndToEnd, LinkedProgramRunsInTheSimulator) {
  std::string ksim = std::string(QV_BUILD_DIR) + "/tools/ksim/ksim";
  if (access(ksim.c_str(), X_OK) != 0) GTEST_SKIP() << "ksim not built";
  // _f returns 7 in W through retlw and movwf stores it at 30h; the loop at _done gives the
  // simulator a fixed place to stop.
  write("p.as", "psect text,class=CODE,delta=2\nglobal _main,_f,_done\n_main: call _f\nmovwf 30h\n"
                "_done: goto _done\nend _main\n");
  assemble("p.as");
  ASSERT_EQ(link({"-Ptext=0", "-H+k.sym", "-Ok.obj", "p.obj", "b.obj"}).status, 0);
  // The wrong value 8 must give status 1, which proves that the simulator really compares.
  for (auto [value, status] : std::vector<std::pair<std::string, int>>{{"7", 0}, {"8", 1}}) {
    RunResult r = qvtest_run({ksim, "--core", "m14", "--chip",
                              std::string(QV_SOURCE_DIR) + "/tools/ksim/tests/chips/m14.ini",
                              "--device", "KM14A", "--obj", path("k.obj"), "--sym", path("k.sym"),
                              "--stop-at", "_done", "--expect", "0x30=" + value});
    EXPECT_EQ(r.status, status) << r.out << r.err;
  }
}

} // namespace

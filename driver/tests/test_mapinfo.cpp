// The map reader and the reports printed from memory models built here:
// header columns, unknown classes, units and ranges, malformed maps, the
// hex usage map and digests, the summary files, memory.xml and the module
// report.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "../../common/tests/run_program.h"
#include "alert.h"
#include "cmf.h"
#include "driver.h"
#include "mapinfo.h"
#include "memspace.h"
#include "strcache.h"
#include "symt.h"

namespace {

// Gathers whatever the alert hook is handed: warnings, and also the reports, which reach the hook
// when their FILE argument is null. It sits at file scope because the hook is a plain function
// with no context argument. Text accumulates, so a test clears it before each report it wants to
// compare.
std::string out;
void capture(const char *line) {
  out += line;
}

class MapInfo : public ::testing::Test {
protected:
  std::string dir;
  mem_space *spaces = nullptr;
  // The hook, the error limit, the output names and the summary path are process-wide, so each
  // test sets them afresh. The error limit is raised so that the many deliberate complaints do not
  // end the run.
  void SetUp() override {
    dir = qvtest_tempDir();
    out.clear();
    alert_setOutputHook(capture);
    set_maxerrors(1u << 30);
    output_dir = cache_string(dir.c_str());
    output_base = "prog.hex";
    // MemoryXml points this global at its own paths, so it is reset here for whichever test runs
    // next.
    co.s_summarydir = nullptr;
  }
  // Frees whatever list the test left in spaces, which is null for a test that built no model. A
  // test that frees the list itself must therefore null the pointer.
  void TearDown() override {
    free_space_list(spaces);
    alert_setOutputHook(nullptr);
    qvtest_removeTree(dir);
  }
  // The local t is only a template. Later calls must use the returned entry, which belongs to the
  // spaces list and is freed with it.
  mem_space *space(const char *name, const char *name2, uint32_t number, uint32_t unit) {
    mem_space t{};
    t.name = cache_string(name);
    t.name2 = cache_string(name2);
    t.number = number;
    t.unit = unit;
    return add_memory_space(&spaces, &t);
  }
  // Both lo and hi belong to the range, so a class of n units from 0 ends at n - 1. The class
  // takes its unit from the space it is added to.
  void cls(mem_space *s, const char *name, uint32_t lo, uint32_t hi) {
    mem_class *c = add_class(s, cache_string(name), s->unit, 0, 0, 0);
    class_add_range(c, RANGE_ALL, lo, hi, 0);
  }
  // Program space holds 0x7FF + 1 = 2048 bytes and data space 0x7F - 0x20 + 1 = 96. The totals
  // expected by the reports below follow from these two ranges.
  void model() {
    cls(space("CODE", "Program space", 0, UNIT_BYTE), "CODE", 0, 0x7FF);
    mem_space *d = space("DATA", "Data space", 1, UNIT_BYTE);
    cls(d, "RAM", 0x20, 0x7F);
    add_class(d, cache_string("EMPTY"), UNIT_BYTE, 0, 0, 0); // no ranges
  }
  // Passes the address of spaces because the reader may add a space of its own to the list, as it
  // does for the class WEIRD.
  void read(const std::string &map) {
    std::string f = dir + "/t.map";
    qvtest_writeFile(f, map);
    FILE *fp = fopen(f.c_str(), "r");
    mapinfo_read(fp, &spaces);
    fclose(fp);
  }
  // Numbers in the rows are hexadecimal without a prefix. The psect one ends exactly at the last
  // address of CODE, cfg names a space other than that of its class, and WEIRD is a class that
  // model() does not create.
  const std::string map = "Linker map\n"
                          "  TOTAL  Name  Link  Load  Length  Space\n"
                          "\tCLASS\tCODE\n"
                          "\t\ttext  100  100  20  0\n"
                          "\t\tone  7E0  7E0  20  0\n"
                          "\n"
                          "\tCLASS\tRAM\n"
                          "\t\tbss  20  20  1  1\n"
                          "\t\ttwo  30  30  2  1\n"
                          "\t\tcfg  0  0  4  6\n"
                          "\n"
                          "\tCLASS\tWEIRD\n"
                          "\t\tw  0  0  4  3\n"
                          "\n"
                          "SEGMENTS\n";
};

TEST_F(MapInfo, ReaderColumnsAndPlacing) {
  // Columns are numbered by word from 0, whatever blanks lead the line: TOTAL 0, Name 1, Link 2,
  // Load 3, Length 4.
  EXPECT_EQ(mapinfo_column("  TOTAL  Name  Link  Load  Length  Space", "Length"), 4u);
  EXPECT_EQ(mapinfo_column("TOTAL Name", "TOTAL"), 0u);
  model();
  read(map);
  // Neither the row with the foreign space nor the unknown class counts as malformed, so the
  // reader must stay silent about both.
  EXPECT_EQ(out, "");
  mem_class *code = find_class_any(spaces, "CODE");
  psect_entry *text = find_psect(code, "text");
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->addr, 0x100u);
  EXPECT_EQ(text->size, 0x20u);
  EXPECT_EQ(find_psect(find_class_any(spaces, "RAM"), "cfg"), nullptr); // space 6
  // The reader creates this space to hold psects of classes it cannot find. The reports print it
  // as extra space.
  mem_space *other = find_memory_space(spaces, "OTHER");
  ASSERT_NE(other, nullptr);
  EXPECT_NE(find_psect(find_class(other, "WEIRD"), "w"), nullptr);

  // The last address is start + length - 1: 7E0h + 20h - 1 = 7FFh. A one-byte psect has equal ends
  // and takes the singular "byte". Lengths are in hex, so the 20 here means 32.
  mapinfo_psectUsage(nullptr, spaces);
  EXPECT_NE(out.find(" one   |          | 07E0h - 07FFh | 20 bytes"), std::string::npos) << out;
  EXPECT_NE(out.find(" bss   |          | 0020h - 0020h |  1 byte"), std::string::npos) << out;
  EXPECT_NE(out.find(" two   |          | 0030h - 0031h |  2 bytes"), std::string::npos) << out;
  out.clear();
  mapinfo_classUsage(nullptr, spaces);
  EXPECT_NE(out.find("Extra space:\n    WEIRD                used     4h (     4)\n"),
            std::string::npos)
      << out;
  // A class with neither ranges nor psects gets no line, whereas WEIRD is shown for its psect
  // although it has no range.
  EXPECT_EQ(out.find("EMPTY"), std::string::npos) << out;
  out.clear();
  mapinfo_memoryUsage(nullptr, spaces);
  // Program use is 20h + 20h = 40h, and 64 / 2048 is 3.1%. Data use is 1 + 2 = 3 of 96, also 3.1%,
  // because cfg was left out. Extra sections have no size to compare with, so they get no total or
  // percentage.
  EXPECT_EQ(out, "\nMemory Summary:\n"
                 "    Program space        used    40h (    64) of   800h bytes   (  3.1%)\n"
                 "    Data space           used     3h (     3) of    60h bytes   (  3.1%)\n"
                 "    Extra sections       used     4h (     4)\n"
                 "\n");
}

TEST_F(MapInfo, MalformedMapsWarnAndGoOn) {
  // The space is looked up before the other fields, so a row holding only a name complains about
  // the space. The later cases move Space to the front, so that name, link, load and length can go
  // missing one at a time.
  struct Case {
    const char *header, *lines, *text;
  } cases[] = {
      {"TOTAL Name Link Load Length Space", "\tnot a class\n", "CLASS expected but not found"},
      {"TOTAL Name Link Load Length Space", "\tCLASS\tCODE\n\t\ttext\n", "no space at position 5"},
      {"TOTAL Space Name Link Load Length", "\tCLASS\tCODE\n\t\t0\n", "no name at position 2"},
      {"TOTAL Space Name Link Load Length", "\tCLASS\tCODE\n\t\t0 t\n",
       "no link address at position 3"},
      {"TOTAL Space Name Link Load Length", "\tCLASS\tCODE\n\t\t0 t 1\n",
       "no load address at position 4"},
      {"TOTAL Space Name Link Load Length", "\tCLASS\tCODE\n\t\t0 t 1 1\n",
       "no length at position 5"},
  };
  for (const Case &c : cases) {
    out.clear();
    model();
    bool spaceFirst = std::string(c.header).find("Space Name") != std::string::npos;
    // The good block follows the bad row with no blank line between them, so the reader has to
    // pick up again at the CLASS line itself. Its row follows the column order of the case's
    // header.
    read(std::string(c.header) + "\n" + c.lines +
         (spaceFirst ? "\tCLASS\tCODE\n\t\t0 later 10 10 2\n\n"
                     : "\tCLASS\tCODE\n\t\tlater 10 10 2 0\n\n"));
    EXPECT_NE(out.find("(162) #warning: "), std::string::npos) << c.lines << out;
    EXPECT_NE(out.find(std::string("malformed mapfile while generating summary: ") + c.text),
              std::string::npos)
        << c.lines << out;
    // Reading went on: the later block was placed.
    EXPECT_NE(find_psect(find_class_any(spaces, "CODE"), "later"), nullptr) << c.lines << out;
    free_space_list(spaces);
    // Cleared so that the next pass starts a new list and TearDown does not free this one again.
    spaces = nullptr;
  }
  // 300 spaces: the summary buffer grows.
  for (int i = 0; i < 300; i++)
    cls(space(cache_sprintf("S%d", i), cache_sprintf("Space %d", i), i, UNIT_BYTE), "C", 0, 0xF);
  out.clear();
  mapinfo_memoryUsage(nullptr, spaces);
  EXPECT_NE(out.find("Space 299"), std::string::npos);
}

TEST_F(MapInfo, HexUsageAndDigests) {
  // Each Legend line opens a new headed section, and text before the first one is dropped. One
  // newline closes the report, and it is all that a log without a legend produces.
  struct Case {
    const char *log;
    const char *want;
  } cases[] = {
      {"header\n Legend: a\nrow1\n Legend: b\nrow2\n",
       "HEX File Usage Map:\n\n Legend: a\nrow1\nHEX File Usage Map:\n\n Legend: b\nrow2\n\n"},
      {"no legend here\n", "\n"},
  };
  for (const Case &c : cases) {
    std::string f = dir + "/t.hxl";
    qvtest_writeFile(f, c.log);
    FILE *fp = fopen(f.c_str(), "r");
    out.clear();
    mapinfo_hexUsage(nullptr, fp);
    fclose(fp);
    EXPECT_EQ(out, c.want);
  }
  std::string hex = dir + "/prog.hex";
  qvtest_writeFile(hex, ":0400000001020304F2\n:00000001FF\n");
  // The expected digest comes from the system tool, run on the same file, whose output is cut at
  // the first blank to drop the path.
  for (const char *tool : {"sha1sum", "sha256sum"}) {
    RunResult r = qvtest_run({"/bin/sh", "-c", std::string(tool) + " " + hex});
    std::string digest = r.out.substr(0, r.out.find(' '));
    // Opened anew for each digest, so that hashing starts at the first byte again.
    FILE *fp = fopen(hex.c_str(), "rb");
    out.clear();
    if (std::string(tool) == "sha1sum") {
      mapinfo_hexSha1(nullptr, fp);
      EXPECT_EQ(out, "HEX SHA1: " + digest + "\n");
    } else {
      mapinfo_hexSha256(nullptr, fp);
      EXPECT_EQ(out, "HEX SHA256: " + digest + "\n");
    }
    fclose(fp);
  }
}

TEST_F(MapInfo, SummaryFilesEqualTheScreen) {
  model();
  read(map);
  // The usage log is found through output_dir and output_base, with the extension of prog.hex
  // replaced by hxl.
  qvtest_writeFile(dir + "/prog.hxl", " Legend: x\nrow\n");
  out.clear();
  print_summary(spaces, 0x1 | 0x10 | 0x2 | 0x4 | 0x8, false);
  std::string screen = out;
  std::string files;
  // The extensions stand in the order in which the parts are printed, since the joined files must
  // equal the screen text exactly.
  for (const char *ext : {"pum", "mcu", "mum", "hum"})
    files += qvtest_readFile(dir + "/prog." + ext);
  EXPECT_EQ(files, screen);
  EXPECT_NE(screen.find("Memory Class Usage:"), std::string::npos);
  // A directory that cannot be written: each part is reported and skipped.
  if (geteuid() != 0) {
    // Root ignores the missing write permission, hence the condition. Mode 0555 still lets
    // TearDown list and remove the empty directory.
    std::string ro = dir + "/ro";
    mkdir(ro.c_str(), 0555);
    output_dir = cache_string(ro.c_str());
    out.clear();
    print_summary(spaces, 0x1 | 0x10 | 0x2 | 0x4 | 0x8, false);
    for (const char *m : {"(891) can't open psect usage map file", "(892) can't open memory usage",
                          "(893) can't open HEX usage map file"})
      EXPECT_NE(out.find(m), std::string::npos) << m << out;
  }
}

TEST_F(MapInfo, MemoryXml) {
  // Prints the child elements of each memory in document order, so the comparisons below check
  // their order as well as their values.
  const char *check = "import sys, xml.etree.ElementTree as E\n"
                      "r = E.parse(sys.argv[1]).getroot()\n"
                      "e = r.find('executable')\n"
                      "print(r.tag, e.get('name').split('/')[-1])\n"
                      "for m in e.findall('memory'):\n"
                      "  print(m.get('name'), *[c.tag + '=' + c.text for c in m])\n";
  std::string py = dir + "/check.py";
  qvtest_writeFile(py, check);
  auto parse = [&](const std::string &file) {
    return qvtest_run({"/usr/bin/python3", py, file}).out;
  };
  std::string xml = dir + "/memory.xml";
  co.s_summarydir = cache_string(dir.c_str());
  // A null space list still has to give well-formed XML, with the executable named and no memory
  // elements.
  memxml_write(nullptr, 0x20);
  EXPECT_EQ(parse(xml), "project prog.hex\n");
  model();
  cls(space("EEDATA", "", 3, UNIT_BYTE), "EE", 0, 0xFF);
  cls(space("WORDS", "Word space", 4, UNIT_WORD), "W", 0, 0x1FF);
  read(map);
  // With 0x20 only the program and data spaces are written, under short fixed names. The other
  // spaces in the list are left out.
  memxml_write(spaces, 0x20);
  EXPECT_EQ(parse(xml), "project prog.hex\n"
                        "program units=bytes length=2048 used=64 free=1984\n"
                        "data units=bytes length=96 used=3 free=93\n");
  // A directory receives memory.xml, while a path that is no directory is taken as the file name.
  // With 0x40 every space is listed: the word space turns 0x200 addresses into 256 words, and the
  // space without ranges shows length 1 with free held at 0 rather than going below it.
  co.s_summarydir = cache_string((dir + "/new.xml").c_str());
  memxml_write(spaces, 0x40);
  EXPECT_EQ(parse(dir + "/new.xml"), "project prog.hex\n"
                                     "Program space units=bytes length=2048 used=64 free=1984\n"
                                     "Data space units=bytes length=96 used=3 free=93\n"
                                     "Extra space units=bytes length=256 used=0 free=256\n"
                                     "Word space units=words length=256 used=0 free=256\n"
                                     "Extra space units=units length=1 used=4 free=0\n");
  co.s_summarydir = "/nonexistent/dir/x.xml";
  out.clear();
  memxml_write(spaces, 0x20);
  EXPECT_NE(out.find("(892)"), std::string::npos) << out;
}

TEST_F(MapInfo, ModuleReport) {
  std::string sym = dir + "/t.sym", fd = dir + "/t.fd", cmf = dir + "/t.cmf", mapf = dir + "/m.map";
  // A function's size is its end symbol minus its start: 110h - 100h = 16, 118h - 110h = 8 and
  // 11Ch - 118h = 4.
  qvtest_writeFile(sym, "_main 100 0 CODE 0\n__end_of_main 110 0 CODE 0\n"
                        "_helper 110 0 CODE 0\n__end_of_helper 118 0 CODE 0\n"
                        "_lost 118 0 CODE 0\n__end_of_lost 11C 0 CODE 0\n");
  // _lost has no entry here, so the report files it under "shared". _helper has no size here and
  // still gets 8 from its symbols.
  qvtest_writeFile(fd, "*** function _main size 16\n  in file \"main.c\"\n"
                       "*** function _helper\n  in file \"main.c\"\n");
  symt_init();
  ASSERT_EQ(symt_read(sym.c_str()), 1);
  cmf_init();
  // Values come from symt_lookup, so the symbol file must be read before this loop runs.
  for (const char *s :
       {"_main", "__end_of_main", "_helper", "__end_of_helper", "_lost", "__end_of_lost"})
    cmf_add_symbol({s, symt_lookup(s), 0, "CODE", 0, "text", "a.obj"});
  cmf_add_psect({"a.obj", "text", "CODE", 0, 0x100, 0x100, 0x40, 1, 1, nullptr, nullptr});
  qvtest_writeFile(mapf, "map\n");
  // Append mode keeps the map text already in the file. The test holds no pointer to the stream
  // and reads the file straight afterwards, so module_report must have its output written out by
  // the time it returns.
  module_report(fopen(mapf.c_str(), "a"), fd.c_str());
  std::string t = qvtest_readFile(mapf);
  EXPECT_NE(t.find("\n\nMODULE INFORMATION\n\nModule\t\tFunction\t\tClass\t\tLink\tLoad\tSize\n"),
            std::string::npos)
      << t;
  EXPECT_NE(t.find("main.c\n\t\t_main          \t\tCODE           \t0100\t0100\t16\n"
                   "\t\t_helper        \t\tCODE           \t0110\t0110\t8\n"
                   "\nmain.c estimated size: 24\n\n"),
            std::string::npos)
      << t;
  EXPECT_NE(t.find("shared\n\t\t_lost          \t\tCODE           \t0118\t0118\t4\n"
                   "\nshared estimated size: 4\n"),
            std::string::npos)
      << t;
  cmf_free();
  symt_free();
}

} // namespace

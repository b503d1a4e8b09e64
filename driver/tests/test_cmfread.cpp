// The CMF reader: a model written, read and written again unchanged; the
// reader's diagnostics with their file and line; the psect of a symbol,
// split chains and function ranges, including broken split records.
#include <gtest/gtest.h>

#include <string>

#include "../../common/tests/run_program.h"
#include "alert.h"
#include "cmf.h"
#include "vector.h"

namespace {

// Global because the alert hook is a plain function and carries no pointer to the test. Lines are
// appended as they come, with no separator added.
std::string messages;
void capture(const char *line) {
  messages += line;
}

// The CMF functions take no model argument and work on one shared model, so each test starts from
// cmf_init and ends with cmf_free. Otherwise records of one test would show up in the next.
class CmfRead : public ::testing::Test {
protected:
  std::string dir, file;
  void SetUp() override {
    dir = qvtest_tempDir();
    file = dir + "/t.cmf";
    messages.clear();
    alert_setOutputHook(capture);
    // Some tests provoke error after error in one process. The limit is raised to 2 to the power
    // 30 so that their count does not reach it.
    set_maxerrors(1u << 30);
    cmf_init();
  }
  void TearDown() override {
    // The hook is taken away only after the model is freed, so a message from cmf_free would still
    // go to capture.
    cmf_free();
    alert_setOutputHook(nullptr);
    qvtest_removeTree(dir);
  }
  // Loads a file made of the markers with the given record lines after
  // each (indexed by section).
  bool load(const std::vector<std::string> &records) {
    // The position in this array is the section number used by the broken-line cases: 0 for psects
    // up to 7 for notes. The markers are written in this order.
    static const char *const markers[8] = {"%PSECTS",    "%UNUSED", "%LINETAB",  "%SYMTAB",
                                           "%SPLITSTAB", "%DABS",   "%SEGMENTS", "%NOTES"};
    std::string t = "%CMF\n";
    // A vector shorter than eight leaves the remaining sections empty. Each record text must end
    // with a newline, or the next marker would be glued to its last line.
    for (size_t i = 0; i < 8; i++)
      t += std::string(markers[i]) + "\n" + (i < records.size() ? records[i] : "");
    qvtest_writeFile(file, t);
    return cmf_load(file.c_str());
  }
  // Writes the ranges of a function as upper-case hex pairs with a space between them, such as
  // "108-10F 110-11F". No ranges give an empty string.
  std::string ranges(const char *label) {
    Vector *v = cmf_function_ranges(label);
    std::string s;
    for (uint32_t i = 0; i < vec_size(v); i++) {
      const cmf_range *r = (const cmf_range *)vec_elementAt(v, i);
      // Large enough: a space, two numbers of 16 digits, a dash and the final zero take 35 bytes.
      char b[64];
      snprintf(b, sizeof b, "%s%lX-%lX", i ? " " : "", (unsigned long)r->lo, (unsigned long)r->hi);
      s += b;
    }
    // The vector and its ranges are released here, after their values were copied into the string.
    cmf_free_ranges(v);
    return s;
  }
};

// Writes a model, loads it and writes it again, and compares the two files byte for byte. Records
// with null names, a negative adjustment and addresses added out of order are included on purpose,
// as they are easy to lose on the way.
TEST_F(CmfRead, EveryTableSurvivesWriteReadWrite) {
  cmf_add_psect({"a.obj", "text", "CODE", 0, 0x100, 0x100, 0x40, 2, 2, nullptr, nullptr});
  cmf_add_psect({"a.obj", "bss", "RAM", 1, 0x20, 0x20, 0x10, 1, 1, nullptr, nullptr});
  cmf_add_psect({"b.obj", "text", nullptr, 0, 0x140, 0x140, 0x8, 2, 1, nullptr, nullptr});
  cmf_add_unused("CODE", 2, 0x148, 0x7FF);
  cmf_add_unused("CODE", 2, 0x10, 0x1F);
  cmf_add_unused("RAM", 1, 0x30, 0x5F);
  // The file name holds a space and a colon. In the file it follows the line number and a colon,
  // so the reader must split at the first colon and keep the rest whole.
  cmf_add_line({"a.obj", "src dir/main:1.c", 12, 0x100, "text", "CODE"});
  cmf_add_line({"a.obj", "main.c", 11, 0x102, "text", "CODE"});
  cmf_add_symbol({"_main", 0x200, -16, "CODE", 0, "text", "a.obj"});
  cmf_add_symbol({"_x", 0x20, 0, "RAM", 1, "bss", "a.obj"});
  cmf_add_symbol({"_abs", 0x7, 16, nullptr, 1, nullptr, nullptr});
  cmf_add_split("text", "text_1");
  cmf_add_dabs({"-", 1, 0x70, 2});
  cmf_add_dabs({"stk", 1, 0x60, 0x10});
  cmf_add_segment({"text", 0, 0x100, 0x200, 0x48, 2});
  // Twenty bytes are more than the 16 one row may hold, so the note needs a second row. The values
  // run from F0 to FF and then wrap to 00 to 03 through the cast.
  uint8_t bytes[20];
  for (int i = 0; i < 20; i++)
    bytes[i] = (uint8_t)(0xF0 + i);
  cmf_append_note("cov", 20, bytes);
  cmf_write(file.c_str());
  std::string first = qvtest_readFile(file);
  // Checked before loading, so that a message from writing is not taken for one from reading.
  ASSERT_EQ(messages, "");
  ASSERT_TRUE(cmf_load(file.c_str())) << messages;
  EXPECT_EQ(messages, "");
  EXPECT_EQ(cmf_find_symbol("_main")->loadadj, -16);
  Vector *v = cmf_get_lines("a.obj");
  ASSERT_EQ(vec_size(v), 2u);
  EXPECT_STREQ(((cmf_line *)vec_elementAt(v, 0))->file, "src dir/main:1.c");
  // Destroys the vector handed out by the query; the model itself is still in use.
  vec_destroy(v);
  std::string again = file + "2";
  // Starts again from an empty model, so the second file can contain only what was read from the
  // first.
  cmf_init();
  qvtest_writeFile(again, "");
  ASSERT_TRUE(cmf_load(file.c_str()));
  cmf_write(again.c_str());
  EXPECT_EQ(qvtest_readFile(again), first);
}

TEST_F(CmfRead, MissingMarkerLeavesNoModel) {
  qvtest_writeFile(file, "%CMF\n");
  // Put into the model before the failing load, to show that the load drops the old contents too
  // and does not fall back on them.
  cmf_add_symbol({"s", 1, 0, "CODE", 0, "text", "a.obj"});
  EXPECT_FALSE(cmf_load(file.c_str()));
  EXPECT_NE(messages.find("CMF error: Did not find section %PSECTS"), std::string::npos)
      << messages;
  EXPECT_FALSE(cmf_isInitialised());
  EXPECT_EQ(cmf_find_symbol("s"), nullptr);
  // Queries must still work without a model: the list is an empty vector that has to be destroyed
  // as usual, not null.
  Vector *v = cmf_get_psects();
  EXPECT_EQ(vec_size(v), 0u);
  vec_destroy(v);
  EXPECT_EQ(ranges("s"), "");
  // A section cut off by the end of the file misses the next marker.
  qvtest_writeFile(file, "%CMF\n%PSECTS\n%UNUSED\n%LINETAB\n");
  // Without this the message of the first load would still be in the buffer.
  messages.clear();
  EXPECT_FALSE(cmf_load(file.c_str()));
  EXPECT_NE(messages.find("Did not find section %SYMTAB"), std::string::npos) << messages;
  FILE *fp = fopen(file.c_str(), "r");
  // Recognising the format is separate from loading it: the file that has just failed to load
  // still counts as CMF.
  EXPECT_TRUE(cmf_isCMF(fp));
  fclose(fp);
}

// A bad record is reported but does not make the load fail, unlike a missing marker, so load must
// return true in each case.
TEST_F(CmfRead, BrokenLinesAreReportedAtTheirLine) {
  // Tokens are counted from 0: "text CODE 0 0 0 4 2" ends at index 6, so index 7 is reported. The
  // wide values lie just or well above their type: 4294967296 is 2 to the power 32, and 1FF is 511
  // where a byte ends at 255.
  struct Case {
    int section;
    const char *line;
    const char *text;
  } cases[] = {
      {0, "text CODE 0 0 0 4 2 1\n", "psect defined outside of an object file"},
      {0, "$\ntext CODE 0 0 0 4 2 1\n", "Nameless object file"},
      {0, "$a.obj\ntext CODE 0 0 0 4 2\n", "no token at index 7"},
      {0, "$a.obj\ntext CODE x 0 0 4 2 1\n", "token 2 is not unsigned long of base 10"},
      {0, "$a.obj\ntext CODE 0 0 0 4 4294967296 1\n",
       "value of token 6 (base 10) is wider than unsigned int"},
      {0, "$a.obj\ntext CODE 0 0 0 4 2 1\ntext CODE 0 0 0 4 2 1\n", "duplicate psect entry"},
      {1, "CODE 10 2\n", "token 1 is not a valid range token"},
      {1, "CODE -10 2\n", "token 1 is not a valid range token"},
      {1, "CODE 1g-10 2\n", "low address of token 1 is not an unsigned long of base 16"},
      {1, "CODE 1-zz 2\n", "high address of token 1 is not an unsigned long of base 16"},
      {2, "$a.obj\n10 text CODE\n", "missing line:file token"},
      {2, "$a.obj\n10 text CODE >12\n", "Invalid line:file token"},
      {2, "$a.obj\n10 text CODE >1x:a.c\n", "line number (1x) is not an unsigned long of base 10"},
      {2, "10 text CODE >1:a.c\n", "no object file defined for the line"},
      {4, "text\n", "child of a psect split is NULL or an empty string"},
      {7, "00 01\n", "missing note-psect name and length"},
      {7, "$n 0\n", "note-psect cannot have zero length"},
      {7, "$ 2\n01 02\n", "missing note-psect name"},
      {7, "$n 3\n01 02\n", "note-psect \"n\" has length 3, but read only 2 bytes"},
      {7, "$n 2\n01 02\n$n 2\n03\n", "note-psect \"n\" has length 2, but read only 1 bytes"},
      {7, "$n 1\n1FF\n", "value of token 0 (base 16) is wider than unsigned char"},
      {7, "$n 17\n00 01 02 03 04 05 06 07 08 09 0A 0B 0C 0D 0E 0F 10\n",
       "line must contain (0,16] bytes of data"},
  };
  for (const Case &c : cases) {
    std::vector<std::string> recs(8);
    // Only the section under test gets a record; the other seven stay empty and cannot add
    // messages.
    recs[c.section] = c.line;
    messages.clear();
    EXPECT_TRUE(load(recs)) << c.text;
    std::string want = std::string("CMF error: ") + c.text;
    EXPECT_NE(messages.find(want), std::string::npos) << c.line << messages;
    // Every message carries the file and a line of the section.
    EXPECT_NE(messages.find("t.cmf"), std::string::npos) << messages;
  }
  // A row of 17 bytes is reported and kept whole.
  load({"", "", "", "", "", "", "", "$n 17\n00 01 02 03 04 05 06 07 08 09 0A 0B 0C 0D 0E 0F 10\n"});
  EXPECT_EQ(cmf_find_note("n")->cmfnp_length, 17u);
  EXPECT_EQ(cmf_find_note("n")->cmfnp_data[16], 0x10);
  // Two headers of one name append to one note; the line number is the file's.
  messages.clear();
  load({"", "", "", "", "", "", "", "$n 2\n01 02\n$n 2\n03 04\n"});
  EXPECT_EQ(cmf_find_note("n")->cmfnp_length, 4u);
  EXPECT_EQ(messages, "");
  load({"$a.obj\ntext CODE 0 0 0 4 2 1\ntext CODE 0 0 0 4 2 1\n"});
  EXPECT_NE(messages.find("t.cmf: 5: (1437)"), std::string::npos) << messages;
}

// A function runs from its label to the symbol __end_of_ plus the name without its leading
// underscore, and the end is exclusive. The cases cover a missing end, a start or an end in no
// psect, and an end equal to the start.
TEST_F(CmfRead, FunctionRanges) {
  // text: link 0x100, length 0x40, delta 2 (byte values divided by 2).
  ASSERT_TRUE(load({"$a.obj\ntext CODE 0 100 100 40 2 2\nlone CODE 0 300 300 10 2 2\n", "", "",
                    "_same 200 0 CODE 0 text a.obj\n__end_of_same 200 0 CODE 0 text a.obj\n"
                    "_noend 204 0 CODE 0 text a.obj\n"
                    "_nowhere 9000 0 CODE 0 text a.obj\n__end_of_nowhere 9000 0 CODE 0 text -\n"
                    "_f 210 0 CODE 0 text a.obj\n__end_of_f 220 0 CODE 0 text a.obj\n"
                    "_top 280 0 CODE 0 text a.obj\n"
                    "_endout 202 0 CODE 0 text a.obj\n__end_of_endout 9000 0 CODE 0 text a.obj\n"}))
      << messages;
  // 200h divided by 2 is 100h for both symbols. Equal start and end still give a range of one
  // address, not an empty one.
  EXPECT_EQ(ranges("_same"), "100-100");
  EXPECT_EQ(cmf_function_size("_same"), 1u);
  EXPECT_EQ(ranges("_noend"), "");
  EXPECT_EQ(cmf_function_size("_noend"), 0u);
  // A start that lies in no psect gives the single range 0-0, while a missing or stray end gives
  // no range.
  EXPECT_EQ(ranges("_nowhere"), "0-0");
  // 210h / 2 is 108h and 220h / 2 is 110h; the end is exclusive, so the last address is 10Fh.
  EXPECT_EQ(ranges("_f"), "108-10F");
  EXPECT_EQ(ranges("_endout"), "");
  EXPECT_EQ(ranges("nosuch"), "");
  // A symbol at link + length still belongs to the psect.
  const cmf_psect *p = cmf_psect_of_symbol(cmf_find_symbol("_top"));
  // 280h / 2 is 140h, which is the link address 100h plus the length 40h.
  ASSERT_NE(p, nullptr);
  EXPECT_STREQ(p->name, "text");
}

TEST_F(CmfRead, SplitChainsAndBrokenSplits) {
  // The parent keeps 100-10F; children split from its top: hi 120-12F
  // first, then lo 110-11F (each new child goes right after the parent).
  ASSERT_TRUE(load({"$a.obj\ntext CODE 0 100 100 10 1 1\nhi CODE 0 120 120 10 1 1\n"
                    "lo CODE 0 110 110 10 1 1\nz CODE 0 200 200 0 0 1\n",
                    "", "",
                    "_f 108 0 CODE 0 text a.obj\n__end_of_f 124 0 CODE 0 hi a.obj\n"
                    "_z 200 0 CODE 0 z a.obj\n__end_of_z 202 0 CODE 0 z a.obj\n",
                    "text hi\ntext lo\n"}))
      << messages;
  // The function starts in the parent and ends in hi, so the walk follows the chain text, lo, hi:
  // the rest of the parent from 108, all of lo, then hi up to 123, one below the end at 124.
  EXPECT_EQ(ranges("_f"), "108-10F 110-11F 120-123");
  EXPECT_EQ(cmf_function_size("_f"), 8u + 16u + 4u);
  // A psect of delta 0 is never the home of a symbol.
  EXPECT_EQ(cmf_psect_of_symbol(cmf_find_symbol("_z")), nullptr);
  // With no home for its start, the function is treated like one outside every psect.
  EXPECT_EQ(ranges("_z"), "0-0");

  // Each text breaks the rule that splits form simple chains: a psect as its own parent, a child
  // with two parents, and a child that leads back to its parent.
  struct Case {
    const char *splits, *text;
  } cases[] = {
      {"text text\n", "psect \"text\" split from itself"},
      {"text hi\nlo hi\n", "psect \"hi\" split more than once"},
      {"text hi\nhi text\n", "psect split of \"text\" from \"hi\" closes a cycle"},
  };
  for (const Case &c : cases) {
    messages.clear();
    ASSERT_TRUE(
        load({"$a.obj\ntext CODE 0 100 100 10 1 1\nhi CODE 0 120 120 10 1 1\n"
              "lo CODE 0 110 110 10 1 1\n",
              "", "", "_f 108 0 CODE 0 text a.obj\n__end_of_f 11C 0 CODE 0 lo a.obj\n", c.splits}));
    ranges("_f"); // must end
    // The messages are searched after both the load and the walk, so either of them may report the
    // broken split.
    EXPECT_NE(messages.find(c.text), std::string::npos) << c.splits << messages;
  }
}

} // namespace

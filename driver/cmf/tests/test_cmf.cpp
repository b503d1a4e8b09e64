// The CMF model: the text of an empty model, key order, signed load
// adjustments, note lines, the record checks and the queries.
#include <gtest/gtest.h>

#include <string>

#include "../../../common/tests/run_program.h"
#include "alert.h"
#include "cmf.h"
#include "vector.h"

namespace {

// Collects the alert text for the test bodies to search. The alert hook is a plain function and
// cannot reach the fixture, so the string lives outside it; SetUp clears it for each test.
std::string messages;
void capture(const char *line) {
  messages += line;
}

// The model and the alert hook are global, so each test starts with cmf_init and a hook of its
// own, and gives both back at the end. Files go to a temporary directory that TearDown removes.
class Cmf : public ::testing::Test {
protected:
  std::string dir, file;
  void SetUp() override {
    dir = qvtest_tempDir();
    file = dir + "/t.cmf";
    messages.clear();
    alert_setOutputHook(capture);
    cmf_init();
  }
  void TearDown() override {
    cmf_free();
    alert_setOutputHook(nullptr);
    qvtest_removeTree(dir);
  }
  // Sends the current model through cmf_write and returns the file's text, so a test can compare
  // the written form.
  std::string written() {
    cmf_write(file.c_str());
    return qvtest_readFile(file);
  }
  // The record lines of a section (comments and markers left out).
  std::string section(const std::string &text, const std::string &marker) {
    // The newlines on both sides make the marker match only as a whole line, not where a comment
    // mentions it.
    size_t a = text.find("\n" + marker + "\n");
    if (a == std::string::npos) return "?";
    a += marker.size() + 2;
    // The search starts at the marker's own line end, so a comment directly after the marker gives
    // an empty section. Without a further comment, the section runs to the end of the text.
    size_t b = text.find("\n#", a - 1);
    return text.substr(a, b == std::string::npos ? std::string::npos : b + 1 - a);
  }
};

TEST_F(Cmf, EmptyModelIsMarkersAndComments) {
  std::string t = written();
  std::string lines;
  for (size_t p = 0; p < t.size();) {
    size_t e = t.find('\n', p);
    std::string l = t.substr(p, e - p);
    if (l[0] != '#') lines += l + "\n";
    p = e + 1;
  }
  EXPECT_EQ(lines,
            "%CMF\n%PSECTS\n%UNUSED\n%LINETAB\n%SYMTAB\n%SPLITSTAB\n%DABS\n%SEGMENTS\n%NOTES\n");
  // The comments are part of the written format, so their wording is compared exactly as the
  // writer spells it.
  EXPECT_NE(t.find("# %PSECTS Section\n# For each object file, details of its psects are "
                   "enumerated here.\n# The "
                   "begining of the section"),
            std::string::npos);
  // The text must end with the last marker, which is seven characters with its newline.
  EXPECT_EQ(t.substr(t.size() - 7), "%NOTES\n");
  EXPECT_EQ(messages, "");
}

TEST_F(Cmf, RecordsFollowKeyOrderAndFormats) {
  // CODE is added first and has the lower address and the earlier name, yet RAM is expected first:
  // the smaller delta decides the order.
  cmf_add_unused("CODE", 2, 0x10, 0x7FF);
  cmf_add_unused("RAM", 1, 0x20, 0x6F);
  cmf_add_symbol({"down", 0x100, -16, "CODE", 0, "text", "a.obj"});
  // Null strings must come out as "-". The adjustments are signed hexadecimal, so -16 in the line
  // above becomes -10.
  cmf_add_symbol({"up", 0x100, 16, nullptr, 1, nullptr, nullptr});
  uint8_t bytes[17];
  for (int i = 0; i < 17; i++)
    bytes[i] = (uint8_t)(i * 17);
  // Two appends to one name must join into a single note of 17 bytes, written as a row of 16 and a
  // row of 1. The last byte is 16 * 17 = 272, which is cut to 0x10.
  cmf_append_note("info", 10, bytes);
  cmf_append_note("info", 7, bytes + 10);
  std::string t = written();
  EXPECT_EQ(section(t, "%UNUSED"), "RAM 20-6F 1\nCODE 10-7FF 2\n");
  std::string syms = section(t, "%SYMTAB");
  EXPECT_NE(syms.find("down 100 -10 CODE 0 text a.obj\n"), std::string::npos) << syms;
  EXPECT_NE(syms.find("up 100 10 - 1 - -\n"), std::string::npos) << syms;
  EXPECT_EQ(t.substr(t.find("$info")),
            "$info 17\n00 11 22 33 44 55 66 77 88 99 AA BB CC DD EE FF \n10 \n");
}

// Each case makes one faulty add and checks both the message and whether the record was kept,
// because some faults are only reported while others refuse the record.
TEST_F(Cmf, ChecksReportAndDecide) {
  struct Case {
    const char *what;
    bool stored;
    const char *text;
  } cases[] = {
      {"psect reloc 0", true, "psect reloc is not a power of 2"},
      {"psect again", false, "psect (text) from object file \"a.obj\" already defined"},
      {"psect no name", false, "psect name is NULL or an empty string"},
      {"symbol twice", false, "symbol with the same name (s) already in the table"},
      {"empty symbol", false, "symbol name is NULL or an empty string"},
      {"segment zero delta", true, "segment (g) has a zero delta"},
      {"line zero", false, "zero line number"},
      {"unused lo > hi", true, "unused memory low address (0x10) is > high address (0x8)"},
  };
  // These two records are what the "again" and "twice" cases collide with.
  ASSERT_NE(cmf_add_psect({"a.obj", "text", "CODE", 0, 0, 0, 4, 2, 1, nullptr, nullptr}), nullptr);
  ASSERT_NE(cmf_add_symbol({"s", 1, 0, "CODE", 0, "text", "a.obj"}), nullptr);
  for (const Case &c : cases) {
    messages.clear();
    bool stored = false;
    // The text selects the call below, so a new case needs its own branch; anything unmatched
    // falls to the unused-memory call at the end.
    std::string w = c.what;
    if (w == "psect reloc 0")
      stored = cmf_add_psect({"a.obj", "data", "RAM", 1, 0, 0, 4, 1, 0, nullptr, nullptr});
    else if (w == "psect again")
      stored = cmf_add_psect({"a.obj", "text", "CODE", 0, 0, 0, 4, 2, 1, nullptr, nullptr});
    else if (w == "psect no name")
      stored = cmf_add_psect({"a.obj", nullptr, "CODE", 0, 0, 0, 4, 2, 1, nullptr, nullptr});
    else if (w == "symbol twice")
      stored = cmf_add_symbol({"s", 2, 0, "CODE", 0, "text", "b.obj"});
    else if (w == "empty symbol")
      stored = cmf_add_symbol({"", 2, 0, "CODE", 0, "text", "b.obj"});
    else if (w == "segment zero delta")
      stored = cmf_add_segment({"g", 0, 0, 0, 4, 0});
    else if (w == "line zero")
      stored = cmf_add_line({"a.obj", "a.as", 0, 0, "text", "CODE"});
    else
      stored = cmf_add_unused("CODE", 1, 0x10, 0x8);
    EXPECT_EQ(stored, c.stored) << c.what;
    EXPECT_NE(messages.find(std::string("(1437) CMF error: ") + c.text), std::string::npos)
        << c.what << ": " << messages;
  }
  // The refused second "s" carried the value 2, so finding 1 shows that the first record was left
  // alone.
  EXPECT_EQ(cmf_find_symbol("s")->value, 1u);
  EXPECT_STREQ(cmf_find_psect("text", "a.obj")->cls, "CODE");
}

TEST_F(Cmf, LinesAreWrittenAsAddedAndQueriedSorted) {
  cmf_add_line({"a.obj", "a.as", 3, 0x20, "text", "CODE"});
  cmf_add_line({"a.obj", "a.as", 2, 0x10, "text", "CODE"});
  // Lines are written in the order they were added, 20 before 10, while cmf_get_lines below
  // returns them by address.
  EXPECT_EQ(section(written(), "%LINETAB"), "$a.obj\n20 text CODE >3:a.as\n10 text CODE >2:a.as\n");
  Vector *v = cmf_get_lines("a.obj");
  // An assertion that stops the test, since the next line reads an element.
  ASSERT_EQ(vec_size(v), 2u);
  EXPECT_EQ(((cmf_line *)vec_elementAt(v, 0))->address, 0x10u);
  vec_destroy(v);
  cmf_add_dabs({"-", 0, 0x20, 2});
  cmf_add_dabs({"x", 1, 0x30, 1});
  cmf_add_dabs({"x", 1, 0x40, 1});
  // Two records share the label x, and the lookup must give the first one's address. Of the three
  // adds, two records remain.
  EXPECT_EQ(cmf_find_dabs("x")->address, 0x30u);
  v = cmf_get_dabs();
  EXPECT_EQ(vec_size(v), 2u);
  vec_destroy(v);
}

TEST_F(Cmf, LoadWithoutNameGivesEmptyModel) {
  cmf_add_symbol({"s", 1, 0, "CODE", 0, "text", "a.obj"});
  // Loading without a name succeeds and also drops the symbol added before.
  EXPECT_TRUE(cmf_load(nullptr));
  EXPECT_EQ(cmf_find_symbol("s"), nullptr);
  cmf_free();
  // Queries must still work after cmf_free and return an empty vector.
  Vector *v = cmf_get_symbols();
  EXPECT_EQ(vec_size(v), 0u);
  vec_destroy(v);
}

} // namespace

// Unit tests of the driver's modules: keyword parsing, argument lists,
// keyword-line files, the reservation handlers and derived temp names.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "../../common/tests/run_program.h"
#include "driver.h"
#include "keywords.h"
#include "list.h"
#include "memspace.h"
#include "osdep.h"
#include "strcache.h"
#include "vector.h"

namespace {

struct KeywordCase {
  ozopt_kw_t *table;
  int mode;
  std::vector<const char *> args; // successive occurrences; null: no argument
  uint64_t start, want;
};

// Feeds the occurrences in turn into one running value, with use counting from 1. On kw_opt a null
// first argument gives 0, while on kw_summary a null after "psect" leaves 0x1 alone.
uint64_t parse(const KeywordCase &c) {
  uint64_t v = c.start;
  uint32_t use = 0;
  for (const char *a : c.args)
    ozopt_parseKeywords(c.mode, a, c.table, &v, ++use);
  return v;
}

TEST(Keywords, SetsAndSingleKeywords) {
  // In mode 1 a signed keyword edits the value and a plain first one starts over: "-asm,+local"
  // turns 0x10201 into 0x10200, then 0x210200, while "LOCAL" leaves just 0x200000. In mode 2 a
  // leading minus belongs to the number, so "-3,5" gives -3 in two's complement and the 5 has no
  // effect.
  const uint64_t optDefault = 0x10201, runtimeDefault = 0x1A97;
  const KeywordCase cases[] = {
      {kw_opt, 1, {"default"}, 0, optDefault},
      {kw_opt, 1, {"all"}, optDefault, ~0ull},
      {kw_opt, 1, {"none"}, optDefault, 0},
      {kw_opt, 1, {nullptr}, optDefault, 0},
      {kw_opt, 1, {nullptr, nullptr}, optDefault, 0},
      {kw_opt, 1, {"+asm"}, optDefault, optDefault | 0x1},
      {kw_opt, 1, {"-asm,+local"}, optDefault, (optDefault & ~1ull) | 0x200000},
      {kw_opt, 1, {"LOCAL"}, optDefault, 0x200000},
      {kw_opt, 1, {"speed,space"}, optDefault, 0x70001},
      {kw_output, 1, {"default,elf"}, 0x1, 0x4000},
      {kw_output, 1, {"inhx32,+elf"}, 0x1, 0x4001},
      {kw_summary, 1, {"+psect"}, 0x2, 0x3},
      {kw_summary, 1, {"psect"}, 0x2, 0x1},
      {kw_summary, 1, {"psect", nullptr}, 0x2, 0x1},
      {kw_runtime, 1, {"-clib"}, runtimeDefault, runtimeDefault & ~0x4ull},
      {kw_warn, 2, {"-3,5"}, 0, static_cast<uint64_t>(-3)},
      {kw_warn, 2, {"-9"}, 0, static_cast<uint64_t>(-9)},
      {kw_debugger, 2, {"TULO3"}, 1, 0x8},
      {kw_qvmerge, 2, {"driver"}, 0, 0x2},
      {kw_std, 2, {"default"}, 2, 1},
  };
  for (const KeywordCase &c : cases)
    EXPECT_EQ(parse(c), c.want) << (c.args[0] ? c.args[0] : "(none)");
}

TEST(Keywords, NamesAndArgumentBuffers) {
  // Alternatives are parted by semicolons and compared whole, ignoring case, so "moto" does not
  // match "motorola".
  EXPECT_TRUE(ozopt_nameMatches("3;speed", "SPEED"));
  EXPECT_TRUE(ozopt_nameMatches("mot;motorola;s19", "s19"));
  EXPECT_FALSE(ozopt_nameMatches("mot;motorola", "moto"));
  EXPECT_FALSE(ozopt_nameMatches("elf:x", "elf:x"));
  uint64_t v = 0;
  ozopt_parseKeywords(1, "elf:multilocs", kw_output, &v, 1);
  EXPECT_EQ(v, 0x4000u);
  // The text after the colon lands in this global buffer while elf sets its bit. Emptying it
  // afterwards keeps the suffix out of later tests.
  EXPECT_STREQ(kwbuf_elf, "multilocs");
  kwbuf_elf[0] = 0;
}

TEST(Options, SetValueMovesTheDefaultMarks) {
  ozopt_t *row = options_row(OC_DEP);
  ASSERT_TRUE(row);
  ozopt_setValue(row, 0x4);
  EXPECT_EQ(cf.f_dep, 0x4u);
  for (ozopt_kw_t *k = kw_dep; k->names; k++)
    EXPECT_EQ((k->flags & KW_DEFAULT) != 0, k->value == 4) << k->names;
  // Setting the default again must give 4; a mark left on the former default would bring the
  // former value back.
  ozopt_initDefault(row);
  EXPECT_EQ(cf.f_dep, 0x4u);
  EXPECT_STREQ(ozopt_displayName(row), "--dep");
  EXPECT_STREQ(ozopt_displayName(options_row('D')), "-D");
}

TEST(Options, RowsComeInPriorityOrder) {
  // The listed order is the processing order: priorities never rise, read
  // as unsigned numbers, along the table.
  uint64_t last = ~0ull;
  for (ozopt_t *r = options_table; r->priority; r++) {
    EXPECT_LE(r->priority, last) << (r->name ? r->name : "(hook)");
    last = r->priority;
  }
}

TEST(ArgList, MacrosAndOrder) {
  arglist_t *l = arglist_new(T_QVPRE);
  arglist_addMacro(l, "X", nullptr);
  arglist_addMacro(l, "X", "1");
  arglist_add(l, "last");
  arglist_prepend(l, "first");
  // A null argument adds no entry, hence four results from five calls. The repeated macro X keeps
  // both its forms.
  arglist_add(l, nullptr);
  std::vector<std::string> got;
  for (ListNode *n = list_head(l->args); n; n = list_next(n))
    got.push_back(static_cast<ArgEntry *>(list_data(n))->text);
  std::vector<std::string> want = {"first", "-DX", "-DX=1", "last"};
  EXPECT_EQ(got, want);
  arglist_destroy(l);
}

TEST(KeywordLines, KeywordsValuesAndSkippedLines) {
  std::string longValue(5000, 'v');
  std::string text =
      "  NAME = abc\n; comment\n# other\n\n\tFLAG\nLONG=" + longValue + "\nA=b=c\r\n";
  FILE *f = fmemopen(const_cast<char *>(text.data()), text.size(), "r");
  KwLine l;
  ASSERT_TRUE(kwfile_nextLine(f, &l));
  EXPECT_STREQ(l.keyword, "NAME");
  // Blanks around the keyword are dropped, but the value starts right after the equals sign and
  // keeps its space.
  EXPECT_STREQ(l.value, " abc");
  ASSERT_TRUE(kwfile_nextLine(f, &l));
  EXPECT_STREQ(l.keyword, "FLAG");
  EXPECT_EQ(l.value, nullptr);
  ASSERT_TRUE(kwfile_nextLine(f, &l));
  EXPECT_EQ(std::string(l.value), longValue);
  ASSERT_TRUE(kwfile_nextLine(f, &l));
  // A second equals sign ends the value: A=b=c gives "b".
  EXPECT_STREQ(l.value, "b");
  EXPECT_FALSE(kwfile_nextLine(f, &l));
  fclose(f);
  // Numbers are handed out from 1 in order of first use and a known string gets its old one back,
  // so this also relies on no earlier call having claimed 1.
  EXPECT_EQ(kwfile_stringIndex("one"), 1u);
  EXPECT_EQ(kwfile_stringIndex("two"), 2u);
  EXPECT_EQ(kwfile_stringIndex("one"), 1u);
}

// Reservations recorded by the handlers since the last call.
std::vector<std::string> takeCalls() {
  std::vector<std::string> v;
  for (uint32_t i = 0; range_calls && i < vec_size(range_calls); i++) {
    RangeCall *c = static_cast<RangeCall *>(vec_elementAt(range_calls, i));
    char buf[64];
    // Operation, space number and hex bounds, as in "-0:7F0-7FF". Even with 64-bit bounds the text
    // is at most 45 characters, which fits buf.
    snprintf(buf, sizeof buf, "%c%u:%lX-%lX", c->op, c->space, (unsigned long)c->lo,
             (unsigned long)c->hi);
    v.push_back(buf);
  }
  if (range_calls) vec_removeAll(range_calls);
  return v;
}

struct ReserveCase {
  uint32_t code;
  const char *value;
  std::vector<std::string> calls;
};

TEST(Reservations, RangesSerialAndChecksum) {
  // A plain range clears the space before adding (x, then +), while signed ones only add or take
  // away. A reservation's end follows from its size: AABBCCDD is four bytes, so 100 to 103, and
  // ABC yields one. A checksum takes two by default, algorithm=10 takes 32 (800 to 81F), width=-4
  // takes four, and width=0 reserves nothing.
  const ReserveCase cases[] = {
      {OC_ROM, "default", {}},
      {OC_ROM, "default,-7F0-7FF", {"-0:7F0-7FF"}},
      {OC_ROM, "0-7FF", {"x0:0-0", "+0:0-7FF"}},
      {OC_RAM, "none", {"x1:0-0"}},
      {OC_RAM, "+100-1FF,-180-18F", {"+1:100-1FF", "-1:180-18F"}},
      {OC_ROM, "default,", {}},
      {OC_SERIAL, "AABBCCDD@100", {"-0:100-103"}},
      {OC_SERIAL, "ABC@100", {"-0:100-100"}},
      {OC_CHECKSUM, "0-7FF@800", {"-0:800-801"}},
      {OC_CHECKSUM, "0-7FF@800,algorithm=10", {"-0:800-81F"}},
      {OC_CHECKSUM, "0-7FF@800,width=-4", {"-0:800-803"}},
      {OC_CHECKSUM, "0-7FF@800,width=0", {}},
      {OC_CHECKSUM, "0-7FF@800,code=AABB.2", {"-0:800-803"}},
      {OC_CODEOFFSET, "0x1000", {"c0:1000-1000"}},
  };
  for (const ReserveCase &c : cases) {
    ozopt_t *row = options_row(c.code);
    ASSERT_TRUE(row);
    ozopt_process(row, c.value);
    EXPECT_EQ(takeCalls(), c.calls) << c.value;
  }
}

// --rom/--ram naming another space: "+" borrows its ranges, a plain name
// moves the target's classes over to it.
TEST(Reservations, RangesOfAnotherSpace) {
  mem_space tmpl = {};
  tmpl.name = cache_string("code");
  program_space = add_memory_space(&driver_spaces, &tmpl);
  tmpl.name = cache_string("data");
  tmpl.number = 1;
  data_space = add_memory_space(&driver_spaces, &tmpl);
  tmpl.name = cache_string("extra");
  tmpl.number = 2;
  mem_space *extra = add_memory_space(&driver_spaces, &tmpl);
  mem_class *ec = add_class(extra, "XRAM", UNIT_BYTE, 0, 0, 0);
  class_add_range(ec, RANGE_ALL, 0x1000, 0x1FFF, 0);
  mem_class *dc = add_class(data_space, "RAM", UNIT_BYTE, 0, 0, 0);
  class_add_range(dc, RANGE_ALL, 0x20, 0x7F, 0);
  ozopt_process(options_row(OC_RAM), "+extra");
  ASSERT_TRUE(dc->ranges);
  EXPECT_EQ(range_contains(dc->ranges, 0x1800), 1);
  EXPECT_EQ(range_contains(dc->ranges, 0x40), 1);
  // Without the plus, data_space itself becomes extra. The same RAM class object moves there and
  // trades its old ranges for those of extra, so 0x40 drops out.
  ozopt_process(options_row(OC_RAM), "extra");
  EXPECT_EQ(data_space, extra);
  EXPECT_EQ(find_class(extra, "RAM"), dc);
  EXPECT_EQ(range_contains(dc->ranges, 0x40), 0);
  EXPECT_EQ(range_contains(dc->ranges, 0x1000), 1);
  takeCalls();
}

TEST(Reservations, ChecksumFieldsAndErrors) {
  // Cleared so that the fill string checked below can only come from checksum_parse, which derives
  // it from the range 0-7FF.
  co.s_fill = nullptr;
  // The error count runs on across tests, so the checks below are relative to this.
  unsigned errors = alert_errorCount();
  checksum_parse("0-7FF@800,skip=12.3,offset=1F,revword=2");
  // The skip pair is decimal, whereas offset=1F is hexadecimal.
  EXPECT_EQ(checksum_spec.skipCount, 12u);
  EXPECT_EQ(checksum_spec.skipSpacing, 3u);
  EXPECT_EQ(checksum_spec.offset, 0x1Fu);
  EXPECT_EQ(checksum_spec.revword, 2u);
  EXPECT_STREQ(co.s_fill, "0xFFFF@0x0:0x7FF");
  EXPECT_EQ(alert_errorCount(), errors);
  // A spacing of 0 is reported and replaced by 1.
  checksum_parse("0-7FF@800,code=AB.0");
  EXPECT_EQ(checksum_spec.codeSpacing, 1u);
  EXPECT_EQ(alert_errorCount(), errors + 1);
  // Range addresses are hex without a prefix; a leading 0x counts as an error.
  checksum_parse("0x0-7FF@800");
  EXPECT_EQ(alert_errorCount(), errors + 2);
  checksum_parse("0-7FF@800,bogus=1");
  EXPECT_EQ(alert_errorCount(), errors + 3);
  takeCalls();
}

TEST(TempNames, PlantedLinkIsNeverFollowed) {
  char *base = osdep_tempFile();
  ASSERT_TRUE(base);
  std::string victim = qvtest_tempDir() + "/victim";
  qvtest_writeFile(victim, "keep\n");
  // Must spell the name exactly as temp_deriveName builds it, otherwise the link would sit
  // elsewhere and the null result below would not come about.
  std::string derived = std::string(cache_dirname(base)) + "/qvgen18_" + name_stem(base) + ".cmd";
  ASSERT_EQ(symlink(victim.c_str(), derived.c_str()), 0);
  EXPECT_EQ(temp_deriveName(base, "qvgen18", "cmd"), nullptr);
  struct stat st;
  // lstat looks at the link itself; stat would follow it to the victim and report a regular file.
  ASSERT_EQ(lstat(derived.c_str(), &st), 0);
  EXPECT_TRUE(S_ISLNK(st.st_mode));
  EXPECT_EQ(qvtest_readFile(victim), "keep\n");
  unlink(derived.c_str());
  const char *made = temp_deriveName(base, "qvgen18", "cmd");
  ASSERT_TRUE(made);
  ASSERT_EQ(lstat(made, &st), 0);
  EXPECT_TRUE(S_ISREG(st.st_mode));
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  unlink(made);
  unlink(base);
  free(base);
  qvtest_removeTree(cache_dirname(victim.c_str()));
}

TEST(Prototypes, OldStyleLinesCutAtTheParameterList) {
  std::string dir = qvtest_tempDir();
  std::string path = dir + "/m.pro";
  qvtest_writeFile(path, "static int s(int);\nint f(int (*g)(void), char c);\nint noparen;\n");
  // Rewrites the file in place, with "m" supplying the m.c in the headings. The old-style half
  // cuts f at its first parenthesis, not at those inside its parameter, and noparen passes
  // unchanged into both halves.
  proto_rewrite(path.c_str(), "m");
  std::string want =
      "/* Prototypes from m.c */\n\n/* extern functions - include these in a header file */\n\n"
      "#if        PROTOTYPES\nint f(int (*g)(void), char c);\nint noparen;\n#else /* PROTOTYPES "
      "*/\n"
      "int f();\nint noparen;\n#endif /* PROTOTYPES */\n\n"
      "/* static functions - include these in m.c only */\n\n"
      "#if        PROTOTYPES\nstatic int s(int);\n#else /* PROTOTYPES */\nstatic int s();\n"
      "#endif /* PROTOTYPES */\n\n";
  EXPECT_EQ(qvtest_readFile(path), want);
  qvtest_removeTree(dir);
}

} // namespace

// 18-series keyword tables: sizes, every row found and indexed where its
// hash and probe sequence lead, the published values, and pinned rows.
#include "keywords18.h"
#include "lexer.h"
#include "tokens.h"
#include <gtest/gtest.h>
#include <set>
#include <string>

namespace {

// Ties a table number, as the kw18_rows, kw18_row, kw18_slots and kw18_slotOf calls take it, to
// the counts expected of it and to the finder that searches the same table.
struct TableSize {
  int table, rows, slots;
  kw18_finder find;
};
// Each slot count is a prime more than twice the row count. Probe offsets are squares, and squares
// reach just over half the slots of a prime-sized table (210 of 419), so a probe for an unknown
// word must meet an empty slot.
const TableSize kTables[] = {
    {0, 205, 419, kw18_find_keyword}, {1, 27, 59, kw18_find_psectflag},
    {2, 17, 43, kw18_find_control},   {3, 4, 11, kw18_find_asmopt},
    {4, 4, 11, kw18_find_debugsrc},
};

// The hash as written down for the tables: 16 bits, h = (h >> 2) + (c << 9),
// the main table's bytes signed.
unsigned hash16(const std::string &w, bool signedBytes) {
  // For "bn", 'b' gives C400h; then 3100h + DC00h = 10D00h is cut to 0D00h, which is 3328, or slot
  // 395 of 419. Multiplying by 512 replaces the shift because a signed byte may be negative.
  unsigned h = 0;
  for (unsigned char c : w)
    h = ((h >> 2) + (unsigned)((signedBytes ? (int)(signed char)c : (int)c) * 512)) & 0xFFFF;
  return h;
}

std::string upper(std::string s) {
  for (char &c : s)
    if (c >= 'a' && c <= 'z') c = (char)(c - 'a' + 'A');
  return s;
}

TEST(Keywords18, EveryRowIsFoundWhereItsProbeSequenceLeads) {
  for (const TableSize &t : kTables) {
    SCOPED_TRACE(t.table);
    ASSERT_EQ(kw18_rows(t.table), t.rows);
    ASSERT_EQ(kw18_slots(t.table), t.slots);
    std::set<int> used;
    for (int r = 0; r < t.rows; r++)
      used.insert(kw18_slotOf(t.table, kw18_row(t.table, r)));
    EXPECT_EQ((int)used.size(), t.rows); // each row in a slot of its own
    // A single -1 would count as one more distinct slot and pass the size check above, so it is
    // ruled out separately.
    EXPECT_EQ(used.count(-1), 0u);
    for (int r = 0; r < t.rows; r++) {
      const kw18_entry *e = kw18_row(t.table, r);
      SCOPED_TRACE(e->name);
      const kw18_entry *found = t.find(e->name);
      ASSERT_NE(found, nullptr);
      EXPECT_STREQ(found->name, e->name);
      // Where rows share a name, the finder stops at the first, so the probe path is checked for
      // that one only.
      if (found == e) {
        // Probing 1, 3, 5 ... from the hash slot meets only used slots
        // before the row's own.
        int pos = (int)(hash16(e->name, t.table == 0) % (unsigned)t.slots);
        int want = kw18_slotOf(t.table, e);
        // The growing odd steps add up to squares: from slot 395 of 419 the walk goes to 396, 399,
        // 404, 411 and then 1. If it never reached the wanted slot it would run into an unused
        // one, so the assertion also ends the loop.
        for (int step = 1; pos != want; step += 2) {
          ASSERT_TRUE(used.count(pos)) << "empty slot " << pos << " before " << want;
          pos = (pos + step) % t.slots;
        }
      }
      // Any case, through the lookup, gives the first row of the name.
      EXPECT_EQ(kw18_lookup(upper(e->name).c_str(), t.find), found->group);
    }
  }
}

TEST(Keywords18, ArchitectureMasksAndOperatorRows) {
  int extended = 0, operators = 0, instructions = 0;
  for (int r = 0; r < kw18_rows(0); r++) {
    const kw18_entry *e = kw18_row(0, r);
    if (e->arch == ARCH18_X)
      extended++;
    else if (e->arch == 0)
      operators++;
    else
      EXPECT_EQ(e->arch, (uint32_t)ARCH18_ALL) << e->name;
    // Relies on the instruction groups being numbered without a break from G18_ADDF to G18_PUSHL.
    if (e->group >= G18_ADDF && e->group <= G18_PUSHL) instructions++;
    EXPECT_EQ(e->aux, 0);
    EXPECT_EQ(e->reserved, 0);
  }
  EXPECT_EQ(extended, 4);
  EXPECT_EQ(operators, 33);
  EXPECT_EQ(instructions, 99);
  // Together with the count of 4 above, these names account for all the extended rows.
  for (const char *x : {"movffl", "callw", "addfsr", "subfsr"})
    EXPECT_EQ(kw18_find_keyword(x)->arch, (uint32_t)ARCH18_X) << x;
}

TEST(Keywords18, PinnedRows) {
  struct Row {
    const char *name;
    int group;
    unsigned value;
    uint32_t written;
    uint64_t read;
  };
  const uint32_t all5 = ST_C | ST_DC | ST_Z | ST_OV | ST_N;
  const Row rows[] = {
      {"addwfc", G18_ADDF, 0x2000, all5, ST_C},
      {"rlcf", G18_ROTF, 0x3400, ST_C | ST_Z | ST_N, ST_C},
      {"daw", G18_NOARG, 0x0007, ST_C, ST_C | ST_DC},
      {"clrw", G18_NOARG, 0x6AF3, ST_Z, 0},
      {"nop2", G18_NOARG, 0xFFFF, 0, 0},
      {"bnov", G18_BCOND, 0xE500, 0, ST_OV},
      {"bn", G18_BCOND, 0xE600, 0, ST_N},
      {"reset", G18_NOARG, 0x00FF, all5, 0},
      {"tblrdpostinc", G18_TBLMOD, 0x0009, 0, 0},
      {"ljmp", G18_GOTO, 0xEF00, 0, 0},
      {"subulnk", G18_ULNK, 0xE9C0, 0, 0},
      {"movss", G18_MOVSS, 0xEB80, 0, 0},
      {"clrf", G18_CLRF, 0x6A00, ST_Z, 0},
      {"setf", G18_CLRF, 0x6800, 0, 0},
      {"ddw", TK_DB, 4, 0, 0},
      {"__maxrom", G18_MAXRAM, 1, 0, 0},
      {"<>", TK_RELOP, 12, 0, 0},
      {"|", TK_OROP, 25, 0, 0},
      {"", G18_NOACCESS, 0, 0, 0},
      {"b", G18_BANKED, 0, 0, 0},
  };
  for (const Row &r : rows) {
    SCOPED_TRACE(r.name);
    const kw18_entry *e = kw18_find_keyword(r.name);
    // Must stop the test here, since the checks below read through the pointer.
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->group, r.group);
    EXPECT_EQ(e->value, r.value);
    EXPECT_EQ(e->written, r.written);
    EXPECT_EQ(e->read, r.read);
  }
  const kw18_entry *common = kw18_find_psectflag("common");
  ASSERT_NE(common, nullptr);
  EXPECT_EQ(common->value, 0x200);
  EXPECT_NE(kw18_find_psectflag("limit"), nullptr);
  EXPECT_NE(kw18_find_psectflag("lowdata"), nullptr);
  for (const char *gone : {"inpage", "pad", "merge", "split"})
    EXPECT_EQ(kw18_find_psectflag(gone), nullptr) << gone;
  EXPECT_EQ(kw18_find_control("stack")->value, 1);
}

TEST(Keywords18, WordsThatAreNoKeywords) {
  // Mid-range words, one underscore, and words near keywords.
  for (const char *w :
       {"_maxram", "tris", "movlp", "brw", "moviw", "addwff", "nop3", "zz", "tblrd*", "w1"})
    EXPECT_EQ(kw18_find_keyword(w), nullptr) << w;
  EXPECT_NE(kw18_find_keyword("__maxram"), nullptr);
  // A word of any length has to come back as plain "not found".
  EXPECT_EQ(kw18_lookup(std::string(800, 'a').c_str(), kw18_find_keyword), -1);
}

TEST(Keywords18, LookupPublishesValuesAndKeepsTheMask) {
  lex_namekind = 0;
  EXPECT_EQ(kw18_lookup("CALL", kw18_find_keyword), G18_CALL);
  EXPECT_EQ(kw18_value, 0xEC00); // zero-extended
  EXPECT_EQ(kw18_archmask, (uint32_t)ARCH18_ALL);
  // Moves the mask from ARCH18_ALL to ARCH18_X, so that finding ARCH18_X after "shl" shows the
  // mask was kept, not set again.
  EXPECT_EQ(kw18_lookup("AddFsr", kw18_find_keyword), G18_FSRARITH);
  EXPECT_EQ(kw18_lookup("shl", kw18_find_keyword), TK_SHIFTOP);
  EXPECT_EQ(kw18_value, 15);
  EXPECT_EQ(kw18_archmask, (uint32_t)ARCH18_X); // an operator's 0 leaves it
  EXPECT_EQ(kw18_lookup("config", kw18_find_keyword), TK_CONFIG);
  lex_namekind = 1;
  EXPECT_EQ(kw18_lookup("config", kw18_find_keyword), -1);
  EXPECT_EQ(kw18_lookup("CONFIG", kw18_find_keyword), -1);
  // The setting is global, and the test that looks up every row needs "config" to be found.
  lex_namekind = 0;
}

} // namespace

// Unit tests of the converter's program model and encoding routines.
#include <gtest/gtest.h>

#include <cstring>

#include "alert.h"
#include "conv.h"
#include "encode.h"
#include "hash.h"
#include "model.h"
#include "sets.h"

namespace {

// Builds small models by hand and checks how psects, segments, data blocks, source lines and
// symbols are stored, split, renamed and found, then checks the byte-order, hex and LEB routines.
// The model and the options are globals shared by the tests, so each test begins with fresh, which
// initialises both and then makes address space 0 a code space and 1 a data space. Items go in
// through the add functions first; mapping or finishing calls then rework them, and the checks
// read the results back by number or index.
void fresh() {
  qvcv_model_init();
  qvcv_settings_init();
  set_add(qvcv_opt.code_spaces, reinterpret_cast<void *>(uintptr_t(0)));
  set_add(qvcv_opt.data_spaces, reinterpret_cast<void *>(uintptr_t(1)));
}

// The number is the current count plus one, so a segment has to be added before the next one is
// made, or both would carry the same number. Fields not set here are zero.
qvcv_segment segment(const char *name, uint64_t load, uint64_t size) {
  qvcv_segment s{};
  s.seg_number = segment_count() + 1;
  s.seg_link = s.seg_load = load;
  s.seg_size = size;
  s.seg_delta = 1;
  s.seg_name = name;
  return s;
}

// Segment numbers start at 1, so the loop runs up to and including segment_count().
std::vector<std::string> segmentNames() {
  std::vector<std::string> v;
  for (uint32_t i = 1; i <= segment_count(); i++)
    v.push_back(segment_at(i)->seg_name);
  return v;
}

} // namespace

TEST(Model, PsectsAndFlags) {
  fresh();
  qvcv_opt.psect_flags_given = true;
  // The table holds the flags plus one, so that flags of 0 would still be a non-null entry; 3
  // stored here comes back as flags 2.
  hash_insert(qvcv_opt.psect_flags, "text", reinterpret_cast<void *>(uintptr_t(2 + 1)));
  qvcv_psect *t = qvcv_add_psect("text", 1, 1);
  EXPECT_EQ(t->ps_flags, 2u); // user flags whatever the space
  qvcv_psect *d = qvcv_add_psect("data", 1, 1);
  EXPECT_EQ(d->ps_flags, PDB_WRITE | PDB_NOSPACE);
  EXPECT_EQ(qvcv_add_psect("code", 0, 2)->ps_flags, PDB_WRITE);
  // Adding a name again in the same space gives back the existing psect, not a second one.
  EXPECT_EQ(qvcv_add_psect("data", 1, 1), d);
  qvcv_psect *c = find_psect("code");
  // The psect was added with 2 as its last argument, and the stored range is scaled by it: 0x10 up
  // to 0x20 becomes 0x20 to 0x3F, with an inclusive end.
  qvcv_add_psect_range(c, 0x10, 0x20, 0x10, "a.obj");
  qvcv_add_psect_range(c, 0x40, 0x41, 0x40, "b.obj");
  ASSERT_EQ(vec_size(c->ps_ranges), 2u);
  auto *r = static_cast<qvcv_psect_range *>(vec_elementAt(c->ps_ranges, 0));
  EXPECT_EQ(r->pr_low, 0x20u);
  EXPECT_EQ(r->pr_high, 0x3Fu);
  // With false the address is in unscaled units, so 0x1F is the last hit and 0x20 a miss; with
  // true 0x20 is compared with the scaled range and is its first address.
  EXPECT_EQ(find_psect_range(c, 0x1F, false), r);
  EXPECT_EQ(find_psect_range(c, 0x20, false), nullptr);
  EXPECT_EQ(find_psect_range(c, 0x20, true), r);
}

TEST(Model, SegmentsRegroupByPsectFlags) {
  fresh();
  qvcv_psect *a = qvcv_add_psect("text", 0, 1);
  qvcv_psect *b = qvcv_add_psect("init", 0, 1);
  b->ps_flags = PDB_WRITE | PDB_EXEC;
  qvcv_psect *skip = qvcv_add_psect("fixed", 0, 1);
  skip->ps_flags = PDB_FLAG8;
  // Three adjoining ranges with different flags cover 0x100 to 0x120, the extent of the segment
  // "code" added below.
  qvcv_add_psect_range(a, 0x100, 0x110, 0x100, nullptr);
  qvcv_add_psect_range(b, 0x110, 0x118, 0x110, nullptr);
  qvcv_add_psect_range(skip, 0x118, 0x120, 0x118, nullptr);
  qvcv_segment init = segment("init", 0x400, 4); // takes the second's name
  init.seg_fixed = 1;
  add_segment(&init);
  qvcv_segment s = segment("code", 0x100, 0x20);
  add_segment(&s);
  // "code" is cut where the flags change, at 0x110. The second piece is named after its psect, but
  // "init" is taken, so it becomes "init_1"; the flag-8 part from 0x118 gets no segment.
  EXPECT_EQ(segmentNames(), (std::vector<std::string>{"init", "code", "init_1"}));
  EXPECT_EQ(segment_at(2)->seg_size, 0x10u);
  EXPECT_EQ(segment_at(3)->seg_size, 8u);
  EXPECT_EQ(segment_at(3)->seg_number, 3u);
  EXPECT_EQ(segment_at(3)->seg_load, 0x110u);
  // Unlike the flag-8 tail above, a segment with nothing but a flag-8 psect stays whole, at size
  // 8, and merely has no ranges.
  qvcv_segment only = segment("flagged", 0x118, 8); // only a flag-8 psect
  add_segment(&only);
  EXPECT_EQ(segment_at(4)->seg_size, 8u);
  EXPECT_EQ(vec_size(segment_at(4)->seg_ranges), 0u);
}

TEST(Model, DataMappingSplitsAndStrays) {
  fresh();
  qvcv_segment a = segment("one", 0x100, 0x10);
  add_segment(&a);
  qvcv_segment b = segment("two", 0x110, 0x10);
  add_segment(&b);
  qvcv_segment c = segment("three", 0x200, 0x20);
  add_segment(&c);
  uint8_t bytes[64];
  for (int i = 0; i < 64; i++)
    bytes[i] = uint8_t(i);
  add_data(0x108, 0x10, bytes, 0); // spans one and two
  add_data(0x200, 4, bytes, 0);    // two separate blocks in three
  add_data(0x210, 4, bytes + 4, 0);
  add_data(0x900, 2, bytes, 0); // strays: two adjacent, one elsewhere
  add_data(0x902, 2, bytes + 2, 0);
  add_data(0x1000, 1, bytes, 0);
  map_data_list_to_segments();
  // Segments shrink to the data they hold and take a $ suffix: "one" becomes 0x108 to 0x110. The
  // second block of "three" makes a new segment, which comes after the strays.
  EXPECT_EQ(segmentNames(), (std::vector<std::string>{"one$0", "two$0", "three$0", "_stray_data_0_",
                                                      "_stray_data_1_", "three$1"}));
  EXPECT_EQ(segment_at(1)->seg_load, 0x108u);
  EXPECT_EQ(segment_at(1)->seg_size, 8u);
  EXPECT_EQ(segment_at(2)->seg_size, 8u);
  EXPECT_EQ(segment_at(4)->seg_size, 4u);
  EXPECT_EQ(segment_at(6)->seg_load, 0x210u);
  // Six blocks went in; the one at 0x108 was cut in two at 0x110, and the strays at 0x900 and
  // 0x902 were joined, which makes six again.
  ASSERT_EQ(vec_size(qvcv_model.data), 6u);
  for (uint32_t i = 0; i < vec_size(qvcv_model.data); i++) {
    auto *d = static_cast<qvcv_data *>(vec_elementAt(qvcv_model.data, i));
    // da_seg is a segment number, and the block must lie wholly inside that segment's new bounds.
    qvcv_segment *s = segment_at(d->da_seg);
    ASSERT_NE(s, nullptr);
    EXPECT_GE(d->da_addr, s->seg_load);
    EXPECT_LE(d->da_addr + d->da_len, s->seg_load + s->seg_size);
  }
  // a segment receiving one block that covers it keeps its name
  fresh();
  qvcv_segment e = segment("exact", 0x10, 4);
  add_segment(&e);
  add_data(0x10, 4, bytes, 0);
  add_data(0x20, 4, bytes, 0);
  map_data_list_to_segments();
  EXPECT_EQ(segmentNames(), (std::vector<std::string>{"exact", "_stray_data_0_"}));
}

TEST(Model, LinesFinishedAndSearched) {
  fresh();
  uint32_t m = module_index("main.c");
  struct {
    uint64_t low, line;
  } rows[] = {{0x100, 10}, {0x104, 12}, {0x300, 15}};
  for (auto &r : rows) {
    qvcv_line l{};
    l.ln_module = m;
    l.ln_low = r.low;
    l.ln_line = r.line;
    l.ln_kind = 2;
    add_line(&l);
  }
  // The warning is read back from stderr, so the level is set before qvcv_finish_lines runs.
  alert_setWarnLevel(-9);
  testing::internal::CaptureStderr();
  qvcv_finish_lines();
  std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("(1289) line range limit exceeded"), std::string::npos) << err;
  std::vector<uint64_t> highs;
  for (uint32_t i = 0; i < 3; i++)
    highs.push_back(static_cast<qvcv_line *>(vec_elementAt(qvcv_model.lines, i))->ln_high);
  EXPECT_EQ(highs, (std::vector<uint64_t>{0x103, 0x104, 0x300}));
  ASSERT_EQ(qvcv_build_module_arrays(), 0u);
  struct {
    const char *file;
    uint64_t line;
    int answer;
    uint64_t address;
  } cases[] = {
      {"main.c", 10, 1, 0x100}, {"main.c", 11, -1, 0x104},    {"main.c", 15, 1, 0x300},
      {"main.c", 16, 0, 0},     {"dir/main.c", 12, 1, 0x104}, {"util.c", 10, 0, 0},
  };
  for (auto &c : cases) {
    uint64_t out = 0;
    EXPECT_EQ(find_line_address(c.file, c.line, &out, nullptr), c.answer) << c.line;
    if (c.answer) {
      EXPECT_EQ(out, c.address) << c.line;
    }
  }
  qvcv_addr_range only{0x200, 0x400, nullptr};
  uint64_t out = 0;
  EXPECT_EQ(find_line_address("main.c", 12, &out, &only), -1);
  EXPECT_EQ(out, 0x300u);
}

TEST(Model, SymbolsByNameAndAddress) {
  fresh();
  qvcv_symbol s{};
  s.sym_module = module_index("a.c");
  s.sym_value = 0x20;
  s.sym_name = "Fhidden";
  add_symbol(&s);
  s.sym_name = "_seen";
  s.sym_value = 0x30;
  add_symbol(&s);
  s.sym_value = 0x40; // a second of the same name: the first stays
  add_symbol(&s);
  // "Fhidden" can be found by name but not by its address, while "_seen" can be found both ways.
  EXPECT_NE(find_symbol("Fhidden"), nullptr);
  EXPECT_EQ(find_symbol_at(0x20), nullptr);
  EXPECT_EQ(find_symbol("_seen")->sym_value, 0x30u);
  EXPECT_EQ(find_symbol_at(0x30), find_symbol("_seen"));
  EXPECT_EQ(module_index("A.C"), s.sym_module); // names are case-blind
  // The table remembers the names given out: the first "x" stays plain, and repeats are numbered
  // from 1.
  HashTable *names = hash_new(7, hash_strHash, hash_strCmp);
  EXPECT_STREQ(unique_name(names, "x"), "x");
  EXPECT_STREQ(unique_name(names, "x"), "x1");
  EXPECT_STREQ(unique_name(names, "x"), "x2");
  EXPECT_STREQ(unique_name(names, "y"), "y");
}

TEST(Encode, ByteOrderHexAndLeb) {
  fresh();
  const uint8_t b[] = {0x12, 0x34, 0x56, 0x78};
  // The same four bytes are read both ways, because get32 and put16 follow qvcv_opt.big_endian at
  // the time of the call.
  EXPECT_EQ(get32(b), 0x78563412u);
  qvcv_opt.big_endian = true;
  EXPECT_EQ(get32(b), 0x12345678u);
  uint8_t out[4];
  put16(out, 0xABCD);
  EXPECT_EQ(out[0], 0xAB);
  qvcv_opt.big_endian = false;
  EXPECT_EQ(hex_byte("7f"), 0x7Fu);
  // A bad digit gives 65535, which no valid byte can reach. In a word the bad high byte is shifted
  // up, 0xFFFF00 plus 0x34, so a result above 65535 marks a bad or short word.
  EXPECT_EQ(hex_byte("G0"), 65535u);
  EXPECT_EQ(hex_word("12AB"), 0x12ABu);
  EXPECT_EQ(hex_word("XX34"), 0xFFFF34u);
  EXPECT_GT(hex_word("12"), 65535u);
  struct {
    int64_t v;
    bool sign;
    std::vector<uint8_t> bytes;
  } cases[] = {{-1, true, {0x7F}},
               {64, true, {0xC0, 0x00}},
               {128, false, {0x80, 0x01}},
               {0, false, {0x00}},
               {-129, true, {0xFF, 0x7E}}};
  for (auto &c : cases) {
    uint8_t buf[16], *p = buf;
    unsigned n = c.sign ? put_sleb(&p, c.v) : put_uleb(&p, uint64_t(c.v));
    EXPECT_EQ(std::vector<uint8_t>(buf, buf + n), c.bytes) << c.v;
    const uint8_t *q = buf;
    if (c.sign)
      EXPECT_EQ(get_sleb(&q), c.v);
    else
      EXPECT_EQ(get_uleb(&q), uint64_t(c.v));
    // Reading back must use up exactly the bytes written, or a following field would be read from
    // the wrong place.
    EXPECT_EQ(q, buf + n);
  }
}

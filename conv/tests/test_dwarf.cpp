// Unit tests of the DWARF encoders: section buffers, abbreviations, the
// line-number program, location and range lists, address ranges and the
// entry writer's type references and sibling links.
#include <gtest/gtest.h>

#include <vector>

#include "conv.h"
#include "dwarfbuf.h"
#include "dwarfenc.h"
#include "elf.h"
#include "model.h"
#include "sdb.h"

namespace {

using Bytes = std::vector<uint8_t>;

// The bytes a section gained since `from`.
Bytes since(void (*get)(uint8_t **, uint64_t *), uint64_t from) {
  // The pointer is fetched afresh and the start is kept as an offset, because a section's buffer
  // may move when it grows. The result is a copy, so later writes don't disturb it.
  uint8_t *p;
  uint64_t n;
  get(&p, &n);
  return Bytes(p + from, p + n);
}

uint64_t sizeOf(void (*get)(uint8_t **, uint64_t *)) {
  uint8_t *p;
  uint64_t n;
  get(&p, &n);
  return n;
}

void abbrevData(uint8_t **p, uint64_t *n) {
  dwarf_abbrev_peek(p, n);
}

// Resets the process-wide settings and then picks the range mode: 0 is never, 2 is always. Nothing
// is restored on destruction, so a test that depends on settings has to set them itself.
struct Settings {
  Settings(unsigned ranges = 1) {
    qvcv_settings_init();
    qvcv_opt.dwarf_use_ranges = ranges;
  }
};

} // namespace

TEST(DwarfBuffer, GrowthStringsAndWidths) {
  dwarf_section s{};
  dwarf_section_init(&s, 64, 20);
  // With 44 bytes written, 20 of the 64 are still free and the 45th fits. After it only 19 are
  // free, fewer than the 20 given at init, so the 46th byte doubles the buffer.
  for (int i = 0; i < 45; i++)
    dwarf_section_put_u8(&s, uint64_t(i));
  EXPECT_EQ(s.ds_alloc_size, 64u);
  dwarf_section_put_u8(&s, 45);
  EXPECT_EQ(s.ds_alloc_size, 128u);
  dwarf_section_init(&s, 8, 12); // a second init keeps the buffer
  EXPECT_EQ(dwarf_section_get_offset(&s), 46u);
  std::string longText(300, 'x');
  // The returned count includes the terminating zero: 300 + 1. A null string counts as an empty
  // one and takes a single byte.
  EXPECT_EQ(dwarf_section_put_string(&s, longText.c_str()), 301u);
  EXPECT_EQ(dwarf_section_put_string(&s, nullptr), 1u);
  EXPECT_EQ(dwarf_section_get_offset(&s), 46u + 302u);
  // Three is not a supported width, and the answer is 0. The offset is read again below, so the
  // later checks don't depend on this call.
  EXPECT_EQ(dwarf_section_put(&s, 1, 3), 0u);
  qvcv_settings_init();
  qvcv_opt.big_endian = true;
  uint64_t at = dwarf_section_get_offset(&s);
  dwarf_section_put_u32(&s, 0x01020304);
  // ULEB128 ignores the byte-order setting: 300 is 2 * 128 + 44, giving 44 with the continuation
  // bit (0xAC) and then 2.
  dwarf_section_put_uleb(&s, 300);
  Bytes want{1, 2, 3, 4, 0xAC, 0x02};
  EXPECT_EQ(Bytes(s.ds_start + at, s.ds_top), want);
  qvcv_opt.big_endian = false;
}

TEST(DwarfAbbrev, CodesInFirstUseOrderAndSizeForms) {
  Settings set(1);
  dwarf_abbrev_init();
  uint32_t a = dwarf_abbrev_get_basic_type_entry(false);
  uint32_t b = dwarf_abbrev_get_enumerator_entry();
  EXPECT_EQ(a, 1u);
  EXPECT_EQ(b, 2u);
  uint64_t before = sizeOf(abbrevData);
  EXPECT_EQ(dwarf_abbrev_get_basic_type_entry(false), 1u); // asked again: nothing written
  EXPECT_EQ(sizeOf(abbrevData), before);
  // Structure sizes: the DW_AT_byte_size form follows the size.
  struct {
    uint64_t size;
    uint8_t form;
  } cases[] = {{255, DW_FORM_data1},
               {256, DW_FORM_data2},
               {65535, DW_FORM_data2},
               {65536, DW_FORM_data4},
               {0, DW_FORM_data1}};
  // Only a shape not yet asked for adds bytes, so the order of the rows decides which of them has
  // its form compared.
  for (const auto &c : cases) {
    uint64_t from = sizeOf(abbrevData);
    uint32_t code = dwarf_abbrev_get_structure_type_entry(false, false, c.size);
    Bytes got = since(abbrevData, from);
    if (got.empty()) continue; // size 0 shares the data1 shape
    // code, tag, children, then DW_AT_byte_size and its form
    EXPECT_EQ(got[0], code);
    // Fixed indexes work because the code, tag, attribute and form are ULEB128 values below 128,
    // one byte each; index 2 is the children flag.
    EXPECT_EQ(got[1], DW_TAG_structure_type);
    EXPECT_EQ(got[3], DW_AT_byte_size);
    EXPECT_EQ(got[4], c.form) << c.size;
  }
  // Under "never" a subprogram has low/high pc whatever its range count;
  // under "always" even one range is a range list.
  for (unsigned setting : {0u, 2u}) {
    qvcv_opt.dwarf_use_ranges = setting;
    uint64_t from = sizeOf(abbrevData);
    dwarf_abbrev_get_subprogram_entry(false, false, false, false, 0, 1);
    Bytes got = since(abbrevData, from);
    bool ranges = false;
    // Starts after the code, tag and children bytes and steps by attribute and form pairs, so a
    // form value is never taken for an attribute.
    for (size_t i = 3; i + 1 < got.size(); i += 2)
      ranges = ranges || got[i] == DW_AT_ranges;
    EXPECT_EQ(ranges, setting == 2);
  }
}

TEST(DwarfLine, ShortestEncodings) {
  Settings set;
  dwarf_line_init(4);
  struct {
    bool start;
    int64_t line;
    uint64_t addr;
    unsigned minInst;
    // Address 15 is too far for one special opcode, so opcode 8 advances 12 and 85 covers the
    // other 3; 30 takes an explicit advance (2, 30) and a copy (1). Start rows open with a
    // set-address opcode, whose length 5 is the opcode plus four address bytes.
    Bytes want;
  } cases[] = {
      {true, 4, 0x10, 1, {0, 5, 2, 0x10, 0, 0, 0, 29}},
      {true, 5, 0x10, 1, {0, 5, 2, 0x10, 0, 0, 0, 3, 5, 1}},
      {true, 0, 0x10, 1, {0, 5, 2, 0x10, 0, 0, 0, 1}},
      {false, 1, 4, 2, {66}},
      {false, 0, 15, 1, {8, 85}},
      {false, 0, 30, 1, {2, 30, 1}},
      {false, 10, 2, 1, {3, 10, 65}},
      {false, -3, 0, 1, {22}},
  };
  uint8_t *p;
  uint64_t n;
  for (const auto &c : cases) {
    // Units accumulate in one section, and the directory and file tables must be written before
    // the statement program starts.
    dwarf_line_unit *u = dwarf_line_start_compile_unit_information(3, uint8_t(c.minInst));
    dwarf_line_start_include_directories_record();
    dwarf_line_finish_include_directories_record();
    dwarf_line_start_file_names_record();
    dwarf_line_add_file_name("a.c", 0, 0, 0);
    dwarf_line_finish_file_names_record();
    dwarf_line_start_statement_program(u);
    dwarf_line_finalize(&p, &n);
    // Taken after the header, so the comparison below sees only the sequence's own bytes.
    uint64_t from = n;
    if (c.start)
      dwarf_line_start_sequence(u, c.line, c.addr);
    else
      dwarf_line_advance_line_and_pc(u, c.line, c.addr);
    EXPECT_EQ(since(dwarf_line_finalize, from), c.want) << c.line << " " << c.addr;
    from = sizeOf(dwarf_line_finalize);
    dwarf_line_end_sequence(u);
    // Advances the address by one (2, 1), then writes the extended end-of-sequence opcode (0, 1,
    // 1), so the end address lies past the last row.
    EXPECT_EQ(since(dwarf_line_finalize, from), (Bytes{2, 1, 0, 1, 1}));
    dwarf_line_finish_statement_program();
    dwarf_line_finish_compile_unit_information(u);
  }
}

TEST(DwarfTables, LocationsListsAndAddressRanges) {
  Settings set;
  dwarf_loc_init(4);
  dwarf_section sec{};
  dwarf_section_init(&sec, 64, 20);
  // Each expected block begins with a two-byte length. Registers up to 31 fold into one opcode,
  // 0x50 + 5 = 0x55, while 40 needs 0x90 and an operand. The frame offset arrives as an unsigned
  // 32-bit value and must be read as signed to encode -2 as 0x7E.
  struct {
    uint32_t kind;
    uint64_t value;
    Bytes want;
  } cases[] = {{LOC_REGISTER, 5, {1, 0, 0x55}},
               {LOC_REGISTER, 40, {2, 0, 0x90, 40}},
               {LOC_FRAME, uint32_t(-2), {2, 0, 0x91, 0x7E}},
               {LOC_ABSOLUTE, 0x1234, {5, 0, 3, 0x34, 0x12, 0, 0}}};
  for (const auto &c : cases) {
    sdb_location l{};
    l.kind = c.kind;
    l.value = c.value;
    uint64_t from = dwarf_section_get_offset(&sec);
    dwarf_loc_put_block2_location(&sec, &l, 4);
    EXPECT_EQ(Bytes(sec.ds_start + from, sec.ds_top), c.want);
  }
  // A list: the base entry, [low, high + 1) with the expression, the end.
  sdb_location a{}, b{};
  a.kind = b.kind = LOC_REGISTER;
  a.value = 1;
  b.value = 2;
  a.low = 0x100;
  a.high = 0x10F;
  b.low = 0x110;
  b.high = 0x11F;
  uint64_t from = sizeOf(dwarf_loc_get_data);
  // The returned value is the list's offset in the section. The inclusive high 0x10F becomes 0x110
  // in the entry, which is where the second range begins.
  EXPECT_EQ(dwarf_loc_add_list({a, b}), from);
  Bytes want{0xFF, 0xFF, 0xFF, 0xFF, 0,    0, 0, 0, 0, 1, 0,    0, 0x10, 1, 0, 0, 1, 0, 0x51,
             0x10, 1,    0,    0,    0x20, 1, 0, 0, 1, 0, 0x52, 0, 0,    0, 0, 0, 0, 0, 0};
  EXPECT_EQ(since(dwarf_loc_get_data, from), want);
  // Address ranges: a 12-byte header, padding, tuples at offset 16.
  dwarf_aranges_init();
  from = sizeOf(dwarf_aranges_get_data);
  dwarf_aranges_unit *u = dwarf_aranges_start_unit(0);
  // The upper bound is exclusive here, unlike in the location list: 0x20 - 0x10 gives the length
  // 0x10.
  dwarf_aranges_add_range(0x10, 0x20);
  dwarf_aranges_finish_unit(u);
  Bytes got = since(dwarf_aranges_get_data, from);
  ASSERT_EQ(got.size(), 32u);
  // The unit length leaves out its own four bytes: 16 for header and padding, 8 for the tuple and
  // 8 for the terminator make 32, less 4.
  EXPECT_EQ(got[0], 28);
  EXPECT_EQ(got[4], 2); // the table's version
  EXPECT_EQ(Bytes(got.begin() + 16, got.begin() + 24), (Bytes{0x10, 0, 0, 0, 0x10, 0, 0, 0}));
}

TEST(DwarfInfo, TypeReferencesSiblingsAndMembers) {
  Settings set;
  dwarf_abbrev_init();
  dwarf_info_init();
  dwarf_section *info = dwarf_info_section();
  compile_unit_info *cu = dwarf_info_start_compile_unit(3, 0, 4);
  uint64_t unit = dwarf_info_get_compile_unit_offset(cu);
  // Two pointers to a type written later are both patched.
  uint32_t ptr = dwarf_abbrev_get_pointer_type_entry(true);
  uint64_t p1 = dwarf_section_get_offset(info);
  dwarf_info_finish_entry(dwarf_info_start_pointer_type_entry(cu, ptr, "*i", "i", 2, 0), false);
  uint64_t p2 = dwarf_section_get_offset(info);
  dwarf_info_finish_entry(dwarf_info_start_pointer_type_entry(cu, ptr, "**i", "i", 2, 0), false);
  // The reference stays zero until the type keyed "i" is written. Adding 1 skips the one-byte
  // abbreviation code.
  EXPECT_EQ(dwarf_get4(info->ds_start + p1 + 1), 0u);
  // References count from the start of the unit, not of the section, so the unit's offset is
  // subtracted.
  uint64_t intAt = dwarf_section_get_offset(info) - unit;
  dwarf_info_finish_entry(
      dwarf_info_start_basic_type_entry(cu, dwarf_abbrev_get_basic_type_entry(false), "int", "i", 2,
                                        5, false, 0),
      false);
  EXPECT_EQ(dwarf_get4(info->ds_start + p1 + 1), intAt);
  EXPECT_EQ(dwarf_get4(info->ds_start + p2 + 1), intAt);
  EXPECT_TRUE(dwarf_info_missing_types(cu).empty());
  // A structure with a member at offset 200: sibling past its children.
  uint64_t st = dwarf_section_get_offset(info);
  dwarf_info_entry *s = dwarf_info_start_compound_type(
      cu, dwarf_abbrev_get_structure_type_entry(true, true, 202), true, "s", "S", 202, 1, 1);
  uint64_t member = dwarf_section_get_offset(info);
  dwarf_info_start_member_entry(cu, dwarf_abbrev_get_member_entry(false, false), "m", "i", 2, 0, 0,
                                200, false);
  Bytes block(info->ds_start + member, info->ds_top);
  ASSERT_GE(block.size(), 4u);
  // The member's location closes the entry: block length 3, opcode 35 (add constant), then 200 as
  // ULEB128, which is 72 with the continuation bit (200 again) and 1.
  EXPECT_EQ(Bytes(block.end() - 4, block.end()), (Bytes{3, 35, 200, 1}));
  dwarf_info_finish_entry(s, true);
  // Read after the structure is finished, so the sibling link must also skip whatever finishing it
  // writes.
  uint64_t end = dwarf_section_get_offset(info) - unit;
  // the sibling field follows the entry's abbreviation code
  EXPECT_EQ(dwarf_get4(info->ds_start + st + 1), end);
  dwarf_info_finish_compile_unit(cu);
  // The unit's first field is its length, which excludes the field's own four bytes.
  EXPECT_EQ(dwarf_get4(info->ds_start + unit), end - 4);
}

TEST(ElfTarget, OsAbiAndExtensionChoice) {
  struct {
    const char *word;
    uint8_t osabi;
    uint32_t flags; // e_flags the chosen extension sets
  } cases[] = {{"KOR14", 0x42, 5},   {"KOR14E", 0x43, 5}, {"KOR12", 0x20, 5}, {"KOR18", 0x82, 5},
               {"KOR18XV", 0x8E, 5}, {"KOR18V", 0x82, 5}, {"XYZ", 0, 0}};
  for (const auto &c : cases) {
    qvcv_model_init();
    qvcv_settings_init();
    qvcv_opt.processor_words[0] = c.word;
    qvcv_opt.processor_word_count = 1;
    EXPECT_EQ(elf_osabi(), c.osabi) << c.word;
    const elf_target *t = elf_find_extension();
    // Even the unknown word XYZ must yield a target, one that leaves the flags at zero.
    ASSERT_NE(t, nullptr);
    uint8_t header[52] = {};
    t->flags(header);
    // In a 52-byte ELF32 header e_flags starts at offset 36; the byte compared is its lowest in
    // little-endian order.
    EXPECT_EQ(header[36], c.flags) << c.word;
    EXPECT_EQ(t->dwarf_section_type, 1u);
  }
}

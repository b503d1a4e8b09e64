// The DWARF 2/3 encoders: the abbreviation table, the information
// entries with their type references and sibling links, the line-number
// program, location lists, range lists, the address-range table and the
// public-name table.  Each owns one process-wide section buffer, started
// once by its init function and handed out by its get-data/finalize
// function; the entry generator (dwarfgen.cpp) drives them.  Every
// inconsistency in the order of calls is fatal 1521.
#pragma once
#include <cstdint>
#include <vector>

#include "dwarfbuf.h"

struct qvcv_addr_range;
struct sdb_sym;
struct sdb_location;

// ---- DWARF constants the writers use ----
enum : uint32_t {
  DW_TAG_array_type = 0x01,
  DW_TAG_enumeration_type = 0x04,
  DW_TAG_formal_parameter = 0x05,
  DW_TAG_lexical_block = 0x0b,
  DW_TAG_member = 0x0d,
  DW_TAG_pointer_type = 0x0f,
  DW_TAG_compile_unit = 0x11,
  DW_TAG_structure_type = 0x13,
  DW_TAG_subroutine_type = 0x15,
  DW_TAG_typedef = 0x16,
  DW_TAG_union_type = 0x17,
  DW_TAG_subrange_type = 0x21,
  DW_TAG_base_type = 0x24,
  DW_TAG_const_type = 0x26,
  DW_TAG_enumerator = 0x28,
  DW_TAG_subprogram = 0x2e,
  DW_TAG_variable = 0x34,
  DW_TAG_volatile_type = 0x35,
  DW_TAG_unspecified_type = 0x3b,
};
enum : uint32_t {
  DW_AT_sibling = 0x01,
  DW_AT_location = 0x02,
  DW_AT_name = 0x03,
  DW_AT_byte_size = 0x0b,
  DW_AT_bit_offset = 0x0c,
  DW_AT_bit_size = 0x0d,
  DW_AT_stmt_list = 0x10,
  DW_AT_low_pc = 0x11,
  DW_AT_high_pc = 0x12,
  DW_AT_language = 0x13,
  DW_AT_comp_dir = 0x1b,
  DW_AT_const_value = 0x1c,
  DW_AT_inline = 0x20,
  DW_AT_producer = 0x25,
  DW_AT_upper_bound = 0x2f,
  DW_AT_address_class = 0x33,
  DW_AT_data_member_location = 0x38,
  DW_AT_decl_file = 0x3a,
  DW_AT_decl_line = 0x3b,
  DW_AT_declaration = 0x3c,
  DW_AT_encoding = 0x3e,
  DW_AT_external = 0x3f,
  DW_AT_frame_base = 0x40,
  DW_AT_type = 0x49,
  DW_AT_ranges = 0x55,
};
enum : uint32_t {
  DW_FORM_addr = 0x01,
  DW_FORM_block2 = 0x03,
  DW_FORM_block4 = 0x04,
  DW_FORM_data2 = 0x05,
  DW_FORM_data4 = 0x06,
  DW_FORM_data8 = 0x07,
  DW_FORM_string = 0x08,
  DW_FORM_block = 0x09,
  DW_FORM_block1 = 0x0a,
  DW_FORM_data1 = 0x0b,
  DW_FORM_flag = 0x0c,
  DW_FORM_sdata = 0x0d,
  DW_FORM_strp = 0x0e,
  DW_FORM_udata = 0x0f,
  DW_FORM_ref_addr = 0x10,
  DW_FORM_ref1 = 0x11,
  DW_FORM_ref2 = 0x12,
  DW_FORM_ref4 = 0x13,
  DW_FORM_ref8 = 0x14,
  DW_FORM_ref_udata = 0x15,
  DW_FORM_indirect = 0x16,
};

// The --dwarf-use-ranges setting (0 never, 1 auto, 2 always).
unsigned dwarf_ranges_setting(void);

// ---- abbreviations (one table for the whole output) ----
void dwarf_abbrev_init(void);
uint32_t dwarf_abbrev_get_compile_unit_entry(bool has_children, bool has_comp_dir,
                                             uint32_t num_ranges);
uint32_t dwarf_abbrev_get_subprogram_entry(bool has_children, bool has_type, bool has_frame_base,
                                           bool is_extern, unsigned inline_value,
                                           uint32_t num_ranges);
uint32_t dwarf_abbrev_get_subroutine_type_entry(bool has_children, bool has_type);
uint32_t dwarf_abbrev_get_basic_type_entry(bool has_bits);
uint32_t dwarf_abbrev_get_const_type_entry(bool has_type);
uint32_t dwarf_abbrev_get_volatile_type_entry(bool has_type);
uint32_t dwarf_abbrev_get_pointer_type_entry(bool has_type);
uint32_t dwarf_abbrev_get_array_type_entry(void);
uint32_t dwarf_abbrev_get_subrange_entry(void);
// Sizes: below 256 data1, below 65536 data2, up to 0xFFFFFFFF data4;
// larger is a counted error and a declaration flag in place of the size.
uint32_t dwarf_abbrev_get_structure_type_entry(bool has_children, bool has_name, uint64_t size,
                                               unsigned decl_shape = 0);
uint32_t dwarf_abbrev_get_union_type_entry(bool has_children, bool has_name, uint64_t size,
                                           unsigned decl_shape = 0);
uint32_t dwarf_abbrev_get_member_entry(bool is_bitfield, bool is_union_member);
// The forms of decl_file and decl_line follow their values (data1 up to
// 255, data2 up to 65535, else data4): decl_shape is 3 x the file's form
// index + the line's (dwarf_decl_shape).
uint32_t dwarf_abbrev_get_typedef_entry(bool has_type, unsigned decl_shape = 0);
uint32_t dwarf_abbrev_get_variable_entry(bool is_extern, bool is_declaration,
                                         uint32_t location_kind, unsigned decl_shape = 0);
uint32_t dwarf_abbrev_get_parameter_entry(uint32_t location_kind, unsigned decl_shape = 0);
uint32_t dwarf_abbrev_get_enum_type_entry(bool has_name, bool has_size, unsigned decl_shape = 0);
uint32_t dwarf_abbrev_get_enumerator_entry(void);
uint32_t dwarf_abbrev_get_lexical_block_entry(bool has_children, bool no_addresses,
                                              uint32_t num_ranges);
// DW_TAG_unspecified_type with a name: the stand-in for a type that
// could not be made.
uint32_t dwarf_abbrev_get_unspecified_type_entry(void);
void dwarf_abbrev_finalize(uint8_t **start, uint64_t *size);
// The table as written so far (tests).
void dwarf_abbrev_peek(uint8_t **start, uint64_t *size);
// The decl_file/decl_line shape for a file number and a line, and the
// width each value takes.
unsigned dwarf_decl_shape(uint64_t file, uint64_t line);
unsigned dwarf_decl_width(uint64_t v);

// Reading a table (the dumps): a located declaration.
struct dwarf_abbrev_entry {
  uint32_t tag;
  uint8_t children;
  const uint8_t *next; // next attribute specification, null when exhausted
  const uint8_t *end;  // end of the section
};
// Null when the code is 0 or not in the table; a declaration cut by the
// section's end also gives null.
dwarf_abbrev_entry *dwarf_abbrev_locate_entry(const uint8_t *start, uint64_t size, uint64_t code);
uint32_t dwarf_abbrev_entry_tag(const dwarf_abbrev_entry *e);
uint8_t dwarf_abbrev_entry_has_children(const dwarf_abbrev_entry *e);
// 0, 0 after the last specification; false when the table is cut.
bool dwarf_abbrev_entry_next_attribute(dwarf_abbrev_entry *e, uint64_t *attr, uint64_t *form);
// False when the table runs past the section.
bool dwarf_abbrev_dump(const uint8_t *start, uint64_t size);

// ---- information entries ----
struct compile_unit_info;
struct dwarf_info_entry;

// A range list: count and chain (high inclusive).
struct dwarf_ranges_arg {
  const qvcv_addr_range *first;
  uint32_t count;
};

void dwarf_info_init(void);
void dwarf_info_get_data(uint8_t **start, uint64_t *size);
compile_unit_info *dwarf_info_start_compile_unit(uint16_t version, uint32_t abbrev_offset,
                                                 uint8_t address_size);
// The unit's length (without its length field).
uint64_t dwarf_info_finish_compile_unit(compile_unit_info *cu);
uint64_t dwarf_info_get_compile_unit_offset(const compile_unit_info *cu);
uint64_t dwarf_info_get_entry_offset(const dwarf_info_entry *e);
// The type ids still awaited in the unit, in order of first reference.
std::vector<const char *> dwarf_info_missing_types(const compile_unit_info *cu);
bool dwarf_info_has_type(const compile_unit_info *cu, const char *type_id);
// Points every reference still waiting for that id at the entry of
// another id (registered already).
void dwarf_info_redirect_references(compile_unit_info *cu, const char *type_id, const char *to_id);

dwarf_info_entry *dwarf_info_start_compile_unit_entry(compile_unit_info *cu, uint32_t code,
                                                      uint32_t stmt_list, const char *producer,
                                                      uint16_t language, const char *name,
                                                      dwarf_ranges_arg ranges);
void dwarf_info_finish_compile_unit_entry(dwarf_info_entry *e, bool has_children);
dwarf_info_entry *dwarf_info_start_subprogram_entry(compile_unit_info *cu, uint32_t code,
                                                    const char *name, const char *type_id,
                                                    bool is_extern, uint64_t file, uint64_t line,
                                                    bool has_frame_base, uint8_t inline_value,
                                                    dwarf_ranges_arg ranges, bool has_children);
uint64_t dwarf_info_finish_subprogram_entry(dwarf_info_entry *e, bool has_children);
dwarf_info_entry *dwarf_info_start_basic_type_entry(compile_unit_info *cu, uint32_t code,
                                                    const char *name, const char *type_id,
                                                    uint8_t size, uint8_t encoding, bool has_bits,
                                                    uint8_t bit_offset);
dwarf_info_entry *dwarf_info_start_qualified_type_entry(compile_unit_info *cu,
                                                        const std::vector<uint32_t> &codes,
                                                        const char *type_id,
                                                        const char *target_type_id);
dwarf_info_entry *dwarf_info_start_pointer_type_entry(compile_unit_info *cu, uint32_t code,
                                                      const char *type_id,
                                                      const char *target_type_id, uint8_t size,
                                                      uint8_t address_class);
dwarf_info_entry *dwarf_info_start_array_type_entry(compile_unit_info *cu, uint32_t code,
                                                    const char *array_type_id,
                                                    const char *base_type_id);
void dwarf_info_start_subrange_entry(compile_unit_info *cu, uint32_t code, uint32_t upper_bound);
dwarf_info_entry *dwarf_info_start_typedef_entry(compile_unit_info *cu, uint32_t code,
                                                 const char *name, uint64_t file, uint64_t line,
                                                 const char *base_type_id);
dwarf_info_entry *dwarf_info_start_subroutine_entry(compile_unit_info *cu, uint32_t code,
                                                    const char *type_id, const char *return_type_id,
                                                    bool has_children);
dwarf_info_entry *dwarf_info_start_lexical_block(compile_unit_info *cu, uint32_t code,
                                                 const sdb_sym *block, bool has_children,
                                                 bool no_addresses, dwarf_ranges_arg ranges);
void dwarf_info_finish_lexical_block(dwarf_info_entry *e, bool has_children);
dwarf_info_entry *dwarf_info_start_variable_entry_no_location(compile_unit_info *cu, uint32_t code,
                                                              const char *name, uint64_t file,
                                                              uint64_t line, const char *type_id,
                                                              bool is_extern, bool is_declaration);
dwarf_info_entry *dwarf_info_start_variable_entry_single_location(
    compile_unit_info *cu, uint32_t code, const char *name, uint64_t file, uint64_t line,
    const char *type_id, bool is_extern, const sdb_location *location);
dwarf_info_entry *dwarf_info_start_variable_entry_multiple_locations(
    compile_unit_info *cu, uint32_t code, const char *name, uint64_t file, uint64_t line,
    const char *type_id, bool is_extern, uint32_t location_list_offset);
void dwarf_info_start_member_entry(compile_unit_info *cu, uint32_t code, const char *name,
                                   const char *type_id, uint64_t size, uint32_t bits,
                                   uint32_t bit_offset, uint64_t offset, bool is_union_member);
dwarf_info_entry *dwarf_info_start_compound_type(compile_unit_info *cu, uint32_t code,
                                                 bool has_children, const char *name,
                                                 const char *type_id, uint64_t size, uint64_t file,
                                                 uint64_t line);
dwarf_info_entry *dwarf_info_start_enum_type_entry(compile_unit_info *cu, uint32_t code,
                                                   const char *name, const char *type_id,
                                                   uint64_t size, uint64_t file, uint64_t line);
void dwarf_info_start_enumerator_entry(compile_unit_info *cu, uint32_t code, const char *name,
                                       int64_t value);
void dwarf_info_start_unspecified_type_entry(compile_unit_info *cu, uint32_t code,
                                             const char *type_id);
// Closes an entry: with children the zero byte and the sibling patch;
// the entry's offset.
uint64_t dwarf_info_finish_entry(dwarf_info_entry *e, bool has_children);

// ---- the line-number program ----
struct dwarf_line_unit;
void dwarf_line_init(uint8_t address_size);
void dwarf_line_finalize(uint8_t **start, uint64_t *size);
uint64_t dwarf_line_get_offset(void);
dwarf_line_unit *dwarf_line_start_compile_unit_information(uint16_t version,
                                                           uint8_t minimum_instruction_length);
void dwarf_line_start_include_directories_record(void);
void dwarf_line_add_include_directory(const char *dir);
void dwarf_line_finish_include_directories_record(void);
void dwarf_line_start_file_names_record(void);
void dwarf_line_add_file_name(const char *name, uint64_t dir, uint64_t time, uint64_t length);
void dwarf_line_finish_file_names_record(void);
void dwarf_line_start_statement_program(dwarf_line_unit *u);
void dwarf_line_set_file(uint64_t file);
void dwarf_line_start_sequence(dwarf_line_unit *u, int64_t line_delta, uint64_t address);
void dwarf_line_advance_line_and_pc(dwarf_line_unit *u, int64_t line_delta, uint64_t address_delta);
void dwarf_line_end_sequence(dwarf_line_unit *u);
void dwarf_line_finish_statement_program(void);
uint64_t dwarf_line_finish_compile_unit_information(dwarf_line_unit *u);

// ---- location lists, range lists, address ranges, public names ----
void dwarf_loc_init(uint8_t address_size);
void dwarf_loc_get_data(uint8_t **start, uint64_t *size);
size_t dwarf_loc_put_block2_location(dwarf_section *sec, const sdb_location *loc,
                                     uint8_t address_size);
// The list of the locations, each covering [low, high]; its offset.
uint32_t dwarf_loc_add_list(const std::vector<sdb_location> &locs);
dwarf_section *dwarf_info_section(void);

void dwarf_ranges_init(uint8_t address_size);
void dwarf_ranges_get_data(uint8_t **start, uint64_t *size);
uint32_t dwarf_ranges_add_list(const qvcv_addr_range *chain);

struct dwarf_aranges_unit;
void dwarf_aranges_init(void);
void dwarf_aranges_get_data(uint8_t **start, uint64_t *size);
dwarf_aranges_unit *dwarf_aranges_start_unit(uint64_t info_offset);
void dwarf_aranges_add_range(uint64_t start, uint64_t end);
void dwarf_aranges_finish_unit(dwarf_aranges_unit *u);

struct dwarf_pubnames_unit;
void dwarf_pubnames_init(void);
void dwarf_pubnames_get_data(uint8_t **start, uint64_t *size);
dwarf_pubnames_unit *dwarf_pubnames_start_unit(uint64_t info_offset);
void dwarf_pubnames_add_name(dwarf_pubnames_unit *u, uint64_t die_offset, const char *name);
void dwarf_pubnames_finish_unit(dwarf_pubnames_unit *u, uint64_t info_length);

// The .debug_info writer: unit headers and entries in the order of their
// abbreviations' attributes, type references by id (patched when a
// forward-referenced type arrives) and sibling links patched when an
// entry with children is closed.  All references are unit-relative ref4.
#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

#include <cstdlib>

#include "alert.h"
#include "dwarfenc.h"
#include "model.h"
#include "osdep.h"
#include "sdb.h"

// Writes debug entries into one static section buffer, infoSec, appending attributes in the order
// the caller's abbreviation code expects. A unit is opened first; start() then opens each entry
// and yields a handle that the matching finish call closes and frees, while the void start
// functions free it themselves. Type ids map to unit-relative offsets, and a reference to an id
// not yet written leaves its field position in missing until registerType or
// dwarf_info_redirect_references fills it. A unit's length runs to the end of the section, so
// units must be written one after another.
struct compile_unit_info {
  // Section offset of the unit's length field. The unit-relative positions kept below are added to
  // it whenever a field is patched.
  uint64_t offset;
  uint8_t address_size;
  // Types already written, each id with the unit-relative offset of its entry.
  std::unordered_map<std::string, uint64_t> types;
  // Positions of reference fields that still hold 0, keyed by the awaited id. typeRef adds an id
  // only when it is not in types, and registerType removes it on arrival, so an id does not wait
  // once it is known.
  std::unordered_map<std::string, std::vector<uint64_t>> missing;
  // Awaited ids in order of first reference, because the hash map gives no stable order. Resolved
  // ids are not removed from here, so a reader has to check each one against missing.
  std::vector<std::string> missingOrder;
};

// Handle of an entry being written. It is released with free, so it must stay plain data that
// needs no destructor, and it must be finished before its unit, because dwarf_info_finish_entry
// still reads cu.
struct dwarf_info_entry {
  compile_unit_info *cu;
  uint64_t offset;
  uint64_t sibling; // unit-relative offset of the sibling field, or ~0
};

namespace {

dwarf_section infoSec;
const uint64_t NO_SIBLING = ~uint64_t(0);

// Current write position relative to the unit's start, the base that references and sibling links
// use. Straight after the 11-byte unit header it gives 11 in unscaled terms.
uint64_t here(const compile_unit_info *cu) {
  return dwarf_section_get_offset(&infoSec) - cu->offset;
}

// Opens an entry by writing its abbreviation code. The offset is taken before the code goes out,
// since a reference has to land on the code itself and not on the first attribute.
dwarf_info_entry *start(compile_unit_info *cu, uint32_t code) {
  if (!cu) dwarf_internal_error();
  dwarf_section_ensure_initalisation_and_enough_memory(&infoSec);
  auto *e = static_cast<dwarf_info_entry *>(dwarf_section_alloc_memory(sizeof(dwarf_info_entry)));
  *e = {cu, here(cu), NO_SIBLING};
  dwarf_section_put_uleb(&infoSec, code);
  return e;
}

// Notes where the sibling link goes and leaves four bytes for it. Callers do this directly after
// start(), so the abbreviation must list the sibling first; dwarf_info_finish_entry fills it in.
void siblingField(dwarf_info_entry *e) {
  e->sibling = here(e->cu);
  dwarf_section_reserve(&infoSec, 4);
}

// Registers a type at the entry and patches the references waiting for it.
void registerType(dwarf_info_entry *e, const char *id) {
  compile_unit_info *cu = e->cu;
  if (!id) dwarf_internal_error();
  // A second registration of the same id is an internal error, because references already resolved
  // to the first entry would disagree with later ones.
  if (!cu->types.emplace(id, e->offset).second) dwarf_internal_error();
  auto it = cu->missing.find(id);
  if (it == cu->missing.end()) return;
  // Stored fields are unit-relative and need cu->offset to become section positions, while the
  // value written stays unit-relative. With a field at 0x40 and the type's entry at 0x90, the
  // value for 0x90 is written at cu->offset + 0x40.
  for (uint64_t field : it->second)
    dwarf_section_put_at(&infoSec, dwarf_unscale_offset(e->offset), 4, cu->offset + field);
  cu->missing.erase(it);
}

// Writes a 4-byte reference to a type. A known id is resolved at once; otherwise the field's
// position is queued and 0 holds the place. A null id is an internal error, so callers with an
// optional type test for null first and write no field.
void typeRef(compile_unit_info *cu, const char *id) {
  if (!id) dwarf_internal_error();
  auto it = cu->types.find(id);
  if (it != cu->types.end()) {
    dwarf_section_put_u32(&infoSec, dwarf_unscale_offset(it->second));
    return;
  }
  auto &list = cu->missing[id];
  // An empty list means operator[] has just created it, so the id enters the ordered list once
  // however many references wait for it.
  if (list.empty()) cu->missingOrder.push_back(id);
  // The position has to be taken before the placeholder is written, or the later patch would hit
  // the four bytes after the field.
  list.push_back(here(cu));
  dwarf_section_put_u32(&infoSec, 0);
}

void addr(compile_unit_info *cu, uint64_t v) {
  dwarf_section_put(&infoSec, v, cu->address_size);
}

// decl_file and decl_line in the forms of the shape chosen for them.
void decl(uint64_t file, uint64_t line) {
  dwarf_section_put(&infoSec, file, dwarf_decl_width(file));
  dwarf_section_put(&infoSec, line, dwarf_decl_width(line));
}

// Low/high pc (high one past the end) or a range list, as the shape has it.
void codeAddresses(compile_unit_info *cu, dwarf_ranges_arg r, uint64_t low, uint64_t high) {
  unsigned set = dwarf_ranges_setting();
  // Setting 0 forces a low/high pair, setting 1 keeps the pair for a single range and uses a list
  // for several, and other settings use a list even for one range. The abbreviation must follow
  // the same test.
  if (set == 0 || (r.count == 1 && set == 1)) {
    addr(cu, low);
    // The incoming high is the last address covered, so code at 0x100 to 0x10F is written as 0x100
    // and 0x110.
    addr(cu, high + 1);
  } else {
    dwarf_section_put_u32(&infoSec, dwarf_ranges_add_list(r.first));
  }
}

} // namespace

dwarf_section *dwarf_info_section(void) {
  return &infoSec;
}

void dwarf_info_init(void) {
  dwarf_section_init(&infoSec, 2048, 256);
}

void dwarf_info_get_data(uint8_t **start, uint64_t *size) {
  dwarf_section_get_data(&infoSec, start, size);
}

// Opens a unit and writes its header, with the length left open until
// dwarf_info_finish_compile_unit. The returned object belongs to the caller until that call
// deletes it.
compile_unit_info *dwarf_info_start_compile_unit(uint16_t version, uint32_t abbrev_offset,
                                                 uint8_t address_size) {
  dwarf_section_ensure_initalisation_and_enough_memory(&infoSec);
  auto *cu = new compile_unit_info();
  cu->offset = dwarf_section_get_offset(&infoSec);
  cu->address_size = address_size;
  dwarf_section_reserve(&infoSec, 4);
  dwarf_section_put_u16(&infoSec, version);
  dwarf_section_put_u32(&infoSec, abbrev_offset);
  dwarf_section_put_u8(&infoSec, address_size);
  return cu;
}

uint64_t dwarf_info_finish_compile_unit(compile_unit_info *cu) {
  if (!cu) dwarf_internal_error();
  // The length does not count its own four bytes: a unit with nothing after its 11-byte header
  // gets 7.
  uint64_t len = dwarf_section_get_offset(&infoSec) - cu->offset - dwarf_scale_offset(4);
  dwarf_section_put_at(&infoSec, dwarf_unscale_offset(len), 4, cu->offset);
  delete cu;
  return dwarf_unscale_offset(len);
}

uint64_t dwarf_info_get_compile_unit_offset(const compile_unit_info *cu) {
  return cu->offset;
}
uint64_t dwarf_info_get_entry_offset(const dwarf_info_entry *e) {
  return dwarf_unscale_offset(e->offset);
}

// Lists the ids that still have unpatched references, in order of first use. The pointers refer to
// strings inside missingOrder, so they hold only until a new id starts waiting or the unit is
// finished; copy them before writing more entries.
std::vector<const char *> dwarf_info_missing_types(const compile_unit_info *cu) {
  std::vector<const char *> out;
  for (const std::string &id : cu->missingOrder)
    if (cu->missing.count(id)) out.push_back(id.c_str());
  return out;
}

// True just for types already written; an id that is merely awaited gives false. The id is turned
// into a std::string, so it must not be null.
bool dwarf_info_has_type(const compile_unit_info *cu, const char *type_id) {
  return cu->types.count(type_id) != 0;
}

// Points the references waiting for type_id at the entry of to_id, which must already be
// registered. type_id itself does not become known, so a later reference to it starts waiting
// again.
void dwarf_info_redirect_references(compile_unit_info *cu, const char *type_id, const char *to_id) {
  auto to = cu->types.find(to_id);
  auto it = cu->missing.find(type_id);
  if (to == cu->types.end() || it == cu->missing.end()) dwarf_internal_error();
  for (uint64_t field : it->second)
    dwarf_section_put_at(&infoSec, dwarf_unscale_offset(to->second), 4, cu->offset + field);
  cu->missing.erase(it);
}

uint64_t dwarf_info_finish_entry(dwarf_info_entry *e, bool has_children) {
  if (!e) dwarf_internal_error();
  if (has_children) {
    // The zero byte ends the list of children. It has to precede the patch below, because the
    // sibling link must point past it to the next entry.
    dwarf_section_put_u8(&infoSec, 0);
    // has_children must match the value given at the start; without a reserved field there is
    // nowhere to put the link.
    if (e->sibling == NO_SIBLING) dwarf_internal_error();
    dwarf_section_put_at(&infoSec, dwarf_unscale_offset(here(e->cu)), 4,
                         e->cu->offset + e->sibling);
  }
  uint64_t off = dwarf_unscale_offset(e->offset);
  free(e);
  return off;
}

dwarf_info_entry *dwarf_info_start_compile_unit_entry(compile_unit_info *cu, uint32_t code,
                                                      uint32_t stmt_list, const char *producer,
                                                      uint16_t language, const char *name,
                                                      dwarf_ranges_arg ranges) {
  dwarf_info_entry *e = start(cu, code);
  dwarf_section_put_u32(&infoSec, stmt_list);
  dwarf_section_put_string(&infoSec, producer);
  dwarf_section_put_u16(&infoSec, language);
  dwarf_section_put_string(&infoSec, name);
  // The current directory is written just for a relative name, so the abbreviation must carry that
  // attribute in exactly this case.
  if (!osdep_isAbsPath(name)) dwarf_section_put_string(&infoSec, osdep_absPath(""));
  unsigned set = dwarf_ranges_setting();
  // Unlike codeAddresses, setting 0 or an empty range set writes no addresses at all for the unit.
  if (set != 0 && ranges.count) {
    if (ranges.count == 1 && set == 1) {
      addr(cu, ranges.first->low);
      // Widening before the addition keeps a high address of 0xFFFFFFFF from wrapping to 0.
      addr(cu, uint64_t(ranges.first->high) + 1);
    } else {
      dwarf_section_put_u32(&infoSec, dwarf_ranges_add_list(ranges.first));
    }
  }
  return e;
}

// The unit entry has no sibling field, so just the end of its children is written, and the handle
// is freed here instead of through dwarf_info_finish_entry.
void dwarf_info_finish_compile_unit_entry(dwarf_info_entry *e, bool has_children) {
  if (has_children) dwarf_section_put_u8(&infoSec, 0);
  free(e);
}

dwarf_info_entry *dwarf_info_start_subprogram_entry(compile_unit_info *cu, uint32_t code,
                                                    const char *name, const char *type_id,
                                                    bool is_extern, uint64_t file, uint64_t line,
                                                    bool has_frame_base, uint8_t inline_value,
                                                    dwarf_ranges_arg ranges, bool has_children) {
  dwarf_info_entry *e = start(cu, code);
  if (has_children) siblingField(e);
  dwarf_section_put_string(&infoSec, name);
  if (type_id) typeRef(cu, type_id);
  if (is_extern) dwarf_section_put_u8(&infoSec, 1);
  dwarf_section_put_uleb(&infoSec, file);
  dwarf_section_put_uleb(&infoSec, line);
  // A function with a nonzero inline value gets no addresses; any other must bring at least one
  // range.
  if (inline_value == 0) {
    if (!ranges.first || !ranges.count) dwarf_internal_error();
    codeAddresses(cu, ranges, ranges.first->low, ranges.first->high);
  }
  if (has_frame_base) {
    // The frame base is a block: its length, the operation 0x03 and an address operand. With
    // 4-byte addresses the length is 5.
    dwarf_section_put_u8(&infoSec, uint64_t(cu->address_size) + 1);
    dwarf_section_put_u8(&infoSec, 0x03);
    addr(cu, sdb_frameptr());
  }
  dwarf_section_put_u8(&infoSec, inline_value);
  return e;
}

uint64_t dwarf_info_finish_subprogram_entry(dwarf_info_entry *e, bool has_children) {
  return dwarf_info_finish_entry(e, has_children);
}

dwarf_info_entry *dwarf_info_start_basic_type_entry(compile_unit_info *cu, uint32_t code,
                                                    const char *name, const char *type_id,
                                                    uint8_t size, uint8_t encoding, bool has_bits,
                                                    uint8_t bit_offset) {
  dwarf_info_entry *e = start(cu, code);
  registerType(e, type_id);
  dwarf_section_put_string(&infoSec, name);
  dwarf_section_put_u8(&infoSec, size);
  dwarf_section_put_u8(&infoSec, encoding);
  if (has_bits) {
    dwarf_section_put_u8(&infoSec, 1);
    dwarf_section_put_u8(&infoSec, bit_offset);
  }
  return e;
}

// Writes a chain of qualifier entries from the last code to the first, so each can refer back to
// one already written. For codes {A, B}, B is written first and refers to the target, then A
// refers to B, and type_id is registered for A. Only the handle of A survives; the earlier ones
// are freed on the way.
dwarf_info_entry *dwarf_info_start_qualified_type_entry(compile_unit_info *cu,
                                                        const std::vector<uint32_t> &codes,
                                                        const char *type_id,
                                                        const char *target_type_id) {
  if (codes.empty()) dwarf_internal_error();
  uint64_t previous = 0;
  dwarf_info_entry *e = nullptr;
  for (size_t i = codes.size(); i-- > 0;) {
    if (e) free(e);
    e = start(cu, codes[i]);
    if (i == codes.size() - 1) {
      if (target_type_id) typeRef(cu, target_type_id);
    } else {
      dwarf_section_put_u32(&infoSec, dwarf_unscale_offset(previous));
    }
    previous = e->offset;
  }
  registerType(e, type_id);
  return e;
}

dwarf_info_entry *dwarf_info_start_pointer_type_entry(compile_unit_info *cu, uint32_t code,
                                                      const char *type_id,
                                                      const char *target_type_id, uint8_t size,
                                                      uint8_t address_class) {
  dwarf_info_entry *e = start(cu, code);
  // Registering before the reference lets a pointer whose target is its own id resolve at once. A
  // null target writes no type field.
  registerType(e, type_id);
  if (target_type_id) typeRef(cu, target_type_id);
  dwarf_section_put_u8(&infoSec, size);
  dwarf_section_put_u8(&infoSec, address_class);
  return e;
}

// The sibling field is unconditional, so the array must be finished with has_children set, even
// without subranges, or the field stays unfilled.
dwarf_info_entry *dwarf_info_start_array_type_entry(compile_unit_info *cu, uint32_t code,
                                                    const char *array_type_id,
                                                    const char *base_type_id) {
  dwarf_info_entry *e = start(cu, code);
  siblingField(e);
  registerType(e, array_type_id);
  typeRef(cu, base_type_id);
  return e;
}

void dwarf_info_start_subrange_entry(compile_unit_info *cu, uint32_t code, uint32_t upper_bound) {
  free(start(cu, code));
  dwarf_section_put_u32(&infoSec, upper_bound);
}

dwarf_info_entry *dwarf_info_start_typedef_entry(compile_unit_info *cu, uint32_t code,
                                                 const char *name, uint64_t file, uint64_t line,
                                                 const char *base_type_id) {
  dwarf_info_entry *e = start(cu, code);
  dwarf_section_put_string(&infoSec, name);
  decl(file, line);
  if (base_type_id) typeRef(cu, base_type_id);
  return e;
}

dwarf_info_entry *dwarf_info_start_subroutine_entry(compile_unit_info *cu, uint32_t code,
                                                    const char *type_id, const char *return_type_id,
                                                    bool has_children) {
  dwarf_info_entry *e = start(cu, code);
  if (has_children) siblingField(e);
  registerType(e, type_id);
  if (return_type_id) typeRef(cu, return_type_id);
  return e;
}

dwarf_info_entry *dwarf_info_start_lexical_block(compile_unit_info *cu, uint32_t code,
                                                 const sdb_sym *block, bool has_children,
                                                 bool no_addresses, dwarf_ranges_arg ranges) {
  dwarf_info_entry *e = start(cu, code);
  if (has_children) siblingField(e);
  if (no_addresses) return e;
  if (!ranges.first || !ranges.count) dwarf_internal_error();
  uint64_t low = ranges.first->low, high = ranges.first->high;
  // Several ranges with lists turned off have to be squeezed into one pair, so the bounds come
  // from the addresses of the block's first and last line. A lookup that does not return 1 leaves
  // the first range's bound in place.
  if (dwarf_ranges_setting() == 0 && ranges.count > 1) {
    // One low/high pair over all the block's pieces.
    const auto &b = block->sdb_block;
    uint64_t a;
    if (find_line_address_exact(b.bl_file, b.bl_first_line, &a, ranges.first) == 1) low = a;
    if (find_line_address_exact(b.bl_file, b.bl_last_line, &a, ranges.first) == 1) high = a;
    // Line addresses need not rise with line numbers. For low 0x120 and high 0x100, high becomes
    // 0x120 and the pair is written as 0x120 and 0x121.
    if (high < low) high = low;
  }
  codeAddresses(cu, ranges, low, high);
  return e;
}

void dwarf_info_finish_lexical_block(dwarf_info_entry *e, bool has_children) {
  dwarf_info_finish_entry(e, has_children);
}

namespace {
// Writes the attributes shared by the three kinds of variable entry; each caller appends its own
// last part, so its abbreviation must put that after the extern flag.
dwarf_info_entry *variableStart(compile_unit_info *cu, uint32_t code, const char *name,
                                uint64_t file, uint64_t line, const char *type_id, bool is_extern) {
  dwarf_info_entry *e = start(cu, code);
  dwarf_section_put_string(&infoSec, name);
  decl(file, line);
  typeRef(cu, type_id);
  if (is_extern) dwarf_section_put_u8(&infoSec, 1);
  return e;
}
} // namespace

dwarf_info_entry *dwarf_info_start_variable_entry_no_location(compile_unit_info *cu, uint32_t code,
                                                              const char *name, uint64_t file,
                                                              uint64_t line, const char *type_id,
                                                              bool is_extern, bool is_declaration) {
  dwarf_info_entry *e = variableStart(cu, code, name, file, line, type_id, is_extern);
  if (is_declaration) dwarf_section_put_u8(&infoSec, 1);
  return e;
}

dwarf_info_entry *dwarf_info_start_variable_entry_single_location(
    compile_unit_info *cu, uint32_t code, const char *name, uint64_t file, uint64_t line,
    const char *type_id, bool is_extern, const sdb_location *location) {
  dwarf_info_entry *e = variableStart(cu, code, name, file, line, type_id, is_extern);
  dwarf_loc_put_block2_location(&infoSec, location, cu->address_size);
  return e;
}

dwarf_info_entry *dwarf_info_start_variable_entry_multiple_locations(
    compile_unit_info *cu, uint32_t code, const char *name, uint64_t file, uint64_t line,
    const char *type_id, bool is_extern, uint32_t location_list_offset) {
  dwarf_info_entry *e = variableStart(cu, code, name, file, line, type_id, is_extern);
  dwarf_section_put_u32(&infoSec, location_list_offset);
  return e;
}

void dwarf_info_start_member_entry(compile_unit_info *cu, uint32_t code, const char *name,
                                   const char *type_id, uint64_t size, uint32_t bits,
                                   uint32_t bit_offset, uint64_t offset, bool is_union_member) {
  free(start(cu, code));
  dwarf_section_put_string(&infoSec, name);
  typeRef(cu, type_id);
  if (bits) {
    // The three bit-field values are written as single bytes, so larger ones stop here instead of
    // being cut.
    if (size > 255 || bits > 255 || bit_offset > 255) dwarf_internal_error();
    dwarf_section_put_u8(&infoSec, size);
    dwarf_section_put_u8(&infoSec, bits);
    dwarf_section_put_u8(&infoSec, bit_offset);
  }
  if (!is_union_member) {
    // The member's offset is stored as a small block whose length depends on the variable-length
    // number in it, so the length byte is patched afterwards. Offset 300 takes two bytes, AC 02,
    // giving the block 03 23 AC 02.
    uint64_t lenAt = dwarf_section_get_offset(&infoSec);
    dwarf_section_put_u8(&infoSec, 0);
    dwarf_section_put_u8(&infoSec, 0x23);
    size_t n = dwarf_section_put_uleb(&infoSec, offset);
    dwarf_section_put_u8_at(&infoSec, 1 + n, lenAt);
  }
}

dwarf_info_entry *dwarf_info_start_compound_type(compile_unit_info *cu, uint32_t code,
                                                 bool has_children, const char *name,
                                                 const char *type_id, uint64_t size, uint64_t file,
                                                 uint64_t line) {
  dwarf_info_entry *e = start(cu, code);
  if (has_children) siblingField(e);
  registerType(e, type_id);
  if (name) dwarf_section_put_string(&infoSec, name);
  // A size of zero or one beyond 32 bits is replaced by a single byte 1. Otherwise the size takes
  // the smallest of three widths: 255 fits one byte, 256 needs two and 65536 needs four. The
  // abbreviation must be picked with the same limits.
  if (size == 0 || size > 0xFFFFFFFFu)
    dwarf_section_put_u8(&infoSec, 1);
  else
    dwarf_section_put(&infoSec, size, size < 256 ? 1 : size < 65536 ? 2 : 4);
  decl(file, line);
  return e;
}

dwarf_info_entry *dwarf_info_start_enum_type_entry(compile_unit_info *cu, uint32_t code,
                                                   const char *name, const char *type_id,
                                                   uint64_t size, uint64_t file, uint64_t line) {
  if (size > 255) dwarf_internal_error();
  dwarf_info_entry *e = start(cu, code);
  siblingField(e);
  registerType(e, type_id);
  if (name) dwarf_section_put_string(&infoSec, name);
  if (size) dwarf_section_put_u8(&infoSec, size);
  decl(file, line);
  return e;
}

void dwarf_info_start_enumerator_entry(compile_unit_info *cu, uint32_t code, const char *name,
                                       int64_t value) {
  free(start(cu, code));
  dwarf_section_put_string(&infoSec, name);
  dwarf_section_put_u32(&infoSec, uint64_t(value));
}

// Writes an entry named "?" under type_id, which also patches references that were waiting for
// that id.
void dwarf_info_start_unspecified_type_entry(compile_unit_info *cu, uint32_t code,
                                             const char *type_id) {
  dwarf_info_entry *e = start(cu, code);
  registerType(e, type_id);
  dwarf_section_put_string(&infoSec, "?");
  free(e);
}

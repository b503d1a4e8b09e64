// The DWARF abbreviation table: one declaration per entry shape, made on
// first use, codes in order of first use; and its reading for the dumps.
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <unordered_map>
#include <utility>

#include "alert.h"
#include "conv.h"
#include "dbtrace.h"
#include "dwarf.h"
#include "dwarfenc.h"

namespace {

// Builds the abbreviation table while the entries are being written, and reads such a table back
// for the dumps. Each dwarf_abbrev_get function packs its choices into a variant number and lists
// the matching attributes in a Shape, whose code() returns the known code or appends a declaration
// to abbrevSec. The functions share abbrevSec, nextCode and codes, so dwarf_abbrev_init must come
// first and dwarf_abbrev_finalize last; asking for a code outside that span is an internal error.
// The reading half uses none of this state and works only on the bytes it is given.
dwarf_section abbrevSec;
// Codes start at 1 because code 0 marks the end of a table.
uint32_t nextCode = 1;
// Null before dwarf_abbrev_init and after dwarf_abbrev_finalize, which is how code() notices a
// call at the wrong time.
std::unordered_map<uint32_t, uint32_t> *codes; // variant * 256 + kind -> code

using Spec = std::pair<uint32_t, uint32_t>;

// The code of a shape, writing its declaration on first use.
struct Shape {
  // kind stays below 256 so that it cannot run into the variant in the key. The variant must
  // differ wherever tag, children flag or attribute list differ; otherwise two shapes would share
  // the declaration of whichever came first.
  uint32_t kind, variant, tag;
  bool children;
  std::vector<Spec> specs;
  void add(uint32_t at, uint32_t form) { specs.push_back({at, form}); }
  void add(bool when, uint32_t at, uint32_t form) {
    if (when) add(at, form);
  }
  // Only the key is compared, not specs. A const type with a target has kind 5 and variant 1, so
  // its key is 261; the second request finds that key and writes nothing.
  uint32_t code() {
    if (!codes) dwarf_internal_error();
    uint32_t key = variant * 256 + kind;
    auto it = codes->find(key);
    if (it != codes->end()) return it->second;
    uint32_t c = nextCode++;
    codes->emplace(key, c);
    dwarf_section_ensure_initalisation_and_enough_memory(&abbrevSec);
    dwarf_section_put_uleb(&abbrevSec, c);
    dwarf_section_put_uleb(&abbrevSec, tag);
    dwarf_section_put_u8(&abbrevSec, children ? 1 : 0);
    // The order of the pairs is binding: an entry using this code has to write its values in the
    // same order and forms, since it carries no attribute names itself.
    for (const Spec &s : specs) {
      dwarf_section_put_uleb(&abbrevSec, s.first);
      dwarf_section_put_uleb(&abbrevSec, s.second);
    }
    // A name and form of zero end the attribute list; each zero is a one-byte LEB128 number.
    dwarf_section_put_u8(&abbrevSec, 0);
    dwarf_section_put_u8(&abbrevSec, 0);
    return c;
  }
};

// Address attributes: 0 none, 1 low/high pc, 2 ranges.
unsigned unitAddresses(uint32_t n) {
  // With setting 0 a unit has no addresses at all. With setting 1 a single range becomes a
  // low/high pair and three ranges become a range list; with setting 2 even a single range becomes
  // a list.
  unsigned set = dwarf_ranges_setting();
  if (n == 0 || set == 0) return 0;
  return n == 1 && set == 1 ? 1 : 2;
}
// Unlike a unit, code always gets an address: setting 0 gives the low/high pair whatever the
// number of ranges. The caller must have at least one range.
unsigned codeAddresses(uint32_t n) {
  DB_ASSERT(n != 0);
  unsigned set = dwarf_ranges_setting();
  return set == 0 || (n == 1 && set == 1) ? 1 : 2;
}
void addAddresses(Shape &s, unsigned kind) {
  if (kind == 1) {
    s.add(DW_AT_low_pc, DW_FORM_addr);
    s.add(DW_AT_high_pc, DW_FORM_addr);
  } else if (kind == 2) {
    // The value is a four-byte offset to the range list, not an address.
    s.add(DW_AT_ranges, DW_FORM_data4);
  }
}

const uint32_t declForm[] = {DW_FORM_data1, DW_FORM_data2, DW_FORM_data4};
// Undoes the packing of dwarf_decl_shape: shape 5 gives 5 / 3 = 1, two bytes for the file, and 5 %
// 3 = 2, four bytes for the line.
void addDecl(Shape &s, unsigned shape) {
  s.add(DW_AT_decl_file, declForm[shape / 3]);
  s.add(DW_AT_decl_line, declForm[shape % 3]);
}

uint32_t compound(uint32_t kind, uint32_t tag, bool has_children, bool has_name, uint64_t size,
                  unsigned shape) {
  // The code is also the width of the size field, so 300 gives 2. A size beyond 32 bits gives 0;
  // it is reported, and the entry is then marked as a declaration instead of carrying a size.
  unsigned sizeCode = size < 256 ? 1 : size < 65536 ? 2 : size <= 0xFFFFFFFFu ? 4 : 0;
  if (!sizeCode)
    alert_typeText("E", "DWARF: cannot encode structure/union size > %lu", 4294967295ul);
  // The width code stays below 16, which leaves the higher bits to the flags and the shape. Size
  // 300 with children, a name and shape 5 gives 2 + 16 + 32 + 320 = 370.
  Shape s{
      kind, sizeCode + 16u * has_children + 32u * has_name + 64u * shape, tag, has_children, {}};
  s.add(has_children, DW_AT_sibling, DW_FORM_ref4);
  s.add(has_name, DW_AT_name, DW_FORM_string);
  // Indexed by the width code, which is never 3; index 0 is kept out by the test below.
  static const uint32_t sizeForm[] = {0, DW_FORM_data1, DW_FORM_data2, 0, DW_FORM_data4};
  if (sizeCode)
    s.add(DW_AT_byte_size, sizeForm[sizeCode]);
  else
    s.add(DW_AT_declaration, DW_FORM_flag);
  addDecl(s, shape);
  return s.code();
}

// Kind 0 adds nothing, 1 an expression stored in the entry, and 2 or more a four-byte offset to a
// location list.
void addLocation(Shape &s, uint32_t location_kind) {
  if (location_kind == 1)
    s.add(DW_AT_location, DW_FORM_block2);
  else if (location_kind >= 2)
    s.add(DW_AT_location, DW_FORM_data4);
}

} // namespace

// Uses the same limits as dwarf_decl_shape, so a value written with this width fits the form
// declared for it.
unsigned dwarf_decl_width(uint64_t v) {
  return v <= 0xFF ? 1 : v <= 0xFFFF ? 2 : 4;
}

unsigned dwarf_decl_shape(uint64_t file, uint64_t line) {
  auto index = [](uint64_t v) { return v <= 0xFF ? 0u : v <= 0xFFFF ? 1u : 2u; };
  return index(file) * 3 + index(line);
}

// Can be called again for another table: the old map is dropped and the codes restart at 1.
void dwarf_abbrev_init(void) {
  dwarf_section_init(&abbrevSec, 2048, 64);
  nextCode = 1;
  delete codes;
  codes = new std::unordered_map<uint32_t, uint32_t>();
}

uint32_t dwarf_abbrev_get_compile_unit_entry(bool has_children, bool has_comp_dir,
                                             uint32_t num_ranges) {
  // The address choice adds 0, 4 or 12 to the two flag bits, giving the separate variant groups 0
  // to 3, 4 to 7 and 12 to 15.
  unsigned a = unitAddresses(num_ranges);
  Shape s{1,
          has_children + 2u * has_comp_dir +
              (a == 2   ? 4u
               : a == 1 ? 12u
                        : 0u),
          DW_TAG_compile_unit,
          has_children,
          {}};
  s.add(DW_AT_stmt_list, DW_FORM_data4);
  s.add(DW_AT_producer, DW_FORM_string);
  s.add(DW_AT_language, DW_FORM_data2);
  s.add(DW_AT_name, DW_FORM_string);
  s.add(has_comp_dir, DW_AT_comp_dir, DW_FORM_string);
  addAddresses(s, a);
  return s.code();
}

uint32_t dwarf_abbrev_get_subprogram_entry(bool has_children, bool has_type, bool has_frame_base,
                                           bool is_extern, unsigned inline_value,
                                           uint32_t num_ranges) {
  // A subprogram with an inline value gets no address attributes, so its range count may be 0.
  // Only whether the value is zero enters the variant, as the value itself is written in the
  // entry.
  unsigned a = inline_value ? 0 : codeAddresses(num_ranges);
  Shape s{2,
          has_children + 2u * has_type + 4u * has_frame_base + 8u * is_extern +
              (a == 1   ? 16u
               : a == 2 ? 32u
                        : 0u) +
              64u * (inline_value != 0),
          DW_TAG_subprogram,
          has_children,
          {}};
  s.add(has_children, DW_AT_sibling, DW_FORM_ref4);
  s.add(DW_AT_name, DW_FORM_string);
  s.add(has_type, DW_AT_type, DW_FORM_ref4);
  s.add(is_extern, DW_AT_external, DW_FORM_flag);
  // File and line are variable-length numbers here, so this shape needs no declaration widths in
  // its variant.
  s.add(DW_AT_decl_file, DW_FORM_udata);
  s.add(DW_AT_decl_line, DW_FORM_udata);
  addAddresses(s, a);
  s.add(has_frame_base, DW_AT_frame_base, DW_FORM_block1);
  s.add(DW_AT_inline, DW_FORM_data1);
  return s.code();
}

uint32_t dwarf_abbrev_get_subroutine_type_entry(bool has_children, bool has_type) {
  Shape s{3, has_children + 2u * has_type, DW_TAG_subroutine_type, has_children, {}};
  s.add(has_children, DW_AT_sibling, DW_FORM_ref4);
  s.add(has_type, DW_AT_type, DW_FORM_ref4);
  return s.code();
}

uint32_t dwarf_abbrev_get_basic_type_entry(bool has_bits) {
  Shape s{4, has_bits, DW_TAG_base_type, false, {}};
  s.add(DW_AT_name, DW_FORM_string);
  s.add(DW_AT_byte_size, DW_FORM_data1);
  s.add(DW_AT_encoding, DW_FORM_data1);
  // The bit size and offset are declared only for a type that does not fill its bytes, and
  // has_bits is the whole variant.
  s.add(has_bits, DW_AT_bit_size, DW_FORM_data1);
  s.add(has_bits, DW_AT_bit_offset, DW_FORM_data1);
  return s.code();
}

// Without has_type the entry names no target, which DWARF reads as void. The volatile and pointer
// entries below follow the same rule.
uint32_t dwarf_abbrev_get_const_type_entry(bool has_type) {
  Shape s{5, has_type, DW_TAG_const_type, false, {}};
  s.add(has_type, DW_AT_type, DW_FORM_ref4);
  return s.code();
}

uint32_t dwarf_abbrev_get_volatile_type_entry(bool has_type) {
  Shape s{6, has_type, DW_TAG_volatile_type, false, {}};
  s.add(has_type, DW_AT_type, DW_FORM_ref4);
  return s.code();
}

uint32_t dwarf_abbrev_get_pointer_type_entry(bool has_type) {
  Shape s{7, has_type, DW_TAG_pointer_type, false, {}};
  s.add(has_type, DW_AT_type, DW_FORM_ref4);
  s.add(DW_AT_byte_size, DW_FORM_data1);
  s.add(DW_AT_address_class, DW_FORM_data1);
  return s.code();
}

// Declared with children, because the bounds of an array are held by subrange entries below it.
uint32_t dwarf_abbrev_get_array_type_entry(void) {
  Shape s{8, 0, DW_TAG_array_type, true, {}};
  s.add(DW_AT_sibling, DW_FORM_ref4);
  s.add(DW_AT_type, DW_FORM_ref4);
  return s.code();
}

uint32_t dwarf_abbrev_get_subrange_entry(void) {
  Shape s{9, 0, DW_TAG_subrange_type, false, {}};
  s.add(DW_AT_upper_bound, DW_FORM_data4);
  return s.code();
}

uint32_t dwarf_abbrev_get_structure_type_entry(bool has_children, bool has_name, uint64_t size,
                                               unsigned decl_shape) {
  return compound(10, DW_TAG_structure_type, has_children, has_name, size, decl_shape);
}

uint32_t dwarf_abbrev_get_union_type_entry(bool has_children, bool has_name, uint64_t size,
                                           unsigned decl_shape) {
  return compound(11, DW_TAG_union_type, has_children, has_name, size, decl_shape);
}

// A union member has no location attribute, since the members of a union all start at its
// beginning. A bit-field adds three one-byte values, which must be written between type and
// location.
uint32_t dwarf_abbrev_get_member_entry(bool is_bitfield, bool is_union_member) {
  Shape s{12, is_bitfield + 2u * is_union_member, DW_TAG_member, false, {}};
  s.add(DW_AT_name, DW_FORM_string);
  s.add(DW_AT_type, DW_FORM_ref4);
  if (is_bitfield) {
    s.add(DW_AT_byte_size, DW_FORM_data1);
    s.add(DW_AT_bit_size, DW_FORM_data1);
    s.add(DW_AT_bit_offset, DW_FORM_data1);
  }
  s.add(!is_union_member, DW_AT_data_member_location, DW_FORM_block1);
  return s.code();
}

uint32_t dwarf_abbrev_get_typedef_entry(bool has_type, unsigned decl_shape) {
  Shape s{13, has_type + 2u * decl_shape, DW_TAG_typedef, false, {}};
  s.add(DW_AT_name, DW_FORM_string);
  addDecl(s, decl_shape);
  s.add(has_type, DW_AT_type, DW_FORM_ref4);
  return s.code();
}

uint32_t dwarf_abbrev_get_variable_entry(bool is_extern, bool is_declaration,
                                         uint32_t location_kind, unsigned decl_shape) {
  // Done before the variant is computed, so declarations that differ only in the location kind
  // passed in share one code. An extern declaration with shape 0 has variant 1 + 4 + 8 = 13.
  if (is_declaration) location_kind = 0;
  Shape s{14,
          is_extern + (location_kind >= 2 ? 2u : 0u) + (location_kind == 0 ? 4u : 0u) +
              8u * is_declaration + 16u * decl_shape,
          DW_TAG_variable,
          false,
          {}};
  s.add(DW_AT_name, DW_FORM_string);
  addDecl(s, decl_shape);
  s.add(DW_AT_type, DW_FORM_ref4);
  s.add(is_extern, DW_AT_external, DW_FORM_flag);
  s.add(is_declaration, DW_AT_declaration, DW_FORM_flag);
  addLocation(s, location_kind);
  return s.code();
}

uint32_t dwarf_abbrev_get_parameter_entry(uint32_t location_kind, unsigned decl_shape) {
  // The location choice takes the values 0 to 2, so the shape can start at 4: a location list with
  // shape 5 gives 1 + 20 = 21. Location kinds above 2 fall together with 2.
  Shape s{15,
          (location_kind == 1   ? 0u
           : location_kind >= 2 ? 1u
                                : 2u) +
              4u * decl_shape,
          DW_TAG_formal_parameter,
          false,
          {}};
  s.add(DW_AT_name, DW_FORM_string);
  addDecl(s, decl_shape);
  s.add(DW_AT_type, DW_FORM_ref4);
  addLocation(s, location_kind);
  return s.code();
}

uint32_t dwarf_abbrev_get_enum_type_entry(bool has_name, bool has_size, unsigned decl_shape) {
  // The declaration promises children whether or not there are enumerators, so the writer has to
  // close the list of children in either case.
  Shape s{16, has_name + 2u * has_size + 4u * decl_shape, DW_TAG_enumeration_type, true, {}};
  s.add(DW_AT_sibling, DW_FORM_ref4);
  s.add(has_name, DW_AT_name, DW_FORM_string);
  s.add(has_size, DW_AT_byte_size, DW_FORM_data1);
  addDecl(s, decl_shape);
  return s.code();
}

uint32_t dwarf_abbrev_get_enumerator_entry(void) {
  Shape s{17, 0, DW_TAG_enumerator, false, {}};
  s.add(DW_AT_name, DW_FORM_string);
  s.add(DW_AT_const_value, DW_FORM_data4);
  return s.code();
}

uint32_t dwarf_abbrev_get_lexical_block_entry(bool has_children, bool no_addresses,
                                              uint32_t num_ranges) {
  // codeAddresses does not accept zero ranges, so a block without any must be requested with
  // no_addresses.
  unsigned a = no_addresses ? 0 : codeAddresses(num_ranges);
  Shape s{18,
          has_children + (no_addresses ? 2u
                          : a == 1     ? 4u
                                       : 8u),
          DW_TAG_lexical_block,
          has_children,
          {}};
  s.add(has_children, DW_AT_sibling, DW_FORM_ref4);
  addAddresses(s, a);
  return s.code();
}

uint32_t dwarf_abbrev_get_unspecified_type_entry(void) {
  Shape s{19, 0, DW_TAG_unspecified_type, false, {}};
  s.add(DW_AT_name, DW_FORM_string);
  return s.code();
}

// Gives the bytes collected so far and leaves the table open: there is no closing zero yet, and
// further shapes can still be added.
void dwarf_abbrev_peek(uint8_t **start, uint64_t *size) {
  dwarf_section_get_data(&abbrevSec, start, size);
}

// Writes the zero code that ends the table and drops the map, so no declaration can be appended
// behind the end.
void dwarf_abbrev_finalize(uint8_t **start, uint64_t *size) {
  dwarf_section_put_u8(&abbrevSec, 0);
  delete codes;
  codes = nullptr;
  dwarf_section_get_data(&abbrevSec, start, size);
}

// ---- reading ----

namespace {
// A ULEB128 number read only while inside [p, end); false when cut.
bool uleb(const uint8_t *&p, const uint8_t *end, uint64_t *v) {
  uint64_t r = 0;
  unsigned shift = 0;
  while (p < end) {
    uint8_t b = *p++;
    // Each byte adds seven bits, lowest first: E5 8E 26 gives 101 + 1792 + 622592 = 624485. Bits
    // past the 64th are dropped, but their bytes are still consumed so that the next number starts
    // in the right place.
    if (shift < 64) r |= uint64_t(b & 0x7F) << shift;
    shift += 7;
    if (!(b & 0x80)) {
      *v = r;
      return true;
    }
  }
  return false;
}
} // namespace

// Walks the declarations from start and takes the first with that code. Null means that the code
// is 0, was not found or lies behind a cut declaration; the caller cannot tell these apart.
dwarf_abbrev_entry *dwarf_abbrev_locate_entry(const uint8_t *start, uint64_t size, uint64_t code) {
  if (!code || !start) return nullptr;
  const uint8_t *p = start, *end = start + size;
  while (p < end) {
    uint64_t c, tag, a, f;
    if (!uleb(p, end, &c)) return nullptr;
    // A zero ends one table but not the search, which goes on into whatever follows up to size.
    if (c == 0) continue;
    if (!uleb(p, end, &tag) || p >= end) return nullptr;
    uint8_t children = *p++;
    if (c == code) {
      // The new entry holds pointers into the section bytes, positioned at the first attribute
      // pair, so those bytes must outlive it.
      auto *e = static_cast<dwarf_abbrev_entry *>(xmalloc(sizeof(dwarf_abbrev_entry)));
      *e = {uint32_t(tag), children, p, end};
      return e;
    }
    // Declarations have no length field, so a declaration that does not match is skipped pair by
    // pair. Only a pair with both numbers zero ends it.
    do {
      if (!uleb(p, end, &a) || !uleb(p, end, &f)) return nullptr;
    } while (a || f);
  }
  return nullptr;
}

uint32_t dwarf_abbrev_entry_tag(const dwarf_abbrev_entry *e) {
  return e->tag;
}
uint8_t dwarf_abbrev_entry_has_children(const dwarf_abbrev_entry *e) {
  return e->children;
}

// Steps through the pairs of a located entry. True with both values zero means the end of the
// list, false means the data was cut; after either, further calls answer true with zeros.
bool dwarf_abbrev_entry_next_attribute(dwarf_abbrev_entry *e, uint64_t *attr, uint64_t *form) {
  *attr = *form = 0;
  if (!e->next) return true;
  // Reads through a copy, so that e->next moves only once both numbers have been read.
  const uint8_t *p = e->next;
  if (!uleb(p, e->end, attr) || !uleb(p, e->end, form)) {
    e->next = nullptr;
    *attr = *form = 0;
    return false;
  }
  e->next = (*attr || *form) ? p : nullptr;
  return true;
}

bool dwarf_abbrev_dump(const uint8_t *start, uint64_t size) {
  const uint8_t *p = start, *end = start + size;
  printf("\n  Number TAG\n");
  while (p < end) {
    uint64_t c, tag, a, f;
    // A failed read leaves c unset, which is why cut is tested before c here and ahead of the
    // further reads below.
    bool cut = !uleb(p, end, &c);
    if (!cut && c == 0) continue;
    cut = cut || !uleb(p, end, &tag) || p >= end;
    if (!cut) {
      uint8_t children = *p++;
      printf("%4lu      %s %s\n", (unsigned long)c,
             dwarf_name_of_padded(DW_NAMES_TAG, tag, true, 25),
             children == 1   ? "[has children]"
             : children == 0 ? "[no children]"
                             : "[not known]");
      for (;;) {
        if (!uleb(p, end, &a) || !uleb(p, end, &f)) {
          cut = true;
          break;
        }
        if (!a && !f) break;
        printf("    %s", dwarf_name_of_padded(DW_NAMES_AT, a, true, 20));
        printf(" %s\n", dwarf_name_of(DW_NAMES_FORM, f, true));
      }
    }
    // What was printed before the cut stays on stdout; the warning goes to the dump's error
    // stream, and false tells the caller that the listing is incomplete.
    if (cut) {
      fputs("WARNING: content of .dwarf_abbrev goes beyond the section limit.\n",
            dwarf_dump_err ? dwarf_dump_err : stderr);
      return false;
    }
  }
  return true;
}

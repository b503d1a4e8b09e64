// Names of DWARF constants for the dumps.
#include <cstdio>
#include <cstring>

#include "dwarf.h"

namespace {

// Turns numeric DWARF constants into readable text for dumps. A caller picks a table and a value;
// dwarf_name_of looks the value up, builds numbered operation names through opName when needed,
// and formats the result, or a hex fallback, into one static buffer. dwarf_name_of_padded runs the
// same lookup and then fills that buffer with spaces to a column width. Both return the shared
// buffer, so a result must be used or copied before the next call to either.
struct Name {
  uint64_t value;
  const char *name;
};

// One family of constants: the middle part of its printed prefix, the range set aside for vendors,
// and its names. A range of 0 to 0 means that the family has none, which dwarf_name_of tests
// before it compares.
struct Table {
  const char *prefix;
  uint64_t userLow, userHigh;
  const Name *names;
};

// Like the other name lists, this one is searched from the front and ends at the entry with a null
// name. New entries can go anywhere before that one; if a value appeared twice, the first would
// win. Numbers left out, such as 0x3e, are printed in hex.
const Name tags[] = {{0x01, "array_type"},
                     {0x02, "class_type"},
                     {0x03, "entry_point"},
                     {0x04, "enumeration_type"},
                     {0x05, "formal_parameter"},
                     {0x08, "imported_declaration"},
                     {0x0a, "label"},
                     {0x0b, "lexical_block"},
                     {0x0d, "member"},
                     {0x0f, "pointer_type"},
                     {0x10, "reference_type"},
                     {0x11, "compile_unit"},
                     {0x12, "string_type"},
                     {0x13, "structure_type"},
                     {0x15, "subroutine_type"},
                     {0x16, "typedef"},
                     {0x17, "union_type"},
                     {0x18, "unspecified_parameters"},
                     {0x19, "variant"},
                     {0x1a, "common_block"},
                     {0x1b, "common_inclusion"},
                     {0x1c, "inheritance"},
                     {0x1d, "inlined_subroutine"},
                     {0x1e, "module"},
                     {0x1f, "ptr_to_member_type"},
                     {0x20, "set_type"},
                     {0x21, "subrange_type"},
                     {0x22, "with_stmt"},
                     {0x23, "access_declaration"},
                     {0x24, "base_type"},
                     {0x25, "catch_block"},
                     {0x26, "const_type"},
                     {0x27, "constant"},
                     {0x28, "enumerator"},
                     {0x29, "file_type"},
                     {0x2a, "friend"},
                     {0x2b, "namelist"},
                     {0x2c, "namelist_item"},
                     {0x2d, "packed_type"},
                     {0x2e, "subprogram"},
                     {0x2f, "template_type_param"},
                     {0x30, "template_value_param"},
                     {0x31, "thrown_type"},
                     {0x32, "try_block"},
                     {0x33, "variant_part"},
                     {0x34, "variable"},
                     {0x35, "volatile_type"},
                     {0x36, "dwarf_procedure"},
                     {0x37, "restrict_type"},
                     {0x38, "interface_type"},
                     {0x39, "namespace"},
                     {0x3a, "imported_module"},
                     {0x3b, "unspecified_type"},
                     {0x3c, "partial_unit"},
                     {0x3d, "imported_unit"},
                     {0x3f, "condition"},
                     {0x40, "shared_type"},
                     {0, nullptr}};

const Name ats[] = {{0x01, "sibling"},
                    {0x02, "location"},
                    {0x03, "name"},
                    {0x09, "ordering"},
                    {0x0b, "byte_size"},
                    {0x0c, "bit_offset"},
                    {0x0d, "bit_size"},
                    {0x10, "stmt_list"},
                    {0x11, "low_pc"},
                    {0x12, "high_pc"},
                    {0x13, "language"},
                    {0x15, "discr"},
                    {0x16, "discr_value"},
                    {0x17, "visibility"},
                    {0x18, "import"},
                    {0x19, "string_length"},
                    {0x1a, "common_reference"},
                    {0x1b, "comp_dir"},
                    {0x1c, "const_value"},
                    {0x1d, "containing_type"},
                    {0x1e, "default_value"},
                    {0x20, "inline"},
                    {0x21, "is_optional"},
                    {0x22, "lower_bound"},
                    {0x25, "producer"},
                    {0x27, "prototyped"},
                    {0x2a, "return_addr"},
                    {0x2c, "start_scope"},
                    {0x2e, "bit_stride"},
                    {0x2f, "upper_bound"},
                    {0x31, "abstract_origin"},
                    {0x32, "accessibility"},
                    {0x33, "address_class"},
                    {0x34, "artificial"},
                    {0x35, "base_types"},
                    {0x36, "calling_convention"},
                    {0x37, "count"},
                    {0x38, "data_member_location"},
                    {0x39, "decl_column"},
                    {0x3a, "decl_file"},
                    {0x3b, "decl_line"},
                    {0x3c, "declaration"},
                    {0x3d, "discr_list"},
                    {0x3e, "encoding"},
                    {0x3f, "external"},
                    {0x40, "frame_base"},
                    {0x41, "friend"},
                    {0x42, "identifier_case"},
                    {0x43, "macro_info"},
                    {0x44, "namelist_item"},
                    {0x45, "priority"},
                    {0x46, "segment"},
                    {0x47, "specification"},
                    {0x48, "static_link"},
                    {0x49, "type"},
                    {0x4a, "use_location"},
                    {0x4b, "variable_parameter"},
                    {0x4c, "virtuality"},
                    {0x4d, "vtable_elem_location"},
                    {0x4e, "allocated"},
                    {0x4f, "associated"},
                    {0x50, "data_location"},
                    {0x51, "byte_stride"},
                    {0x52, "entry_pc"},
                    {0x53, "use_UTF8"},
                    {0x54, "extension"},
                    {0x55, "ranges"},
                    {0x56, "trampoline"},
                    {0x57, "call_column"},
                    {0x58, "call_file"},
                    {0x59, "call_line"},
                    {0x5a, "description"},
                    {0x5b, "binary_scale"},
                    {0x5c, "decimal_scale"},
                    {0x5d, "small"},
                    {0x5e, "decimal_sign"},
                    {0x5f, "digit_count"},
                    {0x60, "picture_string"},
                    {0x61, "mutable"},
                    {0x62, "threads_scaled"},
                    {0x63, "explicit"},
                    {0x64, "object_pointer"},
                    {0x65, "endianity"},
                    {0x66, "elemental"},
                    {0x67, "pure"},
                    {0x68, "recursive"},
                    {0, nullptr}};

// Forms have no vendor range in tables, so an unlisted form is printed as plain hex, whatever its
// value.
const Name forms[] = {{0x01, "addr"},     {0x03, "block2"}, {0x04, "block4"},   {0x05, "data2"},
                      {0x06, "data4"},    {0x07, "data8"},  {0x08, "string"},   {0x09, "block"},
                      {0x0a, "block1"},   {0x0b, "data1"},  {0x0c, "flag"},     {0x0d, "sdata"},
                      {0x0e, "strp"},     {0x0f, "udata"},  {0x10, "ref_addr"}, {0x11, "ref1"},
                      {0x12, "ref2"},     {0x13, "ref4"},   {0x14, "ref8"},     {0x15, "ref_udata"},
                      {0x16, "indirect"}, {0, nullptr}};

// The jump from 0x2f to 0x90 is deliberate: the values between are named by opName, which
// dwarf_name_of asks before it searches here. An entry added for that span would never be reached.
const Name ops[] = {{0x03, "addr"},
                    {0x06, "deref"},
                    {0x08, "const1u"},
                    {0x09, "const1s"},
                    {0x0a, "const2u"},
                    {0x0b, "const2s"},
                    {0x0c, "const4u"},
                    {0x0d, "const4s"},
                    {0x0e, "const8u"},
                    {0x0f, "const8s"},
                    {0x10, "constu"},
                    {0x11, "consts"},
                    {0x12, "dup"},
                    {0x13, "drop"},
                    {0x14, "over"},
                    {0x15, "pick"},
                    {0x16, "swap"},
                    {0x17, "rot"},
                    {0x18, "xderef"},
                    {0x19, "abs"},
                    {0x1a, "and"},
                    {0x1b, "div"},
                    {0x1c, "minus"},
                    {0x1d, "mod"},
                    {0x1e, "mul"},
                    {0x1f, "neg"},
                    {0x20, "not"},
                    {0x21, "or"},
                    {0x22, "plus"},
                    {0x23, "plus_uconst"},
                    {0x24, "shl"},
                    {0x25, "shr"},
                    {0x26, "shra"},
                    {0x27, "xor"},
                    {0x28, "bra"},
                    {0x29, "eq"},
                    {0x2a, "ge"},
                    {0x2b, "gt"},
                    {0x2c, "le"},
                    {0x2d, "lt"},
                    {0x2e, "ne"},
                    {0x2f, "skip"},
                    {0x90, "regx"},
                    {0x91, "fbreg"},
                    {0x92, "bregx"},
                    {0x93, "piece"},
                    {0x94, "deref_size"},
                    {0x95, "xderef_size"},
                    {0x96, "nop"},
                    {0x97, "push_object_address"},
                    {0x98, "call2"},
                    {0x99, "call4"},
                    {0x9a, "call_ref"},
                    {0x9b, "form_tls_address"},
                    {0x9c, "call_frame_cfa"},
                    {0x9d, "bit_piece"},
                    {0, nullptr}};

// Whether a byte is one of these depends on the program's opcode base. In programs from the line
// writer the base is 10, so byte 10 is a special opcode there and not set_prologue_end; the caller
// has to sort that out before asking for a name.
const Name lns[] = {{1, "copy"},
                    {2, "advance_pc"},
                    {3, "advance_line"},
                    {4, "set_file"},
                    {5, "set_column"},
                    {6, "negate_stmt"},
                    {7, "set_basic_block"},
                    {8, "const_add_pc"},
                    {9, "fixed_advance_pc"},
                    {10, "set_prologue_end"},
                    {11, "set_epilogue_begin"},
                    {12, "set_isa"},
                    {0, nullptr}};
// These numbers follow a zero byte and a length in a line program and overlap the standard
// opcodes, which is why they need a table of their own: 1 is copy there and end_sequence here.
const Name lne[] = {{1, "end_sequence"}, {2, "set_address"}, {3, "define_file"}, {0, nullptr}};
const Name cfa[] = {{0x40, "advance_loc"},
                    {0x80, "offset"},
                    {0xc0, "restore"},
                    {0x00, "nop"},
                    {0x01, "set_loc"},
                    {0x02, "advance_loc1"},
                    {0x03, "advance_loc2"},
                    {0x04, "advance_loc4"},
                    {0x05, "offset_extended"},
                    {0x06, "restore_extended"},
                    {0x07, "undefined"},
                    {0x08, "same_value"},
                    {0x09, "register"},
                    {0x0a, "remember_state"},
                    {0x0b, "restore_state"},
                    {0x0c, "def_cfa"},
                    {0x0d, "def_cfa_register"},
                    {0x0e, "def_cfa_offset"},
                    {0x0f, "def_cfa_expression"},
                    {0x10, "expression"},
                    {0x11, "offset_extended_sf"},
                    {0x12, "def_cfa_sf"},
                    {0x13, "def_cfa_offset_sf"},
                    {0, nullptr}};
// The vendor value 0xff is listed by name, so this family needs no range in tables.
const Name macinfo[] = {{1, "define"},   {2, "undef"},         {3, "start_file"},
                        {4, "end_file"}, {0xff, "vendor_ext"}, {0, nullptr}};

// The names of the register operations and the literals are made from
// their numbers.
char opNames[96][16];

// Indexed directly by dwarf_name_table, so the rows must keep the order of that enumeration. A row
// out of place would print names from the wrong family without any error.
const Table tables[] = {
    {"TAG", 0x4080, 0xffff, tags}, {"AT", 0x2000, 0x3fff, ats}, {"FORM", 0, 0, forms},
    {"OP", 0xe0, 0xff, ops},       {"LNS", 0, 0, lns},          {"LNE", 0x80, 0xff, lne},
    {"CFA", 0x1c, 0x3f, cfa},      {"MACINFO", 0, 0, macinfo},
};

// Holds the text returned to callers: up to 128 characters and the terminator. The width limit in
// dwarf_name_of_padded depends on this size, so change the two together.
char buffer[129];

// Names the three runs of 32 operations whose number is part of the name, and returns null for
// other values so that the table search takes over. The value 0x53 uses slot 35 and becomes
// "reg3", and 0x75 becomes "breg5".
const char *opName(uint64_t v) {
  if (v >= 0x30 && v <= 0x8f) {
    char *n = opNames[v - 0x30];
    // The text is made on first use and kept, so later lookups of the same value return the stored
    // name.
    if (!*n) {
      if (v < 0x50)
        snprintf(n, 16, "lit%u", unsigned(v - 0x30));
      else if (v < 0x70)
        snprintf(n, 16, "reg%u", unsigned(v - 0x50));
      else
        snprintf(n, 16, "breg%u", unsigned(v - 0x70));
    }
    return n;
  }
  return nullptr;
}

} // namespace

// Returns the name of value, with the DW_ and family prefix if asked: 0x0d among the tags gives
// "DW_TAG_member" or "member". It does not return null, since an unknown value gets a text as
// well. table is not checked and must be a valid index.
const char *dwarf_name_of(dwarf_name_table table, uint64_t value, bool with_prefix) {
  const Table &t = tables[table];
  const char *name = table == DW_NAMES_OP ? opName(value) : nullptr;
  // The test on name skips the search when opName has already answered, and otherwise ends it at
  // the first match.
  for (const Name *n = t.names; !name && n->name; n++)
    if (n->value == value) name = n->name;
  if (name) {
    if (with_prefix)
      snprintf(buffer, sizeof buffer, "DW_%s_%s", t.prefix, name);
    else
      snprintf(buffer, sizeof buffer, "%s", name);
  } else {
    snprintf(buffer, sizeof buffer, "?? 0x%08lX%s", (unsigned long)value,
             t.userLow && t.userHigh && value >= t.userLow && value <= t.userHigh
                 ? " (user-defined)"
                 : "");
  }
  return buffer;
}

// Left-aligns the name in a column of width characters. A name that is already as long or longer
// is returned whole and not cut, so columns can shift.
const char *dwarf_name_of_padded(dwarf_name_table table, uint64_t value, bool with_prefix,
                                 unsigned width) {
  dwarf_name_of(table, value, with_prefix);
  size_t n = strlen(buffer);
  if (width > n) {
    // Keeps the spaces and the terminator inside buffer; a request for 200 columns yields 128.
    if (width > 128) width = 128;
    // The first space overwrites the old terminator, so a new one has to be set at the end. For
    // "member" and width 10, four spaces go to positions 6 to 9 and the terminator to position 10.
    memset(buffer + n, ' ', width - n);
    buffer[width] = 0;
  }
  return buffer;
}

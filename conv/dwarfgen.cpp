// DWARF entries from the program model: one compile unit per module of
// the symbolic-debug tree with its functions, blocks, variables, typedefs
// and types (types only as children of the unit, a type needed deeper
// down made after the current top-level symbol), its line program, public
// names and address ranges; and the output driver that settles the
// version and address size and runs the encoders in their order.
#include <algorithm>
#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

#include "alert.h"
#include "cfgdata.h"
#include "conv.h"
#include "dbtrace.h"
#include "dwarf.h"
#include "dwarfenc.h"
#include "machine.h"
#include "model.h"
#include "osdep.h"
#include "pointers.h"
#include "sdb.h"
#include "strcache.h"
#include "types.h"

namespace {

// ---- type records and registries ----

struct DType {
  // Built by typeId from the element texts. Entries refer to one another by this string, so a
  // reference can be written before the entry it names exists.
  std::string id;
  const qvcv_type *type = nullptr; // the element list
  uint32_t top = 0;                // index of the outermost element
  // True once the current unit holds an entry for this type. For structs and enums it is already
  // set while the entry is still open.
  bool hasDie = false;
  // Set when something asks for the type. With hasDie still false, it puts the record on the work
  // list that createDelayed scans.
  bool referenced = false;
};

// Owns its records. The vector keeps creation order for scanning and the map finds them by id.
// Each record is allocated on its own, so a DType pointer and its id text stay valid while the
// vector grows, until clear.
struct Registry {
  std::vector<DType *> records;
  std::unordered_map<std::string, DType *> byId;
  DType *find(const std::string &id) {
    auto it = byId.find(id);
    return it == byId.end() ? nullptr : it->second;
  }
  // Doesn't check for an id already present: a second add would take over the map slot while both
  // records stay in the vector. Callers call find first.
  DType *add(const std::string &id, const qvcv_type *t, uint32_t top) {
    auto *d = new DType{id, t, top};
    records.push_back(d);
    byId[id] = d;
    return d;
  }
  void clear() {
    for (DType *d : records)
      delete d;
    records.clear();
    byId.clear();
  }
};

// One row of the line program's file table. dir is an index into Unit::dirs, with 0 for no
// directory, and module is 0 when no source module was found.
struct FileEntry {
  const char *base;
  uint64_t dir;
  uint32_t module;
};

// State of the compile unit being written. It lives on the stack of compileUnit and is reached
// through the global unit pointer.
struct Unit {
  compile_unit_info *cu = nullptr;
  dwarf_pubnames_unit *pub = nullptr;
  std::vector<FileEntry> files;
  // Slot 0 is a placeholder, so real directories are numbered from 1 and 0 can mean none.
  std::vector<const char *> dirs{""};
  // One-based position in files of the source file now in force; 0 until the first file name or
  // the first call of fileNumber.
  uint64_t currentFile = 0;
  const sdb_sym *module = nullptr;
  // Under "never": the one function range a subprogram copy is written for.
  const qvcv_addr_range *copyRange = nullptr;
};

// globalTypes lasts for a whole dwarf_write, with its flags reset for each unit. unitTypes is
// emptied when a unit starts. doType searches the global registry first.
Registry globalTypes, unitTypes;
// Raised by doType when it returns a record whose entry is still to be written; createDelayedTypes
// lowers it and works until it stays low.
bool hasDelayedTypes = false;
Unit *unit = nullptr;
uint8_t addressSize = 4;

const qvcv_type_elem &elem(const DType *d) {
  return d->type->ty_elems[d->top];
}

// The element one step inward past nothing (the outermost, index top).
const qvcv_type_elem *bitBase(const qvcv_type *t, uint32_t top) {
  uint32_t i = top;
  while (i > 0 && t->ty_elems[i].te_kind == TE_QUAL)
    i--;
  return isBitType(&t->ty_elems[i]) ? &t->ty_elems[i] : nullptr;
}

// Joins the element texts from the outermost down to index 0, so equal types reached through
// different lists share one id. For a bit type the number in bits 40 to 47 of its value is added:
// 3 there appends "3", which keeps it apart from the same text with 4.
std::string typeId(const qvcv_type *t, uint32_t top) {
  std::string id;
  const qvcv_type_elem *bit = bitBase(t, top);
  for (uint32_t i = top + 1; i-- > 0;) {
    const qvcv_type_elem &e = t->ty_elems[i];
    id += e.te_text ? e.te_text : "?";
    if (&e == bit) id += std::to_string((e.te_value >> 40) & 0xFF);
  }
  return id;
}

DType *doType(const qvcv_type *t, int64_t top, bool mayCreate);

const char *idOf(const DType *d) {
  return d ? d->id.c_str() : nullptr;
}

bool isVoid(const qvcv_type_elem &e) {
  return e.te_kind == TE_BASIC && basic_class(&e) == BT_VOID;
}

// May add to the file table. currentFile is 0 only while the table is still empty, so the row
// inserted here becomes number 1 and no earlier number shifts.
uint64_t fileNumber() {
  if (!unit->currentFile) {
    // Entries before the unit's first file name take the unit's own file.
    const char *n = unit->module->sdb_name;
    qvcv_module *m = find_source_module(n);
    unit->files.insert(unit->files.begin(), FileEntry{cache_basename(n), 0, m ? m->mod_number : 0});
    unit->currentFile = 1;
  }
  return unit->currentFile;
}

// Writes a base type entry, or returns false for void, which has none. The encodings are DWARF's:
// 2 boolean, 4 float, 5 signed, 6 signed char, 7 unsigned, 8 unsigned char.
bool createBasic(DType *d) {
  const qvcv_type_elem &e = elem(d);
  uint32_t cls = basic_class(&e);
  if (cls == BT_VOID) return false;
  static const struct {
    const char *id, *name;
    uint8_t enc;
  } names[] = {{"c", "signed char", 6},
               {"s", "short int", 5},
               {"i", "int", 5},
               {"m", "short long int", 5},
               {"l", "long int", 5},
               {"o", "long long int", 5},
               {"uc", "unsigned char", 8},
               {"us", "short unsigned int", 7},
               {"ui", "unsigned int", 7},
               {"um", "short long unsigned int", 7},
               {"ul", "long unsigned int", 7},
               {"uo", "long long unsigned int", 7},
               {"f", "float", 4},
               {"d", "double", 4}};
  const char *text = e.te_text ? e.te_text : "";
  const char *name = text;
  // Fallback by class, used when the element's text isn't in the table; the text itself then
  // serves as the name.
  uint8_t enc = cls == BT_SIGNED ? 5 : cls == BT_UNSIGNED ? 7 : cls == BT_FLOAT ? 4 : 0;
  if (cls == BT_SIGNED || cls == BT_UNSIGNED || cls == BT_FLOAT) {
    for (const auto &n : names)
      if (!strcmp(n.id, text)) {
        name = n.name;
        enc = n.enc;
      }
  }
  bool bits = isBitType(&e);
  uint8_t size = uint8_t(basic_size(&e));
  // A bit class covers two cases: a true bit type becomes "bit", unsigned with size 1, and the
  // other becomes "_Bool" with the size basic_size gives.
  if (cls == BT_BIT) {
    name = bits ? "bit" : "_Bool";
    enc = bits ? 7 : 2;
    if (bits) size = 1;
  }
  uint32_t code = dwarf_abbrev_get_basic_type_entry(bits);
  dwarf_info_finish_entry(dwarf_info_start_basic_type_entry(unit->cu, code, name, idOf(d), size,
                                                            enc, bits,
                                                            uint8_t((e.te_value >> 40) & 0xFF)),
                          false);
  return true;
}

// Writes the entry for the record's outermost element and returns whether it did. Inner types of
// pointers, functions and arrays are made first, so their entries are complete before this one is
// started. Qualifiers don't get here, as doType handles them itself.
bool createType(DType *d) {
  const qvcv_type_elem &e = elem(d);
  const qvcv_type *t = d->type;
  int64_t inner = int64_t(d->top) - 1;
  compile_unit_info *cu = unit->cu;
  switch (e.te_kind) {
  case TE_BASIC:
    return createBasic(d);
  case TE_FUNC: {
    // Null for a void return, which picks the abbreviation without a type.
    DType *ret = inner >= 0 ? doType(t, inner, true) : nullptr;
    uint32_t code = dwarf_abbrev_get_subroutine_type_entry(false, ret != nullptr);
    dwarf_info_finish_entry(dwarf_info_start_subroutine_entry(cu, code, idOf(d), idOf(ret), false),
                            false);
    return true;
  }
  case TE_PTR: {
    // Null for a pointer to void, which is then written without a target type.
    DType *target = inner >= 0 ? doType(t, inner, true) : nullptr;
    // A pointer class names its kind, whose size the kind table gives;
    // class 0 is the processor's own pointer.
    uint64_t size = e.te_value >= PTR_START && e.te_value <= PTR_END
                        ? ptr_getSize(uint32_t(e.te_value))
                        : machine_type_size(&e);
    uint32_t code = dwarf_abbrev_get_pointer_type_entry(target != nullptr);
    dwarf_info_finish_entry(dwarf_info_start_pointer_type_entry(cu, code, idOf(d), idOf(target),
                                                                uint8_t(size), uint8_t(e.te_value)),
                            false);
    return true;
  }
  case TE_ENUM: {
    const sdb_sym *en = reinterpret_cast<const sdb_sym *>(e.te_value);
    if (!en) return false;
    const auto &ed = en->sdb_enum;
    uint64_t size = ed.en_bytes ? ed.en_bytes : ed.en_size;
    uint64_t file = fileNumber(), line = en->sdb_lineno;
    uint32_t code = dwarf_abbrev_get_enum_type_entry(ed.en_tag != nullptr, size != 0,
                                                     dwarf_decl_shape(file, line));
    dwarf_info_entry *x =
        dwarf_info_start_enum_type_entry(cu, code, ed.en_tag, idOf(d), size, file, line);
    d->hasDie = true;
    for (uint32_t i = 0; i < ed.en_count; i++)
      dwarf_info_start_enumerator_entry(cu, dwarf_abbrev_get_enumerator_entry(),
                                        ed.en_members[i].name, ed.en_members[i].value);
    dwarf_info_finish_entry(x, true);
    return true;
  }
  case TE_STRUCT: {
    const sdb_sym *tag = reinterpret_cast<const sdb_sym *>(e.te_value);
    if (!tag) return false;
    const sdb_struct_part &st = tag->sdb_struct;
    bool members = st.st_count != 0;
    // A tag of "." is treated like a missing one, and the type is written without a name.
    const char *name = st.st_tag && strcmp(st.st_tag, ".") ? st.st_tag : nullptr;
    uint64_t file = fileNumber(), line = tag->sdb_lineno;
    unsigned shape = dwarf_decl_shape(file, line);
    uint32_t code =
        st.st_union
            ? dwarf_abbrev_get_union_type_entry(members, name != nullptr, st.st_size, shape)
            : dwarf_abbrev_get_structure_type_entry(members, name != nullptr, st.st_size, shape);
    dwarf_info_entry *x =
        dwarf_info_start_compound_type(cu, code, members, name, idOf(d), st.st_size, file, line);
    // Set before the members, so a lookup of this same type from inside its body finds it done and
    // doesn't queue it again.
    d->hasDie = true;
    for (uint32_t i = 0; i < st.st_count; i++) {
      const sdb_member &m = st.st_members[i];
      // Members may not create types: this entry is still open, and a new type would land inside
      // it. Queueing instead also ends the recursion for a struct that holds a pointer to itself.
      DType *mt = m.type && m.type->ty_cnt ? doType(m.type, m.type->ty_cnt - 1, false) : nullptr;
      if (!mt) {
        alert_num(1293, m.name ? m.name : "");
        continue;
      }
      bool bitfield = m.bit_width != 0;
      // DWARF 2 counts a bit field's offset from the most significant bit of its storage unit, the
      // model from the other end. With size 2, offset 3 and width 5 this gives 16 - (3 + 5) = 8.
      uint32_t bitOffset = bitfield ? uint32_t(8 * m.size - (m.bit_offset + m.bit_width)) : 0;
      dwarf_info_start_member_entry(cu, dwarf_abbrev_get_member_entry(bitfield, st.st_union),
                                    m.name, idOf(mt), m.size, m.bit_width, bitOffset,
                                    st.st_union ? 0 : m.offset, st.st_union);
    }
    dwarf_info_finish_entry(x, members);
    return true;
  }
  case TE_ARRAY: {
    // Directly nested arrays become one entry with several subranges, so base moves inward to the
    // first element that isn't an array.
    int64_t base = inner;
    while (base >= 0 && t->ty_elems[base].te_kind == TE_ARRAY)
      base--;
    DType *bt = base >= 0 ? doType(t, base, true) : nullptr;
    if (!bt) return false;
    dwarf_info_entry *x = dwarf_info_start_array_type_entry(cu, dwarf_abbrev_get_array_type_entry(),
                                                            idOf(d), idOf(bt));
    // Outermost dimension first, each with its upper bound instead of its count: for int a[2][3]
    // the subranges get 1 and then 2.
    for (int64_t i = d->top; i > base; i--)
      dwarf_info_start_subrange_entry(cu, dwarf_abbrev_get_subrange_entry(),
                                      uint32_t(t->ty_elems[i].te_value - 1));
    dwarf_info_finish_entry(x, true);
    return true;
  }
  default:
    return false;
  }
}

// The record of the type whose outermost element is t[top], made when
// allowed; null for void and for what cannot be made.
DType *doType(const qvcv_type *t, int64_t top, bool mayCreate) {
  if (!t || top < 0 || uint64_t(top) >= t->ty_cnt) return nullptr;
  const qvcv_type_elem &e = t->ty_elems[top];
  if (isVoid(e)) return nullptr;
  // Bit 0 of a qualifier is const and bit 1 volatile. An element with neither has nothing to show
  // in DWARF and is passed over.
  if (e.te_kind == TE_QUAL && !(e.te_value & 3)) return doType(t, top - 1, mayCreate);
  std::string id = typeId(t, uint32_t(top));
  DType *d = globalTypes.find(id);
  if (!d) d = unitTypes.find(id);
  if (d && d->hasDie) return d;
  if (!d) d = unitTypes.add(id, t, uint32_t(top));
  d->referenced = true;
  if (!mayCreate) {
    hasDelayedTypes = true;
    return d;
  }
  const qvcv_type_elem &de = elem(d);
  if (de.te_kind == TE_QUAL) {
    DType *q = doType(d->type, int64_t(d->top) - 1, true);
    // One entry is written for each code, const outside volatile. The const entry has a type to
    // point at if volatile follows or the inner type exists, so "const void" gets a const entry
    // without one.
    std::vector<uint32_t> codes;
    bool c = de.te_value & 1, v = de.te_value & 2;
    if (c) codes.push_back(dwarf_abbrev_get_const_type_entry(v || q));
    if (v) codes.push_back(dwarf_abbrev_get_volatile_type_entry(q != nullptr));
    dwarf_info_finish_entry(
        dwarf_info_start_qualified_type_entry(unit->cu, codes, idOf(d), idOf(q)), false);
    d->hasDie = true;
    return d;
  }
  if (!createType(d)) {
    // Takes the record off the work list; a type that can't be made would otherwise be picked
    // again by each scan.
    d->referenced = false;
    return nullptr;
  }
  d->hasDie = true;
  return d;
}

// Creates the first referenced record without a DIE; false when none.
bool createDelayed(Registry &r) {
  for (size_t i = 0; i < r.records.size(); i++) {
    DType *d = r.records[i];
    if (d->hasDie || !d->referenced || isVoid(elem(d))) continue;
    doType(d->type, d->top, true);
    // Still no entry after the attempt: dropping the mark is what lets the loops in
    // createDelayedTypes end.
    if (!d->hasDie) d->referenced = false;
    return true;
  }
  return false;
}

// Must run only while no entry but the unit's is open. Writing a struct queues its member types,
// which may sit in either registry, so the outer loop repeats until a full pass queues nothing.
void createDelayedTypes() {
  while (hasDelayedTypes) {
    hasDelayedTypes = false;
    while (createDelayed(globalTypes)) {
    }
    while (createDelayed(unitTypes)) {
    }
  }
}

// ---- symbols ----

void symblock(const sdb_sym *scope, bool atUnitLevel, unsigned depth);

// Makes the named file current for the declarations that follow, adding it to the table if its
// base name is new. File numbers are positions plus one.
void fileName(const sdb_sym *f) {
  const char *path = f->sdb_name;
  const char *base = cache_basename(path);
  for (size_t i = 0; i < unit->files.size(); i++)
    if (!strcmp(unit->files[i].base, base)) {
      unit->currentFile = i + 1;
      return;
    }
  const char *dir = cache_dirname(path);
  uint64_t dirNo = 0;
  if (dir) {
    // Starts at 1 to pass the placeholder. dirNo stays 0 when nothing matches, which leads to a
    // new row.
    for (size_t i = 1; i < unit->dirs.size() && !dirNo; i++)
      if (!strcmp(unit->dirs[i], dir)) dirNo = i;
    if (!dirNo) {
      unit->dirs.push_back(dir);
      dirNo = unit->dirs.size() - 1;
    }
  }
  qvcv_module *m = find_source_module(path);
  unit->files.push_back({base, dirNo, m ? m->mod_number : 0});
  unit->currentFile = unit->files.size();
}

// Adds up bl_nums[0] from the given block outward, the function's own included, for dieVariable to
// subtract from frame locations. False means the enclosing function isn't reentrant and sum must
// not be used. A chain that ends at something other than a function gives true with the sum of its
// blocks.
bool reentrantFunctionOf(const sdb_sym *block, uint32_t *sum) {
  *sum = 0;
  const sdb_sym *b = block;
  while (b && b->sdb_sclass == SC_BLOCK) {
    *sum += b->sdb_block.bl_nums[0];
    b = b->sdb_parent;
  }
  if (b && b->sdb_sclass == SC_FUNC) {
    if (!b->sdb_block.bl_func || !sdb_function_is_reentrant(b->sdb_block.bl_func)) return false;
    *sum += b->sdb_block.bl_nums[0];
  }
  return true;
}

// Writes one variable or parameter. The location list is first gathered and adjusted, because the
// final count chooses both the abbreviation and the start call. A variable without a usable type
// gets warning 1293 and no entry.
void dieVariable(const sdb_sym *v, bool atUnitLevel) {
  const qvcv_type *t = v->sdb_var.va_type;
  DType *d = t && t->ty_cnt ? doType(t, t->ty_cnt - 1, atUnitLevel) : nullptr;
  if (!d) {
    alert_num(1293, v->sdb_var.va_cname ? v->sdb_var.va_cname : "");
    return;
  }
  std::vector<sdb_location> locs;
  Vector *lv = v->sdb_var.va_locations;
  // A variable with an inline base gets no locations of its own.
  if (!v->sdb_var.va_inline_base)
    for (uint32_t i = 0; lv && i < vec_size(lv); i++)
      locs.push_back(*static_cast<sdb_location *>(vec_elementAt(lv, i)));
  bool param = v->sdb_sclass == SC_PARAM;
  bool ext = v->sdb_sclass == SC_EXTERN;
  // A zero va_dim marks a mere declaration, whose locations are dropped. Parameters are exempt.
  bool declaration = !param && v->sdb_var.va_dim == 0;
  if (declaration) locs.clear();
  // Under "never", a copy of a subprogram keeps the pieces inside its range.
  if (unit->copyRange && locs.size() > 1) {
    std::vector<sdb_location> in;
    for (const sdb_location &l : locs)
      if (l.low >= unit->copyRange->low && l.high <= unit->copyRange->high) in.push_back(l);
    // If no piece lies wholly inside the range, the full list is kept, so the variable doesn't
    // lose its location.
    if (!in.empty()) locs = in;
  }
  // Memory locations of bit variables count bits, and the shift turns them into bytes: 43 becomes
  // 5. Register and frame locations are left alone.
  if (bitBase(t, t->ty_cnt - 1))
    for (sdb_location &l : locs)
      if (l.kind != LOC_REGISTER && l.kind != LOC_FRAME) l.value >>= 3;
  // Frame locations in a reentrant function are made relative by taking off the block sum: 14 with
  // blocks of 4 and 6 gives 4. The result is kept to 32 bits, so a negative one wraps.
  if (!locs.empty() && (v->sdb_sclass == SC_AUTO || param)) {
    uint32_t sum;
    if (reentrantFunctionOf(v->sdb_parent, &sum))
      for (sdb_location &l : locs)
        if (l.kind == LOC_FRAME) l.value = uint32_t(uint32_t(l.value) - sum);
  }
  uint32_t n = uint32_t(locs.size());
  uint64_t file = fileNumber(), line = v->sdb_lineno;
  unsigned shape = dwarf_decl_shape(file, line);
  uint32_t code = param ? dwarf_abbrev_get_parameter_entry(n, shape)
                        : dwarf_abbrev_get_variable_entry(ext, declaration, n, shape);
  const char *name = v->sdb_var.va_cname;
  compile_unit_info *cu = unit->cu;
  dwarf_info_entry *e;
  if (n == 0)
    e = dwarf_info_start_variable_entry_no_location(cu, code, name, file, line, idOf(d), ext,
                                                    declaration);
  else if (n == 1)
    e = dwarf_info_start_variable_entry_single_location(cu, code, name, file, line, idOf(d), ext,
                                                        &locs[0]);
  else
    e = dwarf_info_start_variable_entry_multiple_locations(cu, code, name, file, line, idOf(d), ext,
                                                           dwarf_loc_add_list(locs));
  uint64_t off = dwarf_info_finish_entry(e, false);
  // The offset comes from finishing the entry, so the public name can be added only now.
  if (ext) dwarf_pubnames_add_name(unit->pub, off, name);
}

void dieTypedef(const sdb_sym *td, bool atUnitLevel) {
  const qvcv_type *t = td->sdb_var.va_type;
  // A typedef of void, or one without a type, still gets an entry, but with no type reference.
  bool hasType = t && t->ty_cnt && !isVoid(*type_top(t));
  DType *d = hasType ? doType(t, t->ty_cnt - 1, atUnitLevel) : nullptr;
  uint64_t file = fileNumber(), line = td->sdb_lineno;
  uint32_t code = dwarf_abbrev_get_typedef_entry(d != nullptr, dwarf_decl_shape(file, line));
  dwarf_info_finish_entry(
      dwarf_info_start_typedef_entry(unit->cu, code,
                                     td->sdb_var.va_cname ? td->sdb_var.va_cname : td->sdb_name,
                                     file, line, idOf(d)),
      false);
}

// The block's ranges, cut to the subprogram copy's range under "never".
struct RangeView {
  std::vector<qvcv_addr_range> nodes;
  dwarf_ranges_arg arg{nullptr, 0};
};

// Ranges include both ends. A block at 0x100 to 0x1FF seen from a copy at 0x180 to 0x2FF is cut to
// 0x180 to 0x1FF, and one wholly outside is dropped. The model's own list isn't changed.
RangeView rangesOf(const sdb_sym *b) {
  RangeView v;
  for (const qvcv_addr_range *r = b->sdb_block.bl_ranges; r; r = r->next) {
    qvcv_addr_range n = *r;
    if (const qvcv_addr_range *c = unit->copyRange) {
      if (n.high < c->low || n.low > c->high) continue;
      n.low = std::max(n.low, c->low);
      n.high = std::min(n.high, c->high);
    }
    v.nodes.push_back(n);
  }
  // Linked only after the last push_back, since growth of the vector would move the nodes and
  // leave earlier links dangling.
  for (size_t i = 0; i < v.nodes.size(); i++)
    v.nodes[i].next = i + 1 < v.nodes.size() ? &v.nodes[i + 1] : nullptr;
  v.arg = {v.nodes.empty() ? nullptr : &v.nodes[0], uint32_t(v.nodes.size())};
  return v;
}

// A block with no range left, as when it lies outside the current subprogram copy, is still
// written with its children, only without addresses.
void dieBlock(const sdb_sym *b, unsigned depth) {
  bool children = b->sdb_block.bl_count != 0;
  RangeView r = rangesOf(b);
  bool noAddresses = b->sdb_block.bl_inline_base != 0 || r.arg.count == 0;
  uint32_t code = dwarf_abbrev_get_lexical_block_entry(children, noAddresses, r.arg.count);
  dwarf_info_entry *e =
      dwarf_info_start_lexical_block(unit->cu, code, b, children, noAddresses, r.arg);
  symblock(b, false, depth + 1);
  dwarf_info_finish_lexical_block(e, children);
}

// Writes one subprogram entry for the given ranges, which may be a single piece of the function.
// The body's symbols are written between start and finish and so become its children.
void subprogram(const sdb_sym *body, dwarf_ranges_arg ranges, unsigned depth) {
  const sdb_sym *fv = body->sdb_block.bl_func;
  const qvcv_type *t = fv->sdb_var.va_type;
  uint8_t inl = 0;
  if (fv->sdb_var.va_inline_base) {
    const qvcv_type_elem *top = t ? type_top(t) : nullptr;
    // DWARF inline codes: 3 is declared inline and inlined, 1 is inlined without being declared
    // so. Bit 0x100 of the outermost qualifier decides.
    inl = top && top->te_kind == TE_QUAL && (top->te_value & 0x100) ? 3 : 1;
  }
  // Without code and without an inline base there is nothing to describe.
  if (!inl && !ranges.count) return;
  // The return type: one step inward from the function element.
  DType *ret = nullptr;
  if (t && t->ty_cnt) {
    int64_t f = int64_t(t->ty_cnt) - 1;
    while (f >= 0 && t->ty_elems[f].te_kind == TE_QUAL)
      f--;
    // For a void return, or when there is no inner element, ret is null. The type is only queued
    // here, and symblock has it made after the top-level symbol.
    ret = doType(t, f - 1, false);
  }
  bool children = body->sdb_block.bl_count != 0;
  bool reentrant = sdb_function_is_reentrant(fv);
  bool ext = fv->sdb_sclass == SC_EXTERN;
  uint32_t code = dwarf_abbrev_get_subprogram_entry(children, ret != nullptr, reentrant, ext, inl,
                                                    ranges.count);
  uint64_t file = fileNumber();
  dwarf_info_entry *e =
      dwarf_info_start_subprogram_entry(unit->cu, code, fv->sdb_var.va_cname, idOf(ret), ext, file,
                                        fv->sdb_lineno, reentrant, inl, ranges, children);
  if (!inl) {
    const qvcv_addr_range *r = ranges.first;
    // Address ranges want the length past the end, so the inclusive high gets one added. It is
    // widened first: 0xFFFFFFFF becomes 0x100000000 instead of 0.
    for (uint32_t i = 0; r && i < ranges.count; i++, r = r->next)
      dwarf_aranges_add_range(r->low, uint64_t(r->high) + 1);
  }
  symblock(body, false, depth + 1);
  uint64_t off = dwarf_info_finish_subprogram_entry(e, children);
  if (ext) dwarf_pubnames_add_name(unit->pub, off, fv->sdb_var.va_cname);
}

// Under setting 0 a function in several pieces is written once for each piece, as DWARF 2 has no
// range lists. Otherwise one entry carries the whole list.
void function(const sdb_sym *body, unsigned depth) {
  if (!body->sdb_block.bl_func) return;
  const auto &b = body->sdb_block;
  if (dwarf_ranges_setting() == 0) {
    for (const qvcv_addr_range *r = b.bl_ranges; r; r = r->next) {
      qvcv_addr_range one = *r;
      one.next = nullptr;
      // Read by dieVariable and rangesOf while the copy's body is written. It points at a local of
      // this loop, so it is reset before the local goes away.
      unit->copyRange = &one;
      subprogram(body, {&one, 1}, depth);
      unit->copyRange = nullptr;
    }
    // An inline function without code of its own still needs one entry.
    if (!b.bl_ranges && b.bl_func->sdb_var.va_inline_base) subprogram(body, {nullptr, 0}, depth);
  } else {
    subprogram(body, {b.bl_ranges, b.bl_range_count}, depth);
  }
}

// Writes the symbols of a scope in order; dieBlock and subprogram call it again for their own
// contents. The depth limit stops the recursion by leaving out contents nested deeper than 1000.
void symblock(const sdb_sym *scope, bool atUnitLevel, unsigned depth) {
  if (depth > 1000) return;
  for (uint32_t i = 0; i < scope->sdb_block.bl_count; i++) {
    const sdb_sym *s = scope->sdb_block.bl_syms[i];
    switch (s->sdb_sclass) {
    case SC_EXTERN:
    case SC_GLOBAL:
    case SC_STATIC:
    case SC_AUTO:
    case SC_PARAM:
    case SC_REG:
      // Function symbols are skipped here; their entry comes from the SC_FUNC body.
      if (!sdb_is_function(s)) dieVariable(s, atUnitLevel);
      break;
    case SC_TYPEDEF:
      dieTypedef(s, atUnitLevel);
      break;
    case SC_BLOCK:
      dieBlock(s, depth);
      break;
    case SC_FUNC:
      function(s, depth);
      break;
    case SC_FILENAME:
      fileName(s);
      break;
    default:
      break;
    }
    // Between top-level symbols only the unit's entry is open, so the types queued by the last
    // symbol become children of the unit.
    if (atUnitLevel) createDelayedTypes();
  }
}

// Types still awaited at the unit's end: made now, or pointed at one
// unspecified type "?" with warning 1293.
void finishTypes() {
  createDelayedTypes();
  std::vector<const char *> missing = dwarf_info_missing_types(unit->cu);
  for (const char *id : missing) {
    DType *d = unitTypes.find(id);
    if (!d) d = globalTypes.find(id);
    if (d && !d->hasDie) {
      doType(d->type, d->top, true);
      createDelayedTypes();
    }
  }
  // Asked again, because the loop above may have supplied some of them.
  missing = dwarf_info_missing_types(unit->cu);
  if (missing.empty()) return;
  const char *unknown = "\x01?";
  if (!dwarf_info_has_type(unit->cu, unknown))
    dwarf_info_start_unspecified_type_entry(unit->cu, dwarf_abbrev_get_unspecified_type_entry(),
                                            unknown);
  for (const char *id : missing) {
    std::string copy = id;
    alert_num(1293, copy.c_str());
    dwarf_info_redirect_references(unit->cu, copy.c_str(), unknown);
  }
}

// ---- line programs ----

std::vector<const qvcv_line *> sortedLines;
// Positions in sortedLines, ascending within each module because sortLines fills them in that
// order.
std::unordered_map<uint32_t, std::vector<uint32_t>> linesOfModule; // module -> indices

// Sorts by address, then line, then module. Runs once in dwarf_write, and each unit then picks its
// rows from the shared list.
void sortLines() {
  sortedLines.clear();
  linesOfModule.clear();
  Vector *v = qvcv_model.lines;
  for (uint32_t i = 0; v && i < vec_size(v); i++)
    sortedLines.push_back(static_cast<const qvcv_line *>(vec_elementAt(v, i)));
  std::stable_sort(sortedLines.begin(), sortedLines.end(),
                   [](const qvcv_line *a, const qvcv_line *b) {
                     if (a->ln_low != b->ln_low) return a->ln_low < b->ln_low;
                     if (a->ln_line != b->ln_line) return a->ln_line < b->ln_line;
                     return a->ln_module < b->ln_module;
                   });
  for (uint32_t i = 0; i < sortedLines.size(); i++)
    linesOfModule[sortedLines[i]->ln_module].push_back(i);
}

// Writes directories, files and then rows, using the tables that the unit's symbols have filled.
// It must therefore come after symblock and finishTypes.
void lineProgram() {
  const qvcv_machine *m = machine_chosen();
  unsigned align = m && m->m_code_align ? m->m_code_align : 1;
  dwarf_line_unit *lu =
      dwarf_line_start_compile_unit_information(uint16_t(dwarf_version()), uint8_t(align));
  dwarf_line_start_include_directories_record();
  for (size_t i = 1; i < unit->dirs.size(); i++)
    dwarf_line_add_include_directory(unit->dirs[i]);
  dwarf_line_finish_include_directories_record();
  dwarf_line_start_file_names_record();
  for (const FileEntry &f : unit->files)
    dwarf_line_add_file_name(f.base, f.dir, 0, 0);
  dwarf_line_finish_file_names_record();
  dwarf_line_start_statement_program(lu);
  // Only the rows of this unit's modules, in the order of the whole list.
  std::vector<uint32_t> rows;
  std::vector<uint32_t> seen;
  for (const FileEntry &f : unit->files) {
    // Several files can share a module number; its rows must be taken only once.
    if (std::find(seen.begin(), seen.end(), f.module) != seen.end()) continue;
    seen.push_back(f.module);
    auto it = linesOfModule.find(f.module);
    if (it != linesOfModule.end()) rows.insert(rows.end(), it->second.begin(), it->second.end());
  }
  // Rows were gathered module by module. Sorting the indices brings back address order, so the
  // address steps below are never negative.
  std::sort(rows.begin(), rows.end());
  uint64_t prevAddr = 0, prevLine = 1, file = 1;
  for (uint32_t idx : rows) {
    const qvcv_line *l = sortedLines[idx];
    uint64_t number = 0;
    // Searched from the end, so the last file with this module wins: with modules 4, 7, 4 a row of
    // module 4 gets file 3.
    for (size_t k = unit->files.size(); k-- > 0;)
      if (unit->files[k].module == l->ln_module) {
        number = k + 1;
        break;
      }
    if (!number) continue;
    if (number != file) {
      dwarf_line_set_file(number);
      file = number;
    }
    int64_t dl = int64_t(l->ln_line) - int64_t(prevLine);
    if (prevAddr == 0)
      dwarf_line_start_sequence(lu, dl, l->ln_low);
    else
      dwarf_line_advance_line_and_pc(lu, dl, l->ln_low - prevAddr);
    prevAddr = l->ln_low;
    prevLine = l->ln_line;
  }
  dwarf_line_end_sequence(lu);
  dwarf_line_finish_statement_program();
  dwarf_line_finish_compile_unit_information(lu);
}

// ---- units ----

void compileUnit(const sdb_sym *mod) {
  Unit u;
  u.module = mod;
  unit = &u;
  unitTypes.clear();
  // Global records are kept, but their flags belong to the previous unit; left set, they would
  // make doType return types that have no entry here.
  for (DType *d : globalTypes.records) {
    d->hasDie = false;
    d->referenced = false;
  }
  hasDelayedTypes = false;
  u.cu = dwarf_info_start_compile_unit(uint16_t(dwarf_version()), 0, addressSize);
  uint64_t unitOffset = dwarf_info_get_compile_unit_offset(u.cu);
  u.pub = dwarf_pubnames_start_unit(unitOffset);
  dwarf_aranges_unit *ar = dwarf_aranges_start_unit(unitOffset);
  const auto &b = mod->sdb_block;
  // Children when any of the module's records writes an entry (a file
  // name alone writes none).
  bool children = false;
  // Decided ahead of the symbols, because the abbreviation chosen below already states whether
  // children follow.
  for (uint32_t i = 0; i < b.bl_count && !children; i++) {
    uint32_t c = b.bl_syms[i]->sdb_sclass;
    children = c != SC_FILENAME && c != SC_STRUCT && c != SC_ENUM && c != SC_MODULE &&
               c != SC_ASMODULE && c != SC_NULL;
  }
  const char *name = mod->sdb_name ? mod->sdb_name : "";
  bool relative = !osdep_isAbsPath(name);
  uint32_t code = dwarf_abbrev_get_compile_unit_entry(children, relative, b.bl_range_count);
  static const char *producer = nullptr;
  if (!producer)
    producer = cache_sprintf("Torvane Obrin QV8 Compiler v%s", compiler_version_string());
  // Taken before lineProgram runs, so it is the offset at which this unit's line program will
  // start. No other line program may be written in between.
  uint32_t stmt = uint32_t(dwarf_line_get_offset());
  dwarf_info_entry *e = dwarf_info_start_compile_unit_entry(
      u.cu, code, stmt, producer, mod->sdb_sclass == SC_ASMODULE ? 0x8001 : 1, name,
      {b.bl_ranges, b.bl_range_count});
  symblock(mod, true, 0);
  finishTypes();
  dwarf_info_finish_compile_unit_entry(e, children);
  uint64_t len = dwarf_info_finish_compile_unit(u.cu);
  // The length field in a DWARF unit header doesn't count its own 4 bytes, while the names table
  // wants the size of the whole unit.
  dwarf_pubnames_finish_unit(u.pub, len + 4);
  dwarf_aranges_finish_unit(ar);
  lineProgram();
  unit = nullptr;
}

} // namespace

unsigned dwarf_ranges_setting(void) {
  return qvcv_opt.dwarf_use_ranges;
}

// Range lists belong to DWARF 3, so choosing either kind of list raises the version from 2 to 3.
unsigned dwarf_version(void) {
  return qvcv_opt.dwarf_use_ranges || qvcv_opt.dwarf_use_loclists ? 3 : 2;
}

bool dwarf_version_supported(unsigned version) {
  return version >= 2 && version < 4;
}

// Rounds the configured size up to one DWARF users can take: 3 becomes 4, and 5 to 7 become 8.
// Zero and sizes above 8 end with message 632.
uint8_t dwarf_address_size(void) {
  unsigned a = qvcv_opt.dwarf_addr_size;
  if (a == 1 || a == 2 || a == 4 || a == 8) return uint8_t(a);
  if (a == 3) return 4;
  if (a >= 5 && a <= 7) return 8;
  alert_num(632, (unsigned long)a);
  cleanup(1);
}

// Fills out with the finished sections and returns 0. With no SC_MODULE in the global block, out
// is left untouched; an SC_ASMODULE alone isn't enough.
int dwarf_write(std::vector<dwarf_sec_info> &out) {
  // Without a symbolic-debug file read there is nothing to describe.
  sdb_sym *g = sdb_global_block();
  bool any = false;
  for (uint32_t i = 0; g && i < g->sdb_block.bl_count && !any; i++)
    any = g->sdb_block.bl_syms[i]->sdb_sclass == SC_MODULE;
  if (!any) return 0;
  addressSize = dwarf_address_size();
  bool ranges = qvcv_opt.dwarf_use_ranges != 0;
  dwarf_abbrev_init();
  dwarf_info_init();
  dwarf_loc_init(addressSize);
  dwarf_line_init(addressSize);
  dwarf_pubnames_init();
  dwarf_aranges_init();
  if (ranges) dwarf_ranges_init(addressSize);
  sdb_raise_all_files();
  // Block ranges and the sorted line list must be ready before the first compileUnit, which reads
  // both.
  sdb_calc_ranges();
  sortLines();
  globalTypes.clear();
  for (uint32_t i = 0; i < g->sdb_block.bl_count; i++) {
    const sdb_sym *s = g->sdb_block.bl_syms[i];
    if (s->sdb_sclass == SC_MODULE || s->sdb_sclass == SC_ASMODULE) {
      compileUnit(s);
    } else if (s->sdb_sclass == SC_TYPEDEF && s->sdb_var.va_type && s->sdb_var.va_type->ty_cnt) {
      // The first typedef of a name is kept and later ones are ignored.
      if (!globalTypes.find(s->sdb_name)) globalTypes.add(s->sdb_name, s->sdb_var.va_type, 0);
    }
  }
  dwarf_sec_info abbrev{".debug_abbrev", 0, 0, nullptr}, info{".debug_info", 0, 0, nullptr},
      line{".debug_line", 0, 0, nullptr}, rng{".debug_ranges", 0, 0, nullptr},
      loc{".debug_loc", 0, 0, nullptr}, pub{".debug_pubnames", 0, 0, nullptr},
      ar{".debug_aranges", 0, 0, nullptr};
  // The section data is fetched only after the last unit, since each unit adds to these encoders.
  dwarf_abbrev_finalize(&abbrev.bytes, &abbrev.size);
  dwarf_info_get_data(&info.bytes, &info.size);
  dwarf_loc_get_data(&loc.bytes, &loc.size);
  dwarf_line_finalize(&line.bytes, &line.size);
  dwarf_pubnames_get_data(&pub.bytes, &pub.size);
  dwarf_aranges_get_data(&ar.bytes, &ar.size);
  if (ranges) dwarf_ranges_get_data(&rng.bytes, &rng.size);
  out.push_back(abbrev);
  out.push_back(info);
  out.push_back(line);
  // Follows the setting even if the section is empty, unlike the location, names and address
  // sections, which are left out when they hold nothing.
  if (ranges) out.push_back(rng);
  if (loc.size) out.push_back(loc);
  if (pub.size) out.push_back(pub);
  if (ar.size) out.push_back(ar);
  return 0;
}

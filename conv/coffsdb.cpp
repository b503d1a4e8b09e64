// The symbolic-debug tree in the COFF file: variables with their types and
// structure tags, functions with ".bf"/".ef", blocks with ".bb"/".eb",
// files with ".file"/".eof" and the bit-variable groups.
#include <algorithm>
#include <map>
#include <string>
#include <unordered_set>
#include <vector>

#include "coffw.h"
#include "machine.h"
#include "sdb.h"
#include "types.h"

namespace {

// Walks the symbolic-debug tree module by module and appends symbol entries to the Writer.
// Structure tags go ahead of the variables that use them, and each function or block is bracketed
// by begin and end entries. Begin entries carry the index just past their end entry, which is
// patched in once the end entry exists. Bit variables are only collected during the walk and come
// out afterwards, grouped by data unit, before the last file is closed. The result is one record
// per function body, whose source lines are picked out last, when the tree has been fully written.
const unsigned baseSize[] = {0, 0, 1, 2, 2, 4, 3, 4, 0, 0, 0, 0, 1, 2, 2, 4, 8, 3, 3, 8, 8};

// State of one walk. The Writer and fileIndex are the caller's and are changed in place; tags,
// bits, functions and the open-file fields grow as entries are written, so the order of calls
// decides what a later entry can refer to.
struct Emitter {
  Emitter(Writer &w_, const Processor &p_, const std::vector<Section> &secs_, size_t first,
          std::vector<uint32_t> &files)
      : w(w_), p(p_), secs(secs_), firstBlock(first), fileIndex(files) {}
  Writer &w;
  const Processor &p;
  const std::vector<Section> &secs;
  // Index in secs of the first section that stands for a data block; sectionOf starts its code
  // search here.
  size_t firstBlock;
  std::vector<uint32_t> &fileIndex;
  HashTable *tags = type_table_new();                 // structure type -> tag entry index
  std::map<uint64_t, std::vector<const char *>> bits; // bit address -> names
  std::vector<CoffFunction> functions;
  bool fileOpen = false;
  uint32_t lastFile = 0; // index of the open ".file" entry

  // Byte offset of the auxiliary entry that directly follows entry index. An offset is used rather
  // than a pointer because syms grows with later entries and may move.
  size_t auxAt(uint32_t index) { return size_t(index + 1) * SYMESZ; }

  // Section of an address of a segment (see the layout: ABS, the
  // non-code segments, then one section per data block).
  int16_t sectionOf(uint64_t address, uint32_t segment) {
    // For data, the section number is one plus the count of non-code segments up to the one
    // holding the address. With segment 1 data, 2 code and 3 data, an address in segment 3 gives
    // section 3.
    if (segment_number_is_data(segment)) {
      uint32_t pos = segment_for_address(address, segment, 1);
      int n = 1;
      for (uint32_t i = 1; i <= pos && i <= segment_count(); i++)
        if (!segment_is_code(segment_at(i))) n++;
      return int16_t(n);
    }
    // Code addresses count in code units while blocks are kept in bytes, hence the scaling. The
    // subtraction in the range test avoids an overflow in da_addr + da_len. Section numbers start
    // at 1, so secs[i] is section i + 1.
    uint64_t byte = address * p.codeUnit;
    for (size_t i = firstBlock; i < secs.size(); i++) {
      const qvcv_data *d = secs[i].block;
      if (byte >= d->da_addr && byte - d->da_addr < d->da_len) return int16_t(i + 1);
    }
    return int16_t(segment + 1);
  }

  // Type word and auxiliary entry (aux[20], hasAux) of a type.
  uint32_t typeWord(const qvcv_type *t, uint64_t varSize, uint8_t *aux, bool *hasAux) {
    *hasAux = false;
    // A missing or empty type gives word 0 and no auxiliary entry.
    if (!t || !t->ty_cnt) return 0;
    const qvcv_type_elem *base = &t->ty_elems[0];
    uint32_t word = 0;
    unsigned elemSize = 0;
    switch (base->te_kind) {
    case TE_BASIC: {
      // The two tables below are indexed by size in bytes: a signed 2-byte value gives word 4, an
      // unsigned one 14. Sizes without a code, and those above 8, give 0.
      uint32_t c = basic_class(base), n = basic_size(base);
      static const uint32_t sgn[] = {0, 2, 4, 17, 5, 0, 0, 0, 5};
      static const uint32_t uns[] = {0, 12, 14, 18, 15, 0, 0, 0, 15};
      if (c == BT_VOID)
        word = 1;
      else if (c == BT_SIGNED)
        word = n <= 8 ? sgn[n] : 0;
      else if (c == BT_UNSIGNED)
        word = n <= 8 ? uns[n] : 0;
      else if (c == BT_FLOAT)
        word = n == 3 ? 6 : 7;
      else if (c == BT_BIT)
        word = n ? 12 : 0;
      // A float and a double of different sizes follow the variable's size.
      if (c == BT_FLOAT && t->ty_cnt == 1 && varSize) word = varSize == 3 ? 6 : 7;
      // baseSize is indexed by the type word and has 21 entries, hence the bound of 20.
      elemSize = word <= 20 ? baseSize[word] : 0;
      break;
    }
    case TE_ENUM: {
      auto *e = reinterpret_cast<const sdb_sym *>(base->te_value);
      word = e->sdb_enum.en_signed ? (e->sdb_enum.en_bytes == 1 ? 4 : 5) : 2;
      elemSize = word <= 20 ? baseSize[word] : 0;
      break;
    }
    case TE_STRUCT: {
      auto *s = reinterpret_cast<const sdb_sym *>(base->te_value);
      word = 8;
      *hasAux = true;
      putLe32(aux, 6, uint16_t(s->sdb_struct.st_size), 2);
      // The tag index is 0 when no tag entry has been recorded yet, so tagsFor must run before the
      // variable's own entry is written.
      uint32_t *tag = type_table_get(tags, structType(base));
      putLe32(aux, 0, tag ? *tag : 0, 4);
      elemSize = unsigned(s->sdb_struct.st_size);
      break;
    }
    default:
      break;
    }
    std::vector<uint64_t> dims; // outermost first
    bool arraySeen = false;
    for (uint32_t i = 1; i < t->ty_cnt; i++) {
      const qvcv_type_elem &e = t->ty_elems[i];
      unsigned d = e.te_kind == TE_PTR     ? 1
                   : e.te_kind == TE_FUNC  ? 2
                   : e.te_kind == TE_ARRAY ? 3
                                           : 0;
      if (!d) continue;
      // The low 5 bits keep the base type, and each level takes 3 bits above it. Earlier levels
      // move up, so the last element of the type, its outermost level, ends in bits 5 to 7. For
      // base word 4, a pointer then an array gives 4 + (1 << 5) = 36, then 4 + (11 << 5) = 356.
      word = (word & 31) | ((((word >> 5) << 3) | d) << 5);
      // The element of the arrays is what lies below all the array levels.
      if (d == 1 && !arraySeen) elemSize = 2;
      if (d == 3) {
        arraySeen = true;
        dims.insert(dims.begin(), e.te_value);
      }
    }
    if (!dims.empty()) {
      // A structure base has already put its tag index in aux, so the entry is cleared only when
      // there was none. Only the size at offset 6 is then replaced, by that of the whole array.
      if (!*hasAux) memset(aux, 0, SYMESZ);
      *hasAux = true;
      uint32_t size = elemSize;
      // The entry has room for four dimensions; further ones enter neither the list nor the size.
      // For 2-byte elements and dimensions 3 and 5, the size goes 2, 6, 30. It is cut to 16 bits
      // at each step.
      for (size_t k = 0; k < dims.size() && k < 4; k++) {
        putLe32(aux, 8 + 2 * k, uint32_t(dims[k]), 2);
        size = uint16_t(size * dims[k]);
      }
      putLe32(aux, 6, size, 2);
    }
    return word;
  }

  static void putLe32(uint8_t *b, size_t at, uint32_t v, unsigned n) {
    for (unsigned i = 0; i < n; i++)
      b[at + i] = uint8_t(v >> (8 * i));
  }

  // The one-element type of a structure base, for the tag table.
  const qvcv_type *structType(const qvcv_type_elem *base) {
    // Kept across Emitter objects and keyed by the structure's symbol, so every use of one
    // structure yields the same type object and thus finds the same tag.
    static HashTable *made;
    if (!made) made = hash_new(63, nullptr, nullptr);
    auto *key = reinterpret_cast<void *>(uintptr_t(base->te_value));
    if (auto *t = static_cast<qvcv_type *>(hash_get(made, key))) return t;
    qvcv_type *t = type_append(type_new(), TE_STRUCT, base->te_text, base->te_value);
    hash_insert(made, key, t);
    return t;
  }

  // Writes an entry with the type's auxiliary entry.
  uint32_t typed(const char *name, uint32_t value, int16_t scn, const qvcv_type *t, uint8_t cls,
                 uint64_t varSize) {
    uint8_t aux[SYMESZ] = {};
    bool hasAux;
    uint32_t word = typeWord(t, varSize, aux, &hasAux);
    uint32_t idx = w.entry(name, value, scn, word, cls, hasAux ? 1 : 0);
    // The auxiliary bytes are copied in afterwards because their place is known only once the
    // entry has been written.
    if (hasAux) memcpy(&w.syms[auxAt(idx)], aux, SYMESZ);
    return idx;
  }

  // Tag entries for every structure the type reaches, once per type,
  // breadth first over the members' types (an explicit work list).
  void tagsFor(const qvcv_type *t) {
    std::vector<const qvcv_type *> work{t};
    while (!work.empty()) {
      const qvcv_type *cur = work.back();
      work.pop_back();
      // Only the base element matters, so a pointer to or an array of a structure also gets its
      // tag written.
      if (!cur || !cur->ty_cnt || cur->ty_elems[0].te_kind != TE_STRUCT) continue;
      const qvcv_type *key = structType(&cur->ty_elems[0]);
      if (type_table_get(tags, key)) continue;
      auto *s = reinterpret_cast<const sdb_sym *>(cur->ty_elems[0].te_value);
      const sdb_struct_part &st = s->sdb_struct;
      const char *tagName = st.st_tag ? st.st_tag : w.symbolName(nullptr);
      uint32_t tag = w.entry(tagName, 0, 0, 8, C_STRTAG, 1);
      // Recorded before the members are written, so that a member pointing back to this same
      // structure finds the tag index and the work list does not take the structure up again.
      type_table_set(tags, key, tag);
      putLe(w.syms, auxAt(tag) + 6, uint16_t(st.st_size), 2);
      for (uint32_t i = 0; i < st.st_count; i++) {
        const sdb_member &m = st.st_members[i];
        const char *n = m.name ? m.name : w.symbolName(nullptr);
        if (m.bit_width) {
          // A bit field's value is its bit position from the start of the structure, and its width
          // goes in the auxiliary entry: offset 2 with bit offset 3 gives 19.
          uint32_t f = w.entry(n, uint32_t(m.bit_offset + 8 * m.offset), 0, 12, C_FIELD, 1);
          putLe(w.syms, auxAt(f) + 6, m.bit_width, 2);
        } else {
          typed(n, uint32_t(m.offset), 0, m.type, C_MOS, 0);
        }
      }
      uint32_t eos = w.entry(".eos", 0, 0, 0, C_EOS, 1);
      putLe(w.syms, auxAt(eos), tag, 4);
      putLe(w.syms, auxAt(eos) + 6, uint16_t(st.st_size), 2);
      // The tag points just past its ".eos", which could not be known when the tag entry was
      // written.
      putLe(w.syms, auxAt(tag) + 12, eos + 1, 4);
      // The list is popped from the back, so pushing in reverse makes the first member's structure
      // come next, followed by what it reaches, before the second member's.
      for (uint32_t i = st.st_count; i-- > 0;)
        work.push_back(st.st_members[i].type);
    }
  }

  const char *name(const sdb_sym *s) { return w.symbolName(s->sdb_name); }

  // Sets flag 8 on the linker-level symbol of that name, if there is one.
  void markEmitted(const char *n) {
    if (qvcv_symbol *s = find_symbol(n)) s->sym_flags |= 8;
  }

  // An extern or static variable (or a function's own variable).
  void variable(const sdb_sym *v, bool entryRule) {
    sdb_location loc;
    if (!sdb_var_memory_location(v, &loc)) return;
    uint64_t address = loc.value;
    // With 12-bit ROM width, a non-static function takes the value of its "entry_" symbol when
    // that exists; otherwise the address stays as it was.
    if (entryRule && p.romWidth == 12 && sdb_is_function(v)) {
      const char *en = cache_sprintf("entry_%s", v->sdb_name);
      qvcv_symbol *e = v->sdb_sclass == SC_STATIC ? nullptr : find_symbol(en);
      if (e) address = e->sym_value;
    }
    const qvcv_type *t = v->sdb_var.va_type;
    const qvcv_type_elem *base = t && t->ty_cnt ? &t->ty_elems[0] : nullptr;
    if (base && isBitType(base)) {
      // Bit variables get no entry here. They are gathered by bit address for bitGroups, and
      // several names may share one address.
      bits[address].push_back(
          v->sdb_var.va_label && v->sdb_sclass == SC_STATIC ? v->sdb_var.va_label : name(v));
      markEmitted(v->sdb_name);
      return;
    }
    tagsFor(t);
    uint8_t cls = v->sdb_sclass == SC_STATIC                         ? C_STAT
                  : (v->sdb_var.va_size == 0 && !sdb_is_function(v)) ? C_EXTDEF
                                                                     : C_EXT;
    typed(name(v), uint32_t(address), sectionOf(address, loc.segment), t, cls, v->sdb_var.va_size);
    markEmitted(v->sdb_name);
  }

  // Serves parameters, automatics and register variables. All but the register class are written
  // as statics, since they have a fixed memory location; those without one are left out.
  void local(const sdb_sym *v) {
    sdb_location loc;
    if (!sdb_var_memory_location(v, &loc)) return;
    tagsFor(v->sdb_var.va_type);
    typed(name(v), uint32_t(loc.value), sectionOf(loc.value, loc.segment), v->sdb_var.va_type,
          v->sdb_sclass == SC_REG ? C_REG : C_STAT, v->sdb_var.va_size);
  }

  // Writes a bracket entry with its line number, cut to 16 bits, in the auxiliary entry. For the
  // opening ones the caller fills in offset 12 later.
  uint32_t beginEnd(const char *n, uint32_t value, int16_t scn, uint8_t cls, uint32_t line) {
    uint32_t i = w.entry(n, value, scn, 0, cls, 1);
    putLe(w.syms, auxAt(i) + 4, uint16_t(line), 2);
    return i;
  }

  // Both brackets carry the value and section handed down from the enclosing function, so nested
  // blocks show the function's address rather than their own.
  void block(const sdb_sym *b, uint32_t value, int16_t scn, unsigned depth) {
    uint32_t bb = beginEnd(".bb", value, scn, C_BLOCK, b->sdb_block.bl_first_line);
    symbols(b, value, scn, depth + 1);
    uint32_t eb = beginEnd(".eb", value, scn, C_BLOCK, b->sdb_block.bl_last_line);
    putLe(w.syms, auxAt(bb) + 12, eb + 1, 4);
  }

  // Writes, in this order, the function's variable, ".bf", the parameters, the body as a block,
  // and ".ef". The parameters are written here because symbols() passes over SC_PARAM.
  void function(const sdb_sym *body, unsigned depth) {
    const sdb_sym *fv = body->sdb_block.bl_func;
    if (!fv) return;
    variable(fv, false);
    const sdb_location *loc = sdb_function_location(body);
    uint64_t address = loc ? loc->value : 0;
    uint32_t seg = loc ? loc->segment : 0;
    if (p.romWidth == 12) {
      if (qvcv_symbol *e = find_symbol(cache_sprintf("entry_%s", fv->sdb_name)))
        address = e->sym_value;
    }
    int16_t scn = sectionOf(address, seg);
    uint32_t bf = beginEnd(".bf", uint32_t(address), scn, C_FCN, body->sdb_block.bl_first_line);
    for (uint32_t i = 0; i < body->sdb_block.bl_count; i++)
      if (body->sdb_block.bl_syms[i]->sdb_sclass == SC_PARAM) local(body->sdb_block.bl_syms[i]);
    block(body, uint32_t(address), scn, depth);
    // The end symbol lies one past the last address, so a value of 0x120 gives 0x11F. Without that
    // symbol the end equals the start.
    uint64_t end = address;
    if (qvcv_symbol *e = find_symbol(cache_sprintf("__end_of%s", fv->sdb_name)))
      end = e->sym_value - 1;
    uint32_t ef = beginEnd(".ef", uint32_t(end), scn, C_FCN, body->sdb_block.bl_last_line);
    putLe(w.syms, auxAt(bf) + 12, ef + 1, 4);
    CoffFunction f{body, bf, address, 0, {}};
    if (qvcv_module *m = find_source_module(body->sdb_block.bl_file)) f.module = m->mod_number;
    // The function's own symbol entry is the one before ".bf".
    f.index = bf;
    // Searches backwards for an entry whose byte 18 is not zero. The fields this code puts in
    // auxiliary entries end before byte 18, so those are stepped over.
    for (uint32_t i = bf; i-- > 0;)
      if (w.syms[size_t(i) * SYMESZ + 18] != 0) {
        f.index = i;
        break;
      }
    functions.push_back(f);
  }

  void fileRecord(const sdb_sym *f) {
    if (fileOpen) {
      // A ".file" entry and its auxiliary entry take two places, so if nothing was added since,
      // the file is empty and is taken back instead of closed. With lastFile 10 and count 12, the
      // next ".file" takes index 10 again.
      if (lastFile + 2 == w.count) {
        w.syms.resize(w.syms.size() - 2 * SYMESZ);
        w.count -= 2;
      } else {
        w.entry(".eof", 0, 0, 0, C_EOF, 0);
      }
    }
    lastFile = w.entry(".file", 0, 0, 0, C_FILE, 1);
    putLe(w.syms, auxAt(lastFile), w.stringOffset(cache_translate(f->sdb_name, "/", "\\")), 4);
    fileOpen = true;
    qvcv_module *m = find_source_module(f->sdb_name);
    // Lets the caller find the ".file" entry from a module number; files without a module, or with
    // a number beyond the table, are left out.
    if (m && m->mod_number < fileIndex.size()) fileIndex[m->mod_number] = lastFile;
  }

  void symbols(const sdb_sym *b, uint32_t value, int16_t scn, unsigned depth) {
    // Bounds the recursion through block() and function() on very deep nesting.
    if (depth > 1000) return;
    // A function's own variable is written with its body, right before ".bf".
    std::unordered_set<const sdb_sym *> bodies;
    // Collected in a pass of its own because a function's variable may come before its body in the
    // list.
    for (uint32_t i = 0; i < b->sdb_block.bl_count; i++)
      if (b->sdb_block.bl_syms[i]->sdb_sclass == SC_FUNC)
        bodies.insert(b->sdb_block.bl_syms[i]->sdb_block.bl_func);
    for (uint32_t i = 0; i < b->sdb_block.bl_count; i++) {
      const sdb_sym *s = b->sdb_block.bl_syms[i];
      switch (s->sdb_sclass) {
      case SC_EXTERN:
      case SC_STATIC:
        if (!bodies.count(s)) variable(s, true);
        break;
      case SC_AUTO:
      case SC_REG:
        local(s);
        break;
      case SC_BLOCK:
        block(s, value, scn, depth);
        break;
      case SC_FUNC:
        function(s, depth);
        break;
      case SC_FILENAME:
        fileRecord(s);
        break;
      default:
        break;
      }
    }
  }

  // Writes each data unit that holds bit variables as a structure with one-bit fields, followed by
  // a variable of that structure at the unit's address. It must run after the walk, when bits is
  // complete.
  void bitGroups() {
    std::map<uint64_t, std::vector<std::pair<uint64_t, const char *>>> groups;
    unsigned unitBits = 8 * p.dataUnit;
    for (auto &b : bits) {
      const char *n = b.second[0];
      // Different names for one bit are joined with the later one in front: A, B, C becomes
      // "C/B/A".
      for (size_t k = 1; k < b.second.size(); k++)
        if (strcmp(b.second[k], n) != 0) n = cache_sprintf("%s/%s", b.second[k], n);
      // Splits the bit address into unit and bit: with 8-bit units, 419 is bit 3 of unit 52. As
      // bits is ordered by address, each group's list is ascending, which the gap test below
      // relies on.
      groups[b.first / unitBits].push_back({b.first % unitBits, n});
    }
    unsigned number = 0;
    const char *prefix = qvcv_opt.strip_underscore ? "" : "_";
    for (auto &g : groups) {
      uint32_t tag = w.entry(w.symbolName(nullptr), 0, -2, 0, C_STRTAG, 1);
      putLe(w.syms, auxAt(tag) + 6, p.dataUnit, 2);
      uint64_t pos = 0;
      for (auto &bit : g.second) {
        // Fills unused bits with a "-" field. For bits 1 and 4 this gives a gap at 0 of width 1
        // and one at 2 of width 2; nothing is written after the last used bit.
        if (bit.first > pos) {
          uint32_t f = w.entry("-", uint32_t(pos), -2, 12, C_FIELD, 1);
          putLe(w.syms, auxAt(f) + 6, uint16_t(bit.first - pos), 2);
        }
        uint32_t f = w.entry(bit.second, uint32_t(bit.first), -2, 12, C_FIELD, 1);
        putLe(w.syms, auxAt(f) + 6, 1, 2);
        pos = bit.first + 1;
      }
      uint32_t eos = w.entry(".eos", 0, -1, 0, C_EOS, 1);
      putLe(w.syms, auxAt(eos), tag, 4);
      putLe(w.syms, auxAt(eos) + 6, p.dataUnit, 2);
      putLe(w.syms, auxAt(tag) + 12, eos + 1, 4);
      // The variable is named after the symbol at the unit's address, or numbered if there is
      // none. The number advances for every group, so numbers can be skipped.
      qvcv_symbol *at = find_symbol_at(g.first);
      const char *var = at ? cache_sprintf("%s%sbits", prefix, w.symbolName(at->sym_name))
                           : cache_sprintf("%sbitvars%u", prefix, number);
      number++;
      uint32_t gv = w.entry(var, uint32_t(g.first), 1, 8, C_EXT, 1);
      putLe(w.syms, auxAt(gv), tag, 4);
      putLe(w.syms, auxAt(gv) + 6, p.dataUnit, 2);
    }
  }
};

} // namespace

// Runs the whole walk and returns the function records. Their body and line pointers refer to the
// debug tree and the modules, which must outlive them.
std::vector<CoffFunction> coff_sdb_symbols(Writer &w, const Processor &p,
                                           const std::vector<Section> &secs, size_t firstBlock,
                                           std::vector<uint32_t> &fileIndex) {
  Emitter e(w, p, secs, firstBlock, fileIndex);
  if (sdb_sym *g = sdb_global_block())
    for (uint32_t i = 0; i < g->sdb_block.bl_count; i++)
      if (g->sdb_block.bl_syms[i]->sdb_sclass == SC_MODULE)
        e.symbols(g->sdb_block.bl_syms[i], 0, 0, 0);
  // Comes before the final ".eof", so the bit groups fall inside the last open file.
  e.bitGroups();
  if (e.fileOpen) w.entry(".eof", 0, 0, 0, C_EOF, 0);
  // Line lists: the function's module's lines within its line range.
  for (CoffFunction &f : e.functions) {
    qvcv_module *m = module_at(f.module);
    // A first line of 0 means the range is unknown and the list stays empty; a last line of 0
    // narrows the range to the first line alone.
    if (!m || !f.body->sdb_block.bl_first_line) continue;
    uint32_t first = f.body->sdb_block.bl_first_line, last = f.body->sdb_block.bl_last_line;
    if (!last) last = first;
    qvcv_psect *jmp = p.romWidth == 12 ? find_psect("jmp_tab") : nullptr;
    for (uint32_t k = 0; k < m->mod_line_count; k++) {
      const qvcv_line *l = m->mod_lines[k];
      if (!segment_number_is_code(l->ln_segment) || l->ln_line < first || l->ln_line > last)
        continue;
      // With 12-bit ROM width, lines whose code starts in the "jmp_tab" section are left out of
      // the function's list.
      if (jmp && find_psect_range(jmp, l->ln_low, false)) continue;
      f.lines.push_back(l);
    }
  }
  type_table_destroy(e.tags);
  return e.functions;
}

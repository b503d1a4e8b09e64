// The symbolic-debug reader (see sdb.h).
#include "sdb.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

#include "adt.h"
#include "alert.h"
#include "conv.h"
#include "dbtrace.h"
#include "fileid.h"
#include "hash.h"
#include "machine.h"
#include "model.h"
#include "osdep.h"
#include "strcache.h"
#include "types.h"

namespace {

// Deepest block nesting and longest derivation chain a file may have.
constexpr unsigned MAX_DEPTH = 1000;

// Holds the whole file in memory and hands it out as blank-separated tokens. pos stands just after
// the last token, with line and col counted along with it, while tokLine and tokCol keep where
// that token began so that messages can point at it.
struct Reader {
  std::string text;
  size_t pos = 0;
  unsigned line = 1, col = 1;
  unsigned tokLine = 1, tokCol = 1;
  bool eol = false; // the last token ended its line
  const char *sdbName = "";
  std::string tok;

  // The next token; false at end of file.
  bool next() {
    while (pos < text.size() && isspace(static_cast<unsigned char>(text[pos])))
      advance();
    if (pos >= text.size()) {
      tok.clear();
      eol = true;
      return false;
    }
    tokLine = line;
    tokCol = col;
    size_t b = pos;
    while (pos < text.size() && !isspace(static_cast<unsigned char>(text[pos])))
      advance();
    tok.assign(text, b, pos - b);
    // Looks at the single character after the token, so a blank before the line end leaves eol
    // false.
    eol = pos >= text.size() || text[pos] == '\n' || text[pos] == '\r';
    return true;
  }
  void advance() {
    if (text[pos] == '\n') {
      line++;
      col = 1;
    } else {
      col++;
    }
    pos++;
  }
  // The rest of the current line after blanks (the file name of a line record).
  std::string restOfLine() {
    // Blanks are skipped within the line, and the line end itself is left unread so that next()
    // passes it and counts the line.
    while (pos < text.size() && text[pos] != '\n' && text[pos] != '\r' &&
           isspace(static_cast<unsigned char>(text[pos])))
      advance();
    size_t b = pos;
    while (pos < text.size() && text[pos] != '\n' && text[pos] != '\r')
      advance();
    return text.substr(b, pos - b);
  }
  // Ends the run. The token is cut to 64 characters for the message, and callers rely on this not
  // returning, as they go on to use the token without a further test.
  [[noreturn]] void syntax() {
    alert_num(631, cache_string(tok.substr(0, 64).c_str()), sdbName, tokLine, tokCol);
    cleanup(1);
  }
};

sdb_sym *global;
HashTable *fileCache; // absolute SDB path -> module block
HashTable *defines;
HashTable *almanacs[2];
// The block that new records are added to and that name searches start from. readBody sets it to
// the block being read and restores it afterwards.
sdb_sym *current;
const char *currentFile;
// The line number of the last line record; newSym stamps it on new records.
uint32_t currentLine;
// The function variable read last. readBody ties it to the function's block, gives it the next
// number as its size, and then clears it.
sdb_sym *lastfun;
// Set when a function variable is read, then copied to the automatic variables, parameters and
// blocks that follow, until the module's body ends.
uint64_t inlineBase;
// Numbers the accepted locations in the order they were read.
uint32_t serial;
uint64_t frameptr;
bool frameptrRead;
HashTable *findIndex; // sdb_find_global's index; null while the tree changes

// Sets four fields. The code here reads others, such as block counts, chain heads and flags,
// without setting them first, so it depends on xmalloc returning cleared memory.
sdb_sym *newSym(const char *name, uint32_t cls) {
  auto *s = static_cast<sdb_sym *>(xmalloc(sizeof(sdb_sym)));
  s->sdb_name = name ? cache_string(name) : nullptr;
  s->sdb_sclass = cls;
  s->sdb_lineno = currentLine;
  return s;
}

// Gives one of 47 chains. A leading underscore is skipped unless it is the whole name, so "ab" and
// "_ab" share a chain: working from the last character, 98, then 98 * 4 + 97 = 489, and 489 % 47 =
// 19. The cast to signed char keeps the result the same where plain char is unsigned.
unsigned nameChain(const char *n) {
  if (n[0] == '_' && n[1]) n++;
  uint32_t h = 0;
  for (size_t i = strlen(n); i-- > 0;)
    h = h * 4 + uint32_t(int32_t(static_cast<signed char>(n[i])));
  return h % 47;
}

// Appends s to the block and sets its parent and index. The search index is dropped first, because
// a new record may change which record of a name comes first in the tree.
void addTo(sdb_sym *block, sdb_sym *s) {
  if (findIndex) {
    hash_destroy(findIndex);
    findIndex = nullptr;
  }
  auto &b = block->sdb_block;
  if (b.bl_count == b.bl_max) {
    // Room for 10 at first, then half as much again, so large module
    // blocks are not copied over and over.
    uint32_t grown = b.bl_max + std::max<uint32_t>(10, b.bl_max / 2);
    auto **a = static_cast<sdb_sym **>(xmalloc(adt_arrayBytes(grown, sizeof(sdb_sym *))));
    if (b.bl_count) memcpy(a, b.bl_syms, b.bl_count * sizeof(sdb_sym *));
    free(b.bl_syms);
    b.bl_syms = a;
    b.bl_max = grown;
  }
  s->sdb_parent = block;
  s->sdb_index = b.bl_count;
  b.bl_syms[b.bl_count++] = s;
  if (s->sdb_name && s->sdb_sclass != SC_FUNC) {
    // The chains keep the order of adding (appended at their tails); the
    // name table finds the first record of a name without walking them.
    unsigned h = nameChain(s->sdb_name);
    if (b.bl_tail[h])
      b.bl_tail[h]->sdb_next = s;
    else
      b.bl_hash[h] = s;
    // s becomes the tail as it stands, so its sdb_next must be null on entry; code that moves a
    // record from another block clears it first.
    b.bl_tail[h] = s;
    // Module blocks (and the global block) hold a whole program's names.
    if (!b.bl_names)
      b.bl_names = hash_new(block->sdb_sclass == SC_MODULE ? 4093 : 31, hash_strHash, hash_strCmp);
    // The first record of a name wins. A later one with the same name is reached through the chain
    // or the array, not through this table.
    if (!hash_haskey(b.bl_names, s->sdb_name)) hash_insert(b.bl_names, s->sdb_name, s);
  }
}

// A record of that name in the scope: the block, and its parents while the
// block looked at is faked.
sdb_sym *lookup(sdb_sym *block, const char *name) {
  for (sdb_sym *b = block; b; b = b->sdb_parent) {
    if (b->sdb_block.bl_names)
      if (auto *s = static_cast<sdb_sym *>(hash_get(b->sdb_block.bl_names, name))) return s;
    // Flag bit 1 marks a faked block. The search stops at the first block without it, so names of
    // an enclosing real block are not found.
    if (!(b->sdb_flags & 1)) break;
  }
  return nullptr;
}

// The global block has class SC_MODULE, which also gives it the large name table in addTo.
void ensureGlobal() {
  if (global) return;
  global = newSym("", SC_MODULE);
  current = global;
}

// Tests the first character alone, so "12", "0x1F" and "-3" all count as numbers.
bool isNumberToken(const std::string &t) {
  return !t.empty() && (isdigit(static_cast<unsigned char>(t[0])) || t[0] == '-');
}

// ---- type strings ----

qvcv_type *parseType(Reader &r, const std::string &s) {
  struct Item {
    uint32_t kind;
    const char *text;
    uint64_t value;
  };
  // Operators are collected from left to right and applied from right to left, so the leftmost one
  // ends up as the top element. In "`*S12" the pointer is collected first and then appended above
  // the tag S12.
  std::vector<Item> items;
  size_t i = s.size() && s[0] == '`' ? 1 : 0;
  while (i < s.size()) {
    // A chain longer than the limit ends the run as a syntax error.
    if (items.size() > MAX_DEPTH) r.syntax();
    char c = s[i];
    if (c == '*') {
      size_t b = i++;
      uint64_t v = 0;
      // Digits after "*." are kept as the pointer's value: "*.24" gives 24, and a plain "*" gives
      // 0.
      if (i < s.size() && s[i] == '.') {
        i++;
        while (i < s.size() && isdigit(static_cast<unsigned char>(s[i])))
          v = v * 10 + uint64_t(s[i++] - '0');
      }
      items.push_back({TE_PTR, cache_string(s.substr(b, i - b).c_str()), v});
    } else if (c == '[') {
      size_t close = s.find(']', i);
      // Without a closing bracket the rest, starting with "[", is taken as the name. It matches
      // neither kind of name below, so the result is null.
      if (close == std::string::npos) break;
      uint64_t n = strtoull(s.c_str() + i + 1, nullptr, 10);
      items.push_back({TE_ARRAY, cache_sprintf("[%lu]", (unsigned long)n), n});
      i = close + 1;
    } else if (c == '(') {
      items.push_back({TE_FUNC, cache_string("("), 0});
      i++;
    } else if (isupper(static_cast<unsigned char>(c)) &&
               !(i + 1 < s.size() && isdigit(static_cast<unsigned char>(s[i + 1])))) {
      // An upper-case letter gets here when no digit follows it. With a digit, as in S12, it
      // starts a tag name and ends the operators.
      uint64_t mask = qualifier_mask(c);
      // An unknown letter is reported but still added, with a mask of 0.
      if (!mask) fprintf(stderr, "Unknown qualifier %c\n", c);
      items.push_back({TE_QUAL, cache_sprintf("%c", c), mask});
      i++;
    } else {
      break;
    }
  }
  std::string name = s.substr(i);
  qvcv_type *t = nullptr;
  // A lower-case name must be a typedef, sought in the global block before the current one. A copy
  // is taken because the operators are appended to it, and qualifiers merged into it, further
  // down.
  if (!name.empty() && islower(static_cast<unsigned char>(name[0]))) {
    sdb_sym *td = global ? lookup(global, name.c_str()) : nullptr;
    if (!td || td->sdb_sclass != SC_TYPEDEF) td = lookup(current, name.c_str());
    if (td && td->sdb_sclass == SC_TYPEDEF && td->sdb_var.va_type)
      t = type_copy(td->sdb_var.va_type);
  }
  // An upper-case name is a tag. A tag not yet seen gets an empty record here, an enumeration if
  // it starts with E and a structure otherwise, which readEnum or readStruct fills in later. The
  // type element can thus hold the record's address before its members are known.
  if (!t && !name.empty() && isupper(static_cast<unsigned char>(name[0]))) {
    sdb_sym *tag = lookup(current, name.c_str());
    if (!tag) {
      tag = newSym(name.c_str(), name[0] == 'E' ? SC_ENUM : SC_STRUCT);
      addTo(current, tag);
    }
    t = type_new();
    if (tag->sdb_sclass == SC_TYPEDEF && tag->sdb_var.va_type)
      t = type_copy(tag->sdb_var.va_type);
    else
      t = type_append(t, tag->sdb_sclass == SC_ENUM ? TE_ENUM : TE_STRUCT, tag->sdb_name,
                      uint64_t(reinterpret_cast<uintptr_t>(tag)));
  }
  // Callers must accept a null type; withCount, underQualifiers and print_type do.
  if (!t) {
    fprintf(stderr, "Encountered type string %s\n", s.c_str());
    return nullptr;
  }
  for (size_t k = items.size(); k-- > 0;) {
    const Item &it = items[k];
    qvcv_type_elem *top = type_top(t);
    // Neighbouring qualifiers share one element. For two letters XY, Y is appended first; X then
    // adds its mask and puts its letter in front, giving the text "XY".
    if (it.kind == TE_QUAL && top->te_kind == TE_QUAL) {
      top->te_value |= it.value;
      top->te_text = cache_sprintf("%s%s", it.text, top->te_text);
    } else {
      t = type_append(t, it.kind, it.text, it.value);
    }
  }
  return t;
}

// The type with an array of n elements on top when count ends in 'a'.
qvcv_type *withCount(qvcv_type *t, const std::string &count) {
  if (t && !count.empty() && count.back() == 'a') {
    uint64_t n = strtoull(count.c_str(), nullptr, 10);
    t = type_append(t, TE_ARRAY, cache_sprintf("[%lu]", (unsigned long)n), n);
  }
  return t;
}

// ---- variables ----

const char *locationText(const sdb_location *l) {
  // A label wins over the kind. A frame variable is labelled with its own name by readVariable, so
  // that name is printed and not the offset.
  if (l->label && *l->label) return cache_sprintf(" %s", l->label);
  switch (l->kind) {
  case LOC_ABSOLUTE:
    return cache_sprintf(" %lX[%d]", (unsigned long)l->value, int(l->segment));
  case LOC_REGISTER:
    return cache_sprintf(" R%d", int(l->value));
  case LOC_FRAME:
    return cache_sprintf(" %d", int(int32_t(l->value)));
  default:
    return " unkown";
  }
}

// Gives the location its serial number and adds it to var, unless the chosen machine refuses it;
// then it is reported and dropped, which can leave var without locations. Functions are not
// checked, nor is anything when there is no machine. The check is passed current, so the caller
// must have set it to var's block.
void check_location(sdb_sym *var, sdb_location *loc) {
  const qvcv_machine *m = machine_chosen();
  if (!sdb_is_function(var) && m && !m->m_check_location(var, loc, current)) {
    alert_num(1303, var->sdb_name, locationText(loc));
    return;
  }
  loc->serial = serial++;
  vec_add(var->sdb_var.va_locations, loc);
  if (qvcv_opt.verbose_level)
    fprintf(stderr, "Added location to '%s': %s\n", var->sdb_name, locationText(loc));
}

// File names are compared by address, which relies on cache_string returning one copy per text.
// The serial number takes no part.
bool sameLocation(const sdb_location *a, const sdb_location *b) {
  if (a->file != b->file || a->first_line != b->first_line || a->last_line != b->last_line ||
      a->kind != b->kind)
    return false;
  switch (a->kind) {
  case LOC_REGISTER:
  case LOC_FRAME:
    return a->value == b->value;
  case LOC_ABSOLUTE:
    return a->value == b->value && a->segment == b->segment;
  default:
    return (a->label == nullptr) == (b->label == nullptr) &&
           (!a->label || strcmp(a->label, b->label) == 0);
  }
}

// Returns the topmost element that is not a qualifier. The walk stops at the bottom element, so a
// type made of qualifiers alone gives its lowest one, and an empty type gives null.
const qvcv_type_elem *underQualifiers(const qvcv_type *t) {
  if (!t || !t->ty_cnt) return nullptr;
  const qvcv_type_elem *e = type_top(t);
  while (e->te_kind == TE_QUAL && e != t->ty_elems)
    e--;
  return e;
}

// Reads the rest of a "[v" record and adds the variable to the current block, or joins it to an
// earlier one of the same name. Blocks made for a variable that moves are put in faked, so that
// readBody can set their last line when the body ends.
void readVariable(Reader &r, std::vector<sdb_sym *> &faked) {
  std::string w[7];
  unsigned n = 0;
  // name, C name, type, count, class letter, number, location
  while (n < 7) {
    if (!r.next()) {
      alert_num(627, ']', r.sdbName, r.tokLine, r.tokCol);
      cleanup(1);
    }
    if (r.tok == "]") break;
    w[n++] = r.tok;
    // A typedef has no location word, so its record is complete at six.
    if (n == 6 && w[4] == "t") break;
  }
  if (n < 6) r.syntax();
  // The loop may have stopped on the last word, in which case the closing bracket is still to be
  // read. A record of six words has already consumed it unless it is a typedef.
  if (r.tok != "]") {
    if (!r.next() || r.tok != "]") {
      alert_num(627, ']', r.sdbName, r.tokLine, r.tokCol);
      cleanup(1);
    }
  }
  static const struct {
    const char *letter;
    uint32_t cls;
  } classes[] = {{"a", SC_AUTO}, {"e", SC_EXTERN}, {"p", SC_PARAM},
                 {"r", SC_REG},  {"s", SC_STATIC}, {"t", SC_TYPEDEF}};
  uint32_t cls = 0;
  for (const auto &c : classes)
    if (w[4] == c.letter) cls = c.cls;
  if (!cls) {
    alert_num(629, cache_string(w[4].c_str()), r.sdbName, r.tokLine, r.tokCol);
    cleanup(1);
  }
  std::string name = w[0];
  const char *label = nullptr;
  // Here the first word is the link label and the location word carries the real name. With F12
  // and main, the label becomes "F12" and the variable is called "_main"; the label is what is
  // looked up among the symbols.
  if (cls == SC_STATIC && name[0] == 'F' && n >= 7 &&
      isalpha(static_cast<unsigned char>(w[6][0]))) {
    label = cache_string(name.c_str());
    name.assign(1, '_');
    name.append(w[6], 1, std::string::npos);
  }
  sdb_sym *v = newSym(name.c_str(), cls);
  v->sdb_var.va_cname = cache_string(w[1].c_str());
  v->sdb_var.va_type = withCount(parseType(r, w[2]), w[3]);
  v->sdb_var.va_dim = strtoull(w[3].c_str(), nullptr, 10);
  v->sdb_var.va_size = strtoull(w[5].c_str(), nullptr, 10);
  v->sdb_var.va_label = label;
  v->sdb_var.va_locations = vec_new(2);
  // Typedefs keep an empty location list.
  if (cls == SC_TYPEDEF) {
    addTo(current, v);
    return;
  }
  auto *loc = static_cast<sdb_location *>(xmalloc(sizeof(sdb_location)));
  loc->file = currentFile ? currentFile : cache_string("nofile");
  loc->first_line = loc->last_line = currentLine;
  const std::string &where = n >= 7 ? w[6] : std::string();
  // A register name decides the location whatever the class. The class is looked at next, then the
  // "@" form, and what is left is taken as a label.
  int reg = register_index(where.c_str());
  if (reg >= 0) {
    loc->kind = LOC_REGISTER;
    loc->value = uint64_t(reg);
  } else if (cls == SC_REG) {
    alert_num(1304, cache_string(where.c_str()));
    loc->kind = LOC_REGISTER;
    // An unknown register is reported and stored as 0xFFFFFFFF.
    loc->value = ~uint64_t(0) >> 32;
  } else if (cls == SC_AUTO || cls == SC_PARAM) {
    loc->kind = LOC_FRAME;
    // The offset is kept as 32 bits: -4 is stored as 0xFFFFFFFC, and locationText casts it back to
    // print it.
    loc->value = uint64_t(uint32_t(strtol(where.c_str(), nullptr, 10)));
    loc->label = v->sdb_name;
  } else if (!where.empty() && where[0] == '@') {
    loc->kind = LOC_ABSOLUTE;
    // The address after "@" is decimal and is placed in the segment set by the options.
    loc->value = strtoull(where.c_str() + 1, nullptr, 10);
    loc->segment = qvcv_opt.fake_abs_segment;
  } else {
    loc->kind = LOC_LABEL;
    loc->label = label ? label : v->sdb_name;
    uint64_t value;
    uint32_t seg;
    // A label that a symbol already read can resolve becomes an absolute address; otherwise it
    // stays a label.
    if (get_symbol_value(loc->label, &value, &seg)) {
      loc->kind = LOC_ABSOLUTE;
      loc->value = value;
      loc->segment = seg;
    }
  }
  const qvcv_type_elem *base = underQualifiers(v->sdb_var.va_type);
  // The low three bits of the address go into bits 40 to 42 of the bit type's value, so an address
  // ending in 5 adds 5 << 40. Writing through the cast is possible because parseType built this
  // type for this variable alone.
  if (loc->kind == LOC_ABSOLUTE && isBitType(base))
    const_cast<qvcv_type_elem *>(base)->te_value |= (loc->value & 7) << 40;
  // Automatic variables and parameters that appear outside a function or block are not kept.
  if ((cls == SC_AUTO || cls == SC_PARAM) && current->sdb_sclass == SC_MODULE) return;
  sdb_sym *old = lookup(current, label ? label : v->sdb_name);
  if (!old && label) old = lookup(current, v->sdb_name);
  // SC_LINE, blocks and modules lie inside this range of class numbers and are left out by name. A
  // typedef passes the test and is then refused as a clash of classes.
  if (old && old->sdb_sclass >= SC_EXTERN && old->sdb_sclass <= SC_REG &&
      old->sdb_sclass != SC_MODULE && old->sdb_sclass != SC_BLOCK && old->sdb_sclass != SC_FUNC &&
      old->sdb_sclass != SC_LINE) {
    if (old->sdb_sclass != cls) {
      alert_num(1305, v->sdb_name);
      return;
    }
    // An extern or static may be declared again with a larger size, which replaces the earlier
    // size and type; a smaller size is reported and ignored. For the other classes a difference is
    // reported and the earlier size stays.
    if (cls == SC_EXTERN || cls == SC_STATIC) {
      if (v->sdb_var.va_size > old->sdb_var.va_size) {
        old->sdb_var.va_size = v->sdb_var.va_size;
        old->sdb_var.va_type = v->sdb_var.va_type;
      } else if (v->sdb_var.va_size < old->sdb_var.va_size) {
        alert_num(1306, int(old->sdb_var.va_size), int(v->sdb_var.va_size), v->sdb_name);
      }
    } else if (v->sdb_var.va_size != old->sdb_var.va_size) {
      alert_num(1306, int(old->sdb_var.va_size), int(v->sdb_var.va_size), v->sdb_name);
    }
    Vector *locs = old->sdb_var.va_locations;
    for (uint32_t i = 0; i < vec_size(locs); i++)
      if (sameLocation(static_cast<sdb_location *>(vec_elementAt(locs, i)), loc)) return;
    // Without faked blocks a variable that moves stays one record: its last location ends at the
    // current line and the new one is added behind it.
    if (!qvcv_opt.fake_blocks) {
      if (auto *last = static_cast<sdb_location *>(vec_top(locs))) last->last_line = currentLine;
      check_location(old, loc);
      return;
    }
    // With faked blocks, the new location goes to a second record of the variable in a block that
    // starts at the current line. The flag lets lookup pass through to the real block around it.
    sdb_sym *fb = newSym(nullptr, SC_BLOCK);
    fb->sdb_flags = 1;
    fb->sdb_block.bl_first_line = currentLine;
    fb->sdb_block.bl_file = currentFile;
    addTo(current, fb);
    faked.push_back(fb);
    sdb_sym *saved = current;
    // The faked block is current just while v is added and checked, since check_location hands
    // current to the machine. Later records go to the real block again.
    current = fb;
    addTo(fb, v);
    check_location(v, loc);
    current = saved;
    return;
  }
  addTo(current, v);
  check_location(v, loc);
  if (sdb_is_function(v)) {
    lastfun = v;
    uint64_t value = 0;
    uint32_t seg;
    // The symbol named after the function supplies the inline base, or 0 if there is none. For a
    // function "_main" it is "_inlined$_main".
    const char *sym = cache_sprintf("_inlined$%s", v->sdb_name);
    v->sdb_var.va_inline_base = get_symbol_value(sym, &value, &seg) ? value : 0;
    inlineBase = v->sdb_var.va_inline_base;
  } else if (cls == SC_AUTO || cls == SC_PARAM) {
    v->sdb_var.va_inline_base = inlineBase;
  }
}

// ---- structures, enumerations, almanacs, defines ----

void readStruct(Reader &r, bool isUnion) {
  // The record holds a name, a tag or ".", a size, and then the members up to "]". A member is a
  // type, an optional count, a name or ".", a size and an offset: "`f 2a v 8 4" is an array of two
  // named v, 8 bytes long at offset 4.
  if (!r.next()) r.syntax();
  std::string name = r.tok;
  if (!r.next()) r.syntax();
  const char *tag = r.tok == "." ? nullptr : cache_string(r.tok.c_str());
  if (!r.next()) r.syntax();
  uint64_t size = strtoull(r.tok.c_str(), nullptr, 10);
  std::vector<sdb_member> members;
  while (r.next() && r.tok != "]") {
    sdb_member m{};
    m.type = parseType(r, r.tok);
    if (!r.next()) r.syntax();
    // A leading digit marks a count, since a member's name cannot start with one.
    if (isdigit(static_cast<unsigned char>(r.tok[0]))) {
      m.type = withCount(m.type, r.tok);
      if (!r.next()) r.syntax();
    }
    m.name = r.tok == "." ? nullptr : cache_string(r.tok.c_str());
    if (!r.next()) r.syntax();
    m.size = strtoull(r.tok.c_str(), nullptr, 10);
    if (!r.next()) r.syntax();
    m.offset = strtoull(r.tok.c_str(), nullptr, 10);
    // an optional :<bit width>:<bit offset>
    size_t save = r.pos;
    unsigned sl = r.line, sc = r.col;
    // Looks one token ahead. ":3:5" sets a width of 3 and an offset of 5; any other token is put
    // back by restoring the position and counters, so that the loop reads it as the next type or
    // the closing bracket.
    if (r.next() && r.tok[0] == ':') {
      unsigned width = 0, off = 0;
      sscanf(r.tok.c_str(), ":%u:%u", &width, &off);
      m.bit_width = width;
      m.bit_offset = off;
    } else {
      r.pos = save;
      r.line = sl;
      r.col = sc;
    }
    members.push_back(m);
  }
  sdb_sym *s = lookup(current, name.c_str());
  // An empty structure record is filled in place, because types parsed earlier may hold its
  // address. If the name has a filled record, or one of another class, that one stays and a second
  // is added.
  if (!s || s->sdb_sclass != SC_STRUCT || s->sdb_struct.st_count) {
    s = newSym(name.c_str(), SC_STRUCT);
    addTo(current, s);
  }
  s->sdb_struct.st_union = isUnion ? 1 : 0;
  s->sdb_struct.st_size = size;
  s->sdb_struct.st_tag = tag;
  s->sdb_struct.st_count = uint32_t(members.size());
  // One element more than needed, so an empty structure does not ask for zero bytes.
  s->sdb_struct.st_members =
      static_cast<sdb_member *>(xmalloc(adt_arrayBytes(members.size() + 1, sizeof(sdb_member))));
  for (size_t i = 0; i < members.size(); i++)
    s->sdb_struct.st_members[i] = members[i];
}

void readEnum(Reader &r) {
  if (!r.next()) r.syntax();
  std::string name = r.tok;
  if (!r.next()) r.syntax();
  const char *tag = cache_string(r.tok.c_str());
  uint64_t size = 0;
  std::vector<sdb_enum_member> members;
  bool first = true;
  while (r.next() && r.tok != "]") {
    // A type may come before the first member. Its bottom element gives the size of the
    // enumeration, which otherwise stays 0.
    if (first && r.tok[0] == '`') {
      if (qvcv_type *t = parseType(r, r.tok)) size = basic_size(&t->ty_elems[0]);
      first = false;
      continue;
    }
    first = false;
    sdb_enum_member m{cache_string(r.tok.c_str()), 0};
    if (!r.next() || r.tok == "]") break;
    // Base 0 accepts decimal, octal and hexadecimal values.
    m.value = strtoll(r.tok.c_str(), nullptr, 0);
    members.push_back(m);
  }
  sdb_sym *s = lookup(current, name.c_str());
  // As with structures, an empty record left by parseType is filled in place.
  if (!s || s->sdb_sclass != SC_ENUM || s->sdb_enum.en_count) {
    s = newSym(name.c_str(), SC_ENUM);
    addTo(current, s);
  }
  s->sdb_enum.en_size = size;
  s->sdb_enum.en_tag = tag;
  s->sdb_enum.en_count = uint16_t(members.size());
  s->sdb_enum.en_members = static_cast<sdb_enum_member *>(
      xmalloc(adt_arrayBytes(members.size() + 1, sizeof(sdb_enum_member))));
  for (size_t i = 0; i < members.size(); i++)
    s->sdb_enum.en_members[i] = members[i];
  // Called last, when the size and members are in place for the machine to use.
  machine_enum_representation(s);
}

void readAlmanac(Reader &r) {
  if (!r.next() || r.tok == "]") {
    alert_typeText("E", "malformed almanac in .SDB file %s", r.sdbName);
    return;
  }
  // Table 0 takes the records starting with m and table 1 those starting with r.
  int which = r.tok[0] == 'm' ? 0 : r.tok[0] == 'r' ? 1 : -1;
  if (which < 0) {
    alert_typeText("E", "Unknown almanac in .SDB file %s", r.sdbName);
    return;
  }
  long number = -1;
  while (r.next() && r.tok != "]") {
    size_t eq = r.tok.find('=');
    std::string n = r.tok.substr(0, std::min<size_t>(eq, 64));
    // An entry without "=" gets the previous number plus one, starting at 0: "a b=5 c" gives 0, 5
    // and 6.
    number = eq == std::string::npos ? number + 1 : strtol(r.tok.c_str() + eq + 1, nullptr, 10);
    const char *key = cache_string(n.c_str());
    hash_remove(almanacs[which], key);
    // Stored as number + 1, so that the number 0 is not stored as a null pointer; a reader of the
    // table must subtract one. The removal before it lets a later entry replace an earlier one.
    hash_insert(almanacs[which], key, reinterpret_cast<void *>(intptr_t(number) + 1));
  }
}

void readDefine(Reader &r) {
  std::string key, value;
  if (r.next()) key = r.tok;
  if (r.next()) value = r.tok;
  // The record must hold exactly a key and a value. Anything else is reported and nothing is
  // stored.
  if (!r.next() || r.tok != "]") {
    alert_num(1292, r.sdbName);
    return;
  }
  const char *k = cache_string(key.c_str());
  hash_remove(defines, k);
  hash_insert(defines, k, cache_string(value.c_str()));
}

// ---- blocks ----

void noteLine(sdb_sym *b, uint32_t line, uint32_t &lo, uint32_t &hi) {
  (void)b;
  // A lower bound of 0 means none has been set yet.
  if (!lo || line < lo) lo = line;
  if (line > hi) hi = line;
}

// Reads the body of block b (the current block) up to its "}" or the end.
void readBody(Reader &r, sdb_sym *b, unsigned depth) {
  // Nested blocks are read by recursion, so the depth limit also bounds the call stack.
  if (depth > MAX_DEPTH) r.syntax();
  b->sdb_block.bl_first_line = currentLine;
  b->sdb_block.bl_file = currentFile;
  if (b->sdb_sclass == SC_FUNC) {
    // A block is given class SC_FUNC just after a function variable was read, so lastfun is set
    // here.
    DB_ASSERT(lastfun != NULL);
    b->sdb_block.bl_func = lastfun;
  }
  sdb_sym *saved = current;
  current = b;
  uint32_t lo = currentLine, hi = currentLine;
  sdb_sym *lastNested = nullptr;
  unsigned numbers = 0;
  bool afterFunc = false;
  std::vector<sdb_sym *> faked;
  while (r.next()) {
    const std::string &t = r.tok;
    bool funcJustRead = false;
    if (t == "[v") {
      // readVariable changes lastfun when it reads a function, so comparing it before and after
      // tells whether this record was one.
      sdb_sym *before = lastfun;
      readVariable(r, faked);
      funcJustRead = lastfun != before;
    } else if (t == "[s" || t == "[u") {
      readStruct(r, t == "[u");
    } else if (t == "[e") {
      readEnum(r);
    } else if (t == "[a") {
      readAlmanac(r);
    } else if (t == "[d") {
      readDefine(r);
    } else if (t[0] == '[') {
      // records the converter does not read
    } else if (t[0] == '"') {
      // A line record is a quote and a number, optionally followed by a file name. The name is
      // taken as the raw rest of the line, so it may contain blanks.
      currentLine = uint32_t(strtoul(t.c_str() + 1, nullptr, 10));
      noteLine(b, currentLine, lo, hi);
      if (!r.eol) {
        std::string file = r.restOfLine();
        // A change of file leaves a file name record among the others; sdb_raise_all_files later
        // splits the module at these.
        if (!file.empty() && (!currentFile || file != currentFile)) {
          currentFile = cache_string(file.c_str());
          sdb_new_filename(
              current, osdep_isAbsPath(file.c_str()) ? file.c_str() : cache_fullPath(file.c_str()),
              currentLine);
          currentFile = cache_string(file.c_str());
        }
      }
    } else if (t == "{") {
      // A brace directly after a function variable opens that function's body; with another token
      // in between it opens a plain block.
      sdb_sym *nb = newSym(nullptr, afterFunc ? SC_FUNC : SC_BLOCK);
      nb->sdb_block.bl_inline_base = uint32_t(inlineBase);
      addTo(b, nb);
      readBody(r, nb, depth + 1);
      // The nested block's lines widen the range of this one, so a block spans what it contains.
      noteLine(b, nb->sdb_block.bl_first_line, lo, hi);
      noteLine(b, nb->sdb_block.bl_last_line, lo, hi);
      lastNested = nb;
      if (nb->sdb_sclass == SC_FUNC) numbers = 0;
    } else if (isNumberToken(t)) {
      // Numbers after a nested block belong to it, and up to four are kept. After a function's "}
      // 120 5" the block holds 120 and 5.
      if (lastNested && numbers < 4)
        lastNested->sdb_block.bl_nums[numbers] = uint32_t(strtoul(t.c_str(), nullptr, 0));
      numbers++;
      // The first number after a function variable is also its size. Clearing lastfun keeps the
      // following numbers from overwriting it.
      if (lastfun) {
        lastfun->sdb_var.va_size = strtoull(t.c_str(), nullptr, 0);
        lastfun = nullptr;
      }
    } else if (t == "}") {
      break;
    } else {
      r.syntax();
    }
    // Holds for one token, as it is set again on each pass.
    afterFunc = funcJustRead;
  }
  // A faked block lasts from the line where the variable moved to the last line read in this body.
  for (sdb_sym *fb : faked)
    fb->sdb_block.bl_last_line = currentLine;
  // Replaces the provisional first line set on entry by the lowest and highest lines seen.
  b->sdb_block.bl_first_line = lo;
  b->sdb_block.bl_last_line = hi;
  current = saved;
  // True when a module's own body ends, so an inline base does not carry over into the next
  // module.
  if (saved == global) inlineBase = 0;
}

// ---- the dump ----

void dumpBlock(const sdb_sym *b, int depth);

void dumpVar(const sdb_sym *s) {
  fprintf(stderr, "%s `", s->sdb_name ? s->sdb_name : "");
  print_type(stderr, s->sdb_var.va_type);
  Vector *locs = s->sdb_var.va_locations;
  uint32_t n = locs ? vec_size(locs) : 0;
  for (uint32_t i = 0; i < n; i++) {
    auto *l = static_cast<sdb_location *>(vec_elementAt(locs, i));
    fputs(locationText(l), stderr);
    // The line range is shown when there are several locations to tell apart.
    if (n > 1) fprintf(stderr, "[%s:%d-%d]", l->file, int(l->first_line), int(l->last_line));
  }
  if (s->sdb_sclass == SC_STATIC && s->sdb_var.va_label)
    fprintf(stderr, " %s", s->sdb_var.va_label);
  fprintf(stderr, " %d\n", int(s->sdb_lineno));
}

// Indexed by sdb_sclass, so the order must follow the SC_ values, and the limit of 15 in dumpSym
// must match the last entry.
const char *const classNames[] = {"null",    "extern", "global",   "static",  "auto", "param",
                                  "typedef", "module", "line",     "block",   "func", "reg",
                                  "struct",  "enum",   "filename", "asmodule"};

void dumpSym(const sdb_sym *s, int depth) {
  fprintf(stderr, "%*s", depth * 4, "");
  if (s->sdb_sclass > 15) {
    fprintf(stderr, "sclass?? = %d\n", int(s->sdb_sclass));
    return;
  }
  fprintf(stderr, "%s: ", classNames[s->sdb_sclass]);
  switch (s->sdb_sclass) {
  case SC_EXTERN:
  case SC_STATIC:
  case SC_AUTO:
  case SC_PARAM:
  case SC_TYPEDEF:
  case SC_REG:
    dumpVar(s);
    break;
  case SC_MODULE:
  case SC_ASMODULE:
    fprintf(stderr, "\"%s\" %d-%d\n", s->sdb_name ? s->sdb_name : "",
            int(s->sdb_block.bl_first_line), int(s->sdb_block.bl_last_line));
    dumpBlock(s, depth);
    break;
  case SC_FUNC:
  case SC_BLOCK:
    if (s->sdb_sclass == SC_FUNC && s->sdb_block.bl_func)
      fprintf(stderr, "%s() ", s->sdb_block.bl_func->sdb_name);
    fprintf(stderr, "%d-%d", int(s->sdb_block.bl_first_line), int(s->sdb_block.bl_last_line));
    if (s->sdb_flags & 1) fputs(" (faked)", stderr);
    fputs(" ranges: None\n", stderr);
    dumpBlock(s, depth);
    break;
  case SC_STRUCT:
    fputs(s->sdb_name ? s->sdb_name : "", stderr);
    if (s->sdb_struct.st_tag) fprintf(stderr, "(%s)", s->sdb_struct.st_tag);
    fputs(" = {", stderr);
    for (uint32_t i = 0; i < s->sdb_struct.st_count; i++) {
      const sdb_member &m = s->sdb_struct.st_members[i];
      fprintf(stderr, " %s `", m.name ? m.name : ".");
      print_type(stderr, m.type);
    }
    fputs(" }\n", stderr);
    break;
  case SC_ENUM:
    fputs(s->sdb_name ? s->sdb_name : "", stderr);
    if (s->sdb_enum.en_tag) fprintf(stderr, "(%s)", s->sdb_enum.en_tag);
    fputs(" = {", stderr);
    for (unsigned i = 0; i < s->sdb_enum.en_count; i++)
      fprintf(stderr, " %s=%ld", s->sdb_enum.en_members[i].name,
              long(s->sdb_enum.en_members[i].value));
    fputs(" }\n", stderr);
    break;
  case SC_FILENAME:
    fprintf(stderr, "\"%s\"\n", s->sdb_name);
    break;
  default:
    fputc('\n', stderr);
    break;
  }
}

void dumpBlock(const sdb_sym *b, int depth) {
  fprintf(stderr, "%*s{\n", depth * 4, "");
  for (uint32_t i = 0; i < b->sdb_block.bl_count; i++)
    dumpSym(b->sdb_block.bl_syms[i], depth + 1);
  fprintf(stderr, "%*s}\n", depth * 4, "");
}

} // namespace

// Enters the machine's basic types as typedefs in the global block, where parseType finds them
// like the typedefs of a program. Without a chosen machine the block stays empty of them. The
// machine's table ends at an entry with null letters.
void sdb_make_global_block(void) {
  ensureGlobal();
  const qvcv_machine *m = machine_chosen();
  if (!m) return;
  for (const qvcv_basic_type *b = m->m_basic_types; b->letters; b++) {
    sdb_sym *td = newSym(b->letters, SC_TYPEDEF);
    td->sdb_var.va_type =
        type_append(type_new(), TE_BASIC, td->sdb_name, basic_value(b->cls, b->size));
    td->sdb_var.va_cname = td->sdb_name;
    td->sdb_var.va_locations = vec_new(1);
    addTo(global, td);
  }
}

sdb_sym *sdb_global_block(void) {
  return global;
}

// Changes the size in the basic typedef itself, 4 bytes for IEEE and 3 otherwise. parseType copies
// typedefs, so this affects only types parsed afterwards.
static void setFloatSize(const char *letters, bool ieee) {
  if (!global) return;
  sdb_sym *td = lookup(global, letters);
  if (td && td->sdb_sclass == SC_TYPEDEF && td->sdb_var.va_type)
    td->sdb_var.va_type->ty_elems[0].te_value = basic_value(BT_FLOAT, ieee ? 4 : 3);
}

// Reads the .sdb file belonging to file_name and returns its module block, which it also adds to
// the global block. A second call for the same path returns the cached block. A file that does not
// start with "[p" ends the run, but a missing or empty one still gives a block.
sdb_sym *sdb_read(const char *file_name) {
  if (!fileCache) {
    fileCache = hash_new(7, hash_strHash, hash_strCmp);
    defines = hash_new(8, hash_strHash, hash_strCmp);
    almanacs[0] = hash_new(8, hash_strHash, hash_strCmp);
    almanacs[1] = hash_new(8, hash_strHash, hash_strCmp);
  }
  const char *path = cache_fullPath(cache_setExtension(file_name, ".sdb"));
  if (auto *b = static_cast<sdb_sym *>(hash_get(fileCache, path))) return b;
  ensureGlobal();
  Reader r;
  r.sdbName = path;
  bool have = false;
  if (FILE *f = fopen(path, "rb")) {
    char buf[65536];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, f)) > 0)
      r.text.append(buf, n);
    fclose(f);
    have = !r.text.empty();
  }
  sdb_sym *mod = nullptr;
  if (have) {
    if (!r.next() || r.tok != "[p") {
      alert_num(630, path);
      cleanup(1);
    }
    std::vector<std::string> words;
    // The words on the opening line describe the machine. They must be known before the body is
    // read, since types and registers depend on them.
    while (!r.eol && r.next())
      words.push_back(r.tok);
    DB_ASSERT(!words.empty() && words.back() == "]");
    if (!words.empty() && words.back() == "]") words.pop_back();
    std::vector<const char *> w;
    for (const std::string &s : words)
      w.push_back(cache_string(s.c_str()));
    // Without a machine there are no types or registers: the module is one
    // without a symbolic-debug file.
    if (machine_setup(w.data(), unsigned(w.size()))) {
      for (const char *word : w)
        if (!machine_word_known(word)) alert_num(637, word, path);
      // Must come before readBody, which copies these typedefs into the types it builds.
      setFloatSize("f", machine_has_word("IEEE_FLT"));
      setFloatSize("d", machine_has_word("IEEE_DBL"));
      // Forgetting the last file makes the first named line record of this module leave a file
      // name record.
      currentFile = nullptr;
      mod = newSym(file_name, SC_MODULE);
      sdb_sym *saved = current;
      // readBody recognises the end of a module by finding global as the block to return to.
      current = global;
      readBody(r, mod, 0);
      current = saved;
    }
  } else {
    machine_setup(nullptr, 0);
  }
  // Reached when the file is missing or empty, or when no machine could be set up. The block is
  // cached like the others, so the file is not tried again.
  if (!mod) mod = newSym(file_name, SC_ASMODULE);
  mod->sdb_name = cache_string(file_name);
  addTo(global, mod);
  hash_insert(fileCache, path, mod);
  current = global;
  return mod;
}

sdb_sym *sdb_find_global(const char *name) {
  if (!name || !global) return nullptr;
  // One index, built on the first search after the tree last changed, of
  // the first record of each name in depth-first order.
  if (!findIndex) {
    findIndex = hash_new(4093, hash_strHash, hash_strCmp);
    // Each entry is a block and the index of its next record. A record is entered before its
    // contents, so an outer name wins over the same name deeper inside.
    std::vector<std::pair<const sdb_sym *, uint32_t>> stack{{global, 0}};
    while (!stack.empty()) {
      auto &top = stack.back();
      if (top.second >= top.first->sdb_block.bl_count) {
        stack.pop_back();
        continue;
      }
      sdb_sym *s = top.first->sdb_block.bl_syms[top.second++];
      if (s->sdb_name && !hash_haskey(findIndex, s->sdb_name))
        hash_insert(findIndex, s->sdb_name, s);
      uint32_t c = s->sdb_sclass;
      // The push may move the stack's storage, so top must not be used after it.
      if (c == SC_MODULE || c == SC_BLOCK || c == SC_FUNC || c == SC_FILENAME || c == SC_ASMODULE)
        stack.push_back({s, 0});
    }
  }
  return static_cast<sdb_sym *>(hash_get(findIndex, name));
}

void sdb_new_filename(sdb_sym *block, const char *name, uint32_t line) {
  if (!block) return;
  uint32_t saved = currentLine;
  // newSym takes the line from currentLine, so it is set to the wanted line for the call and then
  // restored.
  currentLine = line;
  sdb_sym *f = newSym(name, SC_FILENAME);
  currentLine = saved;
  addTo(block, f);
}

// Qualifiers on top are passed over, but a pointer is not: "`(f" is a function and "`*(f" is not.
bool sdb_is_function(const sdb_sym *var) {
  const qvcv_type_elem *e = underQualifiers(var->sdb_var.va_type);
  return e && e->te_kind == TE_FUNC;
}

bool sdb_function_is_reentrant(const sdb_sym *var) {
  if (!sdb_is_function(var)) return false;
  const qvcv_type *t = var->sdb_var.va_type;
  // Goes from the top element down and stops at the first pointer, so that qualifiers of what is
  // pointed to do not count for the function.
  for (uint32_t i = t->ty_cnt; i-- > 0;) {
    const qvcv_type_elem &e = t->ty_elems[i];
    if (e.te_kind == TE_PTR) break;
    if (e.te_kind == TE_QUAL && (e.te_value & 0x40)) return true;
  }
  return false;
}

// Copies the first location that is not a register. When there is none, out is left as it was.
bool sdb_var_memory_location(const sdb_sym *var, sdb_location *out) {
  Vector *locs = var->sdb_var.va_locations;
  for (uint32_t i = 0; locs && i < vec_size(locs); i++) {
    auto *l = static_cast<sdb_location *>(vec_elementAt(locs, i));
    if (l->kind != LOC_REGISTER) {
      *out = *l;
      return true;
    }
  }
  return false;
}

// Goes from a function's block to its variable and takes the first location. The result is null if
// the block has no function variable or that variable has no location.
const sdb_location *sdb_function_location(const sdb_sym *fb) {
  DB_ASSERT(fb->sdb_sclass == SC_FUNC);
  if (fb->sdb_sclass != SC_FUNC || !fb->sdb_block.bl_func) return nullptr;
  Vector *locs = fb->sdb_block.bl_func->sdb_var.va_locations;
  return vec_size(locs) ? static_cast<sdb_location *>(vec_elementAt(locs, 0)) : nullptr;
}

const sdb_struct_part *sdb_struct_of(const sdb_sym *tag) {
  return tag && tag->sdb_sclass == SC_STRUCT ? &tag->sdb_struct : nullptr;
}

uint64_t sdb_frameptr(void) {
  // The value is worked out once, from the define named "frameptr", and then kept until sdb_reset.
  // A call before the files are read therefore fixes it at 0.
  if (!frameptrRead) {
    frameptrRead = true;
    const char *v = defines ? static_cast<const char *>(hash_get(defines, "frameptr")) : nullptr;
    errno = 0;
    frameptr = v ? strtoull(v, nullptr, 0) : 0;
    DB_ASSERT(errno == 0);
  }
  return frameptr;
}

void print_type(FILE *f, const qvcv_type *t) {
  if (!t) return;
  // Goes from the top element down, so the output has the operators in the order of the type
  // string.
  for (uint32_t i = t->ty_cnt; i-- > 0;) {
    const qvcv_type_elem &e = t->ty_elems[i];
    switch (e.te_kind) {
    case TE_FUNC:
      fputc('(', f);
      break;
    case TE_PTR:
      fputc('*', f);
      break;
    case TE_ENUM:
    case TE_STRUCT: {
      // parseType stored the address of the tag's record as the element's value.
      auto *tag = reinterpret_cast<const sdb_sym *>(e.te_value);
      const char *tagText = e.te_kind == TE_ENUM ? tag->sdb_enum.en_tag : tag->sdb_struct.st_tag;
      fprintf(f, e.te_kind == TE_ENUM ? "enum %s" : "struct %s", tagText ? tagText : tag->sdb_name);
      break;
    }
    case TE_ARRAY:
      fprintf(f, "[%lu]", (unsigned long)e.te_value);
      break;
    case TE_QUAL: {
      const qvcv_machine *m = machine_chosen();
      // Prints the name of each qualifier whose bits are all set. A zero mask is skipped because
      // it would match any value.
      for (const qvcv_qualifier *q = m ? m->m_qualifiers : nullptr; q && q->letter; q++)
        if (q->mask && (e.te_value & q->mask) == q->mask) fprintf(f, "%s ", q->name);
      break;
    }
    case TE_BASIC: {
      // Indexed by the basic class; class 3 with a size of 4 prints as "f4".
      static const char letters[] = "viufb";
      uint32_t c = basic_class(&e);
      fprintf(f, "%c%u", c < 5 ? letters[c] : '?', basic_size(&e));
      break;
    }
    default:
      fputs("Unknown type", f);
      break;
    }
  }
}

void sdb_dump(void) {
  fputs("\nGlobal block:\n\n", stderr);
  if (global) {
    // The basic-type typedefs are the machine's: the dump shows the modules.
    fprintf(stderr, "{\n");
    for (uint32_t i = 0; i < global->sdb_block.bl_count; i++) {
      const sdb_sym *s = global->sdb_block.bl_syms[i];
      if (s->sdb_sclass == SC_TYPEDEF && !s->sdb_var.va_locations->count && s->sdb_lineno == 0)
        continue;
      dumpSym(s, 1);
    }
    fprintf(stderr, "}\n");
  }
  fputc('\n', stderr);
}

unsigned qvcv_code_alignment(void) {
  const qvcv_machine *m = machine_chosen();
  return m ? m->m_code_align : 1;
}

// Drops the tree without freeing it. The defines and almanacs are not cleared here: sdb_read makes
// those tables anew together with fileCache when it finds that null.
void sdb_reset(void) {
  global = current = nullptr;
  fileCache = nullptr;
  currentFile = nullptr;
  currentLine = 0;
  lastfun = nullptr;
  inlineBase = 0;
  frameptrRead = false;
  findIndex = nullptr;
  machine_reset();
}

// Empties a block and adds the records again, in that order.
static void refill(sdb_sym *block, const std::vector<sdb_sym *> &syms) {
  // The array and its capacity are kept and written over from the start. The chains and the name
  // table must be emptied too, as they would still lead to records that have left the block.
  auto &b = block->sdb_block;
  b.bl_count = 0;
  memset(b.bl_hash, 0, sizeof b.bl_hash);
  memset(b.bl_tail, 0, sizeof b.bl_tail);
  if (b.bl_names) hash_destroy(b.bl_names);
  b.bl_names = nullptr;
  for (sdb_sym *s : syms) {
    s->sdb_next = nullptr;
    addTo(block, s);
  }
}

// Regroups the records so that there is one module block per source file instead of one per
// symbolic-debug file. A module holding x, file a.c, y, file b.h, z keeps x, while a.c receives y
// and b.h receives z, each along with its file name record. A module left with nothing disappears
// from the global block.
void sdb_raise_all_files(void) {
  if (!global) return;
  std::vector<sdb_sym *> order;                      // new module blocks, first made first
  std::unordered_map<std::string, sdb_sym *> byFile; // file name -> new module block
  std::vector<sdb_sym *> keep;                       // old blocks that keep records
  auto &g = global->sdb_block;
  for (uint32_t i = 0; i < g.bl_count; i++) {
    sdb_sym *old = g.bl_syms[i];
    if (old->sdb_sclass != SC_MODULE && old->sdb_sclass != SC_ASMODULE) continue;
    // Starts empty for each module, so its first records do not join the last file of the module
    // before it.
    sdb_sym *cur = nullptr;
    std::vector<sdb_sym *> stay;
    for (uint32_t k = 0; k < old->sdb_block.bl_count; k++) {
      sdb_sym *r = old->sdb_block.bl_syms[k];
      uint32_t c = r->sdb_sclass;
      if (c == SC_FILENAME) {
        // The map spans all modules, so a header named by several of them gets one block that
        // gathers the records of each.
        auto it = byFile.find(r->sdb_name);
        if (it == byFile.end()) {
          const char *n = r->sdb_name;
          // Names ending in .c, .h or .i that fileid_is_asm does not claim become ordinary
          // modules, and the rest assembler modules.
          bool c_like =
              cache_hasSuffix(n, ".c") || cache_hasSuffix(n, ".h") || cache_hasSuffix(n, ".i");
          sdb_sym *m = newSym(n, !fileid_is_asm(n) && c_like ? SC_MODULE : SC_ASMODULE);
          m->sdb_block.bl_file = r->sdb_name;
          it = byFile.emplace(n, m).first;
          order.push_back(m);
        }
        cur = it->second;
      }
      if (!cur) {
        // Records before the module's first file name stay in it.
        stay.push_back(r);
        continue;
      }
      // Once a file has been named, records of other classes, such as plain blocks and registers,
      // are left out of the new blocks.
      if (c != SC_EXTERN && c != SC_STATIC && c != SC_TYPEDEF && c != SC_FUNC && c != SC_STRUCT &&
          c != SC_ENUM && c != SC_FILENAME)
        continue;
      r->sdb_next = nullptr;
      addTo(cur, r);
      auto &nb = cur->sdb_block;
      // A function counts with the last line of its body, other records with their own line.
      uint32_t line = c == SC_FUNC ? r->sdb_block.bl_last_line : r->sdb_lineno;
      // The first line is the lowest one among the file's name records, with 0 meaning not set
      // yet.
      if (c == SC_FILENAME && (nb.bl_first_line == 0 || nb.bl_first_line > r->sdb_lineno))
        nb.bl_first_line = r->sdb_lineno;
      if (nb.bl_last_line < line) nb.bl_last_line = line;
    }
    if (!stay.empty()) {
      refill(old, stay);
      keep.push_back(old);
    }
  }
  // The new blocks (and the old ones that kept records) take the old
  // places in order; the rest are appended.
  std::vector<sdb_sym *> blocks = keep;
  blocks.insert(blocks.end(), order.begin(), order.end());
  // Only old blocks have global as their parent at this point. The new ones compare equal at
  // UINT32_MAX, so the stable sort leaves them behind the old ones in the order they were made.
  std::stable_sort(blocks.begin(), blocks.end(), [&](const sdb_sym *a, const sdb_sym *b) {
    auto first = [&](const sdb_sym *m) {
      return m->sdb_parent == global ? m->sdb_index : UINT32_MAX;
    };
    return first(a) < first(b);
  });
  // Rebuild the global block: other records keep their places, modules
  // fill the module places in order, further modules go at the end.
  std::vector<sdb_sym *> all(g.bl_syms, g.bl_syms + g.bl_count);
  size_t next = 0;
  std::vector<sdb_sym *> rebuilt;
  // With a typedef, M1 and M2 in the global block and N1, N2 and N3 to place, the result is the
  // typedef, N1, N2, N3. If there are fewer blocks than places, the spare places close up.
  for (uint32_t i = 0; i < all.size(); i++) {
    sdb_sym *s = all[i];
    if (s->sdb_sclass != SC_MODULE && s->sdb_sclass != SC_ASMODULE) {
      rebuilt.push_back(s);
    } else if (next < blocks.size()) {
      rebuilt.push_back(blocks[next++]);
    }
  }
  while (next < blocks.size())
    rebuilt.push_back(blocks[next++]);
  // Adding the records again sets the new blocks' parent and each record's index, and drops the
  // search index through addTo.
  refill(global, rebuilt);
}

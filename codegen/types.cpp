// Types, qualifiers, sizes and struct layout.
#include "types.h"
#include "alert.h"
#include "chipinfo.h"
#include "cmode.h"
#include "options.h"
#include "ptrgraph.h"
#include "reader.h"
#include "strcache.h"
#include "sym.h"
#include "target.h"
#include <cstdlib>
#include <cstring>
#include <string>
#include <unordered_set>

// Bit 0 lets the 8-byte codes "o" and "uo" stand; with it clear, parse_name puts "l" and "ul" in
// their place. typesInit does not touch this setting.
int type_llSetting;
// Set once parse_name has let an 8-byte type through. Nothing here clears it, so it carries over a
// new typesInit.
bool type_llUsed;
const chipinfo_t *type_chip;

namespace {
// Runs parallel to cg_tgt->basics: the same index means the same type. Loops over it are bounded
// by both nbasics and 32.
cg_type *basic_types[32];
uint32_t type_serial;
bool warned_1516;
// Holds every node made by alloc_type and owns it. Nodes are freed only by the next typesInit, so
// no type pointer may be kept across that call.
Vector *all_types;

// The single place where nodes are made, so that each is numbered and listed for freeing.
// Function, struct and enum nodes start with an empty member vector. Other fields are not set here
// but are read later, so the code counts on xmalloc giving zeroed memory.
cg_type *alloc_type(uint32_t item) {
  cg_type *t = (cg_type *)xmalloc(sizeof(cg_type));
  t->t_item = item;
  t->t_serial = ++type_serial;
  if (item == T_FTN || item == T_STRUCT || item == T_ENUM) t->t_members = vec_newDefault();
  vec_add(all_types, t);
  return t;
}

// Takes off one qualifier level only. That is enough as long as qualifiers are added through
// typeMergeQual, which folds them into a single node.
cg_type *unqual(cg_type *t) {
  return t && t->t_item == T_QUAL ? t->t_sub : t;
}
const cg_type *unqual(const cg_type *t) {
  return t && t->t_item == T_QUAL ? t->t_sub : t;
}

int parse_depth;
} // namespace

void typesInit(const chipinfo_t *chip) {
  // A fresh program: the types of an earlier one go.
  if (all_types) {
    // A function type's clone shares its parameter vector (typeCloneFtn):
    // each vector is freed once.
    std::unordered_set<Vector *> freed;
    for (uint32_t i = 0; i < vec_size(all_types); i++) {
      cg_type *t = (cg_type *)vec_elementAt(all_types, i);
      if (t->t_members && freed.insert(t->t_members).second) vec_destroy(t->t_members);
      free(t);
    }
    vec_destroy(all_types);
  }
  all_types = vec_new(256);
  type_serial = 0;
  warned_1516 = false;
  type_chip = chip;
  for (unsigned i = 0; i < cg_tgt->nbasics && i < 32; i++) {
    const basic_row &r = cg_tgt->basics[i];
    cg_type *t = alloc_type(T_BASIC);
    t->t_code = cache_string(r.code);
    t->t_size = r.size;
    t->t_arith = r.arith;
    // The floating types are 3 bytes unless -MIEEE_DBL makes double (and
    // -MIEEE_FLT both) the 4-byte IEEE single.
    bool ieeeDbl = cg_opt.condWord & (COND_IEEE_DBL | COND_IEEE_FLT);
    bool ieeeFlt = cg_opt.condWord & COND_IEEE_FLT;
#ifdef QV_KOR18
    ieeeDbl = cg_opt.condWord & COND_IEEE_DBL; // each type by its own word
#endif
    // Only 3-byte floating rows can grow. With COND_IEEE_DBL alone, "d" becomes 4 bytes and "f"
    // stays at 3.
    if (r.arith == AR_FLOAT && r.size == 3 &&
        (strcmp(r.code, "d") == 0 ? ieeeDbl : strcmp(r.code, "f") == 0 && ieeeFlt))
      t->t_size = 4;
    basic_types[i] = t;
  }
}

uint32_t codePtrSize(void) {
  return cg_tgt->codePtrSize(type_chip);
}

// Needs both the setting and an actual use, so typeArithResult keeps its 4-byte limit until an
// 8-byte type has been parsed.
bool longLongIs64(void) {
  return (type_llSetting & 1) && type_llUsed;
}

// Returns the shared node itself, not a copy, so callers may compare the result by pointer, as
// parse_name does. An unknown code gives null.
cg_type *typeBasic(const char *code) {
  for (unsigned i = 0; i < cg_tgt->nbasics && i < 32; i++)
    if (strcmp(cg_tgt->basics[i].code, code) == 0) return basic_types[i];
  return nullptr;
}

cg_type *typeVoid(void) {
  return typeBasic("v");
}

cg_type *typeNew(uint32_t item) {
  return alloc_type(item);
}

cg_type *typeDerive(cg_type *base, uint32_t item) {
  // Qualifiers of an element type move outwards: an array of const elements becomes a const array
  // of plain elements. The result may therefore be a T_QUAL node with the array below it.
  if (item == T_ARRAY && base && base->t_item == T_QUAL) {
    cg_type *a = typeDerive(base->t_sub, T_ARRAY);
    return typeMergeQual(a, base->t_quals);
  }
  if (item != T_PTR && item != T_FTN && item != T_ARRAY && item != T_QUAL) {
    alert_num(1094);
    return typeVoid();
  }
  cg_type *t = alloc_type(item);
  t->t_sub = base;
  t->t_flags = base ? base->t_flags & TF_INHERIT : 0;
  switch (item) {
  case T_PTR:
    // Pointers to functions are sized for code addresses, all others for data addresses. The test
    // looks through a qualifier on the function type.
    if (typeIsFtn(base)) {
      t->t_size = codePtrSize();
      t->t_flags |= TF_FTNPTR;
    } else {
      t->t_size = cg_tgt->dataPtrSize(type_chip);
    }
    t->t_flags |= TF_PTR;
    t->t_ptrclass = 2;
    break;
  case T_ARRAY:
  case T_QUAL:
    t->t_align = base ? base->t_align : 0;
    break;
  default:
    break;
  }
  return t;
}

// Leaves t as it is, because other types may share it. If the bits are already there t comes back;
// otherwise a new node holding old and new bits is put over the bare type. For example, bits 2
// added to a node with 1 give a node with 3, not two stacked nodes. t must not be null.
cg_type *typeMergeQual(cg_type *t, uint64_t bits) {
  if (t->t_item == T_QUAL && (t->t_quals & bits) == bits) return t;
  cg_type *base = unqual(t);
  cg_type *q = alloc_type(T_QUAL);
  q->t_sub = base;
  q->t_quals = typeQuals(t) | bits;
  q->t_align = base->t_align;
  q->t_flags = base->t_flags & TF_INHERIT;
  return q;
}

cg_type *typeQualify(cg_type *t, uint64_t bits) {
  return bits ? typeMergeQual(t, bits) : t;
}
cg_type *typeNoQual(cg_type *t) {
  return unqual(t);
}
uint64_t typeQuals(const cg_type *t) {
  return t && t->t_item == T_QUAL ? t->t_quals : 0;
}

// Looks through a qualifier, then steps down one level. A type with nothing below it raises an
// alert and gives void, so callers still get a usable type.
cg_type *typeSub(cg_type *t) {
  cg_type *u = unqual(t);
  if (u && (u->t_item == T_PTR || u->t_item == T_FTN || u->t_item == T_ARRAY)) return u->t_sub;
  alert_num(1095);
  return typeVoid();
}

cg_type *typeArrayOf(cg_type *elem, uint32_t n) {
  cg_type *a = typeDerive(elem, T_ARRAY);
  // typeDerive may have wrapped the array in a qualifier node, and the dimension belongs on the
  // array itself.
  cg_type *u = unqual(a);
  u->t_dim = n;
  return a;
}

// Copies the chain of pointer, array, function and qualifier nodes down to the first basic, struct
// or enum type, which stays shared. A function's parameter vector is shared too, so changing it
// through the clone changes the original.
cg_type *typeCloneFtn(cg_type *t) {
  if (!t || t->t_item == T_BASIC || t->t_item == T_STRUCT || t->t_item == T_ENUM) return t;
  cg_type *c = alloc_type(t->t_item);
  uint32_t serial = c->t_serial;
  Vector *fresh = c->t_members;
  *c = *t;
  // The structure copy overwrote the clone's own serial number, so it is put back. The cached text
  // is dropped so that typeString builds it anew for the clone.
  c->t_serial = serial;
  c->t_text = nullptr;
  // For a function node alloc_type made an empty vector, and the copy has just replaced the
  // pointer to it. It is no longer reachable from the node, so it is freed here.
  if (fresh && fresh != t->t_members) vec_destroy(fresh);
  c->t_sub = typeCloneFtn(t->t_sub);
  return c;
}

namespace {
// The value pointer level of t, or null (see typeWithPtrSize).
cg_type *value_pointer(cg_type *t) {
  // Arrays, functions and qualifiers are stepped through, so an array of pointers yields its
  // element pointer and a function its returned pointer. The guard ends the walk if a chain loops.
  for (int guard = 0; t && guard < 1000; guard++) {
    if (t->t_item == T_PTR) return t;
    if (t->t_item != T_QUAL && t->t_item != T_ARRAY && t->t_item != T_FTN) return nullptr;
    t = t->t_sub;
  }
  return nullptr;
}
} // namespace

// Gives t with its outermost data pointer resized to what the pointer graph worked out. Before the
// graph is complete, without a record, or for a function pointer, t comes back unchanged.
cg_type *typeWithPtrSize(cg_type *t, ptr_target *rec) {
  if (!pointGraphCompleted || !rec) return t;
  cg_type *p = value_pointer(t);
  if (!p || typeIsFtn(p->t_sub)) return t;
  uint32_t size = pointSize(rec);
  if (p->t_size == size) return t;
  // The size is changed on a clone, since other symbols may use the same type node.
  cg_type *c = typeCloneFtn(t);
  value_pointer(c)->t_size = size;
  return c;
}

// Walks down the chain, multiplying array dimensions into mult until a sized type ends it. For
// [3][4] of a 2-byte type mult goes 3, 12 and the result is 24. An array without a dimension gives
// 0, and results too large for 32 bits become UINT32_MAX.
uint32_t typeSize(const cg_type *t) {
  uint64_t mult = 1;
  bool lastQual = false;
  while (t) {
    if (t->t_item == T_QUAL) {
      // Two qualifier nodes in a row break the rule that typeMergeQual keeps, so the size is
      // refused with an alert.
      if (lastQual) {
        alert_num(1104);
        return 0;
      }
      lastQual = true;
      t = t->t_sub;
      continue;
    }
    lastQual = false;
    switch (t->t_item) {
    case T_PTR:
    case T_BASIC:
    case T_STRUCT:
    case T_ENUM: {
      uint64_t v = mult * t->t_size;
      if (t->t_size && v / t->t_size != mult) v = UINT32_MAX;
      return v > UINT32_MAX ? UINT32_MAX : (uint32_t)v;
    }
    case T_FTN:
      // A function counts as the size of what it returns.
      return typeSize(t->t_sub);
    case T_ARRAY:
      mult *= t->t_dim;
      // Holding mult at 2^32 at most means that the next 32-bit factor still fits in 64 bits.
      if (mult > UINT32_MAX) mult = (uint64_t)UINT32_MAX + 1; // stays saturated
      t = t->t_sub;
      break;
    default:
      return 0;
    }
  }
  return 0;
}

uint32_t typeAlign(const cg_type *t) {
  return t ? t->t_align : 0;
}

// Pointers count as unsigned; structs, arrays and functions have no arithmetic class and give 0.
uint8_t typeArith(const cg_type *t) {
  const cg_type *u = unqual(t);
  if (!u) return 0;
  if (u->t_item == T_QUAL) {
    alert_num(1096);
    return 0;
  }
  if (u->t_item == T_PTR) return AR_UNSIGNED;
  if (u->t_item == T_BASIC || u->t_item == T_ENUM) return u->t_arith;
  return 0;
}

// Pointers are not integral here, although typeArith calls them unsigned.
bool typeIsIntegral(const cg_type *t) {
  const cg_type *u = unqual(t);
  if (!u || (u->t_item != T_BASIC && u->t_item != T_ENUM)) return false;
  return u->t_arith == 1 || u->t_arith == 2 || u->t_arith == 4;
}

// Bit and bool share arithmetic class 4 and are told apart by size alone: 0 is a bit, anything
// else a bool.
bool typeIsBit(const cg_type *t) {
  const cg_type *u = unqual(t);
  return u && u->t_item == T_BASIC && u->t_arith == 4 && u->t_size == 0;
}
bool isBoolType(const cg_type *t) {
  const cg_type *u = unqual(t);
  return u && u->t_item == T_BASIC && u->t_arith == 4 && u->t_size != 0;
}
bool typeIsPtr(const cg_type *t) {
  const cg_type *u = unqual(t);
  return u && u->t_item == T_PTR;
}
bool typeIsFtn(const cg_type *t) {
  const cg_type *u = unqual(t);
  return u && u->t_item == T_FTN;
}
bool typeIsStruct(const cg_type *t) {
  const cg_type *u = unqual(t);
  return u && u->t_item == T_STRUCT;
}

// Searches the built types rather than the target table, so a floating type enlarged by typesInit
// is found under its 4-byte size. The first match in table order wins, and no match gives null.
cg_type *typeForSizeArith(uint32_t size, uint8_t arith) {
  for (unsigned i = 0; i < cg_tgt->nbasics && i < 32; i++)
    if (basic_types[i]->t_size == size && basic_types[i]->t_arith == arith) return basic_types[i];
  return nullptr;
}

// Picks the result type of an operation on two operands by size and signedness. An unsigned
// operand that is not smaller than a signed one forces a signed type of twice the size, so that
// both value ranges fit. Unsigned 2 bytes with signed 1 gives signed 4; signed 2 with unsigned 1
// stays signed 2.
cg_type *typeArithResult(cg_type *t1, cg_type *t2) {
  uint32_t s1 = typeSize(t1), s2 = typeSize(t2);
  uint8_t a1 = typeArith(t1), a2 = typeArith(t2);
  auto is_signed = [](uint8_t a) { return a == AR_SIGNED; };
  uint32_t size;
  uint8_t cls;
  if (s1 != s2) {
    bool firstLarger = s1 > s2;
    uint8_t la = firstLarger ? a1 : a2, oa = firstLarger ? a2 : a1;
    uint32_t ls = firstLarger ? s1 : s2;
    if (is_signed(la)) {
      size = ls;
      cls = AR_SIGNED;
    } else if (is_signed(oa)) {
      size = ls * 2;
      cls = AR_SIGNED;
    } else {
      size = ls;
      cls = AR_UNSIGNED;
    }
  } else if (is_signed(a1) != is_signed(a2)) {
    // Equal sizes with mixed signs: signed and unsigned 1-byte operands give a signed 2-byte
    // result.
    size = s1 * 2;
    cls = AR_SIGNED;
  } else {
    size = s1;
    cls = a2 == AR_LOGICAL ? (uint8_t)AR_UNSIGNED : a2;
  }
  // Two bit operands both have size 0, and the result needs at least a byte.
  if (size == 0) size = 1;
  uint32_t limit = longLongIs64() ? 8 : 4;
  // The cap undoes the doubling at the top: signed with unsigned 4-byte operands stay at signed 4
  // unless 8-byte types are in use.
  if (size > limit) size = limit;
  return typeForSizeArith(size, cls);
}

// Walks both chains in step and stops at the first difference. The strict flag matters only for
// structs of size 0, and is passed as true for parameters and struct members.
bool typeEqual(cg_type *a, cg_type *b, bool strict) {
  while (a && b) {
    if (a == b) return true;
    if (a->t_item == T_QUAL || b->t_item == T_QUAL) {
      if (a->t_item != b->t_item || a->t_quals != b->t_quals) return false;
      a = a->t_sub;
      b = b->t_sub;
      continue;
    }
    if (a->t_item != b->t_item) return false;
    switch (a->t_item) {
    case T_FTN:
      // If either side lacks a prototype, the parameters are not compared and only the return
      // types decide.
      if (!((a->t_flags | b->t_flags) & TF_NOPROTO)) {
        uint32_t n = vec_size(a->t_members);
        if (n != vec_size(b->t_members)) return false;
        for (uint32_t i = 0; i < n; i++)
          if (!typeEqual((cg_type *)vec_elementAt(a->t_members, i),
                         (cg_type *)vec_elementAt(b->t_members, i), true))
            return false;
        if (((a->t_flags ^ b->t_flags) & (TF_VARARGS | TF_FMARK)) && a->t_dim != b->t_dim)
          return false;
      }
      a = a->t_sub;
      b = b->t_sub;
      continue;
    case T_ARRAY:
      // A dimension of 0 matches any other, so an array of unknown length equals one of length 4.
      if (a->t_dim && b->t_dim && a->t_dim != b->t_dim) return false;
      a = a->t_sub;
      b = b->t_sub;
      continue;
    case T_PTR:
      a = a->t_sub;
      b = b->t_sub;
      continue;
    case T_BASIC:
    case T_ENUM:
      return a->t_arith == b->t_arith && a->t_size == b->t_size;
    case T_STRUCT: {
      if ((a->t_flags ^ b->t_flags) & TF_UNION) return false;
      // A struct without a size has no usable layout yet, so the tags decide. The names are
      // compared as pointers, not by their text.
      if (strict && (a->t_size == 0 || b->t_size == 0))
        return a->t_tag && b->t_tag && a->t_tag->s_realname == b->t_tag->s_realname;
      if (a->t_size != b->t_size) return false;
      // Meeting a struct that is already being compared means that it refers back to itself, for
      // instance through a pointer member. It is taken as equal here, and the comparison still
      // running further up settles the answer.
      if ((a->t_flags | b->t_flags) & TF_COMPARING) return true;
      a->t_flags |= TF_COMPARING;
      b->t_flags |= TF_COMPARING;
      bool eq = vec_size(a->t_members) == vec_size(b->t_members);
      for (uint32_t i = 0; eq && i < vec_size(a->t_members); i++) {
        cg_symbol *ma = (cg_symbol *)vec_elementAt(a->t_members, i);
        cg_symbol *mb = (cg_symbol *)vec_elementAt(b->t_members, i);
        if (ma->s_bitfield != mb->s_bitfield)
          eq = false;
        else if (ma->s_bitfield &&
                 (ma->s_bitwidth != mb->s_bitwidth || ma->s_offset != mb->s_offset))
          eq = false;
        else if (!typeEqual(ma->s_type, mb->s_type, true))
          eq = false;
      }
      // The marks must come off on every outcome, or later comparisons of these structs would end
      // early as equal.
      a->t_flags &= ~TF_COMPARING;
      b->t_flags &= ~TF_COMPARING;
      return eq;
    }
    default:
      return false;
    }
  }
  // Reached when at least one chain has run out: they are equal only if both did.
  return a == b;
}

// The first row with this letter and a nonzero bit wins. An unknown letter gives 0, which the
// parser adds without effect.
uint64_t get_qual(char letter) {
  for (unsigned i = 0; i < cg_tgt->nquals; i++)
    if (cg_tgt->quals[i].letter == letter && cg_tgt->quals[i].bit) return cg_tgt->quals[i].bit;
  return 0;
}

namespace {
bool is_upper(char c) {
  return c >= 'A' && c <= 'Z';
}
bool is_lower(char c) {
  return c >= 'a' && c <= 'z';
}
bool is_digit(char c) {
  return c >= '0' && c <= '9';
}

cg_type *parse_name(const char *s) {
  cg_symbol *sym = symFindOrAdd(s);
  // A struct may be named before it is declared. The first mention of a name such as S12 creates
  // an empty struct type of size 0 and stores it in the symbol, so later mentions share that node
  // and see its members once they are filled in.
  if (sym->s_class == 0 && s[0] == 'S' && is_digit(s[1])) {
    sym->s_class = C_SDECL;
    cg_type *t = alloc_type(T_STRUCT);
    t->t_tag = sym;
    const char *nm = cache_sprintf("S%u", sym->s_serial);
    sym->s_basename = sym->s_callname = nm;
    t->t_code = nm;
    sym->s_type = t;
  }
  if (sym->s_class == C_EDECL || sym->s_class == C_SDECL || sym->s_class == C_TYPENAME) {
    cg_type *t = sym->s_type;
    // Comparing pointers is enough, as typeBasic hands out the shared nodes.
    if (t == typeBasic("o") || t == typeBasic("uo")) {
      if (!(type_llSetting & 1)) {
        // A library module's own 8-byte declarations (the run-time helpers
        // every program is linked with) are not the user's: only the
        // program's use of the type is reported.
        if (!warned_1516 && !rd.libraryMode) {
          // One report per program; typesInit resets the flag.
          warned_1516 = true;
          alert_num(1516);
        }
        return typeBasic(t == typeBasic("o") ? "l" : "ul");
      }
      type_llUsed = true;
    }
    return t;
  }
  alert_num(714);
  return sym->s_type;
}

// Reads a type from its outermost part inwards and builds it on the way back. "*Cl" is a pointer
// to const "l": the rest, "Cl", is parsed first, then typeDerive puts the pointer on top. A
// leading character that fits no form raises an alert and gives null.
cg_type *parse(const char *s) {
  if (++parse_depth > 1000) alert_num(1121);
  cg_type *r;
  char c = s[0];
  if (is_lower(c) || c == '_') {
    r = parse_name(s);
  } else if (is_upper(c) && is_digit(s[1])) {
    r = parse_name(s);
  } else if (is_upper(c)) {
    uint64_t bits = 0;
    const char *p = s;
    for (;;) {
      bits |= get_qual(*p);
      p++;
      // A capital followed by a digit starts a name, not a qualifier: in "CS12" the loop takes C
      // and leaves "S12" for the recursive call.
      if (!(is_upper(p[0]) && !is_digit(p[1]))) break;
    }
    r = parse(p);
    if (r && bits) r = typeMergeQual(r, bits);
  } else if (c == '*') {
    r = typeDerive(parse(s + 1), T_PTR);
  } else if (c == '(') {
    r = typeDerive(parse(s + 1), T_FTN);
  } else {
    alert_num(1097, s);
    r = nullptr;
  }
  parse_depth--;
  return r;
}
} // namespace

// The depth is reset here because an earlier parse may have been left before its count came back
// to 0. A null result becomes void, so callers never get null for an unknown name.
cg_type *typeParse(const char *s) {
  parse_depth = 0;
  cg_type *t = parse(s);
  return t ? t : typeVoid();
}

// Places the members in order without padding and returns whether the size changed from its former
// value. Bit-fields of 3 and 6 bits followed by a 2-byte member land at offsets 0, 1 and 2, which
// makes 4 bytes. Member types must already have their sizes, as these are read through typeSize.
bool structLayout(cg_type *t) {
  cg_type *u = unqual(t);
  uint32_t old = u->t_size;
  uint64_t off = 0, size = 0;
  uint32_t bits = 0; // bits used in the current byte
  bool isUnion = u->t_flags & TF_UNION;
  for (uint32_t i = 0; i < vec_size(u->t_members); i++) {
    cg_symbol *m = (cg_symbol *)vec_elementAt(u->t_members, i);
    m->s_flags |= SF_MEMBER;
    uint64_t msize = typeSize(m->s_type);
    // Union members all start at offset 0, and the largest sets the size. A bit-field counts as
    // one byte.
    if (isUnion) {
      m->s_offset = 0;
      m->s_bitpos = 0;
      uint64_t s = m->s_bitfield ? 1 : msize;
      if (s > size) size = s;
      continue;
    }
    if (m->s_bitfield) {
      uint32_t w = m->s_bitwidth;
      if (w > 8) alert_num(741, (int)w);
      // A field that does not fit in the rest of the byte starts the next one, and so does
      // whatever follows a field of width 0. At a byte boundary, width 0 changes nothing.
      if (bits && (w == 0 || bits + w > 8)) {
        off++;
        bits = 0;
      }
      m->s_offset = (uint32_t)off;
      m->s_bitpos = bits;
      bits += w;
      if (bits == 8 || (typeSize(m->s_type) == 1 && bits >= 8)) {
        off++;
        bits = bits > 8 ? bits - 8 : 0;
        if (bits >= 8) bits = 0;
      }
      continue;
    }
    // An ordinary member cannot share a byte with bit-fields, so a partly used byte is closed
    // first.
    if (bits) {
      off++;
      bits = 0;
    }
    m->s_offset = (uint32_t)off;
    off += msize;
  }
  // Trailing bit-fields that leave the last byte partly filled still take up that byte.
  if (!isUnion) size = off + (bits ? 1 : 0);
  u->t_size = size > UINT32_MAX ? UINT32_MAX : (uint32_t)size;
  u->t_align = 0;
  return u->t_size != old;
}

namespace {
void type_string(const cg_type *t, std::string &out, int depth) {
  if (!t || depth > 1000) return;
  switch (t->t_item) {
  case T_QUAL: {
    // One letter per qualifier bit set, in table order; const is written
    // with the front end's letter C.
    std::string letters;
    for (unsigned i = 0; i < cg_tgt->nquals; i++) {
      const qual_entry &q = cg_tgt->quals[i];
      if (q.letter == '-' || q.letter == 'D' || !q.bit || (t->t_quals & q.bit) != q.bit) continue;
      // A letter is written only if get_qual turns it back into the same bits, so that parsing the
      // text gives the same qualifier. Rows sharing a letter print it once.
      if (get_qual(q.letter) != q.bit || letters.find(q.letter) != std::string::npos) continue;
      letters.push_back(q.letter);
    }
    out += letters;
    type_string(t->t_sub, out, depth + 1);
    return;
  }
  case T_PTR:
    out.push_back('*');
    type_string(t->t_sub, out, depth + 1);
    return;
  case T_FTN:
    out.push_back('(');
    type_string(t->t_sub, out, depth + 1);
    return;
  case T_ARRAY:
    out += "[" + std::to_string(t->t_dim) + "]";
    type_string(t->t_sub, out, depth + 1);
    return;
  case T_BASIC:
    out += t->t_code;
    return;
  case T_STRUCT:
  case T_ENUM:
    out += t->t_tag ? t->t_tag->s_lexname : (t->t_code ? t->t_code : "?");
    return;
  default:
    out += "?";
  }
}
} // namespace

const char *typeString(const cg_type *t) {
  if (t && t->t_text) return t->t_text;
  std::string s;
  type_string(t, s, 0);
  const char *text = cache_string(s.c_str());
  // Basic, pointer, function and qualified types never change once made;
  // a struct's text follows its tag's name, which "[n" may set later.
  if (t && t->t_item != T_STRUCT && t->t_item != T_ENUM && t->t_item != T_ARRAY)
    const_cast<cg_type *>(t)->t_text = text;
  return text;
}

// Brings a constant to the value it has when stored in type t: cut to the type's width, then
// sign-extended if signed. 0x1FF in one byte becomes -1 when signed and 255 when unsigned. The
// value 2 becomes 0 as a bit but 1 as a bool.
int64_t constValueFor(const cg_type *t, int64_t v) {
  if (typeIsBit(t)) return v & 1;
  if (isBoolType(t)) return v != 0;
  uint32_t size = typeSize(t);
  // A shift by 64 is undefined, so 8-byte values skip the masking; types without a size have
  // nothing to cut to.
  if (size == 0 || size >= 8) return v;
  uint64_t mask = (1ull << (8 * size)) - 1;
  uint64_t u = (uint64_t)v & mask;
  if (typeArith(t) == AR_SIGNED && (u >> (8 * size - 1)) & 1) u |= ~mask;
  return (int64_t)u;
}

namespace {
// The names of the qualifier rows fully present in bits that apply to this
// chip and dialect, each name once, or "<none>".
void dump_quals(FILE *out, uint64_t bits) {
  // With no chip known the mask is all ones, so a row for any architecture passes.
  uint32_t arch = type_chip && type_chip->arch ? type_chip->arch->code : 0xffffffffu;
  std::string names;
  for (unsigned i = 0; i < cg_tgt->nquals; i++) {
    const qual_entry &q = cg_tgt->quals[i];
    if (!q.bit || (bits & q.bit) != q.bit || !(q.arch & arch)) continue;
    if (q.dialect != 0xffffffffu && !(cmode_get() & q.dialect)) continue;
    std::string n = q.name;
    // The spaces around both strings make only whole names match, so a name contained in a longer
    // one is still printed.
    if ((" " + names + " ").find(" " + n + " ") != std::string::npos) continue;
    names += (names.empty() ? "" : " ") + n;
  }
  fprintf(out, "%s", names.empty() ? "<none>" : names.c_str());
}

// Prints the qualifiers of each level before its kind, outermost first. A basic type adds no text
// of its own beyond its qualifiers.
void dump_type(FILE *out, const cg_type *t, int depth) {
  if (!t || depth > 100) return;
  uint64_t q = 0;
  if (t->t_item == T_QUAL) {
    q = t->t_quals;
    t = t->t_sub;
  }
  dump_quals(out, q);
  if (!t) return;
  switch (t->t_item) {
  case T_FTN:
    fprintf(out, " <ftn> ");
    dump_type(out, t->t_sub, depth + 1);
    break;
  case T_PTR:
    fprintf(out, " <ptr> ");
    dump_type(out, t->t_sub, depth + 1);
    break;
  case T_ARRAY:
    fprintf(out, " <ary> ");
    dump_type(out, t->t_sub, depth + 1);
    break;
  case T_STRUCT:
    fprintf(out, " <su %s>", t->t_tag ? symCName(t->t_tag) : "?");
    // Borrows the mark of typeEqual to stop at a struct that contains a pointer to itself: the
    // inner mention prints the name without the members. It has to be cleared afterwards, or
    // typeEqual would take the struct for one under comparison.
    if (!(t->t_flags & TF_COMPARING)) {
      const_cast<cg_type *>(t)->t_flags |= TF_COMPARING;
      for (uint32_t i = 0; i < vec_size(t->t_members); i++) {
        const cg_symbol *m = (const cg_symbol *)vec_elementAt(t->t_members, i);
        fprintf(out, " %s ", m->s_realname ? m->s_realname : m->s_basename);
        dump_type(out, m->s_type, depth + 1);
      }
      const_cast<cg_type *>(t)->t_flags &= ~TF_COMPARING;
    }
    fprintf(out, " <su> ");
    break;
  default:
    break;
  }
}
} // namespace

void typeDump(FILE *out, const cg_symbol *sym) {
  fprintf(out, "QUAL DUMP> %s:", symCName(sym));
  fprintf(out, "%s:%u: ", sym->s_filename && *sym->s_filename ? sym->s_filename : "<no_file>",
          sym->s_line);
  if (sym->s_ismemb) fprintf(out, " %s ", symCName(sym));
  dump_type(out, sym->s_type, 0);
  fprintf(out, "\n");
}

// Declaration records ("[v", "[s", "[u", "[c", "[n"), function records,
// parameter layout and initialiser measuring.
#include "alert.h"
#include "chipinfo.h"
#include "code.h"
#include "dbtrace.h"
#include "fold.h"
#include "func.h"
#include "intr.h"
#include "node.h"
#include "optim/optim.h"
#include "options.h"
#include "ptrgraph.h"
#include "reader.h"
#include "reg.h"
#include "sdb.h"
#include "space.h"
#include "storage.h"
#include "strcache.h"
#include "sym.h"
#include "types.h"
#ifdef QV_KOR18
#include "compat18.h"
#endif
#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <map>
#include <tuple>
#include <vector>

namespace {
// Function names whose latest declaration ended in "?" (no parameter information) mapped to the
// declaring symbol. varDefine creates the table at the first function it meets, and takes a name
// out again once a prototype or a definition of it appears.
HashTable *noproto_funcs;
HashTable *equal_structs;

bool is_digit(char c) {
  return c >= '0' && c <= '9';
}

// The element count of a declaration: a constant expression.  Returns the
// count (1 after 721 or 740) and whether its type is a size type.
uint64_t read_count(pc_stream *s, bool check, bool *sizeType, bool *eof) {
  Vector *seq = vec_newDefault();
  *sizeType = false;
  *eof = false;
  // The fallback that survives every failed case below: a non-constant count, a negative one and
  // one above UINT32_MAX all leave 1. Zero is different: it is passed on as it stands, and
  // varDefine takes it as the sign of a declaration without a definition.
  uint64_t n = 1;
  if (!readExpr(s, seq)) {
    *eof = true;
  } else {
    cg_node *t = treeFromSeq(seq);
    t = foldTree(t);
    if (!t || t->t_op != CONST) {
      if (check) alert_num(721);
    } else {
      // The type of the constant tells an array of one element from a plain object, since the
      // value 1 is the same for both. apply_count turns this flag into the array type.
      cg_type *ct = typeNoQual(t->t_type);
      *sizeType = ct == typeBasic("x") || ct == typeBasic("ux");
      if (t->t_val < 0) {
        if (check) alert_num(740);
      } else if ((uint64_t)t->t_val > UINT32_MAX) {
        alert_numOnce(714);
      } else {
        n = (uint64_t)t->t_val;
      }
    }
    treeFree(t);
  }
  // The sequence's nodes are released apart from the tree, and on both paths, so nodes read before
  // an end of file are released as well.
  for (uint32_t i = 0; i < vec_size(seq); i++)
    nodeFree((cg_node *)vec_elementAt(seq, i));
  vec_destroy(seq);
  return n;
}

// A count of 1 without a size type leaves t alone, a count of 1 with one gives t[1], and 5 gives
// t[5] either way. A plain count of 0 also leaves t as it is, so a bare declaration keeps its
// element type.
cg_type *apply_count(cg_type *t, uint64_t n, bool sizeType) {
  if (sizeType || n >= 2) return typeArrayOf(t, (uint32_t)n);
  return t;
}

// Peels arrays and qualifiers until something else turns up, so an array of four pointers yields
// the pointer type. The result is the unqualified type, or null when the innermost element is no
// pointer.
cg_type *innermost_ptr(cg_type *t) {
  for (;;) {
    cg_type *u = typeNoQual(t);
    if (!u) return nullptr;
    if (u->t_item == T_ARRAY) {
      t = u->t_sub;
      continue;
    }
    return u->t_item == T_PTR ? u : nullptr;
  }
}

// Merges a later declaration r into the symbol o that the table keeps. varDefine discards r right
// afterwards, so whatever has to outlive it is copied here. Qualifiers are evened out before the
// types are compared; otherwise a const or volatile given on only one side of a declaration and
// definition pair would raise 1098.
void redeclare(cg_symbol *o, cg_symbol *r, bool rDeclOnly) {
  bool oDeclOnly = o->s_flags & SF_UNDEFINED;
  if ((r->s_flags & SF_ABSADDR) && !(o->s_flags & SF_ABSADDR)) {
    o->s_flags |= SF_ABSADDR | SF_VOLACCESS;
    o->s_absaddr = r->s_absaddr;
  }
  if ((r->s_flags & SF_LIBRARY) && !rDeclOnly) o->s_flags |= SF_LIBRARY;
  if (o->s_section && r->s_section && o->s_section != r->s_section)
    alert_raw("mismatch in section specification for %s", o->s_basename);
  else if (!o->s_section)
    o->s_section = r->s_section;
  auto has = [](cg_type *t, uint64_t q) { return (typeQuals(t) & q) != 0; };
  if (oDeclOnly && has(r->s_type, Q_CONST) && !has(o->s_type, Q_CONST))
    o->s_type = typeQualify(r->s_type, Q_CONST);
  // The change to r matters only for the comparison below: the qualifier of the existing
  // definition stands, and a later bare declaration may leave it out.
  if (rDeclOnly && has(o->s_type, Q_CONST) && !has(r->s_type, Q_CONST))
    r->s_type = typeQualify(r->s_type, Q_CONST);
  if (oDeclOnly && has(r->s_type, Q_VOLATILE) && !has(o->s_type, Q_VOLATILE))
    o->s_type = typeQualify(r->s_type, Q_VOLATILE);
  if (rDeclOnly && has(o->s_type, Q_VOLATILE) && !has(r->s_type, Q_VOLATILE))
    r->s_type = typeQualify(r->s_type, Q_VOLATILE);
  if (has(r->s_type, Q_MINQCG) && !has(o->s_type, Q_MINQCG))
    o->s_type = typeQualify(o->s_type, Q_MINQCG);
  if (has(o->s_type, Q_MINQCG) && !has(r->s_type, Q_MINQCG))
    r->s_type = typeQualify(r->s_type, Q_MINQCG);
  bool differ = !typeEqual(o->s_type, r->s_type, true) || ((o->s_flags ^ r->s_flags) & SF_REGISTER);
  if (differ) {
    cg_type *rt = typeNoQual(r->s_type), *ot = typeNoQual(o->s_type);
    // Two structures that both still have size 0 have no layout to compare, so a difference
    // between them is not reported.
    bool incompleteStructs = rt && rt->t_item == T_STRUCT && ot && ot->t_item == T_STRUCT &&
                             typeSize(rt) == 0 && typeSize(ot) == 0;
    if (!incompleteStructs) alert_num(1098, r->s_lexname, o->s_filename, (int)o->s_line);
  }
  // Only a definition moves the recorded source position and ends the undefined state; a repeated
  // declaration leaves both as they were.
  if (!rDeclOnly) {
    o->s_flags &= ~SF_UNDEFINED;
    o->s_filename = r->s_filename;
    o->s_line = r->s_line;
    if (typeIsFtn(o->s_type)) {
      if (r->s_paramlist && vec_size(r->s_paramlist)) o->s_paramlist = r->s_paramlist;
      o->s_type = r->s_type;
    }
  }
}
} // namespace

// Reads one "[v" record: name, type after a backquote, optional "~" attributes, optional "@X"
// section, element count, storage word with its suffixes, for a static perhaps a source name, and
// "]". The symbol is filled in completely before symDefineGlobal decides whether it is new or a
// redeclaration. Input that ends early makes the function return before anything is defined.
void varDefine(pc_stream *s) {
  cg_symbol *sym = symNewBlank();
  sym->s_class = C_VAR;
  const char *name = needEscapedWord(s);
  if (!name) return;
  sym->s_lexname = sym->s_basename = sym->s_callname = sym->s_realname = name;
  if (rd.libraryMode) sym->s_flags |= SF_LIBRARY;
  const char *w = needWord(s);
  if (!w) return;
  if (w[0] != '`') alert_num(722);
  sym->s_type = typeParse(w + 1);
  Vector *declAttrs = nullptr;
  // Holds a reference to the pointer, not its value, so the vector created further down is
  // destroyed on whichever return is taken, and nothing happens when none was created.
  struct AttrsFree {
    Vector *&v;
    ~AttrsFree() {
      if (v) vec_destroy(v);
    }
  } attrsFree{declAttrs};
  w = lexGetWord(s);
  if (w != LEX_EOF && strcmp(w, "'") == 0) w = lexGetWord(s);
  if (w != LEX_EOF && w[0] == '~') {
    const char *list = cache_string(w + 1);
    if (strcmp(list, "T0") != 0) {
      // The set is keyed by the attributes' type names ("__interrupt",
      // "__deprecated__"); every entry also stays in declaration order for
      // the interrupt specification.
      sym->s_attrs = hash_new(5, hash_strHash, hash_strCmp);
      declAttrs = vec_newDefault();
      const char *p = list;
      bool bad = false;
      // Splits a list such as "T1T12" into the keys "T1" and "T12", each looked up in rd.attrs. A
      // "T" without digits or an unknown key marks the list as bad, but scanning goes on to its
      // end.
      while (*p == 'T') {
        const char *q = p + 1;
        while (is_digit(*q))
          q++;
        const char *an = cache_strn(p, (size_t)(q - p));
        void *a = hash_get(rd.attrs, an);
        if (!a || q == p + 1) {
          bad = true;
        } else {
          vec_addNotPresent(declAttrs, a);
          if (!hash_haskey(sym->s_attrs, attrTypeName(a)))
            hash_insert(sym->s_attrs, attrTypeName(a), a);
        }
        p = q;
      }
      // One bad entry or trailing text discards the whole list, not just that entry. The vector is
      // emptied rather than destroyed because attrsFree still owns it.
      if (*p || bad) {
        alert_numOnce(714);
        hash_destroy(sym->s_attrs);
        sym->s_attrs = nullptr;
        vec_removeAll(declAttrs);
      }
    }
    w = lexGetWord(s);
  }
  if (w != LEX_EOF && w[0] == '@') {
    if (w[1] != 'X')
      alert_numOnce(714);
    else
      sym->s_section = (const char *)hash_get(rd.sections, cache_string(w + 2));
    w = lexGetWord(s);
  }
  if (w == LEX_EOF) {
    alert_numOnce(714);
    return;
  }
  // The word was read only to look for the optional parts; it belongs to the count expression, so
  // it goes back before readExpr starts.
  lexPushBack(w);
  bool sizeType, eof;
  uint64_t n = read_count(s, true, &sizeType, &eof);
  if (eof) return;
  sym->s_type = apply_count(sym->s_type, n, sizeType);
  sym->s_level = sym_blockLevel;
  const char *cw = needWord(s);
  if (!cw) return;
  cw = cache_string(cw);
  const char *p = cw + 1;
  // Setting bit 0x20 folds the letter to lower case, so both cases of a storage letter mean the
  // same. p already stands behind the letter, where the number and the suffixes follow.
  switch (cw[0] | 0x20) {
  case 'a':
    sym->s_storage = ST_AUTO;
    sym->s_owner = rd.curFunc;
    break;
  case 'e':
    sym->s_storage = ST_GLOBAL;
    // An external object belongs to the outermost level even when it is declared inside a block.
    sym->s_level = 0;
    break;
  case 'p':
  case 'r':
    // Both letters make a parameter and carry its number, and "r" only adds the register flag. The
    // digits are stepped over here so that the suffix loop below doesn't meet them.
    sym->s_storage = ST_PARAM;
    sym->s_flags |= SF_PARAM;
    if ((cw[0] | 0x20) == 'r') sym->s_flags |= SF_REGISTER;
    sym->s_owner = rd.curFunc;
    sym->s_parno = (uint8_t)strtoul(p, nullptr, 10);
    while (is_digit(*p))
      p++;
    break;
  case 's':
    sym->s_storage = ST_STATIC;
    sym->s_owner = rd.curFunc;
    break;
  case 't':
    sym->s_class = C_TYPENAME;
    break;
  default:
    alert_num(267);
  }
  bool declOnly = n == 0;
  // A global that is only declared and whose name is in the table of register addresses is tied to
  // that address and accessed as volatile. A definition (count not 0) doesn't take this path and
  // keeps storage of its own.
  if (sym->s_storage == ST_GLOBAL && declOnly && !(sym->s_flags & SF_ABSADDR) && cg_opt.sfrAddrs &&
      hash_haskey(cg_opt.sfrAddrs, name)) {
    sym->s_flags |= SF_ABSADDR | SF_VOLACCESS;
    sym->s_absaddr = (uintptr_t)hash_get(cg_opt.sfrAddrs, name);
  }
  uint32_t sz = typeSize(sym->s_type);
  // Records sizes of 0 to 3 bytes; anything larger is stored as 0, so a 4-byte object reads 0
  // here.
  sym->s_smallsize = sz <= 3 ? (uint8_t)sz : 0;
  cg_type *ft = typeNoQual(sym->s_type);
  bool isFtn = ft && ft->t_item == T_FTN;
  if (isFtn) {
    sym->s_flags |= SF_FUNCTION;
    // A fixed address from this table is used only for a function whose type carries the interrupt
    // qualifier; another function of the same name is placed normally.
    if (cg_opt.intFuncAddrs && hash_haskey(cg_opt.intFuncAddrs, name) &&
        !(sym->s_flags & SF_ABSADDR) && (typeQuals(sym->s_type) & Q_INTERRUPT_BIT)) {
      sym->s_flags |= SF_ABSADDR;
      sym->s_absaddr = (uintptr_t)hash_get(cg_opt.intFuncAddrs, name);
    }
    if (!noproto_funcs) noproto_funcs = hash_new(101, hash_strHash, hash_strCmp);
    // For a function the storage letter is followed by "?" when there is no prototype, or else by
    // an optional "f", the parameter count and an optional "v". With "e2v", p is at "2v": t_dim
    // becomes 2, and the "v" sets TF_VARARGS and s_vastart.
    if (*p == '?') {
      if (declOnly) {
        ft->t_flags |= TF_NOPROTO;
        if (!hash_haskey(noproto_funcs, name)) hash_insert(noproto_funcs, name, sym);
      } else {
        hash_remove(noproto_funcs, name);
      }
      p++;
    } else {
      hash_remove(noproto_funcs, name);
      if (*p == 'f') {
        ft->t_flags |= TF_FMARK;
        p++;
      }
      uint32_t cnt = 0;
      while (is_digit(*p))
        cnt = cnt * 10 + (uint32_t)(*p++ - '0');
      ft->t_dim = cnt & 0xff;
      if (*p == 'v') {
        ft->t_flags |= TF_VARARGS;
        sym->s_vastart = 1;
        p++;
      }
    }
  }
  if (typeQuals(sym->s_type) & Q_VOLATILE) sym->s_flags |= SF_VOLACCESS;
  // What remains is a run of suffixes. "@1234" is an absolute decimal address. "@_buf+4" places
  // the object 4 bytes into _buf: the name ends at the "+", one separator character is skipped,
  // and the digits give s_basisoff. A backquote adds a parameter type to a function. Anything else
  // raises 722 and ends the scan.
  while (*p) {
    if (*p == '@' && is_digit(p[1])) {
      uint64_t a = 0;
      for (p++; is_digit(*p); p++)
        a = a * 10 + (uint64_t)(*p - '0');
      sym->s_flags |= SF_ABSADDR;
      sym->s_absaddr = a;
    } else if (*p == '@' && (isalpha((unsigned char)p[1]) || p[1] == '_')) {
      const char *q = p + 1;
      while (isalnum((unsigned char)*q) || *q == '_')
        q++;
      sym->s_basis = symFindOrAdd(cache_strn(p + 1, (size_t)(q - p - 1)));
      // Sharing storage with a volatile object makes this one volatile too, or accesses through
      // the second name could be treated as ordinary ones.
      if (sym->s_basis->s_flags & SF_VOLACCESS) sym->s_flags |= SF_VOLACCESS;
      if (*q) q++;
      uint64_t off = 0;
      while (is_digit(*q))
        off = off * 10 + (uint64_t)(*q++ - '0');
      sym->s_basisoff = off;
      p = q;
    } else if (*p == '`' && isFtn) {
      // The backquote that ends one type also starts the next, so p stops on it: "`i`c" gives "i"
      // in the first round and "c" in the second.
      const char *q = p + 1;
      const char *e = strchr(q, '`');
      size_t len = e ? (size_t)(e - q) : strlen(q);
      vec_add(ft->t_members, typeParse(cache_strn(q, len)));
      p = q + len;
    } else {
      alert_num(722);
      break;
    }
  }
  if (declOnly) sym->s_flags |= SF_UNDEFINED;
  // A type name has no storage, so it leaves before labels, owner lists and placement are dealt
  // with.
  if (sym->s_class == C_TYPENAME) {
    skipToEnd(s);
    if (asmNameClaim(sym, sym->s_basename)) sym->s_basename = sym->s_callname = symClashName(sym);
    symDefineGlobal(sym);
    return;
  }
  // Autos and parameters get no label, because their place is relative to a frame; funcParamLayout
  // works out the offsets of parameters.
  if (sym->s_storage != ST_PARAM && sym->s_storage != ST_AUTO) sym->s_offset = labelFor(0, 0);
  const char *end = lexGetWord(s);
  if (end != LEX_EOF && strcmp(end, "]") != 0 && sym->s_storage == ST_STATIC) {
    sym->s_realname = cache_string(end);
    end = lexGetWord(s);
  }
  if (end == LEX_EOF) {
    alert_numOnce(714);
    return;
  }
  if (strcmp(end, "]") != 0) alert_num(722);
  // The returned symbol is sym itself for a new name, or the earlier symbol of that name. From
  // here on work is done on the kept one, and sym may be on its way out.
  cg_symbol *kept = symDefineGlobal(sym);
  if (kept == sym) {
    if (isFtn) {
      sym->s_paramlist = vec_newDefault();
      sym->s_locals = vec_newDefault();
      if (declOnly) funcProtoParams(sym);
    }
    switch (sym->s_storage) {
    case ST_AUTO:
      if (sym->s_owner) {
        if (!sym->s_owner->s_locals) sym->s_owner->s_locals = vec_newDefault();
        vec_addNotPresent(sym->s_owner->s_locals, sym);
        localName(sym, sym->s_owner);
      }
      break;
    case ST_PARAM:
      if (typeIsBit(sym->s_type) && !(sym->s_flags & SF_AREA)) alert_numOnce(698);
      if (sym->s_owner) {
        if (!sym->s_owner->s_paramlist) sym->s_owner->s_paramlist = vec_newDefault();
        // The order of the records becomes the order of the list, and funcParamLayout and
        // callSetParsize match arguments by that index.
        vec_add(sym->s_owner->s_paramlist, sym);
        vec_add(sym->s_usedby, sym->s_owner);
        localName(sym, sym->s_owner);
      }
      break;
    case ST_GLOBAL:
      if (strncmp(name, "___qv8", 6) == 0) sym->s_flags |= SF_LIBRARY;
      vec_add(rd.allocList, sym);
      // When a defined global and a static want the same assembly name, the global keeps it, since
      // other modules refer to it by that name, and the static is renamed and claims its new one.
      if (cg_symbol *o = asmNameClaim(sym, sym->s_basename)) {
        if (o->s_storage == ST_STATIC && !declOnly) {
          o->s_basename = o->s_callname = symClashName(o);
          asmNameClaim(o, o->s_basename);
        }
      }
      break;
    case ST_STATIC:
      vec_add(rd.allocList, sym);
      if (asmNameClaim(sym, sym->s_basename)) {
        sym->s_basename = sym->s_callname = symClashName(sym);
        asmNameClaim(sym, sym->s_basename);
      } else if (name[0] == 'F' && sym->s_level >= 2 && sym->s_owner) {
        const char *rn = sym->s_realname ? sym->s_realname : name;
        sym->s_basename = sym->s_callname =
            cache_sprintf("%s%s%s", sym->s_owner->s_basename, rn[0] == '_' ? "" : "_", rn);
      }
      // An object static to a function is named after it, without the function's leading
      // underscore when a letter follows: "_count" in "_main" becomes "main@_count". If that name
      // is taken, the first character of the object's own name is dropped and the serial number
      // added, as in "main@count_57" for serial 57.
      if (!isFtn && sym->s_level >= 2 && sym->s_owner) {
        const char *fn = sym->s_owner->s_basename;
        if (fn[0] == '_' && isalpha((unsigned char)fn[1])) fn++;
        const char *rn = sym->s_realname ? sym->s_realname : name;
        const char *ln = cache_sprintf("%s@%s", fn, rn);
        if (asmNameClaim(sym, ln)) {
          ln = cache_sprintf("%s@%s_%d", fn, rn[0] ? rn + 1 : rn, (int)sym->s_serial);
          asmNameClaim(sym, ln);
        }
        sym->s_basename = sym->s_callname = ln;
        if (!sym->s_owner->s_statics) sym->s_owner->s_statics = vec_newDefault();
        vec_add(sym->s_owner->s_statics, sym);
      }
      break;
    default:
      break;
    }
#ifdef QV_KOR18
    compat_sectionEvent(PE_DECLARE, sym); // the legacy dialect's current sections
#endif
    // Placement comes last, when type, flags, section, owner and final name are settled.
    if (sym->s_storage) placeSymbol(sym);
  } else {
    redeclare(kept, sym, declOnly);
    symDiscard(sym);
#ifdef QV_KOR18
    compat_sectionEvent(PE_DECLARE, kept);
#endif
  }
  cg_symbol *k = kept;
  if (kept != sym && sym->s_attrs) {
    // A redeclaration adds its attributes to the kept symbol's.
    if (!k->s_attrs) k->s_attrs = hash_new(5, hash_strHash, hash_strCmp);
    Vector *keys = hash_keys(sym->s_attrs);
    for (uint32_t i = 0; i < vec_size(keys); i++) {
      const char *an = (const char *)vec_elementAt(keys, i);
      // An attribute the kept symbol already has is not replaced; only missing names are added.
      if (!hash_haskey(k->s_attrs, an)) hash_insert(k->s_attrs, an, hash_get(sym->s_attrs, an));
    }
    vec_destroy(keys);
    hash_destroy(sym->s_attrs);
    sym->s_attrs = nullptr;
  }
  funcApplyAttrs(k, declAttrs);
  // An object at a fixed address cannot also be put into a section, so the address wins and the
  // section is dropped with 1422. Testing the kept symbol also catches an address and a section
  // that came from two different declarations.
  if ((k->s_flags & SF_ABSADDR) && k->s_section) {
    alert_num(1422);
    k->s_section = nullptr;
  }
  if (rd.qualDump && !cg_opt.featureScan) typeDump(stderr, k);
  if (isFtn && !declOnly) {
    // s_func is set by new_func, so a value here means that the function already has a body.
    if (k->s_func) alert_num(237, symCName(k));
    k->s_flags &= ~SF_UNDEFINED;
    // Opens the function: autos, parameters and statics read from now on take it as their owner
    // through rd.curFunc.
    rd.curFunc = k;
    rd.curRec = nullptr;
    k->s_deflevel = sym_blockLevel;
    k->s_filename = lex_curFile;
    k->s_line = lex_curLine;
    if (!k->s_paramlist) k->s_paramlist = vec_newDefault();
    if (kept != sym) vec_removeAll(k->s_paramlist);
  }
}

// Reads a structure or union: the tag name, then for each member an optional ":width", a type
// after a backquote, an optional quote and an element count, up to "]". Members carry numbered
// names until tagNames supplies those of the source.
void structDefine(pc_stream *s, int token) {
  const char *tname = needEscapedWord(s);
  if (!tname) return;
  cg_symbol *tag = symFindOrAdd(tname);
  // A tag of another level, or one already defined: the new tag carries
  // the definition. Each p-code file and library module defines a tag
  // once, under a name of its own numbering, so a second definition is
  // another module's type (a library module's S1 is not the program's);
  // the objects declared with the first keep its layout.
  if ((tag->s_level != sym_blockLevel && tag->s_class) || tag->s_class == C_SDECL) {
    cg_symbol *nt = symNewBlank();
    nt->s_lexname = nt->s_basename = nt->s_callname = tname;
    nt->s_level = sym_blockLevel;
    nt->s_shadow = tag;
    symTableReplace(tname, nt);
    tag = nt;
  }
  tag->s_class = C_SDECL;
  // A structure type the tag already has is filled in place rather than replaced, so types that
  // point to it from earlier references see the members too.
  cg_type *t = typeNoQual(tag->s_type);
  if (!t || t->t_item != T_STRUCT) {
    t = typeNew(T_STRUCT);
    t->t_tag = tag;
    tag->s_type = t;
  }
  tag->s_basename = tag->s_callname = cache_sprintf("S%u", tag->s_serial);
  t->t_code = tag->s_basename;
  vec_removeAll(t->t_members);
  if (token == OP_REC_U) {
    tag->s_flags |= SF_UNIONTAG;
    t->t_flags |= TF_UNION;
  }
  bool holdsPtr = false, isVolatile = false;
  for (;;) {
    const char *w = needWord(s);
    if (!w) return;
    if (strcmp(w, "]") == 0) break;
    cg_symbol *m = symNewBlank();
    m->s_ismemb = 1;
    m->s_flags |= SF_MEMBER;
    m->s_owner = tag;
    m->s_struct = t;
    m->s_class = C_VAR;
    if (w[0] == ':' && is_digit(w[1])) {
      m->s_bitfield = 1;
      m->s_bitwidth = (uint32_t)strtoul(w + 1, nullptr, 10);
      w = needWord(s);
      if (!w) return;
    }
    if (w[0] != '`') {
      alert_numOnce(714);
      // The half-built member is dropped and reading goes on with the next word, so the loop finds
      // its footing again at the next type or at the closing bracket.
      continue;
    }
    m->s_type = typeParse(w + 1);
    w = needWord(s);
    if (!w) return;
    if (strcmp(w, "'") != 0) lexPushBack(w);
    bool sizeType, eof;
    uint64_t n = read_count(s, false, &sizeType, &eof);
    if (eof) return;
    m->s_type = apply_count(m->s_type, n, sizeType);
    m->s_idx = vec_size(t->t_members);
    m->s_lexname = m->s_basename = m->s_callname =
        cache_sprintf("%s$%u", tag->s_basename, m->s_idx);
    // The flag spreads outwards: a structure that contains another holding a pointer counts as
    // holding one itself, and so do arrays of either.
    if (innermost_ptr(m->s_type) || (m->s_type->t_flags & TF_HOLDSPTR)) holdsPtr = true;
    if (typeQuals(m->s_type) & Q_VOLATILE) isVolatile = true;
    vec_add(t->t_members, m);
  }
  if (holdsPtr) t->t_flags |= TF_HOLDSPTR;
  // The layout needs the full member list and the union flag, so it runs once both are in place.
  structLayout(t);
  // One volatile member makes the tag's type volatile as a whole. Only the tag gets the qualified
  // type; t itself stays unqualified.
  if (isVolatile) tag->s_type = typeQualify(t, Q_VOLATILE);
}

// Reads an enumeration as a series of constant expressions ended by an empty one, tracking the
// lowest and highest value to choose the storage type. The members have no names yet; tagNames
// adds them by position.
void constDefine(pc_stream *s) {
  const char *tname = needWord(s);
  if (!tname) return;
  cg_symbol *tag = symFindOrAdd(cache_string(tname));
  tag->s_class = C_EDECL;
  cg_type *t = typeNew(T_ENUM);
  t->t_tag = tag;
  tag->s_type = t;
  // The limits start crossed over, so lo > hi afterwards means that no value was read. The type is
  // then one unsigned byte.
  int64_t lo = 32767, hi = -32768;
  for (;;) {
    Vector *seq = vec_newDefault();
    if (!readExpr(s, seq)) {
      vec_destroy(seq);
      return;
    }
    cg_node *e = treeFromSeq(seq);
    for (uint32_t i = 0; i < vec_size(seq); i++)
      nodeFree((cg_node *)vec_elementAt(seq, i));
    vec_destroy(seq);
    if (!e) return;
    if (e->t_op == EMPTY) {
      treeFree(e);
      break;
    }
    e = foldTree(e);
    if (e->t_op != CONST) {
      alert_numOnce(714);
      treeFree(e);
      continue;
    }
    cg_symbol *m = symNewBlank();
    m->s_ismemb = 1;
    m->s_flags |= SF_MEMBER;
    m->s_class = C_VAR;
    m->s_owner = tag;
    m->s_idx = vec_size(t->t_members);
    // The offset keeps only the low 16 bits and s_absaddr the full value: for -1 they hold 0xffff
    // and all ones in 64 bits.
    m->s_offset = (uint32_t)(e->t_val & 0xffff);
    m->s_absaddr = (uint64_t)e->t_val;
    if (e->t_val < lo) lo = e->t_val;
    if (e->t_val > hi) hi = e->t_val;
    vec_add(t->t_members, m);
    treeFree(e);
  }
  // The smallest integer type that holds the range.
  bool neg = lo < 0 && lo <= hi;
  // The range -5 to 100 fits one signed byte and 0 to 200 one unsigned byte, but -1 to 200 needs
  // two signed bytes because 200 is above 127. The size never exceeds 2.
  uint32_t size = 1;
  if (lo <= hi) {
    if (neg)
      size = (lo >= -128 && hi <= 127) ? 1 : 2;
    else
      size = hi <= 255 ? 1 : 2;
  }
  t->t_size = size;
  t->t_arith = neg ? AR_SIGNED : AR_UNSIGNED;
  skipToEnd(s);
}

// Gives a tag that structDefine or constDefine has read its source name, and its members theirs in
// the order of definition. It must therefore come after the definition; an unknown tag raises 714
// and the record is skipped.
void tagNames(pc_stream *s) {
  const char *tname = needWord(s);
  if (!tname) return;
  cg_symbol *tag = symLookup(cache_string(tname));
  const char *src = needWord(s);
  if (!src) return;
  src = cache_string(src);
  if (!tag || (tag->s_class != C_SDECL && tag->s_class != C_EDECL)) {
    alert_numOnce(714);
    skipToEnd(s);
    return;
  }
  tag->s_realname = src;
  cg_type *t = typeNoQual(tag->s_type);
  // A lone "." stands for a tag without a name, which keeps its "S" and serial number. Otherwise
  // the source name is appended, so serial 12 and "_point" give "S12_point", and t_code has to
  // follow because it repeats that name.
  if (tag->s_class == C_SDECL && strcmp(src, ".") != 0) {
    tag->s_basename = tag->s_callname = cache_sprintf("S%u%s", tag->s_serial, src);
    t->t_code = tag->s_basename;
  }
  for (uint32_t i = 0; i < vec_size(t->t_members); i++) {
    const char *w = needWord(s);
    if (!w) return;
    if (strcmp(w, "]") == 0) {
      // The list may be shorter than the member list; the remaining members keep their numbered
      // names. The bracket goes back for skipToEnd, which would otherwise run on into the next
      // record.
      lexPushBack(w);
      break;
    }
    cg_symbol *m = (cg_symbol *)vec_elementAt(t->t_members, i);
    const char *mn = lexEscapeName(w);
    m->s_realname = mn;
    if (tag->s_class == C_SDECL)
      m->s_basename = m->s_callname = cache_sprintf("%s$%s", tag->s_basename, mn);
    else
      m->s_lexname = m->s_basename = mn;
  }
  if (tag->s_class == C_SDECL && t->t_size) {
    if (!equal_structs) equal_structs = hash_new(100, hash_strHash, hash_strCmp);
    (void)equal_structs;
  }
  skipToEnd(s);
}

// ---- functions ----
func_rec *new_func(cg_symbol *sym) {
  func_rec *f = (func_rec *)xmalloc(sizeof(func_rec));
  f->f_sym = sym;
  f->f_seqs = vec_newDefault();
  // This link is what marks the function as having a body: varDefine reports 237 when it finds it
  // already set.
  sym->s_func = f;
  // A function the program defines is never built in, even when an
  // inline pragma named it before its body.
  sym->s_track &= ~(uint64_t)TR_BUILTIN;
#ifdef QV_KOR18
  // An interrupt function registers its level, which puts the level in
  // use (the interrupt-level flags follow it); the reader's current level
  // stays.
  if (int_isISR(sym)) {
    uint32_t keep = int_getLevelMask();
    int_registerISR(sym);
    sym->s_intlevel = (uint16_t)int_getLevelMask();
    int_setLevelMask(keep);
  }
#endif
  return f;
}

void funcAddExpr(func_rec *f, Vector *seq) {
  vec_add(f->f_seqs, seq);
}

// While this is set, funcParamLayout adds each function whose parameters had to move to another
// space; null turns the collecting off. The vector is supplied from outside.
Vector *paramsMovedFuncs;

namespace {
// The base of a reentrant function's parameter offsets: -1 for a variadic
// function whose return value is not passed in memory, else 0.
int32_t reentrant_base(const cg_symbol *fn) {
  return fn->s_vastart && retvMemSize(fn) == 0 ? -1 : 0;
}

// The W-register rule for parameter i of fn.
bool arrives_in_w(const cg_symbol *fn, const cg_symbol *p, uint32_t i) {
  // W can carry just the first parameter, and only if it is one byte wide. An address-taken
  // function is refused because calls through a pointer pass everything in memory, and an
  // unreferenced parameter under minqcg isn't worth a register. A stack function also has to be
  // defined, and if it is variadic its return value must be passed in memory.
  if (fn->s_track & (T_ADDR | 0x8000000)) return false;
  if (p->s_refcount == 0 && ((typeQuals(p->s_type) & Q_MINQCG) || (cg_opt.minqcg & 2)))
    return false;
  if (i != 0 || typeSize(p->s_type) != 1) return false;
  if (fn->s_track & TR_STACK)
    return !(fn->s_flags & SF_UNDEFINED) && (retvMemSize(fn) || !fn->s_vastart);
  return true;
}
} // namespace

// Decides where each parameter lives and returns the bytes they take in memory. It resets what an
// earlier run decided, so it can be repeated after marks, types or the area change. typeAlign
// gives a mask: 0 for no alignment, 1 for even addresses.
uint32_t funcParamLayout(cg_symbol *fn) {
  if (!fn->s_paramlist) return 0;
  bool reent = fn->s_track & TR_STACK;
  cg_symbol *area = reent ? nullptr : fn->s_area;
  uint32_t r = 0;
  BitSet *entry = nullptr;
  for (uint32_t i = 0; i < vec_size(fn->s_paramlist); i++) {
    cg_symbol *p = (cg_symbol *)vec_elementAt(fn->s_paramlist, i);
    p->s_track |= TR_PARAM;
    p->s_storage = ST_PARAM;
    p->s_flags |= SF_PARAM;
    p->s_flags &= ~SF_MEMPARAM;
    p->s_parno = 0;
    uint32_t size = typeSize(p->s_type);
    if (arrives_in_w(fn, p, i)) {
      p->s_track |= TR_KNOWN;
      p->s_trackval = REG_WREG;
      p->s_storage = ST_AUTO;
      // The value -1 marks a parameter without a place in memory; callSetParsize tests for it. r
      // isn't advanced, so the next parameter starts where this one would have.
      p->s_paroff = -1;
      p->s_reg = p->s_curreg = REG_WREG;
      bitset_add(&entry, REG_WREG);
      continue;
    }
    p->s_reg = p->s_curreg = 0;
    p->s_flags |= SF_MEMPARAM;
    p->s_track = (p->s_track | 1) & ~(uint64_t)TR_KNOWN;
    uint32_t a = typeAlign(p->s_type);
    if (reent) {
      // On the stack the end is aligned and the offset counts back from the stack pointer. With r
      // = 1, size 2 and mask 1, end is 4, s_paroff is 2 and, for a function that isn't variadic
      // and has no s_argfudge, the offset is -4, stored as 16 bits.
      uint32_t end = (r + size + a) & ~a;
      p->s_paroff = (int32_t)(end - size);
      int32_t off = reentrant_base(fn) - (int32_t)end;
      if (!fn->s_vastart) off -= (int32_t)fn->s_argfudge;
      p->s_offset = (uint16_t)off;
      r = end;
      continue;
    }
    // In a fixed area the start is aligned instead: with r = 1, size 2 and mask 1 the parameter
    // starts at 2 and r becomes 4.
    uint32_t aligned = (r + a) & ~a;
    if (area && p->s_space != area->s_space) {
      p->s_space = area->s_space;
      if (paramsMovedFuncs) vec_addNotPresent(paramsMovedFuncs, fn);
    }
    p->s_paroff = (int32_t)aligned;
    // Without an area only the relative s_paroff is known and s_offset is left alone. funcFinish
    // creates the area first for this reason.
    if (area) p->s_offset = area->s_offset + fn->s_argfudge + aligned;
    r = aligned + size;
  }
  fn->s_entryregs = reg_internSet(entry);
  bitset_destroy(entry);
  fn->s_parbytes = r;
  return r;
}

// Despite the name, the result is the byte count of the parameters; the registers used on entry
// are left in s_entryregs.
uint32_t funcUsedRegs(cg_symbol *fn) {
  return funcParamLayout(fn);
}

void funcFinish(cg_symbol *fn) {
  ensureParamInfo(fn);
  funcParamLayout(fn);
}

namespace {
// A compiler-made symbol of a function's frame.
cg_symbol *frame_symbol(cg_symbol *fn, uint32_t storage, const char *prefix) {
  cg_symbol *s = symNew();
  s->s_owner = fn;
  s->s_storage = storage;
  s->s_class = C_VAR;
  s->s_level = fn->s_level;
  s->s_flags |= SF_AREA;
  const char *call = fn->s_callname ? fn->s_callname : fn->s_basename;
  const char *name = cache_sprintf("%s%s", prefix, call);
  // Only functions with a storage class of ST_GLOBAL or above claim the frame name; on a clash the
  // symbol gets another one with the same prefix.
  if (fn->s_storage >= ST_GLOBAL && asmNameClaim(s, name)) {
    name = cache_sprintf("%s%s", prefix, symClashName(s));
    asmNameClaim(s, name);
  }
  s->s_basename = s->s_lexname = s->s_callname = name;
  // The frame follows its function onto the stack. This has to be set before placeSymbol, which
  // otherwise would place it as fixed storage.
  s->s_track |= fn->s_track & TR_STACK;
  placeSymbol(s);
  return s;
}
} // namespace

cg_symbol *funcSpSym(cg_symbol *fn) {
  // Made once per function and then reused, so every caller gets the same symbol. It is also its
  // own s_sp, which makes asking for the stack symbol of one return that same symbol.
  if (fn->s_sp) return fn->s_sp;
  cg_symbol *s = symNew();
  s->s_basename = s->s_lexname = s->s_callname = cache_sprintf("sp_%s", fn->s_basename);
  s->s_storage = fn->s_storage;
  s->s_class = C_VAR;
  s->s_level = 0;
  s->s_owner = fn->s_owner;
  s->s_space = fn->s_space;
  s->s_sp = s;
  cg_type *t = fn->s_type;
  // Finds the type of the returned value: pointers in front of the function type are removed
  // first, then function and array layers. For a pointer to a function returning char this ends at
  // char. A pointer result is derived anew from its target, and void stands in when nothing is
  // left.
  while (typeIsPtr(t))
    t = typeSub(t);
  cg_type *u = typeNoQual(t);
  while (u && (u->t_item == T_FTN || u->t_item == T_ARRAY))
    u = typeNoQual(u->t_sub);
  if (u && u->t_item == T_PTR) u = typeDerive(u->t_sub, T_PTR);
  s->s_type = u ? u : typeVoid();
  fn->s_sp = s;
  return s;
}

void ensureParamInfo(cg_symbol *fn) {
  if (fn->s_area) return;
  fn->s_area = frame_symbol(fn, ST_PARAM, "?");
  fn->s_area->s_type = funcSpSym(fn)->s_type;
  fn->s_block = frame_symbol(fn, ST_AUTO, "??");
}

cg_symbol *paramAreaSym(cg_symbol *fn) {
  ensureParamInfo(fn);
  return fn->s_area;
}

cg_symbol *paramBlockSym(cg_symbol *fn) {
  ensureParamInfo(fn);
  return fn->s_block;
}

void funcProtoParams(cg_symbol *fn) {
  cg_type *ft = typeNoQual(fn->s_type);
  if (!fn->s_paramlist) fn->s_paramlist = vec_newDefault();
  if (!ft || ft->t_item != T_FTN) return;
  for (uint32_t i = 0; i < vec_size(ft->t_members); i++) {
    cg_symbol *p = symNew();
    p->s_type = (cg_type *)vec_elementAt(ft->t_members, i);
    p->s_basename = p->s_lexname = p->s_callname = cache_sprintf("%s$%u", fn->s_basename, i);
    p->s_storage = ST_PARAM;
    p->s_class = C_VAR;
    p->s_owner = fn;
    vec_add(fn->s_paramlist, p);
    placeSymbol(p);
  }
  funcParamLayout(fn);
}

// ---- declaration attributes ----
void funcApplyAttrs(cg_symbol *sym, Vector *attrs) {
  bool func = typeIsFtn(sym->s_type);
  // Reentrancy is considered for functions, autos and parameters only; interrupt functions and
  // those qualified as non-reentrant stay with fixed storage. The marking goes through a callback
  // that may be unset, in which case nothing is marked.
  if (!(sym->s_flags & 0x40000) && !int_isISR(sym) && !(typeQuals(sym->s_type) & Q_NONREENTRANT) &&
      (func || sym->s_storage < ST_GLOBAL)) {
    if ((cg_opt.stackModel == STACK_REENTRANT || (typeQuals(sym->s_type) & Q_REENTRANT)) &&
        funcMarkLevels)
      funcMarkLevels(sym, sym->s_type);
    static const char *const heap[] = {"_malloc", "_calloc", "_realloc", "_free"};
    for (const char *h : heap)
      if (func && !func_heapSeen && sym->s_lexname && strcmp(sym->s_lexname, h) == 0)
        func_heapSeen = true;
  }
  // The interrupt specification is applied before symComplete, so that the symbol is completed
  // with it in place.
  if (attrs) applyInterruptAttr(sym, attrs);
  symComplete(sym);
#ifdef QV_KOR18
  checkVarAttrs(sym); // the 18-series checks of qualifiers, space and address
#endif
}

// ---- reentrancy marking ----
bool func_reentSeen, func_minqcgSeen, func_heapSeen;

namespace {
enum : uint64_t { SF_PARAMSGIVEN = 0x100000, TR_RECURSIVE = 0x80000000ull };

// The qualifier counts on the symbol itself or on the function that owns it.
bool minqcg_marked(const cg_symbol *fn) {
  if (typeQuals(fn->s_type) & Q_MINQCG) return true;
  return fn->s_owner && (typeQuals(fn->s_owner->s_type) & Q_MINQCG);
}

// The checks both callbacks share; false when the function is left alone.
bool mark_allowed(cg_symbol *fn) {
  if (!fn || int_isISR(fn) || (fn->s_track & TR_BUILTIN) || (fn->s_flags & SF_PARAMSGIVEN))
    return false;
  // These flags are set even for a function that already carries the mark, since both callers test
  // for it only after this call.
  func_reentSeen = true;
  if (minqcg_marked(fn)) {
    func_minqcgSeen = true;
    cg_opt.minqcg |= 1;
  }
  return true;
}
} // namespace

// Puts the marks on the function and everything in its frame. Parameters and autos are placed
// again when they move to the stack, as their old place was chosen for fixed storage. An area that
// doesn't exist yet needs nothing here: frame_symbol copies TR_STACK when it makes one.
void funcMarkFrame(cg_symbol *fn, uint64_t bits) {
  fn->s_track |= bits;
  for (Vector *v : {fn->s_paramlist, fn->s_locals})
    for (uint32_t i = 0; v && i < vec_size(v); i++) {
      cg_symbol *l = (cg_symbol *)vec_elementAt(v, i);
      l->s_track |= bits;
      if (bits & TR_STACK) placeSymbol(l);
    }
  for (cg_symbol *a : {fn->s_area, fn->s_block})
    if (a && (bits & TR_STACK)) a->s_track |= TR_STACK;
}

// Returns true only the first time, so a caller that follows the calls from here can stop at
// functions already marked instead of going round a cycle.
bool markCalledFunc(cg_symbol *fn) {
  if (!mark_allowed(fn) || (fn->s_track & TR_STACK)) return false;
  funcMarkFrame(fn, TR_STACK);
  return true;
}

// A function marked by markCalledFunc still passes here once, because the test is for TR_RECURSIVE
// alone. The other way round nothing happens, since this mark brings TR_STACK with it.
bool markReachedFunc(cg_symbol *fn) {
  if (!mark_allowed(fn) || (fn->s_track & TR_RECURSIVE)) return false;
  funcMarkFrame(fn, TR_RECURSIVE | TR_STACK);
  return true;
}

// ---- parameter sizes per call ----
uint32_t allocPass;
// Functions whose parameter size changed after code had been written for them. It is created at
// the first entry, so null means that there is nothing to rebuild.
PtrSet *rebuildSet;

namespace {
// Internal functions are never queued, and an undefined one only if it has parameters, as
// otherwise there is nothing whose size could matter.
void queue_rebuild(cg_symbol *fn) {
  if (fn->s_flags & SF_INTERNAL) return;
  if (fn->s_flags & SF_UNDEFINED) {
    cg_type *t = typeNoQual(fn->s_type);
    if ((t && (t->t_flags & 1)) || !fn->s_paramlist || !vec_size(fn->s_paramlist)) return;
  }
  if (!rebuildSet) rebuildSet = ptrset_new(nullptr);
  ptrset_add(rebuildSet, fn);
}

uint32_t param_count(const cg_symbol *fn) {
  return fn->s_paramlist ? vec_size(fn->s_paramlist) : 0;
}

// The arguments of a call: those of its argument list, or the placements
// of a CALLARGS node.
uint32_t call_arg_count(const cg_node *call) {
  const cg_node *r = call->t_right;
  if (!r) return 0;
  if (r->t_op == CALLARGS) return r->t_args ? vec_size(r->t_args) : 0;
  uint32_t n = 0;
  callArgsEach(
      r,
      [](const cg_node *, void *c) {
        ++*(uint32_t *)c;
        return true;
      },
      &n);
  return n;
}
} // namespace

// Records the bytes one call passes. For a fixed parameter list s_parmin is the last size seen,
// and a change during a later pass queues a rebuild. For a variadic function it is the smallest
// and s_parsize the largest: starting from a negative s_parmin, calls of 6, 4 and 8 bytes leave 4
// and 8.
void symSetParsize(cg_symbol *fn, uint32_t parcur, bool inCompassign) {
  uint32_t size = parcur;
  if (inCompassign) {
    DB_ASSERT(!fn->s_vastart);
    // The initialising call of a compound assignment is counted at twice its own size: 1 byte
    // becomes 2. Variadic functions are not expected here.
    size = parcur * 2;
  }
  if (!fn->s_vastart) {
    if (inCompassign && size == 0) return;
    if (allocPass && (int64_t)size != (int64_t)fn->s_parmin) queue_rebuild(fn);
  } else if (fn->s_parmin >= 0 && (uint32_t)fn->s_parmin <= size) {
    fn->s_parsize = std::max(fn->s_parsize, size);
    return;
  } else if (allocPass) {
    queue_rebuild(fn);
  }
  fn->s_parmin = (int32_t)size;
  fn->s_parsize = std::max(fn->s_parsize, size);
}

// Walks the argument tree with its own stack and calls visit for each argument from left to right.
// The right side of a comma is pushed first so that the left one comes off first: ((a, b), c) is
// visited as a, b, c. Argument wrappers are looked through, empty nodes are skipped, and a false
// result from visit ends the walk.
void callArgsEach(const cg_node *args, bool (*visit)(const cg_node *arg, void *ctx), void *ctx) {
  std::vector<const cg_node *> stack{args};
  while (!stack.empty()) {
    const cg_node *x = stack.back();
    stack.pop_back();
    if (!x || x->t_op == EMPTY) continue;
    if (x->t_op == COMMA) {
      stack.push_back(x->t_right);
      stack.push_back(x->t_left);
    } else if (x->t_op == ARGRV || (x->t_op >= OP_ARG1 && x->t_op <= OP_ARG4)) {
      stack.push_back(x->t_left);
    } else if (x->t_op == OP_SEQ) {
      stack.push_back(x->t_right);
    } else if (!visit(x, ctx)) {
      return;
    }
  }
}

// Works out the memory a direct call needs for its arguments and reports it to symSetParsize;
// calls through a pointer go to setParsizeIndirect. Built-in functions are left out.
void callSetParsize(cg_node *call) {
  if (!call || call->t_op != CALL || !call->t_left) return;
  const cg_node *r = call->t_right;
  if (r && r->t_op == CALLARGS) return; // placed already: the placement counted
  if (call->t_left->t_op == STAR) {
    setParsizeIndirect(call);
    return;
  }
  if (call->t_left->t_op != ID) return;
  cg_symbol *fn = call->t_left->t_sym;
  if (!fn || !typeIsFtn(fn->s_type) || (fn->s_track & TR_BUILTIN)) return;
  // The bytes the arguments take in memory, in argument order: a parameter
  // arriving in a register takes none, a declared one its own type's size,
  // a variable argument (or one without a parameter list) its type's size.
  struct Count {
    const cg_symbol *fn;
    uint32_t i, n, parcur;
  } c{fn, 0, param_count(fn), 0};
  callArgsEach(
      r,
      [](const cg_node *x, void *ctx) {
        Count &c = *(Count *)ctx;
        if (c.i >= c.n) {
          c.parcur += (uint32_t)typeSize(x->t_type);
        } else {
          const cg_symbol *p = (const cg_symbol *)vec_elementAt(c.fn->s_paramlist, c.i);
          // Depends on funcParamLayout having set s_paroff. With a one-byte first parameter in W
          // and a two-byte second one, a fixed-storage function counts 2 bytes, while a stack
          // function counts all 3.
          if (p->s_paroff != -1 || (p->s_flags & SF_MEMPARAM) || (c.fn->s_track & TR_STACK))
            c.parcur += (uint32_t)typeSize(typeNoQual(p->s_type));
        }
        c.i++;
        return true;
      },
      &c);
  uint32_t parcur = c.parcur;
  fn->s_parcur = parcur;
  symSetParsize(fn, parcur, call->t_flag & NODEINITCALL);
}

void setParsizeIndirect(cg_node *call) {
  DB_ASSERT(call->t_op == CALL);
  DB_ASSERT(call->t_left && call->t_left->t_op == STAR);
  // Until the pointer graph is complete the possible targets are not known, so an indirect call is
  // left uncounted until a later pass.
  if (!pointGraphCompleted || !call->t_left || call->t_left->t_op != STAR) return;
  const cg_node *ptr = call->t_left->t_left;
  if (!ptr || !ptr->t_point || !ptr->t_point->p_pointees) return;
  uint32_t n = call_arg_count(call);
  // The targets of a pointer take every argument in memory (a function
  // whose address is taken takes none in W): all the arguments' bytes.
  // Counted as a direct call of a target counts them, so that the sizes
  // from both kinds of call agree (else each pass rebuilt them again).
  uint32_t parcur = 0;
  callArgsEach(
      call->t_right,
      [](const cg_node *x, void *ctx) {
        *(uint32_t *)ctx += (uint32_t)typeSize(x->t_type);
        return true;
      },
      &parcur);
  if (call->t_funptr) call->t_funptr->s_parcur = parcur;
  Vector *targets = ptrset_vector(ptr->t_point->p_pointees);
  for (uint32_t i = 0; i < vec_size(targets); i++) {
    ptr_target *t = (ptr_target *)vec_elementAt(targets, i);
    cg_symbol *f = t ? t->p_sym : nullptr;
    if (!f || !typeIsFtn(f->s_type)) continue;
    // A target whose parameter count doesn't fit the call is passed over, so that an unrelated
    // function in the pointer's set isn't resized. A variadic one needs at least its declared
    // parameters, any other exactly as many.
    if (f->s_vastart ? n < param_count(f) : n != param_count(f)) continue;
    symSetParsize(f, parcur, call->t_flag & NODEINITCALL);
  }
  vec_destroy(targets);
}

// ---- temporaries ----
uint32_t funcTempCounter;

namespace {
// Temporaries by function and by the value of funcTempCounter when they were asked for. Asking
// again with the same number in a later pass returns the same symbol.
std::map<std::pair<const cg_symbol *, uint32_t>, cg_symbol *> temp_matrix;
std::map<uint64_t, cg_symbol *> abs_funcs; // address -> "Absolute function" symbol

bool innermost_ftnptr(cg_type *t) {
  cg_type *u = innermost_ptr(t);
  return u && typeIsFtn(typeSub(u));
}

// Sets up a temporary of fn to hold the value of node. It also runs on a reused symbol, whose type
// may differ from the last time; the name depends on the serial number and so stays the same.
void init_temp(cg_symbol *s, cg_symbol *fn, cg_node *node) {
  s->s_basename = s->s_lexname = s->s_callname =
      cache_sprintf("%s$%u", fn->s_basename, s->s_serial);
  s->s_class = C_VAR;
  s->s_storage = ST_AUTO;
  s->s_owner = fn;
  // A bit value is kept in a whole unsigned byte.
  s->s_type = typeIsBit(node->t_type) ? typeBasic("uc") : node->t_type;
  placeSymbol(s);
  if (typeIsPtr(s->s_type)) {
    ptr_target *rec = symTarget(s);
    // A pointer temporary takes over the targets of the value it holds. Without them, an access
    // through it after the graph is complete would appear to reach nothing.
    if (pointGraphCompleted && node->t_point)
      pointAddTargetAt(rec, 1, node->t_point, node->t_level);
  }
  if (innermost_ftnptr(s->s_type) && !s->s_paramlist) {
    s->s_paramlist = vec_newDefault();
    s->s_callname = s->s_basename;
  }
  if (!fn->s_locals) fn->s_locals = vec_newDefault();
  vec_addNotPresent(fn->s_locals, s);
  funcApplyAttrs(s, nullptr);
}
} // namespace

// keep also lists the symbol in s_temps, where funcLineTemp looks for temporaries that are still
// taken. The symbol is new at each call and isn't found again by number.
cg_symbol *funcNewTemp(cg_symbol *fn, cg_node *node, bool keep) {
  cg_symbol *s = symNew();
  init_temp(s, fn, node);
  if (keep) {
    if (!fn->s_temps) fn->s_temps = vec_newDefault();
    vec_addNotPresent(fn->s_temps, s);
  }
  return s;
}

cg_symbol *funcTemp(cg_symbol *fn, cg_node *node) {
  // The number advances with each call, so the same temporaries come back only if a pass starts
  // from the same counter value and asks in the same order.
  auto key = std::make_pair((const cg_symbol *)fn, funcTempCounter++);
  auto it = temp_matrix.find(key);
  if (it != temp_matrix.end()) {
    init_temp(it->second, fn, node);
    return it->second;
  }
  cg_symbol *s = funcNewTemp(fn, node, false);
  temp_matrix[key] = s;
  return s;
}

namespace {
// The first node of a tree that carries a source position.
const cg_node *first_positioned(const cg_node *n) {
  if (!n || n->t_file) return n;
  const cg_node *l = first_positioned(n->t_left);
  return l ? l : first_positioned(n->t_right);
}
} // namespace

// Returns a temporary tied to the source line of a statement, so that a later pass gets the same
// symbol even if the number of temporaries before it has changed. The file is part of the key as a
// pointer, so equal names match only when they are the same string in memory.
cg_symbol *funcLineTemp(cg_symbol *fn, const cg_node *statement, cg_node *node) {
  const cg_node *at = first_positioned(statement);
  const char *file = at ? at->t_file : nullptr;
  uint32_t line = at ? at->t_line : 0;
  // (function, file, line, order on the line) -> a number of its own, so
  // the symbols come from funcTemp under numbers no statement count
  // reaches.
  static std::map<std::tuple<const cg_symbol *, const char *, uint32_t, uint32_t>, uint32_t>
      numbers;
  // The symbol last handed out under each number: only compared, never
  // read, so one of an earlier program matches nothing live.
  static std::map<uint32_t, const cg_symbol *> handedOut;
  for (uint32_t k = 0;; k++) {
    auto it = numbers.find({fn, file, line, k});
    uint32_t number = it != numbers.end()
                          ? it->second
                          : (numbers[{fn, file, line, k}] = (uint32_t)numbers.size());
    auto last = handedOut.find(number);
    // A symbol still in s_temps is taken, so the next one of the line is tried. Two temporaries on
    // one line thus get k = 0 and k = 1, and once s_temps is emptied the first is handed out
    // again.
    if (last != handedOut.end() && fn->s_temps &&
        vec_indexOf(fn->s_temps, (void *)last->second) >= 0)
      continue;
    // The counter is lent to funcTemp for one call and put back, so the numbers of ordinary
    // temporaries don't shift. Number 5 becomes 0x80000005, far above the counts those reach.
    uint32_t saved = funcTempCounter;
    funcTempCounter = 0x80000000u + number;
    cg_symbol *tmp = funcTemp(fn, node);
    funcTempCounter = saved;
    handedOut[number] = tmp;
    if (!fn->s_temps) fn->s_temps = vec_newDefault();
    vec_addNotPresent(fn->s_temps, tmp);
    return tmp;
  }
}

// ---- absolute objects and functions ----
cg_symbol *symNewAbsArray(const char *name, uint64_t quals, uint32_t count, uint64_t address) {
  cg_symbol *s = symNew();
  s->s_basename = s->s_lexname = s->s_callname = cache_string(name);
  s->s_storage = ST_GLOBAL;
  s->s_class = C_VAR;
  cg_type *uc = typeForSizeArith(1, AR_UNSIGNED);
  // The qualifiers belong to the element, so they are added before the array type is built from
  // it.
  if (quals) uc = typeQualify(uc, quals);
  s->s_type = typeArrayOf(uc, count);
  // SF_PARAMSGIVEN makes mark_allowed refuse the symbol, so an object or function at a fixed
  // address isn't turned into a reentrant one.
  s->s_flags |= SF_ABSADDR | SF_PARAMSGIVEN;
  s->s_absaddr = address;
  funcApplyAttrs(s, nullptr);
  return s;
}

// Keeps one symbol for each address, made at first use. Its type is the first one seen; a later
// use with another type is reported once and does not change it. Address 0 is exempt from that
// check.
cg_symbol *absFuncSym(uint64_t address, cg_type *type) {
  auto it = abs_funcs.find(address);
  cg_symbol *s = it == abs_funcs.end() ? nullptr : it->second;
  if (!s) {
    s = symNewAbsArray("Absolute function", Q_CONST, 1, address);
    s->s_type = type;
    s->s_paramlist = vec_newDefault();
    new_callrec(s);
    funcProtoParams(s);
    s->s_locals = vec_newDefault();
    abs_funcs[address] = s;
    // The symbol began as a constant byte array. Its space is cleared so that it is placed afresh
    // as a function.
    s->s_space = nullptr;
    placeSymbol(s);
  } else if (address && !typeEqual(s->s_type, type, true)) {
    alert_numOnce(1098, cache_sprintf("Function @ absolute address 0x%lX", (unsigned long)address),
                  s->s_filename ? s->s_filename : "", (int)s->s_line);
  }
  funcApplyAttrs(s, nullptr);
  return s;
}

// For a function pointer the symbol comes from absFuncSym, or null if the address isn't known; any
// other pointer is left to addrTargetSym, which is told whether it is known.
cg_symbol *symForAddress(uint64_t address, cg_type *pointerType, cg_type *valueType, bool known) {
  cg_type *target = typeSub(typeNoQual(pointerType));
  if (target && typeIsFtn(target)) return known ? absFuncSym(address, target) : nullptr;
  return addrTargetSym(pointerType, valueType, address, known);
}

bool funcCanProfile(cg_symbol *fn, bool warn) {
  // Cleared first, so an earlier yes doesn't outlast a change in stack depth.
  fn->s_flags &= ~SF_PROFILED;
  if (!(cg_opt.runtimeFlags & RT_FLP)) return false;
  uint32_t hw = type_chip ? type_chip->stackdepth : 0;
  // Profiling needs at least one free level of the hardware stack: 8 levels and a depth of 7 pass,
  // 8 and 8 don't. Testing hw > depth first keeps the unsigned difference from wrapping. A depth
  // of UINT32_MAX is refused, and so is a missing chip description, which counts as 0 levels.
  if (fn->s_stackdepth != UINT32_MAX && hw > fn->s_stackdepth && hw - fn->s_stackdepth >= 1) {
    fn->s_flags |= SF_PROFILED;
    return true;
  }
  if (warn) alert_numOnce(1461, symGetName(fn));
  return false;
}

// ---- register annotations ----
namespace {
cg_node *reg_node(uint32_t reg, cg_type *type) {
  cg_node *n = nodeNewType(type);
  n->t_op = REG;
  n->t_val = reg;
  return n;
}
} // namespace

cg_node *regLoaded(cg_symbol *sym, uint32_t reg) {
  // The variable is already in the wanted register, so an empty node is returned and no debug
  // record is written.
  if ((sym->s_track & TR_KNOWN) && sym->s_trackval == reg) {
    cg_node *e = nodeNewType(typeVoid());
    e->t_op = EMPTY;
    return e;
  }
  if (!asm_muted()) {
    sdb_line();
    sdb_symbol(sym, 3, reg);
    if (cg_opt.asmComments) asm_printf("; %s loaded to %s\n", symGetName(sym), reg_regName(reg));
  }
  // The load is returned as an optimised assignment tree and isn't written out here; only the
  // debug record and the comment go out at once.
  return optimiseTree(buildtree(ASSIGN, reg_node(reg, sym->s_type), nodeId(sym)));
}

cg_node *regStored(cg_symbol *sym, uint32_t reg) {
  uint32_t line = lineForDecl();
  if (!asm_muted()) {
    sdb_line();
    sdb_symbol(sym, 2, reg);
    if (cg_opt.asmComments) asm_printf(";%s stored from %s\n", symGetName(sym), reg_regName(reg));
  }
  lex_curLine = line;
  sym->s_track |= 0x100000000ull;
  return optimiseTree(buildtree(ASSIGN, nodeId(sym), reg_node(reg, sym->s_type)));
}

// Starts the next run without symbols of the last one. The rebuild set and the list of moved
// functions are only forgotten, not destroyed: queue_rebuild makes a new set when it needs one,
// and funcParamLayout collects nothing until a list is supplied again.
void funcRecordsReset(void) {
  temp_matrix.clear();
  abs_funcs.clear();
  funcTempCounter = 0;
  allocPass = 0;
  rebuildSet = nullptr;
  paramsMovedFuncs = nullptr;
  func_reentSeen = func_minqcgSeen = func_heapSeen = false;
}

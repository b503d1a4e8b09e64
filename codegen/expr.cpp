// Prefix expressions: words to node sequences, sequences to typed trees.
#include "alert.h"
#include "node.h"
#include "options.h"
#include "ptrgraph.h"
#include "reader.h"
#include "strcache.h"
#include "sym.h"
#include "types.h"
#ifdef QV_KOR18
#include "cmode.h"
#include "compat18.h"
#include "vector.h"
#endif
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {
int expr_depth;

bool is_digit(char c) {
  return c >= '0' && c <= '9';
}

// An integer word: digits, then qualifier letters.  Beyond 64 bits or with
// other trailing characters it is 714 and the value 0.
cg_node *int_node(const char *w) {
  const char *p = w;
  bool neg = *p == '-';
  if (neg) p++;
  uint64_t v = 0;
  bool bad = false;
  for (; is_digit(*p); p++) {
    uint64_t d = (uint64_t)(*p - '0');
    if (v > (UINT64_MAX - d) / 10) bad = true;
    v = v * 10 + d;
  }
  uint64_t quals = 0;
  for (; *p; p++) {
    if (*p >= 'A' && *p <= 'Z')
      quals |= get_qual(*p);
    else
      bad = true;
  }
  if (bad) {
    alert_numOnce(714);
    v = 0;
  }
  cg_node *n = nodeConst(neg ? (int64_t)(0 - v) : (int64_t)v);
  if (quals) n->t_type = typeMergeQual(n->t_type, quals);
  return n;
}

cg_node *asm_node(pc_stream *s);

// The node of one word; null when the word made no node (a declaration,
// an unknown word) and the next word must be taken.  *eof is set at end
// of input.
cg_node *read_node(const char *w, pc_stream *s) {
  if (is_digit(w[0]) || (w[0] == '-' && is_digit(w[1]))) return int_node(w);
  if ((w[0] >= 'a' && w[0] <= 'z') || (w[0] >= 'A' && w[0] <= 'Z') || w[0] == '_') {
    cg_symbol *sym = symFindOrAdd(lexNeedsEscape(w) ? lexEscapeName(w) : w);
    if (rd.refLevelMask > 1 && (sym->s_storage == ST_GLOBAL || sym->s_storage == ST_STATIC) &&
        !((typeQuals(sym->s_type) & Q_CONST) && sym->s_init))
      sym->s_track |= TR_VOLUSE;
    return nodeId(sym);
  }
  if (w[0] == '`' || w[0] == '\'') return nodeNewType(typeParse(w + 1));
  if (w[0] == '.' && w[1] && w[1] != '.') return nodeFconst(strtod(w + 1, nullptr), typeBasic("d"));
  int tok = tokenLookup(w);
  if (tok < 0) {
    alert_num(730, w);
    return nullptr;
  }
  switch (tok) {
  case OP_ASM:
    return asm_node(s);
  case OP_REC_S:
  case OP_REC_U:
    structDefine(s, tok);
    return nullptr;
  case OP_REC_C:
    constDefine(s);
    return nullptr;
  case OP_REC_V:
    varDefine(s);
    return nullptr;
  default:
    break;
  }
  if (opArity((uint32_t)tok) == RESW) alert_num(1121);
  cg_node *n = nodeNew();
  n->t_op = (uint32_t)tok;
  if (tok == OP_SWITCH) {
    int req = rd.switchRequest;
    if (!req) req = (cg_opt.condWord & COND_SPEEDOPT) ? 4 : 5;
    bool keep = cg_opt.optLevel > 1 && (cg_opt.condWord & (COND_SPEEDOPT | COND_SPACEOPT));
    n->t_val = keep ? req : 1;
    rd.switchRequest = 0;
  }
  return n;
}

// Splits at blanks, tabs and newlines.
std::vector<std::string> asm_words(const char *p) {
  std::vector<std::string> out;
  while (*p) {
    while (*p == ' ' || *p == '\t' || *p == '\n')
      p++;
    if (!*p) break;
    const char *q = p;
    while (*q && *q != ' ' && *q != '\t' && *q != '\n')
      q++;
    out.emplace_back(p, (size_t)(q - p));
    p = q;
  }
  return out;
}

// One operand description: "!..." or i/o, [name], "constraint", (expr).
bool asm_operand_ok(const std::string &w) {
  if (w[0] == '!') return w.size() > 1;
  if (w[0] != 'i' && w[0] != 'o') return false;
  size_t p = 1;
  if (p >= w.size() || w[p] != '[') return false;
  size_t e = w.find(']', p);
  if (e == std::string::npos || e == p + 1) return false;
  p = e + 1;
  if (p >= w.size() || w[p] != '"') return false;
  e = w.find('"', p + 1);
  if (e == std::string::npos || e == p + 1) return false;
  p = e + 1;
  if (p >= w.size() || w[p] != '(' || w.back() != ')' || w.size() - p < 3) return false;
  return true;
}
} // namespace

cg_node *readInlineAsm(pc_stream *s) {
  char *line = strmReadLine(s);
  const char *p = line;
  while (*p == ' ' || *p == '\t')
    p++;
  if (*p == ';') {
    // A source comment: no node.
    free(line);
    return nullptr;
  }
  std::vector<std::string> w = asm_words(p);
  free(line);
  std::string text;
  size_t i = 0;
  bool bad = false;
  if (w.empty() || w[0] != "<\"") {
    bad = !(w.size() && w[0] == "\">");
    if (w.size() && w[0] == "\">") i = 1;
  } else {
    bool closed = false;
    for (i = 1; i < w.size(); i++) {
      if (w[i] == "\">") {
        closed = true;
        i++;
        break;
      }
      text += w[i] + " ";
    }
    if (!closed) {
      bad = true;
      text.clear();
    }
  }
  for (; !bad && i < w.size(); i++)
    if (!asm_operand_ok(w[i])) bad = true;
  if (bad) alert_numOnce(714);
  const char *scan = text.c_str();
#ifdef QV_KOR18
  // Outside the qrx, jxi and iar modes the legacy dialect's scan finds the
  // C names the memory operands use (without their underscores).
  if (!(cmode_mask(CMODE_QRX | CMODE_JXI | CMODE_IAR) & 0xff)) {
    if (Vector *refs = compat_scanInlineAsm(text.c_str())) {
      for (uint32_t r = 0; r < vec_size(refs); r++) {
        const char *name = (const char *)vec_elementAt(refs, r);
        noteAsmName(name);
        if (cg_symbol *sym = symLookup(name)) sym->s_track |= TR_VOLUSE;
      }
      vec_destroy(refs);
      scan = ""; // the shared scan below has nothing more to find
    }
  }
#endif
  // Names in the text (an underscore, then letters, digits, underscores)
  // are referenced from assembly; their objects are never cached.
  for (const char *p = scan; *p;) {
    if (*p == '_' &&
        (p == scan || !(isalnum((unsigned char)p[-1]) || p[-1] == '?' || p[-1] == '_'))) {
      const char *q = p + 1;
      while (isalnum((unsigned char)*q) || *q == '_')
        q++;
      const char *name = cache_strn(p, (size_t)(q - p));
      if (strcmp(name, "_main") != 0) {
        noteAsmName(name);
        if (cg_symbol *sym = symLookup(name)) sym->s_track |= TR_VOLUSE;
      }
      p = q;
    } else if (isalnum((unsigned char)*p)) {
      while (isalnum((unsigned char)*p) || *p == '_' || *p == '?')
        p++;
    } else {
      p++;
    }
  }
  cg_node *n = nodeNew();
  n->t_op = OP_ASM;
  n->t_type = typeVoid();
  n->t_height = 1;
  n->t_text = cache_sprintf("%s\n", text.c_str());
  return n;
}

namespace {
cg_node *asm_node(pc_stream *s) {
  return readInlineAsm(s);
}

// Takes the next word that makes a node.  Null at end of input.
cg_node *next_node(pc_stream *s) {
  for (;;) {
    const char *w = lexGetWord(s);
    if (w == LEX_EOF) return nullptr;
    if (cg_node *n = read_node(w, s)) return n;
  }
}

bool is_label_op(uint32_t op) {
  return op == CBRANCH || op == OP_JUMP || op == OP_JUMPEND || op == LABEL || op == OP_ENDLABEL;
}

// A label or string number moved into the program's label space; false
// (714) when it falls outside 1..2^31-1.
bool label_value(cg_node *n, bool isString) {
  if (n->t_op != CONST) return true;
  int64_t v = n->t_val;
  if (isString) {
    int64_t moved = v + (int64_t)rd.labelOffset;
    if (v < 1 || moved > (int64_t)READ_MAXLABEL) return false;
    n->t_val = moved;
    labelRaise((uint32_t)moved);
    return true;
  }
  if (v < 1 || v > (int64_t)READ_MAXLABEL) return false;
  uint32_t l = labelFor(rd.moduleNo, (uint32_t)v);
  if (l > READ_MAXLABEL) return false;
  n->t_val = l;
  return true;
}

bool read_expr(pc_stream *s, Vector *seq, bool *badLabel) {
  if (++expr_depth > (int)READ_MAXDEPTH) alert_num(1121);
  bool ok = true;
  for (;;) {
    cg_node *n = next_node(s);
    if (!n) {
      ok = false;
      break;
    }
    vec_add(seq, n);
    uint64_t ar = opArity(n->t_op);
    if (ar == NULLARY) break;
    if (ar == BINARY && !read_expr(s, seq, badLabel)) {
      ok = false;
      break;
    }
    if (n->t_op > 60) continue; // last operand read in the loop
    if (is_label_op(n->t_op) || n->t_op == OP_STRING) {
      cg_node *l = next_node(s);
      if (!l) {
        ok = false;
        break;
      }
      if (l->t_op == EMPTY)
        l->t_val = 0;
      else if (!label_value(l, n->t_op == OP_STRING))
        *badLabel = true;
      vec_add(seq, l);
      break;
    }
    if (n->t_op == OP_SWITCH) {
      uint32_t at = vec_size(seq);
      if (!read_expr(s, seq, badLabel)) {
        ok = false;
        break;
      }
      (void)at;
      cg_node *last = (cg_node *)vec_top(seq);
      if (last->t_op == CONST && !label_value(last, false)) *badLabel = true;
      if (last->t_op == CONST) n->t_label = (uint64_t)last->t_val;
      break;
    }
  }
  expr_depth--;
  return ok;
}

} // namespace

bool readExprEof;

bool readExpr(pc_stream *s, Vector *seq) {
  expr_depth = 0;
  readExprEof = false;
  bool badLabel = false;
  bool ok = read_expr(s, seq, &badLabel);
  if (!ok)
    alert_numOnce(714);
  else if (badLabel) {
    alert_numOnce(714);
    ok = false;
  }
  return ok;
}

// ---- trees ----
namespace {
cg_node *seq_next(Vector *seq, uint32_t *pos, int depth) {
  if (depth > (int)READ_MAXDEPTH) alert_num(1121);
  if (*pos >= vec_size(seq)) return nullptr;
  cg_node *e = (cg_node *)vec_elementAt(seq, (*pos)++);
  if (e->t_file && *e->t_file) node_curFile = e->t_file;
  node_curLine = e->t_line;
  uint64_t ar = opArity(e->t_op);
  switch (ar) {
  case UNARY: {
    cg_node *l = seq_next(seq, pos, depth + 1);
    if (!l) return nullptr;
    cg_node *r = buildtree(e->t_op, l, nullptr);
    return r;
  }
  case BINARY: {
    cg_node *l = seq_next(seq, pos, depth + 1);
    if (!l) return nullptr;
    cg_node *r = seq_next(seq, pos, depth + 1);
    if (!r) {
      treeFree(l);
      return nullptr;
    }
    cg_node *t = buildtree(e->t_op, l, r);
    if (e->t_op == OP_SWITCH) {
      t->t_label = e->t_label;
      t->t_val = e->t_val; // the requested strategy
    }
    return t;
  }
  case RESW:
    alert_raw("bad entry on node sequence");
    return nullptr;
  default:
    if (e->t_op == ID) {
      cg_node *n = nodeId(e->t_sym);
      n->t_flag |= e->t_flag & NODEOLDPROTO;
      return n;
    }
    return nodeCopy(e);
  }
}
} // namespace

cg_node *treeFromSeq(Vector *seq) {
  uint32_t pos = 0;
  return seq_next(seq, &pos, 0);
}

namespace {
[[noreturn]] void path_missing(const char *what) {
  alert_num(1503, what, "expr.cpp", 0);
  abort(); // 1503 is fatal
}

// A path word of a rewrite text, from the context node: 'L' moves to the
// left operand, 'R' to the right one, 'N' stays; 'J' is followed by a run
// of '0' (left) and '1' (right) ending in 'N'. The result is a copy of the
// node reached.
cg_node *path_node(const char *w, const cg_node *ctx) {
  const cg_node *n = ctx;
  for (const char *p = w; *p; p++) {
    switch (*p) {
    case 'L':
      if (!n->t_left) path_missing("tp->t_left");
      n = n->t_left;
      break;
    case 'R':
      if (!n->t_right) path_missing("tp->t_right");
      n = n->t_right;
      break;
    case 'N':
      break;
    case 'J':
      for (p++; *p == '0' || *p == '1'; p++) {
        const cg_node *next = *p == '0' ? n->t_left : n->t_right;
        if (!next) path_missing(*p == '0' ? "tp->t_left" : "tp->t_right");
        n = next;
      }
      if (*p != 'N') alert_num(1118, p);
      break;
    default:
      alert_num(1119, p);
      break;
    }
  }
  return treeCopy(n);
}

// An expression of a rewrite text: prefix words as in a p-code file, and
// path words naming parts of the tree being rewritten.
cg_node *context_expr(pc_stream *s, int depth) {
  if (depth > (int)READ_MAXDEPTH) alert_num(1121);
  for (;;) {
    const char *w = lexGetWord(s);
    if (w == LEX_EOF) return nullptr;
    if (w[0] && strchr("JLNR", w[0])) return path_node(w, (const cg_node *)s->context);
    cg_node *n = read_node(w, s);
    if (!n) continue;
    uint64_t ar = opArity(n->t_op);
    if (ar == NULLARY) return n;
    cg_node *l = context_expr(s, depth + 1), *r = nullptr;
    if (l && ar == BINARY && !(r = context_expr(s, depth + 1))) {
      treeFree(l);
      l = nullptr;
    }
    uint32_t op = n->t_op;
    nodeFree(n);
    if (!l) return nullptr;
    cg_node *t = buildtree(op, l, r);
    if (op == OP_SWITCH && r && r->t_op == CONST) t->t_label = (uint64_t)r->t_val;
    return t;
  }
}
} // namespace

cg_node *getexpr(pc_stream *s) {
  if (s->context) return context_expr(s, 0);
  Vector *seq = vec_newDefault();
  cg_node *t = nullptr;
  if (readExpr(s, seq)) t = treeFromSeq(seq);
  for (uint32_t i = 0; i < vec_size(seq); i++)
    nodeFree((cg_node *)vec_elementAt(seq, i));
  vec_destroy(seq);
  return t;
}

// ---- typed construction ----
namespace {
cg_type *member_type(cg_node *l, cg_node *r, cg_symbol **msym) {
  cg_type *st = typeNoQual(l->t_type);
  if (!st || st->t_item != T_STRUCT || r->t_op != CONST || r->t_val < 0 ||
      (uint64_t)r->t_val >= vec_size(st->t_members))
    return typeVoid();
  cg_symbol *m = (cg_symbol *)vec_elementAt(st->t_members, (uint32_t)r->t_val);
  *msym = m;
  return typeQualify(m->s_type, typeQuals(l->t_type));
}

// The pointer arguments of a direct call give their targets to the
// callee's parameters, in argument order.
void call_arg_targets(cg_symbol *fn, cg_node *args) {
  if (!fn->s_paramlist || !args) return;
  struct Walk {
    cg_symbol *fn;
    uint32_t i;
  } w{fn, 0};
  callArgsEach(
      args,
      [](const cg_node *x, void *ctx) {
        Walk &w = *(Walk *)ctx;
        if (w.i >= vec_size(w.fn->s_paramlist)) return false;
        cg_symbol *p = (cg_symbol *)vec_elementAt(w.fn->s_paramlist, w.i++);
        if (x->t_point && typeIsPtr(p->s_type))
          pointAddTargetAt(symTarget(p), 1, x->t_point, x->t_level);
        return true;
      },
      &w);
}

// A use, from another file, of an object or function declared with the
// "__deprecated__" attribute warns once per place.
void deprecatedUse(const cg_node *e) {
  if (!e || e->t_op != ID || !e->t_sym || !symAttrTest(e->t_sym, "__deprecated__")) return;
  const cg_symbol *s = e->t_sym;
  const char *df = s->s_filename ? s->s_filename : "";
  if (!e->t_file || strcmp(df, e->t_file) == 0) return;
  alert_numOnce(1385, typeIsFtn(s->s_type) ? "function" : "variable", symCName(s), df,
                (unsigned)s->s_line);
}

// A struct type with a pointer somewhere among its members.
bool holds_pointers(cg_type *t) {
  cg_type *u = typeNoQual(t);
  return u && (u->t_flags & TF_HOLDSPTR);
}

// Makes the member records of every member of a struct below rec (and of
// the members of its struct members), as member selection would.
void member_records(cg_type *t, ptr_target *rec, uint32_t level, int depth = 0) {
  cg_type *u = typeNoQual(t);
  if (!u || u->t_item != T_STRUCT || !u->t_members || !rec || depth > 32) return;
  for (uint32_t i = 0; i < vec_size(u->t_members); i++) {
    cg_symbol *m = (cg_symbol *)vec_elementAt(u->t_members, i);
    ptr_target *mr = pointMember(m, rec, level ? level - 1 : 0);
    if (mr != rec) member_records(m->s_type, mr, 1, depth + 1);
  }
}

cg_type *call_type(cg_node *l) {
  cg_type *t = typeNoQual(l->t_type);
  if (t && t->t_item == T_PTR) t = typeNoQual(t->t_sub);
  if (t && t->t_item == T_FTN) return t->t_sub;
  return l->t_type;
}
} // namespace

// A record standing for struct objects: its value is what the pointer
// members of those objects hold, which have their declared width.
bool aggregate_record(ptr_target *rec) {
  auto isAggregate = [](const cg_symbol *s) {
    cg_type *t = s ? typeNoQual(s->s_type) : nullptr;
    while (t && t->t_item == T_ARRAY)
      t = typeNoQual(t->t_sub);
    return (t && t->t_item == T_STRUCT) || (s && (s->s_flags & SF_MEMBER));
  };
  if (!rec || isAggregate(rec->p_sym)) return true;
  if (!rec->p_objects || ptrset_queryEmpty(rec->p_objects)) return false;
  Vector *objs = ptrset_vector(rec->p_objects);
  bool any = false;
  for (uint32_t i = 0; !any && i < vec_size(objs); i++)
    any = isAggregate(((ptr_target *)vec_elementAt(objs, i))->p_sym);
  vec_destroy(objs);
  return any;
}

namespace {
// The sizeof of a step (i * s, s, either through conversions), or null.
cg_node *step_sizeof(cg_node *n, int depth) {
  if (!n || depth > 4) return nullptr;
  if (n->t_op == OP_SIZEOF) return n;
  if (n->t_op == CONV) return step_sizeof(n->t_left, depth + 1);
  if (n->t_op != OP_MUL) return nullptr;
  cg_node *s = step_sizeof(n->t_right, depth + 1);
  return s ? s : step_sizeof(n->t_left, depth + 1);
}

// The front end scales an index into pointers by sizeof of the pointer
// type, written as a bare type with no record: it would take the default
// width while the pointers it steps over are sized by their record. Once
// the graph is complete, such a sizeof under pointer arithmetic (p + i*s,
// p - i*s, p += s, p++, (p - q) / s) takes the width of the pointers p
// designates, as the indirection through p does.
void size_pointer_step(uint32_t op, cg_node *l, cg_node *r) {
  if (!pointGraphCompleted || !l || !r) return;
  cg_node *ptr = nullptr, *step = nullptr;
  switch (op) {
  case OP_PLUS:
    ptr = typeIsPtr(l->t_type) ? l : r;
    step = ptr == l ? r : l;
    break;
  case OP_MINUS:
  case OP_APLUS:
  case OP_AMINUS:
  case OP_POSTINC:
  case OP_POSTDEC:
    ptr = l;
    step = r;
    break;
  case OP_DIV:
    // A difference of pointers, each converted to an integer first.
    if (l->t_op == OP_MINUS) {
      cg_node *a = l->t_left, *b = l->t_right;
      while (a && a->t_op == CONV)
        a = a->t_left;
      while (b && b->t_op == CONV)
        b = b->t_left;
      if (a && b && typeIsPtr(b->t_type)) ptr = a;
    }
    step = r;
    break;
  default:
    return;
  }
  if (!ptr || !typeIsPtr(ptr->t_type) || !ptr->t_point) return;
  cg_type *to = typeNoQual(ptr->t_type)->t_sub;
  if (!to || !typeIsPtr(to)) return;
  step = step_sizeof(step, 0);
  if (!step || !step->t_left || step->t_left->t_op != TYPE || !typeIsPtr(step->t_left->t_type))
    return;
  ptr_target *rec = pointDeref(ptr->t_point, ptr->t_level, false);
  if (rec && !aggregate_record(rec))
    step->t_left->t_type = typeWithPtrSize(step->t_left->t_type, rec);
}
} // namespace

cg_node *buildtree(uint32_t op, cg_node *l, cg_node *r) {
  size_pointer_step(op, l, r);
  if ((op == OP_EQ || op == OP_NE) && l && r && typeSize(l->t_type) < typeSize(r->t_type)) {
    cg_node *t = l;
    l = r;
    r = t;
  }
  cg_node *n = nodeNew();
  n->t_op = op;
  if (l && l->t_comment) {
    n->t_comment = l->t_comment;
    l->t_comment = nullptr;
  } else if (r && r->t_comment) {
    n->t_comment = r->t_comment;
    r->t_comment = nullptr;
  }
  n->t_left = l;
  n->t_right = r;
  n->t_level = l ? l->t_level : 0;
  n->t_point = l && l->t_point ? l->t_point : r ? r->t_point : nullptr;
  deprecatedUse(l);
  deprecatedUse(r);
  uint32_t h = 0;
  if (l && l->t_height > h) h = l->t_height;
  if (r && r->t_height > h) h = r->t_height;
  n->t_height = h + 1;
  uint64_t dt = dopetab[op] & DOPTYPE;
  if (dt == DT_LOGICAL) {
    n->t_type = typeBasic("b");
    if (l) n->t_flag |= l->t_flag & NODENOWARN;
  } else if (dt == DT_VOID) {
    n->t_type = typeVoid();
  } else if (dt == DT_CONST || op == OP_SIZEOF) {
    n->t_type = typeBasic("l");
    if (op == OP_SIZEOF) return n;
  } else {
    n->t_type = l ? l->t_type : typeVoid();
  }
  switch (op) {
  case OP_SIZEOFT:
    n->t_type = typeForSizeArith(2, AR_UNSIGNED);
    break;
  case OP_ADDR: {
    cg_type *lt = l->t_type;
    cg_type *u = typeNoQual(lt);
    if (u && u->t_item == T_ARRAY) {
      uint64_t q = typeQuals(lt);
      while (u && u->t_item == T_ARRAY)
        u = u->t_sub;
      n->t_type = typeDerive(typeQualify(u, q), T_PTR);
    } else {
      n->t_type = typeDerive(lt, T_PTR);
    }
    n->t_level = l->t_level ? l->t_level - 1 : 0;
    if (l->t_op == ID && typeIsFtn(l->t_sym->s_type)) l->t_sym->s_track |= T_ADDR;
    if (l->t_op == ID) {
      n->t_point = symTargetAtLevel(l->t_sym);
      n->t_level = 0;
    } else if (l->t_op == CALL && l->t_left && l->t_left->t_op == ID) {
      n->t_point = symTargetAtLevel(paramAreaSym(l->t_left->t_sym));
      n->t_level = 0;
    } else {
      n->t_point = pointUpdated(l->t_point);
    }
    break;
  }
  case STAR: {
    cg_type *u = typeNoQual(l->t_type);
    if (u && (u->t_item == T_PTR || u->t_item == T_ARRAY)) n->t_type = u->t_sub;
    n->t_level = l->t_level + 1;
    n->t_point = l->t_point ? pointDeref(l->t_point, l->t_level, false) : nullptr;
    break;
  }
  case CONV:
    n->t_flag |= l->t_flag & NODENOWARN;
    n->t_type = r->t_type;
    if (l->t_op == CALL && l->t_point && l->t_left && l->t_left->t_op == ID &&
        (l->t_left->t_sym->s_track & TR_BUILTIN)) {
      // A variable-argument built-in's value keeps its record.
    } else if (typeIsPtr(n->t_type) && !typeIsPtr(l->t_type)) {
      // An integer as a pointer: the symbol standing for that address
      // (known for a constant, or a conversion of one) gives the record.
      cg_node *k = l->t_op == CONV && l->t_left && l->t_left->t_op == CONST ? l->t_left : l;
      bool known = k->t_op == CONST;
      uint64_t v = known ? (uint64_t)k->t_val : 0;
      uint32_t size = typeSize(l->t_type);
      if (known && typeArith(l->t_type) == AR_UNSIGNED && size && size < 8)
        v &= (1ull << (8 * size)) - 1;
      if (cg_symbol *a = symForAddress(v, n->t_type, l->t_type, known)) {
        l->t_point = n->t_point = symTargetAtLevel(a);
        l->t_level = n->t_level = 0;
      }
    }
    break;
  case MEMBER: {
    cg_symbol *m = nullptr;
    if (l->t_op == TYPE) {
      // A member offset: the constant becomes the member's byte offset.
      n->t_left = n->t_right = nullptr;
      nodeFree(n);
      cg_type *st = typeNoQual(l->t_type);
      int64_t off = 0;
      if (st && st->t_item == T_STRUCT && r->t_val >= 0 &&
          (uint64_t)r->t_val < vec_size(st->t_members))
        off = ((cg_symbol *)vec_elementAt(st->t_members, (uint32_t)r->t_val))->s_offset;
      r->t_val = off;
      treeFree(l);
      return r;
    }
    n->t_type = member_type(l, r, &m);
    n->t_sym = m;
    // A member of a struct stands for its own copy (the value of the
    // member: level 1); a member of a union for the union itself.
    if (l->t_point && m) {
      n->t_point = pointMember(m, l->t_point, l->t_level ? l->t_level - 1 : 0);
      if (n->t_point != l->t_point) n->t_level = 1;
    }
    break;
  }
  case COLON:
    l->t_other = r;
    r->t_other = l;
    if (typeIsPtr(n->t_type) && l->t_point && r->t_point) {
      // Either value: a record of its own that takes the targets of both.
      n->t_point = pointEither(l->t_point, l->t_level, r->t_point, r->t_level);
      n->t_level = 1;
    }
    break;
  case LABEL:
  case OP_ENDLABEL:
    if (l->t_op == ID && rd.curFunc &&
        (l->t_sym->s_storage == ST_PARAM || l->t_sym->s_storage == ST_AUTO) &&
        l->t_sym->s_basename == rd.curFunc->s_basename)
      l->t_sym = rd.curFunc;
    break;
  case OP_STRING: {
    cg_symbol *ss = symStringLit((uint32_t)l->t_val);
    n->t_left = nullptr;
    nodeFree(n);
    treeFree(l);
    return buildtree(OP_ADDR, nodeId(ss), nullptr);
  }
  case OP_SEQ:
  case OP_SEQCALL:
    n->t_type = r->t_type;
    n->t_level = r->t_level;
    break;
  case OP_COND:
    if (l->t_op == CONST && r->t_op == COLON) {
      cg_node *keep = l->t_val ? r->t_left : r->t_right;
      treeFree(l->t_val ? r->t_right : r->t_left);
      r->t_left = r->t_right = nullptr;
      nodeFree(r);
      nodeFree(l);
      n->t_left = n->t_right = nullptr;
      nodeFree(n);
      return keep;
    }
    n->t_type = r->t_type;
    break;
  case CALL:
    n->t_type = call_type(l);
    if (l->t_op == ID) l->t_sym->s_track |= TR_CALLED;
    n->t_point = nullptr;
    if (l->t_op == ID && (l->t_sym->s_track & TR_BUILTIN)) {
      // va_start's value points into the current function's parameter
      // area; va_arg's into what its list pointer reaches.
      const char *name = symGetName(l->t_sym);
      if (!strcmp(name, "___va_start") && rd.curFunc) {
        n->t_point = symTarget(paramAreaSym(rd.curFunc));
        n->t_level = 0;
      } else if (!strcmp(name, "___va_arg") && r && r->t_op == COMMA && r->t_left &&
                 r->t_left->t_op == ARGRV && r->t_left->t_left) {
        n->t_point = r->t_left->t_left->t_point;
        n->t_level = r->t_left->t_left->t_level;
      }
      break;
    }
    if (l->t_op == ID && typeIsFtn(l->t_sym->s_type)) {
      call_arg_targets(l->t_sym, r);
      n->t_point = symTarget(funcSpSym(l->t_sym));
      n->t_level = 1;
    }
    break;
  case OP_RETURN:
    if (l->t_op == ID) l->t_sym->s_flags |= SF_RETURNED;
    if (rd.curFunc && typeIsFtn(rd.curFunc->s_type))
      n->t_type = typeNoQual(rd.curFunc->s_type)->t_sub;
    n->t_point = nullptr;
    if (rd.curFunc && typeIsFtn(rd.curFunc->s_type) && typeIsPtr(n->t_type)) {
      // A returned pointer: the return-value carriers receive its targets.
      n->t_point = symTarget(funcSpSym(rd.curFunc));
      if (l->t_point) {
        pointAddTargetAt(n->t_point, 1, l->t_point, l->t_level);
        pointAddTargetAt(symTarget(paramAreaSym(rd.curFunc)), 1, l->t_point, l->t_level);
      }
      n->t_level = 1;
    }
    break;
  case OP_SWITCH:
    if (typeSize(l->t_type) == 0) {
      uint8_t cls = typeArith(l->t_type);
      cg_type *t1 = typeForSizeArith(1, cls == AR_LOGICAL ? (uint8_t)AR_UNSIGNED : cls);
      if (t1) {
        n->t_left = buildtree(CONV, l, nodeNewType(t1));
        n->t_type = t1;
      }
    }
    break;
  case ASSIGN:
  case OP_INITASSIGN:
    if (l->t_point && r->t_point && (typeIsPtr(l->t_type) || typeIsPtr(r->t_type)))
      pointAddTargetAt(l->t_point, l->t_level, r->t_point, r->t_level);
    if (l->t_point && r->t_point && typeIsStruct(l->t_type) && holds_pointers(l->t_type)) {
      // A structure copied whole: both sides get their member copies, and
      // the edge links the destination's copies to the source's.
      pointAddTargetAt(l->t_point, l->t_level, r->t_point, r->t_level);
      member_records(l->t_type, l->t_point, l->t_level);
      member_records(r->t_type, r->t_point, r->t_level);
    }
    break;
  case OP_PLUS:
    if (!typeIsPtr(l->t_type) && r && typeIsPtr(r->t_type) && r->t_point) {
      n->t_point = r->t_point;
      n->t_level = r->t_level;
    }
    break;
  case CALLARGS:
    n->t_args = vec_newDefault();
    break;
  default:
    break;
  }
  // After completion a pointer value is as wide as its record's targets
  // need. A member keeps its declared width (its record is its
  // aggregate's), and so do call results and returned values, which take
  // the function's declared return type.
  switch (op) {
  case OP_ADDR:
  case STAR:
  case CONV:
  case COLON:
  case OP_COND:
    if (pointGraphCompleted && !aggregate_record(n->t_point))
      n->t_type = typeWithPtrSize(n->t_type, n->t_point);
    break;
  default:
    break;
  }
  return n;
}

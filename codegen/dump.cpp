// The program dump.
#include "dump.h"
#include "alert.h"
#include "config.h"
#include "fold.h"
#include "node.h"
#include "ptrgraph.h"
#include "reader.h"
#include "space.h"
#include "strcache.h"
#include "sym.h"
#include "types.h"
#include <cstring>
#include <string>

namespace {
// Only four classes have names of their own here. Whatever other class value a symbol carries
// prints as "ref", so that word does not identify a single class.
const char *class_name(char c) {
  switch (c) {
  case C_VAR:
    return "var";
  case C_SDECL:
    return "tag";
  case C_EDECL:
    return "enum";
  case C_TYPENAME:
    return "typedef";
  default:
    return "ref";
  }
}

const char *storage_name(uint32_t s) {
  switch (s) {
  case ST_PARAM:
    return "param";
  case ST_AUTO:
    return "auto";
  case ST_GLOBAL:
    return "extern";
  case ST_STATIC:
    return "static";
  default:
    return "-";
  }
}

// Prefix tokens: each node is its token (or leaf) followed by its type.
void node_text(const cg_node *n, std::string &out, int depth) {
  // Every path, this one included, appends a leading space before anything else. Callers that skip
  // the first character with c_str() + 1 therefore stay within the string.
  if (!n) {
    out += " <null>";
    return;
  }
  if (depth > 2000) {
    out += " ...";
    return;
  }
  out.push_back(' ');
  switch (n->t_op) {
  case ID:
    out += n->t_sym ? n->t_sym->s_basename : "?";
    break;
  case CONST:
    out += std::to_string(n->t_val);
    break;
  case FCONST:
    // The leading dot is the form read_node accepts for a floating constant, and 17 significant
    // digits are enough to restore a double exactly.
    out += cache_sprintf(".%.17g", n->t_fval);
    break;
  case TYPE:
    out += "'";
    out += typeString(n->t_type);
    // Type and asm nodes return early, so they get no target list, no backquoted type suffix and
    // no operands.
    return;
  case OP_ASM: {
    std::string t = n->t_text ? n->t_text : "";
    // readInlineAsm ends its text with a newline. Stripping it keeps the statement's closing
    // bracket on the same line.
    while (!t.empty() && t.back() == '\n')
      t.pop_back();
    out += "[; \"" + t + "\"";
    return;
  }
  default:
    out += opnames[n->t_op];
  }
  if (n->t_point && n->t_type && typeIsPtr(n->t_type))
    out += cache_sprintf("{%s}", pointTargetsString(n->t_point));
  if (n->t_type) {
    out.push_back('`');
    out += typeString(n->t_type);
  }
  if (n->t_op == MEMBER && n->t_sym) out += "{" + std::string(n->t_sym->s_basename) + "}";
  // The arity decides how far to descend: one operand for UNARY, two for BINARY, and none for
  // other kinds even if their operand pointers are set. A missing operand still prints as <null>,
  // so the prefix form keeps its shape.
  uint64_t ar = opArity(n->t_op);
  if (ar == UNARY || ar == BINARY) node_text(n->t_left, out, depth + 1);
  if (ar == BINARY) node_text(n->t_right, out, depth + 1);
}

void dump_symbols(FILE *out) {
  fprintf(out, "symbols\n");
  Vector *all = symAll();
  for (uint32_t i = 0; i < vec_size(all); i++) {
    cg_symbol *s = (cg_symbol *)vec_elementAt(all, i);
    if (s->s_flags & SF_BUILTIN) continue;
    fprintf(out, "  %u %s lex=%s", s->s_serial, s->s_basename ? s->s_basename : "-",
            s->s_lexname ? s->s_lexname : "-");
    // This compares pointers, not characters: c= is left out when both fields hold the very same
    // string.
    if (s->s_realname && s->s_realname != s->s_lexname) fprintf(out, " c=%s", s->s_realname);
    fprintf(out, " %s %s level=%u flags=0x%llx type=%s", class_name(s->s_class),
            storage_name(s->s_storage), s->s_level, (unsigned long long)s->s_flags,
            typeString(s->s_type));
    fprintf(out, " size=%u", typeSize(s->s_type));
    if (s->s_space) fprintf(out, " space=%s", s->s_space->v_name);
    if (s->s_flags & SF_ABSADDR) fprintf(out, " addr=%llu", (unsigned long long)s->s_absaddr);
    if (s->s_basis)
      fprintf(out, " at=%s+%llu", s->s_basis->s_basename, (unsigned long long)s->s_basisoff);
    // For these variables s_offset is printed as a label number, and zero means there is none to
    // show. dump_layouts prints the same field of a struct member as its offset.
    if ((s->s_storage == ST_GLOBAL || s->s_storage == ST_STATIC) && s->s_class == C_VAR &&
        s->s_offset)
      fprintf(out, " label=%u", s->s_offset);
    if (s->s_owner) fprintf(out, " owner=%s", s->s_owner->s_basename);
    if (s->s_section) fprintf(out, " section=%s", s->s_section);
    if (s->s_init) {
      std::string t;
      node_text(s->s_init, t, 0);
      fprintf(out, " init=[%s ]", t.c_str() + 1);
    }
    if (s->s_initlist) fprintf(out, " initlist=%u", vec_size(s->s_initlist));
    fprintf(out, " at %s:%u\n", s->s_filename && *s->s_filename ? s->s_filename : "-", s->s_line);
  }
}

void dump_layouts(FILE *out) {
  fprintf(out, "layouts\n");
  Vector *all = symAll();
  for (uint32_t i = 0; i < vec_size(all); i++) {
    cg_symbol *s = (cg_symbol *)vec_elementAt(all, i);
    if (s->s_class != C_SDECL && s->s_class != C_EDECL) continue;
    cg_type *t = typeNoQual(s->s_type);
    // Unions pass this test too, since they are T_STRUCT types told apart by the TF_UNION flag.
    if (!t || (t->t_item != T_STRUCT && t->t_item != T_ENUM)) continue;
    fprintf(out, "  %s %s size=%u%s\n", s->s_class == C_SDECL ? "struct" : "enum", s->s_basename,
            t->t_size, t->t_flags & TF_UNION ? " union" : "");
    for (uint32_t j = 0; j < vec_size(t->t_members); j++) {
      cg_symbol *m = (cg_symbol *)vec_elementAt(t->t_members, j);
      // An enumerator keeps its value in s_absaddr, printed as signed. It has no offset or type
      // line, hence the early continue.
      if (s->s_class == C_EDECL) {
        fprintf(out, "    %s = %lld\n", m->s_basename ? m->s_basename : "-",
                (long long)m->s_absaddr);
        continue;
      }
      fprintf(out, "    %s offset=%u", m->s_basename, m->s_offset);
      // Width comes first, then position: a 3-bit field at bit 5 prints bits=3@5.
      if (m->s_bitfield) fprintf(out, " bits=%u@%u", m->s_bitwidth, m->s_bitpos);
      fprintf(out, " type=%s\n", typeString(m->s_type));
    }
  }
}

void dump_spaces(FILE *out) {
  fprintf(out, "spaces\n");
  Vector *v = spaceAll();
  for (uint32_t i = 0; i < vec_size(v); i++) {
    varspace *s = (varspace *)vec_elementAt(v, i);
    fprintf(out, "  %s number=%d parent=%s base=0x%X size=%u bank=%d used=%u\n", s->v_name,
            s->v_space, s->v_parent ? s->v_parent->v_name : "-", s->v_base, s->v_size, s->v_bank,
            varspaceUsed(s));
  }
}

void dump_strings(FILE *out) {
  fprintf(out, "strings\n");
  auto one = [&](cg_strlit *s) {
    fprintf(out, "  STR_%u len=%u", s->number, s->length);
    // A literal with a host is described as a position inside another one: host 3 and offset 2
    // print tail-of=STR_3+2. Its own bytes are still listed in full.
    if (s->host) fprintf(out, " tail-of=STR_%u+%u", s->host->number, s->offset);
    fprintf(out, " bytes=");
    // Bytes are decimal and separated by commas, so 65, 66, 0 prints 65,66,0. A zero length leaves
    // nothing after "bytes=".
    for (uint32_t i = 0; i < s->length; i++)
      fprintf(out, "%s%u", i ? "," : "", s->bytes[i]);
    fprintf(out, "\n");
  };
  for (uint32_t i = 0; i < vec_size(rd.strings); i++)
    one((cg_strlit *)vec_elementAt(rd.strings, i));
  for (uint32_t i = 0; i < vec_size(rd.sharedStrings); i++)
    one((cg_strlit *)vec_elementAt(rd.sharedStrings, i));
}

void dump_config(FILE *out) {
  fprintf(out, "config\n");
  configWrite(out, 1);
}

void dump_functions(FILE *out) {
  fprintf(out, "functions\n");
  for (uint32_t i = 0; i < vec_size(rd.functions); i++) {
    cg_symbol *f = (cg_symbol *)vec_elementAt(rd.functions, i);
    fprintf(out, "  function %s type=%s area=%s block=%s return=%s`%s\n", f->s_basename,
            typeString(f->s_type), f->s_area ? f->s_area->s_basename : "-",
            f->s_block ? f->s_block->s_basename : "-", f->s_sp ? f->s_sp->s_basename : "-",
            f->s_sp ? typeString(f->s_sp->s_type) : "-");
    // The list pointer is tested in the loop condition, so a function without a parameter list
    // prints no param lines.
    for (uint32_t j = 0; f->s_paramlist && j < vec_size(f->s_paramlist); j++) {
      cg_symbol *p = (cg_symbol *)vec_elementAt(f->s_paramlist, j);
      // A negative s_paroff means the parameter has no offset to show, so W is printed instead.
      if (p->s_paroff < 0)
        fprintf(out, "    param %s W\n", p->s_basename);
      else
        fprintf(out, "    param %s offset=%d\n", p->s_basename, p->s_paroff);
    }
    if (!f->s_func) continue;
    // buildtree reads rd.curFunc for the type of a return, the parameter area behind va_start and
    // labels that name the function. It must be set before the first tree is built, and it is
    // cleared after the last.
    rd.curFunc = f;
    Vector *seqs = f->s_func->f_seqs;
    for (uint32_t j = 0; j < vec_size(seqs); j++) {
      // treeFromSeq builds new nodes and leaves the stored sequence as it was. Building is not
      // passive, though: buildtree also records pointer targets for assignments, call arguments
      // and returns.
      cg_node *t = treeFromSeq((Vector *)vec_elementAt(seqs, j));
      t = foldTree(t);
      t = treeRewrite(t);
      Vector *list = vec_newDefault();
      // Lowering can put several trees in the list for one sequence. Each is printed as its own [e
      // ...] line and freed in the loop below, before the list itself is destroyed.
      treeLowerInto(t, list);
      for (uint32_t k = 0; k < vec_size(list); k++) {
        cg_node *s = (cg_node *)vec_elementAt(list, k);
        std::string text;
        node_text(s, text, 0);
        fprintf(out, "    [e%s ]\n", text.c_str());
        treeFree(s);
      }
      vec_destroy(list);
    }
    rd.curFunc = nullptr;
  }
}
} // namespace

const char *dumpTreeText(const cg_node *t) {
  std::string text;
  node_text(t, text, 0);
  // The text is a local string, so its characters must go to the string cache before returning.
  // The + 1 drops the leading space from node_text.
  return cache_string(text.c_str() + 1);
}

namespace {
// The pointer graph completed as the whole-program step completes it,
// then every record taking part with all its targets.
void dump_pointers(FILE *out) {
  fprintf(out, "pointers\n");
  pointGlobalAddProgram();
  uint32_t rounds = 1;
  // Rounds counts the calls made: if the third call is the first to return false, rounds is 3. The
  // limit stops the loop after 99 calls even if the last one still returned true.
  while (pointGraphComplete() && rounds < 99)
    rounds++;
  // From here on buildtree sizes pointer values by their records' targets, so a tree built later
  // can get different types from one built before.
  pointGraphCompleted = true;
  fprintf(out, "  edges=%u rounds=%u\n", pointEdgeCount(), rounds);
  Vector *recs = ptrset_vector(pointGlobalSet());
  for (uint32_t i = 0; i < vec_size(recs); i++) {
    ptr_target *r = (ptr_target *)vec_elementAt(recs, i);
    // Records without a symbol have no name to print and are skipped, though a target without one
    // still appears as "?" in another record's list.
    if (!r->p_sym) continue;
    std::string names;
    Vector *ts = ptrset_vector(r->p_pointees);
    for (uint32_t j = 0; j < vec_size(ts); j++) {
      ptr_target *t = (ptr_target *)vec_elementAt(ts, j);
      names += j ? "," : "";
      names += t->p_sym ? t->p_sym->s_basename : "?";
    }
    vec_destroy(ts);
    fprintf(out, "  %s targets=(%s) maxsize=%u size=%u\n", r->p_sym->s_basename, names.c_str(),
            r->p_maxsize, pointSize(r));
  }
  vec_destroy(recs);
}
} // namespace

// The order matters at the end. dump_functions builds its trees while the pointer graph is still
// open, and dump_pointers then completes the graph and sets pointGraphCompleted. Running the
// pointers first would change the pointer types shown in the function trees.
void dumpProgram(FILE *out) {
  dump_symbols(out);
  dump_layouts(out);
  dump_spaces(out);
  dump_strings(out);
  dump_config(out);
  dump_functions(out);
  dump_pointers(out);
}

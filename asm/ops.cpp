// Op lists: op records from a free list, list editing, label references,
// comments attached to ops and the summary comments of a source file.
#include "ops.h"
#include "alert.h"
#include "driver.h"
#include "input.h"
#include "strcache.h"
#include "symbols.h"
#include "tokens.h"
#include "vector.h"
#include <cstring>

// Builds and edits the doubly linked op lists that hang between the head and tail of a psect node.
// New ops take their positions and flags from the shared opctx, and comment lines wait in a
// pending list until the next op is made. Released ops go back to a free list, after their
// comments have moved to the following op. Label ops carry lists of the jumps that target them;
// these must be rebuilt before unused labels are removed.
op_context opctx;

// Chained through op_prev; ops on it have op_serial 0.
static asm_op *op_freelist;
static uint32_t op_freecount;
static uint32_t op_serialno;
static Vector *op_pending;
static Vector *op_lines;
static FILE *op_summary;

// With an empty free list, a block of 64 is allocated: 63 go on the list and the last one is
// returned, so op_freecount becomes 63.
asm_op *op_new(void) {
  asm_op *op = op_freelist;
  if (op) {
    op_freelist = op->op_prev;
    op_freecount--;
  } else {
    asm_op *block = (asm_op *)xmalloc(sizeof(asm_op) * 64);
    for (int i = 0; i < 63; i++) {
      block[i].op_prev = op_freelist;
      op_freelist = &block[i];
      op_freecount++;
    }
    op = &block[63];
  }
  // A recycled op still holds its old fields and the free-list link in op_prev.
  memset(op, 0, sizeof *op);
  op->op_file = opctx.file;
  op->op_line = opctx.line;
  if (opctx.cfile) {
    op->op_cfile = opctx.cfile;
    op->op_cline = opctx.cline;
  } else if (opctx.line_info) {
    op->op_cfile = opctx.file;
    op->op_cline = opctx.line;
  }
  // Comments gathered since the last op belong to this one; clearing the list keeps them from
  // being attached twice.
  if (op_pending) {
    op->op_comment = vec_copy(op_pending);
    vec_destroy(op_pending);
    op_pending = nullptr;
  }
  if (opctx.volatile_mark) op->op_flags |= OP_VOLATILE;
  if (opctx.volsfr_mark) op->op_flags |= OP_VOLATILE | OP_VOLSFR;
  if (opctx.asis_mark) {
    op->op_flags |= OP_ASIS;
    op->op_file = opctx.cfile;
    op->op_line = opctx.cline;
  }
  op->op_msgfile = in_file;
  op->op_msgline = in_line;
  // Counting starts at 1, which leaves 0 to mark a released op.
  op->op_serial = ++op_serialno;
  return op;
}

void op_report_at(const asm_op *op, bool c_position) {
  const char *file = op->op_file;
  int64_t line = op->op_line;
  if (c_position && op->op_cfile) {
    file = op->op_cfile;
    line = op->op_cline;
  }
  if (!line) {
    file = op->op_msgfile;
    line = op->op_msgline;
  }
  alert_use_cposition(file, line);
}

void op_link(asm_op *p, asm_op *n) {
  n->op_next = p->op_next;
  n->op_prev = p;
  if (p->op_next) p->op_next->op_prev = n;
  p->op_next = n;
  n->op_psect = p->op_psect;
}

// p must be linked already and not null. While listing without optimisation, the first op of an
// input line gets a source line record; otherwise an op without a C position inherits the one of
// p.
asm_op *op_insert_after(asm_op *p, asm_op *n) {
  op_link(p, n);
  if (opctx.listing && !opctx.optimise) {
    asm_srcline *last = op_lines && vec_size(op_lines) ? (asm_srcline *)vec_top(op_lines) : nullptr;
    // One input line may yield several ops; only the first is recorded, so the listing shows the
    // text once.
    if (last && last->line == (uint32_t)opctx.input_line) return n;
    if (opctx.file && *opctx.file && opctx.input_line != 0) {
      asm_srcline *r = (asm_srcline *)xmalloc(sizeof(asm_srcline));
      r->file = opctx.file;
      r->line = (uint32_t)opctx.input_line;
      r->first = n;
      r->offset = 0;
      r->text =
          opctx.line_text && *opctx.line_text ? cache_sprintf("%s\n", opctx.line_text) : nullptr;
      r->expanded = opctx.expanded;
      if (!op_lines) op_lines = vec_newDefault();
      vec_add(op_lines, r);
      n->op_srcline = r;
    }
  } else if (!n->op_cfile) {
    n->op_cfile = p->op_cfile;
    n->op_cline = p->op_cline;
  }
  return n;
}

asm_op *op_append(asm_symbol *psect, asm_op *n) {
  return op_insert_after(ps_end(psect)->op_prev, n);
}

Vector *op_srclines(void) {
  return op_lines;
}

// The op's own links stay as they were, so op_release can still be followed by a reuse of op_prev
// for the free list.
void op_unlink(asm_op *op) {
  if (op->op_prev) op->op_prev->op_next = op->op_next;
  if (op->op_next) op->op_next->op_prev = op->op_prev;
}

bool op_is_label(const asm_op *op) {
  return op->op_kind == TK_IDENT;
}

void op_addref(asm_op *op, asm_op *label) {
  if (!label->op_refs) label->op_refs = vec_newDefault();
  vec_addNotPresent(label->op_refs, op);
}

void op_dropref(asm_op *op, asm_op *label) {
  if (label->op_refs) vec_remove(label->op_refs, op);
}

// Takes the op out of its target label's reference list first, since a pointer left there would
// soon name a recycled op.
int op_release(asm_op *op) {
  asm_op *t = jump_target(op);
  if (t && t->op_refs) vec_remove(t->op_refs, op);
  if (op->op_comment) {
    // Comments outlive their op: they are added behind those of the next op, and are lost only
    // when there is none.
    asm_op *next = op->op_next;
    if (next) {
      if (!next->op_comment) next->op_comment = vec_newDefault();
      for (uint32_t i = 0; i < vec_size(op->op_comment); i++)
        vec_add(next->op_comment, cache_string((const char *)vec_elementAt(op->op_comment, i)));
    }
    vec_destroy(op->op_comment);
    op->op_comment = nullptr;
  }
  op_unlink(op);
  // op_release_linked and remove_label test this, so a second release does not put the op on the
  // free list twice.
  op->op_serial = 0;
  op->op_prev = op_freelist;
  op_freelist = op;
  op_freecount++;
  return 1;
}

int op_release_linked(asm_op *op) {
  return op->op_serial ? op_release(op) : 0;
}

// Reuses a label standing directly before op. Otherwise op needs a predecessor, as the new label
// is inserted after it.
asm_op *op_labelbefore(asm_op *op) {
  if (op->op_prev && op_is_label(op->op_prev)) return op->op_prev;
  asm_op *n = op_new();
  op_insert_after(op->op_prev, n);
  asm_symbol *s = sym_newlabel();
  n->op_label = s;
  s->s_defop = n;
  n->op_kind = TK_IDENT;
  if (s->s_refcnt == 0) s->s_refcnt = 1;
  n->op_flags |= OP_REACHED;
  return n;
}

void build_refs(psect_node *node) {
  for (asm_op *op = node->pn_head.op_next; op && op != &node->pn_tail; op = op->op_next) {
    if (asm_op *t = jump_target(op)) op_addref(op, t);
    if (op_is_label(op) && op->op_label) {
      uint64_t f = op->op_label->s_flags;
      if ((f & S_GLOBAL) && !(f & (S_UNDEF | S_GLOBALSEEN))) op->op_label->s_flags |= S_GLOBALSEEN;
    }
  }
}

// Clearing and building are separate passes because a jump may target a label in another psect; in
// a single pass, clearing a later psect would erase references just added from an earlier one.
void rebuild_all_refs(void) {
  for (uint32_t i = 0; ps_list && i < vec_size(ps_list); i++)
    clear_refs((psect_node *)vec_elementAt(ps_list, i));
  for (uint32_t i = 0; ps_list && i < vec_size(ps_list); i++)
    build_refs((psect_node *)vec_elementAt(ps_list, i));
}

void clear_refs(psect_node *node) {
  for (asm_op *op = node->pn_head.op_next; op && op != &node->pn_tail; op = op->op_next)
    if (op->op_refs) {
      vec_destroy(op->op_refs);
      op->op_refs = nullptr;
    }
}

bool label_protected(const asm_symbol *s) {
  return cache_hasPrefix(s->s_name, "__end_of_") || cache_hasPrefix(s->s_name, "__ccov");
}

// Returns 1 only when the op was released. A protected label is left untouched, while for others
// the symbol becomes undefined and loses its link to the op.
int remove_label(asm_op *label) {
  asm_symbol *s = label->op_label;
  if (!s || label_protected(s)) return 0;
  s->s_flags |= S_UNDEF;
  s->s_defop = nullptr;
  s->s_refcnt = 0;
  if (label->op_refs) {
    vec_destroy(label->op_refs);
    label->op_refs = nullptr;
  }
  return label->op_serial ? op_release(label) : 0;
}

// Relies on current reference lists: a label with a missing or empty list counts as unused. The
// next op is fetched before the current one can be released.
uint32_t remove_unused_labels(psect_node *node, bool (*keep)(const asm_symbol *)) {
  uint32_t count = 0;
  for (asm_op *op = node->pn_head.op_next, *next; op && op != &node->pn_tail; op = next) {
    next = op->op_next;
    if (!op_is_label(op) || (op->op_flags & (OP_ASIS | OP_VOLSFR)) || !op->op_label) continue;
    if ((op->op_label->s_flags & (S_GLOBALSEEN | S_GLOBAL)) || (keep && keep(op->op_label)))
      continue;
    if (op->op_refs && vec_size(op->op_refs)) continue;
    count += (uint32_t)remove_label(op);
  }
  return count;
}

void append_comments(asm_op *from, asm_op *to) {
  if (!from->op_comment) return;
  if (!to->op_comment) to->op_comment = vec_newDefault();
  vec_addAll(to->op_comment, from->op_comment);
}

// Replaces the comments of to, unlike append_comments. The two ops must differ, because the old
// list is dropped before the copy.
void copy_comments(asm_op *to, asm_op *from) {
  drop_comments(to);
  if (from->op_comment) to->op_comment = vec_copy(from->op_comment);
}

void drop_comments(asm_op *op) {
  if (op->op_comment) vec_destroy(op->op_comment);
  op->op_comment = nullptr;
}

void each_comment(asm_op *op, void (*fn)(const char *)) {
  if (!op->op_comment) return;
  for (uint32_t i = 0; i < vec_size(op->op_comment); i++)
    fn((const char *)vec_elementAt(op->op_comment, i));
}

bool has_comments(asm_op *op) {
  return op->op_comment && vec_size(op->op_comment);
}

void clear_pending_comments(void) {
  if (op_pending) vec_destroy(op_pending);
  op_pending = nullptr;
}

// Lines starting with ";!" go to the summary file; others wait for the next op_new.
void list_comment(const char *text) {
  if (text[0] == ';' && text[1] == '!') {
    if (!op_summary) {
      // An anonymous file made and opened in one step: no name exists
      // that another process could swap between creation and opening.
      op_summary = tmpfile();
      if (!op_summary) alert_num(2082);
    }
    fprintf(op_summary, "%s\n", text);
    return;
  }
  if (!op_pending) op_pending = vec_newDefault();
  // A newline entry opens each group: two comment lines give three entries.
  if (vec_size(op_pending) == 0) vec_add(op_pending, "\n");
  vec_add(op_pending, cache_sprintf("%s\n", text));
}

// Rewinding first lets the summary be written more than once. Lines reach sink with their newline.
void write_summary_comments(bool strip, void (*sink)(const char *line)) {
  if (!op_summary || !sink) return;
  rewind(op_summary);
  char line[4096];
  while (fgets(line, sizeof line, op_summary)) {
    const char *p = line;
    // ";! total" becomes " total"; the test of line[1] keeps a lone ";" from being stepped past
    // its end.
    if (strip && line[0] == ';') p = line[1] ? line + 2 : line + 1;
    sink(p);
  }
}

// Labels and TK_NUMBER ops between are passed over, so in the sequence skip, label, goto the goto
// counts as guarded. An op of kind 0 ends the walk with false.
bool skip_guarded(const asm_op *op) {
  const asm_op *p = op->op_prev;
  while (p && p->op_kind && (op_is_label(p) || p->op_kind == TK_NUMBER))
    p = p->op_prev;
  return p && p->op_kind && op_is_skip(p);
}

// Undoes what op_new took from the context, flags and pending comments, but keeps the source
// positions.
asm_op *op_fresh(int kind) {
  asm_op *op = op_new();
  op->op_kind = (uint32_t)kind;
  op->op_flags = 0;
  drop_comments(op);
  return op;
}

// Psect names are compared separately from the symbol lookup, so a name is free only if both miss.
bool name_in_use(const char *name) {
  if (sym_find(name)) return true;
  for (uint32_t i = 0; ps_list && i < vec_size(ps_list); i++)
    if (strcmp(((psect_node *)vec_elementAt(ps_list, i))->pn_psect->s_name, name) == 0) return true;
  return false;
}

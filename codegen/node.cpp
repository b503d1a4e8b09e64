// The operator table and the node pool.
#include "node.h"
#include "alert.h"
#include "ptrgraph.h"
#include "strcache.h"
#include "types.h"
#include <cstdlib>
#include <cstring>

// clang-format off
const char *const opnames[OP_COUNT] = {
  "", "!", "!=", "#", "#T", "$", "$U", "$UE", "%", "&", "&&", "&U", "(", "(.", "(1", "(2", "(3",
  "(4", ")", "*", "*U", "+", "++", "+U", ",", "-", "--", "->", "-U", ".", "..", "/", ":", ":=",
  ":U", ":UE", ":s", ";", ";;", "<", "<<", "<=", "=", "=%", "=&", "=*", "=+", "=-", "=/", "=<<",
  "==", "=>>", "=^", "=|", ">", ">=", ">>", "?", "@", "[;", "[\\", "[a", "[c", "[e", "[f", "[i",
  "[n", "[p", "[s", "[t", "[u", "[v", "[x", "^", "{", "|", "||", "}", "~", "RECIP", "TYPE", "ID",
  "CONST", "FCONST", "REG", "INAREG", "BITFIELD", "CALLARGS", "CALLZAP", "CALLRESULT", ";(",
  "Literal", "<<>=", ">><=", "Push", "Pushsp",
};

// Runs parallel to opnames: both tables are sized by OP_COUNT and go by position, so entry 21 here
// belongs to "+", entry 21 there. A new operator needs an entry at the same place in both; an
// entry left out shifts the later ones and leaves a zero at the end without a compile error.
const uint64_t dopetab[OP_COUNT] = {
  0x0000C, 0x00627, 0x00068, 0x00004, 0x00014, 0x0C208, 0x0C004, 0x0C004, 0x00408, 0x12C48,
  0x04328, 0x00004, 0x0C008, 0x04004, 0x04004, 0x04004, 0x04004, 0x04004, 0x0C004, 0x12848,
  0x00004, 0x12849, 0x08008, 0x00004, 0x0C008, 0x10808, 0x08008, 0x00208, 0x00807, 0x00008,
  0x00030, 0x10408, 0x04008, 0x08008, 0x0C004, 0x0C004, 0x04004, 0x00108, 0x0000C, 0x00028,
  0x10888, 0x00028, 0x08008, 0x08008, 0x08808, 0x08808, 0x08808, 0x08808, 0x08008, 0x08888,
  0x00068, 0x08088, 0x08808, 0x08808, 0x00028, 0x00028, 0x10488, 0x04308, 0x0C004, 0x08030,
  0x0C008, 0x0000C, 0x0000C, 0x0000C, 0x0000C, 0x0000C, 0x0000C, 0x0000C, 0x0000C, 0x0000C,
  0x0000C, 0x0000C, 0x0000C, 0x12C48, 0x0000C, 0x12C48, 0x04328, 0x0000C, 0x00807, 0x00004,
  0x00000, 0x00002, 0x00010, 0x00010, 0x00002, 0x04004, 0x00004, 0x0C004, 0x0C004, 0x0C000,
  0x04108, 0x00000, 0x08008, 0x08008, 0x0C004, 0x0C000,
};
// clang-format on

bool treeChanged;
const char *node_curFile = "";
uint32_t node_curLine;

namespace {
// Freed nodes wait here for reuse, chained through t_left.
cg_node *free_list;
uint64_t serial_counter;

// Reuses the most recently freed node before allocating, and stamps it with the current source
// position. The serial is always new, so a recycled node can be told from its former self.
cg_node *take(void) {
  cg_node *n = free_list;
  if (n) {
    // The link has to be read before the memset below wipes it.
    free_list = n->t_left;
    memset(n, 0, sizeof *n);
  } else {
    n = (cg_node *)xmalloc(sizeof(cg_node));
  }
  n->t_flag = NODEINUSE;
  n->t_file = node_curFile;
  n->t_line = node_curLine;
  n->t_serial = ++serial_counter;
  return n;
}

// Leaves out t_serial, so the copy keeps its own, and t_args, because nodeFree destroys that
// vector and two nodes must not own the same one. The child links are copied as plain pointers.
void copy_fields(cg_node *d, const cg_node *s) {
  d->t_op = s->t_op;
  d->t_flag = s->t_flag;
  d->t_height = s->t_height;
  d->t_val = s->t_val;
  d->t_file = s->t_file;
  d->t_line = s->t_line;
  d->t_funptr = s->t_funptr;
  d->t_level = s->t_level;
  d->t_point = s->t_point;
  d->t_left = s->t_left;
  d->t_right = s->t_right;
  d->t_sym = s->t_sym;
  d->t_fval = s->t_fval;
  d->t_member = s->t_member;
  d->t_label = s->t_label;
  d->t_other = s->t_other;
  d->t_comment = s->t_comment;
  d->t_type = s->t_type;
  if (s->t_op == OP_ASM && s->t_text) d->t_text = cache_string(s->t_text);
}
} // namespace

uint64_t nodeSerialCount(void) {
  return serial_counter;
}

cg_node *nodeNew(void) {
  // Nothing here clears the flag, so code that wants to detect a change resets it first.
  treeChanged = true;
  return take();
}

cg_node *nodeNewType(cg_type *type) {
  // Calls take directly, so making a type node does not raise treeChanged.
  cg_node *n = take();
  n->t_op = TYPE;
  n->t_type = type;
  n->t_height = 1;
  return n;
}

cg_node *nodeConst(int64_t value) {
  cg_node *n = nodeNew();
  n->t_op = CONST;
  n->t_val = value;
  n->t_type = typeBasic("l");
  n->t_height = 1;
  return n;
}

cg_node *nodeFconst(double value, cg_type *type) {
  cg_node *n = nodeNew();
  n->t_op = FCONST;
  n->t_fval = value;
  n->t_type = type ? type : typeBasic("d");
  n->t_height = 1;
  return n;
}

// With value 3 and a floating type the node becomes an FCONST with t_fval 3.0; for other types
// constValueFor adjusts the value to the type.
cg_node *nodeConstOfType(int64_t value, cg_type *type) {
  cg_node *n = nodeConst(value);
  if (typeArith(type) == AR_FLOAT) {
    n->t_op = FCONST;
    n->t_fval = (double)value;
  } else {
    n->t_val = constValueFor(type, value);
  }
  n->t_type = type;
  return n;
}

cg_node *nodeId(cg_symbol *sym) {
  cg_node *n = nodeNew();
  n->t_op = ID;
  n->t_sym = sym;
  n->t_type = sym->s_type;
  n->t_level = 1;
  n->t_height = 1;
  // Pointers and pointer-holding objects always carry their record, so an
  // assignment to them records its edge; other objects have one once their
  // address is taken.
  n->t_point = sym->s_point ? sym->s_point : pointHolder(sym) ? symTarget(sym) : nullptr;
  return n;
}

// Shallow: the copy points to the same children as the source, so calling treeFree on both would
// free those children twice.
cg_node *nodeCopy(const cg_node *s) {
  cg_node *n = nodeNew();
  copy_fields(n, s);
  // copy_fields has overwritten the flags set by take, so the in-use bit is put back.
  n->t_flag |= NODEINUSE;
  return n;
}

cg_node *treeCopy(const cg_node *s) {
  if (!s) return nullptr;
  cg_node *n = nodeCopy(s);
  uint64_t ar = opArity(s->t_op);
  if (ar == UNARY || ar == BINARY) {
    if (s->t_args) {
      n->t_args = vec_newDefault();
      for (uint32_t i = 0; i < vec_size(s->t_args); i++)
        vec_add(n->t_args, treeCopy((cg_node *)vec_elementAt(s->t_args, i)));
    }
    // Replaces the child links shared by nodeCopy with copies of their own; a unary node ends with
    // a null right link.
    n->t_left = treeCopy(s->t_left);
    n->t_right = ar == BINARY ? treeCopy(s->t_right) : nullptr;
  }
  return n;
}

// Frees the node and its argument trees but not its left and right children. A node must be freed
// only once, or the free list would link back into itself.
void nodeFree(cg_node *n) {
  if (!n) return;
  treeChanged = true;
  if (n->t_args) {
    for (uint32_t i = 0; i < vec_size(n->t_args); i++)
      treeFree((cg_node *)vec_elementAt(n->t_args, i));
    vec_destroy(n->t_args);
  }
  memset(n, 0, sizeof *n);
  n->t_left = free_list;
  free_list = n;
}

void treeFree(cg_node *t) {
  if (!t) return;
  uint64_t ar = opArity(t->t_op);
  // Children go first, since nodeFree wipes the links and reuses t_left for the free list.
  if (ar == UNARY || ar == BINARY) treeFree(t->t_left);
  if (ar == BINARY) treeFree(t->t_right);
  nodeFree(t);
}

// Returns only the nodes on the free list to the heap; nodes still in use are untouched.
void nodeFreeAll(void) {
  while (free_list) {
    cg_node *n = free_list;
    free_list = n->t_left;
    free(n);
  }
}

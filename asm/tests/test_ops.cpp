// Op lists: comments, release, references and label removal.
#include "back_fixture.h"
#include "ops.h"
#include "symbols.h"
#include <gtest/gtest.h>

// Builds small op lists by hand, without the parser, and checks comments, release, references and
// label removal on them. label_op links label and op both ways, through op_label and s_defop, and
// insn adds an instruction with an optional address operand. Each test begins with sym_init, and
// the comment tests also empty the pending list so that earlier comments cannot leak in.
// build_refs has to run before remove_unused_labels, which keeps a label that has references.
static asm_op *label_op(asm_symbol *p, const char *name) {
  asm_op *op = op_new();
  op->op_kind = TK_IDENT;
  op->op_label = sym_add(name, 0);
  op->op_label->s_defop = op;
  return op_append(p, op);
}

static asm_op *insn(asm_symbol *p, int kind, asm_symbol *target = nullptr) {
  asm_op *op = op_new();
  op->op_kind = (uint32_t)kind;
  // Without a target the operand stays as op_new left it.
  if (target) {
    op->op_opnd1.opnd_mode = OM_ADDR;
    expr_symref(&op->op_opnd1.opnd_value, target);
  }
  return op_append(p, op);
}

TEST(Ops, PendingCommentsGoToNextOp) {
  sym_init();
  clear_pending_comments();
  asm_symbol *p = sym_add("text", S_PSECT);
  list_comment("; one");
  list_comment("; two");
  asm_op *a = insn(p, TK_NOARG);
  ASSERT_NE(a->op_comment, nullptr);
  // A line break comes first, then the two comments, each with a newline added.
  ASSERT_EQ(vec_size(a->op_comment), 3u);
  EXPECT_STREQ((const char *)vec_elementAt(a->op_comment, 0), "\n");
  EXPECT_STREQ((const char *)vec_elementAt(a->op_comment, 1), "; one\n");
  EXPECT_STREQ((const char *)vec_elementAt(a->op_comment, 2), "; two\n");
  asm_op *b = insn(p, TK_NOARG);
  // The first op took the pending comments, leaving none for this one.
  EXPECT_FALSE(has_comments(b));
  // releasing the last op hands its comments to the tail sentinel
  op_release(a);
  op_release(b);
  EXPECT_TRUE(ps_empty(p));
}

TEST(Ops, ReleaseMovesCommentsToTail) {
  sym_init();
  clear_pending_comments();
  asm_symbol *p = sym_add("text", S_PSECT);
  list_comment("; c");
  asm_op *a = insn(p, TK_NOARG);
  op_release(a);
  EXPECT_TRUE(has_comments(ps_end(p)));
  drop_comments(ps_end(p));
  // released records are reused zeroed
  asm_op *b = op_new();
  EXPECT_EQ(b->op_comment, nullptr);
  // Even a reused record gets a serial number, the exception to its zeroed fields.
  EXPECT_NE(b->op_serial, 0u);
}

TEST(Ops, ReferencesAndUnusedLabels) {
  sym_init();
  asm_symbol *p = sym_add("text", S_PSECT);
  asm_op *used = label_op(p, "used");
  insn(p, TK_NOARG);
  asm_op *end = label_op(p, "__end_of_f");
  asm_op *glob = label_op(p, "g");
  // The flag protects "g" from removal although no op refers to it.
  glob->op_label->s_flags = S_GLOBAL;
  asm_op *spare = label_op(p, "spare");
  asm_op *jump = insn(p, TK_GOTO, used->op_label);
  EXPECT_EQ(jump_target(jump), used);
  build_refs(ps_node(p));
  ASSERT_NE(used->op_refs, nullptr);
  EXPECT_EQ(vec_size(used->op_refs), 1u);
  EXPECT_TRUE(glob->op_label->s_flags & S_GLOBALSEEN);
  // Saved now because the op is removed below, and its symbol is checked after that.
  asm_symbol *spare_sym = spare->op_label;
  // Only "spare" goes: "used" has a jump to it and "g" is global.
  EXPECT_EQ(remove_unused_labels(ps_node(p)), 1u); // "__end_of_f" kept, not counted
  EXPECT_EQ(end->op_prev->op_next, end);
  EXPECT_TRUE(spare_sym->s_flags & S_UNDEF);
  EXPECT_EQ(spare_sym->s_defop, nullptr);
  // a skip targets the op after the one it skips
  asm_op *skip = insn(p, TK_BTFSC);
  insn(p, TK_NOARG);
  asm_op *after = insn(p, TK_NOARG);
  EXPECT_EQ(jump_target(skip), after);
  asm_op *lb = op_labelbefore(after);
  EXPECT_EQ(lb->op_next, after);
  // A second call returns the existing label and does not add another.
  EXPECT_EQ(op_labelbefore(after), lb);
  EXPECT_TRUE(lb->op_flags & OP_REACHED);
}

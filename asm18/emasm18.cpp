// Instruction texts of the 18-series cores.
#include "emasm18.h"
#include "alert.h"
#include "dbtrace.h"
#include "emasm.h"
#include "encode.h"
#include "grammar.tab.h"
#include "objwriter.h"
#include "ops.h"
#include "ops18.h"
#include "sfr18.h"
#include "symbols.h"
#include "target.h"

// A file-register operand: an absolute core register by its name.
static void put_file(const asm_operand *o) {
  // A negative offset is not looked up as an address. Such a value, a relocatable one, or an
  // address without a register name is written as an expression.
  const asm_value *v = &o->opnd_value;
  if (v->v_rtype == VK_ABS && v->v_offs >= 0)
    if (const char *name = sfr_name_at(v->v_offs)) {
      emtext_puts(name);
      return;
    }
  emasm_value(v);
}

static void put_operand(const asm_operand *o) {
  if (o->opnd_mode == OM_NONE) return;
  // A mode beyond OM_BIT gives alert 809 and writes nothing for the operand, while the rest of the
  // line still goes out.
  if (o->opnd_mode > OM_BIT) {
    alert_num(809, (int)o->opnd_mode);
    return;
  }
  if (o->opnd_mode == OM_FILE)
    put_file(o);
  else
    emasm_value(&o->opnd_value);
}

// Any destination other than TK_W is written as ",f", an unset one included.
static void put_dest(const asm_op *op) {
  emtext_puts(op->op_dest == (uint32_t)TK_W ? ",w" : ",f");
}

// An op that is neither banked nor access gets no suffix.
static void put_access(const asm_op *op) {
  if (op->op_access == OA_BANKED) emtext_puts(",b");
  if (op->op_access == OA_ACCESS) emtext_puts(",c");
}

// The first operand, bracketed when indexed.
static void put_first(const asm_op *op) {
  if (op->op_indexed) emtext_putc('[');
  put_operand(&op->op_opnd1);
  if (op->op_indexed) emtext_putc(']');
}

// The mnemonic of ops whose opcode carries an operand: the row's name with
// the operand bits cleared.
static const char *mnemonic(const asm_op *op, uint16_t bits) {
  // The lookup is done on a copy so that op keeps its operand bits. With bits 0x100, a subop of
  // 0xED00 is looked up as 0xEC00.
  asm_op copy = *op;
  copy.op_subop = (uint16_t)(op->op_subop & ~bits);
  const char *n = ops_find(&copy);
  return n ? n : "";
}

// Writes one instruction without a line end and returns true. For a kind not listed it writes
// nothing and returns false. mn is the plain mnemonic, passed over where the opcode holds operand
// bits and a lookup through mnemonic() is needed.
static bool insn_text(const asm_op *op, const char *mn) {
  switch (op->op_kind) {
  case TK_ADDF_OP:
  case TK_LOGF_OP:
  case TK_INCF_OP:
  case TK_SKIPF_OP:
  case TK_ROTF_OP:
  case TK_SUBWF_OP:
  case TK_SWAPF_OP:
  case TK_MOVF_OP:
    emtext_printf("\t%s\t", mn);
    put_first(op);
    put_dest(op);
    // An indexed operand has its brackets instead of an access suffix, just as the encoder leaves
    // out the access bit for it.
    if (!op->op_indexed) put_access(op);
    return true;
  case TK_MOVWF_OP:
  case TK_MULWF_OP:
  case TK_CPFS_OP:
  case TK_CLRF_OP:
    emtext_printf("\t%s\t", mn);
    put_first(op);
    if (!op->op_indexed) put_access(op);
    return true;
  case TK_BITF_OP:
  case TK_BTFSX_OP:
    emtext_printf("\t%s\t", mn);
    put_first(op);
    emtext_putc(',');
    put_operand(&op->op_opnd2);
    if (!op->op_indexed) put_access(op);
    return true;
  case TK_MOVFF_OP:
  case TK_MOVFFL_OP:
  case TK_FSRARITH_OP:
    emtext_printf("\t%s\t", mn);
    put_operand(&op->op_opnd1);
    emtext_putc(',');
    put_operand(&op->op_opnd2);
    return true;
  case TK_LFSR_OP:
    // The FSR number comes from bits 4 and 5 of the opcode, not from the first operand: a subop of
    // 0xEE20 gives "2,".
    emtext_printf("\t%s\t%u,", mnemonic(op, 0x30), (unsigned)(op->op_subop >> 4 & 3));
    put_operand(&op->op_opnd2);
    return true;
  case TK_MOVSF_OP:
  case TK_MOVSFL_OP:
    // The brackets belong to the instruction here and are written without looking at op_indexed.
    emtext_printf("\t%s\t[", mn);
    put_operand(&op->op_opnd1);
    emtext_puts("],");
    put_operand(&op->op_opnd2);
    return true;
  case TK_MOVSS_OP:
    emtext_printf("\t%s\t[", mn);
    put_operand(&op->op_opnd1);
    emtext_puts("],[");
    put_operand(&op->op_opnd2);
    emtext_putc(']');
    return true;
  case TK_BRA_OP:
  case TK_BCOND_OP:
  case TK_RCALL_OP:
  case TK_ULNK_OP:
  case TK_PUSHL_OP:
  case TK_LITW_OP:
  case TK_RETLW_OP:
  case TK_MOVLW_OP:
  case TK_MOVLB_OP:
  case TK_SETCNT_OP:
  case TK_BANKSEL:
    // banksel has its name written out here, and mn is ignored for it.
    emtext_printf("\t%s\t", op->op_kind == TK_BANKSEL ? "banksel" : mn);
    put_operand(&op->op_opnd1);
    return true;
  case TK_GOTO_OP:
    emtext_puts("\tgoto\t");
    put_operand(&op->op_opnd1);
    return true;
  case TK_CALL_OP:
    emtext_printf("\t%s\t", mnemonic(op, 0x100));
    put_operand(&op->op_opnd1);
    // Bit 0x100 marks the fast call, which mnemonic() cleared for the lookup and which is written
    // as a trailing ",f".
    if (op->op_subop & 0x100) emtext_puts(",f");
    return true;
  case TK_RET_OP:
    emtext_printf("\t%s", mnemonic(op, 1));
    if (op->op_subop & 1) emtext_puts("\tf");
    return true;
  case TK_TBL_OP: {
    // Indexed by the low two opcode bits, so the order must follow the encoding: a subop of 0x0009
    // gives entry 1, "*+". The mask of 3 keeps the index within the four entries.
    static const char *const mods[] = {"\t*", "\t*+", "\t*-", "\t+*"};
    emtext_printf("\t%s%s", mnemonic(op, 3), mods[op->op_subop & 3]);
    return true;
  }
  case TK_NOARG_OP:
    // Opcode 0 is named here, whatever mn holds.
    emtext_printf("\t%s", op->op_subop == 0 ? "nop" : mn);
    return true;
  case TK_STACK_OP:
  case TK_CALLW_OP:
  case TK_TRET_OP:
  case TK_DEBUG_OP:
    emtext_printf("\t%s", mn);
    return true;
  case TK_TRAP_OP:
    emtext_puts("\ttrap");
    return true;
  default:
    return false;
  }
}

// The listing runs the same encoder as the object file, so both get their words from the same
// code, and the mode tells them apart.
static void list_encode(asm_op *op) {
  emobj(op, EM_LISTING);
}

// Either ",global" or ",local" is written first, then the flags that are set. Numeric attributes
// of zero and null class or with pointers are left out.
static void psect_flags(const asm_symbol *p) {
  const asm_psect &pp = p->s_psect;
  emtext_puts((p->s_flags & S_GLOBAL) ? ",global" : ",local");
  if (p->s_flags & S_NOTE) emtext_puts(",note");
  if (p->s_flags & S_ABS) emtext_puts(",abs");
  if (p->s_flags & S_OVRLD) emtext_puts(",ovrld");
  if (p->s_flags & S_BIT) emtext_puts(",bit");
  if (p->s_flags & 0x200) emtext_puts(",common");
  if (pp.p_size) emtext_printf(",size=%llu", (unsigned long long)pp.p_size);
  if (pp.p_reloc) emtext_printf(",reloc=%llu", (unsigned long long)pp.p_reloc);
  if (pp.p_class) emtext_printf(",class=%s", pp.p_class->s_name);
  if (pp.p_with) emtext_printf(",with=%s", pp.p_with->s_name);
  if (pp.p_space) emtext_printf(",space=%u", (unsigned)pp.p_space);
  if (pp.p_delta) emtext_printf(",delta=%u", (unsigned)pp.p_delta);
  if (pp.p_limit) emtext_printf(",limit=%u", (unsigned)pp.p_limit);
  if (pp.p_lowdata) emtext_puts(",lowdata");
  if (pp.p_noexec) emtext_puts(",noexec");
  if (pp.p_keep) emtext_puts(",keep");
  if (pp.p_inline) emtext_puts(",inline");
  if (pp.p_group) emtext_printf(",group=%u", (unsigned)pp.p_group);
  if (pp.p_optim & 0x100) emtext_puts(",minqcg");
  if (pp.p_optim & 0x200) emtext_puts(",codecov");
  // Bit 0 says that an optim list was given, and the other bits name its items: 0x31 gives
  // ",optim=pa:jump". With bit 0 alone nothing follows the equals sign. For 0x201 "codecov"
  // appears twice, as its own flag above and in the list.
  if (pp.p_optim & 0x1) {
    static const struct {
      uint32_t bit;
      const char *name;
    } items[] = {{0x8, "inline"}, {0x10, "pa"},     {0x20, "jump"},
                 {0x40, "peep"},  {0x80, "remove"}, {0x200, "codecov"}};
    emtext_puts(",optim=");
    // Empty before the first item, so that colons stand between items and not in front.
    const char *sep = "";
    for (const auto &it : items) {
      if (!(pp.p_optim & it.bit)) continue;
      emtext_printf("%s%s", sep, it.name);
      sep = ":";
    }
  }
}

// The equates of the core registers the chip has.
static void file_tail(void) {
  // Register ids count from 1 up to and including SFR_COUNT. An address of 0 is taken as a
  // register the chip lacks, and no equate is written for it.
  for (int id = 1; id <= SFR_COUNT; id++) {
    int64_t a = sfr_address(id);
    const char *name = a ? sfr_name_at(a) : nullptr;
    if (!a || !name) continue;
    emtext_printf("%s\tequ\t0x%llX\n", name, (unsigned long long)a);
  }
}

// emasm_hooks is shared state, so this has to run before the writer is to produce 18-series text.
void emasm_use_18(void) {
  emasm_hooks.insn_text = insn_text;
  emasm_hooks.list_encode = list_encode;
  emasm_hooks.psect_flags = psect_flags;
  emasm_hooks.file_tail = file_tail;
  emasm_hooks.kor18_forms = true;
}

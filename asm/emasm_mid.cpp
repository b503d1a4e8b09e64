// Instruction texts of the baseline and mid-range cores.
#include "emasm_mid.h"
#include "alert.h"
#include "emasm.h"
#include "encode.h"
#include "objwriter.h"
#include "ops.h"
#include "tokens.h"

// An operand as text; a mode the writer has no form for gives 809.
static void put_operand(const asm_operand *o) {
  if (o->opnd_mode == OM_NONE) return;
  // The test relies on enum order: each mode up to OM_BIT is printed as a plain value, so a mode
  // added after OM_BIT is reported until it gets a form here.
  if (o->opnd_mode > OM_BIT) {
    alert_num(809, (int)o->opnd_mode);
    return;
  }
  emasm_value(&o->opnd_value);
}

// A destination that is neither W nor F adds nothing, which leaves the operand without a suffix.
static void put_dest(const asm_op *op) {
  if (op->op_dest == (uint32_t)TK_W)
    emtext_puts(",w");
  else if (op->op_dest == (uint32_t)TK_F)
    emtext_puts(",f");
}

// The FSR number comes from the second operand; the first holds either a step code or an offset.
static void put_movi(const asm_op *op, const char *mn) {
  long fsr = (long)op->op_opnd2.opnd_value.v_offs;
  emtext_printf("\t%s ", mn);
  if (op->op_opnd1.opnd_mode == OM_FSRINC) {
    // The order must match the two-bit step code that emobj puts in the instruction word: code 2
    // with FSR 1 gives "fsr1++".
    static const char *const forms[] = {"++fsr%ld", "--fsr%ld", "fsr%ld++", "fsr%ld--"};
    int64_t code = op->op_opnd1.opnd_value.v_offs;
    if (code < 0 || code > 3)
      alert_num(809, (int)code);
    else
      emtext_printf(forms[code], fsr);
    return;
  }
  // Offset form: offset 5 on FSR 1 gives "[5]fsr1".
  emtext_putc('[');
  emasm_value(&op->op_opnd1.opnd_value);
  emtext_printf("]fsr%ld", fsr);
}

static bool insn_text(const asm_op *op, const char *mn) {
  switch (op->op_kind) {
  case TK_SUBWF:
  case TK_MOVF:
  case TK_SWAPF:
  case TK_ROTF:
  case TK_LOGWF:
  case TK_INCF:
  case TK_ADDWF:
  case TK_SHIFTF:
  case TK_DECFSZ:
    emtext_printf("\t%s\t", mn);
    put_operand(&op->op_opnd1);
    put_dest(op);
    return true;
  case TK_BCF:
  case TK_BTFSC:
    emtext_printf("\t%s\t", mn);
    put_operand(&op->op_opnd1);
    emtext_putc(',');
    put_operand(&op->op_opnd2);
    // This has to come last, because the rule compares the whole finished line with the source
    // text.
    emasm_source_text(op);
    return true;
  case TK_MOVLP:
  case TK_GOTO:
  case TK_LITOP:
  case TK_CALL:
  case TK_RETLW:
  case TK_MOVLW:
  case TK_LJMP:
  case TK_PAGESEL:
  case TK_BANKSEL:
  case TK_BANKISEL:
  case TK_MOVLB:
  case TK_LCALL:
  case TK_TRIS:
  case TK_MOVWF:
  case TK_CLRF:
  case TK_FCALL:
  case TK_SETCNT:
    emtext_printf("\t%s\t", mn);
    put_operand(&op->op_opnd1);
    return true;
  case TK_BRW:
  case TK_CALLW:
  case TK_RETURN:
  case TK_NOARG:
  case TK_TRAP:
  case TK_TULO_RET:
  case TK_TULO_PUSH:
  case TK_TULO_POP:
    emtext_printf("\t%s", mn);
    return true;
  case TK_ADDFSR:
    // Here the FSR number is the first operand, the reverse of moviw and movwi.
    emtext_printf("\t%s %ld,", mn, (long)op->op_opnd1.opnd_value.v_offs);
    put_operand(&op->op_opnd2);
    return true;
  case TK_MOVIW:
  case TK_MOVWI:
    put_movi(op, mn);
    return true;
  case TK_MOVI_OP:
  case TK_MOVI_OFF:
    // Only W prints 0; any other destination prints 1, the same choice emobj makes for the
    // destination bit.
    emtext_printf("\t%s %c, ", mn, op->op_dest == (uint32_t)TK_W ? '0' : '1');
    put_operand(&op->op_opnd1);
    emtext_puts(", ");
    put_operand(&op->op_opnd2);
    return true;
  case TK_TULO_IRQ:
    emtext_printf("\t%s ", mn);
    put_operand(&op->op_opnd1);
    return true;
  default:
    return false;
  }
}

static void list_encode(asm_op *op) {
  emobj(op, EM_LISTING);
}

void emasm_use_midrange(void) {
  // Only these two hooks are set; psect_flags, file_tail and kor18_forms keep the values they had.
  emasm_hooks.insn_text = insn_text;
  emasm_hooks.list_encode = list_encode;
}

// Disassembler: prints a decoded op in the assembler's own syntax.
#include "decode.h"

// Builds the text of one instruction from the already decoded code array, choosing the operand
// layout by the format of its table row. The address counts bytes on the 18-series core and words
// elsewhere. Past the end of the code the result is "?", and an undecoded word is shown as raw
// data; in both cases nw is 1, so a caller stepping by it still moves on.
std::string ksim_disasm(const KsimMachine &m, uint32_t addr, unsigned *nw) {
  bool k18 = m.core == KSIM_K18;
  uint32_t wi = k18 ? addr / 2 : addr;
  if (nw) *nw = 1;
  if (wi >= m.code.size()) return "?";
  char b[96];
  const KsimInsn &in = m.code[wi];
  if (in.op < 0) {
    snprintf(b, sizeof b, "dw 0x%X ; illegal", m.prog[wi]);
    return b;
  }
  const KsimOpDef &r = ksim_table(m.core).rows[in.op];
  if (nw) *nw = in.words;
  const char *mn = r.mnem;
  const char dw = in.d ? 'f' : 'w';
  const char ac = in.a ? 'b' : 'c';
  // The 2-bit mode indexes these tables directly: 0 and 1 put ++ or -- before the register, 2 and
  // 3 after it.
  static const char *pre[] = {"++", "--", "", ""};
  static const char *post[] = {"", "", "++", "--"};
  static const char *tbl[] = {"*", "*+", "*-", "+*"};
  unsigned f = in.f, f2 = in.f2, bit = in.b, n = in.fsr;
  int k = in.k;
  switch (r.fmt) {
  case KF_NONE:
  case KF18_K12:
    snprintf(b, sizeof b, "%s", mn);
    break;
  case KF_FD5:
  case KF_FD7:
    snprintf(b, sizeof b, "%s 0x%X,%c", mn, f, dw);
    break;
  case KF_F5:
  case KF_F7:
    snprintf(b, sizeof b, "%s 0x%X", mn, f);
    break;
  case KF_BF5:
  case KF_BF7:
    snprintf(b, sizeof b, "%s 0x%X,%u", mn, f, bit);
    break;
  case KF_BRA9:
    snprintf(b, sizeof b, "%s %d", mn, k);
    break;
  case KF_FSRK6:
    // The row with this match value takes the FSR and a number as two operands; other rows of the
    // format use k as an offset from the FSR.
    if (r.match == 0x3100)
      snprintf(b, sizeof b, "%s fsr%u,%d", mn, n, k);
    else
      snprintf(b, sizeof b, "%s %d[fsr%u]", mn, k, n);
    break;
  case KF_FSRM:
    snprintf(b, sizeof b, "%s %sfsr%u%s", mn, pre[in.mode], n, post[in.mode]);
    break;
  case KF18_FDA:
    snprintf(b, sizeof b, "%s 0x%X,%c,%c", mn, f, dw, ac);
    break;
  case KF18_FA:
    snprintf(b, sizeof b, "%s 0x%X,%c", mn, f, ac);
    break;
  case KF18_BFA:
    snprintf(b, sizeof b, "%s 0x%X,%u,%c", mn, f, bit, ac);
    break;
  case KF18_N8:
  case KF18_N11:
    // Displacements count words from the following instruction, so at 0x100 a k of -3 prints 0x100
    // + 2 - 6 = 0xFC.
    snprintf(b, sizeof b, "%s 0x%X", mn, (unsigned)(addr + 2 + 2 * k));
    break;
  case KF18_S:
    snprintf(b, sizeof b, in.mode ? "%s 1" : "%s", mn);
    break;
  case KF18_TBL:
    snprintf(b, sizeof b, "%s %s", mn, tbl[in.mode]);
    break;
  case KF18_MOVFF:
  case KF18_MOVFFL:
  case KF18_MOVSF:
  case KF18_MOVSS:
  case KF18_MOVSFL:
    snprintf(b, sizeof b, "%s 0x%X,0x%X", mn, f, f2);
    break;
  case KF18_CALL:
    snprintf(b, sizeof b, in.mode ? "%s 0x%X,1" : "%s 0x%X", mn, (unsigned)k);
    break;
  case KF18_GOTO:
    snprintf(b, sizeof b, "%s 0x%X", mn, (unsigned)k);
    break;
  case KF18_LFSR:
    snprintf(b, sizeof b, "%s %u,0x%X", mn, n, (unsigned)k);
    break;
  case KF18_FSRK6:
    // Here the row fixes both FSR bits to 1 as part of its opcode, so no FSR number is printed.
    if ((r.match & 0xC0) == 0xC0)
      snprintf(b, sizeof b, "%s %d", mn, k);
    else
      snprintf(b, sizeof b, "%s %u,%d", mn, n, k);
    break;
  default:
    snprintf(b, sizeof b, "%s 0x%X", mn, (unsigned)k);
    break;
  }
  return b;
}

// Generic decoder engine over the per-core tables.
#include "decode.h"

// Turns instruction words into operand fields and back, driven by the table of the selected core.
// Decoding walks the rows in order, takes the first one whose architecture, flags and masked bits
// fit, and extracts fields by that row's format. Packing starts from the match value of the row
// named by the op number and puts back the operand bits of the first word. The two switches must
// therefore agree on each format, and an op number has meaning only with the table that produced
// it.
extern const KsimTable ksim_table_b12, ksim_table_m14, ksim_table_e14, ksim_table_k18;

const KsimTable &ksim_table(int core) {
  switch (core) {
  case KSIM_B12:
    return ksim_table_b12;
  case KSIM_M14:
    return ksim_table_m14;
  case KSIM_E14:
    return ksim_table_e14;
  default:
    return ksim_table_k18;
  }
}

static int32_t sext(uint32_t v, unsigned bits) {
  // Flipping the sign bit and subtracting its weight extends the sign without shifting signed
  // values. For 9 bits, 0x1FF becomes 0xFF - 0x100 = -1, while 0x0FF becomes 0x1FF - 0x100 = 255.
  uint32_t m = 1u << (bits - 1);
  v &= (1u << bits) - 1;
  return (int32_t)(v ^ m) - (int32_t)m;
}

unsigned ksim_fmt_words(int fmt) {
  switch (fmt) {
  case KF18_MOVFF:
  case KF18_CALL:
  case KF18_GOTO:
  case KF18_LFSR:
  case KF18_MOVSF:
  case KF18_MOVSS:
    return 2;
  case KF18_MOVFFL:
  case KF18_MOVSFL:
    return 3;
  default:
    return 1;
  }
}

// The literal mask of the variable-width fields.
static uint32_t kb_mask(unsigned bankbits) {
  return (1u << bankbits) - 1;
}

// An unknown code gives 0, which shares no bit with a row's archs, so nothing decodes for it.
uint32_t ksim_arch_bit(uint32_t arch) {
  switch (arch) {
  case KSIM_KOR12:
    return KA_12;
  case KSIM_KOR12E:
    return KA_12E;
  case KSIM_KOR12IE:
    return KA_12IE;
  case KSIM_KOR14:
    return KA_14;
  case KSIM_KOR14E:
    return KA_14E;
  case KSIM_KOR14EX:
    return KA_14EX;
  case KSIM_KOR18:
    return KA_18;
  case KSIM_KOR18X:
    return KA_18X;
  case KSIM_KOR18V:
    return KA_18V;
  case KSIM_KOR18XV:
    return KA_18XV;
  default:
    return 0;
  }
}

static bool row_matches(const KsimOpDef &r, uint32_t arch, bool xinst, unsigned bankbits,
                        uint16_t w) {
  if (!(r.archs & ksim_arch_bit(arch))) return false;
  // An extended-set row needs xinst, unless it is also marked KD_XARCH and the chip code has bit
  // 0x100. That bit belongs to the chip file's codes, not to the KA_ values, where 0x100 is
  // KA_18V.
  if ((r.flags & KD_XINST) && !xinst && !((r.flags & KD_XARCH) && (arch & 0x100))) return false;
  uint32_t mask = r.mask;
  // The opcode part shrinks as the literal grows, so the row's own mask is ignored. Three bank
  // bits give 0xFF8, and a word with a higher literal bit set does not match.
  if (r.fmt == KF_KB) mask = 0xFFF & ~kb_mask(bankbits);
  return (w & mask) == r.match;
}

bool ksim_decode(int core, uint32_t arch, bool xinst, unsigned bankbits, uint16_t w0, uint16_t w1,
                 uint16_t w2, KsimInsn &in) {
  const KsimTable &t = ksim_table(core);
  bool x14 = (arch & 0x100) != 0;
  in = KsimInsn();
  // The first fitting row wins, so where two rows overlap the more specific one has to stand
  // earlier. Only w0 takes part in the choice; w1 and w2 just supply operand bits.
  for (int i = 0; i < t.count; i++) {
    const KsimOpDef &r = t.rows[i];
    if (!row_matches(r, arch, xinst, bankbits, w0)) continue;
    in.op = (int16_t)i;
    in.unsup = (r.flags & KD_UNSUP) ? 1 : 0;
    in.words = (uint8_t)ksim_fmt_words(r.fmt);
    switch (r.fmt) {
    case KF_NONE:
      break;
    case KF_FD5:
      in.f = w0 & 0x1F;
      in.d = (w0 >> 5) & 1;
      break;
    case KF_F5:
      in.f = w0 & 0x1F;
      break;
    case KF_BF5:
      in.f = w0 & 0x1F;
      in.b = (w0 >> 5) & 7;
      break;
    case KF_FD7:
      in.f = w0 & 0x7F;
      in.d = (w0 >> 7) & 1;
      break;
    case KF_F7:
      in.f = w0 & 0x7F;
      break;
    case KF_BF7:
      in.f = w0 & 0x7F;
      in.b = (w0 >> 7) & 7;
      break;
    case KF_K1:
      in.k = w0 & 1;
      break;
    case KF_K3:
      in.k = w0 & 7;
      break;
    case KF_K5:
      in.k = w0 & 0x1F;
      break;
    case KF_K6:
      in.k = w0 & 0x3F;
      break;
    case KF_K7:
      in.k = w0 & 0x7F;
      break;
    case KF_K8:
      in.k = w0 & 0xFF;
      break;
    case KF_K9:
      in.k = w0 & 0x1FF;
      break;
    case KF_K11:
      in.k = w0 & 0x7FF;
      break;
    case KF_KB:
      in.k = w0 & kb_mask(bankbits);
      break;
    case KF_BRA9:
      in.k = sext(w0, 9);
      break;
    case KF_FSRK6:
      in.fsr = (w0 >> 6) & 1;
      in.k = sext(w0, 6);
      break;
    case KF_FSRM:
      in.fsr = (w0 >> 2) & 1;
      in.mode = w0 & 3;
      break;
    case KF18_FDA:
      in.f = w0 & 0xFF;
      in.a = (w0 >> 8) & 1;
      in.d = (w0 >> 9) & 1;
      break;
    case KF18_FA:
      in.f = w0 & 0xFF;
      in.a = (w0 >> 8) & 1;
      break;
    case KF18_BFA:
      in.f = w0 & 0xFF;
      in.a = (w0 >> 8) & 1;
      in.b = (w0 >> 9) & 7;
      break;
    case KF18_K4:
      in.k = w0 & (x14 ? 0x3F : 0xF);
      break;
    case KF18_K6:
      in.k = w0 & 0x3F;
      break;
    case KF18_K8:
      in.k = w0 & 0xFF;
      break;
    case KF18_K12:
      in.k = w0 & 0xFFF;
      break;
    case KF18_N8:
      in.k = sext(w0, 8);
      break;
    case KF18_N11:
      in.k = sext(w0, 11);
      break;
    case KF18_S:
      in.mode = w0 & 1;
      break;
    case KF18_TBL:
      in.mode = w0 & 3;
      break;
    case KF18_MOVFF:
      in.f = w0 & 0xFFF;
      in.f2 = w1 & 0xFFF;
      break;
    case KF18_MOVFFL:
      // Two 14-bit addresses are spread over three words. If the low bits of w0, w1 and w2 are
      // 0x1, 0x00B and 0x123, the source is 0x400 | 2 = 0x402 and the destination 0x3000 | 0x123 =
      // 0x3123.
      in.f = ((w0 & 0xF) << 10) | ((w1 >> 2) & 0x3FF);
      in.f2 = ((w1 & 3) << 12) | (w2 & 0xFFF);
      break;
    case KF18_CALL:
      in.mode = (w0 >> 8) & 1;
      // The words hold a 20-bit word address, low byte first, and the shift makes it a byte
      // address: 0x34 and 0x012 join to 0x1234 and give 0x2468.
      in.k = (int32_t)(((w0 & 0xFF) | ((uint32_t)(w1 & 0xFFF) << 8)) << 1);
      break;
    case KF18_GOTO:
      in.k = (int32_t)(((w0 & 0xFF) | ((uint32_t)(w1 & 0xFFF) << 8)) << 1);
      break;
    case KF18_LFSR:
      in.fsr = (w0 >> 4) & 3;
      // The second word carries ten low bits on the extended architectures and eight elsewhere. A
      // high nibble of 1 with 0x23 gives 0x423 or 0x123.
      if (x14)
        in.k = (int32_t)(((w0 & 0xF) << 10) | (w1 & 0x3FF));
      else
        in.k = (int32_t)(((w0 & 0xF) << 8) | (w1 & 0xFF));
      break;
    case KF18_FSRK6:
      in.fsr = (w0 >> 6) & 3;
      in.k = w0 & 0x3F;
      break;
    case KF18_MOVSF:
      in.f = w0 & 0x7F;
      in.f2 = w1 & 0xFFF;
      break;
    case KF18_MOVSS:
      in.f = w0 & 0x7F;
      in.f2 = w1 & 0x7F;
      break;
    case KF18_MOVSFL:
      // Both operands sit in the later words, which is why ksim_pack adds nothing to the match
      // value for this format.
      in.f = (w1 >> 2) & 0x7F;
      in.f2 = ((w1 & 3) << 12) | (w2 & 0xFFF);
      break;
    }
    return true;
  }
  return false;
}

uint32_t ksim_pack(int core, const KsimInsn &in, unsigned bankbits) {
  const KsimTable &t = ksim_table(core);
  // The error value lies outside the 16-bit range, so it cannot be mistaken for a packed word.
  if (in.op < 0 || in.op >= t.count) return 0xFFFFFFFFu;
  const KsimOpDef &r = t.rows[in.op];
  uint32_t w = r.match, k = (uint32_t)in.k;
  switch (r.fmt) {
  case KF_NONE:
  case KF18_MOVSFL:
    break;
  case KF_FD5:
    // The d, a, b, fsr and mode fields go in unmasked throughout this switch, so they must be in
    // the range ksim_decode produces; a larger value would spill into opcode bits.
    w |= (in.d << 5) | (in.f & 0x1F);
    break;
  case KF_F5:
    w |= in.f & 0x1F;
    break;
  case KF_BF5:
    w |= (in.b << 5) | (in.f & 0x1F);
    break;
  case KF_FD7:
    w |= (in.d << 7) | (in.f & 0x7F);
    break;
  case KF_F7:
    w |= in.f & 0x7F;
    break;
  case KF_BF7:
    w |= (in.b << 7) | (in.f & 0x7F);
    break;
  case KF_K1:
    w |= k & 1;
    break;
  case KF_K3:
    w |= k & 7;
    break;
  case KF_K5:
    w |= k & 0x1F;
    break;
  case KF_K6:
  case KF18_K6:
    w |= k & 0x3F;
    break;
  case KF_K7:
    w |= k & 0x7F;
    break;
  case KF_K8:
  case KF18_K8:
  case KF18_N8:
    w |= k & 0xFF;
    break;
  case KF_K9:
  case KF_BRA9:
    // Masking the two's complement value undoes the sign extension: -1 becomes 0x1FF again.
    w |= k & 0x1FF;
    break;
  case KF_K11:
  case KF18_N11:
    w |= k & 0x7FF;
    break;
  case KF18_K12:
    w |= k & 0xFFF;
    break;
  case KF_KB:
    w |= k & kb_mask(bankbits);
    break;
  case KF_FSRK6:
    w |= (in.fsr << 6) | (k & 0x3F);
    break;
  case KF_FSRM:
    w |= (in.fsr << 2) | in.mode;
    break;
  case KF18_FDA:
    w |= (in.d << 9) | (in.a << 8) | (in.f & 0xFF);
    break;
  case KF18_FA:
    w |= (in.a << 8) | (in.f & 0xFF);
    break;
  case KF18_BFA:
    w |= (in.b << 9) | (in.a << 8) | (in.f & 0xFF);
    break;
  case KF18_K4:
    // No architecture is passed in, so the row's KD_WIDE flag selects the width here, where
    // ksim_decode used the architecture code.
    w |= k & ((r.flags & KD_WIDE) ? 0x3F : 0xF);
    break;
  case KF18_S:
  case KF18_TBL:
    w |= in.mode;
    break;
  case KF18_MOVFF:
    w |= in.f & 0xFFF;
    break;
  case KF18_MOVFFL:
    w |= (in.f >> 10) & 0xF;
    break;
  case KF18_CALL:
    // Halving k returns it to a word address, of which the first word holds the low eight bits:
    // 0x2468 gives 0x1234, then 0x34.
    w |= (in.mode << 8) | ((k >> 1) & 0xFF);
    break;
  case KF18_GOTO:
    w |= (k >> 1) & 0xFF;
    break;
  case KF18_LFSR:
    w |= (in.fsr << 4) | (((r.flags & KD_WIDE) ? k >> 10 : k >> 8) & 0xF);
    break;
  case KF18_FSRK6:
    w |= (in.fsr << 6) | (k & 0x3F);
    break;
  case KF18_MOVSF:
  case KF18_MOVSS:
    w |= in.f & 0x7F;
    break;
  }
  (void)core;
  return w;
}

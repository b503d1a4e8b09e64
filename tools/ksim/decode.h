// Decoder tables: each core lists its instructions as (mask, match,
// mnemonic, operand format, flags, architectures). One generic engine
// extracts the fields of a word by its format and packs them back.
#pragma once
#include "ksim.h"

enum KsimFmt {
  KF_NONE,
  KF_FD5,
  KF_F5,
  KF_BF5, // baseline file ops (5-bit f)
  KF_FD7,
  KF_F7,
  KF_BF7, // mid-range file ops (7-bit f)
  KF_K1,
  KF_K3,
  KF_K5,
  KF_K6,
  KF_K7,
  KF_K8,
  KF_K9,
  KF_K11,
  KF_KB,    // literal of the chip's bank-select width
  KF_BRA9,  // signed 9-bit branch offset
  KF_FSRK6, // FSR number (bit 6), signed 6-bit k
  KF_FSRM,  // FSR number (bit 2), 2-bit mode
  KF18_FDA,
  KF18_FA,
  KF18_BFA, // 18-series file ops
  KF18_K4,
  KF18_K6,
  KF18_K8,
  KF18_N8,
  KF18_N11, // signed word displacements
  KF18_S,   // fast-return bit 0
  KF18_TBL, // table-pointer mode, bits 0-1
  KF18_MOVFF,
  KF18_MOVFFL,
  KF18_CALL,
  KF18_GOTO,
  KF18_LFSR,
  KF18_FSRK6, // FSR number (bits 6-7), unsigned k6
  KF18_MOVSF,
  KF18_MOVSS,
  KF18_MOVSFL,
  KF18_K12 // nop: the payload of a second word
};

enum {
  KD_UNSUP = 1, // debug- or test-only word: stops the run
  KD_XINST = 2, // extended 18-series set: needs --xinst
  KD_XARCH = 4, // also present on the extended architectures
  KD_WIDE = 8,  // the wide movlb/lfsr fields of the extended architectures
};

// Rows name their architectures as one-hot bits of their own (the chip
// file's codes overlap: KOR18XV is KOR18X | KOR18V).
enum {
  KA_12 = 1,
  KA_12E = 2,
  KA_12IE = 4,
  KA_14 = 8,
  KA_14E = 0x10,
  KA_14EX = 0x20,
  KA_18 = 0x40,
  KA_18X = 0x80,
  KA_18V = 0x100,
  KA_18XV = 0x200,
  KA_B12 = 7,
  KA_E14 = 0x30,
  KA_K18 = 0x3C0,
  KA_K18N = KA_18 | KA_18V,
  KA_K18W = KA_18X | KA_18XV
};
uint32_t ksim_arch_bit(uint32_t arch);

struct KsimOpDef {
  uint32_t mask, match;
  const char *mnem;
  uint8_t fmt;
  uint8_t flags;
  uint32_t archs; // architecture codes the row applies to
};

struct KsimTable {
  const KsimOpDef *rows;
  int count;
};

const KsimTable &ksim_table(int core);

// Decodes the word at `addr`'s position: `w0` and, for the 18-series
// long forms, `w1`, `w2`. Returns false for an undecodable word.
bool ksim_decode(int core, uint32_t arch, bool xinst, unsigned bankbits, uint16_t w0, uint16_t w1,
                 uint16_t w2, KsimInsn &insn);
// Packs the fields back into the first word of the op.
uint32_t ksim_pack(int core, const KsimInsn &insn, unsigned bankbits);
// Number of words of a format.
unsigned ksim_fmt_words(int fmt);

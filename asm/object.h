// The toolchain's object format: record kinds, flag bits, relocation kinds
// and expression codes.  A file is a sequence of records {u16 body length,
// u8 kind, body}; an object ends with an END record.
#pragma once
#include <cstdint>

enum {
  OBJ_BODYMAX = 509, // largest body
  OBJ_RECSIZE = 512, // a record buffer: 3 header bytes and the body
};

enum {
  REC_TEXT = 1,
  REC_PSECT = 2,
  REC_RELOC = 3,
  REC_SYM = 4,
  REC_START = 5,
  REC_END = 6,
  REC_IDENT = 7,
  REC_XPSECT = 8,
  REC_SEGMENT = 9,
  REC_XSYM = 10,
  REC_SIGNAT = 11,
  REC_FNINFO = 12,
  REC_FNCONF = 13,
  REC_SEGSTART = 14,
  REC_PSECTLIM = 15,
  REC_LISTRELOC = 16,
  REC_LR_TEXT = 17,
  REC_LR_RELOC = 18,
  REC_COND_EXPR = 19,
  REC_DABS = 20,
  REC_UNNAMED21 = 21,
  REC_FNALIGN = 22,
  REC_PSECTBOUND = 23,
};

// SYM kinds (low 4 bits of the flags) and the GLOBAL bit.
enum {
  SK_PLAIN = 0,
  SK_STACK = 1,
  SK_COMM = 2,
  SK_REG = 3,
  SK_LINENO = 4,
  SK_FILNAM = 5,
  SK_EXTERN = 6,
  SK_LOCAL = 7,
  SK_REDIRECT = 8,
  SK_GLOBAL = 0x10,
};

// Relocation kinds (high nibble of the kind-and-size byte).
enum { RK_PSECT = 1, RK_NAME = 2, RK_COMPLEX = 3, RK_BITS = 12 };

// Expression codes beyond the value kinds they share.
enum {
  XC_END = 0,
  XC_VAL = 3,
  XC_RANGE = 18,
  XC_KEY = 19,
  XC_DEFINED = 20,
  XC_PSECT = 0x10,
  XC_SYM = 0x20,
};

// PSECT flag masks the assembler writes.
enum { PSECT_FLAGMASK = 0x14F0, PSECTBOUND_FLAGMASK = 0x4F0, PSECT_BIGSEG = 0x100 };

enum { OBJ_VERSION_MAJOR = 3, OBJ_VERSION_MINOR = 11, OBJ_MACHINE_MAX = 500 };

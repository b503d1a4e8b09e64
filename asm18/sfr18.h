// Core special-function registers of the 18-series CPU: 37 fixed rows
// (id 1 tosu ... 37 status, id = position + 1), each learning its address
// from the selected chip's SFR list, and an index by address through which
// file-register operands are classified.  sfr_init builds it once per run
// (a second call does nothing); every other call needs it built (developer
// assertion "sfrs_initialized").  A register the chip lacks keeps address
// 0 and is not indexed; operands at such an address are classified through
// the chip's access-bank SFR range instead.
//
// The operand tests take the operand's value and whether it is an indexed
// literal ("[k]"); a relocatable or negative value is never classified.
#pragma once
#include "expr.h"
#include <cstdint>

struct chipinfo_t;

enum {
  SFR_TOSU = 1,
  SFR_PCLATU = 5,
  SFR_PCL = 7,
  SFR_PRODL = 13,
  SFR_INDF0 = 14,
  SFR_WREG = 21,
  SFR_INDF1 = 22,
  SFR_BSR = 29,
  SFR_INDF2 = 30,
  SFR_PLUSW2 = 34,
  SFR_STATUS = 37,
  SFR_COUNT = 37
};

void sfr_init(chipinfo_t *chip);
// The id of the row at the value's address; -1 when no row has it but it
// is an access-bank SFR of the chip; 0 otherwise.
int sfr_id_of(const asm_value *v);
// The address of row id (1 to 37; 0 for any other id or a register the
// chip lacks).
int64_t sfr_address(int id);
// The row name at an address, or null (also for a negative address).
const char *sfr_name_at(int64_t address);

// 1, 2 or 3 for the indirect registers of FSR0, FSR1, FSR2; an indexed
// literal is FSR2's (3); otherwise 0.
int fsr_of(const asm_value *v, bool indexed);
bool is_indirect(const asm_value *v, bool indexed);
bool is_wreg(const asm_value *v);
bool is_status(const asm_value *v);
bool is_bsr(const asm_value *v);
bool is_pclatch(const asm_value *v); // pclatu, pclath, pcl
bool is_postinc(const asm_value *v);
bool is_postdec(const asm_value *v);
bool is_preinc(const asm_value *v);
bool is_plusw(const asm_value *v);
// A core row, or an access-bank SFR of the chip.
bool is_known_sfr(const asm_value *v);

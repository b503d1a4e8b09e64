// Relocation fields and link-time conditions: every value the encoder
// places goes through add_reloc; expression trees become postfix byte code.
#pragma once
#include <cstdint>

struct asm_value;
struct asm_symbol;
struct objbuf;

void add_reloc(uint32_t base, asm_value *v, uint8_t width);
// The same with the field's byte count given (0: from the width and the
// psect's delta); with access_sfr_fits a constant that is an access-bank
// SFR address of the chip is no truncation (1352).
void add_reloc_field(uint32_t base, asm_value *v, uint8_t width, uint32_t bytes,
                     bool access_sfr_fits);
void putcomplex(objbuf *o, const asm_value *v);
uint32_t complex_size(const asm_value *v);
// field/field_width: the field the encoder writes next, which the check
// refers to (kept in the same TEXT and RELOC records).
void putrangecheck(asm_value *val, asm_value *limit, const char *key, uint8_t size,
                   const asm_value *field = nullptr, uint8_t field_width = 0);
void putcondexpr(asm_value *cond);
void resolve_conditionals(asm_symbol *psect);
void settle_conditionals(void);

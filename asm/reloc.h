// Relocation fields and link-time conditions: every value the encoder
// places goes through add_reloc; expression trees become postfix byte code.
#pragma once
#include <cstdint>

struct asm_value;
struct asm_symbol;
struct objbuf;

void add_reloc(uint32_t base, asm_value *v, uint8_t width);
void putcomplex(objbuf *o, const asm_value *v);
uint32_t complex_size(const asm_value *v);
// field/field_width: the field the encoder writes next, which the check
// refers to (kept in the same TEXT and RELOC records).
void putrangecheck(asm_value *val, asm_value *limit, const char *key, uint8_t size,
                   const asm_value *field = nullptr, uint8_t field_width = 0);
void putcondexpr(asm_value *cond);
void resolve_conditionals(asm_symbol *psect);
void settle_conditionals(void);

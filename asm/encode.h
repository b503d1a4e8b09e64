// Instruction encoding: each op becomes its instruction words, data bytes
// and relocations, with the page selections sizing planned.
#pragma once
#include <cstdint>

struct asm_op;
struct asm_symbol;
struct asm_value;

enum { EM_OBJECT = 0, EM_LISTING = 1 };

// Listing mode hands every field here when set (the listing writer).
extern void (*emit_listfield)(uint32_t word, const asm_value *v, uint8_t width);

void emobj(asm_op *op, int mode);
void emit_psect(asm_symbol *psect);
void emit_pagesel(asm_value *addr, int mode);
// Forgets the file and line of the last line record (start of an object).
void encode_reset(void);
// Opcode table word of an instruction value on the selected chip's
// architecture, or -1 for a dash.
int32_t enc_tableword(uint32_t value);

// Instruction encoding: each op becomes its instruction words, data bytes
// and relocations, with the page selections sizing planned.
#pragma once
#include <cstdint>

struct asm_op;
struct asm_symbol;
struct asm_value;

enum { EM_OBJECT = 0, EM_LISTING = 1 };

// Where listing mode sends what it encodes (the listing writer sets them):
// every field (word, operand or null, width in bits), the op's listing
// address (or the value an equ or set defines), and the new location
// after a "ds" or "org".
struct emit_listing_hooks {
  void (*field)(uint32_t word, const asm_value *v, uint8_t width);
  void (*address)(const asm_value *v);
  void (*moved)(void);
};
extern emit_listing_hooks emit_listing;

void emobj(asm_op *op, int mode);
void emit_psect(asm_symbol *psect);
void emit_pagesel(asm_value *addr, int mode);
// Forgets the file and line of the last line record (start of an object).
void encode_reset(void);
// Opcode table word of an instruction value on the selected chip's
// architecture, or -1 for a dash.
int32_t enc_tableword(uint32_t value);

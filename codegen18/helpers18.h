// Small helpers of the 18-series writer: the in-place constant shift of a
// byte, the mnemonic stems of operators, size letters, software-stack
// offsets and the key of the constant-node table.
#pragma once
#include <cstdint>
#include <string>

// The template text of an in-place shift of one byte by n (taken modulo
// 8) for "=>>" (right true) or "=<<"; x is the operand text, which the
// caller expands as a template on the node.  A signed right shift by 1-3
// repeats "rlcf x,w" / "rrcf x" n times (the sign bit goes in at the
// top); 4-7 swap, rotate and mask, then copy the sign into the bits above
// the result.  A count of 0 (or 8) gives an empty text.
std::string helpers18_shiftText(bool right, bool isSigned, uint32_t n, const char *x);

// The mnemonic stem of an operator (its p-code token) for the template's
// selector k (1..5); leftIsPtr tells a binary node whose left operand is a
// pointer.  nullptr when the operator has none.
const char *operatorInsn(const char *op, bool leftIsPtr, int k);

// The word of an operator (its p-code token) that the "O" escape writes
// ("add", "inc", "s", "c", "ior" ...); nullptr for an operator without one.
const char *operatorWord(const char *op);

// The size letter of a size class: 0 "v", 1 "b", 2 "w", 3 "t", 4 "l",
// 8 "o"; any other size is error 685 and "".
const char *sizeLetter(uint32_t size);

// An offset on the software stack as the FSR-relative operand needs it:
// -128..127 gives offset + 128.  Outside, the function's frame is too
// large: fatal 1465 (with fatal) or warning 1488, naming the function and
// the limit (128 below, 127 above), once per place; the result is then
// the offset's low byte, so the instruction can still be finished.
int32_t biasedFrameOffset(int64_t offset, bool fatal, const char *function);

// Keys of the table of constant nodes: the value written in decimal,
// hashed h = c + 2h from 0; two keys are equal when the values are.
uint32_t constKeyHashValue(int64_t value);

// The run-time arithmetic helpers the writer registers as names referenced
// from assembly (multiply, divide and modulo of every width, the floating
// operations and conversions of both float widths), in a fixed order.
extern const char *const runtimeHelperNames18[];
extern const uint32_t runtimeHelperCount18;

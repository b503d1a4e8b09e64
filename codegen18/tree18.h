// The 18-series answers of the tree optimiser's target decisions: which
// expressions are constants known at link time, the operator class the
// optimiser sorts operands by, whether an indirection through a constant
// address may become the object placed there (and whether that object is
// in program memory), and whether an assignment x = y op z may be split
// into x = y and x op= z.  The functions only read the tree, except that
// tree18_absAddrInRom changes the symbol it is given and tree18_absObject
// replaces the indirection it is given.
#pragma once
#include <cstdint>

struct cg_node;
struct cg_symbol;

// A constant, the address of an external or static object that is not
// const-qualified, or such an address plus a CONST on the right (":s" is
// none).
bool tree18_isAddrConst(const cg_node *node);
// The same after any "->" conversions.
bool tree18_isLinkConst(const cg_node *node);
// 12 for the address of an identifier, 0 for a constant, 1 for another
// link-time constant, 2 for an indirection of a register plus a constant,
// else the low four bits of the operator's property word; conversions
// that keep the class and do not widen are looked through first.
uint32_t tree18_targetOpClass(const cg_node *node);

// Whether the indirection through CONST k may become an absolute object:
// no pointer-target record, or one that may not point to bank 0 or any
// bank, or one that points to neither program memory nor far memory.
bool tree18_absAddrAllowed(const cg_node *k);
// Makes the absolute object sym const and places it in the program-memory
// space when k's record may point to program memory.
void tree18_absAddrInRom(cg_symbol *sym, const cg_node *k);
// The absolute-object rule of the tree optimiser: an indirection *k
// through a CONST k other than 0 (under the conversions that make it a
// pointer; their outermost record is k's) that tree18_absAddrAllowed lets
// through
// becomes an ID of the object of the indirection's type at address k (a
// static absolute object, declared like one at its first use and shared
// by every later indirection of the same type and address; const in
// program memory when k may point there).  The indirection and its
// operand are freed.  Null, with star unchanged, for any other node.
cg_node *tree18_absObject(cg_node *star);

// Whether the assigned expression e (the y op z of x = y op z) may be
// split: never for "%", "*", "/"; a byte shift only by 1; a 4-byte
// integer sum or difference always; otherwise not for a byte or floating
// value, nor when a floating value or a multiply, modulo, call, identifier
// or divide is what its leftmost operand chain reaches.
bool tree18_splitAssign(const cg_node *e);

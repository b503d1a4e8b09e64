// Macros and repetition blocks: MACRO ... ENDM text macros and the REPT,
// IRP and IRPC blocks.  A body is stored as text in which parameters and
// LOCAL names are two-byte markers (byte 127, then the number; bit 7 set
// for a LOCAL name); expansion pushes the body on the input stack.
#pragma once
#include <cstdint>

struct asm_symbol;
struct asm_value;

// Kinds in the low bits of a repetition record's flags.
enum { MAC_REPT = 4, MAC_IRP = 5, MAC_IRPC = 6 };
// Expansion frames: a 30th nested expansion is refused (773).
enum { MAC_MAXDEPTH = 29 };
// Flag word of a parameter or LOCAL name while a definition is read.
enum { MAC_ARGNAME = 0x2000 };

void macro_define(asm_symbol *rec);
void macro_expand(asm_symbol *rec);
void macro_endpass(void);
void macro_insertarg(int n);
void rept_stmt(const asm_value *count);
void irp_stmt(void);
void irpc_stmt(void);
const char *lex_macroarg(void);
const char *lex_macrobody(void);
void macro_locals(void);

// The macro being expanded (recorded in every op), or null.
extern asm_symbol *macro_current;
// Current expansion depth (0 outside any expansion).
int macro_depth(void);

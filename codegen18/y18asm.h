// In-line assembly of the legacy dialect names C objects and functions by
// their C names, without the leading underscore of their assembler names.
// compat_scanInlineAsm reads one piece of in-line assembly: after each
// instruction whose operand is a memory location or a jump target (the
// memory-operand instructions of the keyword table, y18kwgen.py) the
// identifier operand is a reference to the C symbol "_" + name ("main"
// excepted); after movff and lfsr the operand after the comma is one too.
// Any other keyword ends the scan (an operand spelled like a keyword, such
// as a, b, c, w or f, is one), and so does ";" (a comment).  Each
// reference is kept by the symbol's assembler name with the name the
// assembly used; a symbol that does not exist yet is looked up at the
// first query, and one that never exists gives no output.  Linked into the
// qvgen18 program only; compat18.h reaches it.
#pragma once
#include <cstdint>
#include <string>

struct Vector;

// The keyword number of word (any case), 0 for a keyword that is no
// memory-operand instruction, -1 for no keyword.
int y18asm_keyword(const char *word);
// The assembler names the text references, one per reference in text
// order (a name may repeat); a new vector the caller destroys, empty for
// a null or empty text.
Vector *y18asm_scan(const char *text);
// The name the in-line assembly used for the symbol with assembler name
// name, once that symbol exists; null otherwise.
const char *y18asm_inlineName(const char *name);
// The forward declarations after "\tdebug_source C" ("global <inline
// name>, <assembler name>" for each name referenced from assembly that has
// one) and the program tail's equates ("<inline name> equ <assembler
// name>"), each under its heading, ";; None." when there is no line.
std::string y18asm_forwardDecls(void);
std::string y18asm_tailEquates(void);
// Forgets every reference (a new run in the same process).
void y18asm_reset(void);

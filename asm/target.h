// The target interface of the shared assembler modules: what each
// assembler (qvasm for the baseline/mid-range cores, qvasm18 for the
// 18-series cores) supplies to the lexer, the option reader, the op lists
// and the encoder.  Every function here is defined once per target (asm/
// target_mid.cpp and the modules of asm18/); the shared modules are built
// with each target's grammar and linked with its definitions.  The keyword
// lookups the lexer calls (lookup_keyword, lookup_psectflag,
// lookup_control, lookup_asmopt, lookup_debugsrc), check_insn and
// kw_opname (keywords.h), is_code_psect (chip.h) and the programming units
// cfg_punit_start, cfg_punit_emit, cfg_punit_pad (config.h) belong to the
// interface as well.
#pragma once
#include <cstdint>

struct asm_op;

// Lexer: the token for character c just read (the target may read on with
// lex_getch/lex_peekch and numbers with lex_startnumber), or -1 when the
// shared rules take it.
int tgt_lex_char(int c);
// Lexer: the keyword kind k found for the current word, or -1 when the
// target does not count it a keyword here (mask: the architecture mask
// published before the lookup, to restore).
int tgt_lex_keyword(int k, uint32_t mask);

// Options: true when the target took the single-dash option arg itself;
// true when it took the "--" option (a: the text after "--").
bool tgt_option(const char *arg);
bool tgt_long_option(const char *a);

// Ops: a skip instruction (it passes over the op after it); the op that
// op transfers control to (label op of a jump or call target, or the op
// after the one a skip skips), or null.
bool op_is_skip(const asm_op *op);
asm_op *jump_target(asm_op *op);

// Encoding: one instruction or directive op, into the object (EM_OBJECT)
// or the listing (EM_LISTING) (encode.h).
void emobj(asm_op *op, int mode);

// Keyword tables: the reserved words of the assembler in six fixed tables,
// each with an open-addressing hash index (quadratic probing); lookups
// ignore case.  The lexer picks the table from its state.
#pragma once
#include "kwindex.h"
#include "tokens.h"
#include <cstdint>

struct asm_op;
struct asm_symbol;

struct kw_entry {
  const char *name; // lower case
  uint16_t kind;    // token kind returned to the parser
  int16_t value;    // semantic value handed over with the token
  uint32_t mask;    // architectures that have the instruction; 0 not one
};

// Architecture mask of the most recent keyword found with a non-zero mask.
extern uint32_t kw_archmask;
// Semantic value of the last keyword found (sign-extended row value).
extern int64_t kw_value;

typedef const kw_entry *(*kw_finder)(const char *lowerWord);

// Longest word the tables look at; longer words are cut by the lexer.
enum { KW_WORDMAX = KWINDEX_WORDMAX };

int kw_lookup(const char *word, kw_finder finder);
int lookup_keyword(const char *word);
int lookup_psectflag(const char *word);
int lookup_control(const char *word);
int lookup_asmopt(const char *word);
int lookup_debugsrc(const char *word);
int lookup_listopt(const char *word);

// The processor name recorded by lookup_listopt in lexer state 5
// (interned, upper case), or null.
extern const char *kw_procname;

// Raises 849 when the selected chip lacks the last instruction looked up.
void check_insn(void);
// Mnemonic of an op (first row with the op's kind and code); 992 if none.
const char *kw_opname(const asm_op *op);
// The mnemonic for a kind and code, or null.
const char *kw_name(int kind, int code);

// Ordering of symbols by definition serial number (sorted symbol sets).
int kw_symcompare(const void *a, const void *b);
// A psect with both ABS and OVRLD.
bool kw_abs_ovrld(const asm_symbol *p);
// Message 846 for an expression the relocation code cannot express.
void kw_relocation_error(void);

// The finders behind the lookups, exposed for the tests.
const kw_entry *kw_find_main(const char *w);
const kw_entry *kw_find_psectflag(const char *w);
const kw_entry *kw_find_control(const char *w);
const kw_entry *kw_find_asmopt(const char *w);
const kw_entry *kw_find_debugsrc(const char *w);
const kw_entry *kw_find_listopt(const char *w);
// The LIST-option table's index (shared by both assemblers).
kw_index *kw_listopt_index(void);
// Table sizes as built, for the tests: rows and index slots.
void kw_tableinfo(int table, int *rows, int *slots);

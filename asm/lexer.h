// Lexer: turns the input stream into tokens for the grammar, expands macro
// calls as soon as their names are read, and classifies the words of a
// CONFIG statement against the configuration-bit database.
#pragma once
#include <cstdint>

// The token text: one word, number or string (767 characters at most).
enum { LEX_TEXTMAX = 767 };
extern char lex_text[LEX_TEXTMAX + 1];
// Lexer state set by the grammar (0 normal, 3 OPT controls, 4 LIST options,
// 5 processor name, 6 FNCONF words, 10 CONFIG, 11 ASMOPT, 12 DEBUG_SOURCE,
// 13 DB data list).
extern int lex_state;
// Name kind: 0 ordinary names, else the namespace bits of psect or class
// names (while the flags of a PSECT directive are read).
extern int lex_namekind;
// The default radix (2 to 16).
extern int lex_radix;
// Set while the names of a macro definition (parameters, LOCAL names) are
// read: a macro's name there is a name, never a call (the macro being
// defined has no body yet).
extern bool lex_defining;

int yylex(void);
void lex_unget(int kind);
int lex_pending(void);
int lex_number(int radix);
// Starts a number with its first character c and reads it in radix (0:
// by its prefix and suffix).
int lex_startnumber(int c, int radix);
int lex_wordtoken(void);
void lex_pushradix(int radix);
void lex_popradix(void);
bool lex_radixsaved(void);
// Clears the pending token, the radix stack, the states and the CONFIG
// lookup state (start of a run, and the tests).
void lex_reset(void);

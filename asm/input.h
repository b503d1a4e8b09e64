// Input stack: the one character stream of the assembler, fed by the
// source files, INCLUDE files, macro-body texts and the texts inserted for
// macro arguments and LOCAL labels, one line at a time.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstdio>

enum { IN_FILE = 0, IN_MACRO = 1, IN_TEXT = 2 };
enum { IN_MACROBODY_FLAG = 0x1000 };
// Include files nested deeper than this are refused (772).
enum { IN_MAXFILES = 64 };
// The byte that starts a two-byte argument marker in macro-body text.
enum { IN_MARKER = 127 };

// Current position.  in_file / in_line are the reported position used for
// messages (line markers may change them); in_physfile / in_physline the
// physical one; in_opline is the line recorded in every op made.
extern const char *in_file;
extern int64_t in_line;
extern const char *in_physfile;
extern int64_t in_physline;
extern int64_t in_opline;
extern const char *in_opfile; // file name recorded in ops (command-line file)
// Per-line markers of the line last read: ";volatile", ";volsfr", ";#".
extern bool in_volatile, in_volsfr, in_asis;
extern bool in_macro;      // the current input is a macro-body text
extern bool in_listing;    // lines of the current input go to the listing
extern long in_fileoffset; // file offset after the last file line read
// Option -V: the op line number follows the source.
extern bool in_opline_follows;
// Options -I: expansions listed; EXPAND control.
extern bool in_list_expand;
// The cross-reference file, or null.
extern FILE *in_crf;

// The files the run will write (count names, kept by the caller): each
// source and include file is checked against them as it is opened (fatal
// 398 when one is an output).
void in_setOutputs(const char *const *names, size_t count);

// Command-line source files, in order.
void in_setSourceFiles(char **names, int count);
const char *next_srcfile(void);

int lex_getch(void);
int lex_peekch(void);
void lex_skipline(void);
int lex_openinclude(const char *name);
void lex_pushtext(const char *text, int flags);
int lex_popinput(void);
int lex_readline(void);
// True when characters of the current line remain.
bool in_lineLeft(void);
// The unread rest of the current line (NUL-terminated, never null).
const char *in_restOfLine(void);
// The read position in the line buffer (COMMENT texts point into it).
const char *in_cursor(void);
// Start of the current line buffer.
const char *in_lineStart(void);
// Depth of the stack (0 before the first line), for the tests.
int in_depth(void);
// Forget all inputs and state (for the tests).
void in_reset(void);

// qvpre: the C preprocessor. Shared records and the operations one stage
// of the preprocessor offers the others.
//
// Every character is a 32-bit code: file bytes are 0..255, and a few codes
// above 255 are the preprocessor's own marks inside macro text. Marks never
// reach any output.
#pragma once
#include <cstdint>
#include <cstdio>

typedef uint32_t pchar;

// Internal marks.
enum {
  CH_STRINGIZE = 32540, // "#" before a parameter in a macro body
  CH_NOEXPAND = 32541,  // the identifier that follows is not expanded
  CH_PASTE = 32542,     // "##" in a macro body
  CH_ENDBLANK = 32543,  // invisible separator at the end of an expansion
  CH_PARAM = 32639,     // CH_PARAM + i: reference to parameter i (0..32)
  CH_PARAM_LAST = 32639 + 32,
};

// Character classes (one per code 0..255; marks classed directly).
enum {
  CL_OTHER = 0,
  CL_DIGIT = 1,
  CL_IDENT = 2,
  CL_PLUS = 3,
  CL_MINUS = 4,
  CL_STAR = 5,
  CL_SLASH = 6,
  CL_PERCENT = 7,
  CL_AMP = 10,
  CL_BAR = 11,
  CL_CARET = 12,
  CL_EQ = 13,
  CL_LT = 15,
  CL_GT = 18,
  CL_QUEST = 21,
  CL_COLON = 22,
  CL_TILDE = 26,
  CL_BANG = 27,
  CL_LPAREN = 28,
  CL_RPAREN = 29,
  CL_QUOTE = 65,
  CL_DOT = 66,
  CL_BLANK = 67,
  CL_BACKSLASH = 68,
  CL_NUL = 69,
};

extern uint8_t qvpre_classTable[256];
void qvpre_initLexer();
static inline int qvpre_class(pchar c) {
  if (c < 256) return qvpre_classTable[c];
  if (c == CH_NOEXPAND) return CL_IDENT;
  if (c == CH_PASTE) return CL_BLANK;
  return CL_OTHER;
}
static inline bool qvpre_isIdent(pchar c) {
  return qvpre_class(c) == CL_IDENT;
}
static inline bool qvpre_isIdentOrDigit(pchar c) {
  int k = qvpre_class(c);
  return k == CL_IDENT || k == CL_DIGIT;
}
static inline bool qvpre_isDigit(pchar c) {
  return c >= '0' && c <= '9';
}
static inline bool qvpre_isParam(pchar c) {
  return c >= CH_PARAM && c <= CH_PARAM_LAST;
}

// ---------------------------------------------------------------- settings
enum { DEP_OFF, DEP_LIST, DEP_GCC };

struct QvpreSettings {
  int depMode;
  bool printMacros;     // -dM
  bool keepComments;    // -C
  bool printSearch;     // -V
  bool printIncluded;   // -H
  bool depNoSys;        // --dep_nosys
  const char *mainName; // presumed main file name
  int sigLen;           // significant identifier length
  const char *incDirs[256];
  int nIncDirs;
  bool vasmo;          // compatibility mode is exactly vasmo
  const char *outName; // output argument (or null)
  const char *depName; // dependency file name (the output argument)
};
extern QvpreSettings qvpre_set;

// ---------------------------------------------------------------- input
enum { LV_FILE, LV_TEXT, LV_EXPAND, LV_ARG, LV_PREINC };

struct QvpreMacro;

struct QvpreLevel {
  QvpreLevel *next;
  int kind;
  FILE *file;
  const char *name;     // file name for messages, macro name, or ""
  const char *path;     // file levels: the path as opened
  const char *presumed; // #line name of a file level, or null
  pchar *buf;           // NUL-terminated characters
  uint32_t len, cap, pos;
  int savedLine;
  QvpreMacro *macro; // expansion level: its macro
  pchar **args;      // expansion level: argument texts
  int nargs;
  QvpreMacro *argOf; // argument level: the macro whose argument it is
  uint32_t expCount; // share of the expansion depth counter
  bool endReturned;
  bool atEof; // file level: no more lines
  // file levels read the file in blocks
  unsigned char *raw;
  uint32_t rawLen, rawPos;
};

extern QvpreLevel *qvpre_top;
extern int qvpre_line; // line number of the innermost file level
extern bool qvpre_inLiteral;
extern bool qvpre_markerNeeded;
extern int qvpre_fileDepth;    // number of file levels on the stack
extern uint32_t qvpre_lineGen; // counts the file lines read
extern pchar *qvpre_ident;     // identifier buffer (significant length)
extern uint32_t qvpre_identLen;

// Counts a newline of a file level, and takes it back when the reader
// steps back over it. The count stops at the largest line number a marker
// or #line can carry: after a #line near it, every later line is that one.
extern bool qvpre_lineHeld; // the last newline counted was not added
static inline void qvpre_countLine() {
  qvpre_lineHeld = qvpre_line == INT32_MAX;
  if (!qvpre_lineHeld) qvpre_line++;
}
static inline void qvpre_uncountLine() {
  if (qvpre_lineHeld)
    qvpre_lineHeld = false;
  else
    qvpre_line--;
}

pchar qvpre_getChar();
void qvpre_unget(pchar c);
void qvpre_popLevel();
void qvpre_pushFile(const char *name, FILE *f);
void qvpre_pushText(const pchar *text, uint32_t len, int kind);
QvpreLevel *qvpre_pushLevel(int kind, uint32_t cap);
QvpreLevel *qvpre_fileLevel(); // innermost file level (or null)
pchar qvpre_nextNonBlank();
void qvpre_skipLine();
void qvpre_readIdent(pchar c);
void qvpre_allocIdent(int sigLen);

// A sink for copied tokens: a growing 32-bit text.
struct QvpreText {
  pchar *s;
  uint32_t len, cap;
};
void qvpre_textAdd(QvpreText *t, pchar c);
void qvpre_textAddStr(QvpreText *t, const char *s);
void qvpre_textClear(QvpreText *t);
void qvpre_copyLiteral(pchar quote, QvpreText *sink);
void qvpre_copyNumber(pchar c, QvpreText *sink, bool inAsm);

// 32-bit strings
uint32_t qvpre_wlen(const pchar *s);
pchar *qvpre_wdup(const pchar *s, uint32_t len);
pchar *qvpre_wfromBytes(const char *s);
// A byte copy of a 32-bit string without the internal marks (interned).
const char *qvpre_narrow(const pchar *s, uint32_t len);

// ---------------------------------------------------------------- macros
struct QvpreMacro {
  QvpreMacro *next;
  pchar *text; // replacement, or null for __LINE__/__FILE__
  uint32_t hash;
  int params; // >= 0 function-like; -1 object; -2 __LINE__; -3 __FILE__
  uint32_t busy;
  const char *defFile;
  int defLine;
  pchar *name;
  uint32_t nameLen;
};

void qvpre_definePredefined();
void qvpre_defineOption(const char *text);                 // -D
void qvpre_undefOption(const char *name);                  // -U
QvpreMacro *qvpre_lookup(const pchar *name, uint32_t len); // expandable record or null
bool qvpre_isDefined(const pchar *name, uint32_t len);
void qvpre_doDefine();
// Calls fn for every macro, in table order (chain by chain).
void qvpre_forEachMacro(void (*fn)(QvpreMacro *m));
void qvpre_doUndef();
// Expansion loop for the first character of a token: returns 0 when the
// identifier buffer holds an identifier that stands, else the character
// that begins the next token.
enum { EXP_IDENT = 0x7fffffff };
pchar qvpre_expandLoop(pchar c);
void qvpre_openpar(int i);
bool qvpre_tryPaste(const pchar *left, uint32_t len);
void qvpre_listMacros(FILE *out);
extern bool qvpre_boundary; // an expansion began or ended since the last char written

// ---------------------------------------------------------------- directives
extern uint8_t qvpre_active;
extern bool qvpre_inAsm;
extern bool qvpre_inDirective;
int qvpre_directive(int pending);
bool qvpre_condOpen(int *line); // an open block at the end (its outermost line)

// ---------------------------------------------------------------- #if
bool qvpre_evalIf(bool *failed);
void qvpre_sizeOption(const char *value, bool pointers, const char *option);

// ---------------------------------------------------------------- includes
void qvpre_include();
void qvpre_initIncluded();
void qvpre_printSearchList();
void qvpre_writeDeps();

// ---------------------------------------------------------------- output
extern FILE *qvpre_out;
void qvpre_putc(pchar c);
void qvpre_settle(int pending);
void qvpre_writeMarker(int line);
void qvpre_processLines();
void qvpre_writeLine(pchar c);
extern bool qvpre_keepNow;
extern QvpreText *qvpre_commentSink;

// ---------------------------------------------------------------- diagnostics
void qvpre_diagInit(int layoutMode, FILE *msgStream);
// The file named by messages raised while no input is open (an output
// that would replace an input), or null for none.
void qvpre_diagFile(const char *name);
[[noreturn]] void qvpre_fatalWrite(const char *name);

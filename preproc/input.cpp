// qvpre input reader and lexer: a stack of input levels (files, macro
// expansion text, macro arguments, pushed-back text) read one character at
// a time, with line splices, trigraphs and comments handled here, and the
// small token readers the other stages use.
#include "pre.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "alert.h"
#include "strcache.h"

uint8_t qvpre_classTable[256];
// Characters that need a look in the core reader (below 128).
static uint8_t special[128];

// Fills the class table; called once before anything is read.
void qvpre_initLexer() {
  uint8_t *t = qvpre_classTable;
  for (int c = 'a'; c <= 'z'; c++)
    t[c] = CL_IDENT;
  for (int c = 'A'; c <= 'Z'; c++)
    t[c] = CL_IDENT;
  t['_'] = t['$'] = t[29] = CL_IDENT;
  for (int c = '0'; c <= '9'; c++)
    t[c] = CL_DIGIT;
  t['+'] = CL_PLUS;
  t['-'] = CL_MINUS;
  t['*'] = CL_STAR;
  t['/'] = CL_SLASH;
  t['%'] = CL_PERCENT;
  t['&'] = CL_AMP;
  t['|'] = CL_BAR;
  t['^'] = CL_CARET;
  t['='] = CL_EQ;
  t['<'] = CL_LT;
  t['>'] = CL_GT;
  t['?'] = CL_QUEST;
  t[':'] = CL_COLON;
  t['~'] = CL_TILDE;
  t['!'] = CL_BANG;
  t['('] = CL_LPAREN;
  t[')'] = CL_RPAREN;
  t['"'] = t['\''] = CL_QUOTE;
  t['.'] = CL_DOT;
  t['\t'] = t[' '] = t[31] = CL_BLANK;
  t['\\'] = CL_BACKSLASH;
  t[0] = CL_NUL;
  // Characters that qvpre_getChar can't return straight away: they may start a trigraph, a comment
  // or a splice, end a line, or be turned into a blank. A new case in its switch needs its
  // character set here too, or the switch is never reached for it.
  special['?'] = special['/'] = special['\\'] = special['\n'] = 1;
  special['\v'] = special['\f'] = special[';'] = 1;
}

QvpreLevel *qvpre_top;
int qvpre_line;
bool qvpre_lineHeld;
// While set, qvpre_getChar recognises no comments or splices. A reader that sets it must clear it
// on every way out, or the following text is read as literal.
bool qvpre_inLiteral;
bool qvpre_markerNeeded;
int qvpre_fileDepth;
// Goes up with each readLine call, including the calls that find the end of the file.
uint32_t qvpre_lineGen;
pchar *qvpre_ident;
uint32_t qvpre_identLen;
bool qvpre_keepNow;           // -C and an active text line is being read
QvpreText *qvpre_commentSink; // kept comments go here instead, when set
static int identCap;
static QvpreLevel *freeLevels;

// Must run before qvpre_readIdent. The extra element holds the terminating 0.
void qvpre_allocIdent(int sigLen) {
  identCap = sigLen;
  qvpre_ident = (pchar *)xmalloc((uint32_t)(sigLen + 1) * sizeof(pchar));
  qvpre_identLen = 0;
}

// ---------------------------------------------------------------- levels

static void ensureCap(QvpreLevel *L, uint32_t need) {
  if (need <= L->cap) return;
  uint32_t cap = L->cap ? L->cap : 256;
  while (cap < need)
    cap *= 2;
  pchar *b = (pchar *)xmalloc(cap * sizeof(pchar));
  if (L->len) memcpy(b, L->buf, L->len * sizeof(pchar));
  free(L->buf);
  L->buf = b;
  L->cap = cap;
}

// Puts an empty level on top, with room for cap characters and a terminating 0. The caller fills
// in the text and any further fields.
QvpreLevel *qvpre_pushLevel(int kind, uint32_t cap) {
  QvpreLevel *L = freeLevels;
  if (L) {
    freeLevels = L->next;
  } else {
    L = (QvpreLevel *)xmalloc(sizeof *L);
  }
  // The buffer and its capacity are carried over the memset, so a level taken from the free list
  // reuses its old allocation.
  pchar *buf = L->buf;
  uint32_t oldCap = L->cap;
  memset(L, 0, sizeof *L);
  L->buf = buf;
  L->cap = oldCap;
  ensureCap(L, cap + 1);
  L->kind = kind;
  L->name = "";
  // The line number is parked in the level being covered, and qvpre_popLevel takes it back from
  // there. That is why qvpre_include can still correct the includer's line after the push by
  // setting savedLine.
  if (qvpre_top) qvpre_top->savedLine = qvpre_line;
  L->next = qvpre_top;
  qvpre_top = L;
  return L;
}

// The text is copied, so the caller may pass a local, as stepBack does with a single character.
void qvpre_pushText(const pchar *text, uint32_t len, int kind) {
  QvpreLevel *L = qvpre_pushLevel(kind, len);
  if (len) memcpy(L->buf, text, len * sizeof(pchar));
  L->len = len;
  L->buf[len] = 0;
}

// The level takes over f, which qvpre_popLevel closes unless it is stdin. The name is kept as a
// pointer and must outlive the level.
void qvpre_pushFile(const char *name, FILE *f) {
  QvpreLevel *L = qvpre_pushLevel(LV_FILE, 256);
  L->file = f;
  L->name = name;
  L->path = name;
  L->raw = (unsigned char *)xmalloc(65536);
  // Must follow the push, which saves the includer's line from this same variable.
  qvpre_line = 1;
  qvpre_fileDepth++;
  qvpre_markerNeeded = true;
}

QvpreLevel *qvpre_fileLevel() {
  for (QvpreLevel *L = qvpre_top; L; L = L->next)
    if (L->kind == LV_FILE) return L;
  return nullptr;
}

extern uint32_t qvpre_depth; // expansion depth counter (macro.cpp)

// Needs a non-empty stack. The level's own resources go, while its text buffer stays with it on
// the free list.
void qvpre_popLevel() {
  QvpreLevel *L = qvpre_top;
  switch (L->kind) {
  case LV_FILE:
    if (L->file && L->file != stdin) fclose(L->file);
    free(L->raw);
    qvpre_fileDepth--;
    qvpre_markerNeeded = true;
    break;
  case LV_EXPAND:
    if (L->macro) {
      // A count already at zero gets a message instead of a decrement, so busy is never taken
      // below zero.
      if (L->macro->busy == 0)
        alert_num(158, qvpre_narrow(L->macro->name, L->macro->nameLen));
      else
        L->macro->busy--;
    }
    for (int i = 0; i < L->nargs; i++)
      free(L->args[i]);
    free(L->args);
    break;
  case LV_ARG:
    // The opposite of the LV_EXPAND case: when the argument's text ends, the macro it belongs to
    // counts as busy again.
    if (L->argOf) L->argOf->busy++;
    break;
  }
  // Gives back the expansions charged to this level, stopping at zero: a depth of 2 less a count
  // of 3 becomes 0, not a huge unsigned number.
  qvpre_depth = qvpre_depth > L->expCount ? qvpre_depth - L->expCount : 0;
  qvpre_top = L->next;
  if (qvpre_top) qvpre_line = qvpre_top->savedLine;
  L->next = freeLevels;
  freeLevels = L;
}

// Reads the next whole line of a file level into its buffer. False at the
// end of the file.
static bool readLine(QvpreLevel *L) {
  L->len = L->pos = 0;
  qvpre_lineGen++;
  if (L->atEof) return false;
  bool warnedNul = false;
  for (;;) {
    if (L->rawPos >= L->rawLen) {
      size_t n = fread(L->raw, 1, 65536, L->file);
      if (n == 0) {
        if (ferror(L->file)) {
          const char *kind = L->next ? "include" : "input";
          alert_num(141, kind, L->name);
        }
        L->atEof = true;
        // A partial last line is still delivered. The next call then stops at atEof without
        // reading again.
        if (L->len == 0) return false;
        break;
      }
      L->rawLen = (uint32_t)n;
      L->rawPos = 0;
    }
    unsigned char *p = L->raw + L->rawPos, *e = L->raw + L->rawLen;
    unsigned char *nl = (unsigned char *)memchr(p, '\n', (size_t)(e - p));
    unsigned char *stop = nl ? nl + 1 : e;
    // The two spare places are for the newline that may have to be added and for the terminating
    // 0. The write pointer is taken only after this call because the buffer may have moved.
    ensureCap(L, L->len + (uint32_t)(stop - p) + 2);
    pchar *d = L->buf + L->len;
    for (; p < stop; p++) {
      unsigned char b = *p;
      if (b == '\r') continue;
      if (b == 0) {
        if (!warnedNul) {
          // Closes off the part read so far, so that the level holds a proper text while the
          // message is issued. The loop carries on from d.
          L->buf[L->len = (uint32_t)(d - L->buf)] = 0;
          alert_num(228, 0u);
          warnedNul = true;
        }
        // A NUL byte becomes a blank, because rawGet uses 0 to report the end of the input.
        b = ' ';
      }
      *d++ = b;
    }
    L->len = (uint32_t)(d - L->buf);
    L->rawPos = (uint32_t)(stop - L->raw);
    if (nl) break;
  }
  if (L->len == 0 || L->buf[L->len - 1] != '\n') L->buf[L->len++] = '\n';
  L->buf[L->len] = 0;
  return true;
}

// Next character of the top level, popping ended levels: no splices,
// trigraphs or comments.
static pchar rawGet() {
  for (;;) {
    QvpreLevel *L = qvpre_top;
    if (L->pos < L->len) return L->buf[L->pos++];
    switch (L->kind) {
    case LV_FILE:
      if (readLine(L)) continue;
      // The bottom file is never popped here, so its end gives 0 again on each further call. The
      // level at the bottom of the stack therefore has to be a file.
      if (!L->next) return 0;
      qvpre_popLevel();
      continue;
    case LV_EXPAND:
      // The end mark is handed out while the expansion is still on the stack. Its macro stays busy
      // until the character after the mark is asked for.
      if (!L->endReturned) {
        L->endReturned = true;
        return CH_ENDBLANK;
      }
      qvpre_popLevel();
      continue;
    default:
      qvpre_popLevel();
      continue;
    }
  }
}

// Steps back over c in the top level. counted: c was returned by the core
// reader, which counted a file newline; raw look-aheads were not counted.
static void stepBack(pchar c, bool counted) {
  QvpreLevel *L = qvpre_top;
  // The end of the input needs no stepping back, since rawGet will report it again.
  if (c == 0 && L->kind == LV_FILE && !L->next && L->pos >= L->len) return;
  // The end mark was never in the buffer, so clearing the flag brings it back. Storing it would
  // overwrite the last character of the text.
  if (c == CH_ENDBLANK && L->kind == LV_EXPAND && L->endReturned && L->pos == L->len) {
    L->endReturned = false;
    return;
  }
  if (L->pos == 0) {
    // Nothing to step back over in this level (a directive line that a
    // splice ran into the end of the input hands back its line end): the
    // character becomes a pushed-back text of its own.
    qvpre_pushText(&c, 1, LV_TEXT);
    return;
  }
  // The character is written back, not just uncovered, because it may differ from what was read. A
  // comment returned as a blank leaves a slash in this place, and a trigraph leaves its third
  // character.
  L->buf[--L->pos] = c;
  if (counted && c == '\n' && L->kind == LV_FILE) qvpre_uncountLine();
}

void qvpre_unget(pchar c) {
  stepBack(c, true);
}
static void rawUnget(pchar c) {
  stepBack(c, false);
}

static void outComment(pchar c) {
  // Values from 256 up are internal marks, not source characters, and do not belong in the kept
  // comment.
  if (!qvpre_keepNow || c >= 256) return;
  if (qvpre_commentSink)
    qvpre_textAdd(qvpre_commentSink, c);
  else
    qvpre_putc(c);
}

// Block comment after "/*": true when it is replaced by a blank.
static bool blockComment() {
  // If the depth is lower at the end, the comment began in an included file and ran on into its
  // includer, which gets a message below.
  int depth = qvpre_fileDepth;
  outComment('/');
  outComment('*');
  pchar prev = 0;
  for (;;) {
    pchar c = rawGet();
    if (c == 0) {
      alert_num(139);
      return false;
    }
    outComment(c);
    if (c == '\n') {
      if (qvpre_top->kind == LV_FILE) qvpre_countLine();
      // The swallowed newlines put the output behind the source lines. With comments kept, they
      // are written out and no marker is needed.
      if (!qvpre_keepNow) qvpre_markerNeeded = true;
    } else if (c == '/' && prev == '*') {
      break;
    } else if (c == '*' && prev == '/') {
      alert_num(179);
      c = 0; // "/*/" does not end the comment it opens
    }
    prev = c;
  }
  if (qvpre_fileDepth < depth) alert_num(180);
  // Looks at the character after the comment, so that no second blank is made: a comment directly
  // between a and b gives "a b", and one already followed by a blank just vanishes.
  pchar n = rawGet();
  rawUnget(n);
  if (n == ' ' || n == '\t' || n == 31 || n == '\n' || n == CH_PASTE) return false;
  return true;
}

// Line comment: read to the end of the line; returns the newline.
static pchar lineComment(pchar first) {
  outComment(first);
  if (first == '/') outComment('/');
  pchar prev = 0;
  for (;;) {
    pchar c = rawGet();
    if (c == 0) return '\n';
    if (c == '\n') {
      if (qvpre_top->kind == LV_FILE) qvpre_countLine();
      if (prev == '\\') {
        if (!qvpre_keepNow) qvpre_markerNeeded = true;
        outComment(c);
        prev = 0;
        continue;
      }
      return '\n';
    }
    outComment(c);
    prev = c;
  }
}

// Takes the third character of a trigraph and gives its replacement, or 0 when the three
// characters are not one.
static pchar trigraph(pchar c) {
  switch (c) {
  case '=':
    return '#';
  case '(':
    return '[';
  case ')':
    return ']';
  case '/':
    return '\\';
  case '\'':
    return '^';
  case '<':
    return '{';
  case '>':
    return '}';
  case '!':
    return '|';
  case '-':
    return '~';
  }
  return 0;
}

// After the newline of a backslash-newline splice: counts the file's line
// and tells whether the file ends there. A splice never joins a line to
// the text after the end of its file (the includer's next line), so the
// end of the file then ends the spliced line.
static bool spliceEndsFile() {
  QvpreLevel *L = qvpre_top;
  if (L->kind != LV_FILE) return false;
  qvpre_countLine();
  // At the end of the buffered line the next one is loaded right here to find out whether there is
  // one. On failure the level stays on the stack, and the next rawGet pops it.
  return L->pos >= L->len && !readLine(L);
}

// The core reader: the other readers get their text through it, with parameters opened, comments
// removed and splices joined. It counts the file newlines it consumes, and qvpre_unget takes that
// count back.
pchar qvpre_getChar() {
  for (;;) {
    pchar c = rawGet();
    if (c >= 128) {
      // A parameter mark in expansion text is not returned. Its index goes to qvpre_openpar, and
      // reading goes on from whatever level is then on top.
      if (qvpre_isParam(c) && qvpre_top->kind == LV_EXPAND) {
        qvpre_openpar((int)(c - CH_PARAM));
        continue;
      }
      return c;
    }
    // Values from 128 up have already left above, which keeps this index within the table.
    if (!special[c]) return c;
    QvpreLevel *L = qvpre_top;
    // Trigraphs are replaced in file text only, and before the literal test, so they work inside
    // literals too. A trigraph for a backslash at the end of a line goes on to the switch and
    // splices the line.
    if (c == '?' && L->kind == LV_FILE && L->pos + 1 < L->len && L->buf[L->pos] == '?') {
      pchar t = trigraph(L->buf[L->pos + 1]);
      if (t) {
        alert_num(1470, (int)L->buf[L->pos + 1]);
        L->pos += 2;
        c = t;
      }
    }
    if (qvpre_inLiteral) {
      if (c == '\n' && L->kind == LV_FILE) qvpre_countLine();
      return c;
    }
    switch (c) {
    case ';':
      if (qvpre_set.vasmo) {
        c = lineComment(';');
        if (qvpre_top->kind == LV_FILE) return '\n';
        return c;
      }
      return c;
    case '/': {
      pchar n = rawGet();
      if (n == '*') {
        if (blockComment()) return ' ';
        continue;
      }
      if (n == '/') return lineComment('/');
      // The look-ahead came from rawGet, which counts no lines, so it goes back without uncounting
      // one.
      rawUnget(n);
      return c;
    }
    case '\\': {
      pchar n = rawGet();
      if (n == '\n') {
        if (spliceEndsFile()) return '\n';
        qvpre_markerNeeded = true;
        continue;
      }
      if (n == ' ' || n == '\t' || n == 31 || n == CH_ENDBLANK || n == CH_PASTE) {
        while (n == ' ' || n == '\t' || n == 31 || n == CH_ENDBLANK || n == CH_PASTE)
          n = rawGet();
        if (n == '\n') {
          alert_num(1342);
          if (spliceEndsFile()) return '\n';
          qvpre_markerNeeded = true;
          continue;
        }
      }
      rawUnget(n);
      return c;
    }
    case '\n':
      if (L->kind == LV_FILE) qvpre_countLine();
      return c;
    case '\v':
    case '\f':
      return ' ';
    }
    return c;
  }
}

// Newline and 0 are returned, not skipped, so directive readers such as qvpre_include can see
// where their line ends.
pchar qvpre_nextNonBlank() {
  for (;;) {
    pchar c = qvpre_getChar();
    if (c == ' ' || c == '\t' || c == 31 || c == CH_ENDBLANK || c == CH_PASTE) continue;
    return c;
  }
}

// Consumes the newline as well. Literals are stepped over so that comment openers inside them have
// no effect.
void qvpre_skipLine() {
  for (;;) {
    pchar c = qvpre_getChar();
    if (c == '\n' || c == 0) return;
    if (c == '"' || c == '\'') {
      // a literal in a skipped line may hold "/*"
      qvpre_inLiteral = true;
      for (;;) {
        pchar d = qvpre_getChar();
        if (d == c) break;
        if (d == '\n' || d == 0) {
          // An unclosed quote, such as the apostrophe in "don't", ends with the line. The newline
          // goes back so that the outer loop finds it and stops.
          qvpre_unget(d);
          break;
        }
        if (d == '\\') {
          d = qvpre_getChar();
          if (d == '\n' || d == 0) {
            qvpre_unget(d);
            break;
          }
        }
      }
      qvpre_inLiteral = false;
    }
  }
}

// Reads the whole identifier but stores only its first identCap characters: with a limit of 4,
// "counter" is kept as "coun" and the rest is consumed. Each call overwrites the shared
// qvpre_ident.
void qvpre_readIdent(pchar c) {
  uint32_t n = 0;
  while (qvpre_isIdentOrDigit(c)) {
    if (n < (uint32_t)identCap) qvpre_ident[n++] = c;
    c = qvpre_getChar();
  }
  qvpre_unget(c);
  qvpre_ident[n] = 0;
  qvpre_identLen = n;
}

// ---------------------------------------------------------------- text sinks

void qvpre_textAdd(QvpreText *t, pchar c) {
  // Leaves room for the character and the 0 after it: a capacity of 64 is doubled when the 64th
  // character arrives.
  if (t->len + 2 > t->cap) {
    uint32_t cap = t->cap ? t->cap * 2 : 64;
    pchar *s = (pchar *)xmalloc(cap * sizeof(pchar));
    if (t->len) memcpy(s, t->s, t->len * sizeof(pchar));
    free(t->s);
    t->s = s;
    t->cap = cap;
  }
  t->s[t->len++] = c;
  t->s[t->len] = 0;
}

void qvpre_textAddStr(QvpreText *t, const char *s) {
  for (; *s; s++)
    qvpre_textAdd(t, (unsigned char)*s);
}

// Keeps the buffer for reuse. The owner still has to free t->s, which is null if nothing was ever
// added.
void qvpre_textClear(QvpreText *t) {
  t->len = 0;
  if (t->s) t->s[0] = 0;
}

// The opening quote has already been read. A line end or the end of the input stops an unclosed
// literal and is left for the caller, with no closing quote added.
void qvpre_copyLiteral(pchar quote, QvpreText *sink) {
  qvpre_inLiteral = true;
  qvpre_textAdd(sink, quote);
  for (;;) {
    pchar c = qvpre_getChar();
    if (c == quote) {
      qvpre_textAdd(sink, c);
      break;
    }
    if (c == '\n' || c == 0) {
      qvpre_unget(c);
      break;
    }
    if (c == CH_ENDBLANK) continue;
    qvpre_textAdd(sink, c);
    // The character after a backslash is copied untested, so an escaped quote does not end the
    // literal.
    if (c == '\\') {
      c = qvpre_getChar();
      if (c == 0) break;
      qvpre_textAdd(sink, c);
    }
  }
  qvpre_inLiteral = false;
}

// Copies the longest run that fits and hands back the first character that does not: "1.2.3" stops
// at the second dot. The flags record which parts have been seen, and digits are refused after a
// suffix.
void qvpre_copyNumber(pchar c, QvpreText *sink, bool inAsm) {
  bool hex = false, dot = false, exp = false, uSeen = false, lSeen = false;
  qvpre_textAdd(sink, c);
  if (c == '.') {
    dot = true;
  } else if (c == '0') {
    pchar n = qvpre_getChar();
    if (n == 'x' || n == 'X') {
      hex = true;
      qvpre_textAdd(sink, n);
    } else if (n == 'b' || n == 'B') {
      qvpre_textAdd(sink, n);
    } else {
      qvpre_unget(n);
    }
  }
  for (;;) {
    c = qvpre_getChar();
    if (qvpre_isDigit(c) && !uSeen && !lSeen) {
      qvpre_textAdd(sink, c);
    } else if (hex && !uSeen && !lSeen && ((c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'))) {
      qvpre_textAdd(sink, c);
    } else if (!hex && c == '.' && !dot && !exp && !uSeen && !lSeen) {
      dot = true;
      // A sign directly after the exponent letter belongs to the number, so "1e+5" is one piece.
      // In hex the e is a digit, so "0x1e+5" ends before the plus.
      qvpre_textAdd(sink, c);
    } else if (!hex && (c == 'e' || c == 'E') && !exp && !uSeen && !lSeen) {
      exp = true;
      qvpre_textAdd(sink, c);
      pchar n = qvpre_getChar();
      if (n == '+' || n == '-')
        qvpre_textAdd(sink, n);
      else
        qvpre_unget(n);
    } else if ((c == 'u' || c == 'U') && !uSeen && !dot && !exp) {
      uSeen = true;
      qvpre_textAdd(sink, c);
    } else if ((c == 'l' || c == 'L') && !lSeen) {
      lSeen = true;
      qvpre_textAdd(sink, c);
    } else if (inAsm && c < 256 && ((c | 32) >= 'a' && (c | 32) <= 'z')) {
      qvpre_textAdd(sink, c);
    } else {
      qvpre_unget(c);
      return;
    }
  }
}

// ---------------------------------------------------------------- strings

uint32_t qvpre_wlen(const pchar *s) {
  uint32_t n = 0;
  while (s[n])
    n++;
  return n;
}

// The caller frees the result. With a length of 0, s is not read and may be null.
pchar *qvpre_wdup(const pchar *s, uint32_t len) {
  pchar *d = (pchar *)xmalloc((len + 1) * sizeof(pchar));
  if (len) memcpy(d, s, len * sizeof(pchar));
  d[len] = 0;
  return d;
}

pchar *qvpre_wfromBytes(const char *s) {
  uint32_t n = (uint32_t)strlen(s);
  pchar *d = (pchar *)xmalloc((n + 1) * sizeof(pchar));
  for (uint32_t i = 0; i < n; i++)
    d[i] = (unsigned char)s[i];
  d[n] = 0;
  return d;
}

// Internal marks from 256 up are left out, so the result can be shorter than len. Up to 255
// characters fit the local buffer with their 0, and longer texts use a heap buffer released here.
// The caller does not free the result.
const char *qvpre_narrow(const pchar *s, uint32_t len) {
  char small[256];
  char *b = len < sizeof small ? small : (char *)xmalloc(len + 1);
  uint32_t n = 0;
  for (uint32_t i = 0; i < len; i++)
    if (s[i] < 256) b[n++] = (char)s[i];
  b[n] = 0;
  const char *r = cache_string(b);
  if (b != small) free(b);
  return r;
}

// qvpre directives: keyword recognition, the stack of conditional blocks,
// what each directive does in an active and in a skipped region, #asm
// blocks, and the check for text left at the end of a directive line.
#include <cstdlib>
#include <cstring>

#include "alert.h"
#include "cmode.h"
#include "pre.h"
#include "strcache.h"

// Handles one directive line at a time: the name is read and looked up, a skipped region filters
// out what does not matter there, and a switch carries out the rest. Conditional blocks live on a
// stack whose flags decide how qvpre_active changes at each branch and at the end. The count
// passed in and returned is that of newlines still owed to the output; directives that write
// output settle it and return 0, the others add their own line. Helpers agree on who consumes the
// newline, and that agreement must hold on error paths too.
enum { COND_MAX = 32 };
// CF_OUTER marks a block opened in active text, CF_ELSE one whose #else has been seen, and
// CF_TAKEN one that has already had an active branch.
enum { CF_OUTER = 1, CF_ELSE = 2, CF_TAKEN = 4 };

struct CondEntry {
  uint8_t flags;
  int line;
};
// Entries start at index 1, as pushCond increments condTop before storing; condTop 0 means no open
// block.
static CondEntry cond[COND_MAX];
static int condTop;
uint8_t qvpre_active = 1;
bool qvpre_inAsm;
bool qvpre_inDirective; // a directive line is being read

enum Kw {
  KW_NONE,
  KW_DEFINE,
  KW_UNDEF,
  KW_INCLUDE,
  KW_IF,
  KW_IFDEF,
  KW_IFNDEF,
  KW_ELIF,
  KW_ELSE,
  KW_ENDIF,
  KW_LINE,
  KW_PRAGMA,
  KW_IDENT,
  KW_INFO,
  KW_ADVISORY,
  KW_WARNING,
  KW_ERROR,
  KW_ASSERT,
  KW_ASM,
  KW_ENDASM,
};

static const struct {
  const char *name;
  Kw kw;
} keywords[] = {
    {"define", KW_DEFINE}, {"undef", KW_UNDEF},       {"include", KW_INCLUDE}, {"if", KW_IF},
    {"ifdef", KW_IFDEF},   {"ifndef", KW_IFNDEF},     {"elif", KW_ELIF},       {"else", KW_ELSE},
    {"endif", KW_ENDIF},   {"line", KW_LINE},         {"pragma", KW_PRAGMA},   {"ident", KW_IDENT},
    {"info", KW_INFO},     {"advisory", KW_ADVISORY}, {"warning", KW_WARNING}, {"error", KW_ERROR},
    {"assert", KW_ASSERT}, {"asm", KW_ASM},           {"endasm", KW_ENDASM},
};

// Reports the outermost open block. Its line is that of the opening directive, or of the latest
// #elif whose condition was evaluated.
bool qvpre_condOpen(int *line) {
  if (condTop == 0) return false;
  *line = cond[1].line;
  return true;
}

// The rest of the directive line must be empty (163 otherwise).
static void endCheck() {
  // On return the newline has been consumed either way: read here when the line is empty, or
  // skipped with the stray text. Callers that still need it put one back.
  pchar c = qvpre_nextNonBlank();
  if (c != '\n' && c != 0) {
    qvpre_unget(c);
    alert_num(163);
    qvpre_skipLine();
  }
}

static void pushCond(uint8_t flags) {
  if (condTop == COND_MAX - 1) alert_num(144);
  condTop++;
  cond[condTop].flags = flags;
  cond[condTop].line = qvpre_line;
}

// The rest of the line, raw, from its first non-blank character; the
// newline stays in the input.
static const char *restOfLine() {
  QvpreText t = {};
  qvpre_textClear(&t);
  pchar c = qvpre_nextNonBlank();
  while (c != '\n' && c != 0) {
    // End-of-blank marks are internal to the input and must not show up in messages or names.
    if (c != CH_ENDBLANK) qvpre_textAdd(&t, c);
    c = qvpre_getChar();
  }
  qvpre_unget(c);
  while (t.len && (t.s[t.len - 1] == ' ' || t.s[t.len - 1] == '\t'))
    t.len--;
  // The narrow text is made before the wide buffer is freed.
  const char *r = qvpre_narrow(t.s, t.len);
  free(t.s);
  return r;
}

// Evaluates the condition of #if or #elif; false after an error or an
// empty expression.
static bool condition(Kw kw) {
  // Every path leaves the newline in the input, because the caller reads exactly one character
  // after this returns.
  pchar c = qvpre_nextNonBlank();
  if (c == '\n' || c == 0) {
    qvpre_unget(c);
    alert_num(108);
    return false;
  }
  if (kw == KW_IFDEF || kw == KW_IFNDEF) {
    if (!qvpre_isIdent(c) || c == CH_NOEXPAND) {
      qvpre_unget(c);
      alert_num(108);
      qvpre_skipLine();
      qvpre_unget('\n');
      return false;
    }
    qvpre_readIdent(c);
    // Looked up before endCheck reads further input.
    bool def = qvpre_isDefined(qvpre_ident, qvpre_identLen);
    endCheck();
    qvpre_unget('\n');
    return kw == KW_IFDEF ? def : !def;
  }
  qvpre_unget(c);
  bool failed = false;
  bool v = qvpre_evalIf(&failed);
  // An error can stop the evaluation in mid-line, so the remainder is dropped before the newline
  // is put back.
  if (failed) {
    qvpre_skipLine();
    qvpre_unget('\n');
    return false;
  }
  endCheck();
  qvpre_unget('\n');
  return v;
}

static void writeStr(const char *s) {
  for (; *s; s++)
    qvpre_putc((unsigned char)*s);
}

static Kw lookupKeyword(const pchar *name, uint32_t len) {
  if (len < 2) return KW_NONE;
  char buf[16];
  if (len >= sizeof buf) return KW_NONE;
  for (uint32_t i = 0; i < len; i++) {
    // Values from 256 up are internal marks, not characters, so such a name cannot be a keyword.
    pchar c = name[i];
    if (c >= 256) return KW_NONE;
    if (cmode_mask(16) && c >= 'A' && c <= 'Z') c += 32;
    buf[i] = (char)c;
  }
  buf[len] = 0;
  for (const auto &k : keywords)
    if (!strcmp(k.name, buf)) return k.kw;
  if (cmode_mask(16) && !strcmp(buf, "fi")) return KW_ENDIF;
  if (qvpre_set.vasmo && !strcmp(buf, "undefine")) return KW_UNDEF;
  return KW_NONE;
}

// Returns the new count of owed newlines. A lone "#" does nothing but add its line.
static int doDirective(int pending) {
  pchar c = qvpre_nextNonBlank();
  if (c == '\n' || c == 0) return pending + 1;
  Kw kw;
  pchar name[64];
  uint32_t nameLen = 0;
  // A line such as # 12 "a.c" is treated as #line; the digit goes back so that the whole number is
  // read later.
  if (qvpre_isDigit(c)) {
    qvpre_unget(c);
    kw = KW_LINE;
  } else {
    name[nameLen++] = c;
    c = qvpre_getChar();
    while (qvpre_isIdentOrDigit(c)) {
      // Excess characters are read but not stored, which keeps room for the terminator. A name
      // this long exceeds the 15 characters lookupKeyword accepts anyway.
      if (nameLen < 63) name[nameLen++] = c;
      c = qvpre_getChar();
    }
    qvpre_unget(c);
    name[nameLen] = 0;
    kw = lookupKeyword(name, nameLen);
  }
  int tk = qvpre_top->kind;
  if (tk != LV_FILE && tk != LV_PREINC) alert_num(161, qvpre_narrow(name, nameLen));

  if (!qvpre_active) {
    switch (kw) {
    case KW_IF:
    case KW_IFDEF:
    case KW_IFNDEF:
      // A block opened in skipped text gets no CF_OUTER, so its own #else, #elif and #endif cannot
      // switch the text back on. It is still pushed to keep the #endif lines paired.
      pushCond(0);
      qvpre_skipLine();
      return pending + 1;
    case KW_ELSE:
    case KW_ELIF:
    case KW_ENDIF:
    case KW_NONE:
      break;
    default:
      qvpre_skipLine();
      return pending + 1;
    }
  }

  bool dep = qvpre_set.depMode != DEP_OFF;
  if (!dep && pending > 0 &&
      (kw == KW_ENDASM || kw == KW_PRAGMA || kw == KW_ASM || kw == KW_LINE)) {
    // One owed newline is written now and taken off the count, so that it is not written again
    // when the rest is settled.
    qvpre_putc('\n');
    pending--;
  }

  switch (kw) {
  case KW_IF:
  case KW_IFDEF:
  case KW_IFNDEF: {
    pushCond(CF_OUTER);
    bool v = condition(kw);
    qvpre_getChar(); // the newline
    if (v)
      cond[condTop].flags |= CF_TAKEN;
    else
      qvpre_active = 0;
    return pending + 1;
  }
  case KW_ELIF: {
    if (condTop == 0) {
      alert_num(102, "elif");
      qvpre_skipLine();
      return pending + 1;
    }
    CondEntry &e = cond[condTop];
    if (e.flags & CF_ELSE) {
      alert_num(101, "elif");
      qvpre_skipLine();
      return pending + 1;
    }
    // The condition is evaluated only while no branch has been taken. After #if 1, the text of a
    // later #elif is skipped unread, so errors in it are not reported.
    if ((e.flags & CF_OUTER) && !(e.flags & CF_TAKEN)) {
      e.line = qvpre_line;
      bool v = condition(KW_IF);
      qvpre_getChar();
      if (v) {
        qvpre_active = 1;
        e.flags |= CF_TAKEN;
      } else {
        qvpre_active = 0;
      }
    } else {
      qvpre_active = 0;
      qvpre_skipLine();
    }
    return pending + 1;
  }
  case KW_ELSE: {
    if (condTop == 0) {
      alert_num(102, "else");
      qvpre_skipLine();
      return pending + 1;
    }
    CondEntry &e = cond[condTop];
    if (e.flags & CF_ELSE) {
      alert_num(101, "else");
      qvpre_skipLine();
      return pending + 1;
    }
    e.flags |= CF_ELSE;
    if (e.flags & CF_OUTER) {
      // In a block without CF_OUTER this is bypassed and the text stays skipped.
      qvpre_active = (e.flags & CF_TAKEN) ? 0 : 1;
      e.flags |= CF_TAKEN;
    }
    break;
  }
  case KW_ENDIF: {
    if (condTop == 0) {
      alert_num(102, "endif");
      qvpre_skipLine();
      return pending + 1;
    }
    CondEntry &e = cond[condTop];
    if (!qvpre_active && (e.flags & CF_OUTER)) qvpre_markerNeeded = true;
    // CF_OUTER means the text was active when the block opened, so closing it restores just that.
    // Closing an inner block of #if 0 leaves the text skipped.
    qvpre_active = (e.flags & CF_OUTER) ? 1 : 0;
    condTop--;
    break;
  }
  case KW_DEFINE:
    qvpre_doDefine();
    break;
  case KW_UNDEF:
    qvpre_doUndef();
    break;
  case KW_INCLUDE:
    qvpre_include();
    return pending + 1;
  case KW_LINE: {
    const char *rest = restOfLine();
    const char *p = rest;
    unsigned long long n = 0;
    bool digits = false, big = false;
    while (*p >= '0' && *p <= '9') {
      n = n * 10 + (unsigned)(*p - '0');
      // The flag stays set once the number passes 2147483647, so further digits cannot make it
      // acceptable again.
      if (n > 2147483647ull) big = true;
      digits = true;
      p++;
    }
    if (!digits || big) {
      alert_num(163);
    } else {
      while (*p == ' ' || *p == '\t')
        p++;
      if (*p) {
        const char *last = strrchr(p, '"');
        QvpreLevel *fl = qvpre_fileLevel();
        const char *nm;
        // The last quote must differ from the first; without a closing quote the raw text is taken
        // as the name.
        if (*p == '"' && last > p) {
          char *b = (char *)xmalloc((uint32_t)(last - p));
          memcpy(b, p + 1, (size_t)(last - p - 1));
          nm = cache_string(b);
          free(b);
        } else {
          nm = p;
        }
        if (fl) fl->presumed = nm;
      }
      qvpre_line = (int)n - 1;
    }
    qvpre_markerNeeded = true;
    endCheck();
    return pending + 1;
  }
  case KW_PRAGMA: {
    if (dep) {
      qvpre_skipLine();
      return 0;
    }
    qvpre_settle(pending);
    writeStr("#pragma ");
    qvpre_inDirective = true;
    qvpre_writeLine(qvpre_nextNonBlank());
    qvpre_inDirective = false;
    return 0;
  }
  case KW_IDENT:
    break;
  case KW_ERROR:
    alert_num(103, restOfLine());
    break;
  case KW_WARNING:
    alert_num(162, restOfLine());
    break;
  case KW_INFO:
    alert_num(1446, restOfLine());
    break;
  case KW_ADVISORY:
    alert_num(1445, restOfLine());
    break;
  case KW_ASSERT: {
    bool failed = false;
    pchar n = qvpre_nextNonBlank();
    qvpre_unget(n);
    if (n == '\n' || n == 0) {
      alert_num(108);
      break;
    }
    qvpre_inDirective = true;
    bool v = qvpre_evalIf(&failed);
    qvpre_inDirective = false;
    if (failed) {
      qvpre_skipLine();
      return pending + 1;
    }
    if (!v) alert_num(104);
    break;
  }
  case KW_ASM:
    if (qvpre_inAsm) alert_num(106);
    // The marker states the line outright, so the owed newlines are dropped and 0 is returned.
    if (!dep) qvpre_writeMarker(qvpre_line);
    qvpre_skipLine();
    if (!dep) writeStr("#asm\n");
    qvpre_inAsm = true;
    return 0;
  case KW_ENDASM: {
    if (!qvpre_inAsm) alert_num(105);
    qvpre_inAsm = false;
    const char *rest = restOfLine();
    // restOfLine left the newline in the input; it is taken here because this path does not reach
    // endCheck.
    qvpre_getChar();
    if (!dep) {
      qvpre_settle(pending);
      writeStr("#endasm ");
      writeStr(rest);
      qvpre_putc('\n');
    }
    return 0;
  }
  case KW_NONE:
    // Unknown names in skipped text also arrive here and must not be reported.
    if (qvpre_active) alert_num(107, qvpre_narrow(name, nameLen));
    break;
  }
  endCheck();
  return pending + 1;
}

// Sets and clears the flag around all the return paths of doDirective.
int qvpre_directive(int pending) {
  qvpre_inDirective = true;
  int r = doDirective(pending);
  qvpre_inDirective = false;
  return r;
}

// qvpre output: the line loop, the text of one line written token by
// token, pending newlines and line markers.
#include <cstdlib>
#include <cstring>

#include "alert.h"
#include "pre.h"
#include "strcache.h"

// The output keeps the line numbers of the source. qvpre_processLines looks at the first character
// of each line and counts lines without text in pending; qvpre_settle pays these back as newlines
// or a marker before qvpre_writeLine writes the next text. qvpre_writeLine expands macros and
// writes token by token, using qvpre_boundary to add a space where tokens from different sources
// would merge. A newline read inside an expansion sets qvpre_markerNeeded, which the next
// qvpre_settle at file level acts on.
QvpreSettings qvpre_set;
FILE *qvpre_out;
// Keeps the pointer and not a copy, so the name it was taken from has to stay valid.
static const char *lastMarkerName;

void qvpre_putc(pchar c) {
  if (qvpre_set.depMode != DEP_OFF || c >= 256) return;
  putc_unlocked((int)c, qvpre_out);
}

static void putStr(const char *s) {
  if (qvpre_set.depMode != DEP_OFF) return;
  fputs(s, qvpre_out);
}

void qvpre_writeMarker(int line) {
  qvpre_markerNeeded = false;
  if (qvpre_set.depMode != DEP_OFF) return;
  char buf[32];
  if (qvpre_inAsm) putStr("\n#endasm");
  snprintf(buf, sizeof buf, "\n# %d", qvpre_inAsm ? line - 1 : line);
  putStr(buf);
  QvpreLevel *L = qvpre_top;
  if (L->kind == LV_FILE) {
    const char *name = L->presumed ? L->presumed : L->name;
    if (name != lastMarkerName && (!lastMarkerName || strcmp(name, lastMarkerName))) {
      putStr(" \"");
      putStr(name);
      putStr("\"");
      lastMarkerName = name;
    }
  }
  if (qvpre_inAsm) putStr("\n#asm");
  putStr("\n");
}

void qvpre_settle(int pending) {
  if (qvpre_set.depMode != DEP_OFF) {
    qvpre_markerNeeded = false;
    return;
  }
  // Up to four pending lines are written as newlines; five or more cost a marker. A marker asked
  // for inside an expansion waits, its flag still set, until input is back at file level.
  if ((qvpre_markerNeeded && qvpre_top->kind == LV_FILE) || pending > 4) {
    qvpre_writeMarker(qvpre_line);
    return;
  }
  while (pending-- > 0)
    putc_unlocked('\n', qvpre_out);
}

static bool isBlank(pchar c) {
  return c == ' ' || c == '\t' || c == 31 || c == CH_PASTE;
}
static bool wordChar(pchar c) {
  return (c < 256 && qvpre_isIdentOrDigit(c));
}

// Whether two characters written next to each other would be read back as
// one token (only checked where an expansion begins or ends between them).
static bool wouldMerge(pchar a, pchar b) {
  // Comparing one character on each side is enough: with N defined as -1, "-N" ends in "-" and
  // begins with "-", so it is written "- -1" and not "--1".
  if (wordChar(a) && (wordChar(b) || b == '.')) return true;
  if (a == '.' && (qvpre_isDigit(b) || b == '.')) return true;
  static const char *pairs[] = {"++", "--", "->", "+=", "-=", "*=", "/=", "%=", "&=",
                                "|=", "^=", "<<", ">>", "<=", ">=", "==", "!=", "&&",
                                "||", "##", "/*", "//", "<:", ":>", "<%", "%>", "%:"};
  for (const char *p : pairs)
    if ((pchar)(unsigned char)p[0] == a && (pchar)(unsigned char)p[1] == b) return true;
  return false;
}

static bool pasteable(pchar c) {
  if (qvpre_isIdentOrDigit(c)) return true;
  // strchr also finds the terminating null, so the last test keeps 0 out.
  return c < 128 && strchr("+-*/%&|^<>~!", (int)c) && c;
}

void qvpre_writeLine(pchar c) {
  static QvpreText tok;
  pchar last = 0;
  bool blank = false;
  qvpre_boundary = false;
  qvpre_keepNow = qvpre_set.keepComments && qvpre_set.depMode == DEP_OFF;
  for (;;) {
    if (c == '\n' || c == 0) {
      qvpre_keepNow = false;
      putc_unlocked('\n', qvpre_out);
      // This newline came from pushed text and not from the file, so the line count has to be set
      // right.
      if (qvpre_top->kind != LV_FILE && c == '\n') qvpre_markerNeeded = true;
      return;
    }
    if (isBlank(c)) {
      blank = true;
      c = qvpre_getChar();
      continue;
    }
    if (c == CH_ENDBLANK) {
      qvpre_boundary = true;
      c = qvpre_getChar();
      continue;
    }
    qvpre_textClear(&tok);
    if (qvpre_isIdent(c)) {
      pchar r = qvpre_expandLoop(c);
      if (r != EXP_IDENT) {
        c = r;
        continue;
      }
      for (uint32_t i = 0; i < qvpre_identLen; i++)
        if (qvpre_ident[i] < 256) qvpre_textAdd(&tok, qvpre_ident[i]);
      // A name made up of markers alone leaves nothing to write, and tok.s[0] below needs a
      // character.
      if (!tok.len) {
        c = qvpre_getChar();
        continue;
      }
    } else if (qvpre_isDigit(c)) {
      qvpre_copyNumber(c, &tok, qvpre_inAsm);
    } else if (c == '"' || c == '\'') {
      qvpre_copyLiteral(c, &tok);
    } else if (c == '.') {
      pchar n = qvpre_getChar();
      qvpre_unget(n);
      if (qvpre_isDigit(n))
        qvpre_copyNumber(c, &tok, qvpre_inAsm);
      else
        qvpre_textAdd(&tok, c);
    } else {
      qvpre_textAdd(&tok, c);
    }
    // After a paste nothing is written yet: the joined token has been pushed and is read on the
    // next turn, where it may be pasted or expanded again.
    if (qvpre_top->kind != LV_FILE && pasteable(tok.s[0]) && qvpre_tryPaste(tok.s, tok.len)) {
      c = qvpre_getChar();
      continue;
    }
    if (last) {
      // A run of blanks becomes one space, and blanks ahead of the first token vanish because last
      // is still 0.
      if (blank)
        putc_unlocked(' ', qvpre_out);
      else if (qvpre_boundary && wouldMerge(last, tok.s[0]))
        putc_unlocked(' ', qvpre_out);
    }
    if (qvpre_set.depMode == DEP_OFF)
      for (uint32_t i = 0; i < tok.len; i++)
        if (tok.s[i] < 256) putc_unlocked((int)tok.s[i], qvpre_out);
    last = tok.s[tok.len - 1];
    blank = false;
    qvpre_boundary = false;
    c = qvpre_getChar();
  }
}

// Vasmo mode: "ifdef NAME" / "ifndef NAME" at the start of a text line
// become "if 1" or "if 0".
static pchar vasmoLine(pchar c) {
  if (!qvpre_isIdent(c) || c == CH_NOEXPAND) return c;
  qvpre_readIdent(c);
  char w[8];
  uint32_t n = qvpre_identLen;
  bool cand = n == 5 || n == 6;
  for (uint32_t i = 0; cand && i < n; i++) {
    pchar k = qvpre_ident[i];
    if (k >= 256)
      cand = false;
    else
      w[i] = (char)((k >= 'A' && k <= 'Z') ? k + 32 : k);
  }
  pchar *word = qvpre_wdup(qvpre_ident, n);
  pchar after = qvpre_getChar();
  bool ifdef = cand && n == 5 && !memcmp(w, "ifdef", 5);
  bool ifndef = cand && n == 6 && !memcmp(w, "ifndef", 6);
  if ((ifdef || ifndef) && (after == ' ' || after == '\t')) {
    pchar d = qvpre_nextNonBlank();
    bool defined = false;
    if (qvpre_isIdent(d) && d != CH_NOEXPAND) {
      qvpre_readIdent(d);
      defined = qvpre_isDefined(qvpre_ident, qvpre_identLen);
    } else {
      qvpre_unget(d);
    }
    // With no name after the word both forms give "if 0", since "ifndef" also requires an
    // identifier.
    bool one = ifdef ? defined : (!defined && qvpre_isIdent(d));
    pchar *t = qvpre_wfromBytes(one ? "if 1" : "if 0");
    qvpre_pushText(t, 4, LV_TEXT);
    free(t);
  } else {
    // The character goes back before the word is pushed, so that the word is read first.
    qvpre_unget(after);
    qvpre_pushText(word, n, LV_TEXT);
  }
  free(word);
  return qvpre_getChar();
}

// Writes the comments kept (-C) before a line's first character.
static void flushLead(QvpreText *lead) {
  for (uint32_t i = 0; i < lead->len; i++)
    putc_unlocked((int)lead->s[i], qvpre_out);
  qvpre_textClear(lead);
}

void qvpre_processLines() {
  int pending = 0;
  static QvpreText lead;
  bool keep = qvpre_set.keepComments && qvpre_set.depMode == DEP_OFF;
  for (;;) {
    // comments before the first character are held until the line is known
    // to be an active text line
    qvpre_keepNow = keep && qvpre_active;
    qvpre_commentSink = &lead;
    qvpre_textClear(&lead);
    pchar c = qvpre_getChar();
    int blanks = 0;
    while (isBlank(c) || c == CH_ENDBLANK) {
      if (c == ' ' || c == '\t' || c == 31) blanks++;
      c = qvpre_getChar();
    }
    qvpre_commentSink = nullptr;
    qvpre_keepNow = false;
    if (c == 0) break;
    if (c == '\n') {
      if (lead.len) {
        qvpre_settle(pending);
        flushLead(&lead);
        putc_unlocked('\n', qvpre_out);
        pending = 0;
      } else {
        pending++;
      }
      continue;
    }
    if (c == '#') {
      // Comments held before "#" are not written; the next turn clears them.
      pending = qvpre_directive(pending);
      continue;
    }
    if (!qvpre_active) {
      qvpre_unget(c);
      qvpre_skipLine();
      // Skipped lines still count, so that later text keeps its line number.
      pending++;
      continue;
    }
    if (qvpre_set.vasmo) c = vasmoLine(c);
    if (qvpre_set.depMode == DEP_OFF) {
      qvpre_settle(pending);
      flushLead(&lead);
      // Indentation is kept in assembly, with a tab counting as one space.
      if (qvpre_inAsm)
        while (blanks-- > 0)
          putc_unlocked(' ', qvpre_out);
      pending = 0;
      qvpre_writeLine(c);
    } else {
      // dependency mode writes no text: only directives matter
      pending = 0;
      qvpre_unget(c);
      qvpre_skipLine();
    }
  }
  // Lines left over at the end shrink to one newline, as no text follows that needs a number.
  if (pending && qvpre_set.depMode == DEP_OFF) putc_unlocked('\n', qvpre_out);
}

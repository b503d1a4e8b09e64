// qvpre macro table, #define and #undef, and macro expansion: call
// recognition, argument collection, substitution with "#" and "##", and
// rescanning through input levels.
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "alert.h"
#include "cmode.h"
#include "pre.h"
#include "udf.h"

// Macros live in a table of hash chains, filled from predefined names, options and qvpre_doDefine,
// which stores bodies with parameters, "#" and "##" coded as marker characters. Expansion starts
// in qvpre_expandLoop: it looks an identifier up, expand collects the arguments, substitutes them
// into a buffer and pushes that as an input level, and reading continues there, so the result is
// rescanned. Parameter markers left in the text are opened by qvpre_openpar as they are reached.
// The busy count links table and levels: it hides a macro from its own expansion and keeps a
// removed node allocated.
enum {
  MACRO_CHAINS = 8192,
  MAX_PARAMS = 31,
  MAX_ARGS = 31,
  EXPAND_MAX = 10239,
  BODY_MAX = 32768,
  WORK_MAX = 65536,
  PASTE_MAX = 32767,
  DEPTH_MAX = 1000
};

static QvpreMacro *chains[MACRO_CHAINS];
uint32_t qvpre_depth;          // nested expansions since the last file read
static QvpreMacro *chainFirst; // the macro that began the current chain
bool qvpre_boundary;

// The hash is the length plus the sum of the characters, so "ab" and "ba" both give 2 + 97 + 98 =
// 197. Equal hashes therefore prove nothing and the name must be compared too.
static uint32_t nameHash(const pchar *n, uint32_t len) {
  uint32_t h = len;
  for (uint32_t i = 0; i < len; i++)
    h += n[i];
  return h;
}

static int wcmp(const pchar *a, uint32_t al, const pchar *b, uint32_t bl) {
  uint32_t n = al < bl ? al : bl;
  for (uint32_t i = 0; i < n; i++)
    if (a[i] != b[i]) return a[i] < b[i] ? -1 : 1;
  return al == bl ? 0 : (al < bl ? -1 : 1);
}

// Ignores the busy count, unlike qvpre_lookup, so a redefinition also reaches a macro that is
// being expanded.
static QvpreMacro *find(const pchar *name, uint32_t len) {
  uint32_t h = nameHash(name, len);
  for (QvpreMacro *m = chains[h % MACRO_CHAINS]; m; m = m->next)
    if (m->hash == h && m->nameLen == len && wcmp(m->name, len, name, len) == 0) return m;
  return nullptr;
}

// Does not look for an existing entry: callers have removed the name or found it missing first.
// They also fill in the text, parameter count and definition place.
static QvpreMacro *insert(const pchar *name, uint32_t len) {
  QvpreMacro *m = (QvpreMacro *)xmalloc(sizeof *m);
  m->name = qvpre_wdup(name, len);
  m->nameLen = len;
  m->hash = nameHash(name, len);
  QvpreMacro **pp = &chains[m->hash % MACRO_CHAINS];
  while (*pp && !((*pp)->hash == m->hash && wcmp((*pp)->name, (*pp)->nameLen, name, len) > 0))
    pp = &(*pp)->next;
  m->next = *pp;
  *pp = m;
  return m;
}

static bool removeMacro(const pchar *name, uint32_t len) {
  uint32_t h = nameHash(name, len);
  for (QvpreMacro **pp = &chains[h % MACRO_CHAINS]; *pp; pp = &(*pp)->next) {
    QvpreMacro *m = *pp;
    if (m->hash == h && m->nameLen == len && wcmp(m->name, len, name, len) == 0) {
      *pp = m->next;
      if (m->busy) return true; // an expansion level still points at it
      free(m->text);
      free(m->name);
      free(m);
      return true;
    }
  }
  return false;
}

// A busy macro is hidden so that its own expansion cannot expand it again. The exception is text
// pushed straight onto that expansion level, which is how qvpre_tryPaste delivers a joined token:
// a name formed by "##" may expand there.
QvpreMacro *qvpre_lookup(const pchar *name, uint32_t len) {
  QvpreMacro *m = find(name, len);
  if (!m) return nullptr;
  if (m->busy == 0) return m;
  QvpreLevel *t = qvpre_top;
  if (t->kind == LV_TEXT && t->next && t->next->kind == LV_EXPAND && t->next->macro == m) return m;
  return nullptr;
}

bool qvpre_isDefined(const pchar *name, uint32_t len) {
  return qvpre_lookup(name, len) != nullptr;
}

// A count of -1 means no parameter list; -2 and -3 mark __LINE__ and __FILE__, whose text expand
// builds at each use, hence the null text. An earlier macro of the same name is replaced without a
// message.
static void defineText(const char *name, const char *text, int params) {
  pchar *w = qvpre_wfromBytes(name);
  uint32_t len = qvpre_wlen(w);
  removeMacro(w, len);
  QvpreMacro *m = insert(w, len);
  free(w);
  m->params = params;
  m->text = text ? qvpre_wfromBytes(text) : nullptr;
  m->defFile = "";
  m->defLine = 0;
}

void qvpre_definePredefined() {
  static const char *months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                 "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  defineText("__STDC__", "1", -1);
  defineText("__LINE__", nullptr, -2);
  defineText("__FILE__", nullptr, -3);
  // The clock is read once, so a whole run sees one date and time. The quotes belong to the text,
  // which makes the expansion a string literal.
  time_t now = time(nullptr);
  struct tm tmv;
  localtime_r(&now, &tmv);
  char buf[64];
  snprintf(buf, sizeof buf, "\"%s %2d %d\"", months[tmv.tm_mon % 12], tmv.tm_mday,
           tmv.tm_year + 1900);
  defineText("__DATE__", buf, -1);
  snprintf(buf, sizeof buf, "\"%02d:%02d:%02d\"", tmv.tm_hour, tmv.tm_min, tmv.tm_sec);
  defineText("__TIME__", buf, -1);
}

void qvpre_defineOption(const char *text) {
  const char *eq = strchr(text, '=');
  char *name = (char *)xmalloc((uint32_t)strlen(text) + 1);
  if (eq)
    memcpy(name, text, (size_t)(eq - text));
  else
    strcpy(name, text);
  defineText(name, eq ? eq + 1 : "1", -1);
  free(name);
}

void qvpre_undefOption(const char *name) {
  pchar *w = qvpre_wfromBytes(name);
  if (!removeMacro(w, qvpre_wlen(w))) alert_num(177, name);
  free(w);
}

// ---------------------------------------------------------------- #define

static bool isBlankChar(pchar c) {
  return c == ' ' || c == '\t' || c == 31;
}

static void bodyAdd(QvpreText *b, pchar c) {
  if (b->len >= BODY_MAX - 1) alert_num(156, "line");
  qvpre_textAdd(b, c);
}

// Reports a malformed directive and drops the rest of its line (the
// newline stays for the end-of-line check).
static void badDirective(unsigned num, pchar c) {
  alert_num(num);
  // Giving c back first matters when it is itself the newline: otherwise the skip would run
  // through the next line.
  qvpre_unget(c);
  qvpre_skipLine();
  qvpre_unget('\n');
}

// The body is stored in coded form: a parameter becomes CH_PARAM plus its index, "#" becomes
// CH_STRINGIZE and "##" becomes CH_PASTE. For F(a,b) with the body "a ## b" that leaves three
// characters: CH_PARAM, CH_PASTE, CH_PARAM + 1. The parameter names are not kept.
void qvpre_doDefine() {
  pchar c = qvpre_nextNonBlank();
  if (!qvpre_isIdent(c) || c == CH_NOEXPAND) {
    badDirective(112, c);
    return;
  }
  qvpre_readIdent(c);
  uint32_t nameLen = qvpre_identLen;
  pchar *name = qvpre_wdup(qvpre_ident, nameLen);

  // parameter names
  pchar *params[MAX_PARAMS + 1];
  uint32_t paramLen[MAX_PARAMS + 1];
  int nparams = -1;
  uint32_t workUsed = 0;
  // Blanks are not skipped here, because "(" opens a parameter list just when it touches the name:
  // "#define F (x)" gives F no parameters and the text "(x)".
  c = qvpre_getChar();
  bool bad = false;
  if (c == '(') {
    nparams = 0;
    c = qvpre_nextNonBlank();
    if (c != ')') {
      for (;;) {
        if (!qvpre_isIdent(c) || c == CH_NOEXPAND) {
          bad = true;
          break;
        }
        if (nparams == MAX_PARAMS) alert_num(148);
        qvpre_readIdent(c);
        workUsed += qvpre_identLen + 1;
        if (workUsed > WORK_MAX) alert_num(149);
        params[nparams] = qvpre_wdup(qvpre_ident, qvpre_identLen);
        paramLen[nparams++] = qvpre_identLen;
        c = qvpre_nextNonBlank();
        if (c == ')') break;
        if (c != ',') {
          bad = true;
          break;
        }
        c = qvpre_nextNonBlank();
        if (c == ')') break;
      }
    }
    if (bad) {
      badDirective(112, c);
      for (int i = 0; i < nparams; i++)
        free(params[i]);
      free(name);
      return;
    }
  } else {
    qvpre_unget(c);
  }

  // body
  QvpreText body = {};
  qvpre_textClear(&body);
  c = qvpre_nextNonBlank();
  for (;; c = qvpre_getChar()) {
    if (c == '\n' || c == 0) {
      qvpre_unget(c);
      break;
    }
    if (c == CH_ENDBLANK) continue;
    if (isBlankChar(c) || c == CH_PASTE) {
      if (body.len && !isBlankChar(body.s[body.len - 1])) bodyAdd(&body, ' ');
      continue;
    }
    if (c == '#') {
      pchar n = qvpre_getChar();
      if (n == '#') {
        // Blanks around "##" are dropped because expand recognises an operand by its being next to
        // CH_PASTE.
        while (body.len && isBlankChar(body.s[body.len - 1]))
          body.len--;
        bodyAdd(&body, CH_PASTE);
        n = qvpre_nextNonBlank();
        // Digits are copied here by hand so that a name right behind them is still checked against
        // the parameters: with parameter y, "x ## 2y" is stored as x, CH_PASTE, 2, CH_PASTE and
        // the marker of y.
        if (qvpre_isDigit(n)) {
          while (qvpre_isDigit(n)) {
            bodyAdd(&body, n);
            n = qvpre_getChar();
          }
          // the digits join what follows only when it continues the token
          if (qvpre_isIdent(n)) bodyAdd(&body, CH_PASTE);
        } else if (!qvpre_isIdent(n)) {
          if (n >= 32 && n <= 126)
            alert_num(137, (int)n);
          else
            alert_num(138, (int)n);
        }
        qvpre_unget(n);
        continue;
      }
      // The operand must follow CH_STRINGIZE directly, since expand tests the very next character
      // for a parameter.
      if (isBlankChar(n)) n = qvpre_nextNonBlank();
      qvpre_unget(n);
      bodyAdd(&body, CH_STRINGIZE);
      continue;
    }
    if (qvpre_isIdent(c)) {
      qvpre_readIdent(c);
      int p = -1;
      for (int i = 0; i < nparams; i++)
        if (paramLen[i] == qvpre_identLen &&
            !wcmp(params[i], paramLen[i], qvpre_ident, qvpre_identLen)) {
          p = i;
          break;
        }
      if (p >= 0) {
        bodyAdd(&body, CH_PARAM + (pchar)p);
      } else {
        // The macro's own name gets CH_NOEXPAND in front, on which qvpre_expandLoop stops, so
        // "#define f f+1" does not recurse.
        if (qvpre_identLen == nameLen && !wcmp(name, nameLen, qvpre_ident, qvpre_identLen))
          bodyAdd(&body, CH_NOEXPAND);
        for (uint32_t i = 0; i < qvpre_identLen; i++)
          bodyAdd(&body, qvpre_ident[i]);
      }
      continue;
    }
    if (qvpre_isDigit(c)) {
      qvpre_copyNumber(c, &body, qvpre_inAsm);
      continue;
    }
    if (c == '.') {
      pchar n = qvpre_getChar();
      qvpre_unget(n);
      if (qvpre_isDigit(n)) {
        qvpre_copyNumber(c, &body, qvpre_inAsm);
        continue;
      }
    }
    if (c == '"' || c == '\'') {
      uint32_t start = body.len;
      qvpre_copyLiteral(c, &body);
      // A lone quote is both first and last character, so the length has to be tested along with
      // the closing quote.
      if (body.len - start < 2 || body.s[body.len - 1] != c ||
          (body.s[body.len - 2] == '\\' && body.len - start == 2))
        alert_num(113);
      if (body.len >= BODY_MAX) alert_num(156, "line");
      continue;
    }
    if (c == '\\') {
      bodyAdd(&body, c);
      pchar n = qvpre_getChar();
      if (n == '\n' || n == 0) {
        qvpre_unget(n);
        continue;
      }
      bodyAdd(&body, n);
      continue;
    }
    bodyAdd(&body, c);
  }
  if (body.len && isBlankChar(body.s[body.len - 1])) body.len--;
  if (!body.s) qvpre_textAdd(&body, 0), body.len = 0;
  body.s[body.len] = 0;

  // An ordinary macro keeps its node and gets a new text. Expansion levels hold their own copy of
  // the old text, so it can be freed even while the macro is busy.
  QvpreMacro *m = find(name, nameLen);
  if (m && m->params >= -1) {
    // Parameter names play no part, as the body holds indexes: "F(a) a" and "F(b) b" agree.
    bool differs =
        !m->text || m->params != nparams || wcmp(m->text, qvpre_wlen(m->text), body.s, body.len);
    if (differs) alert_num(111, qvpre_narrow(name, nameLen), m->defFile, m->defLine);
    free(m->text);
  } else {
    if (m) removeMacro(name, nameLen);
    m = insert(name, nameLen);
    QvpreLevel *fl = qvpre_top;
    m->defFile = fl->name ? fl->name : "";
    m->defLine = qvpre_line;
  }
  m->text = qvpre_wdup(body.s, body.len);
  m->params = nparams;
  qvpre_udfRow(m);
  free(body.s);
  for (int i = 0; i < nparams; i++)
    free(params[i]);
  free(name);
}

void qvpre_doUndef() {
  pchar c = qvpre_nextNonBlank();
  if (!qvpre_isIdent(c) || c == CH_NOEXPAND) {
    badDirective(114, c);
    return;
  }
  qvpre_readIdent(c);
  removeMacro(qvpre_ident, qvpre_identLen);
}

// ---------------------------------------------------------------- expansion

// Whether identifiers read while collecting arguments come from the
// argument of an enclosing call (then they are expanded first).
static bool fromArgument(QvpreLevel *callTop) {
  // If input has already dropped below callTop, the walk does not meet it and goes on to the
  // bottom of the stack.
  for (QvpreLevel *L = qvpre_top; L && L != callTop; L = L->next)
    if (L->kind == LV_ARG) return true;
  return false;
}

// Copies the text, so the caller still frees t, but takes over args, which the parameter markers
// in the level refer to. m is null for __LINE__ and __FILE__, which need no busy mark.
static void pushExpansion(QvpreMacro *m, QvpreText *t, pchar **args, int nargs) {
  QvpreLevel *L = qvpre_pushLevel(LV_EXPAND, t->len);
  if (t->len) memcpy(L->buf, t->s, t->len * sizeof(pchar));
  L->len = t->len;
  L->buf[t->len] = 0;
  L->macro = m;
  L->args = args;
  L->nargs = nargs;
  L->name = m ? qvpre_narrow(m->name, m->nameLen) : "";
  L->expCount = 1;
  if (m) m->busy++;
}

static void expAdd(QvpreText *t, pchar c, QvpreMacro *m) {
  if (t->len >= EXPAND_MAX) alert_num(153, qvpre_narrow(m->name, m->nameLen));
  qvpre_textAdd(t, c);
}

// Reads a call's arguments after "(": false at the end of input.
static bool collectArgs(QvpreMacro *m, pchar ***argsOut, int *nargsOut) {
  // Arguments split at commas outside parentheses and literals: "(a,b),c)" yields "(a,b)" and "c".
  // A blank is held back in a flag until more text comes, which trims the ends and shrinks inner
  // runs to one space.
  QvpreLevel *callTop = qvpre_top;
  int startLine = qvpre_line;
  pchar **args = (pchar **)xmalloc((MAX_ARGS + 1) * sizeof(pchar *));
  int nargs = 0;
  QvpreText cur = {};
  qvpre_textClear(&cur);
  int depth = 0;
  bool blank = false, any = false;
  uint32_t work = 0;
  pchar c = qvpre_getChar();
  for (;;) {
    if (c == 0) {
      alert_num(116, startLine);
      for (int i = 0; i < nargs; i++)
        free(args[i]);
      free(args);
      free(cur.s);
      return false;
    }
    if (c == CH_ENDBLANK) {
      c = qvpre_getChar();
      continue;
    }
    if (c == ' ' || c == '\t' || c == 31 || c == '\n' || c == CH_PASTE) {
      if (c == '\n') qvpre_markerNeeded = true;
      if (cur.len) blank = true;
      c = qvpre_getChar();
      continue;
    }
    if (depth == 0 && (c == ',' || c == ')')) {
      // "F()" yields no argument, as neither a comma nor text came before ")". "F(,)" yields two
      // empty ones, the comma adding the first and ")" the second.
      if (c == ',' || any || cur.len) {
        if (nargs == MAX_ARGS) alert_num(151);
        work += cur.len + 1;
        if (work > WORK_MAX) alert_num(149);
        static const pchar empty[1] = {0};
        args[nargs++] = qvpre_wdup(cur.s ? cur.s : empty, cur.len);
      }
      qvpre_textClear(&cur);
      blank = false;
      any = true;
      if (c == ')') break;
      c = qvpre_getChar();
      continue;
    }
    if (blank) qvpre_textAdd(&cur, ' ');
    blank = false;
    if (c == '(') {
      depth++;
    } else if (c == ')') {
      depth--;
    } else if (c == '"' || c == '\'') {
      qvpre_copyLiteral(c, &cur);
      c = qvpre_getChar();
      continue;
    } else if (c == '\\') {
      qvpre_textAdd(&cur, c);
      c = qvpre_getChar();
      if (c == 0) continue;
    } else if (qvpre_isIdent(c)) {
      // Names read directly are copied unexpanded and meet qvpre_expandLoop once qvpre_openpar
      // opens the argument. Names out of an enclosing argument are expanded here, while its level
      // is still being read.
      if (fromArgument(callTop)) {
        pchar r = qvpre_expandLoop(c);
        if (r != EXP_IDENT) {
          c = r;
          continue;
        }
        pchar n = qvpre_getChar();
        if (n == CH_PASTE && qvpre_top->kind != LV_FILE) {
          qvpre_unget(n);
          pchar *left = qvpre_wdup(qvpre_ident, qvpre_identLen);
          bool pasted = qvpre_tryPaste(left, qvpre_wlen(left));
          free(left);
          if (pasted) {
            c = qvpre_getChar();
            continue;
          }
        } else {
          qvpre_unget(n);
        }
        // Marks the called macro's own name so that rescanning leaves it alone. A name already
        // carrying CH_NOEXPAND is longer and gets no second mark.
        if (qvpre_identLen == m->nameLen && !wcmp(qvpre_ident, qvpre_identLen, m->name, m->nameLen))
          qvpre_textAdd(&cur, CH_NOEXPAND);
      } else {
        qvpre_readIdent(c);
      }
      for (uint32_t i = 0; i < qvpre_identLen; i++)
        qvpre_textAdd(&cur, qvpre_ident[i]);
      c = qvpre_getChar();
      continue;
    }
    qvpre_textAdd(&cur, c);
    c = qvpre_getChar();
  }
  free(cur.s);
  *argsOut = args;
  *nargsOut = nargs;
  return true;
}

// Returns true with the expansion pushed. Returns false when the chain of expansions is too long,
// a function-like name has no "(" after it, or input ends inside the call; qvpre_expandLoop then
// reports the name as a plain identifier.
static bool expand(QvpreMacro *m) {
  qvpre_depth++;
  if (qvpre_depth == 1) chainFirst = m;
  // The count restarts when qvpre_expandLoop is entered at file level, so it covers a whole chain
  // of expansions, including finished ones. Dropping every level above the file breaks the chain.
  if (qvpre_depth >= DEPTH_MAX) {
    QvpreMacro *first = chainFirst ? chainFirst : m;
    alert_num(115, qvpre_narrow(m->name, m->nameLen), qvpre_narrow(first->name, first->nameLen));
    while (qvpre_top->kind != LV_FILE)
      qvpre_popLevel();
    qvpre_depth = 0;
    return false;
  }
  if (m->params < -1) qvpre_udfRow(m);
  QvpreText t = {};
  qvpre_textClear(&t);
  if (m->params == -2) {
    char buf[16];
    snprintf(buf, sizeof buf, "%d", qvpre_line);
    qvpre_textAddStr(&t, buf);
    pushExpansion(nullptr, &t, nullptr, 0);
    free(t.s);
    return true;
  }
  if (m->params == -3) {
    QvpreLevel *fl = qvpre_fileLevel();
    const char *n = fl ? (fl->presumed ? fl->presumed : fl->name) : "";
    qvpre_textAdd(&t, '"');
    for (; *n; n++) {
      if (*n == '\\') qvpre_textAdd(&t, '\\');
      qvpre_textAdd(&t, (unsigned char)*n);
    }
    qvpre_textAdd(&t, '"');
    pushExpansion(nullptr, &t, nullptr, 0);
    free(t.s);
    return true;
  }
  if (m->params < -3) alert_num(150, qvpre_narrow(m->name, m->nameLen));

  pchar **args = nullptr;
  int nargs = 0;
  if (m->params >= 0) {
    bool nl = false, bl = false;
    pchar c;
    for (;;) {
      c = qvpre_getChar();
      if (c == ' ' || c == '\t' || c == 31 || c == CH_PASTE)
        bl = true;
      else if (c == '\n' && !qvpre_inDirective)
        nl = true;
      else if (c != CH_ENDBLANK)
        break;
    }
    if (c != '(') {
      // Not a call: the character goes back first and the skipped space is pushed above it, so the
      // space is read before it. Several newlines shrink to one, hence the marker request.
      qvpre_unget(c);
      if (nl) {
        pchar n = '\n';
        qvpre_pushText(&n, 1, LV_TEXT);
        qvpre_markerNeeded = true;
      } else if (bl) {
        pchar b = ' ';
        qvpre_pushText(&b, 1, LV_TEXT);
      }
      qvpre_depth--;
      free(t.s);
      return false;
    }
    if (nl) qvpre_markerNeeded = true;
    if (!collectArgs(m, &args, &nargs)) {
      qvpre_depth--;
      free(t.s);
      return false;
    }
    // A wrong count does not change the substitution: the tests of k against nargs turn a missing
    // argument into nothing, and a surplus one is not referred to.
    if (nargs != m->params && !cmode_mask(64) &&
        !(m->nameLen == 11 && !memcmp("__interrupt", qvpre_narrow(m->name, m->nameLen), 11)))
      alert_num(171, qvpre_narrow(m->name, m->nameLen), nargs, m->params);
  }
  if (m->params >= -1) qvpre_udfRow(m);

  // substitution
  const pchar *b = m->text;
  bool refs = false;
  for (uint32_t i = 0; b[i]; i++) {
    pchar c = b[i];
    // Uses the argument unexpanded, leaves out markers (256 and above) and escapes quotes and
    // backslashes: the literal "a\n" becomes "\"a\\n\"".
    if (c == CH_STRINGIZE) {
      pchar n = b[i + 1];
      if (qvpre_isParam(n)) {
        int k = (int)(n - CH_PARAM);
        expAdd(&t, '"', m);
        if (k < nargs)
          for (const pchar *a = args[k]; *a; a++) {
            if (*a >= 256) continue;
            if (*a == '"' || *a == '\\') expAdd(&t, '\\', m);
            expAdd(&t, *a, m);
          }
        expAdd(&t, '"', m);
        i++;
      } else {
        alert_num(172);
        expAdd(&t, '#', m);
      }
      continue;
    }
    // An operand of "##" goes in as raw text instead of a marker, so it is joined before it can
    // expand.
    if (qvpre_isParam(c) && b[i + 1] == CH_PASTE) {
      int k = (int)(c - CH_PARAM);
      if (k < nargs)
        for (const pchar *a = args[k]; *a; a++)
          expAdd(&t, *a, m);
      continue;
    }
    // With CAT(a,b) as a##b, CAT(x,1) gives x, CH_PASTE, CH_NOEXPAND, 1. Reading it,
    // qvpre_expandLoop leaves x alone because CH_PASTE follows, and qvpre_tryPaste drops
    // CH_NOEXPAND and pushes "x1".
    if (c == CH_PASTE && qvpre_isParam(b[i + 1])) {
      expAdd(&t, c, m);
      int k = (int)(b[i + 1] - CH_PARAM);
      if (k < nargs) {
        if (args[k][0] != CH_NOEXPAND) expAdd(&t, CH_NOEXPAND, m);
        for (const pchar *a = args[k]; *a; a++)
          expAdd(&t, *a, m);
      }
      i++;
      continue;
    }
    // This marker stays in the text; the argument expands when qvpre_openpar opens it during
    // reading, so args must outlive this function.
    if (qvpre_isParam(c)) refs = true;
    expAdd(&t, c, m);
  }
  if (!refs && args) {
    for (int i = 0; i < nargs; i++)
      free(args[i]);
    free(args);
    args = nullptr;
    nargs = 0;
  }
  pushExpansion(m, &t, args, nargs);
  free(t.s);
  return true;
}

// EXP_IDENT means that the name in qvpre_ident stands as it is and the caller has yet to read on.
// Another value is a character already read, which the caller must handle before reading more.
pchar qvpre_expandLoop(pchar c) {
  if (qvpre_top->kind == LV_FILE) qvpre_depth = 0;
  while (qvpre_isIdent(c)) {
    qvpre_readIdent(c);
    if (qvpre_ident[0] == CH_NOEXPAND) return EXP_IDENT;
    QvpreMacro *m = qvpre_lookup(qvpre_ident, qvpre_identLen);
    if (!m) return EXP_IDENT;
    // The left operand of "##" must not expand before it is joined, so the next character is
    // checked first.
    if (qvpre_top->kind != LV_FILE) {
      pchar n = qvpre_getChar();
      qvpre_unget(n);
      if (n == CH_PASTE) return EXP_IDENT;
    }
    if (!expand(m)) return EXP_IDENT;
    qvpre_boundary = true;
    c = qvpre_getChar();
  }
  return c;
}

// Expects the macro's expansion level on top. An empty or missing argument pushes nothing, so its
// marker reads as no text.
void qvpre_openpar(int i) {
  QvpreLevel *L = qvpre_top;
  QvpreMacro *m = L->macro;
  if (!m || i >= m->params) alert_num(152, (unsigned)(CH_PARAM + i));
  if (i < L->nargs && L->args[i][0]) {
    QvpreLevel *A = qvpre_pushLevel(LV_ARG, qvpre_wlen(L->args[i]));
    uint32_t n = qvpre_wlen(L->args[i]);
    memcpy(A->buf, L->args[i], n * sizeof(pchar));
    A->len = n;
    A->buf[n] = 0;
    A->argOf = m;
    // A macro may expand inside its own argument, as in F(F(1)), so its busy count is lowered for
    // the argument's level. argOf stays set just when that was done.
    if (m->busy)
      m->busy--;
    else
      A->argOf = nullptr;
  }
}

// Joins left to the word or operator after CH_PASTE and pushes the result, which is then read as
// an ordinary token and may name a macro. Without CH_PASTE the input is left as it was.
bool qvpre_tryPaste(const pchar *left, uint32_t len) {
  pchar c = qvpre_getChar();
  if (c != CH_PASTE) {
    qvpre_unget(c);
    return false;
  }
  c = qvpre_getChar();
  while (c == CH_NOEXPAND)
    c = qvpre_getChar();
  QvpreText j = {};
  qvpre_textClear(&j);
  for (uint32_t i = 0; i < len; i++)
    if (left[i] != CH_NOEXPAND) qvpre_textAdd(&j, left[i]);
  if (qvpre_isIdentOrDigit(c) || c == '+' || c == '-' || c == '&' || c == '|' || c == '<' ||
      c == '>') {
    do {
      if (c != CH_NOEXPAND) qvpre_textAdd(&j, c);
      c = qvpre_getChar();
    } while (qvpre_isIdentOrDigit(c));
    qvpre_unget(c);
    if (j.len > PASTE_MAX) alert_num(155, qvpre_narrow(j.s, 40));
  } else {
    // Nothing is joined: left is pushed above the returned character, so both are read as separate
    // tokens in their old order.
    alert_num(169, (int)c);
    qvpre_unget(c);
  }
  qvpre_pushText(j.s, j.len, LV_TEXT);
  free(j.s);
  return true;
}

// ---------------------------------------------------------------- listing

void qvpre_forEachMacro(void (*fn)(QvpreMacro *m)) {
  // fn must not free m, because m->next is read after it returns.
  for (int k = 0; k < MACRO_CHAINS; k++)
    for (QvpreMacro *m = chains[k]; m; m = m->next)
      fn(m);
}

void qvpre_listMacros(FILE *out) {
  for (int k = 0; k < MACRO_CHAINS; k++)
    for (QvpreMacro *m = chains[k]; m; m = m->next) {
      if (!m->text) continue;
      fputs("#define ", out);
      for (uint32_t i = 0; i < m->nameLen; i++)
        if (m->name[i] < 256) fputc((int)m->name[i], out);
      if (m->params >= 0) {
        fputc('(', out);
        // The original names are gone, so numbered ones replace them: F(a,b) with the body a##b
        // prints as "#define F(val0,val1) val0 ##val1".
        for (int i = 0; i < m->params; i++)
          fprintf(out, i ? ",val%d" : "val%d", i);
        fputc(')', out);
      }
      fputc(' ', out);
      for (const pchar *p = m->text; *p; p++) {
        pchar c = *p;
        if (qvpre_isParam(c))
          fprintf(out, "val%d", (int)(c - CH_PARAM));
        else if (c == CH_PASTE)
          fputs(" ##", out);
        else if (c == CH_STRINGIZE)
          fputc('#', out);
        else if (c == '\t' || c == '\n' || (c >= 32 && c <= 126))
          fputc((int)c, out);
        else if (c < 32)
          fprintf(out, "^%c", (int)(c + 64));
      }
      fputc('\n', out);
    }
}

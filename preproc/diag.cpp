// qvpre diagnostics: the source location of every message, taken from the
// input stack, and qvpre's own layouts: the legacy one that echoes the
// source line and points at the column with a caret, and the templates of
// the message-format variables.
//
// The common message service looks the message up, counts it and formats
// its text. It hands each line to the output hook laid out by a fixed
// template of our own, "\x1e<type>\x1f<number>\x1f<%m text>\x1f<text>", so
// the hook reads fields whose position does not depend on any file name or
// message text; the location comes from the pre-hook, not from the line.
#include <cstdlib>
#include <cstring>

#include "alert.h"
#include "pre.h"

static int layout;     // 0 legacy layout, else the templates
static FILE *msgOut;   // the message stream
static char *lineText; // byte copy of the location's line buffer
static size_t lineCap;
static const char *locStart, *locCursor;
static unsigned locLine;
static const char *locName;  // location file name, or null
static const char *fileName; // the file of messages raised with no input open
static bool locHasLine;      // the input stack is not empty
static bool caretOk;         // the read position lies inside the line
static uint32_t locCol;      // caret column (tabs to multiples of 8)
static uint32_t locRead;     // characters read from the line
static uint32_t locColumn;   // characters before the read position ("%c")
// echo state
static const char *echoFile;
static QvpreLevel *echoLevel;
static uint32_t echoGen;
static int echoLineNo;
static bool echoed;

static void preHook() {
  QvpreLevel *L = qvpre_top;
  // the pre-include text is read as the start of the main file
  if (L && L->kind == LV_PREINC && L->next) L = L->next;
  caretOk = false;
  locHasLine = L != nullptr;
  if (!L) {
    locName = fileName;
    alert_setLocation(fileName, nullptr, nullptr, nullptr);
    return;
  }
  locName = L->name && *L->name ? L->name : nullptr;
  // byte copy of the line, marks left out, without its newline
  uint32_t len = L->len;
  if (len + 1 > lineCap) {
    free(lineText);
    lineCap = len + 64;
    lineText = (char *)xmalloc((uint32_t)lineCap);
  }
  uint32_t n = 0, cur = 0, col = 0;
  uint32_t pos = L->pos < len ? L->pos : len;
  for (uint32_t i = 0; i < len; i++) {
    pchar c = L->buf[i];
    if (i == pos) cur = n;
    if (i + 1 == pos) locCol = col;
    if (c >= 256 || c == '\n') continue;
    lineText[n++] = (char)c;
    col = c == '\t' ? (col / 8 + 1) * 8 : col + 1;
  }
  if (pos >= len) cur = n;
  if (pos == 0) locCol = 0;
  lineText[n] = 0;
  locRead = pos;
  locColumn = cur;
  locStart = lineText;
  locCursor = lineText + cur;
  locLine = (unsigned)qvpre_line;
  caretOk = layout == 0 && locName && len > 0 && pos <= len;
  alert_setLocation(locName, &locLine, &locStart, &locCursor);
}

static void writeOut(const char *s) {
  fputs(s, msgOut);
  fflush(msgOut);
}

// Prints the source line once, then the caret line with the message.
static void caretLine(const char *msg) {
  QvpreLevel *L = qvpre_top;
  bool same = echoed && echoLevel == L && echoGen == qvpre_lineGen && echoLineNo == (int)locLine;
  if (!same) {
    if (!echoFile || strcmp(echoFile, locName)) {
      fprintf(msgOut, "%s:\n", locName);
      echoFile = locName;
    }
    fprintf(msgOut, "%6u:\t%s\n", locLine, lineText);
    echoed = true;
    echoLevel = L;
    echoGen = qvpre_lineGen;
    echoLineNo = (int)locLine;
  }
  int col = (int)locCol;
  int tlen = (int)strlen(msg);
  if (locRead <= 1)
    fprintf(msgOut, "\t^ %s\n", msg);
  else if (tlen < col)
    fprintf(msgOut, "\t%*s ^\n", col - 1, msg);
  else
    fprintf(msgOut, "\t%*c %s\n", col + 1, '^', msg);
  fflush(msgOut);
}

// The fields of one line from the message service.
struct DiagLine {
  char type;          // 'E' error or fatal, 'W' warning, 'M' plain message
  const char *num;    // decimal message number
  const char *sysErr; // system error text ("%m")
  const char *text;   // the formatted message text
};

// The templates the message service lays each line out by.
static const char kErrFields[] = "\x1e"
                                 "E\x1f%n\x1f%m\x1f%s";
static const char kWarnFields[] = "\x1e"
                                  "W\x1f%n\x1f%m\x1f%s";
static const char kMsgFields[] = "\x1e"
                                 "M\x1f%n\x1f%m\x1f%s";
// The templates of the message-format variables (or their defaults).
static const char *tmplErr, *tmplWarn, *tmplMsg;

// Splits a line laid out by our own template; false for any other line.
static bool splitLine(char *line, DiagLine *d) {
  if (line[0] != '\x1e' || !line[1] || !strchr("EWM", line[1]) || line[2] != '\x1f') return false;
  d->type = line[1];
  d->num = line + 3;
  char *p = strchr(line + 3, '\x1f');
  if (!p) return false;
  *p++ = 0;
  d->sysErr = p;
  p = strchr(p, '\x1f');
  if (!p) return false;
  *p++ = 0;
  d->text = p;
  size_t n = strlen(p);
  if (n && p[n - 1] == '\n') p[n - 1] = 0;
  return true;
}

// Appends to a line of at most 8190 characters.
static void lineAdd(char *out, size_t *n, const char *s) {
  for (; *s && *n < 8190; s++)
    out[(*n)++] = *s;
  out[*n] = 0;
}

// The template layout: the template is expanded here, character by
// character, and never used as a printf format.
static void templateLine(const DiagLine *d) {
  const char *t = d->type == 'E' ? tmplErr : d->type == 'W' ? tmplWarn : tmplMsg;
  static char out[8192];
  size_t n = 0;
  char num[16];
  out[0] = 0;
  while (*t) {
    if (*t != '%') {
      char one[2] = {*t++, 0};
      lineAdd(out, &n, one);
      continue;
    }
    char c = t[1];
    if (!c) break;
    t += 2;
    const char *v = nullptr; // location fields: null when empty
    bool location = true;
    switch (c) {
    case 'f':
      v = locName ? locName : locHasLine ? nullptr : "Non line specific message";
      break;
    case 'l':
      if (locHasLine) {
        snprintf(num, sizeof num, "%u", locLine);
        v = num;
      }
      break;
    case 'c':
      if (locHasLine) {
        snprintf(num, sizeof num, "%u", locColumn);
        v = num;
      }
      break;
    default:
      location = false;
      switch (c) {
      case 'a':
        v = alert_appName();
        break;
      case 'n':
        v = d->num;
        break;
      case 's':
        v = d->text;
        break;
      case 'm':
        v = d->sysErr;
        break;
      default: {
        static char one[2];
        one[0] = c;
        v = one;
      }
      }
    }
    if (v) {
      lineAdd(out, &n, v);
    } else if (location) {
      // an empty location field takes its ":" and blank with it
      if (*t == ':') t++;
      if (*t == ' ') t++;
    }
  }
  lineAdd(out, &n, "\n");
  writeOut(out);
}

// The legacy layout, with the echo and caret where the read position lies
// inside the current line.
static void legacyLine(const DiagLine *d) {
  char *msg = d->type == 'M' ? xstrdup(d->text) : xsprintf("(%s) %s", d->num, d->text);
  if (d->type == 'W') msg = xstrcat_free(msg, " (warning)");
  if (d->type != 'M' && caretOk) {
    caretLine(msg);
  } else {
    if (locName && locHasLine)
      fprintf(msgOut, "%s: %u: %s\n", locName, locLine, msg);
    else if (locName)
      fprintf(msgOut, "%s: %s\n", locName, msg);
    else if (locHasLine)
      fprintf(msgOut, "%u: %s\n", locLine, msg);
    else
      fprintf(msgOut, "Non line specific message: %s\n", msg);
    fflush(msgOut);
  }
  free(msg);
}

static void outputHook(const char *line) {
  size_t n = strlen(line);
  char *copy = (char *)xmalloc((uint32_t)n + 1);
  memcpy(copy, line, n);
  DiagLine d;
  if (!splitLine(copy, &d))
    writeOut(line); // a raw line
  else if (layout == 0)
    legacyLine(&d);
  else
    templateLine(&d);
  caretOk = false;
  free(copy);
}

void qvpre_diagFile(const char *name) {
  fileName = name;
}

void qvpre_diagInit(int layoutMode, FILE *msgStream) {
  layout = layoutMode;
  msgOut = msgStream ? msgStream : stderr;
  if (!tmplErr) {
    // the templates installed at start (the variables win over defaults)
    tmplErr = alert_getErrFormat();
    tmplWarn = alert_getWarnFormat();
    tmplMsg = alert_getMsgFormat();
    alert_setFormatsArgs(kErrFields, kWarnFields, kMsgFields);
  }
  alert_setFormatMode(1);
  alert_setPreHook(preHook);
  alert_setOutputHook(outputHook);
}

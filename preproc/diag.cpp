// qvpre diagnostics: the source location of every message, taken from the
// input stack, and the legacy layout that echoes the source line and points
// at the column with a caret. The common message service formats the text;
// a pre-hook sets the location and an output hook lays out the line.
#include <cstdlib>
#include <cstring>

#include "alert.h"
#include "pre.h"

static int layout;            // 0 legacy layout, else the templates
static FILE *msgOut;          // the message stream
static char *lineText;        // byte copy of the location's line buffer
static size_t lineCap;
static const char *locStart, *locCursor;
static unsigned locLine;
static const char *locName;   // location file name, or null
static bool caretOk;          // the read position lies inside the line
static uint32_t locCol;       // caret column (tabs to multiples of 8)
static uint32_t locRead;      // characters read from the line
// echo state
static const char *echoFile;
static QvpreLevel *echoLevel;
static uint32_t echoGen;
static int echoLineNo;
static bool echoed;

static void preHook() {
  QvpreLevel *L = qvpre_top;
  caretOk = false;
  if (!L) {
    locName = nullptr;
    alert_setLocation(nullptr, nullptr, nullptr, nullptr);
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
  if (locRead <= 1) fprintf(msgOut, "\t^ %s", msg);
  else if (tlen < col) fprintf(msgOut, "\t%*s ^", col - 1, msg);
  else fprintf(msgOut, "\t%*c %s", col + 1, '^', msg);
  size_t ml = strlen(msg);
  if (!ml || msg[ml - 1] != '\n') fputc('\n', msgOut);
  fflush(msgOut);
}

static void outputHook(const char *line) {
  if (!caretOk) {
    writeOut(line);
    return;
  }
  caretOk = false;
  char prefix[64];
  snprintf(prefix, sizeof prefix, "%u: ", locLine);
  size_t fl = strlen(locName);
  if (strncmp(line, locName, fl) || strncmp(line + fl, ": ", 2) ||
      strncmp(line + fl + 2, prefix, strlen(prefix))) {
    writeOut(line);
    return;
  }
  const char *rest = line + fl + 2 + strlen(prefix);
  // errors, fatal messages and warnings carry "(N) "; plain messages do not
  const char *p = rest;
  if (*p++ != '(' || !(*p >= '0' && *p <= '9')) {
    writeOut(line);
    return;
  }
  while (*p >= '0' && *p <= '9') p++;
  if (p[0] != ')' || p[1] != ' ') {
    writeOut(line);
    return;
  }
  // the text, shown with the caret: strip its newline for the layout
  size_t rl = strlen(rest);
  char *msg = (char *)xmalloc((uint32_t)rl + 1);
  memcpy(msg, rest, rl);
  if (rl && msg[rl - 1] == '\n') msg[rl - 1] = 0;
  caretLine(msg);
  free(msg);
}

void qvpre_diagInit(int layoutMode, FILE *msgStream) {
  layout = layoutMode;
  msgOut = msgStream ? msgStream : stderr;
  alert_setFormatMode(layoutMode != 0);
  alert_setPreHook(preHook);
  alert_setOutputHook(outputHook);
}

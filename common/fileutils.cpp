// File helpers: argument words and binary records.  See fileutils.h.
#include "fileutils.h"

#include <cstdlib>
#include <cstring>
#include <unistd.h>

#include "alert.h"
#include "strcache.h"

// ---------------------------------------------------------------------------
// Argument words.  One process-wide array, started again by each call.

static char **g_words;
static int g_wordCount, g_wordCap;

static void wordsReset(void) {
  for (int i = 0; i < g_wordCount; i++)
    free(g_words[i]);
  g_wordCount = 0;
}

static void wordsAdd(const char *w, size_t n) {
  if (g_wordCount + 1 >= g_wordCap) {
    int cap = g_wordCap + 1024;
    char **a = static_cast<char **>(xmalloc(static_cast<uint32_t>(cap * sizeof(char *))));
    if (g_wordCount) memcpy(a, g_words, static_cast<size_t>(g_wordCount) * sizeof(char *));
    free(g_words);
    g_words = a;
    g_wordCap = cap;
  }
  char *copy = static_cast<char *>(xmalloc(static_cast<uint32_t>(n + 1)));
  memcpy(copy, w, n);
  g_words[g_wordCount++] = copy;
  g_words[g_wordCount] = nullptr;
}

enum { WORD_MAX = 2047 };

// Splitter state that lives across the lines of one input: a quote that is
// still open at a line feed keeps the line feed in the word and carries on
// into the next line, so that any argument written by the command-file
// writer reads back whole.
struct Splitter {
  char word[WORD_MAX + 1];
  size_t len;
  char quote;   // open quote character, or 0
  int quoted;   // the current word had a quote (so it counts even empty)
  int overflow; // the current word hit the limit: rest of the line dropped
};

static void endWord(Splitter *s, int always) {
  if (always || s->len || s->quoted) wordsAdd(s->word, s->len);
  s->len = 0;
  s->quoted = 0;
}

static void putChar(Splitter *s, char c) {
  if (s->overflow) return;
  if (s->len == WORD_MAX) {
    alert_num(917);
    s->overflow = 1;
    return;
  }
  s->word[s->len++] = c;
}

// Splits one line (ending with its line feed, if it has one).
static void splitLine(Splitter *s, const char *p, size_t n) {
  int escaped = 0;
  for (size_t i = 0; i < n; i++) {
    char c = p[i];
    if (s->overflow) {
      if (c != '\n') continue;
      // The word ends with what fit; the line ends here.
      s->overflow = 0;
      s->quote = 0;
      endWord(s, 1);
      return;
    }
    if (escaped) {
      escaped = 0;
      if (c == '\\' || c == '"' || c == '\'' || c == ' ') {
        putChar(s, c);
        continue;
      }
      putChar(s, '\\');
      // falls through to treat c as usual
    }
    if (c == '\\') {
      escaped = 1;
    } else if (c == '\n') {
      if (s->quote) {
        putChar(s, c);
      } else {
        endWord(s, 1);
        return;
      }
    } else if (c == '\t') {
      if (s->quote)
        putChar(s, c);
      else
        endWord(s, 1);
    } else if (c == ' ') {
      if (s->quote)
        putChar(s, c);
      else
        endWord(s, 1);
    } else if (c == '"' || c == '\'') {
      if (!s->quote) {
        s->quote = c;
        s->quoted = 1;
      } else if (s->quote == c) {
        s->quote = 0;
      } else {
        putChar(s, c);
      }
    } else {
      putChar(s, c);
    }
  }
  if (escaped) putChar(s, '\\');
  // End of the input without a line feed.
}

static void splitText(Splitter *s, const char *text) {
  const char *p = text;
  while (*p) {
    const char *nl = strchr(p, '\n');
    size_t n = nl ? static_cast<size_t>(nl - p + 1) : strlen(p);
    splitLine(s, p, n);
    p += n;
  }
}

char **read_args(const char *text, const char *progName) {
  wordsReset();
  wordsAdd(progName ? progName : "", progName ? strlen(progName) : 0);
  static Splitter s;
  s = Splitter{};
  if (text) {
    splitText(&s, text);
  } else {
    int tty = isatty(0);
    char *line = nullptr;
    size_t cap = 0;
    for (;;) {
      if (tty && !s.quote) {
        fprintf(stdout, "%s> ", progName ? progName : "");
        fflush(stdout);
      }
      ssize_t n = getline(&line, &cap, stdin);
      if (n <= 0) break;
      splitLine(&s, line, static_cast<size_t>(n));
    }
    free(line);
  }
  s.overflow = 0;
  endWord(&s, 0);
  return g_words;
}

int read_args_count(void) {
  return g_wordCount;
}

// ---------------------------------------------------------------------------
// Object records and strings.

static uint8_t g_recBody[512];
static unsigned g_recType, g_recLength;

int getrec(FILE *f) {
  uint8_t frame[3];
  if (fread(frame, 1, 3, f) != 3) return 0;
  unsigned len = frame[0] | (frame[1] << 8u);
  unsigned type = frame[2];
  g_recType = type;
  g_recLength = 0;
  if (type < 1 || type > 23 || len > 512) return 0;
  if (len && fread(g_recBody, 1, len, f) != len) return 0;
  g_recLength = len;
  return 1;
}

unsigned getrec_type(void) {
  return g_recType;
}
unsigned getrec_length(void) {
  return g_recLength;
}
const uint8_t *getrec_body(void) {
  return g_recBody;
}

const char *getString(FILE *f) {
  enum { LIMIT = 31999 };
  char *buf = static_cast<char *>(xmalloc(LIMIT + 2));
  size_t n = 0;
  int c;
  while ((c = fgetc(f)) != EOF && c != 0) {
    if (n == LIMIT) {
      free(buf);
      return nullptr;
    }
    buf[n++] = static_cast<char>(c);
  }
  buf[n] = 0;
  const char *r = cache_string(buf);
  free(buf);
  return r;
}

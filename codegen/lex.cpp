// P-code streams, words, markers and name escaping.
#include "lex.h"
#include "alert.h"
#include "cg.h"
#include "install.h"
#include "osdep.h"
#include "strcache.h"
#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>
#if __has_include("scramble.h")
#include "scramble.h"
#define CG_HAVE_SCRAMBLE 1
#endif

// Turns p-code bytes into words for the record parser, taking source-line markers out on the way
// and recording the position they give. Bytes come from take_byte, raw_word gathers them into the
// one shared buffer, and lexReadWord handles markers before returning a word. lexGetWord puts a
// single push-back slot in front of that, and the need, expect and escape functions build on it.
// Buffer and slot belong to no stream, so a pushed-back word goes to whichever stream is read next
// through lexGetWord.
const char *lex_curFile = "";
uint32_t lex_curLine;
void (*lex_fileHook)(const char *name);

namespace {
std::string wordbuf;
const char *pushedback;
const char *cwd_dir;

// Returns the next byte, or EOF. The end of a file stream is made lasting by setting remaining to
// 0, while a negative remaining is never counted down. Carriage returns are dropped from files but
// not from strings in memory.
int take_byte(pc_stream *s) {
  for (;;) {
    if (s->remaining == 0) return EOF;
    if (!s->file) {
      if (!s->text || !*s->text) return EOF;
      return (unsigned char)*s->text++;
    }
    int c = getc(s->file);
    if (c == EOF) {
      s->remaining = 0;
      return EOF;
    }
    if (s->remaining > 0) s->remaining--;
    // The unscrambler advances with each byte, so it must see every one in order, before the
    // carriage return test can drop it.
    if (s->scrambled && s->scramble) {
#ifdef CG_HAVE_SCRAMBLE
      uint8_t b = (uint8_t)c;
      scramble_block(s->scramble, &b, 1);
      c = b;
#endif
    }
    if (c == '\r') continue;
    return c;
  }
}

bool is_space(int c) {
  return c == ' ' || (c >= 9 && c <= 13);
}

// Finds an existing file for a marker's name and falls back to the name as given. A long marker is
// looked up only under REG_TREE; a short one is tried as it stands, then under the working
// directory and the qvinstdir directory, and a ".h" name also by its base name in the include
// directories.
const char *resolve_name(const char *name, bool longMarker) {
  if (!*name) return cache_string(name);
  if (longMarker) {
    if (osdep_isAbsPath(name)) return cache_string(name);
    const char *j = reg_mkpath(REG_TREE, name);
    return j && osdep_exists(j) ? j : cache_string(name);
  }
  if (osdep_exists(name)) return cache_string(name);
  // The working directory is read once and kept; lexReset does not clear it.
  if (!cwd_dir) {
    char *c = osdep_getcwd();
    cwd_dir = cache_string(c ? c : ".");
    free(c);
  }
  const char *j = cache_pathJoin(cwd_dir, name);
  if (osdep_exists(j)) return j;
  if (const char *t = qvinstdir(4)) {
    j = cache_pathJoin(t, name);
    if (osdep_exists(j)) return j;
  }
  if (cache_hasSuffix(name, ".h")) {
    const char *base = cache_basename(name);
    j = cache_pathJoin(cwd_dir, base);
    if (osdep_exists(j)) return j;
    const unsigned types[] = {REG_STDINCLUDE, REG_INCLUDE};
    for (unsigned t : types) {
      if (const char *d = reg_path_mods(t)) {
        j = cache_pathJoin(d, base);
        if (osdep_exists(j)) return j;
      }
    }
  }
  return cache_string(name);
}

// Reads one raw word into wordbuf; false at end of input.  In file-name
// mode blanks belong to the word.  *ender receives the byte that ended it.
bool raw_word(pc_stream *s, bool fileMode, int *ender) {
  int c;
  do
    c = take_byte(s);
  while (c != EOF && (fileMode ? (c >= 9 && c <= 13) || c == ' ' : is_space(c)));
  if (c == EOF) return false;
  wordbuf.clear();
  bool tooLong = false;
  for (;;) {
    if (!tooLong) {
      // A word of exactly LEX_MAXWORD bytes still passes; one more byte discards it, and the rest
      // is read only to find its end.
      if (wordbuf.size() >= LEX_MAXWORD) {
        tooLong = true;
        wordbuf.clear();
      } else {
        wordbuf.push_back((char)c);
      }
    }
    c = take_byte(s);
    if (c == EOF || (c >= 9 && c <= 13) || (!fileMode && c == ' ')) break;
  }
  *ender = c;
  if (tooLong) {
    alert_numOnce(714);
    wordbuf.clear();
    wordbuf.push_back(' '); // never a token, name or marker: skipped by callers
    return raw_word(s, fileMode, ender);
  }
  return true;
}

// A marker: '"' or '""', then decimal digits.  Returns false (714) when the
// digits are missing or the number is out of range; the position is kept.
bool marker_line(const char *w, bool *longMarker, uint32_t *line) {
  const char *p = w + 1;
  *longMarker = *p == '"';
  if (*longMarker) p++;
  if (*p < '0' || *p > '9') return false;
  uint64_t v = 0;
  for (; *p >= '0' && *p <= '9'; p++) {
    v = v * 10 + (uint64_t)(*p - '0');
    // Testing after each digit keeps v from overflowing however long the number is: 2147483647
    // passes, 2147483648 does not.
    if (v > INT32_MAX) return false;
  }
  if (*p) return false;
  *line = (uint32_t)v;
  return true;
}
} // namespace

int lexGetByte(pc_stream *s) {
  return take_byte(s);
}

void lexReset(void) {
  pushedback = nullptr;
  wordbuf.clear();
}

const char *lexReadWord(pc_stream *s) {
  int ender = 0;
  for (;;) {
    if (!raw_word(s, false, &ender)) return LEX_EOF;
    if (wordbuf[0] != '"') return wordbuf.c_str();
    // A source-line marker, possibly followed by a file name.
    bool longMarker = false;
    uint32_t line = 0;
    bool good = marker_line(wordbuf.c_str(), &longMarker, &line);
    if (good)
      lex_curLine = line;
    else
      alert_num(714);
    // The byte that ended the marker tells whether a file name can follow: after a line feed or
    // the end of input there is none.
    while (good && ender != '\n' && ender != EOF) {
      if (!raw_word(s, true, &ender)) return LEX_EOF;
      // Another marker may stand where the name was expected; its line number replaces the earlier
      // one and the search for a name goes on.
      if (wordbuf[0] == '"') {
        good = marker_line(wordbuf.c_str(), &longMarker, &line);
        if (good)
          lex_curLine = line;
        else
          alert_num(714);
        continue;
      }
      const char *name = resolve_name(wordbuf.c_str(), longMarker);
      // With a hook installed, lex_curFile is not changed here.
      if (lex_fileHook)
        lex_fileHook(name);
      else
        lex_curFile = name;
      break;
    }
  }
}

const char *lexGetWord(pc_stream *s) {
  if (pushedback) {
    // The word is copied into the buffer, so it has the same lifetime as one freshly read.
    wordbuf = pushedback;
    pushedback = nullptr;
    return wordbuf.c_str();
  }
  return lexReadWord(s);
}

void lexPushBack(const char *word) {
  if (pushedback) alert_numText(1502, "E", "assertion failed: pushedback == NULL");
  // The word is cached because it usually points into wordbuf, which the next read overwrites.
  // Pushing back LEX_EOF just empties the slot, and a second push replaces the first after the
  // report.
  pushedback = word == LEX_EOF ? nullptr : cache_string(word);
}

bool lexNeedsEscape(const char *word) {
  for (const unsigned char *q = (const unsigned char *)word; *q; q++)
    if (*q >= 128) return true;
  return false;
}

// Rewrites bytes of 128 and above as "_0u" and hex digits, taking two adjacent high bytes
// together: C3 A9 becomes _0uC3A9, and E2 82 AC becomes _0uE282_0uAC. The result is a cached
// string, so unlike a raw word it survives the next read. Null and LEX_EOF pass through.
const char *lexEscapeName(const char *word) {
  if (!word || word == LEX_EOF) return word;
  const unsigned char *p = (const unsigned char *)word;
  bool high = false;
  for (const unsigned char *q = p; *q; q++)
    if (*q >= 128) high = true;
  if (!high) return cache_string(word);
  std::string out;
  char hex[16];
  while (*p) {
    if (*p < 128) {
      out.push_back((char)*p++);
    } else if (p[1] >= 128) {
      snprintf(hex, sizeof hex, "_0u%02X%02X", p[0], p[1]);
      out += hex;
      p += 2;
    } else {
      snprintf(hex, sizeof hex, "_0u%02X", p[0]);
      out += hex;
      p++;
    }
  }
  return cache_string(out.c_str());
}

const char *lexGetEscapedWord(pc_stream *s) {
  return lexEscapeName(lexGetWord(s));
}

const char *needWord(pc_stream *s) {
  const char *w = lexGetWord(s);
  if (w != LEX_EOF) return w;
  alert_numOnce(714);
  return nullptr;
}

const char *needEscapedWord(pc_stream *s) {
  const char *w = needWord(s);
  return w ? lexEscapeName(w) : nullptr;
}

bool lexExpect(pc_stream *s, char c) {
  const char *w = lexGetWord(s);
  if (w != LEX_EOF && w[0] == c && w[1] == 0) return true;
  alert_numOnce(714);
  // The unexpected word is put back, so the caller can still read it.
  if (w != LEX_EOF) lexPushBack(w);
  return false;
}

// Bypasses the push-back slot and starts right after the byte that ended the last word; if that
// was a line feed, the following line is read. At end of input the result is an empty string, not
// null.
char *strmReadLine(pc_stream *s) {
  if (!s) return nullptr;
  std::string line;
  for (int c; (c = take_byte(s)) != EOF && c != '\n';)
    line.push_back((char)c);
  return xstrdup(line.c_str());
}

// Needs a file stream, since it calls getc directly. Bytes beyond the 79 kept are still consumed
// up to the line feed, and an empty line counts as read.
bool lexReadVersionLine(pc_stream *s, char line[80]) {
  size_t n = 0;
  bool any = false;
  for (;;) {
    if (s->remaining == 0) break;
    int c = getc(s->file);
    if (c == EOF) {
      s->remaining = 0;
      break;
    }
    any = true;
    if (s->remaining > 0) s->remaining--;
#ifdef CG_HAVE_SCRAMBLE
    // The member's first line is plain; let the unscrambler count past it.
    if (s->scrambled && s->scramble) {
      uint8_t b = (uint8_t)c;
      scramble_block(s->scramble, &b, 1);
    }
#endif
    if (c == '\n') break;
    if (n < 79) line[n++] = (char)c;
  }
  while (n && line[n - 1] == '\r')
    n--;
  line[n] = 0;
  return any;
}

// Binary search, so opnames must be in strcmp order from entry 1 to OP_LASTTOKEN. The index found
// is the token; entry 0 is never matched, and -1 means no such word.
int tokenLookup(const char *word) {
  int lo = 1, hi = OP_LASTTOKEN;
  while (lo <= hi) {
    int mid = (lo + hi) / 2;
    int c = strcmp(word, opnames[mid]);
    if (c == 0) return mid;
    if (c < 0)
      hi = mid - 1;
    else
      lo = mid + 1;
  }
  return -1;
}

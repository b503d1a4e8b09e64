// Input stack and source reading.
#include "input.h"
#include "alert.h"
#include "driver.h"
#include "linereader.h"
#include "macro.h"
#include "strcache.h"
#include "vector.h"
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>

struct lex_input {
  int kind;
  FILE *stream;      // IN_FILE
  const char *text;  // IN_MACRO, IN_TEXT: the whole text
  const char *pos;   // first character not yet copied into the line
  int64_t savedLine; // physical line number, saved when covered
  bool savedListing;
  bool hasSaved; // savedLine/savedListing hold something
  const char *name;
};

const char *in_file = "";
int64_t in_line;
const char *in_physfile = "";
int64_t in_physline;
int64_t in_opline;
const char *in_opfile = "";
bool in_volatile, in_volsfr, in_asis;
bool in_macro;
bool in_listing;
long in_fileoffset;
bool in_opline_follows;
bool in_list_expand;
FILE *in_crf;

static Vector *stack;
static char *buf; // the line buffer
static int64_t bufsize;
static char *cursor;
static int64_t left;      // characters of the line not yet read
static int lineKind = -1; // kind of the input the line came from
static int64_t lineExtra; // buffer length less source length of the line
static int nfiles;        // files on the stack
static char **srcNames;
static int srcCount, srcNext;

void in_setSourceFiles(char **names, int count) {
  srcNames = names;
  srcCount = count;
  srcNext = 0;
}

const char *next_srcfile(void) {
  if (srcNext >= srcCount) return nullptr;
  return srcNames[srcNext++];
}

static lex_input *top(void) {
  return stack && vec_size(stack) ? (lex_input *)vec_top(stack) : nullptr;
}

int in_depth(void) {
  return stack ? (int)vec_size(stack) : 0;
}

void in_reset(void) {
  while (lex_input *in = top()) {
    if (in->kind == IN_FILE && in->stream) fclose(in->stream);
    vec_pop(stack);
    free(in);
  }
  left = 0;
  lineKind = -1;
  nfiles = 0;
  in_file = in_physfile = in_opfile = "";
  in_line = in_physline = in_opline = 0;
  in_macro = in_volatile = in_volsfr = in_asis = false;
  srcNames = nullptr;
  srcCount = srcNext = 0;
}

static void ensure(int64_t need) {
  if (need <= bufsize) return;
  int64_t size = bufsize ? bufsize : 4096;
  while (size < need)
    size *= 2;
  char *nb = (char *)xmalloc((uint32_t)size);
  if (buf) {
    memcpy(nb, buf, (size_t)bufsize);
    cursor = nb + (cursor - buf);
    free(buf);
  } else {
    cursor = nb;
  }
  buf = nb;
  bufsize = size;
}

bool in_lineLeft(void) {
  return left > 0;
}
const char *in_restOfLine(void) {
  return left > 0 ? cursor : "";
}
const char *in_cursor(void) {
  return cursor ? cursor : "";
}
const char *in_lineStart(void) {
  return buf ? buf : "";
}

// Saves the covered input's line number and listing switch.
static void save_current(void) {
  if (lex_input *cur = top()) {
    cur->savedLine = in_physline;
    cur->savedListing = in_listing;
    cur->hasSaved = true;
  }
}

int lex_readline(void) {
  lex_input *in = top();
  if (!in) return 0;
  int64_t len;
  if (in->kind == IN_FILE) {
    char *line = getLineLen(in->stream, &len, nullptr);
    if (!line) return 0;
    ensure(len + 2);
    memcpy(buf, line, (size_t)len);
    free(line);
    in_fileoffset = ftell(in->stream);
  } else {
    if (!*in->pos) return 0;
    const char *nl = strchr(in->pos, '\n');
    len = nl ? nl - in->pos + 1 : (int64_t)strlen(in->pos);
    ensure(len + 1024);
    memcpy(buf, in->pos, (size_t)len);
    in->pos += len;
  }
  lineExtra = 0;
  if (len >= 2 && buf[len - 2] == '\r' && buf[len - 1] == '\n') {
    buf[len - 2] = '\n';
    len--;
    lineExtra = -1;
  }
  buf[len] = 0;
  left = len;
  cursor = buf;
  lineKind = in->kind;
  return 1;
}

// Work done on a line just read: markers, line numbers, the line end.
static void line_read(void) {
  in_volatile = strstr(buf, ";volatile") != nullptr;
  in_volsfr = strstr(buf, ";volsfr") != nullptr;
  in_asis = strstr(buf, ";#") != nullptr;
  lex_input *in = top();
  bool hasNl = left > 0 && buf[left - 1] == '\n';
  if (in->kind == IN_MACRO) {
    in_macro = true;
    // A body's last line carries no line feed; it still ends its line.
    if (hasNl) {
      buf[left - 1] = 0;
    } else {
      buf[left++] = 0;
      lineExtra++;
    }
  } else if (in->kind == IN_FILE) {
    in_macro = false;
    in_physline++;
    in_line++;
    if (in_asis)
      in_opline++;
    else if (in_opline_follows)
      in_opline = in_line;
    if (!hasNl) {
      alert_num(337);
      left++;
    }
    buf[left - 1] = 0;
  } else {
    in_macro = false;
    if (hasNl) buf[left - 1] = ' ';
  }
}

int lex_getch(void) {
  for (;;) {
    while (left > 0) {
      unsigned char c = (unsigned char)*cursor;
      if (c == IN_MARKER && lineKind == IN_MACRO && left >= 2) {
        int n = (unsigned char)cursor[1];
        cursor += 2;
        left -= 2;
        macro_insertarg(n);
        continue;
      }
      cursor++;
      left--;
      return c;
    }
    if (!buf) ensure(4096);
    if (!top() || !lex_readline()) {
      if (!lex_popinput()) return -1;
      continue;
    }
    line_read();
  }
}

int lex_peekch(void) {
  if (left <= 0) {
    lex_input *in = top();
    if (!in || in->kind != IN_TEXT) return 0;
  }
  int c = lex_getch();
  if (c < 0) return c;
  cursor--;
  left++;
  return c;
}

void lex_skipline(void) {
  if (left <= 0) {
    lex_input *in = top();
    if (!in || in->kind != IN_TEXT) return;
  }
  for (;;) {
    int c = lex_getch();
    if (c <= 0) break;
  }
  left = 0;
}

void lex_pushtext(const char *text, int flags) {
  lex_input *cur = top();
  // The unread rest of a text line is read again after the pushed text.
  if (cur && cur->kind != IN_FILE && left > 0) cur->pos -= left - lineExtra;
  save_current();
  lex_input *in = (lex_input *)xmalloc(sizeof *in);
  in->kind = (flags & IN_MACROBODY_FLAG) ? IN_MACRO : IN_TEXT;
  in->text = in->pos = text;
  in->name = in_physfile;
  if (!stack) stack = vec_newDefault();
  vec_add(stack, in);
  if (in_listing) in_listing = in_list_expand;
  left = 0;
}

int lex_popinput(void) {
  for (;;) {
    lex_input *in = top();
    if (!in) {
      in_macro = false;
      in_file = "";
      const char *name = next_srcfile();
      if (!name) return 0;
      in_opfile = cache_string(name);
      if (lex_openinclude(name)) return 1;
      // A source file that cannot be opened ends the input.
      srcNext = srcCount;
      return 0;
    }
    vec_pop(stack);
    if (in->kind != IN_FILE) {
      int kind = in->kind;
      free(in);
      if (kind == IN_MACRO) macro_endpass();
      lex_input *cur = top();
      in_macro = cur && cur->kind == IN_MACRO;
      if (cur && cur->hasSaved)
        in_listing = cur->savedListing;
      else if (cur)
        in_listing = false;
      return 1;
    }
    fclose(in->stream);
    free(in);
    nfiles--;
    lex_input *cur = top();
    if (!cur) continue;
    in_physline = in_line = cur->savedLine;
    if (in_opline_follows) in_opline = cur->savedLine;
    in_macro = cur->kind == IN_MACRO;
    in_listing = cur->savedListing;
    in_file = in_physfile = cur->name;
    if (in_crf) fprintf(in_crf, "~%s\n", cur->name);
    return 1;
  }
}

// The outputs of the run, which no source or include file may be.
static const char *const *outputs;
static size_t noutputs;

void in_setOutputs(const char *const *names, size_t count) {
  outputs = names;
  noutputs = count;
}

int lex_openinclude(const char *name) {
  name = cache_string(name);
  bool include = top() != nullptr;
  if (include && nfiles >= IN_MAXFILES) {
    alert_num(772);
    return 0;
  }
  FILE *f = fopen(name, "r");
  const char *opened = name;
  if (!f) {
    int err = errno; // "%m" names the failure of the name as given
    f = open_case_variants(name, &opened);
    errno = err;
  }
  // A directory opens for reading but holds no lines: refuse it.
  struct stat st;
  if (f && fstat(fileno(f), &st) == 0 && S_ISDIR(st.st_mode)) {
    fclose(f);
    f = nullptr;
    errno = EISDIR;
  }
  if (!f) {
    alert_num(140, include ? "include" : "", name);
    return 0;
  }
  // No output of the run may be this input.
  for (size_t k = 0; k < noutputs; k++)
    asm_check_output(outputs[k], &opened, 1);
  if (in_crf) fprintf(in_crf, "~%s\n", name);
  save_current();
  lex_input *in = (lex_input *)xmalloc(sizeof *in);
  in->kind = IN_FILE;
  in->stream = f;
  in->name = name;
  if (!stack) stack = vec_newDefault();
  vec_add(stack, in);
  nfiles++;
  in_file = in_physfile = name;
  in_physline = in_line = in_opline = 0;
  left = 0;
  return 1;
}

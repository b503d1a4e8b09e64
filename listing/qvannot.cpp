// qvannot: given a p-code file and the preprocessed source it came from,
// writes after each line reference of the p-code the source lines of that
// place as p-code comments "[; ;<file>: <line>: <text>"; given only a C
// source, writes its numbered listing.
//
// The preprocessed source is read once into a table of the texts recorded
// for each file and line; the p-code is then copied line by line with the
// texts of each reference inserted. An annotation in place is written to a
// new file beside the p-code and renamed over it only when it is complete.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "alert.h"
#include "cmdline.h"
#include "debug.h"
#include "osdep.h"
#include "outfile.h"
#include "strcache.h"
#include "vector.h"

namespace {

// Input kinds, by extension.
enum Kind { PCODE, PRE, SOURCE, LISTING, KINDS };

struct KindRow {
  Kind kind;
  const char *ext;
};
const KindRow kExtensions[] = {
    {PCODE, ".qvfront"}, {PCODE, ".p1"}, {PCODE, ".bc"},    {PRE, ".i"},
    {PRE, ".pre"},       {SOURCE, ".c"}, {LISTING, ".lst"},
};
// The kind named by the "More than one ..." text: a preprocessed and a C
// source are both "source".
const char *const kKindWord[KINDS] = {"qvfront", "source", "source", "lst"};

const char *g_files[KINDS];
const char *g_output;
int g_verbose;

// Texts recorded per file and line, in the order read.
std::map<std::string, std::map<long, std::vector<std::string>>> g_lines;

[[noreturn]] void failRaw(const char *text) {
  alert_raw("%s", text);
  cleanup(1);
}

void classify(const char *arg) {
  for (const KindRow &r : kExtensions) {
    if (!cache_hasSuffix(arg, r.ext)) continue;
    const char *&slot = g_files[r.kind];
    if (slot) {
      alert_raw("More than one %s file was provided; \"%s\", \"%s\"", kKindWord[r.kind], slot, arg);
      cleanup(1);
    }
    slot = arg;
    return;
  }
}

void readOptions(Vector *args) {
  if (vec_size(args) == 0) {
    alert_raw("%s: fatal error: no input files.", cmdline_progName());
    cleanup(1);
  }
  for (uint32_t i = 0; i < vec_size(args); i++) {
    const char *a = (const char *)vec_elementAt(args, i);
    if (cache_hasPrefix(a, "--")) continue;
    if (!strcmp(a, "-v"))
      g_verbose++;
    else if (a[0] == '-' && a[1] == 'o' && a[2])
      g_output = a + 2;
    else if (a[0] == '-')
      failRaw("invalid option");
    else
      classify(a);
  }
}

FILE *openSource(const char *name) {
  FILE *f = fopen(name, "r");
  if (!f || osdep_isDir(name)) {
    if (f) fclose(f);
    alert_raw("could not open source file \"%s\"", name);
    cleanup(1);
  }
  return f;
}

OutFile *openOutput(const char *name, const char *what) {
  OutFile *out = outfile_open(name, "w");
  if (!out) {
    alert_raw("could not open %s file \"%s\"", what, name);
    cleanup(1);
  }
  return out;
}

void commitOutput(OutFile *out, const char *name, const char *what) {
  if (!outfile_commit(out)) {
    alert_raw("could not write %s file \"%s\"", what, name);
    cleanup(1);
  }
}

// ---- reading the preprocessed source ----

const char *skipBlanks(const char *p) {
  while (*p == ' ' || *p == '\t')
    p++;
  return p;
}

// True when p starts with the directive word and nothing but blanks or the
// line's end follows it.
bool isWord(const char *p, const char *word) {
  size_t n = strlen(word);
  return !strncmp(p, word, n) && (!p[n] || p[n] == ' ' || p[n] == '\t');
}

void readPreprocessed(const char *name) {
  FILE *f = openSource(name);
  std::string file = name;
  long line = 0;
  const char *raw;
  while ((raw = cache_getLine(f)) != nullptr) {
    const char *text = cache_stripLineEnd(raw);
    if (text[0] == '#') {
      const char *p = skipBlanks(text + 1);
      if (*p >= '0' && *p <= '9') {
        // A line marker: "# <number>" with an optional quoted name.
        line = strtol(p, nullptr, 10);
        const char *open = strchr(p, '"'), *close = open ? strrchr(open + 1, '"') : nullptr;
        if (close && close > open + 1) file.assign(open + 1, (size_t)(close - open - 1));
        continue;
      }
      if (!*p) {
        alert_raw("error reading input source file");
        continue;
      }
      // The wrappers of a marker inside an assembly block stand for one
      // source line each.
      if (isWord(text + 1, "asm") || isWord(text + 1, "endasm")) {
        line++;
        continue;
      }
    }
    // A line without text (the preprocessor's stand-in for a directive or
    // an empty source line) has nothing to show.
    if (*skipBlanks(text)) g_lines[file][line].push_back(text);
    line++;
  }
  fclose(f);
}

// ---- annotating ----

// The line and the file of a reference line ('"' and a number); false when
// the number does not scan.
bool readReference(const char *p, long *line, std::string *file) {
  char *end;
  if (*p < '0' || *p > '9') return false;
  *line = strtol(p, &end, 10);
  p = end;
  while (*p == ' ' || *p == '\t' || *p == '"' || (*p >= '0' && *p <= '9'))
    p++;
  const char *name = cache_trimChars(cache_stripLineEnd(p), " \t");
  if (*name) *file = name;
  return true;
}

void annotate(FILE *in, FILE *out) {
  std::string file;
  long line = -1;
  const char *raw;
  while ((raw = cache_getLine(in)) != nullptr) {
    fputs(raw, out);
    const char *p = skipBlanks(raw);
    if (*p != '"') continue;
    if (!readReference(p + 1, &line, &file)) {
      alert_raw("error processing input QVFRONT");
      continue;
    }
    if (!strchr(raw, '\n')) fputc('\n', out);
    auto f = g_lines.find(file);
    if (f == g_lines.end()) continue;
    auto l = f->second.find(line);
    if (l == f->second.end()) continue;
    for (const std::string &t : l->second)
      fprintf(out, "[; ;%s: %ld: %s\n", file.c_str(), line, t.c_str());
  }
}

void annotationMode(void) {
  const char *pcode = g_files[PCODE];
  const char *target = g_output ? g_output : pcode;
  // In place the p-code file is the target by design; any other input
  // named as the output is refused.
  const char *inputs[] = {g_files[PRE],
                          target == pcode || outfile_sameFile(target, pcode) ? nullptr : pcode};
  outfile_checkInputs(target, inputs, 2);
  readPreprocessed(g_files[PRE]);
  FILE *in = openSource(pcode);
  OutFile *out = openOutput(target, "qvfront");
  annotate(in, out->fp);
  fclose(in);
  commitOutput(out, target, "qvfront");
}

void listingMode(void) {
  const char *src = g_files[SOURCE];
  const char *target = g_files[LISTING] ? g_files[LISTING] : g_output;
  const char *inputs[] = {src, g_files[PCODE], g_files[PRE]};
  outfile_checkInputs(target, inputs, 3);
  FILE *in = openSource(src);
  OutFile *out = openOutput(target, "lst");
  long n = 0;
  const char *raw;
  while ((raw = cache_getLine(in)) != nullptr)
    fprintf(out->fp, "%6ld: %s", ++n, raw);
  fclose(in);
  commitOutput(out, target, "lst");
}

} // namespace

void cleanup(int status) {
  fflush(stdout);
  db_zipFinish();
  exit(status);
}

int main(int argc, char **argv) {
  osdep_installSignals();
  readOptions(cmdline_args(argc, argv));
  bool haveTarget = g_files[PCODE] || g_output;
  if (g_files[PRE]) {
    if (!haveTarget) failRaw("Missing qvfront file or output lst file");
    if (!g_files[SOURCE]) {
      if (!g_files[PCODE]) failRaw("Missing qvfront file or output lst file");
      annotationMode();
      cleanup(0);
    }
  } else if (!g_files[SOURCE]) {
    failRaw("Missing source file");
  }
  if (!g_files[LISTING] && !g_output) failRaw("Missing qvfront file or output lst file");
  listingMode();
  cleanup(0);
}

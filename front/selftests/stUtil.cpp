// Shared services of the self-tests.
#include "stUtil.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <unistd.h>

#include "alert.h"
#include "install.h"
#include "osdep.h"
#include "strcache.h"
#include "tsuite.h"
#include "vector.h"

// Holds the settings and helpers that the self-tests share: progress text, the temp directory with
// its test inputs, and the running of programs with captured output. The directory and the inputs
// are made on first use and remembered in static variables, so later tests reuse them.
SelfTestSettings st_settings;

void st_progress(const char *fmt, ...) {
  if (st_settings.verbose <= 0) return;
  va_list ap;
  va_start(ap, fmt);
  vprintf(fmt, ap);
  va_end(ap);
  fflush(stdout);
}

const char *st_tempDir(void) {
  static const char *dir;
  if (!dir) {
    char *d = osdep_tempDir();
    if (!d) alert_num(2082);
    dir = cache_adopt(d);
  }
  return dir;
}

struct TestFile {
  const char *name, *text;
};
// Indexed by StFile, so the assembler text must stay first.
const TestFile kTestFiles[] = {
    {"qvtest.sx", "#include <qv.inc>\n\tpsect foo\n\tbar:\n\t\tnop\n\tend bar\n"},
    {"qvtest.c", "#include <qv.h>\n#include <stdio.h>\nint\nmain(void) {\n}\n\n"},
};

const char *st_testFile(StFile kind) {
  static const char *paths[2];
  if (!paths[kind]) {
    const char *path = cache_pathJoin(st_tempDir(), kTestFiles[kind].name);
    // Created exclusively: nothing else may have put a file there.
    int fd = open(path, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    const char *text = kTestFiles[kind].text;
    size_t n = strlen(text);
    // A short write counts as a failure, and so does a failing close, which can report a late
    // write error. The path is remembered only once the file is complete.
    bool ok = fd >= 0 && write(fd, text, n) == (ssize_t)n;
    if (fd >= 0 && close(fd) != 0) ok = false;
    if (!ok) alert_num(2082);
    paths[kind] = path;
  }
  return paths[kind];
}

// The C input gives six lines, from "1: #include <qv.h>" to an empty "6: ". A final newline starts
// no further line.
const char *st_testFileListing(StFile kind) {
  std::string r;
  const char *t = kTestFiles[kind].text;
  for (int n = 1; *t; n++) {
    const char *nl = strchr(t, '\n');
    size_t len = nl ? (size_t)(nl - t) : strlen(t);
    r += cache_sprintf("%d: %.*s\n", n, (int)len, t);
    t += len + (nl ? 1 : 0);
  }
  return cache_string(r.c_str());
}

const char *st_binProgram(const char *name) {
  const char *bin = qvinstdir(2);
  if (!bin) return nullptr;
  const char *p = cache_pathJoin(bin, name);
  return osdep_exists(p) ? p : nullptr;
}

static void appendStream(std::string &text, FILE *f) {
  char buf[4096];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, f)) > 0)
    text.append(buf, n);
}

int st_run(Vector *args, const char **output) {
  *output = "";
  // The child's standard error goes to a file of its own for the time of
  // the run, and follows its standard output in *output.
  FILE *err = tmpfile();
  int saved = err ? dup(2) : -1;
  // Empties the buffer first, so that text already waiting goes to the real standard error and not
  // into the capture file.
  fflush(stderr);
  if (saved >= 0) dup2(fileno(err), 2);
  FILE *f = osdep_popen_vecCommand(args);
  // Whatever this program itself wrote to stderr meanwhile must reach the file before the
  // descriptor is put back.
  fflush(stderr);
  if (saved >= 0) {
    dup2(saved, 2);
    close(saved);
  }
  int status = -1;
  std::string text;
  if (f) {
    // Read to the end before closing, or a child with much output could block on a full pipe.
    appendStream(text, f);
    status = osdep_pclose(f);
  }
  if (err) {
    rewind(err);
    appendStream(text, err);
    fclose(err);
  }
  *output = cache_strn(text.data(), text.size());
  return f ? status : -1;
}

// For display only: arguments are not quoted, so one that contains a blank looks like two.
const char *st_commandLine(Vector *args) {
  std::string r;
  for (uint32_t i = 0; i < vec_size(args); i++) {
    if (i) r += ' ';
    r += (const char *)vec_elementAt(args, i);
  }
  return cache_string(r.c_str());
}

void st_add(Tsuite *suite, const char *group, const char *name, void (*run)(TsuiteCase *),
            void *data) {
  tsuite_addtest(suite, tsuite_newtest(group, name, run, data));
}

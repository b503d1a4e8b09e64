// Argument expansion and tool spawning.  See cmdline.h.
#include "cmdline.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "alert.h"
#include "debug.h"
#include "fileutils.h"
#include "osdep.h"
#include "strcache.h"
#include "vector.h"

static const char *g_progName;
static int g_debugSeen;

const char *cmdline_progName(void) {
  return g_progName;
}
int cmdline_debugSeen(void) {
  return g_debugSeen;
}

// ---------------------------------------------------------------------------
// Expansion.

// Argument files may name further argument files.  A file that is already
// being expanded further up, or nesting deeper than this, is refused.
enum { ARGFILE_DEPTH_MAX = 32 };

struct ArgFileChain {
  dev_t dev;
  ino_t ino;
  const ArgFileChain *up;
};

// "\ ", "\"", "\'" and "\\" lose their backslash.
static const char *unescape(const char *a) {
  size_t n = strlen(a);
  char *r = static_cast<char *>(xmalloc(static_cast<uint32_t>(n + 1)));
  size_t o = 0;
  for (size_t i = 0; i < n; i++) {
    if (a[i] == '\\' && i + 1 < n && strchr(" \"'\\", a[i + 1])) i++;
    r[o++] = a[i];
  }
  r[o] = 0;
  return cache_adopt(r);
}

static void refuseArgFile(const char *name) {
  errno = ELOOP;
  alert_numNoLine(141, "command", name);
}

static void expandInto(Vector *out, int argc, char **argv, CmdlineHook hook, int fromFile,
                       const ArgFileChain *chain, int depth);

// Replaces "@name" by the words of the file; false when the argument is to
// stay as it is.
static int expandArgFile(Vector *out, const char *name, CmdlineHook hook, const ArgFileChain *chain,
                         int depth) {
  struct stat st;
  // A directory opens for reading but holds no words: it stays an argument
  // (and the program reports it) rather than vanishing.
  if (!*name || stat(name, &st) != 0 || S_ISDIR(st.st_mode)) return 0;
  for (const ArgFileChain *c = chain; c; c = c->up)
    if (c->dev == st.st_dev && c->ino == st.st_ino) {
      refuseArgFile(name);
      return 1;
    }
  if (depth >= ARGFILE_DEPTH_MAX) {
    refuseArgFile(name);
    return 1;
  }
  // A failed freopen would leave standard input closed: test first.
  if (!osdep_isReadable(name) || !freopen(name, "r", stdin)) return 0;
  char **words = read_args(nullptr, g_progName);
  int n = read_args_count();
  // The array is reused by the next read, so copy the words first.
  char **copy = static_cast<char **>(xmalloc(static_cast<uint32_t>((n + 1) * sizeof(char *))));
  for (int i = 0; i < n; i++)
    copy[i] = const_cast<char *>(cache_string(words[i]));
  ArgFileChain link = {st.st_dev, st.st_ino, chain};
  expandInto(out, n, copy, hook, 1, &link, depth + 1);
  free(copy);
  return 1;
}

// argv[0] is the program name (or the first word of a file) and skipped.
static void expandInto(Vector *out, int argc, char **argv, CmdlineHook hook, int fromFile,
                       const ArgFileChain *chain, int depth) {
  for (int i = 1; i < argc; i++) {
    const char *a = argv[i];
    if (!a) continue;
    if (hook) hook(a);
    if (!strncmp(a, "--qvdebug", 9)) {
      db_parseOption(a);
      g_debugSeen = 1;
    }
    if (a[0] == '@' && expandArgFile(out, a + 1, hook, chain, depth)) continue;
    if (!*a) continue;
    // Words of an argument file were unescaped by their reader already.
    vec_add(out, fromFile || a[0] == '@' ? cache_string(a) : unescape(a));
  }
}

Vector *cmdline_expandArgs(int argc, char **argv, CmdlineHook hook) {
  Vector *out = vec_newDefault_func(__FILE__, __LINE__);
  if (argc > 0 && argv && argv[0] && !g_progName)
    g_progName = cache_string(osdep_basename(argv[0]));
  if (argc > 0 && argv) expandInto(out, argc, argv, hook, 0, nullptr, 0);
  return out;
}

static Vector *argsTraced(int argc, char **argv, CmdlineHook hook) {
  Vector *v = cmdline_expandArgs(argc, argv, hook);
  if (db_flags) db_argvVector(argc, argv);
  return v;
}

Vector *cmdline_args(int argc, char **argv) {
  return argsTraced(argc, argv, nullptr);
}
Vector *cmdline_argsWithHook(int argc, char **argv, CmdlineHook hook) {
  return argsTraced(argc, argv, hook);
}

// ---------------------------------------------------------------------------
// Command files.  Each argument is one line: a backslash goes before every
// backslash, blank, single and double quote, and a text that then holds a
// blank, tab, line feed or carriage return is enclosed in double quotes (an
// empty argument is an empty line).  read_args turns each line back into
// exactly the argument.

static char *escapeArg(const char *arg) {
  size_t n = strlen(arg);
  char *r = static_cast<char *>(xmalloc(static_cast<uint32_t>(2 * n + 3)));
  size_t o = 0;
  int quote = strpbrk(arg, " \t\n\r") != nullptr;
  if (quote) r[o++] = '"';
  for (size_t i = 0; i < n; i++) {
    if (strchr("\\ '\"", arg[i])) r[o++] = '\\';
    r[o++] = arg[i];
  }
  if (quote) r[o++] = '"';
  r[o] = 0;
  return r;
}

int cmdline_writeArg(FILE *f, const char *arg) {
  char *line = escapeArg(arg);
  DB_TRACEF("%s", line);
  int ok = fputs(line, f) >= 0 && fputc('\n', f) != EOF;
  free(line);
  return ok;
}

// The command file's writer; *failedStep tells a file that could not be
// created (0) from one that could not be opened or written (1).
static char *writeCmdFile(Vector *args, unsigned first, int *failedStep) {
  *failedStep = 0;
  char *name = osdep_tempFileSuffix(".cmd");
  if (!name) return nullptr;
  *failedStep = 1;
  int fd = open(name, O_WRONLY | O_TRUNC | O_NOFOLLOW | O_CLOEXEC);
  FILE *f = fd >= 0 ? fdopen(fd, "w") : nullptr;
  if (!f) {
    if (fd >= 0) close(fd);
    free(name);
    return nullptr;
  }
  int ok = 1;
  for (uint32_t i = first; i < vec_size(args); i++)
    ok &= cmdline_writeArg(f, static_cast<const char *>(vec_elementAt(args, i)));
  if (fclose(f) != 0 || !ok) {
    free(name);
    return nullptr;
  }
  return name;
}

char *cmdline_writeCmdFile(Vector *args, unsigned first) {
  int failedStep;
  return writeCmdFile(args, first, &failedStep);
}

char *cmdline_writeCmdFileStep(Vector *args, unsigned first, int *failedStep) {
  return writeCmdFile(args, first, failedStep);
}

// ---------------------------------------------------------------------------
// Starting a program.

static const char *progNameOr(void) {
  return g_progName ? g_progName : "";
}

int cmdline_spawn(Vector *args, int cmdFileMode, int echo) {
  if (vec_size(args) == 0) {
    alert_raw("%s: fatal error: no input files\nprogram terminated.", progNameOr());
    return 1;
  }
  DB_ASSERT(cmdFileMode >= 0 && cmdFileMode <= 2);
  const char *path = static_cast<const char *>(vec_elementAt(args, 0));
  // The display text: the arguments after the first, joined by blanks.
  size_t dlen = 0;
  for (uint32_t i = 1; i < vec_size(args); i++)
    dlen += strlen(static_cast<const char *>(vec_elementAt(args, i))) + 1;
  char *display = static_cast<char *>(xmalloc(static_cast<uint32_t>(dlen + 1)));
  for (uint32_t i = 1, o = 0; i < vec_size(args); i++) {
    const char *a = static_cast<const char *>(vec_elementAt(args, i));
    if (i > 1) display[o++] = ' ';
    memcpy(display + o, a, strlen(a));
    o += static_cast<uint32_t>(strlen(a));
  }
  int useFile = cmdFileMode == CMDLINE_CMDFILE_ALWAYS ||
                (cmdFileMode == CMDLINE_CMDFILE_AUTO &&
                 strlen(path) + strlen(display) + 1 > osdep_maxCmdLine());
  Vector *run = args;
  if (!useFile) {
    DB_TRACEF("Executing: %s %s", path, display);
    if (echo > 0) printf("%s %s\n", path, display);
  } else {
    int failedStep;
    char *name = writeCmdFile(args, 1, &failedStep);
    if (!name) {
      if (failedStep)
        alert_raw("%s: fatal error: Could not open temporary file", progNameOr());
      else
        alert_raw("%s: fatal error: Could not create temporary file", progNameOr());
      free(display);
      return 1;
    }
    DB_TRACEF("Command file: %s", name);
    const char *at = cache_sprintf("@%s", name);
    free(name);
    run = vec_newDefault_func(__FILE__, __LINE__);
    vec_add(run, path);
    vec_add(run, at);
    DB_TRACEF("Executing: %s %s [ %s ]", path, at, display);
    if (echo > 0) printf("%s %s [ %s ]\n", path, at, display);
  }
  free(display);
  fflush(stdout);
  fflush(stderr);

  int saved1 = -1, saved2 = -1, sink = -1;
  char *sinkName = nullptr;
  int status;
  if (echo < 0) {
    saved1 = dup(1);
    saved2 = dup(2);
    sinkName = osdep_tempFile();
    sink = sinkName ? open(sinkName, O_WRONLY | O_TRUNC | O_NOFOLLOW | O_CLOEXEC) : -1;
    if (saved1 < 0 || saved2 < 0 || sink < 0 || dup2(sink, 1) < 0 || dup2(sink, 2) < 0) {
      if (saved1 >= 0) dup2(saved1, 1), close(saved1);
      if (saved2 >= 0) dup2(saved2, 2), close(saved2);
      if (sink >= 0) close(sink);
      if (sinkName) unlink(sinkName);
      free(sinkName);
      if (run != args) vec_destroy(run);
      alert_raw("%s: fatal error: Could not redirect stdout/stderr", progNameOr());
      return 1;
    }
  }
  // db_runDebugger appends the terminating null to a copy of the vector.
  Vector *copy = vec_copy_func(run, __FILE__, __LINE__);
  status = db_runDebugger(path, copy, 0);
  vec_destroy(copy);
  if (echo < 0) {
    fflush(stdout);
    fflush(stderr);
    close(sink);
    dup2(saved1, 1);
    dup2(saved2, 2);
    close(saved1);
    close(saved2);
    unlink(sinkName);
    free(sinkName);
  }
  if (run != args) vec_destroy(run);
  DB_TRACEF("Execution returned %d", status);
  return status;
}

int cmdline_driver(int argc, char **argv, CmdlineOptionsProcess options_process, int cmdFileMode,
                   int *echo) {
  DB_ASSERT(options_process != NULL);
  DB_ASSERT(argv != NULL);
  if (!options_process || !argv) return 1;
  osdep_installSignals();
  Vector *args = cmdline_args(argc, argv);
  Vector *run = options_process(args);
  db_setAppName(alert_appName());
  int status = cmdline_spawn(run, cmdFileMode, echo ? *echo : 0);
  DB_TRACEF("Returning status: %d", status);
  db_zipFinish();
  return status;
}

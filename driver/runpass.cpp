// The pass runner: shared child arguments, the --getoption/--setoption
// modes, the command file, starting the tool and judging its status.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "alert.h"
#include "chip.h"
#include "cmdline.h"
#include "debug.h"
#include "driver.h"
#include "install.h"
#include "list.h"
#include "msgcat.h"
#include "outfile.h"
#include "strcache.h"
#include "vector.h"

// Runs one build tool from an argument list: it finds the tool's name, adjusts the list, writes it
// to a command file and starts the tool with "@" and that file as its one argument. run_pass
// drives the static helpers and owns the list it is given, destroying it before each return. In
// getoption mode it only saves the configurable arguments; in setoption mode it swaps them for a
// file's lines before the shared arguments go in front. The result is 1 for success or for a pass
// left out, and 0 for a failed tool.
const char *warn_arg;

// The table is indexed by the T_ number, so its order must follow that numbering. T_CODEGEN and
// T_ASM take their names from the chip, and a number of T_COUNT or more gives null.
const char *tool_name(uint32_t tool) {
  static const char *const fixed[T_COUNT] = {"qvannot", "qvpre",   "qvfront", nullptr,  nullptr,
                                             "qvbind",  "qvimage", "qvmerge", "qvconv", "qvarc",
                                             "qvxref",  "dump",    "clang"};
  if (tool == T_CODEGEN) return chip_codegen_tool;
  if (tool == T_ASM) return chip_assembler_tool;
  return tool < T_COUNT ? fixed[tool] : nullptr;
}

// Matches app as any part of a name, and the lowest tool number wins: "qv" gives 0, for qvannot.
int tool_find(const char *app) {
  for (uint32_t t = 0; t < T_COUNT; t++)
    if (strstr(tool_name(t), app)) return static_cast<int>(t);
  return -1;
}

// Writes one argument per line, the form that mergeReplacements reads back.
static void writeConfigurable(arglist_t *l, const char *file, const char *tool) {
  driver_checkOutput(file);
  OutFile *of = outfile_open(file, "w+");
  if (!of) alert_num(899, file, tool);
  for (ListNode *n = list_head(l->args); n; n = list_next(n)) {
    ArgEntry *e = static_cast<ArgEntry *>(list_data(n));
    if (e->flags & ARG_CONFIGURABLE) fprintf(of->fp, "%s\n", e->text);
  }
  if (!outfile_commit(of)) alert_num(413, file);
}

// Replaces the configurable arguments by the lines of file, in order.
static void mergeReplacements(arglist_t *l, const char *file, const char *tool) {
  FILE *f = fopen(file, "r");
  if (!f) alert_num(899, file, tool);
  Vector *repl = vec_newDefault();
  for (const char *line; (line = cache_getLine(f));)
    vec_add(repl, cache_strn(line, strcspn(line, "\n")));
  fclose(f);
  uint32_t used = 0;
  ListNode *last = nullptr;
  bool anyConfigurable = false;
  for (ListNode *n = list_head(l->args); n;) {
    // Taken before the body runs, because the node may be removed below.
    ListNode *next = list_next(n);
    ArgEntry *e = static_cast<ArgEntry *>(list_data(n));
    if (e->flags & ARG_CONFIGURABLE) {
      anyConfigurable = true;
      // Lines fill the configurable places in order. With three places and two lines the third
      // argument is dropped; with one place and three lines the other two go in right after it.
      if (used < vec_size(repl)) {
        e->text = static_cast<const char *>(vec_elementAt(repl, used++));
        last = n;
      } else {
        free(list_remove(l->args, n));
      }
    }
    n = next;
  }
  if (!anyConfigurable) {
    // Walks backwards because each prepend goes to the front, which leaves the lines in file
    // order.
    for (uint32_t i = vec_size(repl); i-- > 0;)
      arglist_prependRaw(l, static_cast<const char *>(vec_elementAt(repl, i)));
  } else {
    for (; used < vec_size(repl); used++) {
      ArgEntry *e = static_cast<ArgEntry *>(xmalloc(sizeof(ArgEntry)));
      e->text = static_cast<const char *>(vec_elementAt(repl, used));
      last = last ? list_insertAfter(l->args, last, e) : list_append(l->args, e);
    }
  }
  vec_destroy(repl);
}

// The command-file line of one argument, without its line feed.
static const char *writtenForm(const char *arg) {
  char *buf = nullptr;
  size_t len = 0;
  FILE *m = open_memstream(&buf, &len);
  if (!m) return arg;
  cmdline_writeArg(m, arg);
  // The stream's buffer and length can be relied on only after the close, so the text is copied
  // after it.
  fclose(m);
  const char *r = cache_strn(buf, len && buf[len - 1] == '\n' ? len - 1 : len);
  free(buf);
  return r;
}

int run_pass(arglist_t *l) {
  const char *tool = tool_name(l->tool);
  bool skip = false;
  if (cf.f_getoption) {
    if (tool_optfile[l->tool]) writeConfigurable(l, tool_optfile[l->tool], tool);
    arglist_destroy(l);
    return 1;
  }
  if (cf.f_setoption && tool_optfile[l->tool]) {
    if (!strcmp(tool_optfile[l->tool], "off"))
      skip = true;
    else
      mergeReplacements(l, tool_optfile[l->tool], tool);
  }
  // Each prepend goes in front of the last, so the tool name added at the end becomes element 0
  // and the configurable arguments stay behind the shared ones.
  if (l->tool != T_QVANNOT && l->tool != T_CLANG) {
    if (cf.f_errors) arglist_prepend(l, cache_sprintf("--emax=%d", cf.f_errors));
    if (co.s_msgdisable) arglist_prepend(l, cache_concat("--msgdisable=", co.s_msgdisable));
    const char *edf = alert_msgFileName();
    if (!edf) edf = alert_builtinMsgFile();
    if (edf) arglist_prepend(l, cache_concat("--edf=", edf));
    if (warn_arg) arglist_prepend(l, warn_arg);
  }
  if (l->tool != T_CLANG) arglist_prepend(l, db_optionString(DBC_DRIVER, tool));
  arglist_prepend(l, tool);
  const char *path = reg_mkpath(REG_BIN, tool);

  Vector *args = list_vector(l->args);
  const char *cmd = cmdfile_name(tool);
  // Without O_CREAT the open works only on a command file that already exists.
  int fd = open(cmd, O_WRONLY | O_TRUNC | O_NOFOLLOW | O_CLOEXEC);
  FILE *f = fd >= 0 ? fdopen(fd, "w") : nullptr;
  if (!f) alert_num(141, cache_sprintf("%s command", tool), cmd);
  // A pass switched "off" counts as a success, but its command file has been emptied by the open
  // above.
  if (skip) {
    fclose(f);
    vec_destroy(args);
    arglist_destroy(l);
    return 1;
  }
  const char *echo = " [";
  bool ok = true;
  // Starts at 1 because element 0 is the tool name, which is not an argument.
  for (uint32_t i = 1; i < vec_size(args); i++) {
    const char *a = static_cast<ArgEntry *>(vec_elementAt(args, i))->text;
    // The write stands before "&& ok" so that later arguments are still written after a failure.
    ok = cmdline_writeArg(f, a) && ok;
    echo = cache_sprintf("%s %s", echo, writtenForm(a));
  }
  if (fclose(f) != 0 || !ok) alert_num(413, cmd);
  vec_destroy(args);
  db_zipAddAs(cmd, cache_toUpper(tool));
  const char *at = cache_concat("@", cmd);
  if (cf.f_verbose) {
    printf("%s %s%s ]\n", path, at, echo);
    fflush(stdout);
  }

  bool passThrough = !co.errfile && (vec_size(dl.passZ) || vec_size(dl.passR));
  int keepOut = -1, keepErr = -1;
  if (passThrough) {
    // Buffered text must go out before descriptors 1 and 2 are switched, or it would land in the
    // wrong stream.
    fflush(stdout);
    fflush(stderr);
    keepOut = dup(1);
    keepErr = dup(2);
    dup2(saved_stdout, 1);
    dup2(saved_stderr, 2);
  }
  Vector *argv = vec_newDefault();
  vec_add(argv, path);
  vec_add(argv, at);
  int status = db_runDebugger(path, argv, l->debug);
  vec_destroy(argv);
  if (passThrough) {
    dup2(keepOut, 1);
    dup2(keepErr, 2);
    close(keepOut);
    close(keepErr);
  }
  arglist_destroy(l);
  if (status == 0) return 1;
  if (cf.f_exefailmsg) {
    printf("%s-FAILED[ %s %s]\n", cache_toUpper(tool), tool, at);
    fflush(stdout);
  }
  // -1 is reported on its own, yet it still counts as a failed pass below.
  if (status == -1) alert_num(900, path);
  failed_passes++;
  if (!custom_format) alert_num(908, status);
  return 0;
}

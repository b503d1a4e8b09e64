// qv8, the legacy front driver: picks the compiler driver build for the
// device (korc18 for the 18-series, korc for the others), rewrites a few
// options of its own, and starts the driver from the installation's bin
// directory through a command file.  Its own standard error goes to the
// -E file, or to standard output.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <strings.h>
#include <unistd.h>
#include <vector>

#include "alert.h"
#include "cmdline.h"
#include "debug.h"
#include "install.h"
#include "osdep.h"
#include "outfile.h"
#include "strcache.h"
#include "vector.h"

void cleanup(int status) {
  db_zipFinish();
  exit(status);
}

namespace {

struct Qv8Run {
  Vector *out = nullptr; // the driver's arguments
  std::vector<const char *> extensions;
  const char *driver = "korc";
  const char *suffix = "";
  int verbose = 0;
  bool chipSeen = false;
  const char *argFile = nullptr; // an "@" argument the reader could not read
  const char *errFile = nullptr;
  bool append = false;
};
Qv8Run run;
// The argument files read, and the files named on the command line: the
// error file must never replace one of them (a source included, which the
// compiler driver reads).
std::vector<const char *> inputs;

void noteInput(const char *arg) {
  if (arg[0] == '@' && arg[1])
    inputs.push_back(cache_string(arg + 1));
  else if (arg[0] && arg[0] != '-')
    inputs.push_back(cache_string(arg));
}

// ---- standard error ----

int savedStderr = -1;

void redirectStderr(void) {
  fflush(stderr);
  if (savedStderr < 0) savedStderr = dup(2);
  if (!run.errFile) {
    dup2(1, 2);
    return;
  }
  int fd = -1;
  if (run.append) {
    fd = open(run.errFile, O_RDWR | O_CLOEXEC);
    if (fd >= 0) lseek(fd, 0, SEEK_END);
  }
  if (fd < 0) {
    fd = open(run.errFile, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    run.append = true;
  }
  if (fd < 0) alert_num(141, "error", run.errFile);
  dup2(fd, 2);
  close(fd);
}

void restoreStderr(void) {
  fflush(stderr);
  if (savedStderr >= 0) dup2(savedStderr, 2);
}

// ---- arguments ----

void add(const char *a) {
  vec_add(run.out, cache_string(a));
}

void scanArguments(Vector *args) {
  for (uint32_t i = 0; i < vec_size(args); i++) {
    const char *a = static_cast<const char *>(vec_elementAt(args, i));
    if (cache_hasPrefix(a, "--qvdebug")) continue;
    const char *low = cache_toLower(a);
    if (!strcmp(a, "--qv8cc")) {
      DB_TRACEF("Called from qv8-cc");
      add(a);
    } else if (cache_hasPrefix(low, "--chip=")) {
      run.chipSeen = true;
      if (cache_hasPrefix(low, "--chip=18")) run.driver = "korc18";
      add(a);
    } else if (!strcmp(low, "--bins=debug") || !strcmp(low, "--bins=release")) {
      run.suffix = low[7] == 'd' ? "d" : "";
    } else if (!strcmp(low, "-v")) {
      run.verbose++;
      add(a);
    } else if (!strcmp(low, "-q") || !strcmp(low, "--ver")) {
      run.verbose = 0;
      add(a);
    } else if (!strcmp(low, "--memorysummary")) {
      add("--summary=+xml");
      const char *next =
          i + 1 < vec_size(args) ? static_cast<const char *>(vec_elementAt(args, i + 1)) : nullptr;
      if (next && next[0] != '-') {
        vec_add(run.out, cache_sprintf("--summarydir=%s", next));
        i++;
      }
    } else if (!strcmp(low, "--jxi")) {
      run.extensions.push_back("jxi");
    } else if (cache_hasPrefix(low, "--ext=")) {
      run.extensions.push_back(a + 6);
    } else if (cache_hasPrefix(low, "--std=")) {
      reg_set_c_stdlib(a + 6);
      add(a);
    } else if (a[0] == '@') {
      run.argFile = a + 1;
      add(a);
    } else if (!strcmp(low, "-e") || !strcmp(low, "-e+")) {
      add("-E");
    } else if (cache_hasPrefix(low, "-e+")) {
      run.errFile = a + 3;
      run.append = true;
      add(a);
    } else if (cache_hasPrefix(low, "-e")) {
      run.errFile = a + 2;
      vec_add(run.out, cache_sprintf("-E+%s", a + 2));
    } else {
      add(a);
    }
  }
}

// The C extension rows and the options each adds.
const struct {
  const char *name;
  const char *option;
} extensionRows[] = {{"QV8", nullptr}, {"JXI", "--ccmode=jxi"}, {"IAR", "--ccmode=iar"}};

void chooseExtension(void) {
  int chosen = -1;
  const char *chosenName = nullptr;
  for (const char *name : run.extensions) {
    int row = -1;
    for (int r = 0; r < 3; r++)
      if (!strcasecmp(name, extensionRows[r].name)) row = r;
    if (row < 0) alert_num(1443, name);
    if (chosen < 0) {
      chosen = row;
      chosenName = name;
      if (extensionRows[row].option) add(extensionRows[row].option);
    } else if (row != chosen) {
      alert_num(1444, chosenName, name);
    }
  }
}

// An argument file the reader could not read may still name the chip.
void scanArgumentFile(void) {
  if (run.chipSeen || !run.argFile) return;
  FILE *f = fopen(run.argFile, "r");
  if (!f) return;
  while (const char *line = cache_getLine(f)) {
    line = cache_toLower(line);
    if (strstr(line, "--chip=18")) {
      run.driver = "korc18";
      break;
    }
    if (strstr(line, "--chip")) break;
  }
  fclose(f);
}

// ---- the driver ----

// The arguments from first on, joined by blanks (built whole, then
// interned once).
const char *joined(Vector *v, uint32_t first) {
  std::string s;
  for (uint32_t i = first; i < vec_size(v); i++) {
    if (i > first) s += ' ';
    s += static_cast<const char *>(vec_elementAt(v, i));
  }
  return cache_string(s.c_str());
}

// Starts the program of argv[0], through a command file when forced or
// when the command line is too long; -1 when it could not be started or
// the command file could not be written.
int qv8_spawn(Vector *argv, bool force) {
  const char *path = static_cast<const char *>(vec_elementAt(argv, 0));
  const char *display = joined(argv, 1);
  size_t length = strlen(path) + strlen(display) + 1;
  Vector *runv = argv;
  if (force)
    DB_TRACEF("Forced use of command file");
  else if (length > 65535)
    DB_TRACEF("Command line length is too long for OS (%u), using command file", unsigned(length));
  if (!force && length <= 65535) {
    DB_TRACEF("Executing: %s %s", path, display);
    if (run.verbose > 0) printf("%s %s\n", path, display);
  } else {
    int failedStep = 0;
    char *name = cmdline_writeCmdFileStep(argv, 1, &failedStep);
    if (!name) {
      if (failedStep == 0) alert_num(2082);
      DB_TRACEF("Could not create command file");
      return -1;
    }
    DB_TRACEF("Command file name: \"%s\"", name);
    const char *at = cache_sprintf("@%s", name);
    free(name);
    runv = vec_newDefault();
    vec_add(runv, path);
    vec_add(runv, at);
    DB_TRACEF("Executing: %s %s [ %s ]", path, at, display);
    if (run.verbose > 0) printf("%s %s [ %s ]\n", path, at, display);
  }
  fflush(stdout);
  fflush(stderr);
  Vector *copy = vec_copy(runv);
  int status = db_runDebugger(path, copy, 0);
  vec_destroy(copy);
  if (runv != argv) vec_destroy(runv);
  DB_TRACEF("Execution returned %d", status);
  return status;
}

const char *startFailure(const char *path) {
  if (!osdep_exists(path)) return strerror(ENOENT);
  if (access(path, X_OK) != 0) return strerror(errno);
  return "cannot be executed";
}

bool runDriver(void) {
  const char *name = cache_concat(run.driver, run.suffix);
  const char *path = reg_mkpath(REG_BIN, name);
  if (!path) path = name;
  Vector *argv = vec_newDefault();
  vec_add(argv, path);
  vec_addAll(argv, run.out);
  restoreStderr();
  int status = qv8_spawn(argv, true);
  vec_destroy(argv);
  redirectStderr();
  if (status == 0) return true;
  if (status == -1) alert_num(900, cache_sprintf("%s: %s", path, startFailure(path)));
  alert_num(908, status);
  return false;
}

} // namespace

int main(int argc, char **argv) {
  osdep_installSignals();
  Vector *args = cmdline_argsWithHook(argc, argv, noteInput);
  reg_set_c_stdlib("c90");
  run.out = vec_newDefault();
  scanArguments(args);
  if (run.errFile) outfile_checkInputs(run.errFile, inputs.data(), inputs.size());
  redirectStderr();
  static char outBuf[1024], errBuf[1024];
  setvbuf(stdout, outBuf, _IOLBF, sizeof outBuf);
  setvbuf(stderr, errBuf, _IOLBF, sizeof errBuf);
  chooseExtension();
  if (db_flags)
    if (const char *o = db_optionString(DBC_DRIVER, run.driver)) vec_insert(run.out, o, 0);
  scanArgumentFile();
  bool ok = runDriver();
  db_zipFinish();
  return ok ? 0 : 1;
}

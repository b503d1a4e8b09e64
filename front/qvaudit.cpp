// qvaudit: writes the hash list of an installation tree, or checks a tree
// against one. A check of more than a few hundred lines is spread over
// parallel children of this program, each checking a consecutive range of
// lines ("--check=<offset>,<first>,<last>").
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "cfgdata.h"
#include "cmdline.h"
#include "debug.h"
#include "osdep.h"
#include "qvaudit_gen.h"
#include "sha.h"
#include "strcache.h"
#include "vector.h"

// Reads the options into one global, g, and then takes one of three paths: writing a manifest,
// checking one range of lines, or checking the whole list. The whole check indexes the byte offset
// of each manifest line and picks a task count. It then either checks the lines in this process or
// starts children that take the range path and answer through their exit status. Options must be
// read first, because the later steps take their paths and modes from g. One bad line or one child
// that fails or cannot start fails the whole verification.
extern char **environ;

namespace {

// Both paths must be absolute because checkRange changes into instdir before it opens the
// manifest; a relative path would then be looked up in the wrong place.
struct Settings {
  const char *manifest = nullptr; // absolute
  const char *instdir = nullptr;  // absolute
  bool generate = false, check = false, help = false, range = false;
  // Set by --check together with first and last: the byte where line first begins. Lines count
  // from 0 and last is inclusive.
  long offset = 0;
  unsigned first = 0, last = 0;
  // Zero or a negative number leaves the choice to taskCount.
  long tasks = 0;
  int verbose = 0;
};

Settings g;

// Lines per child below which a check is not worth another process.
constexpr uint32_t kMinLinesPerTask = 100;

struct UsageRow {
  const char *option, *text;
};
const UsageRow kUsage[] = {
    {"-g", "Generate a manifest containing hashes of files found under the directory specified by "
           "--instdir"},
    {"-c", "Check a manifest containing hashes of files found under the directory specified by "
           "--instdir"},
    {"-v", "Turn on verbose (default is on)"},
    {"-h", "Display this help text"},
    {"--manifest=<argument>", "The path to the manifest file"},
    {"--instdir=<argument>",
     "The top-level directory where under the files to be verified or hashed exist"},
    {"--tasks=<argument>", "Specify how many parallel tasks should be used. If not specified, it "
                           "will be calculated automatically"},
    {"--help", "Display this help text"},
};

void usage(void) {
  printf("qvaudit v%s\n\nOptions:\n", compiler_version_string());
  for (const UsageRow &r : kUsage)
    printf("  %-25s    %s\n", r.option, r.text);
  printf("\nExample usage:\n"
         "  Generate a manifest named foo for the files under bar:\n"
         "    qvaudit -v -g --manifest=foo --instdir=bar\n"
         "  Check the files under bar against the manifest foo:\n"
         "    qvaudit -v -c --manifest=foo --instdir=bar\n");
  fflush(stdout);
}

// Does not return, since cleanup exits; main relies on this and goes on to use settings whose
// absence was reported here.
void fail(const char *text, bool withUsage) {
  if (withUsage) usage();
  fputs(text, stderr);
  cleanup(1);
}

const char *absolute(const char *path) {
  return cache_adopt(osdep_fullPath(path));
}

// "<offset>,<first>,<last>", three decimal numbers and nothing else.
bool parseRange(const char *v) {
  char *end;
  const char *p = v;
  long vals[3];
  for (int i = 0; i < 3; i++) {
    if (*p < '0' || *p > '9') return false;
    vals[i] = strtol(p, &end, 10);
    if (end == p || (i < 2 ? *end != ',' : *end != 0)) return false;
    p = end + 1;
  }
  if (vals[1] > UINT32_MAX || vals[2] > UINT32_MAX) return false;
  g.offset = vals[0];
  g.first = (unsigned)vals[1];
  g.last = (unsigned)vals[2];
  return true;
}

void readOptions(Vector *args) {
  for (uint32_t i = 0; i < vec_size(args); i++) {
    const char *a = (const char *)vec_elementAt(args, i);
    const char *v;
    if (!strcmp(a, "-g"))
      g.generate = true;
    else if (!strcmp(a, "-c"))
      g.check = true;
    else if (!strcmp(a, "-v"))
      g.verbose++;
    else if (!strcmp(a, "-h") || !strcmp(a, "--help"))
      g.help = true;
    else if ((v = cache_afterPrefix(a, "--manifest=")))
      g.manifest = absolute(v);
    else if ((v = cache_afterPrefix(a, "--instdir=")))
      g.instdir = absolute(v);
    else if ((v = cache_afterPrefix(a, "--tasks=")))
      g.tasks = strtol(v, nullptr, 10);
    else if ((v = cache_afterPrefix(a, "--check="))) {
      if (!parseRange(v)) fail("Invalid syntax for option: --check\n", false);
      g.range = true;
    }
  }
  // Done after the loop so that a -v anywhere on the command line cannot make a range check print
  // its own verdict.
  if (g.range) g.verbose = 0;
}

// ---- checking ----

bool checkLine(const char *line) {
  // The first blank ends the digest: "ab12 *bin/tool" splits into "ab12" and "bin/tool", the star
  // being the binary mark of sha256sum lists. The name is resolved against the current directory,
  // so the caller must already be inside the tree.
  const char *blank = strchr(line, ' ');
  if (!blank) {
    DB_TRACEF("Manifest data was malformed");
    return false;
  }
  const char *digest = cache_strn(line, (size_t)(blank - line));
  const char *name = cache_trim(blank + 1);
  if (*name == '*') name++;
  if (!audit_safeName(name)) {
    DB_TRACEF("Manifest data was malformed");
    return false;
  }
  if (!audit_fileMatches(digest, name)) {
    DB_TRACEF("File \"%s\" did not verify against manifest hash.", name);
    return false;
  }
  return true;
}

// Checks lines first to last (inclusive) of the manifest, read from the
// byte offset on, inside the tree.
bool checkRange(long offset, unsigned first, unsigned last) {
  // The working directory belongs to the whole process, so it is saved here and restored before
  // returning; failing to restore it fails the check.
  char *cwd = osdep_getcwd();
  if (!cwd || chdir(g.instdir) != 0) {
    free(cwd);
    return false;
  }
  FILE *f = fopen(g.manifest, "r");
  bool ok = f != nullptr;
  unsigned n = 0, seen = 0;
  if (ok && offset > 0) {
    if (fseek(f, offset, SEEK_SET) != 0) ok = false;
    n = first;
  }
  const char *line;
  while (ok && n <= last && (line = cache_getLine(f)) != nullptr) {
    if (n++ < first) continue;
    seen++;
    ok = checkLine(cache_stripLineEnd(line));
  }
  if (f) fclose(f);
  if (chdir(cwd) != 0) ok = false;
  free(cwd);
  // A range that yielded no line counts as failed, so an empty manifest does not verify.
  return ok && seen > 0;
}

// Byte offset of each line of the manifest.
Vector *lineIndex(void) {
  FILE *f = fopen(g.manifest, "r");
  if (!f) return nullptr;
  Vector *v = vec_newDefault();
  long off = 0;
  const char *line;
  while ((line = cache_getLine(f)) != nullptr) {
    vec_add(v, (void *)(intptr_t)off);
    // The sum is right only while cache_getLine returns each line with its line end, which
    // checkRange strips later. Lines of 70 and 80 bytes start at offsets 0 and 70.
    off += (long)strlen(line);
  }
  fclose(f);
  return v;
}

uint32_t taskCount(uint32_t lines) {
  // An explicit count is capped at the number of lines, so that no child gets an empty range, and
  // is 1 for an empty manifest.
  if (g.tasks > 0) return (uint32_t)(g.tasks < (long)lines ? g.tasks : lines ? lines : 1);
  uint32_t cores = osdep_numCores(1);
  if (cores < 2) return cores ? cores : 1;
  // Starts at four tasks per core and drops until each has more than kMinLinesPerTask lines. With
  // 8 cores and 1000 lines, 32 falls to 9, since 1000/10 is 100 and 1000/9 is 111. Below 202 lines
  // the result is 1.
  uint64_t t = 4ull * cores;
  while (t > 1 && lines / t <= kMinLinesPerTask)
    t--;
  return (uint32_t)t;
}

// With developer tracing on, each child traces into a file of its own
// beside this run's trace.
const char *childTrace(unsigned first, unsigned last) {
  if (!(db_flags & DB_TRACE)) return nullptr;
  const char *out = db_outPath();
  const char *dir = out ? cache_dirname(out) : ".";
  return cache_sprintf(
      "--qvdebug=on,out:%s",
      cache_pathJoin(*dir ? dir : ".", cache_sprintf("qvaudit_%u-%u.out", first, last)));
}

pid_t startChild(const char *self, long offset, unsigned first, unsigned last) {
  const char *argv[] = {self,
                        cache_sprintf("--manifest=%s", g.manifest),
                        cache_sprintf("--instdir=%s", g.instdir),
                        cache_sprintf("--check=%ld,%u,%u", offset, first, last),
                        childTrace(first, last),
                        nullptr};
  pid_t pid;
  // Flushed first so that text already printed here comes out ahead of anything the child writes.
  fflush(stdout);
  fflush(stderr);
  if (posix_spawn(&pid, self, nullptr, nullptr, (char *const *)argv, environ) != 0) return -1;
  return pid;
}

bool checkAll(void) {
  if (!osdep_isDir(g.instdir)) return false;
  if (g.verbose)
    printf("Checking manifest \"%s\" for installation \"%s\"\n", g.manifest, g.instdir);
  Vector *index = lineIndex();
  if (!index) return false;
  uint32_t n = vec_size(index);
  uint32_t tasks = taskCount(n);
  bool ok = true;
  if (tasks <= 1) {
    // Testing n first keeps n - 1 from wrapping around when the manifest is empty.
    ok = n > 0 && checkRange(0, 0, n - 1);
  } else {
    // Consecutive ranges whose sizes differ by at most one line.
    char *self = osdep_exePath();
    Vector *pids = vec_newDefault();
    // The first extra children take one line more: 1000 lines over 9 tasks give base 111 and extra
    // 1, so the ranges begin 0-111, 112-222. taskCount never exceeds the line count here, so size
    // is at least 1.
    uint32_t base = n / tasks, extra = n % tasks, first = 0;
    for (uint32_t k = 0; k < tasks && self; k++) {
      uint32_t size = base + (k < extra ? 1 : 0);
      long off = (long)(intptr_t)vec_elementAt(index, first);
      vec_add(pids, (void *)(intptr_t)startChild(self, off, first, first + size - 1));
      first += size;
    }
    if (!self || vec_size(pids) != tasks) ok = false;
    // Waiting starts after the last child is launched, which lets them run side by side. The loop
    // goes on after a failure so that each started child is still reaped; a pid of -1 marks one
    // that did not start.
    for (uint32_t k = 0; k < vec_size(pids); k++) {
      pid_t pid = (pid_t)(intptr_t)vec_elementAt(pids, k);
      int st = 0;
      if (pid < 0 || waitpid(pid, &st, 0) != pid || !WIFEXITED(st) || WEXITSTATUS(st) != 0)
        ok = false;
    }
    vec_destroy(pids);
    free(self);
  }
  vec_destroy(index);
  return ok;
}

bool generate(void) {
  if (!osdep_isDir(g.instdir)) return false;
  if (g.verbose)
    printf("Generating manifest \"%s\" for installation \"%s\"\n", g.manifest, g.instdir);
  // The manifest's own earlier copy is left out of the list, so writing it inside the tree, as the
  // default path does, is fine.
  return audit_writeManifest(osdep_hostId() & OSDEP_HOST_BACKSLASH, g.instdir, g.manifest);
}

// The exit status is the real result: checkAll reads 0 from a child as success and anything else
// as failure.
[[noreturn]] void verified(bool ok) {
  if (g.verbose) printf("Verification %s\n", ok ? "passed" : "failed");
  cleanup(ok ? 0 : 1);
}

} // namespace

void cleanup(int status) {
  DB_TRACEF("Exiting with status code %d", status);
  fflush(stdout);
  db_zipFinish();
  exit(status);
}

int main(int argc, char **argv) {
  osdep_installSignals();
  readOptions(cmdline_args(argc, argv));
  if (g.help) {
    usage();
    cleanup(0);
  }
  if (!g.instdir)
    fail("Missing installation directory. Please specify the tool path with the option: "
         "--instdir=path\n",
         true);
  if (g.generate && g.check)
    fail("Both the generate -g and check -c options were provided. Only one can be accepted\n",
         true);
  // Must follow the instdir test, as the default is built from it.
  if (!g.manifest) g.manifest = cache_pathJoin(g.instdir, "manifest");
  if (g.generate) {
    if (!generate()) fail("There was a problem generating the manifest file\n", false);
    if (g.verbose) printf("Manifest file successfully created\n");
    cleanup(0);
  }
  // Tested before -c because startChild passes --check without -c; a child must never reach
  // checkAll and start children of its own.
  if (g.range) verified(checkRange(g.offset, g.first, g.last));
  if (g.check) verified(checkAll());
  fail("Missing generate -g or check -c options. One of them must be provided\n", true);
}

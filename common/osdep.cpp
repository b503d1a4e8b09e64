// Host services.  See osdep.h.
#include "osdep.h"

#include <cassert>
#include <cctype>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdarg>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include "alert.h"
#include "vector.h"

// Gives programs their Linux host services, from temp files and fatal signals to paths, child
// processes, sorting and fixed-width binary I/O. Temp paths go into two global lists that are
// emptied at normal exit and walked by the fatal-signal handler. Captured child output uses the
// same registry: it is written to a temp file, reopened as a stream and paired with the child's
// status until osdep_pclose collects it. The handler acts after osdep_installSignals has run, and
// running a child installs it again if it was in place.
static char *dupstr(const char *s) {
  return xstrdup(s);
}

// ---------------------------------------------------------------------------
// Temp registry.  Kept as plain arrays rather than containers because the
// fatal-signal handler walks them: every change is made with the handled
// signals blocked, so the handler always sees a complete list.

static const char kTempTemplate[] = "/tmp/qvXXXXXXX";

// Each entry remembers the process that made it: a forked child that ends
// through exit() removes its own temp files, never its parent's.
struct TempList {
  // items and owners are parallel arrays: owners[i] is the process that registered items[i]. They
  // grow together and share count and cap.
  char **items;
  pid_t *owners;
  uint32_t count;
  uint32_t cap;
};
// Files and directories are kept apart because a file goes with one unlink, while a directory has
// to be emptied first.
static TempList g_tempFiles, g_tempDirs;
// Read inside the signal handler, hence the volatile sig_atomic_t.
static volatile sig_atomic_t g_keepTemps;
static int g_exitHandlerSet;

// Linux numbers for hangup, quit, kill, terminal stop, interrupt, terminate, abort, segmentation
// fault and arithmetic error. The list drives both the blocking and the installing, so a signal
// added here is held back during list changes too; it also needs a case in osdep_signalHandler, or
// it ends the program with status 1.
static const int kCaughtSignals[] = {1, 3, 9, 20, 2, 15, 6, 11, 8};

// Hands back the previous mask in old. Callers restore that mask instead of unblocking, so a
// signal that was already blocked stays blocked.
static void blockSignals(sigset_t *old) {
  sigset_t set;
  sigemptyset(&set);
  for (int s : kCaughtSignals)
    sigaddset(&set, s);
  sigprocmask(SIG_BLOCK, &set, old);
}

static void tempListAdd(TempList *l, const char *path) {
  // The registry owns this copy, so the caller stays free to release its own path.
  char *copy = dupstr(path);
  sigset_t old;
  blockSignals(&old);
  if (l->count == l->cap) {
    // Capacity goes 0, 16, 32, 64 and so on. New arrays are filled before the old ones are freed,
    // with signals blocked throughout, so the handler cannot meet a freed array.
    uint32_t cap = l->cap ? l->cap * 2 : 16;
    char **items = static_cast<char **>(xmalloc(cap * sizeof(char *)));
    pid_t *owners = static_cast<pid_t *>(xmalloc(cap * sizeof(pid_t)));
    if (l->count) {
      memcpy(items, l->items, l->count * sizeof(char *));
      memcpy(owners, l->owners, l->count * sizeof(pid_t));
    }
    free(l->items);
    free(l->owners);
    l->items = items;
    l->owners = owners;
    l->cap = cap;
  }
  l->owners[l->count] = getpid();
  l->items[l->count++] = copy;
  sigprocmask(SIG_SETMASK, &old, nullptr);
}

// Frees the entries and resets the list to empty, so it can be filled again afterwards. The files
// themselves are not touched.
static void tempListForget(TempList *l) {
  sigset_t old;
  blockSignals(&old);
  for (uint32_t i = 0; i < l->count; i++)
    free(l->items[i]);
  free(l->items);
  free(l->owners);
  *l = TempList{};
  sigprocmask(SIG_SETMASK, &old, nullptr);
}

static void registerExitHandler(void) {
  // The hook is registered on the first temp path; the flag keeps later registrations from adding
  // it again.
  if (!g_exitHandlerSet) {
    g_exitHandlerSet = 1;
    atexit(osdep_removeTemps);
  }
}

void osdep_registerTempFile(const char *path) {
  registerExitHandler();
  tempListAdd(&g_tempFiles, path);
}

void osdep_registerTempDir(const char *path) {
  registerExitHandler();
  tempListAdd(&g_tempDirs, path);
}

// Removes everything below the open directory fd, then closes it.  Only
// system calls, so the signal handler can use it too.  Returns 0 or the
// first failing result.
static int removeContents(int fd, int depth) {
  // Each level of recursion holds its own 4096-byte buffer. Depth runs from 0 to 64, so the
  // deepest walk uses 65 of them, about 260 KiB of stack.
  char buf[4096];
  int result = 0;
  for (;;) {
    // The raw call is used because opendir allocates memory, which a signal handler must not do.
    // One call returns as many variable-length records as fit, and 0 means the directory is
    // exhausted.
    long n = syscall(SYS_getdents64, fd, buf, sizeof buf);
    if (n <= 0) {
      if (n < 0) result = -1;
      break;
    }
    for (long off = 0; off < n && result == 0;) {
      // Mirrors the kernel's record layout; name really runs on past its one declared byte, up to
      // a zero byte.
      struct Dirent64 {
        uint64_t ino;
        int64_t off;
        unsigned short reclen;
        unsigned char type;
        char name[1];
      };
      const Dirent64 *d = reinterpret_cast<const Dirent64 *>(buf + off);
      // Advanced before the tests below, so that the continue for "." and ".." moves on to the
      // next record.
      off += d->reclen;
      const char *name = d->name;
      if (!strcmp(name, ".") || !strcmp(name, "..")) continue;
      unsigned char type = d->type;
      // Some file systems leave the type unfilled, so it is looked up here. Symbolic links are not
      // followed, so a link to a directory counts as a plain entry.
      if (type == DT_UNKNOWN) {
        struct stat st;
        if (fstatat(fd, name, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(st.st_mode)) type = DT_DIR;
      }
      if (type == DT_DIR) {
        // O_NOFOLLOW keeps the walk inside the tree even if the entry has been replaced by a link.
        // Going deeper than the limit counts as a failure, which stops the removal.
        int sub = depth < 64 ? openat(fd, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW) : -1;
        if (sub < 0) {
          result = -1;
          break;
        }
        // The recursive call closes sub itself, whether it succeeds or not. The directory has to
        // be empty before AT_REMOVEDIR can remove it.
        result = removeContents(sub, depth + 1);
        if (result == 0) result = unlinkat(fd, name, AT_REMOVEDIR);
      } else {
        // For a symbolic link this removes the link and leaves its target alone.
        result = unlinkat(fd, name, 0);
      }
    }
    if (result) break;
  }
  close(fd);
  return result;
}

int osdep_removeTree(const char *dir) {
  struct stat st;
  // lstat rather than stat, so a link that points to a directory is refused with -1.
  if (!dir || lstat(dir, &st) != 0 || !S_ISDIR(st.st_mode)) return -1;
  int fd = open(dir, O_RDONLY | O_DIRECTORY | O_NOFOLLOW);
  if (fd < 0) return 0;
  int r = removeContents(fd, 0);
  if (r) return r;
  return rmdir(dir);
}

// The removal itself, with system calls only.
static void removeTempsRaw(void) {
  if (g_keepTemps) return;
  pid_t self = getpid();
  for (uint32_t i = 0; i < g_tempFiles.count; i++)
    if (g_tempFiles.owners[i] == self) unlink(g_tempFiles.items[i]);
  for (uint32_t i = 0; i < g_tempDirs.count; i++) {
    // After a fork the child holds a copy of its parent's list; entries with another owner are
    // passed over.
    if (g_tempDirs.owners[i] != self) continue;
    const char *d = g_tempDirs.items[i];
    int fd = open(d, O_RDONLY | O_DIRECTORY | O_NOFOLLOW);
    // removeContents closes fd. The directory itself is removed only once everything below it has
    // gone.
    if (fd >= 0 && removeContents(fd, 0) == 0) rmdir(d);
  }
}

void osdep_removeTempsFromHandler(void) {
  removeTempsRaw();
}

// The lists are emptied even when osdep_keepTemps is in force, so a later call has nothing left to
// act on and paths registered before this one stay on disk.
void osdep_removeTemps(void) {
  removeTempsRaw();
  tempListForget(&g_tempFiles);
  tempListForget(&g_tempDirs);
}

void osdep_keepTemps(int keep) {
  g_keepTemps = keep != 0;
}

char *osdep_tempFile(void) {
  return osdep_tempFileSuffix(nullptr);
}

char *osdep_tempFileSuffix(const char *suffix) {
  if (!suffix) suffix = "";
  char *name = xstrcat(kTempTemplate, suffix);
  // mkstemps must know the suffix length to find the X characters before it. With ".c" the name is
  // "/tmp/qvXXXXXXX.c" and the length 2; the six X characters next to the suffix are replaced in
  // place.
  int fd = mkstemps(name, static_cast<int>(strlen(suffix)));
  if (fd < 0) {
    free(name);
    return nullptr;
  }
  // mkstemps has already created the file, so the name stays taken after the close; users reopen
  // it by name.
  close(fd);
  osdep_registerTempFile(name);
  return name;
}

char *osdep_tempDir(void) {
  char *name = dupstr(kTempTemplate);
  // mkdtemp rewrites the X characters in name itself, which is why it works on a heap copy of the
  // constant template.
  if (!mkdtemp(name)) {
    free(name);
    return nullptr;
  }
  osdep_registerTempDir(name);
  return name;
}

// ---------------------------------------------------------------------------
// Signals.  The handler is async-signal-safe: it restores the standard
// descriptors with dup2, writes fixed text with write(2), removes the
// registered temp files with system calls over the prepared lists and ends
// with _exit.

static int g_savedOut = -1, g_savedErr = -1;
// Tells runAndWait whether the handlers have to be put back after a child has run.
static int g_signalsInstalled;

static const char kUnexpected[] =
    "\n\nAn unexpected problem has been encountered and the program must quit; "
    "contact Torvane support with details\n\n";

// Restores the original output streams first, so that messages reach the user even if descriptors
// 1 and 2 were redirected. _exit skips the atexit hooks and stdio flushing, neither of which may
// run in a handler, so the temp files are removed explicitly just before it.
void osdep_signalHandler(int sig) {
  if (g_savedOut >= 0) {
    dup2(g_savedOut, 1);
    ssize_t w = write(1, "\n", 1);
    (void)w;
  }
  if (g_savedErr >= 0) dup2(g_savedErr, 2);
  int status;
  switch (sig) {
  case 1:
  case 2:
  case 3:
  case 9:
  case 15:
  case 20:
    // The exit status is the bare signal number, so an interrupt gives 2. This differs from
    // OSDEP_SPAWN_SIGNALLED, which would give 130.
    status = sig;
    break;
  case 6:
  case 8:
  case 11: {
    // The size leaves out the terminating zero byte.
    ssize_t w = write(2, kUnexpected, sizeof kUnexpected - 1);
    (void)w;
    status = sig;
    break;
  }
  default:
    status = 1;
  }
  removeTempsRaw();
  _exit(status);
}

void osdep_installSignals(void) {
  // The duplicates are made on the first call only. runAndWait calls this again after a child, and
  // by then descriptors 1 and 2 may be redirected. They are numbered from 10 up and close on exec,
  // so children do not inherit them.
  if (g_savedOut < 0) {
    g_savedOut = fcntl(1, F_DUPFD_CLOEXEC, 10);
    g_savedErr = fcntl(2, F_DUPFD_CLOEXEC, 10);
  }
  struct sigaction sa;
  memset(&sa, 0, sizeof sa);
  sa.sa_handler = osdep_signalHandler;
  sigemptyset(&sa.sa_mask);
  // All caught signals are masked while the handler runs, so a second one cannot interrupt the
  // cleanup.
  for (int s : kCaughtSignals)
    sigaddset(&sa.sa_mask, s);
  // Each signal returns to its default action once the handler has been entered.
  sa.sa_flags = SA_RESETHAND;
  for (int s : kCaughtSignals)
    sigaction(s, &sa, nullptr); // 9 is refused
  g_signalsInstalled = 1;
}

// ---------------------------------------------------------------------------
// Process and host facts.

char *osdep_exePath(void) {
  // readlink adds no terminating zero, so one byte is held back for it.
  char buf[4097];
  ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
  if (n <= 0) return nullptr;
  buf[n] = 0;
  char *real = realpath(buf, nullptr);
  // If the path can no longer be resolved, the text of the link is returned as it stands.
  if (!real) return dupstr(buf);
  char *r = dupstr(real);
  free(real);
  return r;
}

char *osdep_getcwd(void) {
  // The static buffer is shared between calls, so two threads must not call this at once; the
  // result is a separate copy.
  static char buf[20480];
  if (!getcwd(buf, sizeof buf)) return nullptr;
  return dupstr(buf);
}

int osdep_setenv(const char *name, const char *value) {
  // A null name changes nothing and reports success. A null value sets the variable to the empty
  // string.
  if (!name) return 0;
  // putenv keeps the text, so it is never freed.
  return putenv(xsprintf("%s=%s", name, value ? value : ""));
}

int64_t osdep_time(int64_t *out) {
  struct timespec ts;
  clock_gettime(CLOCK_REALTIME, &ts);
  if (out) *out = ts.tv_sec;
  return ts.tv_sec;
}

// With useEnv, a value starting with a digit wins: "8" gives 8. "0", a missing variable or other
// text falls back to the number of processors online, and the result is at least 1.
uint32_t osdep_numCores(int useEnv) {
  if (useEnv) {
    const char *e = getenv("bamboo_capability_Cores");
    if (e && isdigit(static_cast<unsigned char>(*e))) {
      unsigned long n = strtoul(e, nullptr, 10);
      if (n) return n > UINT32_MAX ? UINT32_MAX : static_cast<uint32_t>(n);
    }
  }
  long n = sysconf(_SC_NPROCESSORS_ONLN);
  return n < 1 ? 1 : static_cast<uint32_t>(n);
}

char *osdep_hostname(void) {
  char buf[256];
  if (gethostname(buf, sizeof buf) != 0) return dupstr("localhost");
  // A name too long for the buffer may come back without a zero byte, so one is forced in.
  buf[sizeof buf - 1] = 0;
  return dupstr(buf);
}

uint32_t osdep_hostId(void) {
  // This value does not contain the OSDEP_HOST_BACKSLASH bit (0x10000), so osdep_pathJoinHost uses
  // "/" for it.
  return 0x100000;
}
const char *osdep_osName(void) {
  return "Linux";
}
uint32_t osdep_maxCmdLine(void) {
  return 65535;
}

// ---------------------------------------------------------------------------
// Paths.

char *osdep_pathJoinHost(uint32_t host, const char *dir, const char *name) {
  if (!dir || !*dir) return nullptr;
  char sep = (host & OSDEP_HOST_BACKSLASH) ? '\\' : '/';
  if (!name) name = "";
  size_t dl = strlen(dir);
  // One separator is dropped from the end of dir and one from the start of name, then exactly one
  // is put back: "a/" and "/b" give "a/b", and "/" and "b" give "/b". Further repeated separators
  // stay. A null name gives dir with a separator at the end.
  if (dir[dl - 1] == sep) dl--;
  if (*name == sep) name++;
  size_t nl = strlen(name);
  char *r = static_cast<char *>(xmalloc(static_cast<uint32_t>(dl + nl + 2)));
  memcpy(r, dir, dl);
  r[dl] = sep;
  memcpy(r + dl + 1, name, nl);
  return r;
}

char *osdep_pathJoin(const char *dir, const char *name) {
  return osdep_pathJoinHost(0, dir, name);
}

// Works on the text alone, without looking at the disk, so symbolic links are not resolved.
// Components are gathered as a stack, ".." pops one, and the rest is joined again with single
// slashes.
char *osdep_pathNormalise(const char *path) {
  if (!path) return nullptr;
  size_t len = strlen(path);
  int absolute = path[0] == '/';
  // Components as (start, length) pairs into path.
  struct Comp {
    const char *s;
    size_t n;
  };
  // Components are separated by at least one slash, so len / 2 + 2 entries are enough: "a/b/c" has
  // length 5, room for 4 and needs 3.
  Comp *comps = static_cast<Comp *>(xmalloc(static_cast<uint32_t>((len / 2 + 2) * sizeof(Comp))));
  size_t nc = 0;
  int trailingSlash = 0;
  const char *p = path;
  int first = 1;
  while (*p) {
    if (*p == '/') {
      while (*p == '/')
        p++;
      // Set only when a run of slashes ends the path; any component that follows clears it.
      trailingSlash = *p == 0;
      continue;
    }
    const char *s = p;
    while (*p && *p != '/')
      p++;
    size_t n = static_cast<size_t>(p - s);
    // A "." or ".." preceded by "/" is a component to fold; at the start
    // of a relative path it is ordinary text.
    int afterSlash = absolute || !first;
    first = 0;
    trailingSlash = 0;
    if (afterSlash && n == 1 && s[0] == '.') continue;
    if (afterSlash && n == 2 && s[0] == '.' && s[1] == '.') {
      // An ordinary component is popped: "/a/b/../c" gives "/a/c". A leading ".." cannot be
      // cancelled, so in "../../x" the second one is kept as well.
      if (nc && !(comps[nc - 1].n <= 2 && comps[nc - 1].s[0] == '.' &&
                  (comps[nc - 1].n == 1 || comps[nc - 1].s[1] == '.')))
        nc--;
      else if (nc)
        comps[nc++] = Comp{s, n};
      continue;
    }
    comps[nc++] = Comp{s, n};
  }
  char *r = static_cast<char *>(xmalloc(static_cast<uint32_t>(len + 2)));
  size_t o = 0;
  if (absolute) r[o++] = '/';
  for (size_t i = 0; i < nc; i++) {
    if (i) r[o++] = '/';
    memcpy(r + o, comps[i].s, comps[i].n);
    o += comps[i].n;
  }
  if (trailingSlash && nc) r[o++] = '/';
  r[o] = 0;
  // A final slash is dropped once the result has three or more characters: "/a/" becomes "/a". One
  // that follows a colon stays, as in "c:/", and so does the one in the two-character "a/".
  if (o >= 3 && r[o - 1] == '/' && r[o - 2] != ':') r[--o] = 0;
  free(comps);
  return r;
}

char *osdep_fullPath(const char *path) {
  if (!path) return nullptr;
  if (osdep_isAbsPath(path)) return osdep_pathNormalise(path);
  char *cwd = osdep_getcwd();
  if (!cwd) return nullptr;
  char *joined = osdep_pathJoin(cwd, path);
  char *r = osdep_pathNormalise(joined ? joined : cwd);
  free(joined);
  free(cwd);
  return r;
}

// Gives a path relative to the current directory when the target lies inside it, and the full path
// otherwise.
char *osdep_absPath(const char *path) {
  char *full = osdep_fullPath(path);
  if (!full) return nullptr;
  char *cwd = osdep_getcwd();
  if (cwd) {
    size_t cl = strlen(cwd);
    // The character after the prefix has to be a slash or the end. With the current directory
    // "/w/ab", "/w/ab/x" gives "x" and "/w/ab" gives ".", while "/w/abc" stays whole.
    if (!strncmp(full, cwd, cl) && (full[cl] == '/' || full[cl] == 0)) {
      const char *rest = full[cl] == '/' ? full + cl + 1 : full + cl;
      char *r = dupstr(*rest ? rest : ".");
      free(full);
      free(cwd);
      return r;
    }
    free(cwd);
  }
  return full;
}

int osdep_isAbsPath(const char *path) {
  return path && path[0] == '/';
}

const char *osdep_basename(const char *path) {
  if (!path) return nullptr;
  const char *s = strrchr(path, '/');
  return s ? s + 1 : path;
}

char *osdep_basenameDup(const char *path) {
  return path ? dupstr(osdep_basename(path)) : nullptr;
}

char *osdep_basenameNoExt(const char *path) {
  if (!path) return nullptr;
  char *b = osdep_basenameDup(path);
  char *dot = strrchr(b, '.');
  if (dot) dot[1] = 0;
  return b;
}

char *osdep_basenameBare(const char *path) {
  if (!path) return nullptr;
  char *b = osdep_basenameDup(path);
  // Only the last dot counts, so "x.tar.gz" gives "x.tar".
  char *dot = strrchr(b, '.');
  if (dot) *dot = 0;
  return b;
}

const char *osdep_extension(const char *path) {
  if (!path) return "";
  // Searching the base name keeps a dot in a directory from matching: "a.d/b" gives "". The result
  // includes the dot, as in ".c".
  const char *dot = strrchr(osdep_basename(path), '.');
  return dot ? dot : "";
}

char *osdep_dirname(const char *path) {
  if (!path) return nullptr;
  const char *s = strrchr(path, '/');
  // A path without a slash gives null, while "/a" gives an empty string; osdep_mkdirs checks for
  // both.
  if (!s) return nullptr;
  size_t n = static_cast<size_t>(s - path);
  char *r = static_cast<char *>(xmalloc(static_cast<uint32_t>(n + 1)));
  memcpy(r, path, n);
  return r;
}

// ---------------------------------------------------------------------------
// Files and directories.

int osdep_exists(const char *path) {
  // stat follows symbolic links, so a link whose target is gone counts as absent.
  struct stat st;
  return path && stat(path, &st) == 0;
}

int osdep_isDir(const char *path) {
  struct stat st;
  return path && stat(path, &st) == 0 && S_ISDIR(st.st_mode);
}

int osdep_isReadable(const char *path) {
  if (!path) return 0;
  FILE *f = fopen(path, "r");
  if (!f) return 0;
  fclose(f);
  return 1;
}

// Creates missing parents first by calling itself: for "a/b/c" it makes "a", then "a/b", then
// "a/b/c". Returns 0 when the directory is already there or was made, and non-zero when something
// else has that name or a step failed.
int osdep_mkdirs(const char *path) {
  if (!path) return -1;
  if (osdep_exists(path)) return osdep_isDir(path) ? 0 : 1;
  char *parent = osdep_dirname(path);
  if (parent && *parent && !osdep_exists(parent)) {
    if (osdep_mkdirs(parent) != 0) {
      free(parent);
      return 1;
    }
  }
  free(parent);
  return mkdir(path, 0777);
}

// ---------------------------------------------------------------------------
// Strings.

char *osdep_strlower(char *s) {
  // Changes ASCII letters in place whatever the locale; other bytes stay, and null is passed
  // through.
  if (s)
    for (char *p = s; *p; p++)
      if (*p >= 'A' && *p <= 'Z') *p = static_cast<char>(*p - 'A' + 'a');
  return s;
}

char *osdep_strupper(char *s) {
  if (s)
    for (char *p = s; *p; p++)
      if (*p >= 'a' && *p <= 'z') *p = static_cast<char>(*p - 'a' + 'A');
  return s;
}

osdep_wchar *osdep_wstrcpy(osdep_wchar *dst, const osdep_wchar *src) {
  // The test comes after the copy, so the terminating zero is copied too. dst must have room for
  // osdep_wstrlen(src) + 1 characters.
  size_t i = 0;
  do
    dst[i] = src[i];
  while (src[i++]);
  return dst;
}

size_t osdep_wstrlen(const osdep_wchar *s) {
  size_t n = 0;
  while (s[n])
    n++;
  return n;
}

osdep_wchar *osdep_wstrdup(const osdep_wchar *s) {
  size_t n = osdep_wstrlen(s) + 1;
  auto *r = static_cast<osdep_wchar *>(xmalloc(static_cast<uint32_t>(n * sizeof(osdep_wchar))));
  return osdep_wstrcpy(r, s);
}

int osdep_wstrcmp(const osdep_wchar *a, const osdep_wchar *b) {
  for (;; a++, b++) {
    // Characters are compared as signed 32-bit values, and the result is exactly -1, 0 or 1.
    if (*a != *b) return *a < *b ? -1 : 1;
    if (!*a) return 0;
  }
}

osdep_wchar *osdep_wstrlower(osdep_wchar *s) {
  for (osdep_wchar *p = s; *p; p++)
    if (*p >= 'A' && *p <= 'Z') *p += 'a' - 'A';
  return s;
}

// ---------------------------------------------------------------------------
// Sorting and searching.  The quicksort's order of equal elements shows in
// the outputs of several programs, so it is this exact algorithm rather
// than the C library's.

static void swapBytes(char *a, char *b, size_t n) {
  for (size_t k = 0; k < n; k++) {
    char t = a[k];
    a[k] = b[k];
    b[k] = t;
  }
}

// Quicksort around the middle element, with an explicit stack instead of recursion. It is not
// stable: both scans stop at elements equal to the pivot and swap them. For {3, 1, 2} the pivot is
// 1, the first pass gives {1, 3, 2}, and the range 1 to 2 is then sorted to {1, 2, 3}.
void osdep_qsort(void *base, size_t count, size_t size,
                 int (*compare)(const void *, const void *)) {
  if (count < 2) return;
  assert(base != nullptr);
  char fixed[800];
  char *pivot = fixed;
  // The pivot is copied out because swaps may move the original element during the pass. Elements
  // of 800 bytes or more need a heap buffer.
  if (size >= sizeof fixed) {
    pivot = static_cast<char *>(malloc(size + 1));
    if (!pivot) return;
  }
  char *a = static_cast<char *>(base);
  struct Range {
    ptrdiff_t lo, hi;
  } stack[2 * sizeof(size_t) * CHAR_BIT];
  int sp = 0;
  ptrdiff_t lo = 0, hi = static_cast<ptrdiff_t>(count) - 1;
  for (;;) {
    memcpy(pivot, a + static_cast<size_t>((lo + hi) / 2) * size, size);
    ptrdiff_t i = lo, j = hi;
    do {
      while (i < hi && compare(a + i * size, pivot) < 0)
        i++;
      while (j > lo && compare(pivot, a + j * size) < 0)
        j--;
      if (i <= j) {
        // Elements are exchanged even when they compare equal, which affects their final order.
        if (i != j) swapBytes(a + i * size, a + j * size, size);
        i++;
        j--;
      }
    } while (i <= j);
    ptrdiff_t leftN = j - lo + 1, rightN = hi - i + 1;
    Range small, large;
    if (leftN > rightN) {
      large = {lo, j};
      small = {i, hi};
    } else {
      large = {i, hi};
      small = {lo, j};
    }
    // The larger part waits on the stack while the loop goes on with the smaller one. The current
    // range at least halves with each push, so the stack depth stays within log2(count), well
    // below its size.
    if (large.hi - large.lo + 1 > 1) stack[sp++] = large;
    if (small.hi - small.lo + 1 >= 2) {
      lo = small.lo;
      hi = small.hi;
    } else if (sp) {
      sp--;
      lo = stack[sp].lo;
      hi = stack[sp].hi;
    } else {
      break;
    }
  }
  if (pivot != fixed) free(pivot);
}

// Searches the half-open range from lo to hi, which needs elements in ascending order for compare.
// compare also gets the element's index, so it can consult data kept beside the array. Among equal
// elements, whichever is hit first is returned.
void *osdep_bsearch(const void *key, const void *base, size_t count, size_t size,
                    int (*compare)(const void *, const void *, size_t)) {
  size_t lo = 0, hi = count;
  const char *a = static_cast<const char *>(base);
  while (lo < hi) {
    size_t mid = lo + (hi - lo) / 2;
    int c = compare(key, a + mid * size, mid);
    if (c == 0) return const_cast<char *>(a + mid * size);
    if (c < 0)
      hi = mid;
    else
      lo = mid + 1;
  }
  return nullptr;
}

// ---------------------------------------------------------------------------
// Processes.  The child reports a failed exec through a close-on-exec pipe,
// so the parent tells "could not be started" (-1) from any exit status.

static void reportSignal(const char *path, int status) {
  fprintf(stderr, "%s: signal %d %s\n", path, WTERMSIG(status),
          WCOREDUMP(status) ? "- Core dumped" : "");
  fflush(stderr);
}

// Starts path with argv; the child's standard output goes to fdOut when it
// is not negative (its standard error stays this program's).  Returns the
// wait status in *status, or -1 when the child could not be created or
// started.
static int runChild(const char *path, char *const argv[], int fdOut, int *status) {
  int pfd[2];
  // Both ends close on exec. A successful exec thus closes the child's write end and the parent
  // reads end of file; a failed one leaves the child able to send errno.
  if (pipe2(pfd, O_CLOEXEC) != 0) return -1;
  // Flushed before the fork, so that this program's earlier output comes before the child's.
  fflush(stdout);
  fflush(stderr);
  pid_t pid = fork();
  if (pid < 0) {
    close(pfd[0]);
    close(pfd[1]);
    return -1;
  }
  if (pid == 0) {
    close(pfd[0]);
    if (fdOut >= 0) dup2(fdOut, 1);
    execv(path, argv);
    int e = errno;
    ssize_t w = write(pfd[1], &e, sizeof e);
    (void)w;
    // _exit keeps the child from running the atexit hooks and flushing stdio buffers inherited
    // from its parent.
    _exit(127);
  }
  // The parent must drop its own write end, or the read below would not see end of file after a
  // successful exec.
  close(pfd[1]);
  int e;
  ssize_t n;
  do
    n = read(pfd[0], &e, sizeof e);
  while (n < 0 && errno == EINTR);
  close(pfd[0]);
  int st = 0;
  // The child is reaped even when exec failed, so no zombie is left; n is looked at only
  // afterwards.
  while (waitpid(pid, &st, 0) < 0) {
    if (errno != EINTR) return -1;
  }
  if (n > 0) return -1;
  *status = st;
  return 0;
}

// The child's exit status, or OSDEP_SPAWN_SIGNALLED(n) after the
// "<path>: signal N" line when signal n ended it; -1 when it could not be
// started.
static int runAndWait(const char *path, char *const argv[], int fdOut) {
  int wasInstalled = g_signalsInstalled;
  int st;
  int r = runChild(path, argv, fdOut, &st);
  if (r == 0) {
    if (WIFSIGNALED(st)) {
      reportSignal(path, st);
      // Signal 9 becomes 137, which keeps it apart from the -1 of a failed start.
      r = OSDEP_SPAWN_SIGNALLED(WTERMSIG(st));
    } else {
      r = WEXITSTATUS(st);
    }
  }
  if (wasInstalled) osdep_installSignals();
  return r;
}

int osdep_spawn(const char *path, char *const argv[]) {
  return runAndWait(path, argv, -1);
}

// Ties a stream handed out by osdep_popen_vecCommand to the status of its child, which has already
// ended by then. osdep_pclose removes the entry.
struct PipeStatus {
  FILE *f;
  int status;
  PipeStatus *next;
};
static PipeStatus *g_pipes;

FILE *osdep_popen_vecCommand(Vector *args) {
  FILE *result = nullptr;
  uint32_t n = vec_size(args);
  const char *path = n ? static_cast<const char *>(vec_elementAt(args, 0)) : nullptr;
  char *tmp = nullptr;
  int fd = -1;
  // args[0] must be an existing path; the PATH variable is not searched.
  if (!path || !osdep_exists(path)) goto done;
  // Output goes to a file rather than a pipe, so a child that writes a lot cannot block while this
  // program waits for it. The file stays registered and is removed with the other temps.
  tmp = osdep_tempFile();
  if (!tmp) goto done;
  fd = open(tmp, O_WRONLY | O_TRUNC | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) goto done;
  {
    char **argv = static_cast<char **>(xmalloc((n + 1) * sizeof(char *)));
    for (uint32_t i = 0; i < n; i++)
      argv[i] = static_cast<char *>(vec_elementAt(args, i));
    // execv needs a null pointer after the last argument.
    argv[n] = nullptr;
    errno = 0;
    int status = runAndWait(path, argv, fd);
    free(argv);
    close(fd);
    fd = -1;
    if (status < 0) goto done;
    result = fopen(tmp, "r");
    if (result) {
      // A match would mean that an earlier stream was closed with plain fclose, leaving its entry
      // behind, and that the address has since been reused.
      for (PipeStatus *p = g_pipes; p; p = p->next)
        assert(p->f != result);
      auto *ps = static_cast<PipeStatus *>(xmalloc(sizeof(PipeStatus)));
      ps->f = result;
      ps->status = status;
      ps->next = g_pipes;
      g_pipes = ps;
    }
  }
done:
  if (fd >= 0) close(fd);
  free(tmp);
  vec_destroy(args);
  return result;
}

FILE *osdep_popen(const char *path, ...) {
  Vector *v = vec_newDefault_func(__FILE__, __LINE__);
  vec_add(v, const_cast<char *>(path));
  va_list ap;
  va_start(ap, path);
  for (;;) {
    // The arguments must end with a null char pointer, since nothing else marks the end of the
    // list.
    const char *a = va_arg(ap, const char *);
    if (!a) break;
    vec_add(v, const_cast<char *>(a));
  }
  va_end(ap);
  return osdep_popen_vecCommand(v);
}

int osdep_pclose(FILE *f) {
  if (!f) return -1;
  // Walking the links rather than the nodes lets the first entry be unlinked like any other. A
  // stream that is not in the list is left open.
  for (PipeStatus **pp = &g_pipes; *pp; pp = &(*pp)->next) {
    if ((*pp)->f == f) {
      PipeStatus *p = *pp;
      *pp = p->next;
      int st = p->status;
      free(p);
      fclose(f);
      return st;
    }
  }
  return -1;
}

// ---------------------------------------------------------------------------
// Binary streams.

static int readBytes(FILE *f, uint8_t *b, int n) {
  return fread(b, 1, static_cast<size_t>(n), f) == static_cast<size_t>(n);
}

// Starts from the last byte, the most significant one: 34 12 (hex) gives 0x12, then 0x1234.
static uint64_t fromLE(const uint8_t *b, int n) {
  uint64_t v = 0;
  for (int i = n - 1; i >= 0; i--)
    v = (v << 8) | b[i];
  return v;
}

static uint64_t fromBE(const uint8_t *b, int n) {
  uint64_t v = 0;
  for (int i = 0; i < n; i++)
    v = (v << 8) | b[i];
  return v;
}

static int writeBytes(FILE *f, uint64_t v, int n, int big) {
  uint8_t b[8];
  // Byte i of the value, counted from the least significant, goes to position i or, for
  // big-endian, to n - 1 - i. So 0x1234 with n = 2 and big set is stored as 12 34. n must not
  // exceed 8.
  for (int i = 0; i < n; i++)
    b[big ? n - 1 - i : i] = static_cast<uint8_t>(v >> (8 * i));
  return fwrite(b, 1, static_cast<size_t>(n), f) == static_cast<size_t>(n);
}

// Each reader returns 1 on success. On a short read it returns 0 and leaves *v unchanged, though
// the bytes that were there have been consumed.
#define OSDEP_READER(name, type, n, conv)                                                          \
  int name(FILE *f, type *v) {                                                                     \
    assert(f != NULL);                                                                             \
    assert(v != NULL);                                                                             \
    uint8_t b[8];                                                                                  \
    if (!readBytes(f, b, n)) return 0;                                                             \
    *v = static_cast<type>(conv(b, n));                                                            \
    return 1;                                                                                      \
  }
#define OSDEP_WRITER(name, type, n, big)                                                           \
  int name(FILE *f, type v) {                                                                      \
    assert(f != NULL);                                                                             \
    return writeBytes(f, v, n, big);                                                               \
  }

// The byte count must match the width of the type; for a single byte either order gives the same
// result.
OSDEP_READER(osdep_readU8, uint8_t, 1, fromLE)
OSDEP_READER(osdep_readLEU16, uint16_t, 2, fromLE)
OSDEP_READER(osdep_readBEU16, uint16_t, 2, fromBE)
OSDEP_READER(osdep_readLEU32, uint32_t, 4, fromLE)
OSDEP_READER(osdep_readBEU32, uint32_t, 4, fromBE)
OSDEP_READER(osdep_readLEU64, uint64_t, 8, fromLE)
OSDEP_READER(osdep_readBEU64, uint64_t, 8, fromBE)
OSDEP_WRITER(osdep_writeU8, uint8_t, 1, 0)
OSDEP_WRITER(osdep_writeLEU16, uint16_t, 2, 0)
OSDEP_WRITER(osdep_writeBEU16, uint16_t, 2, 1)
OSDEP_WRITER(osdep_writeLEU32, uint32_t, 4, 0)
OSDEP_WRITER(osdep_writeBEU32, uint32_t, 4, 1)
OSDEP_WRITER(osdep_writeLEU64, uint64_t, 8, 0)
OSDEP_WRITER(osdep_writeBEU64, uint64_t, 8, 1)

// Installation tree.  See install.h.
#include "install.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <strings.h>

#include "alert.h"
#include "debug.h"
#include "osdep.h"
#include "strcache.h"

// Both directories stay null until qvinstdir first needs them or qvinstdir_set supplies them.
// While either is null, each qvinstdir call searches again.
static const char *g_installDir;   // e.g. /opt/qv8
static const char *g_versionDir;   // e.g. /opt/qv8/v2.40
// Indexed directly by path type, with fewer slots than there are types, so check hasOverride
// before any access.
static const char *g_overrides[7]; // by path type 1, 2, 4, 5, 6
static const char *g_cStdlib;

static const char *const kTypeNames[] = {nullptr, "bin",     "lib",       "help", "include",
                                         "dat",   "sources", "resources", "docs"};
// Indexed by the argument of qvinstdir, so the order matters. Slots 0 and 1 are null because those
// numbers return the stored directories themselves.
static const char *const kTreeNames[] = {nullptr, nullptr, "bin", "docs",   "include",
                                         "etc",   "kor",   "olm", "vasmox", "kor-as"};

static int hasOverride(unsigned type) {
  return type == REG_BIN || type == REG_LIB || type == REG_INCLUDE || type == REG_DAT ||
         type == REG_SOURCES;
}

// Interned directory part of path, or null when it has none.
static const char *dirPart(const char *path) {
  char *d = osdep_dirname(path);
  // Interning copies the text before the temporary buffer is freed, so callers never free the
  // result.
  const char *r = d && *d ? cache_string(d) : nullptr;
  free(d);
  return r;
}

// Works upwards from the executable. For /opt/qv8/v2.40/kor/bin/app, dropping the file name and
// "bin" leaves .../kor, which is dropped too, giving version directory /opt/qv8/v2.40 and install
// directory /opt/qv8. A "bin" directly under the version directory gives the same pair.
static void set_qvinstall_paths(void) {
  char *exe = osdep_exePath();
  const char *dir = exe ? dirPart(exe) : nullptr;
  free(exe);
  if (!dir) {
    DB_TRACEF("ERROR - couldn't get a path based on progname");
    return;
  }
  size_t n = strlen(dir);
  // Strips endings such as "/." so that the basename test below sees "bin". A path made only of
  // dots and slashes shrinks to nothing and is rejected.
  while (n && (dir[n - 1] == '.' || dir[n - 1] == '/'))
    n--;
  if (!n) {
    DB_TRACEF("ERROR - couldn't get a path based on progname");
    return;
  }
  dir = cache_strn(dir, n);
  DB_TRACEF("Application appears to be running from directory: \"%s\"", dir);
  if (strcasecmp(osdep_basename(dir), "bin") != 0) {
    DB_TRACEF("ERROR - the application is not running from a 'bin' directory");
    return;
  }
  const char *p = dirPart(dir);
  if (!p) {
    DB_TRACEF("ERROR - path not deep enough?");
    return;
  }
  // The last component up to and including its last ".", when it has one.
  const char *last = osdep_basename(p);
  if (!*last) {
    DB_TRACEF("ERROR - couldn't get a basename from the path: \"%s\"", p);
    return;
  }
  const char *dot = strrchr(last, '.');
  const char *stem = dot ? cache_strn(last, static_cast<size_t>(dot - last + 1)) : last;
  int isKor = !strcasecmp(stem, "kor"), isKorAs = !strcasecmp(stem, "kor-as");
  if (isKor || isKorAs) {
    DB_TRACEF(isKor ? "Identified as running from the 'kor' directory: \"%s\""
                    : "Identified as running from the 'kor-as' directory: \"%s\"",
              p);
    p = dirPart(p);
    if (!p) {
      DB_TRACEF("ERROR - path not deep enough?");
      return;
    }
  }
  const char *kor = cache_pathJoin(p, "kor");
  if (!osdep_exists(kor)) {
    DB_TRACEF("The 'kor' directory could not be found: \"%s\"", kor);
    return;
  }
  DB_TRACEF("Identified 'kor' directory: \"%s\"", kor);
  const char *inst = dirPart(p);
  if (!inst) {
    DB_TRACEF("ERROR - path not deep enough?");
    return;
  }
  // Stored only after every check has passed, so a failed search leaves both values as they were.
  g_versionDir = p;
  g_installDir = inst;
  DB_TRACEF("qvinstall_ver has been set to: \"%s\"", g_versionDir);
  DB_TRACEF("qvinstall_dir has been set to: \"%s\"", g_installDir);
}

const char *qvinstdir(unsigned n) {
  DB_ASSERT(n <= 9);
  if (n > 9) return nullptr;
  if (!g_installDir || !g_versionDir) set_qvinstall_paths();
  if (!g_installDir || !g_versionDir) return nullptr;
  if (n == 0) return g_installDir;
  if (n == 1) return g_versionDir;
  return cache_pathJoin(g_versionDir, kTreeNames[n]);
}

// Returns 0 on success and 1 when the path or its parent directory doesn't exist.
int qvinstdir_set(const char *path) {
  if (!path || !osdep_exists(path)) return 1;
  g_versionDir = cache_string(path);
  const char *d = dirPart(path);
  if (d && osdep_exists(d)) {
    g_installDir = d;
    return 0;
  }
  return 1;
}

const char *reg_path_mods(unsigned type) {
  if (type == 9 || type > 10) return nullptr;
  // Without a C library name there is no library subdirectory to append, so the plain include
  // directory is used.
  if (type == REG_STDINCLUDE && !g_cStdlib) type = REG_INCLUDE;
  // The library include path shares the override of the plain include path.
  unsigned ovType = type == REG_STDINCLUDE ? unsigned(REG_INCLUDE) : type;
  const char *base = hasOverride(ovType) ? g_overrides[ovType] : nullptr;
  if (!base) {
    const char *tree = qvinstdir(6);
    // With no override, prefers the "kor" subdirectory and falls back to the version directory if
    // that isn't a directory.
    base = tree && osdep_isDir(tree) ? tree : qvinstdir(1);
    if (!base) {
      DB_TRACEF("Could not locate installation directory");
      return nullptr;
    }
  }
  if (type == REG_TREE) return base;
  if (type == REG_STDINCLUDE) return cache_pathJoin(cache_pathJoin(base, "include"), g_cStdlib);
  const char *r = cache_pathJoin(base, kTypeNames[type]);
  // With library name "abc", the lib type gives base/lib/abc.
  if ((type == REG_LIB || type == REG_SOURCES) && g_cStdlib) r = cache_pathJoin(r, g_cStdlib);
  return r;
}

// An absolute name skips the directory lookup. A relative one gives null when no base directory is
// found.
const char *reg_mkpath(unsigned type, const char *name) {
  if (osdep_isAbsPath(name)) return cache_string(name);
  const char *dir = reg_path_mods(type);
  return dir ? cache_pathJoin(dir, name) : nullptr;
}

// Returns 1 when the override is stored or, for a null dir, cleared. Returns 0 when the type takes
// no override or dir isn't a directory.
int reg_set_path(unsigned type, const char *dir) {
  if (!hasOverride(type)) return 0;
  if (!dir) {
    g_overrides[type] = nullptr;
    return 1;
  }
  if (!osdep_isDir(dir)) return 0;
  g_overrides[type] = cache_string(dir);
  return 1;
}

// A null or empty name clears the setting, which removes the library subdirectory from later
// paths.
void reg_set_c_stdlib(const char *name) {
  g_cStdlib = name && *name ? cache_string(name) : nullptr;
}
const char *reg_get_c_stdlib(void) {
  return g_cStdlib;
}
const char *reg_version(void) {
  return "2.40";
}

void reg_printBanner(void) {
  printf("\n");
  printf("Product:\t%s\n", "QV8");
  printf("Component:\t%s\n", alert_appName());
  printf("Version:\t%s%c\n", reg_version(), ' ');
  printf("Build date:\tJul  3 2022\n");
  printf("Release:\t%s\n", "");
  printf("Build number:\t%s\n", "20220703182018");
}

int reg_setup(const char *) {
  return 0;
}

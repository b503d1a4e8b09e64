// Temp files, the removal list, and the names of output and intermediate
// files.  A name derived from a temp name is created exclusively (never
// following a link, mode 0600); when it exists, a new temp name is taken.
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <strings.h>

#include "alert.h"
#include "debug.h"
#include "driver.h"
#include "osdep.h"
#include "strcache.h"
#include "vector.h"

// Makes the names of temporary, intermediate and output files and remembers which ones to delete.
// Temporary names pass through temp_register onto the removal list, which temp_removeAll walks at
// the end unless cf.f_nodel is set. Output names are built from the stem of a path plus an
// extension, then placed in output_dir or object_dir. Those settings are read at each call, so
// set_output_dir and set_output_name must run before names are asked for.
static Vector *removal;
const char *output_base, *output_dir, *object_dir;
int gcc_names;
const char *tmp_asm, *tmp_funcdat, *tmp_linked;

const char *ext_obj(void) {
  return gcc_names ? "o" : "obj";
}
const char *ext_asm(void) {
  return gcc_names ? "s" : "as";
}
const char *ext_pre(void) {
  return gcc_names ? "i" : "pre";
}

const char *temp_register(const char *name) {
  DB_ASSERT(name != NULL);
  if (!name) return nullptr;
  if (!removal) removal = vec_newDefault();
  // The list holds the interned string, so the caller's buffer need not outlive the call.
  const char *n = cache_string(name);
  vec_add(removal, n);
  return n;
}

const char *temp_new(void) {
  char *t = osdep_tempFile();
  if (!t) alert_num(2082);
  return temp_register(cache_adopt(t));
}

const char *name_stem(const char *name) {
  const char *b = osdep_basename(name);
  // The search starts at the base name, so a dot in a directory does not count: "v1.2/main" gives
  // "main", and "a.b.c" gives "a.b".
  const char *dot = strrchr(b, '.');
  return dot ? cache_strn(b, static_cast<size_t>(dot - b)) : cache_string(b);
}

// Creates path exclusively; false when it exists (or cannot be made).
static bool createExclusive(const char *path) {
  // O_EXCL joins the existence test and the creation in one step; the empty file then holds the
  // name until a tool writes to it.
  int fd = open(path, O_CREAT | O_EXCL | O_NOFOLLOW | O_WRONLY | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  close(fd);
  return true;
}

const char *temp_deriveName(const char *base, const char *prefix, const char *ext) {
  const char *dir = cache_dirname(base);
  const char *stem = name_stem(base);
  const char *name = prefix ? cache_sprintf("%s/%s_%s.%s", dir, prefix, stem, ext)
                            : cache_sprintf("%s/%s.%s", dir, stem, ext);
  // Registration waits until the file was created here, so a file that was already there never
  // lands on the removal list through this call. Base "/tmp/abc" with prefix "ld" and extension
  // "cmd" gives "/tmp/ld_abc.cmd".
  if (!createExclusive(name)) return nullptr;
  osdep_registerTempFile(name);
  return temp_register(name);
}

const char *temp_derived(const char *prefix, const char *ext) {
  // Each try starts from a fresh temp name. The base is registered as well, so it is cleaned up
  // even when its derived name was taken.
  for (int tries = 0; tries < 8; tries++) {
    char *t = osdep_tempFile();
    if (!t) break;
    const char *base = temp_register(cache_adopt(t));
    if (const char *name = temp_deriveName(base, prefix, ext)) return name;
  }
  alert_num(2082);
  return nullptr;
}

const char *temp_newExt(const char *ext) {
  return temp_derived(nullptr, ext);
}

const char *cmdfile_name(const char *tool) {
  // The tool name without its extension prefixes the command file's name.
  const char *t = name_stem(tool);
  return temp_derived(t, "cmd");
}

void file_remove(const char *name) {
  // The existence test also lets a name be on the list twice: the second pass finds nothing and
  // prints no rm line.
  if (!name || cf.f_nodel || access(name, F_OK) != 0) return;
  if (cf.f_verbose) printf("rm %s\n", name);
  remove(name);
}

void temp_removeAll(void) {
  if (!removal || cf.f_nodel) return;
  for (uint32_t i = 0; i < vec_size(removal); i++)
    file_remove(static_cast<const char *>(vec_elementAt(removal, i)));
}

static const char *absolute(const char *p) {
  const char *a = cache_fullPath(p);
  return a ? a : cache_string(p);
}

const char *stem_with_ext(const char *name, const char *ext) {
  return cache_sprintf("%s.%s", name_stem(name), ext);
}

const char *output_name(const char *ext) {
  // An extension already in output_base is replaced, so "main.hex" asked for "map" gives
  // "main.map".
  const char *n = stem_with_ext(output_base ? output_base : "", ext);
  return output_dir ? absolute(cache_pathJoin(output_dir, n)) : n;
}

const char *file_in_objdir(const char *path, const char *ext) {
  // A single input with a chosen output name takes that name instead of its own.
  if (cf.f_C && input_count == 1 && cf.f_O) return output_name(ext);
  const char *n = stem_with_ext(path, ext);
  return object_dir ? absolute(cache_pathJoin(object_dir, n)) : n;
}

const char *dir_stem_ext(const char *path, const char *ext, const char *dir1, const char *dir2) {
  const char *n = ext ? stem_with_ext(path, ext) : cache_string(osdep_basename(path));
  // dir2 is joined first and so ends up inside dir1: "src/a.c" with "o", "out" and "d" gives
  // out/d/a.o. A null ext keeps the file's own extension.
  if (dir2) n = cache_pathJoin(dir2, n);
  if (dir1) n = cache_pathJoin(dir1, n);
  return absolute(n);
}

bool is_asm_name(const char *name) {
  const char *exts[] = {".as", ".asm", ".s", ".sx"};
  for (const char *e : exts)
    if (cache_hasSuffixNoCase(name, e)) return true;
  return false;
}

static void setDir(const char *dir) {
  const char *full = cache_fullPath(dir);
  if (output_dir && strcmp(output_dir, full)) alert_num(1255);
  output_dir = full;
}

void set_output_dir(const char *path) {
  if (!osdep_isDir(path)) alert_num(1180, path);
  setDir(path);
}

void set_output_name(const char *path) {
  const char *slash = strrchr(path, '/');
  if (slash) {
    // For a file directly under the root the part before the slash has no length, hence the
    // explicit "/".
    const char *dir = slash == path ? "/" : cache_strn(path, static_cast<size_t>(slash - path));
    if (!osdep_isDir(dir)) alert_num(1180, dir);
    setDir(dir);
  }
  const char *last = slash ? slash + 1 : path;
  size_t n = strlen(last);
  // A trailing dot protects the name from losing its last part when stem_with_ext later cuts at
  // the last dot: "v1.2." leads to "v1.2.hex", while "v1.2" becomes "v1.hex".
  if (n && last[n - 1] == '.')
    output_base = cache_string(last);
  else
    output_base = stem_with_ext(last, cf.f_C ? ext_obj() : "hex");
}

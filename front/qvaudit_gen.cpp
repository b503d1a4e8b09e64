// Writing an installation's hash list without the list itself.
#include "qvaudit_gen.h"

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

#include "manifest.h"
#include "osdep.h"
#include "outfile.h"
#include "sha.h"
#include "strcache.h"

// The name "./<path below dir>" of the manifest when it lies inside dir
// (its directory resolved, so links and relative spellings match), else
// null.
static const char *audit_nameInside(const char *dir, const char *manifest) {
  char *mdir = osdep_dirname(manifest);
  char *rm = realpath(mdir && *mdir ? mdir : ".", nullptr);
  char *rd = realpath(dir, nullptr);
  const char *r = nullptr;
  if (rm && rd) {
    size_t n = strlen(rd);
    const char *base = osdep_basename(manifest);
    if (!strcmp(rm, rd))
      r = cache_sprintf("./%s", base);
    else if (!strncmp(rm, rd, n) && (rm[n] == '/' || n == 1))
      r = cache_sprintf("./%s/%s", rm + (n == 1 ? 1 : n + 1), base);
  }
  free(mdir);
  free(rm);
  free(rd);
  return r;
}

// Copies the lines of from into to, leaving out the one that lists skip.
static bool audit_copyWithout(const char *from, const char *to, const char *skip, char sep) {
  FILE *in = fopen(from, "r");
  if (!in) return false;
  OutFile *out = outfile_open(to, "w");
  if (!out) {
    fclose(in);
    return false;
  }
  const char *own = skip ? cache_translate(skip, "/", sep == '\\' ? "\\" : "/") : nullptr;
  const char *line;
  while ((line = cache_getLine(in)) != nullptr) {
    const char *star = strstr(line, " *");
    if (own && star && !strcmp(cache_stripLineEnd(star + 2), own)) continue;
    fputs(line, out->fp);
  }
  bool ok = !ferror(in);
  fclose(in);
  if (!ok) {
    outfile_abandon(out);
    return false;
  }
  return outfile_commit(out);
}

bool audit_writeManifest(uint32_t host, const char *dir, const char *manifest) {
  char *full = osdep_fullPath(manifest);
  const char *own = full ? audit_nameInside(dir, full) : nullptr;
  char *cwd = osdep_getcwd();
  // The list is first written outside the tree, so that its temp file is
  // not walked, then copied to its place without its own line.
  char *tmp = osdep_tempFile();
  bool ok = full && cwd && tmp && chdir(dir) == 0;
  if (ok) {
    ok = manifest_write(host, ".", tmp);
    if (chdir(cwd) != 0) ok = false;
  }
  if (ok) ok = audit_copyWithout(tmp, full, own, host & OSDEP_HOST_BACKSLASH ? '\\' : '/');
  if (tmp) unlink(tmp);
  free(tmp);
  free(cwd);
  free(full);
  return ok;
}

bool audit_safeName(const char *name) {
  if (!name || !*name || *name == '/') return false;
  for (const char *p = name; (p = strstr(p, "..")) != nullptr; p += 2)
    if ((p == name || p[-1] == '/') && (p[2] == 0 || p[2] == '/')) return false;
  return true;
}

bool audit_fileMatches(const char *digest, const char *name) {
  struct stat st;
  if (!audit_safeName(name) || stat(name, &st) != 0 || !S_ISREG(st.st_mode) ||
      access(name, R_OK) != 0)
    return false;
  return sha256_fileMatches(digest, name);
}

// Writing an installation's hash list without the list itself.
#include "qvaudit_gen.h"

#include <cstdlib>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

#include "manifest.h"
#include "osdep.h"
#include "sha.h"

bool audit_writeManifest(uint32_t host, const char *dir, const char *manifest) {
  char *full = osdep_fullPath(manifest);
  char *cwd = osdep_getcwd();
  bool ok = full && cwd && chdir(dir) == 0;
  if (ok) {
    // The list's own earlier copy is left out, so that a list written
    // inside the tree still checks after it is written again.
    ok = manifest_writeExcluding(host, ".", full, full);
    if (chdir(cwd) != 0) ok = false;
  }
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

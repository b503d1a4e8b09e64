// Self-tests of the installation's integrity: its hash list, the check of
// every file through qvaudit (or one by one), and entries of the version
// directory that do not belong to an installation.
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <initializer_list>
#include <unistd.h>

#include "install.h"
#include "manifest.h"
#include "osdep.h"
#include "qvaudit_gen.h"
#include "stUtil.h"
#include "strcache.h"
#include "tsuite.h"
#include "vector.h"

namespace {

// Checks an installation against its hash list and looks for entries that do not belong in its top
// directory. The builders at the end add cases to the suite. The quick hash check hands the whole
// list to qvaudit in one run, while the detailed one reads the list when the suite is built and
// makes one case per entry, so that each bad file is named. The paths come from qvinstdir at the
// time of use.
const char *manifestPath(void) {
  const char *inst = qvinstdir(1);
  return inst ? cache_pathJoin(inst, "manifest") : nullptr;
}

void fail(TsuiteCase *tc, const char *message, const char *output) {
  tsuite_addTestFail(tc, "integrity test", message, output);
}

// The tests go from absent to unreadable to malformed, so that the message names the first thing
// wrong. The entries are read only to prove that the list parses, and are freed at once.
void runManifest(TsuiteCase *tc) {
  const char *m = manifestPath();
  if (!m || !osdep_exists(m))
    return fail(tc, "manifest check", "The manifest file could not be found");
  if (!osdep_isReadable(m) || osdep_isDir(m))
    return fail(tc, "manifest check", "The manifest file could not be opened");
  Vector *v = manifest_read(m, nullptr);
  if (!v) return fail(tc, "manifest check", "The manifest file is corrupted");
  for (uint32_t i = 0; i < vec_size(v); i++)
    free(vec_elementAt(v, i));
  vec_destroy(v);
}

// Gives one verdict for the whole installation. A nonzero status fails the case with the tool's
// own output as the text, which is where the files are named.
void runSha(TsuiteCase *tc) {
  const char *audit = st_binProgram("qvaudit");
  if (!audit) return fail(tc, "failed verification", "The qvaudit utility could not be found");
  Vector *args = vec_newDefault();
  for (const char *a : {audit, "-v", "-c", cache_sprintf("--instdir=%s", qvinstdir(1)),
                        cache_sprintf("--manifest=%s", manifestPath())})
    vec_add(args, a);
  const char *output;
  int status = st_run(args, &output);
  if (status < 0) return fail(tc, "failed verification", "Could not execute the qvaudit utility");
  if (status != 0) fail(tc, "failed verification", output);
}

void runDetailedSha(TsuiteCase *tc) {
  const ManifestEntry *e = (const ManifestEntry *)tc->data;
  // Checked inside the installation, as qvaudit checks.
  char *cwd = osdep_getcwd();
  // Names in the list are relative to the installation, hence the change of directory. The chain
  // stops at the first failure, so no file is hashed from the wrong place.
  bool ok = cwd && chdir(qvinstdir(1)) == 0 && audit_fileMatches(e->hash, e->name);
  // Failing to return also fails the case, as the tests after it would run in the wrong directory.
  if (cwd && chdir(cwd) != 0) ok = false;
  free(cwd);
  if (!ok)
    fail(tc, "failed verification", cache_sprintf("Hash did not match file for file: %s", e->name));
}

// Names an installation's version directory may hold.
const char *const kAllowed[] = {"olm", "bin", "dfp", "docs", "etc", "manifest", "kor", "kor-as"};

// The two word matches ignore case and may sit anywhere in the name, so "MyUninstaller" passes.
// The fixed names must match exactly: "docs" passes and "Docs" does not.
bool allowed(const char *name) {
  const char *low = cache_toLower(name);
  if (strstr(low, "uninstall") || strstr(low, "rollback")) return true;
  for (const char *a : kAllowed)
    if (!strcmp(name, a)) return true;
  return false;
}

// Looks at the top level only and adds one failure per unexpected entry, so a single run names
// them all.
void runExtra(TsuiteCase *tc) {
  const char *inst = qvinstdir(1);
  DIR *d = inst ? opendir(inst) : nullptr;
  if (!d) return fail(tc, "extraneous files", "The installation directory could not be read");
  while (struct dirent *e = readdir(d)) {
    if (!strcmp(e->d_name, ".") || !strcmp(e->d_name, "..") || allowed(e->d_name)) continue;
    fail(tc, "extraneous files", cache_sprintf("found unexpected file \"%s\"", e->d_name));
  }
  closedir(d);
}

} // namespace

void stIntegrity_manifest(Tsuite *suite) {
  st_add(suite, "integrity", "manifest file exists and can be read", runManifest, nullptr);
}

void stIntegrity_sha(Tsuite *suite) {
  st_add(suite, "integrity", "SHA256 check", runSha, nullptr);
}

// The number of cases depends on the list, so it has to be read here, before the suite runs.
void stIntegrity_detailedsha(Tsuite *suite) {
  const char *m = manifestPath();
  Vector *v = m ? manifest_read(m, nullptr) : nullptr;
  if (!v) {
    // One failing case stands for a list that cannot be read.
    st_add(suite, "integrity", "SHA256 check", runManifest, nullptr);
    return;
  }
  // The entries stay with their cases until the process ends.
  for (uint32_t i = 0; i < vec_size(v); i++) {
    const ManifestEntry *e = (const ManifestEntry *)vec_elementAt(v, i);
    st_add(suite, "integrity", cache_sprintf("SHA256 check %s", e->name), runDetailedSha,
           (void *)e);
  }
  // Only the vector goes; the entries are still pointed to by the cases added above.
  vec_destroy(v);
}

void stIntegrity_extra(Tsuite *suite) {
  st_add(suite, "integrity", "extraneous installation files", runExtra, nullptr);
}

// Selection, running and reports of the self-tests, and the writing of the
// installation's hash list.
#include "selftests.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <strings.h>
#include <unistd.h>

#include "alert.h"
#include "install.h"
#include "osdep.h"
#include "qvaudit_gen.h"
#include "stUtil.h"
#include "strcache.h"
#include "tsuite.h"
#include "vector.h"

namespace {

// Turns a comma-separated list of names into a set of marked table rows, runs what those rows
// stand for and reports the result. A row can carry an action that raises a setting or a builder
// that adds test cases to a suite. Choosing a row only marks its flag; actions and builders run
// later in one pass over the table, so table order, not list order, decides the order of the
// tests. The suite then runs, and the reports that the settings ask for are written. A separate
// path locates an installation, checks it and has its hash list written.
typedef void (*RowAction)(void);
typedef void (*RowBuilder)(Tsuite *suite);

// A row with neither action nor builder is a group, the blank separator of the help text, or a
// word that applyItem handles itself, such as "all".
struct SelfTestRow {
  const char *name, *description;
  // byDefault puts the star in the help text. On a group it does no more than that, since
  // selectDefaults passes over groups and looks at the member rows.
  bool group, byDefault;
  RowAction action;
  RowBuilder builder;
};

void raiseVerbose(void) {
  st_settings.verbose++;
}
void raiseBatch(void) {
  st_settings.batch++;
}
void wantXml(void) {
  st_settings.xmlReport = true;
}
void wantTxt(void) {
  st_settings.txtReport = true;
}

// The order is that of the help text and of the tests. A group stands for
// the rows before it whose names begin with its own.
const SelfTestRow kRows[] = {
    {"help", "Display a list of available options", false, false, nullptr, nullptr},
    {"verbose", "Display self test progress and information", false, true, raiseVerbose, nullptr},
    {"batchverbose", "Display self test progress suitable for automated environments", false, false,
     raiseBatch, nullptr},
    {"xmlreport", "Report results in a JUnit xml file", false, false, wantXml, nullptr},
    {"txtreport", "Report results in a text file", false, true, wantTxt, nullptr},
    {"docs_readme", "Ensure readme files are present", false, true, nullptr, stDocs_readme},
    {"docs_userguide", "Ensure user guide files are present", false, true, nullptr,
     stDocs_userguide},
    {"docs", "All document related tests", true, true, nullptr, nullptr},
    {"integrity_manifest", "Ensure manifest is present and valid", false, true, nullptr,
     stIntegrity_manifest},
    {"integrity_sha", "SHA check installed files", false, true, nullptr, stIntegrity_sha},
    {"integrity_detailedsha", "SHA check installed files and note failed files", false, false,
     nullptr, stIntegrity_detailedsha},
    {"integrity_extra", "Check for extraneous files", false, true, nullptr, stIntegrity_extra},
    {"integrity", "All integrity related tests", true, true, nullptr, nullptr},
    {"build_devicesupport", "The device support file exists and is valid", false, true, nullptr,
     stBuild_devicesupport},
    {"build_assembleKOR", "Assemble a test file (kor-as) for all KOR devices", false, true, nullptr,
     stBuild_assembleKOR},
    {"build_C90KOR", "C90 compile a test file for all KOR devices", false, true, nullptr,
     stBuild_C90KOR},
    {"build_C99KOR", "C99 compile a test file for all KOR devices", false, true, nullptr,
     stBuild_C99KOR},
    {"build_QVPRE", "Check for predefined macros and search paths", false, true, nullptr,
     stBuild_QVPRE},
    {"build_lib", "Ensure objects can be added to/removed from libraries", false, true, nullptr,
     stBuild_lib},
    {"build_OLM", "Compile a test file for all OLM devices", false, true, nullptr, stBuild_OLM},
    {"build", "All build related tests", true, true, nullptr, nullptr},
    {"", "", false, false, nullptr, nullptr},
    {"all", "All of the above", false, false, nullptr, nullptr},
    {"none", "None of the above", false, false, nullptr, nullptr},
    {"default", "Default values (*)", false, false, nullptr, nullptr},
};
constexpr size_t kRowCount = sizeof kRows / sizeof kRows[0];
constexpr size_t kBatchRow = 2; // a group's members are looked for from here on

// Runs parallel to kRows, one flag per row. It outlives a call, so selftest clears it before
// reading a list.
bool g_selected[kRowCount];

// Keeps out groups, the separator and the special words, so that a flag is set only for a row that
// has something to run.
bool selectable(size_t i) {
  return (kRows[i].action || kRows[i].builder) && !kRows[i].group;
}

void printHelp(void) {
  printf("     %-25s %s\n\n", "Option", "Description");
  for (const SelfTestRow &r : kRows)
    printf("  %s  %-25s %s\n", r.byDefault ? "*" : " ", r.name, r.description);
  printf("\n\n");
  fflush(stdout);
}

// Ignores case and returns -1 when nothing matches. The blank separator row is passed over, so an
// item of just "-" or "+", whose name is empty, is not taken for it.
int findRow(const char *name) {
  for (size_t i = 0; i < kRowCount; i++)
    if (*kRows[i].name && !strcasecmp(kRows[i].name, name)) return (int)i;
  return -1;
}

// Selects or drops a row; a group selects or drops its members.
void setRow(size_t i, bool on) {
  if (!kRows[i].group) {
    g_selected[i] = on;
    return;
  }
  // Members are found by prefix: "docs" gives n = 4 and so reaches docs_readme and docs_userguide.
  // A new row whose name begins with a group's name joins that group without further change.
  size_t n = strlen(kRows[i].name);
  for (size_t k = kBatchRow; k < kRowCount; k++)
    if (!kRows[k].group && !strncasecmp(kRows[k].name, kRows[i].name, n)) g_selected[k] = on;
}

// Only adds flags; rows chosen earlier in the list stay chosen.
void selectDefaults(void) {
  for (size_t i = 0; i < kRowCount; i++)
    if (selectable(i) && kRows[i].byDefault) g_selected[i] = true;
}

// Items take effect from left to right, so "none,docs" leaves the docs tests while "docs,none"
// leaves nothing. The special words are compared before a sign is stripped and so work only
// without one: "-all" ends up as an unknown option.
void applyItem(const char *item) {
  if (!*item) return;
  if (!strcasecmp(item, "help")) {
    printHelp();
    cleanup(0);
  }
  if (!strcasecmp(item, "all")) {
    for (size_t i = 0; i < kRowCount; i++)
      if (selectable(i)) g_selected[i] = true;
    return;
  }
  if (!strcasecmp(item, "default")) return selectDefaults();
  if (!strcasecmp(item, "none")) {
    for (bool &s : g_selected)
      s = false;
    return;
  }
  bool on = *item != '-';
  const char *name = *item == '-' || *item == '+' ? item + 1 : item;
  int row = findRow(name);
  // A group is not selectable itself but must pass here, because setRow expands it into its
  // members.
  if (row < 0 || (!selectable((size_t)row) && !kRows[row].group)) {
    fprintf(stderr, "unknown self test option \"%s\"\n", name);
    // An unknown item is reported and dropped; the rest of the list still counts.
    return;
  }
  setRow((size_t)row, on);
}

// Flushes after every piece, so that progress shows during a long run even when standard output is
// a pipe.
void printText(const char *text) {
  fputs(text, stdout);
  fflush(stdout);
}

const char *reportPath(const char *name) {
  return cache_adopt(osdep_fullPath(name));
}

} // namespace

int selftest(const char *list) {
  for (bool &s : g_selected)
    s = false;
  // A missing list and an empty one, as in "--selftest=", both mean the defaults.
  if (!list || !*list) {
    selectDefaults();
  } else {
    // A list that begins by dropping a row drops it from the defaults.
    if (*list == '-') selectDefaults();
    Vector *items = cache_split(list, ",");
    for (uint32_t i = 0; i < vec_size(items); i++)
      applyItem(cache_trim((const char *)vec_elementAt(items, i)));
    vec_destroy(items);
  }
  Tsuite *suite = tsuite_new("QV8-CC self test");
  for (size_t i = 0; i < kRowCount; i++) {
    if (!g_selected[i]) continue;
    if (kRows[i].action) kRows[i].action();
    if (kRows[i].builder) kRows[i].builder(suite);
  }
  // Must follow the loop above, whose actions have just set these counts. Batch display wins when
  // both counts are raised.
  tsuite_setDisplayMode(st_settings.batch > 0     ? TSUITE_DISPLAY_BATCH
                        : st_settings.verbose > 0 ? TSUITE_DISPLAY_VERBOSE
                                                  : TSUITE_DISPLAY_NONE);
  int failed = tsuite_run(suite, printText);
  if (st_settings.xmlReport) {
    const char *xml = reportPath("test_report.xml");
    tsuite_writeJUnit(suite, xml);
    if (osdep_exists(xml)) printf("XML test report written to: %s\n", xml);
  }
  if (st_settings.txtReport) {
    const char *txt = reportPath("test_report.txt");
    tsuite_failDetails(suite, txt);
    printf("TXT test report written to: %s\n", txt);
  }
  fflush(stdout);
  return failed == 0 ? 0 : 1;
}

int selfinit(const char *path) {
  // Without this st_progress would print nothing, since no selection row has raised the count on
  // this path.
  st_settings.verbose++;
  if (path && *path) {
    const char *full = cache_adopt(osdep_fullPath(path));
    // The given directory has to be set before the qvinstdir calls below, which then answer for it
    // and not for this program's own installation.
    if (!osdep_isDir(full) || qvinstdir_set(full) != 0) {
      fprintf(stderr, "A valid compiler installation could not be found at: %s\n", path);
      return 1;
    }
  }
  const char *inst = qvinstdir(1);
  const char *bin = qvinstdir(2);
  if (!inst || !bin) {
    fprintf(stderr, "A valid compiler installation could not be found at: %s\n", path ? path : "");
    return 1;
  }
  st_progress("Compiler installation found at: %s\n", inst);
  // The driver's file name tells which system the installation is for, whatever system this
  // program runs on. That choice sets the path separator handed to audit_writeManifest.
  bool windows = osdep_exists(cache_pathJoin(bin, "qv8-cc.exe"));
  if (!windows && !osdep_exists(cache_pathJoin(bin, "qv8-cc"))) {
    fprintf(stderr, "A valid compiler installation could not be found at: %s\n", inst);
    return 1;
  }
  st_progress("Compiler installation identified as %swindows OS\n", windows ? "" : "non-");
  st_progress("Generating installation integrity hashes...");
  // Tested ahead of the walk so that a directory that cannot be entered gets its own message and
  // not the general one below.
  if (!osdep_isDir(inst) || access(inst, X_OK) != 0) {
    fprintf(stderr, "Could not change to directory: \"%s\"\n", inst);
    return 1;
  }
  const char *manifest = cache_pathJoin(inst, "manifest");
  if (!audit_writeManifest(windows ? OSDEP_HOST_BACKSLASH : 0, inst, manifest)) {
    fprintf(stderr, "\nThere was a problem generating the manifest file\n");
    return 1;
  }
  st_progress("done\n");
  st_progress("Compiler integrity hash file saved to: %s\n", manifest);
  return 0;
}

// Only the prefix "--selfinit" is tested; any other argument is handled as a self-test request.
// Without "=" the value is null, which both functions accept.
int selftests_option(const char *arg) {
  const char *eq = strchr(arg, '=');
  if (cache_hasPrefix(arg, "--selfinit")) return selfinit(eq ? eq + 1 : nullptr);
  return selftest(eq ? eq + 1 : nullptr);
}

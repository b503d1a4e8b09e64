// What the self-tests of qv8-cc share: their settings, the fixed test
// inputs (written once per run into a private temp directory), running a
// program of the installation with its output captured, and the detail
// text of a build test.
#pragma once
#include <cstdint>

struct Tsuite;
struct TsuiteCase;
struct Vector;

// Settings raised by the selection rows.
struct SelfTestSettings {
  int verbose;
  int batch;
  bool xmlReport, txtReport;
};
extern SelfTestSettings st_settings;

// Progress text on standard output, only with a verbose count.
void st_progress(const char *fmt, ...) __attribute__((format(printf, 1, 2)));

// The run's private temp directory (made exclusively on first use, removed
// at exit); fatal 2082 when it cannot be made.
const char *st_tempDir(void);

enum StFile { ST_FILE_ASM, ST_FILE_C };
// The test input of that kind (written on first use).
const char *st_testFile(StFile kind);
// Its text with numbered lines ("%d: %s").
const char *st_testFileListing(StFile kind);

// A program of the installation's bin directory, or null when missing.
const char *st_binProgram(const char *name);

// Runs args[0] with the argument vector args (never through a shell) and
// waits for it; its standard output, then its standard error, go to
// *output (interned).
// args is consumed (destroyed).
// The exit status, or -1 when the program could not be started.
int st_run(Vector *args, const char **output);
// The arguments joined by blanks.
const char *st_commandLine(Vector *args);

// Adds the test case to the suite.
void st_add(Tsuite *suite, const char *group, const char *name, void (*run)(TsuiteCase *),
            void *data);

// Test-list builders, one per selectable row.
void stDocs_readme(Tsuite *suite);
void stDocs_userguide(Tsuite *suite);
void stIntegrity_manifest(Tsuite *suite);
void stIntegrity_sha(Tsuite *suite);
void stIntegrity_detailedsha(Tsuite *suite);
void stIntegrity_extra(Tsuite *suite);
void stBuild_devicesupport(Tsuite *suite);
void stBuild_assembleKOR(Tsuite *suite);
void stBuild_C90KOR(Tsuite *suite);
void stBuild_C99KOR(Tsuite *suite);
void stBuild_QVPRE(Tsuite *suite);
void stBuild_lib(Tsuite *suite);
void stBuild_OLM(Tsuite *suite);

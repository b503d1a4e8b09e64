// Self-tests that build: the device list, an assembly and a C compile for
// every listed device, the predefined macros and include search list of
// the preprocessor, and a p-code module through a library and back.
// Every program is started with an argument vector, each device name one
// argument.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>
#include <vector>

#include "devices.h"
#include "fileid.h"
#include "options.h"
#include "osdep.h"
#include "stUtil.h"
#include "strcache.h"
#include "tsuite.h"
#include "vector.h"

namespace {

// What a build test runs: the assembler driver, the compiler driver for a
// KOR device, or the compiler driver for an OLM device.
enum BuildKind { BUILD_ASM, BUILD_KOR_C, BUILD_OLM_C };

// Command modes: the built command, or the built command with extra
// arguments appended.
enum { CMD_BUILT = 0, CMD_APPEND = 2 };

// Builds small test inputs with the installation's own drivers and judges the results. The list
// functions at the end make one BuildTest per device, or per table row, and hand it to the suite
// as the data of a case. When the case runs, runBuild finds the driver, forms the command, records
// it as detail and starts it, then passes status and output to the test's own check or to
// defaultCheck. The preprocessor and library checks call defaultCheck first and then look at the
// files the build left in the temp directory. The device list has a test of its own that starts no
// program.
struct BuildTest;
typedef void (*BuildCheck)(TsuiteCase *tc, BuildTest *t, int status, const char *output);

struct BuildTest {
  int family; // FAM_KOR, FAM_KOR18 or FAM_OLM
  const char *device;
  int std; // 1 C90, 2 C99, 0 none
  // CMD_APPEND is needed for extra to have an effect; with CMD_BUILT the arguments in it are
  // ignored.
  int mode;
  std::vector<const char *> extra;
  // Null means defaultCheck, which looks at the exit status alone.
  BuildCheck check;
  BuildKind kind;
  const char *out; // the -o name
};

// Failure messages for a driver that is missing and for one that could not be started.
struct KindTexts {
  const char *missing, *noExec;
};
// Indexed by BuildKind, so the rows must keep the order of that enum.
const KindTexts kKindTexts[] = {
    {"Could not find kor-as driver", "could not execute assembler"},
    {"Could not find qv8-cc driver", "could not execute compiler"},
    {"Could not find qv8-cc driver", "could not execute compiler"},
};

// Devices of the other family that are never built.
const char *const kSkipped[] = {"azq201", "azq202", "azq203"};

bool skipped(const char *device) {
  for (const char *s : kSkipped)
    if (!strcmp(device, s)) return true;
  return false;
}

// Any value but 1 reads as C99. It is used only for KOR compiles, whose std is 1 or 2.
const char *stdName(int std) {
  return std == 1 ? "C90" : "C99";
}

void fail(TsuiteCase *tc, const char *message, const char *output) {
  tsuite_addTestFail(tc, "build test", message, output);
}

// Null when the path is unknown or no file is there, so that a missing driver is told apart from
// one that fails to start.
const char *driverPath(BuildKind kind) {
  const char *p = getDriverPath(kind == BUILD_ASM ? DRV_KORAS : DRV_QV8CC);
  return p && osdep_exists(p) ? p : nullptr;
}

// The caller owns the returned vector until st_run consumes it. Extra arguments come last, after
// input and output names.
Vector *buildCommand(BuildTest *t, const char *driver) {
  Vector *args = vec_newDefault();
  StFile file = t->kind == BUILD_ASM ? ST_FILE_ASM : ST_FILE_C;
  vec_add(args, driver);
  vec_add(args, "-v");
  if (t->kind == BUILD_OLM_C) {
    vec_add(args, cache_sprintf("-mcpu=%s", t->device));
    vec_add(args, st_testFile(file));
    vec_add(args, cache_sprintf("-o%s", t->out));
  } else {
    vec_add(args, "-v");
    // The assembler driver gets no -std option.
    if (t->kind == BUILD_KOR_C) vec_add(args, t->std == 1 ? "-std=c90" : "-std=c99");
    vec_add(args, cache_sprintf("-mcpu=%s", t->device));
    // Only the FAM_KOR18 family is given a ROM range. This is why the family is stored in the test
    // and not just the kind.
    if (t->family == FAM_KOR18) vec_add(args, "-mrom=default,0-100");
    vec_add(args, cache_sprintf("-o%s", t->out));
    vec_add(args, st_testFile(file));
  }
  if (t->mode == CMD_APPEND)
    for (const char *a : t->extra)
      vec_add(args, a);
  return args;
}

// Adds a failure for any nonzero status and returns nothing. A check that goes on afterwards has
// to look at tc->failType to learn the outcome.
void defaultCheck(TsuiteCase *tc, BuildTest *t, int status, const char *output) {
  if (status == 0) return;
  const char *msg = t->kind == BUILD_ASM ? cache_sprintf("failed to assemble for %s", t->device)
                    : t->kind == BUILD_OLM_C
                        ? cache_sprintf("failed to compile for %s", t->device)
                        : cache_sprintf("failed %s compile for %s", stdName(t->std), t->device);
  fail(tc, msg, output);
}

// Shared by all the compile and assembly cases; what differs between them lies in the BuildTest
// behind tc->data.
void runBuild(TsuiteCase *tc) {
  BuildTest *t = (BuildTest *)tc->data;
  const char *driver = driverPath(t->kind);
  if (!driver) return fail(tc, kKindTexts[t->kind].missing, nullptr);
  Vector *args = buildCommand(t, driver);
  StFile file = t->kind == BUILD_ASM ? ST_FILE_ASM : ST_FILE_C;
  // Recorded before the run because st_run destroys args, and so that the detail is there even
  // when the program cannot be started.
  tsuite_addTestDetail(tc, cache_sprintf("\ncommand line: %s\n-> test file (%s) contents:\n%s\n",
                                         st_commandLine(args), st_testFile(file),
                                         st_testFileListing(file)));
  const char *output;
  int status = st_run(args, &output);
  if (status < 0) return fail(tc, kKindTexts[t->kind].noExec, nullptr);
  (t->check ? t->check : defaultCheck)(tc, t, status, output);
}

// ---- predefined macros and search paths ----

// A line "#define <name>" with the whole name, at a line start.
bool definesName(const std::string &text, const char *name) {
  // The character after the name decides. Looking for "__QV" in "#define __QV8__ 1" finds the key,
  // but the next character is '8', so the match is refused and the search goes on. The end of the
  // text counts as a line end.
  std::string key = std::string("#define ") + name;
  for (size_t p = 0; (p = text.find(key, p)) != std::string::npos; p += key.size()) {
    char after = p + key.size() < text.size() ? text[p + key.size()] : '\n';
    if ((p == 0 || text[p - 1] == '\n') &&
        (after == ' ' || after == '\t' || after == '\n' || after == '\r'))
      return true;
  }
  return false;
}

// A file that cannot be opened gives an empty string, the same as an empty file; callers that care
// must test for existence themselves.
std::string fileText(const char *path) {
  std::string r;
  if (FILE *f = fopen(path, "rb")) {
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, f)) > 0)
      r.append(buf, n);
    fclose(f);
  }
  return r;
}

// Does not stop at the first failure: a bad status, each missing macro and each missing directory
// add their own entry to the case.
void qvpreCheck(TsuiteCase *tc, BuildTest *t, int status, const char *output) {
  defaultCheck(tc, t, status, output);
  std::string text = output;
  // The macro list may arrive on standard output, in the -o file or in that name with ".i" added,
  // so all three are joined before the search. Absent files add nothing.
  if (!osdep_isDir(t->out)) text += fileText(t->out);
  text += fileText(cache_concat(t->out, ".i"));
  const char *macros = cache_sprintf("failed predefined macros for %s", t->device);
  if (!definesName(text, "__QV8__"))
    fail(tc, macros, cache_sprintf("__QV8__ not defined\n%s", output));
  if (!definesName(text, "__QV")) fail(tc, macros, cache_sprintf("__QV not defined\n%s", output));
  const char *paths = cache_sprintf("failed include search path for %s", t->device);
  const std::string start = "#include <...> search starts here:";
  size_t p = text.find(start);
  if (p == std::string::npos) return fail(tc, paths, "no include search path found\n");
  // p stands on the newline before the line to be read, and q on the one after it. Setting p to q
  // moves on by one line, and npos in q ends the loop after the last line.
  for (p = text.find('\n', p); p != std::string::npos && p + 1 < text.size();) {
    size_t q = text.find('\n', p + 1);
    std::string line = text.substr(p + 1, q == std::string::npos ? std::string::npos : q - p - 1);
    p = q;
    const char *dir = cache_trim(line.c_str());
    if (cache_hasPrefix(dir, "End of search list")) break;
    // Blank lines are passed over; every other line up to the end marker must name an existing
    // directory.
    if (*dir && !osdep_isDir(dir))
      fail(tc, paths, cache_sprintf("include search path does not exists: %s", dir));
  }
}

// ---- libraries ----

bool sameBytes(const char *a, const char *b) {
  std::string x = fileText(a), y = fileText(b);
  // Existence is tested as well because two missing files would both read as empty and compare
  // equal.
  return osdep_exists(a) && osdep_exists(b) && x == y;
}

// Runs the archiver with key and library (and the member, when given) in
// the current directory; records the command line.
int runArchiver(TsuiteCase *tc, const char *key, const char *lib, const char *member,
                const char **output) {
  // When the archiver is missing *output is left unset, so a caller must test for a negative
  // status before reading it.
  const char *ar = st_binProgram("qv8-ar");
  if (!ar) return -1;
  Vector *args = vec_newDefault();
  vec_add(args, ar);
  vec_add(args, key);
  vec_add(args, lib);
  if (member) vec_add(args, member);
  tsuite_addTestDetail(tc, cache_sprintf("\ncommand line: %s\n", st_commandLine(args)));
  int status = st_run(args, output);
  return status;
}

// Takes the p-code file through an archive and back. With an output name ending in "qvtest", the
// module qvtest.p1 goes into qvtest.a, is renamed to qvtest_orig.p1, is extracted again as
// qvtest.p1, and the two are compared.
void libCheck(TsuiteCase *tc, BuildTest *t, int status, const char *output) {
  defaultCheck(tc, t, status, output);
  // A failed compile leaves nothing to archive.
  if (tc->failType) return;
  const char *created = cache_sprintf("failed library creation for %s", t->device);
  // The p-code file, under either of its extensions.
  const char *ext = ".qvfront";
  const char *pcode = cache_concat(t->out, ext);
  if (!osdep_exists(pcode)) {
    ext = ".p1";
    pcode = cache_concat(t->out, ext);
  }
  if (!osdep_exists(pcode))
    return fail(tc, created, cache_sprintf("no p-code file %s.qvfront", t->out));
  const char *lib = cache_pathJoin(st_tempDir(), cache_sprintf("%s.a", cache_basename(t->out)));
  // Removes a library left by an earlier device, since the name is the same for all of them and
  // "-r" would otherwise add to the old one.
  unlink(lib);
  const char *arOut;
  int st = runArchiver(tc, "-r", lib, pcode, &arOut);
  if (st < 0) return fail(tc, "could not execute librarian", nullptr);
  if (st != 0) return fail(tc, created, arOut);
  // A zero exit status is not enough; the file must also be recognised as a p-code library.
  if (fileid_is_library(lib) != 2)
    return fail(tc, created, cache_sprintf("%s holds no p-code library", lib));
  const char *orig = cache_sprintf("%s_orig%s", t->out, ext);
  // Moved out of the way so that the file found after extraction can only have come from the
  // library.
  if (rename(pcode, orig) != 0) return fail(tc, created, cache_sprintf("could not move %s", pcode));
  char *cwd = osdep_getcwd();
  char *dir = osdep_dirname(pcode);
  // The archiver extracts into the current directory, so the program has to stand where the module
  // was. A directory that cannot be entered is reported like an archiver that did not start.
  if (!cwd || !dir || chdir(dir) != 0)
    st = -1;
  else
    st = runArchiver(tc, "-x", lib, nullptr, &arOut);
  // Going back comes before any return, because later tests share the working directory.
  if (cwd && chdir(cwd) != 0) st = -1;
  free(cwd);
  free(dir);
  if (st < 0) return fail(tc, "could not execute librarian", nullptr);
  if (st != 0) return fail(tc, cache_sprintf("failed library extraction for %s", t->device), arOut);
  if (!sameBytes(pcode, orig))
    return fail(tc, cache_sprintf("failed to extract from library for %s", t->device), nullptr);
  unlink(pcode);
  unlink(orig);
  unlink(lib);
}

// ---- the lists ----

BuildTest *newTest(int family, const char *device, int std, BuildKind kind) {
  // The empty braces zero the plain members, so check starts as null and selects defaultCheck
  // unless a builder sets it.
  BuildTest *t = new BuildTest{};
  t->family = family;
  t->device = cache_string(device);
  t->std = std;
  t->kind = kind;
  t->mode = CMD_BUILT;
  t->out = cache_pathJoin(st_tempDir(), "qvtest");
  return t;
}

// The listed devices of the families in mask (FAM_* bits), skipped ones
// left out.
std::vector<const char *> listedDevices(int families) {
  // Stays empty when the device list cannot be read. The per-device builders then add no cases,
  // and the failure is left to runDeviceSupport to report.
  std::vector<const char *> r;
  Vector *list = getDeviceList(DEV_ALL);
  for (uint32_t i = 0; list && i < vec_size(list); i++) {
    const char *d = (const char *)vec_elementAt(list, i);
    if (!skipped(d) && (option_DeviceType(d) & families)) r.push_back(d);
  }
  if (list) vec_destroy(list);
  return r;
}

// nameFmt must hold exactly one %s, for the device name. The family is asked for again per device,
// since the mask may cover two families.
void addPerDevice(Tsuite *suite, int families, int std, BuildKind kind, const char *nameFmt) {
  for (const char *d : listedDevices(families))
    st_add(suite, "build", cache_sprintf(nameFmt, d), runBuild,
           newTest(option_DeviceType(d), d, std, kind));
}

void runDeviceSupport(TsuiteCase *tc) {
  Vector *list = getDeviceList(DEV_ALL);
  // Null means the list could not be processed, while an empty list was read but names no device;
  // each gets its own text.
  if (!list) return fail(tc, "failed device list", "Could not process deviceSupport.xml");
  if (vec_size(list) == 0) fail(tc, "failed device list", "Could not find any supported devices");
  vec_destroy(list);
}

} // namespace

void stBuild_devicesupport(Tsuite *suite) {
  st_add(suite, "build", "deviceSupport.xml file exists and can be read", runDeviceSupport,
         nullptr);
}

void stBuild_assembleKOR(Tsuite *suite) {
  addPerDevice(suite, FAM_KOR | FAM_KOR18, 0, BUILD_ASM, "assemble for device %s");
}

void stBuild_C90KOR(Tsuite *suite) {
  addPerDevice(suite, FAM_KOR | FAM_KOR18, 1, BUILD_KOR_C, "C90 compile for device %s");
}

void stBuild_C99KOR(Tsuite *suite) {
  addPerDevice(suite, FAM_KOR | FAM_KOR18, 2, BUILD_KOR_C, "C99 compile for device %s");
}

void stBuild_QVPRE(Tsuite *suite) {
  struct Row {
    const char *device;
    int std;
    const char *name;
  } const kRows[] = {
      {"16t101", 2, "Check macros & search paths for %s"},
      {"16t202", 2, "Check macros & search paths for %s"},
      {"16t303", 2, "Check macros & C99 search paths for %s"},
      {"16t303", 1, "Check macros & C90 search paths for %s"},
      {"18t404", 2, "Check macros & C99 search paths for %s"},
      {"18t404", 1, "Check macros & C90 search paths for %s"},
      {"azw500", 2, "Check macros & search paths for %s"},
  };
  for (const Row &r : kRows) {
    int family = option_DeviceType(r.device);
    // The family picks the command form. For an OLM device std plays no part, because buildCommand
    // adds no -std option there.
    BuildTest *t = newTest(family, r.device, r.std, family == FAM_OLM ? BUILD_OLM_C : BUILD_KOR_C);
    t->mode = CMD_APPEND;
    // -E with -dM prints the macro definitions and -Wp,-v the include search list, the two things
    // qvpreCheck looks for.
    t->extra = {"-dM", "-Wp,-v", "-E"};
    t->check = qvpreCheck;
    st_add(suite, "build", cache_sprintf(r.name, r.device), runBuild, t);
  }
}

void stBuild_lib(Tsuite *suite) {
  for (const char *d : {"16t101", "16t202", "16t303", "18t404"}) {
    BuildTest *t = newTest(option_DeviceType(d), d, 2, BUILD_KOR_C);
    t->mode = CMD_APPEND;
    // Stops before linking, so that a module is left for libCheck to archive.
    t->extra = {"-c"};
    t->check = libCheck;
    st_add(suite, "build",
           cache_sprintf("Ensure objects can be added to/removed from libraries for %s", d),
           runBuild, t);
  }
}

void stBuild_OLM(Tsuite *suite) {
  addPerDevice(suite, FAM_OLM, 0, BUILD_OLM_C, "compile for device %s");
}

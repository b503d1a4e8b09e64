// kor-as, the gcc-style driver for assembly-only builds of KOR devices:
// qv8-cc's option rows marked for the assembler, three rows of its own,
// and qv8 started with the C run-time start-up, library and macros off.
#include <cstdlib>
#include <cstring>

#include "alert.h"
#include "cmdline.h"
#include "debug.h"
#include "devices.h"
#include "fileid.h"
#include "hash.h"
#include "options.h"
#include "options_process.h"
#include "osdep.h"
#include "strcache.h"
#include "vector.h"

#ifndef KORAS_BUILD_DATE
#define KORAS_BUILD_DATE __DATE__
#endif

// Turns an assembler command line into a qv8 argument vector. cmdline_driver calls koras_process,
// which settles the family first, because the head of the vector and the handlers depend on it.
// The shared engine is then started with overrideRows, so the version and device-list queries are
// answered from inside the translation and end the process there. Input files go through
// fileHandler to argHandler, which records the source kinds in option_state for the finalisation.
// Fixed assembly switches follow the translated options.
void cleanup(int status) {
  db_zipFinish();
  exit(status);
}

static int printBanner(int, const char *, Vector *, Vector *, uint32_t) {
  alert_raw("OBRIN QV8 KOR(R) Assembler V%u.%u", 2u, 40u);
  alert_raw("Build date: %s", KORAS_BUILD_DATE);
  exit(0);
}

static int printKorDevices(int, const char *, Vector *, Vector *, uint32_t) {
  Vector *list = getDeviceList(DEV_KOR_ANY);
  devices_print(list);
  if (list) vec_destroy(list);
  cleanup(0);
}

// Each row replaces the whole gcc_options row of the same name, flags included. Those rows lack
// OPT_AS, so without the replacement the OPT_AS mask would disable --version, -c and
// -mprint-devices here.
static const gcc_option overrideRows[] = {
    {OPT_COMMON | OPT_AS, "--version", nullptr, "Display version and immediately exit",
     printBanner},
    {OPT_COMMON | OPT_AS, "-c", nullptr, "Assemble to object file", option_compileHandler},
    {OPT_COMMON | OPT_AS, "-mprint-devices", nullptr, "List supported devices", printKorDevices},
};

// The default handler: no C or p-code sources; options without a row are
// dropped (the engine warns about them).
static int fileHandler(int family, const char *arg, Vector *out, Vector *args, uint32_t index) {
  if (arg[0] == '-') return 0;
  if (fam_isKor(family) && !fileid_is_asm(arg) &&
      (fileid_testKindBit1(fileid(arg)) || fileid_is_qvfront(arg)))
    alert_num(894, arg);
  return argHandler(family, arg, out, args, index);
}

static Vector *koras_process(Vector *args) {
  if (!args) return nullptr;
  int family = FAM_NONE;
  bool deviceSeen = false, version = false, callgraph = false;
  for (uint32_t i = 0; i < vec_size(args); i++) {
    const char *a = static_cast<const char *>(vec_elementAt(args, i));
    if (!deviceSeen && (cache_hasPrefix(a, "-mmcu") || cache_hasPrefix(a, "-mcpu") ||
                        cache_hasPrefix(a, "-mprocessor"))) {
      family = option_DeviceType(a);
      deviceSeen = true;
    } else if (cache_hasPrefix(a, "--version")) {
      // A bare --version names no device, so KOR is assumed; otherwise options_startKor would be
      // skipped and no qv8 path would head the vector.
      family = FAM_KOR;
      version = true;
      break;
    }
    if (cache_hasPrefix(a, "-mcallgraph")) callgraph = true;
  }
  if (family == FAM_OLM) alert_num(2043);
  Vector *result = vec_newDefault();
  if (fam_isKor(family)) {
    options_startKor(result, version);
    // Added to args, not to result, so that valueHandler turns it into "--callgraph=std" and sets
    // callgraphGiven, which keeps finaliseKor from adding "--callgraph=none".
    if (!callgraph) vec_add(args, cache_string("-mcallgraph=std"));
  }
  HashTable *overrides = hash_new(127, hash_strHash, hash_strCmp);
  for (const gcc_option &r : overrideRows)
    hash_insert(overrides, r.name, &r);
  options_initialize(gcc_options, OPT_AS, overrides);
  // The engine has copied the rows it needs, so the table can go.
  hash_destroy(overrides);
  Vector *t = options_handler(args, family, nullptr, true, fileHandler);
  vec_addAll(result, t);
  vec_destroy(t);
  static const char *const assemblyOnly[] = {
      "--runtime=-clear", "--runtime=-init",  "--runtime=-clib",    "--runtime=+no_startup",
      "--runtime=-cinc",  "--runtime=-clink", "--runtime=-cmacros", "-D__KORAS"};
  for (const char *a : assemblyOnly)
    option_add(result, a);
  vec_add(result, cache_sprintf("-D__KORAS_VERSION=%d", 2400));
  vec_add(result, cache_sprintf("-L-ver=QV8^KOR(R)^Assembler##%s#V%d.%d", "", 2, 40));
  // 2043 when a device was named but gave no KOR family, 2042 when none was named.
  if (!fam_isKor(family)) alert_num(deviceSeen ? 2043 : 2042);
  if (!option_state.fixupGiven) option_add(result, "-L--fixupoverflow=lstwarn");
  options_endKor(result);
  options_stopOnErrors();
  return result;
}

int main(int argc, char **argv) {
  osdep_installSignals();
  return cmdline_driver(argc, argv, koras_process, CMDLINE_CMDFILE_ALWAYS, &option_state.verbosity);
}

// qv8-cc's translation of its command line: the family decision, the
// child (qv8 for KOR devices, olm-gcc for OLM devices) and the arguments
// added around the translated options.
#include "options_process.h"

#include <cstring>
#include <initializer_list>

#include "alert.h"
#include "devices.h"
#include "fileid.h"
#include "machdep.h"
#include "options.h"
#include "strcache.h"
#include "vector.h"

int argHandler(int family, const char *arg, Vector *out, Vector *, uint32_t) {
  if (fam_isKor(family) && arg[0] != '-') {
    FileKind kind = fileid(arg);
    OptionState &s = option_state;
    if (fileid_testKindBit1(kind)) s.cSeen = true;
    if (fileid_is_asm_fid(kind)) {
      s.asmSeen = true;
      if (kind & FK_SX) s.preAsmSeen = true;
    }
  }
  option_add(out, arg);
  return 0;
}

// Starts a KOR child's argument vector: its path, "--qv8cc", "-q" (not in
// version mode) and "--opt=none"; sets the message layouts.
void options_startKor(Vector *result, bool version) {
  vec_add(result, devices_requireProgram(TREE_KOR, "qv8"));
  option_add(result, "--qv8cc");
  if (!version) option_add(result, "-q");
  option_add(result, "--opt=none");
  option_setKorFormats();
}

void options_endKor(Vector *result) {
  const OptionState &s = option_state;
  if (!s.errFormatGiven) vec_add(result, cache_sprintf("--errformat=%s", option_errFormat));
  if (!s.warnFormatGiven) vec_add(result, cache_sprintf("--warnformat=%s", option_warnFormat));
  if (!s.msgFormatGiven) vec_add(result, cache_sprintf("--msgformat=%s", option_msgFormat));
}

// A translation that counted an error starts no child.
void options_stopOnErrors(void) {
  if (alert_errorsOccurred()) cleanup(1);
}

static void translate(Vector *result, Vector *args, int family) {
  options_initialize(gcc_options, OPT_CC, nullptr);
  Vector *t = options_handler(args, family, nullptr, true, argHandler);
  vec_addAll(result, t);
  vec_destroy(t);
}

// The family from the votes of the device-pack and device options.
static int decideFamily(Vector *args, bool *version, bool *deviceSeen) {
  int pack = FAM_NONE, device = FAM_NONE;
  for (uint32_t i = 0; i < vec_size(args); i++) {
    const char *a = static_cast<const char *>(vec_elementAt(args, i));
    if (cache_hasPrefix(a, "-mdfp")) {
      if (int v = option_DFPType(a)) pack = v;
    } else if (cache_hasPrefix(a, "-mmcu") || cache_hasPrefix(a, "-mcpu") ||
               cache_hasPrefix(a, "-mprocessor")) {
      *deviceSeen = true;
      if (int v = option_DeviceType(a)) device = v;
    } else if (cache_hasPrefix(a, "--version")) {
      *version = true;
      return pack == FAM_OLM ? FAM_OLM : FAM_KOR;
    }
  }
  if (fam_isKor(device)) return pack == FAM_OLM ? FAM_OLM : device;
  if (device == FAM_OLM) return pack == FAM_KOR ? FAM_KOR : FAM_OLM;
  return pack;
}

Vector *options_process(Vector *args) {
  if (!args) return nullptr;
  bool version = false, deviceSeen = false;
  int family = decideFamily(args, &version, &deviceSeen);
  Vector *result = vec_newDefault();
  if (fam_isKor(family)) {
    options_startKor(result, version);
    translate(result, args, family);
    options_endKor(result);
    options_stopOnErrors();
  } else if (family == FAM_OLM) {
    vec_add(result, devices_requireProgram(TREE_OLM, "olm-gcc"));
    translate(result, args, family);
    for (const char *d : {"-D__QV", "-D__QV8", "-D__QV__", "-D__QV8__"})
      option_add(result, d);
    vec_add(result, cache_sprintf("-D__QV8_VERSION=%d", 2400));
    options_stopOnErrors();
    if (option_state.printBuiltins) machdep_printBuiltins();
  } else {
    translate(result, args, family);
    alert_num(deviceSeen ? 2043 : 2042);
  }
  return result;
}

// qv8-ar, the gcc-style archiver driver: decides from the target and the
// first recognised input whether the archive is the KOR toolchain's (qvarc,
// with its own key letters) or the OLM family's (olm-ar, unchanged), and
// translates the ar-style keys through the shared option engine.
#include <cstdlib>
#include <cstring>
#include <initializer_list>

#include "alert.h"
#include "cmdline.h"
#include "debug.h"
#include "devices.h"
#include "fileid.h"
#include "options.h"
#include "osdep.h"
#include "strcache.h"
#include "vector.h"

void cleanup(int status) {
  db_zipFinish();
  exit(status);
}

namespace {

// ar's operation letters and qvarc's letter for each.
const struct {
  char ar, qvarc;
} keyLetters[] = {{'d', 'd'}, {'m', 'o'}, {'p', 'm'}, {'r', 'r'}, {'t', 's'}, {'x', 'x'}};

char qvarcKey(char ar) {
  for (const auto &k : keyLetters)
    if (k.ar == ar) return k.qvarc;
  return 0;
}

// The index of the key word: the first argument that is not one of this
// program's own options; -1 when there is none.
int64_t keyIndex = -1;

int64_t findKeyWord(Vector *args) {
  for (uint32_t i = 0; i < vec_size(args); i++) {
    const char *a = static_cast<const char *>(vec_elementAt(args, i));
    if (cache_hasPrefix(a, "--target")) {
      if (!strchr(a, '=')) i++;
      continue;
    }
    if (!cache_hasPrefix(a, "--") && strcmp(a, "-v") != 0) return i;
  }
  return -1;
}

// A key letter is translated where it stands as the key or as an option;
// a member or archive named like a key ("m") is a file and passes
// unchanged.
int keyHandler(int family, const char *arg, Vector *out, Vector *, uint32_t index) {
  char letter = arg[0] == '-' ? arg[1] : arg[0];
  bool key = arg[0] == '-' || static_cast<int64_t>(index) == keyIndex;
  if (fam_isKor(family) && key)
    vec_add(out, cache_sprintf("%c", qvarcKey(letter)));
  else
    option_add(out, arg);
  return 0;
}

int debugHandler(int, const char *arg, Vector *, Vector *, uint32_t) {
  if (cache_hasPrefix(arg, "--nodel")) osdep_keepTemps(1);
  return 0;
}

int verboseHandler(int, const char *arg, Vector *out, Vector *, uint32_t) {
  option_state.verbosity++;
  option_add(out, arg);
  return 0;
}

int targetHandler(int, const char *arg, Vector *, Vector *args, uint32_t index) {
  return !strchr(arg, '=') && index + 1 < vec_size(args) ? 1 : 0;
}

constexpr uint64_t CC = OPT_CC;
const gcc_option archiverRows[] = {
    {OPT_HIDDEN | OPT_JOINED | CC, "--qvdebug", nullptr, "turns on qv debug features",
     debugHandler},
    {OPT_HIDDEN | OPT_JOINED | CC, "--nodel", nullptr, "don't delete temporary files",
     debugHandler},
    {CC, "-d", nullptr, "delete modules", keyHandler},
    {CC, "d", nullptr, "delete modules", keyHandler},
    {CC, "-m", nullptr, "re-order modules", keyHandler},
    {CC, "m", nullptr, "re-order modules", keyHandler},
    {CC, "-p", nullptr, "list modules", keyHandler},
    {CC, "p", nullptr, "list modules", keyHandler},
    {CC, "-r", nullptr, "replace modules", keyHandler},
    {CC, "r", nullptr, "replace modules", keyHandler},
    {CC, "-t", nullptr, "list modules with symbols", keyHandler},
    {CC, "t", nullptr, "list modules with symbols", keyHandler},
    {CC, "-x", nullptr, "extract modules", keyHandler},
    {CC, "x", nullptr, "extract modules", keyHandler},
    {CC, "-v", nullptr, "turn on verbose messages", verboseHandler},
    {OPT_SEPARATE | CC, "--target", nullptr, "specify target device", targetHandler},
    {OPT_JOINED | CC, "--target", nullptr, "specify target device", targetHandler},
    {0, nullptr, nullptr, nullptr, nullptr},
};

// The family a target name selects, or 0.
int targetFamily(const char *name) {
  if (cache_hasPrefixNoCase(name, "az") || cache_hasPrefixNoCase(name, "olm")) return FAM_OLM;
  int f = option_DeviceType(cache_sprintf("=%s", name));
  return f == FAM_OLM ? FAM_NONE : f;
}

// The family of an existing input file, or 0.
int fileFamily(const char *name) {
  if (!osdep_exists(name)) return FAM_NONE;
  FileKind kind = fileid(name);
  for (FileKind k : {0x40ull, 0x10020ull, 0x6010ull, 0x2010ull, 0x4010ull})
    if (fileid_isKind(kind, k)) return FAM_KOR_ANY;
  return fileid_isKind(kind, 0x8010) ? FAM_OLM : FAM_NONE;
}

int decideFamily(Vector *args) {
  bool pending = false;
  for (uint32_t i = 0; i < vec_size(args); i++) {
    const char *a = static_cast<const char *>(vec_elementAt(args, i));
    if (pending) {
      pending = false;
      if (int f = targetFamily(a)) return f;
    }
    if (cache_hasPrefix(a, "--target")) {
      const char *eq = strchr(a, '=');
      if (!eq) {
        pending = true;
        continue;
      }
      if (int f = targetFamily(eq + 1)) return f;
      alert_num(1195, "--target");
      pending = true;
      continue;
    }
    if (a[0] == '-' || strlen(a) == 1) continue;
    if (int f = fileFamily(a)) return f;
  }
  return FAM_OLM;
}

// qvarc reads a key word of several letters as a key and subkeys, and the
// next word as a symbol: a combined ar key ("rcs") keeps only its
// operation, and any other key word is refused.
// A key written with a dash ("-rcs") reaches its row through the engine's
// two-letter lookup.
void reduceKeyWord(Vector *args) {
  if (keyIndex < 0) return;
  uint32_t i = static_cast<uint32_t>(keyIndex);
  const char *a = static_cast<const char *>(vec_elementAt(args, i));
  if (a[0] == '-' || strlen(a) == 1) return;
  bool ok = qvarcKey(a[0]) && strspn(a + 1, "cusv") == strlen(a + 1);
  if (!ok) {
    alert_num(1195, a);
    cleanup(1);
  }
  if (strchr(a + 1, 'v')) option_state.verbosity++;
  vec_setAt(args, cache_strn(a, 1), i);
}

Vector *options_process(Vector *args) {
  if (!args) return nullptr;
  int family = decideFamily(args);
  Vector *result = vec_newDefault();
  options_initialize(archiverRows, OPT_CC, nullptr);
  keyIndex = findKeyWord(args);
  if (fam_isKor(family)) {
    vec_add(result, devices_requireProgram(TREE_KOR, "qvarc"));
    option_setKorFormats();
    reduceKeyWord(args);
  } else {
    vec_add(result, devices_requireProgram(TREE_OLM, "olm-ar"));
  }
  Vector *t = options_handler(args, family, nullptr, false, nullptr);
  vec_addAll(result, t);
  vec_destroy(t);
  return result;
}

} // namespace

int main(int argc, char **argv) {
  osdep_installSignals();
  return cmdline_driver(argc, argv, options_process, CMDLINE_CMDFILE_AUTO, &option_state.verbosity);
}

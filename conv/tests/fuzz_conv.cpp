// Fuzz target for the converter's readers: every input goes through the
// CMF input, the symbol-file reader, the symbolic-debug reader, the Intel
// HEX and S-record readers, the COFF reader and dump and the UBROF dump.
// A fatal message unwinds to here (qvcv_unwind), and the process-wide
// state of every module is reset before each reader.  Built with libFuzzer
// by clang, and run over mutated seeds by conv_fuzz_smoke.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "alert.h"
#include "cmfin.h"
#include "coff.h"
#include "conv.h"
#include "image.h"
#include "model.h"
#include "sdb.h"
#include "sets.h"
#include "talzen.h"
#include "ubrof.h"

namespace {

struct Unwind {};

[[noreturn]] void unwind(int) {
  throw Unwind{};
}

void quiet(const char *) {}

std::string dir;

void setUp() {
  if (!dir.empty()) return;
  char tmpl[] = "/tmp/qvconvfuzzXXXXXX";
  dir = mkdtemp(tmpl) ? tmpl : "/tmp";
  qvcv_unwind = unwind;
  alert_setOutputHook(quiet);
  set_maxerrors(0xFFFFFFFFu);
  if (!freopen("/dev/null", "w", stdout)) return;
}

void reset() {
  qvcv_model_init();
  qvcv_settings_init();
  set_add(qvcv_opt.code_spaces, reinterpret_cast<void *>(uintptr_t(0)));
  set_add(qvcv_opt.data_spaces, reinterpret_cast<void *>(uintptr_t(1)));
  sdb_reset();
  talzen_reset();
}

template <class F> void guarded(const std::string &path, F f) {
  reset();
  FILE *in = fopen(path.c_str(), "rb");
  if (!in) return;
  try {
    f(in);
  } catch (const Unwind &) {
  }
  fclose(in);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  setUp();
  std::string path = dir + "/f.sdb";
  if (FILE *f = fopen(path.c_str(), "wb")) {
    fwrite(data, 1, size, f);
    fclose(f);
  }
  guarded(path, [&](FILE *in) { process_cmf_segments(in, path.c_str()); });
  guarded(path, [&](FILE *in) { talzen_read(in, path.c_str()); });
  guarded(path, [&](FILE *) { sdb_read((dir + "/f.obj").c_str()); });
  guarded(path, [&](FILE *in) { qvcv_ihex_read(in, path.c_str()); });
  guarded(path, [&](FILE *in) { qvcv_s19_read(in, path.c_str()); });
  guarded(path, [&](FILE *in) { tcoff_read(in, path.c_str()); });
  guarded(path, [&](FILE *in) { tcoff_dump(in); });
  guarded(path, [&](FILE *in) { qvcv_ubrof_dump(in); });
  return 0;
}

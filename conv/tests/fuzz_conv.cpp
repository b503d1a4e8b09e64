// Fuzz target for the converter's readers: every input goes through the
// CMF input, the symbol-file reader, the symbolic-debug reader, the Intel
// HEX and S-record readers, the COFF reader and dump, the UBROF dump, the
// ELF dump of the whole file and each DWARF section dumper on the raw
// bytes (the information dump with a fixed abbreviation table).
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
#include "dwarf.h"
#include "dwarfenc.h"
#include "elf.h"
#include "image.h"
#include "model.h"
#include "osdep.h"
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
  if (mkdtemp(tmpl)) {
    osdep_registerTempDir(tmpl); // removed at exit
    dir = tmpl;
  } else {
    dir = "/tmp";
  }
  qvcv_unwind = unwind;
  alert_setOutputHook(quiet);
  set_maxerrors(0xFFFFFFFFu);
  dwarf_dump_err = fopen("/dev/null", "w");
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
  guarded(path, [&](FILE *in) { elf_dump(in); });
  // The section dumpers on the raw bytes.  The abbreviation table: a unit
  // with children and a variable with every form class the dump reads.
  static const uint8_t abbrev[] = {1,    0x11, 1,    0x03, 0x08, 0x25, 0x0e, 0x13, 0x05,
                                   0x11, 0x01, 0,    0,    2,    0x34, 0,    0x03, 0x08,
                                   0x49, 0x13, 0x02, 0x0a, 0x1c, 0x06, 0x3f, 0x0c, 0x0b,
                                   0x0f, 0x3a, 0x0d, 0x3b, 0x16, 0,    0,    0};
  static const uint8_t str[] = "a\0bc";
  guarded(path, [&](FILE *) {
    bool ok;
    dwarf_info_dump(data, size, abbrev, sizeof abbrev, str, sizeof str, &ok);
    dwarf_abbrev_dump(data, size);
    dwarf_line_dump(data, size);
    dwarf_frame_dump(data, size, 4);
    dwarf_pubnames_dump(data, size);
    dwarf_aranges_dump(data, size);
    dwarf_macinfo_dump(data, size);
    dwarf_loc_dump(data, size, 4);
    dwarf_ranges_dump(data, size, 8);
    dwarf_str_dump(data, size);
  });
  return 0;
}

// A short, deterministic run of the converter's fuzz target: well-formed
// seeds of every reader's format (a CMF file from the CMF writer, a symbol
// file, a symbolic-debug file, Intel HEX, S-records, a COFF file from the
// COFF writer, a UBROF file), each cut at every length and put through
// byte flips, insertions and deletions from a fixed random sequence.  Any
// crash, hang or sanitizer report fails it.
// Usage: conv_fuzz_smoke [rounds [corpus-directory]]
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "cmf.h"
#include "coff.h"
#include "conv.h"
#include "model.h"
#include "sets.h"

// Defined by the fuzz target and called directly here, so no fuzzing engine is needed. The C
// linkage must match the definition or the two won't link.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size);

typedef std::string Bytes;

// Appends by count, so zero bytes in binary formats survive. A file that can't be opened gives an
// empty string, just as an empty file does.
static Bytes readAll(const char *path) {
  Bytes b;
  if (FILE *f = fopen(path, "rb")) {
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, f)) > 0)
      b.append(buf, n);
    fclose(f);
  }
  return b;
}

static Bytes cmfSeed() {
  cmf_load(nullptr);
  cmf_add_psect({"p.obj", "text", "CODE", 0, 0x10, 0x10, 8, 2, 2, nullptr, nullptr});
  cmf_add_psect({"p.obj", "bss", "BANK0", 1, 0x20, 0x20, 4, 1, 1, nullptr, nullptr});
  cmf_add_segment({"code", 0, 0, 0, 0x40, 2});
  cmf_add_symbol({"_main", 0x10, 0, "CODE", 0, "text", "m.c"});
  cmf_add_symbol({"_x", 0x20, 0, "ABS", 1, "-", "m.c"});
  cmf_add_dabs({"_x", 1, 0x20, 1});
  cmf_add_line({"p.obj", "m.c", 3, 0x10, "text", "CODE"});
  cmf_add_split("text", "bss");
  char name[] = "/tmp/qvconvseedXXXXXX";
  // mkstemp fills in the X's in place, so the name has to be a writable array. The descriptor is
  // closed at once because cmf_write takes a path.
  close(mkstemp(name));
  cmf_write(name);
  Bytes b = readAll(name);
  unlink(name);
  return b;
}

static Bytes coffSeed() {
  qvcv_model_init();
  qvcv_settings_init();
  set_add(qvcv_opt.code_spaces, reinterpret_cast<void *>(uintptr_t(0)));
  set_add(qvcv_opt.data_spaces, reinterpret_cast<void *>(uintptr_t(1)));
  qvcv_opt.processor_name = "18T4520";
  qvcv_opt.processor_words[0] = "4520";
  qvcv_opt.processor_words[1] = "KOR18";
  qvcv_opt.processor_word_count = 2;
  const uint8_t code[] = {1, 2, 3, 4, 5, 6, 7, 8};
  add_data(0x100, sizeof code, code, 0);
  uint32_t m = module_index("start.as");
  qvcv_symbol s{};
  s.sym_module = m;
  s.sym_value = 0x100;
  // At 20 characters this exceeds the eight that a COFF symbol entry holds inline.
  s.sym_name = "a_rather_long_symbol";
  add_symbol(&s);
  qvcv_line l{};
  l.ln_module = m;
  l.ln_low = 0x102;
  l.ln_line = 4;
  l.ln_kind = 2;
  add_line(&l);
  // These steps work on the data and line added above, so they follow the adds and precede
  // tcoff_write, which takes its content from the global model.
  map_data_list_to_segments();
  qvcv_finish_lines();
  qvcv_build_module_arrays();
  char name[] = "/tmp/qvconvseedXXXXXX";
  close(mkstemp(name));
  if (FILE *f = fopen(name, "wb")) {
    tcoff_write(f, name);
    fclose(f);
  }
  Bytes b = readAll(name);
  unlink(name);
  return b;
}

int main(int argc, char **argv) {
  unsigned rounds = argc > 1 ? unsigned(atoi(argv[1])) : 300;
  const Bytes symfile = "_main 100 0 CODE 0\n__Ltext 100 0 CODE 0\n__Htext 1FF 0 CODE 0\n"
                        "%segments\ncode 100 1FF CODE 100 0\n%locals\nm.c\n_l 104 -2 CODE 0\n"
                        "3 100 0 CODE 0\nwreg reg 9\n";
  const Bytes sdb = "[p LFSROK IEEE_FLT ]\n[a m x y=5 ]\n[d frameptr 0x10 ]\n\"1 m.c\n"
                    "[s S1 n 4 *S1 next 2 0 ui val 1 2 :3:0 ]\n[e E2 c `c a -1 b 200 ]\n"
                    "[v _n n S1 0 e 4 _n ]\n[v _f f b 0 e 0 @33 ]\n"
                    "[v _main main (R*.2[4]Ci 0 e 2 _main ]\n{\n\"3\n[v _p p i 0 p 2 -3 ]\n"
                    "{\n[v _a a i 0 a 2 -5 ]\n[v _a a i 0 a 2 -6 ]\n}\n} 1 2 3 4\n";
  const Bytes ihex = ":020000040001F9\n:0400100001020304E2\n:0400000500000000F7\n:00000001FF\n";
  const Bytes s19 = "S00600004844521B\nS1070010010203049E\nS2080100000102030EE\nS9030000FC\n";
  // The explicit lengths keep the embedded zero bytes; built from a plain literal, the second
  // piece would end after 51 01.
  const Bytes ubrof = Bytes("\xA5\x05\x04\x03\x1B\x0C\x7E", 7) +
                      Bytes("\x51\x01\x00\x00\x01\x00\x39\x02\xAA\xBB\x47\x00\x07\x00\x00\x00\x07"
                            "\x01\x00\x02\x53\x01\x02\xFF",
                            24);
  // An object with every DWARF section the dumps read, and its sections
  // alone as raw seeds of the section dumpers.
  const Bytes t32 = readAll(QVCONV_FIXTURES "/t32.o");
  std::vector<Bytes> seeds = {cmfSeed(), symfile, sdb, ihex, s19, coffSeed(), ubrof, t32};
  static const struct {
    unsigned offset, size;
  } parts[] = {{0x21a, 0x15a}, {0x2a60, 0x7e}, {0x2a04, 0x5c}};
  // An unreadable fixture leaves t32 empty, and the size test then adds no parts; without it
  // substr would throw for an offset past the end.
  for (const auto &p : parts)
    if (t32.size() >= p.offset + p.size) seeds.push_back(t32.substr(p.offset, p.size));
  if (argc > 2) {
    for (size_t i = 0; i < seeds.size(); i++)
      if (FILE *f = fopen((std::string(argv[2]) + "/seed" + std::to_string(i)).c_str(), "wb")) {
        fwrite(seeds[i].data(), 1, seeds[i].size(), f);
        fclose(f);
      }
    // Zero rounds with a directory only exports the seeds. Without a directory, zero rounds still
    // runs the cuts below.
    if (rounds == 0) return 0;
  }
  // The state must not be zero, because the shifts and xors would then yield zero forever. One
  // sequence serves all the seeds, so changing a seed or the round count changes the mutations of
  // later seeds.
  uint64_t rng = 0x9e3779b97f4a7c15ull;
  auto next = [&] {
    rng ^= rng << 13;
    rng ^= rng >> 7;
    rng ^= rng << 17;
    return rng;
  };
  unsigned runs = 0;
  for (const Bytes &seed : seeds) {
    // Seeds under 64 bytes are cut at every length. Longer ones use a wider step, such as 11 for
    // 640 bytes, which keeps the cuts per seed to at most 64.
    for (size_t n = 0; n <= seed.size(); n += 1 + seed.size() / 64, runs++)
      LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t *>(seed.data()), n);
    for (unsigned r = 0; r < rounds; r++, runs++) {
      Bytes b = seed;
      // Makes one to four edits. The emptiness test runs before each, since an erase can remove
      // the last byte and the modulo below would then divide by zero.
      for (unsigned k = 1 + next() % 4; k-- > 0 && !b.empty();) {
        size_t at = next() % b.size();
        switch (next() % 4) {
        case 0:
          b[at] = char(next());
          break;
        case 1:
          b[at] ^= char(1u << (next() % 8));
          break;
        case 2:
          b.insert(at, 1, char(next()));
          break;
        default:
          // The count may run past the end; erase stops at the last byte.
          b.erase(at, 1 + next() % 8);
          break;
        }
      }
      LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t *>(b.data()), b.size());
    }
  }
  // Goes to stderr because the target's setup redirects stdout to /dev/null.
  fprintf(stderr, "%u inputs read\n", runs);
  return 0;
}

// A short, deterministic run of the driver's reader fuzz target: one
// well-formed seed per reader, cut at every length and put through byte
// flips, insertions and deletions from a fixed random sequence.  Each
// input runs in a child, since fatal messages end the program by design:
// the child may exit 0 or 1; a signal or any other status (the sanitizers
// are set to exit 86) fails the run.
// Usage: driver_fuzz_smoke [rounds [corpus-directory]]
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "osdep.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size);

typedef std::string Bytes;

// A literal with its embedded zero bytes.
template <size_t N> static Bytes L(const char (&s)[N]) {
  return Bytes(s, N - 1);
}

static Bytes rec(unsigned kind, const Bytes &body) {
  return Bytes(1, (char)(body.size() & 0xFF)) + Bytes(1, (char)(body.size() >> 8)) +
         Bytes(1, (char)kind) + body;
}

static std::vector<Bytes> seeds() {
  Bytes sym = rec(4, L("\x10\0\0\0\x10\0text\0_main\0")) +
              rec(3, L("\0\0\x30\x13k\0\x20_x\0\x10text\0\x02\x12")) +
              rec(23, L("\x0d\0\0\0\x01\0\0\x10\0\0\0\0\x02p\0CODE\0")) +
              rec(12, L("\x01_a\0_b\0\x05_a\0\1\0\0\0\2\0\0\0")) + rec(6, "");
  Bytes lib =
      L("\x0e\0\x01\0") + L("\0\0\0\0") + Bytes(1, (char)sym.size()) + L("\0\0\0\0\0\0\0M\0") + sym;
  return {
      Bytes(1, 0) + "%CMF\n%PSECTS\n$a.obj\ntext CODE 0 100 100 40 2 2\nlo CODE 0 140 140 8 2 1\n"
                    "%UNUSED\nCODE 10-1F 2\n%LINETAB\n$a.obj\n100 text CODE >3:a b:c.c\n"
                    "%SYMTAB\n_f 200 -10 CODE 0 text a.obj\n__end_of_f 284 0 CODE 0 lo a.obj\n"
                    "%SPLITSTAB\ntext lo\n%DABS\n- 1 20 2\n%SEGMENTS\ntext 0 100 200 48 2\n"
                    "%NOTES\n$n 3\n01 02 03 \n",
      Bytes(1, 1) + "_main 100 -1A CODE 0\n__Ltext 100 0 CODE 0\n__Htext 140 0 CODE 0\n"
                    "__end_of_main 120 0 CODE 0\nvector_8 8\n%segments\ntext 100 13F CODE 0 0\n",
      Bytes(1, 2) + sym,
      Bytes(1, 3) + lib,
      Bytes(1, 4) + "TOTAL Name Link Load Length Space\n\tCLASS\tCODE\n\t\ttext 100 100 20 0\n\n"
                    "\tCLASS\tODD\n\t\tx 0 0 4 1\n\nSEGMENTS\n",
  };
}

static bool run_one(const Bytes &b) {
  fflush(stdout);
  pid_t pid = fork();
  if (pid == 0) {
    LLVMFuzzerTestOneInput((const uint8_t *)b.data(), b.size());
    osdep_removeTemps(); // _exit skips the exit handlers
    _exit(0);
  }
  int st = 0;
  waitpid(pid, &st, 0);
  return WIFEXITED(st) && (WEXITSTATUS(st) == 0 || WEXITSTATUS(st) == 1);
}

int main(int argc, char **argv) {
  unsigned rounds = argc > 1 ? (unsigned)atoi(argv[1]) : 300;
  std::vector<Bytes> all = seeds();
  if (argc > 2) {
    for (size_t i = 0; i < all.size(); i++) {
      FILE *f = fopen((std::string(argv[2]) + "/seed" + std::to_string(i)).c_str(), "wb");
      if (f) {
        fwrite(all[i].data(), 1, all[i].size(), f);
        fclose(f);
      }
    }
    if (rounds == 0) return 0;
  }
  uint32_t r = 12345;
  auto rnd = [&r]() { return r = r * 1103515245u + 12345u, (r >> 8) & 0xFFFFFF; };
  unsigned failures = 0;
  for (const Bytes &seed : all) {
    for (size_t n = 1; n <= seed.size(); n += 1 + seed.size() / 40)
      if (!run_one(seed.substr(0, n))) failures++;
    for (unsigned i = 0; i < rounds; i++) {
      Bytes b = seed;
      for (unsigned k = 0, m = 1 + rnd() % 4; k < m && b.size() > 1; k++) {
        size_t at = 1 + rnd() % (b.size() - 1);
        switch (rnd() % 3) {
        case 0:
          b[at] = (char)(b[at] ^ (1u << (rnd() % 8)));
          break;
        case 1:
          b.insert(at, 1, (char)rnd());
          break;
        default:
          b.erase(at, 1);
        }
      }
      if (!run_one(b)) {
        failures++;
        fprintf(stderr, "failed: reader %d, %zu bytes\n", b[0], b.size());
      }
    }
  }
  printf("%u failures\n", failures);
  return failures ? 1 : 0;
}

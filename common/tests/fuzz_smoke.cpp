// A short, deterministic run of the reader fuzz target: well-formed seeds
// (a metadata file, an object, a library, an XML document), each cut at
// every length and put through byte flips, insertions and deletions
// from a fixed random sequence. Any crash or sanitizer report fails it.
// Usage: common_fuzz_smoke [rounds [corpus-directory]]
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "metadata.h"
#include "metadata_bytes.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size);

typedef std::string Bytes;

static Bytes metadataSeed() {
  Metadata *md = md_new();
  md_setGenAttr(md, "stkopt", 2);
  md_setPrfAttr(md, "_printf", 0x55);
  MdFunction *m = md_addFunction(md, "_main"), *a = md_addFunction(md, "_a");
  md_func_setSource(m, "m.c", 3);
  md_func_addCallee(m, a);
  md_func_addCallee(a, a);
  md_func_setDuplicate(a, m);
  MdIntLevel *l = md_addIntLevel(md, 0x2);
  md_ilvl_setName(l, "low");
  md_root_setSwStack(md_ilvl_addRoot(l, m), 4);
  md_addSymbol(md, md_sym_new(3, "_x", "x", 1, 2, 3, "m.c", 4));
  Bytes b = metadata_bytes(md);
  md_destroy(md);
  return b;
}

int main(int argc, char **argv) {
  unsigned rounds = argc > 1 ? (unsigned)atoi(argv[1]) : 2000;
  const Bytes object = Bytes("\x0c\x00\x07\x00\x01\x02\x03\x00\x01KOR18\x00", 15) +
                       Bytes("\x11\x00\x04\x01\x00\x00\x00\x10\x00text\x00_main\x00", 20) +
                       Bytes("\x01\x00\x06x", 4);
  const Bytes library = Bytes("\x14\x00\x01\x00\x04\x00\x01\x00", 8) +
                        Bytes(1, (char)object.size()) +
                        Bytes("\x00\x00\x00\x00\x00\x00\x00m.o\x00\x10_m\x00", 15) + object;
  const Bytes xml = "<?xml version=\"1.0\"?>\n<a k=\"v&amp;\"><!-- c --><b>t&lt;</b> x <c/></a>\n";
  std::vector<Bytes> seeds = {metadataSeed(), object, library, xml};
  // With a directory named, the seeds are written there as a corpus for
  // the libFuzzer build.
  if (argc > 2) {
    for (size_t i = 0; i < seeds.size(); i++) {
      FILE *f = fopen((std::string(argv[2]) + "/seed" + std::to_string(i)).c_str(), "wb");
      if (f) {
        fwrite(seeds[i].data(), 1, seeds[i].size(), f);
        fclose(f);
      }
    }
  }
  uint64_t rng = 0x9e3779b97f4a7c15ull;
  auto next = [&] {
    rng ^= rng << 13;
    rng ^= rng >> 7;
    rng ^= rng << 17;
    return rng;
  };
  unsigned runs = 0;
  for (const Bytes &seed : seeds) {
    for (size_t n = 0; n <= seed.size(); n++, runs++)
      LLVMFuzzerTestOneInput((const uint8_t *)seed.data(), n);
    for (unsigned r = 0; r < rounds; r++, runs++) {
      Bytes b = seed;
      for (unsigned k = 1 + next() % 4; k-- > 0 && !b.empty();) {
        size_t at = next() % b.size();
        switch (next() % 4) {
        case 0:
          b[at] = (char)next();
          break;
        case 1:
          b[at] ^= (char)(1u << (next() % 8));
          break;
        case 2:
          b.insert(at, 1, (char)next());
          break;
        default:
          b.erase(at, 1 + next() % 8);
          break;
        }
      }
      LLVMFuzzerTestOneInput((const uint8_t *)b.data(), b.size());
    }
  }
  printf("%u inputs read\n", runs);
  return 0;
}

// Scaling benchmark of the repeated-sequence search: random eligible runs
// of 16-bit instructions, a third of them copies of a fixed set of
// snippets, searched with the OLM costs (call 4, return 2, no trimming).
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <random>
#include <unordered_map>
#include <vector>

#include "arch/olm/Arch.h"
#include "pa/CodeOutliner.h"

using namespace pa;
using Clock = std::chrono::steady_clock;

// Adds runs until their total reaches the requested bytes, so the last one may overshoot. The
// generator is seeded by the caller, which makes the workload repeatable.
static std::vector<std::vector<uint8_t>> MakeRuns(size_t bytes, uint32_t seed) {
  std::mt19937 rng(seed);
  std::vector<const OpcodeInfo *> rows;
  for (const OpcodeInfo &r : OpcodeTable)
    if (r.width == 16) rows.push_back(&r);
  auto word = [&]() {
    for (;;) {
      const OpcodeInfo *r = rows[rng() % rows.size()];
      // Keeps the row's fixed bits and fills the bits outside its mask at random.
      uint16_t w = uint16_t(r->match | (rng() & ~r->mask & 0xFFFF));
      uint8_t b[2] = {uint8_t(w), uint8_t(w >> 8)};
      // Random operand bits may form a word that decodes to another length; such a word is dropped
      // and a new one drawn.
      if (theArch->GetInsnLength(b) == 2) return w;
    }
  };
  std::vector<std::vector<uint16_t>> snippets(200);
  for (auto &s : snippets) {
    // Snippets have 2 to 20 instructions, the random runs below 4 to 40.
    s.resize(2 + rng() % 19);
    for (uint16_t &w : s)
      w = word();
  }
  std::vector<std::vector<uint8_t>> runs;
  size_t total = 0;
  while (total < bytes) {
    std::vector<uint16_t> words;
    if (rng() % 3 == 0) {
      words = snippets[rng() % snippets.size()];
    } else {
      words.resize(4 + rng() % 37);
      for (uint16_t &w : words)
        w = word();
    }
    std::vector<uint8_t> run;
    for (uint16_t w : words) {
      // Low byte first, the order in which main puts the words together again.
      run.push_back(uint8_t(w));
      run.push_back(uint8_t(w >> 8));
    }
    total += run.size();
    runs.push_back(std::move(run));
  }
  return runs;
}

int main() {
  const double sizes[] = {0.25, 0.5, 1, 2};
  double previous = 0;
  bool ok = true;
  printf("%8s %10s %12s %12s %7s\n", "MB", "insns", "sais+lcp s", "search s", "ratio");
  for (double mb : sizes) {
    auto runs = MakeRuns(size_t(mb * 1024 * 1024), 4711);
    // The string the search builds: UIDs by first appearance, distinct separators.
    std::vector<uint32_t> s;
    std::unordered_map<uint16_t, uint32_t> uid;
    for (auto &r : runs) {
      for (size_t i = 0; i < r.size(); i += 2) {
        uint16_t w = uint16_t(r[i] | (r[i + 1] << 8));
        // The new number is computed before the insertion, so numbers start at 1; a word seen
        // before keeps its old one, as emplace then inserts nothing.
        s.push_back(uid.emplace(w, uint32_t(uid.size() + 1)).first->second);
      }
      // Zero is no instruction's number, so it can mark the run's end until the count of distinct
      // words is known.
      s.push_back(0);
    }
    uint32_t next = uint32_t(uid.size() + 1);
    // Giving each run end its own number above all instruction numbers keeps a repeat from
    // spanning two runs.
    for (uint32_t &u : s)
      if (u == 0) u = next++;
    // The final zero is the unique smallest symbol that ends the string. It must come after the
    // loop above, which would renumber it.
    s.push_back(0);
    // Takes off one separator per run and the final zero: runs of 2 and 3 words give 8 - 2 - 1 =
    // 5.
    size_t insns = s.size() - runs.size() - 1;
    auto t0 = Clock::now();
    auto sa = SuffixArraySAIS(s, next);
    auto lcp = LCPKasai(s, sa);
    double saTime = std::chrono::duration<double>(Clock::now() - t0).count();

    double best = 1e9;
    uint32_t seqs = 0;
    // The fastest of three passes counts, which dampens noise from the machine. Each pass builds a
    // new outliner, and adding the runs is part of the measured time.
    for (int rep = 0; rep < 3; ++rep) {
      auto t1 = Clock::now();
      CodeOutliner o(2);
      uint32_t vma = 0;
      for (auto &r : runs) {
        InsnRun run;
        run.begin = r.data();
        run.end = r.data() + r.size();
        run.vma = vma;
        o.addInsnSequence(run);
        vma += uint32_t(r.size());
      }
      // Reset in each pass, so the printed count is that of one search and not the sum of three.
      seqs = 0;
      o.findRepeatedSequences(
          [](OutlineInfo &info, uint32_t &, std::vector<uint32_t> &, uint32_t &, uint32_t &) {
            info = {4, 4, 2};
            return 0;
          },
          [&seqs](uint32_t, uint32_t, const uint32_t *, uint32_t) {
            ++seqs;
            return 0;
          });
      best = std::min(best, std::chrono::duration<double>(Clock::now() - t1).count());
    }
    double ratio = previous > 0 ? best / previous : 0;
    printf("%8.2f %10zu %12.4f %12.4f %7.2f   (%u sequences)\n", mb, insns, saTime, best, ratio,
           seqs);
    // Sizes double from row to row, so linear time gives a ratio near 2 and quadratic time near 4;
    // 2.6 leaves room for noise. The first row has nothing to compare with.
    if (previous > 0 && ratio > 2.6) ok = false;
    previous = best;
  }
  if (!ok) printf("search time grows faster than linear\n");
  return ok ? 0 : 1;
}

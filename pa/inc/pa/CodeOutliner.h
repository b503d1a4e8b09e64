// Repeated-sequence search over all offered instruction runs (suffix array
// by SA-IS, LCP by Kasai) and the selection of the sequences to outline.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "arch/olm/Arch.h"
#include "pa/Relocation.h"

namespace pa {

struct OutlinerStats {
  uint32_t bytes = 0, insns = 0, considered = 0, uniqueInsns = 0, seqs = 0, occs = 0, gain = 0;
  double elapsedTime = 0;
};

// One run of consecutive eligible instructions.
struct InsnRun {
  const uint8_t *begin = nullptr;
  const uint8_t *end = nullptr;
  uint32_t vma = 0;
  Address addr; // place of the first instruction (its relocations apply)
  const ProgramModel *model = nullptr;
};

using GetOutlineInfoCB =
    std::function<int(OutlineInfo &info, uint32_t &seqLen, std::vector<uint32_t> &occPCs,
                      uint32_t &numOccs, uint32_t &trim)>;
using ProcessRepeatedSequenceCB =
    std::function<int(uint32_t seqType, uint32_t seqLen, const uint32_t *occPCs, uint32_t numOccs)>;

class CodeOutliner {
public:
  explicit CodeOutliner(uint32_t minSeqLen);
  ~CodeOutliner();
  void addInsnSequence(const InsnRun &run);
  void findRepeatedSequences(GetOutlineInfoCB getOutlineInfoCB,
                             ProcessRepeatedSequenceCB processCB);
  uint32_t getInsnPC(uint32_t position);
  const OutlinerStats &getStats() const;
  struct Impl;

private:
  std::unique_ptr<Impl> impl;
};

constexpr uint32_t kDroppedOcc = 0xFFFFFFFFu;

// Building blocks of the search, also used by the tests and the benchmark.
std::vector<uint32_t> SuffixArraySAIS(const std::vector<uint32_t> &s, uint32_t alphabet);
std::vector<uint32_t> LCPKasai(const std::vector<uint32_t> &s, const std::vector<uint32_t> &sa);
// Reports every LCP interval of length >= minLen as (first SA index, last
// SA index, length).
void RepeatedSeqsFromLCP(const std::vector<uint32_t> &lcp, uint32_t minLen,
                         const std::function<void(uint32_t, uint32_t, uint32_t)> &report);

// Sorts the occurrence positions of a length-`len` candidate and removes
// occurrences that overlap each other; false drops the candidate.
bool ResolveSelfOverlaps(std::vector<uint32_t> &positions, uint32_t len);

} // namespace pa

// Finds instruction sequences that occur more than once and picks the ones worth outlining.
// addInsnSequence turns each run into numbers, equal for equal instructions, and joins the runs
// into one string. findRepeatedSequences sorts the suffixes of that string, reads the repeats from
// the common prefix lengths and passes each to candidateStep, where a callback supplies costs and
// may trim it. selectAndProcess then settles overlaps between candidates, merges equal ones and
// hands the survivors to the second callback. The runs must be added before the search, which
// rewrites the separators in the string.
#define PA_SRC "src/pa/CodeOutliner"
#include "pa/CodeOutliner.h"

#include <algorithm>
#include <chrono>
#include <iostream>
#include <map>
#include <unordered_map>

#include "pa/PAException.h"
#include "pa/Settings.h"

namespace pa {

static const char *const kHeader = "inc/pa/CodeOutliner";

// ------------------------------------------------------------ SA-IS

namespace {

constexpr uint32_t kEmpty = 0xFFFFFFFFu;

// Gives the start or the exclusive end of each symbol's bucket. For 2 1 2 0 the starts are 0, 1, 2
// and the ends 1, 2, 4. Callers move these marks as they fill, so they must be computed afresh
// before each pass.
void GetBuckets(const uint32_t *s, uint32_t n, std::vector<uint32_t> &bkt, bool ends) {
  std::fill(bkt.begin(), bkt.end(), 0);
  for (uint32_t i = 0; i < n; ++i)
    ++bkt[s[i]];
  uint32_t sum = 0;
  for (uint32_t &b : bkt) {
    uint32_t cnt = b;
    sum += cnt;
    b = ends ? sum : sum - cnt;
  }
}

// s[n-1] is the unique smallest symbol (0). Alphabet 0..K-1.
void Sais(const uint32_t *s, uint32_t *SA, uint32_t n, uint32_t K) {
  if (n == 1) {
    SA[0] = 0;
    return;
  }
  // A suffix is S-type if it is smaller than the one starting a position later, otherwise L-type;
  // on equal symbols the type of the next suffix decides, hence the scan from the right.
  std::vector<bool> t(n, false); // true: S-type
  t[n - 1] = true;
  t[n - 2] = false;
  for (int64_t i = int64_t(n) - 3; i >= 0; --i)
    t[i] = s[i] < s[i + 1] || (s[i] == s[i + 1] && t[i + 1]);
  auto isLMS = [&](uint32_t i) { return i > 0 && i != kEmpty && t[i] && !t[i - 1]; };
  std::vector<uint32_t> bkt(K + 1);
  // Sorts the rest from the LMS entries already in SA. An L-type suffix is larger than its
  // successor and lands right of the forward scan, which reaches it later; an S-type one is
  // smaller and lands left of the backward scan. Swapping the two passes would break this, since
  // the second needs the L-type entries.
  auto induce = [&]() {
    GetBuckets(s, n, bkt, false);
    for (uint32_t i = 0; i < n; ++i)
      if (SA[i] != kEmpty && SA[i] > 0 && !t[SA[i] - 1]) SA[bkt[s[SA[i] - 1]]++] = SA[i] - 1;
    GetBuckets(s, n, bkt, true);
    for (int64_t i = int64_t(n) - 1; i >= 0; --i)
      if (SA[i] != kEmpty && SA[i] > 0 && t[SA[i] - 1]) SA[--bkt[s[SA[i] - 1]]] = SA[i] - 1;
  };

  GetBuckets(s, n, bkt, true);
  std::fill(SA, SA + n, kEmpty);
  for (uint32_t i = 1; i < n; ++i)
    if (isLMS(i)) SA[--bkt[s[i]]] = i;
  induce();

  // Sorted by LMS substring now, the LMS positions are packed at the front. Writing can't overtake
  // reading, because n1 grows by at most one per step.
  uint32_t n1 = 0;
  for (uint32_t i = 0; i < n; ++i)
    if (isLMS(SA[i])) SA[n1++] = SA[i];
  std::fill(SA + n1, SA + n, kEmpty);
  uint32_t name = 0, prev = kEmpty;
  for (uint32_t i = 0; i < n1; ++i) {
    uint32_t pos = SA[i];
    bool diff = false;
    // Types are compared as well as symbols. In 2 1 3 1 3 1 0 the substrings at 1 and 3 agree in
    // their first three symbols, and only the type of the third tells them apart.
    for (uint32_t d = 0; d < n; ++d) {
      if (prev == kEmpty || pos + d >= n || prev + d >= n || s[pos + d] != s[prev + d] ||
          t[pos + d] != t[prev + d]) {
        diff = true;
        break;
      }
      if (d > 0 && (isLMS(pos + d) || isLMS(prev + d))) break;
    }
    if (diff) {
      ++name;
      prev = pos;
    }
    // LMS positions are at least two apart, so pos / 2 gives each its own slot: 1, 3 and 6 go to
    // 0, 1 and 3. This keeps the names in text order for the packing below.
    SA[n1 + pos / 2] = name - 1;
  }
  for (int64_t i = int64_t(n) - 1, j = int64_t(n) - 1; i >= int64_t(n1); --i)
    if (SA[i] != kEmpty) SA[j--] = SA[i];

  // The names form a shorter string in the tail of SA, while its suffix array fills the head; n1
  // is at most n / 2, so they don't meet. The final sentinel has the unique name 0, as the
  // recursion requires. Names 2 1 0 are all different and give the order 2, 1, 0 without
  // recursion.
  uint32_t *s1 = SA + n - n1;
  uint32_t *SA1 = SA;
  if (name < n1)
    Sais(s1, SA1, n1, name);
  else
    for (uint32_t i = 0; i < n1; ++i)
      SA1[s1[i]] = i;

  GetBuckets(s, n, bkt, true);
  for (uint32_t i = 1, j = 0; i < n; ++i)
    if (isLMS(i)) s1[j++] = i;
  for (uint32_t i = 0; i < n1; ++i)
    SA1[i] = s1[SA1[i]];
  std::fill(SA + n1, SA + n, kEmpty);
  // Going from the largest down fills each bucket from its end and keeps the sorted order. A
  // target slot is never below i, so unread entries survive; SA[i] is cleared first because the
  // target may be i itself.
  for (int64_t i = int64_t(n1) - 1; i >= 0; --i) {
    uint32_t j = SA[i];
    SA[i] = kEmpty;
    SA[--bkt[s[j]]] = j;
  }
  induce();
}

} // namespace

// `s` must end in a 0 that occurs nowhere else, and its symbols must be below `alphabet`. An empty
// string gives an empty array.
std::vector<uint32_t> SuffixArraySAIS(const std::vector<uint32_t> &s, uint32_t alphabet) {
  std::vector<uint32_t> sa(s.size());
  if (!s.empty()) Sais(s.data(), sa.data(), uint32_t(s.size()), alphabet);
  return sa;
}

// lcp[r] is the common prefix of the suffixes at ranks r and r + 1; the last entry stays 0. Moving
// from position i to i + 1 shortens the match by at most one, so h is carried over and the work
// stays linear. For 2 1 3 1 3 1 0 the result is 0 1 3 0 0 2 0.
std::vector<uint32_t> LCPKasai(const std::vector<uint32_t> &s, const std::vector<uint32_t> &sa) {
  uint32_t n = uint32_t(s.size());
  std::vector<uint32_t> rank(n), lcp(n, 0);
  for (uint32_t i = 0; i < n; ++i)
    rank[sa[i]] = i;
  uint32_t h = 0;
  for (uint32_t i = 0; i < n; ++i) {
    uint32_t r = rank[i];
    if (r + 1 >= n) {
      h = 0;
      continue;
    }
    uint32_t j = sa[r + 1];
    while (i + h < n && j + h < n && s[i + h] == s[j + h])
      ++h;
    lcp[r] = h;
    if (h > 0) --h;
  }
  return lcp;
}

// With minLen 1, the values 0 1 3 0 0 2 0 report (2, 3, 3), (1, 3, 1) and (5, 6, 2). The last
// value must be below minLen, since that is what closes the intervals still open.
void RepeatedSeqsFromLCP(const std::vector<uint32_t> &lcp, uint32_t minLen,
                         const std::function<void(uint32_t, uint32_t, uint32_t)> &report) {
  std::map<int64_t, uint32_t> ranges; // open intervals: length -> first SA index
  for (uint32_t k = 0; k < lcp.size(); ++k) {
    int64_t L = lcp[k];
    if (L >= minLen) {
      uint32_t start = k;
      bool insert = true;
      while (!ranges.empty()) {
        auto top = std::prev(ranges.end());
        if (top->first == L) {
          insert = false;
          break;
        }
        if (top->first < L) break;
        report(top->second, k, uint32_t(top->first));
        // The shorter interval also covers the longer one just closed, so it takes over its start:
        // 3 2 0 with minLen 2 reports (0, 1, 3) and then (0, 2, 2).
        start = top->second;
        ranges.erase(top);
      }
      if (insert) ranges[L] = start;
    } else {
      // Inner (longer) intervals close first.
      while (!ranges.empty()) {
        auto top = std::prev(ranges.end());
        report(top->second, k, uint32_t(top->first));
        ranges.erase(top);
      }
    }
  }
  if (!ranges.empty()) PA_RAISE("ranges not empty", "repeatedSeqsFromLCP");
}

// Positions that follow each other by one, such as 4 5 6, come from one repeated instruction and
// shrink to the first. Otherwise, with length 3, positions 0 2 4 lose the 2, which overlaps both
// others, and keep 0 and 4; 0 2 alone returns false, as a single occurrence would be left.
bool ResolveSelfOverlaps(std::vector<uint32_t> &pos, uint32_t len) {
  std::sort(pos.begin(), pos.end());
  if (len <= 1) return true;
  bool consecutive = true;
  for (size_t i = 1; i < pos.size(); ++i)
    if (pos[i] != pos[i - 1] + 1) consecutive = false;
  if (consecutive) {
    pos.resize(1);
    return true;
  }
  // Conflict graph between overlapping occurrences; the occurrence with
  // the most edges (lowest index on a tie) goes first.
  size_t k = pos.size();
  std::vector<std::vector<uint32_t>> adj(k);
  size_t edges = 0;
  for (size_t i = 0; i < k; ++i)
    for (size_t j = i + 1; j < k && pos[j] < pos[i] + len; ++j) {
      adj[i].push_back(uint32_t(j));
      adj[j].push_back(uint32_t(i));
      ++edges;
    }
  std::vector<bool> removed(k, false);
  std::vector<size_t> degree(k);
  for (size_t i = 0; i < k; ++i)
    degree[i] = adj[i].size();
  size_t nRemoved = 0;
  while (edges) {
    if (k == nRemoved + 2) return false; // no edge-free state is left
    size_t best = k;
    for (size_t i = 0; i < k; ++i)
      if (!removed[i] && degree[i] && (best == k || degree[i] > degree[best])) best = i;
    removed[best] = true;
    ++nRemoved;
    for (uint32_t j : adj[best])
      if (!removed[j]) {
        --degree[j];
        --edges;
      }
    degree[best] = 0;
  }
  std::vector<uint32_t> kept;
  for (size_t i = 0; i < k; ++i)
    if (!removed[i]) kept.push_back(pos[i]);
  pos = std::move(kept);
  return true;
}

// ------------------------------------------------------------ outliner

struct OccurrenceEntry;

struct RepeatedSeq {
  std::vector<OccurrenceEntry *> occurrences;
  uint32_t numOccs = 0;
  OutlineInfo info;
  uint32_t seqLen = 0, seqBytes = 0, gain = 0;
};

// `seq` stays valid while candidates are added, because each RepeatedSeq has its own allocation.
// The pointers in the other direction lead into occTable and are set only once that table is
// complete and sorted.
struct OccurrenceEntry {
  RepeatedSeq *seq;
  uint32_t pos;
  bool removed;
};

struct CodeOutliner::Impl {
  explicit Impl(uint32_t minSeqLen) : minSeqLen(minSeqLen) {
    if (minSeqLen == 0) PA_RAISE("minSeqLen != 0", "Impl");
  }
  std::vector<uint32_t> insnUIDs;
  std::vector<bool> is32Bit;
  std::unordered_map<uint32_t, uint32_t> plainUIDs;        // instructions without relocations
  std::map<std::vector<uint32_t>, uint32_t> relocatedUIDs; // encoding, relocations
  std::map<uint32_t, uint32_t> idx2PC;
  // Start to exclusive end address of every accepted run, short ones included, for the overlap
  // check.
  std::map<uint32_t, uint32_t> seqRanges;
  uint32_t minSeqLen;
  // Starts at 1 because 0 marks separators and the sentinel. Both UID maps draw from this counter,
  // so plain and relocated instructions can't share a number.
  uint32_t nextInsnUID = 1;
  OutlinerStats stats;

  std::vector<std::unique_ptr<RepeatedSeq>> candidates;
  std::vector<OccurrenceEntry> occTable;
  GetOutlineInfoCB getInfo;
  ProcessRepeatedSequenceCB process;
  std::vector<uint32_t> sa;
  static constexpr uint32_t kNoPC = 0xFFFFFFFFu;
  std::vector<uint32_t> pcTable; // address of every string position (search only)
  void BuildPCTable();

  uint32_t getInsnPC(uint32_t pos);
  bool computeGain(RepeatedSeq &s);
  void candidateStep(uint32_t start, uint32_t end, uint32_t len);
  void selectAndProcess();
};

CodeOutliner::CodeOutliner(uint32_t minSeqLen) : impl(std::make_unique<Impl>(minSeqLen)) {}
CodeOutliner::~CodeOutliner() = default;
const OutlinerStats &CodeOutliner::getStats() const {
  return impl->stats;
}
uint32_t CodeOutliner::getInsnPC(uint32_t position) {
  return impl->getInsnPC(position);
}

void CodeOutliner::addInsnSequence(const InsnRun &run) {
  Impl &m = *impl;
  if (run.begin == run.end)
    throw PAException("Empty instruction sequence", kHeader, __LINE__, "addInsnSequence");
  std::vector<bool> bits;
  std::vector<uint32_t> lengths;
  for (const uint8_t *p = run.begin; p < run.end;) {
    uint32_t len = theArch->GetInsnLength(p);
    if (len != 2 && len != 4)
      throw PAException("Only 16- and 32-bit instructions are supported", kHeader, __LINE__,
                        "addInsnSequence");
    bits.push_back(len == 4);
    lengths.push_back(len);
    p += len;
  }
  uint32_t bytes = uint32_t(run.end - run.begin);
  uint32_t start = run.vma;
  // This also keeps 0xFFFFFFFF from being the address of an instruction, which lets kNoPC and
  // kDroppedOcc use that value as a mark.
  if (uint64_t(start) + bytes > 0xFFFFFFFFull)
    throw PAException("32-bit PC wrap-around", kHeader, __LINE__, "addInsnSequence");
  m.stats.bytes += bytes;
  auto next = m.seqRanges.lower_bound(start);
  if (next != m.seqRanges.end() && next->first < start + bytes)
    throw PAException("Overlapping instruction sequence", kHeader, __LINE__, "addInsnSequence");
  if (next != m.seqRanges.begin() && std::prev(next)->second > start)
    throw PAException("Overlapping instruction sequence", kHeader, __LINE__, "addInsnSequence");
  m.seqRanges[start] = start + bytes;
  uint32_t count = uint32_t(lengths.size());
  // A run too short to hold a candidate is counted but stays out of the string.
  if (count < m.minSeqLen) {
    m.stats.insns += count;
    return;
  }
  m.idx2PC[uint32_t(m.insnUIDs.size())] = start;

  std::vector<Relocation *> relocs;
  if (run.model) relocs = run.model->RelocsOfInsn(run.addr, bytes);
  size_t r = 0;
  uint32_t off = 0;
  for (uint32_t i = 0; i < count; ++i) {
    const uint8_t *p = run.begin + off;
    uint32_t enc = lengths[i] == 4
                       ? uint32_t(p[0] | (p[1] << 8) | (p[2] << 16) | (uint32_t(p[3]) << 24))
                       : uint32_t(p[0] | (p[1] << 8));
    while (r < relocs.size() && relocs[r]->place.off < run.addr.off + off)
      ++r;
    // The key holds the encoding, the relocation count, and type, addend and symbol of each
    // relocation. Two calls with the same bytes but different target symbols thus get different
    // UIDs and can't be taken for a repeat.
    std::vector<uint32_t> key;
    for (size_t q = r; q < relocs.size() && relocs[q]->place.off < run.addr.off + off + lengths[i];
         ++q) {
      const Relocation *rel = relocs[q];
      if (key.empty()) key = {enc, 0};
      ++key[1];
      key.insert(key.end(), {rel->type, rel->addend(), rel->symbolKey.file, rel->symbolKey.obj,
                             rel->symbolKey.sec, rel->symbolKey.off});
    }
    uint32_t uid;
    if (key.empty()) {
      auto [it, fresh] = m.plainUIDs.emplace(enc, m.nextInsnUID);
      if (fresh) ++m.nextInsnUID;
      uid = it->second;
    } else {
      auto [it, fresh] = m.relocatedUIDs.emplace(std::move(key), m.nextInsnUID);
      if (fresh) ++m.nextInsnUID;
      uid = it->second;
    }
    m.insnUIDs.push_back(uid);
    off += lengths[i];
  }
  m.is32Bit.insert(m.is32Bit.end(), bits.begin(), bits.end());
  m.insnUIDs.push_back(0);
  m.is32Bit.push_back(false);
  m.stats.insns += count;
  m.stats.considered += count;
  m.stats.uniqueInsns = m.nextInsnUID - 1;
}

// Without the table, the address is counted up from the nearest known position before it and then
// remembered. If position 5 is at 0x100 and the lengths are 2 and 4, position 7 is at 0x106.
uint32_t CodeOutliner::Impl::getInsnPC(uint32_t pos) {
  // During the search every address is known from one walk of the string.
  if (pos < pcTable.size() && pcTable[pos] != kNoPC) return pcTable[pos];
  auto it = idx2PC.lower_bound(pos);
  if (it != idx2PC.end() && it->first == pos) return it->second;
  if (it == idx2PC.begin()) PA_RAISE("it != idx2PC.begin ()", "getInsnPC");
  --it;
  uint32_t addr = it->second;
  for (uint32_t p = it->first; p < pos; ++p)
    addr += is32Bit[p] ? 4 : 2;
  idx2PC.emplace_hint(std::next(it), pos, addr);
  return addr;
}

void CodeOutliner::Impl::BuildPCTable() {
  pcTable.assign(insnUIDs.size(), kNoPC);
  auto run = idx2PC.begin();
  uint32_t addr = 0;
  bool inRun = false;
  for (uint32_t p = 0; p < insnUIDs.size(); ++p) {
    if (run != idx2PC.end() && run->first == p) {
      addr = run->second;
      inRun = true;
      ++run;
    }
    if (inRun) pcTable[p] = addr;
    addr += is32Bit[p] ? 4 : 2;
  }
}

// Gain 0 means disabled. With 3 occurrences of 12 bytes, call cost 4 and return cost 2, 36 bytes
// become 12 + 12 + 2 = 26 and the gain is 10; with 2 occurrences it is 24 - 22 = 2.
bool CodeOutliner::Impl::computeGain(RepeatedSeq &s) {
  uint32_t orig = s.numOccs * s.seqBytes;
  uint32_t now = s.numOccs * s.info.callCost + s.seqBytes + s.info.returnCost;
  s.gain = orig > now ? orig - now : 0;
  if (verbose)
    std::cout << "original size (0=disabled): " << orig << ", new size: " << now
              << (s.gain ? " +++" : "") << "\n\n";
  return s.gain != 0;
}

void CodeOutliner::Impl::candidateStep(uint32_t start, uint32_t end, uint32_t len) {
  // Both interval ends are included, hence the + 1.
  std::vector<uint32_t> pos(sa.begin() + start, sa.begin() + end + 1);
  if (!ResolveSelfOverlaps(pos, len)) return;
  auto cand = std::make_unique<RepeatedSeq>();
  RepeatedSeq &c = *cand;
  c.numOccs = uint32_t(pos.size());
  c.seqLen = len;
  std::vector<uint32_t> occPCs;
  for (uint32_t p : pos)
    occPCs.push_back(getInsnPC(p));
  uint32_t trim = 0, oldOccs = c.numOccs;
  // The callback may shorten the sequence, cut `trim` instructions from its front and reject
  // occurrences by writing kDroppedOcc over their address. It must keep the size and order of
  // occPCs, since entry i belongs to pos[i], and lower numOccs to match.
  if (getInfo(c.info, c.seqLen, occPCs, c.numOccs, trim) != 0)
    PA_RAISE("getOutlineInfoCB failure", "operator()");
  if (c.info.seqType == 0) PA_RAISE("getOutlineInfo() didn't set sequence type", "getOutlineInfo");
  if (uint64_t(c.seqLen) + trim > len || c.numOccs > oldOccs)
    PA_RAISE("trimmed sequence larger or more occurrences", "getOutlineInfo");
  uint32_t dropped = uint32_t(std::count(occPCs.begin(), occPCs.end(), kDroppedOcc));
  if (c.numOccs + dropped != oldOccs)
    PA_RAISE("inconsistent number of occurrences", "getOutlineInfo");
  // A nonzero trim implies a smaller seqLen by the check above, so this test catches it. With len
  // 6, trim 1 and seqLen 4, position 20 becomes 21 and covers 21 to 24.
  if (c.numOccs != oldOccs || c.seqLen != len) {
    std::vector<uint32_t> moved;
    for (size_t i = 0; i < pos.size(); ++i)
      if (occPCs[i] != kDroppedOcc) moved.push_back(pos[i] + trim);
    pos = std::move(moved);
  }
  // The first occurrence can stand for the others: equal UIDs mean equal instructions and so equal
  // lengths.
  c.seqBytes = 0;
  if (c.seqLen && !pos.empty())
    for (uint32_t p = pos[0]; p < pos[0] + c.seqLen; ++p)
      c.seqBytes += is32Bit[p] ? 4 : 2;
  if (!computeGain(c)) return;
  for (uint32_t p : pos)
    occTable.push_back({cand.get(), p, false});
  candidates.push_back(std::move(cand));
}

void CodeOutliner::Impl::selectAndProcess() {
  // B. Overlap between candidates.
  std::stable_sort(
      occTable.begin(), occTable.end(),
      [](const OccurrenceEntry &a, const OccurrenceEntry &b) { return a.pos < b.pos; });
  for (OccurrenceEntry &e : occTable)
    e.seq->occurrences.push_back(&e);
  // Up to two occurrences, losing one ends the candidate, so its whole gain is at stake; beyond
  // that, just the saving of one occurrence. The subtraction can't wrap, since candidates enter
  // with a gain and therefore with seqBytes above callCost.
  auto value = [](const RepeatedSeq &s) {
    return s.numOccs <= 2 ? s.gain : s.seqBytes - s.info.callCost;
  };
  auto drop = [this](OccurrenceEntry &e) {
    e.removed = true;
    RepeatedSeq &s = *e.seq;
    --s.numOccs;
    // A candidate left with a single occurrence is disabled here; the main loop removes that
    // occurrence when it gets to it.
    if (s.numOccs < 2)
      s.gain = 0;
    else
      computeGain(s);
  };
  for (size_t i = 0; i < occTable.size(); ++i) {
    OccurrenceEntry &ei = occTable[i];
    if (ei.removed) continue;
    RepeatedSeq &A = *ei.seq;
    if (A.gain == 0) {
      ei.removed = true;
      continue;
    }
    uint32_t end = ei.pos + A.seqLen;
    for (size_t j = i + 1; j < occTable.size() && occTable[j].pos < end; ++j) {
      OccurrenceEntry &ej = occTable[j];
      if (ej.removed) continue;
      RepeatedSeq &B = *ej.seq;
      uint32_t va = value(A), vb = value(B);
      // The lower value loses; on a tie the shorter sequence in bytes, then the one with fewer
      // occurrences, and on a full tie the later one. After losing, `ei` claims no more positions,
      // so the scan stops.
      bool removeI = va < vb || (va == vb && (B.seqBytes > A.seqBytes ||
                                              (B.seqBytes == A.seqBytes && B.numOccs > A.numOccs)));
      if (removeI) {
        drop(ei);
        break;
      }
      drop(ej);
    }
  }

  // C. Merge candidates that became the same instruction string.
  std::map<uint32_t, std::vector<RepeatedSeq *>> byLen;
  for (auto &c : candidates)
    if (c->gain) byLen[c->seqLen].push_back(c.get());
  // Trimming can leave candidates from different intervals with the same instructions. The UIDs at
  // the first live occurrence serve as the key, and keyOrder keeps the order in which candidates
  // were found instead of the map's key order.
  for (auto &[len, group] : byLen) {
    if (group.size() < 2) continue;
    std::map<std::vector<uint32_t>, std::vector<RepeatedSeq *>> byKey;
    std::vector<std::vector<uint32_t>> keyOrder;
    for (RepeatedSeq *c : group) {
      std::erase_if(c->occurrences, [](OccurrenceEntry *e) { return e->removed; });
      if (c->occurrences.empty()) continue;
      uint32_t p = c->occurrences.front()->pos;
      std::vector<uint32_t> key(insnUIDs.begin() + p, insnUIDs.begin() + p + len);
      auto &sub = byKey[key];
      if (sub.empty()) keyOrder.push_back(key);
      sub.push_back(c);
    }
    for (const auto &key : keyOrder) {
      std::vector<RepeatedSeq *> &sub = byKey[key];
      for (size_t b = 0; b < sub.size(); ++b)
        for (size_t k = b + 1; k < sub.size();) {
          if (theArch->SameOutlineInfo(sub[b]->info, sub[k]->info)) {
            RepeatedSeq &B = *sub[b];
            RepeatedSeq &K = *sub[k];
            // No two live occurrences overlap after the step before, so the lists can be joined
            // without another check. The emptied candidate gets gain 0 and is passed over below.
            B.occurrences.insert(B.occurrences.end(), K.occurrences.begin(), K.occurrences.end());
            K.occurrences.clear();
            K.numOccs = K.gain = 0;
            B.numOccs = uint32_t(B.occurrences.size());
            computeGain(B);
            sub.erase(sub.begin() + long(k));
          } else {
            ++k;
          }
        }
    }
  }

  // D. Processing.
  for (auto &c : candidates) {
    if (!c->gain) continue;
    std::vector<uint32_t> occPCs;
    // Groups of one skipped the clean-up in the merge, so removed entries can still be present
    // here. Sorting is needed because merged lists were simply appended.
    for (OccurrenceEntry *e : c->occurrences)
      if (!e->removed) occPCs.push_back(getInsnPC(e->pos));
    std::sort(occPCs.begin(), occPCs.end());
    if (occPCs.size() < 2) PA_RAISE("occPCs.size () >= 2", "findRepeatedSequences");
    if (process(c->info.seqType, c->seqLen, occPCs.data(), uint32_t(occPCs.size())) != 0)
      PA_RAISE("processRepeatedSequenceCB failure", "findRepeatedSequences");
    stats.seqs += 1;
    stats.occs += uint32_t(occPCs.size());
    stats.gain += c->gain;
  }
}

void CodeOutliner::findRepeatedSequences(GetOutlineInfoCB getOutlineInfoCB,
                                         ProcessRepeatedSequenceCB processCB) {
  Impl &m = *impl;
  if (m.seqRanges.empty()) {
    std::cout << "No instructions specified, no outlining will be done.\n";
    return;
  }
  if (m.stats.uniqueInsns != m.nextInsnUID - 1)
    PA_RAISE("stats.uniqueInsns == nextInsnUID - 1", "findRepeatedSequences");
  auto t0 = std::chrono::system_clock::now();
  m.getInfo = std::move(getOutlineInfoCB);
  m.process = std::move(processCB);
  // Each separator gets its own number, so no repeat can run across the border of two runs: 1 2 0
  // 1 2 0 becomes 1 2 3 1 2 4, and the sentinel 0 follows. is32Bit grows along with the string to
  // keep the indices equal.
  for (uint32_t &u : m.insnUIDs)
    if (u == 0) u = m.nextInsnUID++;
  m.insnUIDs.push_back(0);
  m.is32Bit.push_back(false);
  uint32_t K = 1;
  for (uint32_t u : m.insnUIDs)
    K = std::max(K, u + 1);
  m.BuildPCTable();
  m.sa = SuffixArraySAIS(m.insnUIDs, K);
  std::vector<uint32_t> lcp = LCPKasai(m.insnUIDs, m.sa);
  RepeatedSeqsFromLCP(lcp, m.minSeqLen,
                      [&m](uint32_t s, uint32_t e, uint32_t l) { m.candidateStep(s, e, l); });
  m.selectAndProcess();
  auto t1 = std::chrono::system_clock::now();
  m.stats.elapsedTime =
      double(std::chrono::duration_cast<std::chrono::nanoseconds>(t1 - t0).count()) / 1000000000.0;
}

} // namespace pa

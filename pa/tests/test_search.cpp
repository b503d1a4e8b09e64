// Suffix array, LCP and interval enumeration of the sequence search, and
// the candidate selection rules.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "pa/CodeOutliner.h"
#include "pa/PAException.h"

using namespace pa;

// Sorts the start positions by comparing whole suffixes, slow but simple enough to serve as the
// reference. Suffixes differ in length, so no two are equal and the order is unique.
static std::vector<uint32_t> NaiveSA(const std::vector<uint32_t> &s) {
  std::vector<uint32_t> sa(s.size());
  for (uint32_t i = 0; i < sa.size(); ++i)
    sa[i] = i;
  std::sort(sa.begin(), sa.end(), [&](uint32_t a, uint32_t b) {
    return std::lexicographical_compare(s.begin() + a, s.end(), s.begin() + b, s.end());
  });
  return sa;
}

// lcp[k] is the number of leading letters shared by the suffixes at ranks k and k + 1, so the last
// entry is 0. LCPKasai must keep this direction and not compare with the previous rank.
static std::vector<uint32_t> NaiveLCP(const std::vector<uint32_t> &s,
                                      const std::vector<uint32_t> &sa) {
  std::vector<uint32_t> lcp(s.size(), 0);
  for (size_t k = 0; k + 1 < sa.size(); ++k) {
    uint32_t h = 0;
    while (sa[k] + h < s.size() && sa[k + 1] + h < s.size() && s[sa[k] + h] == s[sa[k + 1] + h])
      ++h;
    lcp[k] = h;
  }
  return lcp;
}

TEST(Search, SuffixAndLcpArraysMatchNaiveSort) {
  std::mt19937 rng(20250305);
  struct Shape {
    uint32_t alphabet, maxLen;
  };
  // The one-letter alphabet gets shorter inputs because its suffixes share very long prefixes, the
  // slowest case for the naive versions.
  const Shape shapes[] = {{1, 2000}, {2, 10000}, {3, 5000}, {4, 10000}, {20, 10000}, {1000, 10000}};
  for (const Shape &sh : shapes)
    for (int round = 0; round < 6; ++round) {
      uint32_t n = round == 0 ? 1 : 1 + rng() % sh.maxLen;
      std::vector<uint32_t> s(n);
      for (uint32_t &c : s)
        c = 1 + rng() % sh.alphabet;
      // The closing 0 is smaller than the letters, which start at 1, and occurs once. It counts as
      // part of the alphabet, hence the + 1 below.
      s.push_back(0);
      std::vector<uint32_t> sa = SuffixArraySAIS(s, sh.alphabet + 1);
      ASSERT_EQ(sa, NaiveSA(s)) << "alphabet " << sh.alphabet << " n " << n;
      ASSERT_EQ(LCPKasai(s, sa), NaiveLCP(s, sa)) << "alphabet " << sh.alphabet << " n " << n;
    }
  std::vector<uint32_t> only{0};
  EXPECT_EQ(SuffixArraySAIS(only, 1), std::vector<uint32_t>{0});
}

TEST(Search, AbababIntervalOrder) {
  std::vector<uint32_t> s{1, 2, 1, 2, 1, 2, 3, 0};
  std::vector<uint32_t> sa = SuffixArraySAIS(s, 4);
  std::vector<std::pair<uint32_t, std::vector<uint32_t>>> got;
  RepeatedSeqsFromLCP(LCPKasai(s, sa), 2, [&](uint32_t b, uint32_t e, uint32_t len) {
    std::vector<uint32_t> pos(sa.begin() + b, sa.begin() + e + 1);
    std::sort(pos.begin(), pos.end());
    got.push_back({len, pos});
  });
  // In sorted order the suffixes at 0, 2 and 4 share 4 and then 2 letters with their neighbours,
  // so the inner pair {0, 2} comes before the wider {0, 2, 4}. Those at 1, 3 and 5 share 3 and 1,
  // and length 1 is under the minimum of 2.
  decltype(got) want = {{4, {0, 2}}, {2, {0, 2, 4}}, {3, {1, 3}}};
  EXPECT_EQ(got, want);
}

// Offers each run as 16-bit words at consecutive addresses (a gap of 0x100
// between runs) and records what reaches the processing callback.
struct Harness {
  explicit Harness(uint32_t minLen, uint32_t callCost = 4) : outliner(minLen), callCost(callCost) {}
  void Add(const std::vector<uint16_t> &words) {
    runs.push_back({});
    for (uint16_t w : words) {
      runs.back().push_back(uint8_t(w));
      runs.back().push_back(uint8_t(w >> 8));
    }
    InsnRun r;
    // The run holds bare pointers into these bytes. They stay valid while runs grows, because
    // moving the inner vectors keeps their buffers in place.
    r.begin = runs.back().data();
    r.end = r.begin + runs.back().size();
    r.vma = next;
    outliner.addInsnSequence(r);
    next += uint32_t(runs.back().size()) + 0x100;
  }
  void Search() {
    outliner.findRepeatedSequences(
        [this](OutlineInfo &info, uint32_t &, std::vector<uint32_t> &, uint32_t &, uint32_t &) {
          // callCost and the closing 2 are the cost of each call and of the return in the sums of
          // SelectionCases.
          info = {4, callCost, 2};
          return 0;
        },
        [this](uint32_t, uint32_t len, const uint32_t *pcs, uint32_t n) {
          seqs.push_back({len, std::vector<uint32_t>(pcs, pcs + n)});
          return 0;
        });
  }
  std::vector<std::vector<uint8_t>> runs{};
  CodeOutliner outliner;
  uint32_t callCost;
  uint32_t next = 0;
  std::vector<std::pair<uint32_t, std::vector<uint32_t>>> seqs;
};

TEST(Search, SelectionCases) {
  const uint16_t A = 0x9403, B = 0x940A, C = 0x0F89, D = 0xE081, E = 0xE092;
  struct Case {
    const char *name;
    uint32_t minLen, callCost;
    std::vector<std::vector<uint16_t>> runs;
    std::vector<std::pair<uint32_t, std::vector<uint32_t>>> want;
    uint32_t gain;
  };
  // A candidate must gain something: four occurrences remove 24 bytes but cost 4*4 + 6 + 2 = 24.
  // In the last case A B C D would repeat, for 16 - 14 = 2, if a match could cross from one run
  // into the next; A B alone removes 8 and costs 10.
  const Case cases[] = {
      // 3 x 6 bytes: 18 against 3*4 + 6 + 2 = 20; 5 occurrences gain 2.
      {"three occurrences of 3 insns", 2, 4, {{A, B, C}, {A, B, C}, {A, B, C}}, {}, 0},
      {"four occurrences", 2, 4, {{A, B, C}, {A, B, C}, {A, B, C}, {A, B, C}}, {}, 0},
      {"five occurrences",
       2,
       4,
       {{A, B, C}, {A, B, C}, {A, B, C}, {A, B, C}, {A, B, C}},
       {{3, {0, 0x106, 0x20C, 0x312, 0x418}}},
       2},
      // shortcall: 2 x 8 bytes = 16 against 2*2 + 8 + 2 = 14.
      {"short call, 8 bytes twice", 1, 2, {{A, B, C, D}, {A, B, C, D}}, {{4, {0, 0x108}}}, 2},
      {"short call, 4 bytes twice", 1, 2, {{A, B}, {A, B}}, {}, 0},
      // A A A A: positions 0..2 of A A collapse to one occurrence.
      {"run of one instruction", 2, 4, {{A, A, A, A}}, {}, 0},
      {"across separator never", 2, 2, {{A, B, C, D}, {E, A, B}, {C, D, E}}, {}, 0},
  };
  for (const Case &c : cases) {
    Harness h(c.minLen, c.callCost);
    for (const auto &r : c.runs)
      h.Add(r);
    h.Search();
    EXPECT_EQ(h.seqs, c.want) << c.name;
    EXPECT_EQ(h.outliner.getStats().gain, c.gain) << c.name;
  }
}

TEST(Search, RunChecksAndCounters) {
  CodeOutliner o(2);
  std::vector<uint8_t> code{0x03, 0x94, 0x0A, 0x94, 0x0E, 0x94, 0, 0, 0x03, 0x94};
  auto run = [&](uint32_t from, uint32_t to, uint32_t vma) {
    InsnRun r;
    r.begin = code.data() + from;
    r.end = code.data() + to;
    r.vma = vma;
    o.addInsnSequence(r);
  };
  auto err = [&](uint32_t from, uint32_t to, uint32_t vma) -> std::string {
    try {
      run(from, to, vma);
    } catch (const PAException &e) {
      return e.what();
    }
    return "";
  };
  run(0, 10, 0x100); // INC DEC CALL INC: 4 instructions, 10 bytes
  run(0, 2, 0x10A);  // touching the previous run, too short to search
  // The first run covers 0x100 to 0x109, so 0x108 starts inside it, and a 2-byte run at 0xFF
  // reaches into it.
  EXPECT_EQ(err(0, 2, 0x108), "Overlapping instruction sequence");
  EXPECT_EQ(err(0, 2, 0xFF), "Overlapping instruction sequence");
  EXPECT_EQ(err(0, 0, 0x400), "Empty instruction sequence");
  EXPECT_EQ(err(0, 4, 0xFFFFFFFE), "32-bit PC wrap-around");
  const OutlinerStats &s = o.getStats();
  // 10 + 2 from the accepted runs and 2 + 2 from the overlapping ones; the 4 bytes of the wrapping
  // run are not included.
  EXPECT_EQ(s.bytes, 16u); // refused overlapping runs were counted before the check
  EXPECT_EQ(s.insns, 5u);
  // Only the first run counts here, as a single instruction is under the minimum of 2.
  EXPECT_EQ(s.considered, 4u);
  EXPECT_EQ(s.uniqueInsns, 3u);
  EXPECT_EQ(o.getInsnPC(3), 0x108u); // past the 4-byte CALL
  EXPECT_EQ(o.getInsnPC(2), 0x104u);
  try {
    CodeOutliner zero(0);
    ADD_FAILURE();
  } catch (const PAException &e) {
    EXPECT_STREQ(e.what(), "minSeqLen != 0");
  }
  testing::internal::CaptureStdout();
  CodeOutliner empty(2);
  bool called = false;
  // With no runs offered, the search prints a message and calls neither callback.
  empty.findRepeatedSequences(
      [&](auto &, auto &, auto &, auto &, auto &) {
        called = true;
        return 0;
      },
      [&](auto, auto, auto, auto) {
        called = true;
        return 0;
      });
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "No instructions specified, no outlining will be done.\n");
  EXPECT_FALSE(called);
}

TEST(Search, SweepGivesASharedInstructionToTheMoreValuableCandidate) {
  // X = P Q R S T twice, Y = T U V W Z five times; they share T in run 1.
  const uint16_t P = 0x9403, Q = 0x940A, R = 0x0F89, S = 0xE081, T = 0xE092, U = 0x9400, V = 0x9406,
                 W = 0x9402, Z = 0x2C01, K = 0x2C02;
  // Y gains 5*10 - (5*2 + 10 + 2) = 28 bytes and X only 2*10 - (2*2 + 10 + 2) = 4, so the shared T
  // must go to Y.
  Harness h(1, 2);
  h.Add({P, Q, R, S, T, U, V, W, Z});
  h.Add({P, Q, R, S, T, K});
  for (int i = 0; i < 4; ++i)
    h.Add({T, U, V, W, Z});
  h.Search();
  std::vector<std::pair<uint32_t, uint32_t>> ranges;
  bool sawY = false;
  for (const auto &[len, pcs] : h.seqs) {
    // Y starts 4 instructions into run 1, at address 8, and at the start of runs 3 to 6, from
    // 0x21E in steps of 10 + 0x100 = 0x10A.
    if (len == 5 && pcs == std::vector<uint32_t>{8, 0x21E, 0x328, 0x432, 0x53C}) sawY = true;
    for (uint32_t pc : pcs)
      ranges.push_back({pc, pc + 2 * len});
  }
  EXPECT_TRUE(sawY);
  std::sort(ranges.begin(), ranges.end());
  // Once the ranges are sorted, comparing neighbours is enough to show that no two overlap.
  for (size_t i = 1; i < ranges.size(); ++i)
    EXPECT_LE(ranges[i - 1].second, ranges[i].first);
  uint32_t gain = 0;
  for (const auto &[len, pcs] : h.seqs) {
    uint32_t n = uint32_t(pcs.size()), b = 2 * len;
    // Bytes removed less the calls, the one kept body and its return; each instruction used here
    // is 2 bytes long.
    gain += n * b - (n * 2 + b + 2);
  }
  EXPECT_EQ(h.outliner.getStats().gain, gain);
}

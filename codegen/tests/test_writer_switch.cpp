// Switch statements: strategy choice, the report, the dispatch texts,
// partitioning of wide selectors and the bad-case messages.
#include "../../common/tests/run_program.h"
#include "alert.h"
#include "cg.h"
#include "code.h"
#include "psect.h"
#include "reader.h"
#include "strcache.h"
#include "support/writer_driver.h"
#include "switch.h"
#include "sym.h"
#include <gtest/gtest.h>

namespace {
// Matches do not overlap, since the search goes on after the whole of each one. part must not be
// empty, or p would stay put and the loop would not end.
size_t count(const std::string &text, const std::string &part) {
  size_t n = 0;
  for (size_t p = 0; (p = text.find(part, p)) != std::string::npos; p += part.size())
    n++;
  return n;
}

// The switch statement of main, read on the chip: cases "v label" pairs
// and the default label 99; the selector's type code given.
cg_node *switchTree(const std::string &chip, const std::string &type, const std::string &cases) {
  wd_messages().clear();
  wd_setup(wd_chip(chip), nullptr);
  wd_listen();
  std::string p = "\"1 t.c\n[v _s `" + type + " 1 E ]\n[v _k `i 1 E ]\n[v _main `(v 1 E ]\n{\n" +
                  "[e :U _main ]\n[e [\\ _s " + cases + "99 ]\n[e :UE 1 ]\n}\n";
  wd_read(p);
  cg_symbol *m = symLookup(cache_string("_main"));
  // The current psect bears on the choice of strategy: BadCasesAndRequests replaces it with the
  // absolute one and then no strategy is left.
  usePsect(m, psect_row(PSK_TEXT), 0);
  return treeFromSeq((Vector *)vec_elementAt(m->s_func->f_seqs, 1));
}

// Both ends are included, and a value's label is the value plus 100, so no label meets the
// default's 99. Value 10 gives ", $ 10 110 ".
std::string caseList(uint32_t from, uint32_t to) {
  std::string s;
  for (uint32_t v = from; v <= to; v++)
    s += ", $ " + std::to_string(v) + " " + std::to_string(v + 100) + " ";
  return s;
}

// The request travels in the root's t_val as an index into switch_requests. A name matching none
// of the 11 entries leaves t_val as the tree had it, so a misspelt request is not reported here.
std::string emit(cg_node *t, const char *request) {
  for (uint32_t i = 0; i < 11; i++)
    if (!strcmp(switch_requests[i], request)) t->t_val = i;
  return wd_capture([&] { switchCollect(t); });
}

TEST(WriterSwitch, DirectByteForARangeOnMidrange) {
  std::string t = emit(switchTree("K14M1", "uc", caseList(10, 20)), "space");
  EXPECT_NE(t.find("; Switch size 1, requested type \"space\"\n; Number of cases is 11, Range of "
                   "values is 10 to 20\n"),
            std::string::npos)
      << t;
  EXPECT_NE(t.find(";\tChosen strategy is direct_byte\n\n"), std::string::npos) << t;
  // Adding -10 to a byte carries only from 10 upwards: 9 gives no carry and takes the goto, 10
  // gives 0 with carry and skips it.
  EXPECT_NE(t.find("\taddlw\t-10\n\tskipc\ngoto l"), std::string::npos) << t;
  // The second test bounds the shifted value: 20 has become 10, below the 11 entries, while 21 has
  // become 11, sets carry and leaves by the goto.
  EXPECT_NE(t.find("\tmovwf fsr\n\tmovlw\t11\n\tsubwf\tfsr,w\nskipnc\ngoto l"), std::string::npos)
      << t;
  EXPECT_EQ(count(t, "\tljmp\tl"), 11u) << t;
  EXPECT_NE(t.find("psect\tswtext1,local,class=CONST,delta=2\n"), std::string::npos) << t;
  EXPECT_FALSE(wd_saw(1380));
}

TEST(WriterSwitch, SimpleChainOnRequest) {
  std::string t = emit(switchTree("K14M1", "uc", caseList(10, 12)), "simple");
  EXPECT_NE(t.find(";\tChosen strategy is simple_byte\n"), std::string::npos) << t;
  // W is not reloaded between cases. After 10^0 it holds selector^10, and the next constant 11^10
  // turns that into selector^11, so a zero result means a match each time.
  EXPECT_NE(t.find("\txorlw\t10^0\t; case 10\n\tskipnz\n\tgoto\tl"), std::string::npos) << t;
  EXPECT_NE(t.find("\txorlw\t11^10\t; case 11\n\tskipnz\n"), std::string::npos) << t;
  EXPECT_EQ(count(t, "\tgoto\tl"), 4u) << t; // three cases and the default
}

TEST(WriterSwitch, AllByteValuesWithoutTheLastCompare) {
  std::string t = emit(switchTree("K14M1", "uc", caseList(0, 255)), "simple");
  // 766 is 255 compares of three instructions (xorlw, skipnz, goto) plus one last goto: a byte
  // that differs from 255 values must be the remaining one.
  EXPECT_NE(t.find("; simple_byte          766   384 (average)\n"), std::string::npos) << t;
  EXPECT_EQ(count(t, "\txorlw\t"), 255u);
  EXPECT_EQ(count(t, "\tgoto\tl"), 256u); // no jump to the default
}

TEST(WriterSwitch, TwoByteSelectorIsPartitioned) {
  std::string t =
      emit(switchTree("K14M1", "ui", ", $ 5 101 , $ 6 102 , $ 300 103 , $ 301 104 , $ 700 105 "),
           "space");
  // The high bytes are 0 for 5 and 6, 1 for 300 and 301 and 2 for 700, hence three sub-switches
  // under the top-level one.
  EXPECT_EQ(
      t.find("; Switch on 2 bytes has been partitioned into a top level switch of size 1, and "
             "3 sub-switches\n"),
      0u)
      << t;
  EXPECT_NE(t.find("\tmovf\t(_s+1)&07Fh,w\n"), std::string::npos) << t; // the high byte first
  EXPECT_EQ(count(t, "\tmovf\t(_s+0)&07Fh,w\n"), 3u) << t;              // one load per sub-switch
  EXPECT_EQ(count(t, "; Switch size 1,"), 4u) << t;
}

TEST(WriterSwitch, NoCasesIsOneJump) {
  std::string t = emit(switchTree("K14M1", "uc", ""), "simple");
  EXPECT_EQ(count(t, "\tgoto\tl"), 1u) << t;
  EXPECT_EQ(count(t, "asmopt"), 0u) << t;
}

TEST(WriterSwitch, RangeStrategiesTestTheUpperBound) {
  std::string t = emit(switchTree("K14M1", "uc", ", $ 0 100 , $ 3 101 , $ 9 102 "), "rangetable");
  EXPECT_NE(t.find(";\tChosen strategy is rangetable\n"), std::string::npos) << t;
  EXPECT_NE(t.find("\tmovwf fsr\n\tmovlw\t10\n\tsubwf\tfsr,w\nskipnc\ngoto l"), std::string::npos)
      << t;
  // Cases 0, 3 and 9 take three entries and the gaps go to the default. The bound test's jump is
  // written "goto l" with a space, so this count leaves it out.
  EXPECT_EQ(count(t, "\tgoto\tl"), 10u) << t; // the entries 0 to 9
}

// The request of a "[p w ...]" record reaches the switch that follows it
// (the optimising build keeps it): one golden per request keyword, cases
// 0 to 7 with gaps on K14M1, where every strategy but search_byte fits
// and direct_byte is the cheapest. "auto", like no record, asks the
// optimising build for "space"; a plain build always asks for "simple".
// CG_REGEN=1 rewrites the goldens.
TEST(WriterSwitch, RequestOfThePragmaRecordChoosesTheStrategy) {
  // golden names the expected file, a null record means no "[p w" line, and a null option means a
  // plain build, where even "direct" ends as simple_byte.
  struct row {
    const char *golden, *record, *option, *chosen;
  } rows[] = {
      {"auto", "auto", "-OG9S", "direct_byte"},
      {"simple", "simple", "-OG9S", "simple_byte"},
      {"search", "search", "-OG9S", "direct_byte"},
      {"direct", "direct", "-OG9S", "direct_byte"},
      {"speed", "speed", "-OG9S", "direct_byte"},
      {"space", "space", "-OG9S", "direct_byte"},
      {"time", "time", "-OG9S", "direct_byte"},
      {"jumptable", "jumptable", "-OG9S", "jumptable"},
      {"rangetable", "rangetable", "-OG9S", "rangetable"},
      {"spacedrange", "spacedrange", "-OG9S", "spacedrange"},
      {"locatedrange", "locatedrange", "-OG9S", "locatedrange"},
      {"none_optimised", nullptr, "-OG9S", "direct_byte"},
      {"none_plain", "direct", nullptr, "simple_byte"},
  };
  bool regen = getenv("CG_REGEN") != nullptr;
  for (const row &r : rows) {
    wd_messages().clear();
    std::vector<std::string> extra;
    if (r.option) extra.push_back(r.option);
    wd_setup(wd_chip("K14M1", extra), nullptr);
    wd_listen();
    std::string req = r.record ? std::string("[p w ") + r.record + " ]\n" : "";
    wd_read("\"1 t.c\n[v _s `uc 1 E ]\n[v _main `(v 1 E ]\n{\n[e :U _main ]\n" + req +
            "[e [\\ _s , $ 0 100 , $ 1 101 , $ 2 102 , $ 3 103 , $ 5 105 , $ 7 107 99 ]\n"
            "[e :UE 1 ]\n}\n");
    cg_symbol *m = symLookup(cache_string("_main"));
    usePsect(m, psect_row(PSK_TEXT), 0);
    // The record is not an expression, so index 1 is the switch with or without it; index 0 is the
    // function's entry.
    cg_node *t = treeFromSeq((Vector *)vec_elementAt(m->s_func->f_seqs, 1));
    std::string text = wd_capture([&] { switchCollect(t); });
    EXPECT_NE(text.find(std::string(";\tChosen strategy is ") + r.chosen + "\n"), std::string::npos)
        << r.golden << "\n"
        << text;
    EXPECT_EQ(wd_saw(1380), !strcmp(r.golden, "search")) << r.golden;
    std::string golden =
        std::string(QV_SOURCE_DIR) + "/codegen/tests/writer/switch/" + r.golden + ".as";
    // A regenerating run writes the file before reading it back, so the comparison below then
    // holds by itself and just the strategy and message checks still test anything.
    if (regen) qvtest_writeFile(golden, text);
    EXPECT_EQ(text, qvtest_readFile(golden)) << r.golden << " (CG_REGEN=1 rewrites)";
  }
}

TEST(WriterSwitch, BadCasesAndRequests) {
  emit(switchTree("K14M1", "uc", ", $ 5 101 , $ 5 102 "), "simple");
  EXPECT_TRUE(wd_saw(695));
  emit(switchTree("K14M1", "uc", ", $ _k 101 "), "simple");
  EXPECT_TRUE(wd_saw(697));
  emit(switchTree("K14M1", "uc", ", $ 300 101 "), "simple");
  EXPECT_TRUE(wd_saw(696));
  std::string t = emit(switchTree("K12B2", "uc", caseList(1, 3)), "direct");
  EXPECT_TRUE(wd_saw(1380));
  EXPECT_NE(t.find(";\tChosen strategy is simple_byte\n"), std::string::npos) << t;
  // In absolute code on a baseline chip no strategy is left.
  cg_node *n = switchTree("K12B2", "uc", caseList(1, 3));
  // This has to follow switchTree, which selects the ordinary text psect itself.
  usePsect(nullptr, psect_row(PSK_ABSTEXT), 0);
  emit(n, "simple");
  EXPECT_TRUE(wd_saw(1379));
}
} // namespace

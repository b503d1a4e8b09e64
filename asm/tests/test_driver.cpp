// Driver options: how each argument is matched and what it sets, and the
// chip queries that depend on the options.
#include "driver.h"
#include "front_fixture.h"
#include <functional>
#include <gtest/gtest.h>

// Runs argument lists through asm_parse_options and checks the resulting asm_opt fields, the
// messages, and the chip and psect state derived from them. This helper resets the options first,
// so rows do not build on each other, and passes writable strings in an argv whose closing null is
// not counted. Options are global: chip selection must follow parsing, psect collection must
// follow parse_ops, and tests that change options through parse reset them at the end.
static void parse(std::vector<std::string> words) {
  asm_reset_options();
  std::vector<char *> argv = {(char *)"qvasm"};
  for (std::string &w : words)
    argv.push_back(w.data());
  argv.push_back(nullptr);
  asm_parse_options((int)argv.size() - 1, argv.data());
}

TEST(Driver, OptionMatching) {
  struct Case {
    std::vector<std::string> args;
    std::function<bool()> check;
    unsigned message;
  };
  // The rows fix how names match. -tulo is case-sensitive, so -TULO falls through to -T and gives
  // 834. -QuellStackX and -no_pagain match on a prefix, and the longer name wins over the single
  // letter: -AUTO_INLINE does not set asm_text as -Afoo does. A double-dash name must match in
  // full, so --xidentx gets 168.
  const Case cases[] = {
      {{"-F14"}, [] { return asm_opt.page_length == 14; }, 835},
      {{"-T59"}, [] { return asm_opt.page_width == 59; }, 834},
      {{"-tulo"}, [] { return asm_opt.tulo && asm_opt.page_width == 0; }, 0},
      {{"-TULO"}, [] { return !asm_opt.tulo; }, 834},
      {{"-no_pagain"}, [] { return asm_opt.no_pa; }, 0},
      {{"-NO_INLINE"}, [] { return asm_opt.no_inline; }, 0},
      {{"-no_bra"}, [] { return asm_opt.no_bra && !asm_opt.no_bankop; }, 0},
      {{"--opt=Space"}, [] { return !asm_opt.opt_space; }, 0},
      {{"--OPT=speed,space"}, [] { return asm_opt.opt_speed && asm_opt.opt_space; }, 0},
      {{"-ixyz"}, [] { return asm_opt.list_all; }, 0},
      {{"-QuellStackX"}, [] { return asm_opt.quellstack && !asm_opt.ignore_lines; }, 0},
      {{"-q"}, [] { return asm_opt.ignore_lines; }, 0},
      {{"-R4000"}, [] { return asm_opt.min_rom == 0x4000; }, 0},
      {{"-O"}, [] { return asm_opt.optimise && !asm_opt.out_file; }, 0},
      {{"-Ox.obj"}, [] { return !asm_opt.optimise && strcmp(asm_opt.out_file, "x.obj") == 0; }, 0},
      {{"-Afoo"}, [] { return asm_opt.asm_text; }, 0},
      {{"-AUTO_INLINE"}, [] { return asm_opt.auto_inline && !asm_opt.asm_text; }, 0},
      {{"-C", "-C"}, [] { return asm_opt.cref == 2; }, 0},
      {{"-Cdir/chips.ini"}, [] { return strcmp(asm_opt.chipinfo_path, "dir/chips.ini") == 0; }, 0},
      {{"--chip=k14a", "-mcpu=k12a"}, [] { return strcmp(asm_opt.chip, "K12A") == 0; }, 0},
      {{"-ver=1.0"}, [] { return strcmp(asm_opt.version, "1.0") == 0 && !asm_opt.line_info; }, 0},
      {{"-v"}, [] { return asm_opt.line_info; }, 0},
      {{"-W3!"}, [] { return asm_opt.warn_error; }, 0},
      {{"-Zq", "-x"}, [] { return true; }, 0},
      {{"--XIDENT", "--lib", "--maxikor"},
       [] { return asm_opt.xident && asm_opt.lib && asm_opt.maxikor; },
       0},
      {{"--xidentx"}, [] { return !asm_opt.xident; }, 168},
      {{"--nosuch"}, [] { return true; }, 168},
  };
  for (const Case &c : cases) {
    // A new capture for each row clears the text, so a row with message 0 must produce no output
    // at all.
    MsgCapture msgs;
    parse(c.args);
    EXPECT_TRUE(c.check()) << c.args[0];
    if (c.message)
      EXPECT_TRUE(msgs.has(c.message)) << c.args[0] << msgs.text();
    else
      EXPECT_EQ(msgs.text(), "") << c.args[0];
  }
  // The warning level has its own reset beside asm_reset_options, so later tests start from level
  // 0 and default options.
  alert_setWarnLevel(0);
  asm_reset_options();
}

TEST(Driver, FirstInputEndsTheOptions) {
  asm_reset_options();
  char *argv[] = {(char *)"qvasm", (char *)"-O", (char *)"a.as", (char *)"-b.as", nullptr};
  // The result is the argv index of the first input: -O at 1 is consumed, a.as at 2 stops the
  // scan, and -b.as is left alone despite its dash.
  EXPECT_EQ(asm_parse_options(4, argv), 2);
}

TEST(Driver, ChipQueriesFollowTheOptions) {
  std::string chips = "-C" + std::string(QV_SOURCE_DIR) + "/asm/tests/fixtures/chips.ini";
  struct Case {
    std::vector<std::string> args;
    uint32_t pagebits, pagelimit;
  };
  const Case cases[] = {
      {{"--chip=K14A"}, 0, 4096},
      {{"--chip=K14P"}, 2, 4096},
      {{"--chip=K14P", "-R4000"}, 3, 4096},
      {{"--chip=K14A", "-tulo"}, 0, 3584},
      {{"--chip=K14A", "--prog=0-0xFF"}, 0, 512},
  };
  for (const Case &c : cases) {
    std::vector<std::string> args = c.args;
    // The fixture path goes in as one more -C argument, so asm_select_chip finds the chip named by
    // the row.
    args.push_back(chips);
    parse(args);
    asm_select_chip();
    EXPECT_EQ(chip_pagebits(), c.pagebits) << c.args[0] << " " << c.args.back();
    EXPECT_EQ(page_limit(), c.pagelimit) << c.args[0] << " " << c.args.back();
  }
  asm_reset_options();
}

// The psect collections: code psects in list order, "minqcg" code psects
// by group number and in no other collection, and the default group of
// procedural abstraction.
TEST(Driver, PsectCollections) {
  parse_ops("\tpsect btext,class=CODE,delta=2,minqcg,group=7\n nop\n"
            "\tpsect atext,class=CODE,delta=2,minqcg,group=3\n nop\n"
            "\tpsect ctext,class=CODE,delta=2,minqcg,group=7\n nop\n"
            "\tpsect text1,class=CODE,delta=2,merge=1\n nop\n"
            "\tpsect text2,class=CODE,delta=2,optim=jump,split=1\n nop\n"
            "\tpsect data,class=DATA,split=1\n db 1\n"
            "\tpsect strings,class=CODE,merge=1,abs,ovrld\n nop\n"
            "\tpsect swtext,class=CODE,minqcg,split=1\n nop\n");
  // Works on the psects that parse_ops left in ps_list, so it has to run after the parse.
  asm_collect_psects();
  // Joins symbol names with spaces. The cast holds only for vectors of asm_symbol, so
  // minqcg_groups, whose elements are psect_group, is read through each group's psects.
  auto names = [](Vector *v) {
    std::string s;
    for (uint32_t i = 0; i < vec_size(v); i++)
      s += std::string(s.empty() ? "" : " ") + ((asm_symbol *)vec_elementAt(v, i))->s_name;
    return s;
  };
  EXPECT_EQ(names(code_psects), "btext atext ctext text1 text2");
  // Three minqcg code psects share two group numbers. Group 3 comes first although btext with 7
  // was declared earlier; within group 7, btext and ctext keep their list order.
  ASSERT_EQ(vec_size(minqcg_groups), 2u);
  psect_group *g0 = (psect_group *)vec_elementAt(minqcg_groups, 0);
  psect_group *g1 = (psect_group *)vec_elementAt(minqcg_groups, 1);
  EXPECT_EQ(g0->group, 3u);
  EXPECT_EQ(names(g0->psects), "atext");
  EXPECT_EQ(g1->group, 7u);
  EXPECT_EQ(names(g1->psects), "btext ctext");
  // text2's explicit optim list omits "pa"; strings is abs+ovrld; swtext is
  // not code, so its minqcg flag does not keep it out.
  EXPECT_EQ(names(pa_default_group), "text1 data swtext");
}

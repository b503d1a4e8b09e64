// Statement grammar, directives and instruction statements, seen in the
// ops they make and the messages they give.
#include "cfgdata.h"
#include "front_fixture.h"
#include <gtest/gtest.h>

// Feeds small sources through parse_ops and compares the listed ops and captured messages with
// what each row expects. A GrammarCase holds one such row; later tests look past the text into
// ps_list, the parser state ps and the symbol table, which outlive the parse because SourceText
// resets only the input on destruction. Each parse_ops call starts with fresh input, lexer and
// symbols, so rows are independent, but whatever a test inspects must be read before the next
// parse.
struct GrammarCase {
  const char *chip;
  const char *source;
  const char *ops;
  unsigned message; // expected diagnostic, 0 for none
};

TEST(Grammar, StatementsAndDirectives) {
  // Called before the rows so that the config statements among them are expected to give 1363.
  cfg_disable();
  // An op can survive its error: \"movlw 1 2\" gives 876 yet keeps movlw:1, and the next line
  // parses normally. Directives that make no op leave an empty string, and ops outside a named
  // psect are listed without a psect word. The digit after db is the item size, so dw shows as db2
  // and ddw as db4. The float24 values are the top 24 bits of the single format: 1.5 is
  // 0x3FC00000, giving 0x3FC000 = 4177920.
  static const GrammarCase cases[] = {
      // Expression grouping.
      {"K14A", "a equ 2\nb equ 3\nc equ 4\n db a+b*c, a&b*c, a-b-c, a*b+c, a+b&c, -a+b, a|b<<c\n",
       "equ equ equ db1:14,8,-5,10,4,1,48", 0},
      // A character constant is an operand anywhere in an expression.
      {"K14A", " db 1|'a', -'a', ~'a', 2*'a', 'a'+1, ('a')\n", "db1:97,-97,-98,194,98,97", 0},
      {"K14A", " db 'ab',1,'c'+1,\"\"\n", "db1:97,98,1,100", 0},
      {"K14A", " dw 1\n ddw 2\n", "db2:1 db4:2", 0},
      // Floating constants beyond the single range are infinities.
      {"K14A", " ddw float24(1e300), float24(-1e300), float24(1.5)\n",
       "db4:8355840,16744448,4177920", 0},
      {"K14A", " db 'ab'+1\n", "db1:98", 875},
      {"K14A", "x equ 5\nx equ 5\n", "equ equ", 0},
      {"K14A", "x equ 5\nx equ 6\n", "equ equ", 845},
      {"K14A", "x set 5\nx set 6\n", "set set", 0},
      {"K14A", "lab: nop\n", "label:lab nop", 0},
      {"K14A", "lab: nop\nlab: nop\n", "label:lab nop label:lab nop", 845},
      {"K14A", "1: nop\n goto 1b\n", "tlabel:1 nop goto:{36 1}", 0},
      // Instruction forms.
      {"K14A", " movf 0x20\n movf 0x20,0\n movf 0x20,w\n movf 0x20,f\n",
       "movf:32 movf:32,w movf:32,w movf:32", 0},
      {"K14A", " movf 0x20,2\n", "movf:32", 876},
      {"K14A", " bsf 3,5\n btfsc 3,0\n decfsz 0x20,f\n clrf 0x20\n",
       "bsf:3,5 btfsc:3,0 decfsz:32 clrf:32", 0},
      {"K14E", " moviw ++fsr1\n moviw fsr0--\n moviw 3[fsr0]\n movwi [2]fsr1\n",
       "moviw:0,1,w moviw:3,0,w moviw:3,0,w movwi:2,1", 0},
      {"K14E", " addfsr fsr1,5\n lslf 0x20,f\n brw\n", "addfsr:1,5 lslf:32 brw", 0},
      {"K14E", " addfsr 3,1\n", "addfsr:3,1", 847},
      {"K14E", " movi_op 2,3,4\n", "movi_op:3,4", 1338},
      {"K14A", " movlb 1\n", "movlb:1", 849},
      {"K12A", " addlw 1\n retlw 1\n", "addlw:1 retlw:1", 849},
      {"K14A", " movlw 1 2\n movlw 3\n", "movlw:1 movlw:3", 876},
      {"K14A", " goto L\nL: return\n", "goto:{32 L} label:L return", 0},
      // Directives.
      {"K14A", " align 0\n align 2\n", "align:0", 856},
      {"K14A", " org -1\n", "", 855},
      {"K14A", " ds x\n", "", 854},
      {"K14A", " if 0\n movlw 1\n else\n movlw 2\n endif\n", "if:0 movlw:1 else movlw:2 endif", 0},
      {"K14A", "psect p,delta=2\npsect p,delta=1\n", "", 869},
      {"K14A", "psect p,pad=2\npsect p,pad=4\n", "", 1166},
      {"K14A", "psect p,note,optim=jump\n", "", 1519},
      {"K14A", "psect p,local,global\n", "", 857},
      {"K14A", " opt list\n", "", 2068},
      {"K14A", " asmopt pop\n", "", 1507},
      {"K14A", " debug_source pop\n", "", 1523},
      {"K14A", " extrn x\nx: nop\n", "label:x nop", 848},
      {"K14A", "x: nop\n extrn x\n", "label:x nop", 862},
      {"K14A", " processor K14A\n list p=K14A, r=hex\n db 10\n", "db1:16", 2069},
      {"K14A", " processor K12A\n", "", 2070},
      {"K14A", " config CLKSRC=EXT\n", "", 1363},
      {"K14A", " list c=40\n", "", 860},
      {"K14A", " messg \"hi\"\n", "messg", 0},
      {"K14A", " endm\n", "", 876},
      {"K14A", " db nul\n", "db1:", 876},
      {"K14A", " list x=1\n", "", 876},
      // Every lexer switch is back to normal on the next line.
      {"K14A", " list n=20, t=on\n nop\n", "nop", 0},
      {"K14A", " processor k14a\n nop\n", "nop", 0},
      {"K14A", " fnconf a,b,c,2\n nop\n", "nop", 0},
      {"K14A", " asmopt push\n nop\n asmopt pop\n", "nop", 0},
      {"K14A", " debug_source c\n nop\n", "nop", 0},
      {"K14A", " db 'x'\n nop\n", "db1:120 nop", 0},
      {"K14A", " opt expand\n nop\n", "nop", 2068},
      {"K14A", " $ title \"t\" pagewidth 80\n nop\n", "title nop", 2068},
      {"K14A", "psect p,class=c,with=q\n nop\n", "psect:p nop", 0},
      {"K14A", " config x=1\n nop\n", "nop", 1363},
      {"K14A", " list c=+\n nop\n", "nop", 876},
  };
  for (const GrammarCase &c : cases) {
    MsgCapture msgs;
    EXPECT_EQ(parse_ops(c.source, c.chip), c.ops) << c.source;
    // A nonzero message only has to be among the diagnostics, while 0 demands that there are none.
    if (c.message)
      EXPECT_TRUE(msgs.has(c.message)) << c.source << msgs.text();
    else
      EXPECT_EQ(msgs.text(), "") << c.source;
  }
}

// Every binary operator groups from the left in the order written, except
// that "*", "/" and "mod" after "+" or "-" bind to the term before them.
TEST(Grammar, ExpressionGrouping) {
  cfg_disable();
  // Worked rows: \"7|8+1\" is (7|8)+1 = 16, and \"2 eq 2+3\" is (2 eq 2)+3 = 4. In \"2+12/4*3\"
  // the term after the plus is built first, 12/4*3 = 9, giving 11. The exception needs a plus or
  // minus before the term: \"1 shl 1*3\" is (1 shl 1)*3 = 6, and \"12&6*2\" is (12&6)*2 = 8.
  static const struct {
    const char *expr;
    int value;
  } cases[] = {
      {"2+3*4", 14},    {"12&6*2", 8},      {"20-6-4", 10},     {"2*3+4", 10},     {"30-2*3-4", 20},
      {"1 shl 2+1", 5}, {"3+1 shl 2", 16},  {"7|8+1", 16},      {"(2+3)*4", 20},   {"40/2/5", 4},
      {"2+12/4*3", 11}, {"9-2+1", 8},       {"5+1 eq 6", 1},    {"2 eq 2+3", 4},   {"2+7 mod 4", 5},
      {"9 mod 4+1", 2}, {"1+2 shl 1+1", 7}, {"2-3*2+10/5", -2}, {"6 and 3|8", 10}, {"'a'+1*2", 99},
      {"1-'a'", -96},   {"2*-3+10", 4},     {"3+1 ne 4", 0},    {"1 shl 1*3", 6},
  };
  for (const auto &c : cases) {
    MsgCapture msgs;
    EXPECT_EQ(parse_ops(std::string(" db ") + c.expr + "\n", "K14A"),
              "db1:" + std::to_string(c.value))
        << c.expr;
    EXPECT_EQ(msgs.text(), "") << c.expr;
  }
}

// The first op of psect name, or null.
static asm_op *first_op(const char *name) {
  // Searches the list left by the latest parse_ops call. An empty psect is not checked for, so
  // callers name psects that hold at least one op.
  for (uint32_t i = 0; i < vec_size(ps_list); i++) {
    psect_node *n = (psect_node *)vec_elementAt(ps_list, i);
    if (strcmp(n->pn_psect->s_name, name) == 0) return ps_first(n->pn_psect);
  }
  return nullptr;
}

TEST(Grammar, PclWritesMarkJumpTables) {
  // The write itself and the ops after it carry OP_SWITCH until a label
  // that does not look like a table label.
  struct Case {
    const char *source;
    bool first, last;
  };
  // Register 2 must be the destination: addwf 2,w leaves its result in w and marks nothing. clrf 2
  // is not marked either, though it writes the register. The label S1 keeps the mark going, while
  // end1 stops it, so only the movwf before it is marked.
  const Case cases[] = {
      {" addwf 2,f\n nop\n", true, true},  {" addwf 2,w\n nop\n", false, false},
      {" movwf 2\n nop\n", true, true},    {" clrf 2\n nop\n", false, false},
      {" movwf 2\nS1: nop\n", true, true}, {" movwf 2\nend1: nop\n", true, false}};
  for (const Case &c : cases) {
    parse_ops(c.source);
    // These sources have no psect directive, so their ops land in the unnamed psect, which is also
    // abs_psect.
    asm_op *op = first_op("");
    ASSERT_NE(op, nullptr);
    EXPECT_EQ((op->op_flags & OP_SWITCH) != 0, c.first) << c.source;
    // ps_end is the marker past the last op, so its op_prev is the last real one: the nop in every
    // row, also where a label op stands before it.
    asm_op *last = ps_end(abs_psect)->op_prev;
    EXPECT_EQ((last->op_flags & OP_SWITCH) != 0, c.last) << c.source;
  }
}

TEST(Grammar, PsectFlags) {
  // The optim list ends in a colon, which must be accepted. The psect named by with= is not
  // declared anywhere in the source, yet its symbol must carry S_PSECT.
  parse_ops("psect text,class=CODE,delta=2,with=other,optim=split:inline:\n nop\n");
  asm_op *op = first_op("text");
  ASSERT_NE(op, nullptr);
  asm_symbol *p = op->op_psect;
  EXPECT_EQ(p->s_psect.p_delta, 2);
  ASSERT_NE(p->s_psect.p_class, nullptr);
  EXPECT_STREQ(p->s_psect.p_class->s_name, "CODE");
  EXPECT_TRUE(p->s_psect.p_class->s_flags & S_CLASS);
  EXPECT_TRUE(p->s_psect.p_with->s_flags & S_PSECT);
  EXPECT_EQ(p->s_psect.p_optim, 0x4u | 0x8u | 1u);
  EXPECT_EQ(p->s_psect.p_split, 1);
  EXPECT_EQ(p->s_psect.p_inline, 1);
  // The source gives no global flag, and keep is not spelled out either, yet both are expected to
  // be set.
  EXPECT_EQ(p->s_psect.p_keep, 1);
  EXPECT_TRUE(p->s_flags & S_GLOBAL);
  // A psect called "config" is a name, not the CONFIG directive.
  MsgCapture msgs;
  // The capture was opened after the first parse, so the silence checked here concerns this source
  // alone, where config is both a psect name and a class name.
  parse_ops("psect config,class=config\n nop\n");
  EXPECT_EQ(msgs.text(), "");
  EXPECT_NE(first_op("config"), nullptr);
}

TEST(Grammar, FunctionInformation) {
  MsgCapture msgs;
  // The destination words w and f are names here too.
  parse_ops(" fnalign f,fb\n fnalign fb,W\n fnconf rparam,?,?a\n fncall fa,fb\n signat fa,4217\n"
            " fnsize fa,2,3\n fnsize fa,1,5\n global fa\n");
  EXPECT_EQ(msgs.text(), "");
  ASSERT_NE(ps.fnalign, nullptr);
  // fb appears in both statements, but each fnalign keeps its own vector. The sizes are asserted
  // first because the element reads below depend on them.
  ASSERT_EQ(vec_size(ps.fnalign), 2u);
  Vector *first = (Vector *)vec_elementAt(ps.fnalign, 0);
  Vector *second = (Vector *)vec_elementAt(ps.fnalign, 1);
  ASSERT_EQ(vec_size(second), 2u);
  EXPECT_STREQ(((asm_symbol *)vec_elementAt(first, 0))->s_name, "f");
  EXPECT_STREQ(((asm_symbol *)vec_elementAt(second, 1))->s_name, "W");
  EXPECT_STREQ(ps.fnconf[0], "rparam");
  EXPECT_STREQ(ps.fnconf[2], "?a");
  // The lookup works after parse_ops has returned because the symbol table is set up anew only
  // when the next SourceText is made.
  asm_symbol *f = sym_find("fa");
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->s_signat, 4217);
  // Two fnsize statements name fa, with 2,3 and then 1,5. Each field keeps its larger value: 2
  // from the first statement and 5 from the second.
  EXPECT_EQ(f->s_fnsize1, 2);
  EXPECT_EQ(f->s_fnsize2, 5);
  EXPECT_EQ(f->s_refcnt, SYM_PINNED);
  EXPECT_TRUE(f->s_fncalls != nullptr);
}

TEST(Grammar, DeepParenthesesExhaustTheStack) {
  MsgCapture msgs;
  // No parenthesis is closed, so all 10000 pile up on the parser stack before anything can be
  // reduced. The parse must end with message 877 instead of crashing.
  parse_ops(" movlw " + std::string(10000, '(') + "1\n movlw 2\n");
  EXPECT_TRUE(msgs.has(877)) << msgs.text();
}

TEST(Grammar, IncludeFindsCaseVariant) {
  // mkdtemp replaces the X characters in place, so this has to be a writable array, not a pointer
  // to a literal.
  char dir[] = "/tmp/qvasm_incXXXXXX";
  ASSERT_NE(mkdtemp(dir), nullptr);
  std::string inc = std::string(dir) + "/foo.inc";
  FILE *f = fopen(inc.c_str(), "w");
  fputs(" db 7\n", f);
  fclose(f);
  MsgCapture msgs;
  // The file on disk is foo.inc while the source asks for Foo.INC. The db 7 between the include op
  // and db 8 shows that the file was read in place and that input then returned to the including
  // source.
  EXPECT_EQ(parse_ops(std::string(" include \"") + dir + "/Foo.INC\"\n db 8\n"),
            "include db1:7 db1:8");
  EXPECT_EQ(msgs.text(), "");
  // The file goes first because rmdir removes only an empty directory.
  remove(inc.c_str());
  rmdir(dir);
}

TEST(Grammar, IncludeDepthIsLimited) {
  // A file that includes itself: 64 files deep, then 772 and no more.
  char dir[] = "/tmp/qvasm_incXXXXXX";
  ASSERT_NE(mkdtemp(dir), nullptr);
  std::string self = std::string(dir) + "/self.inc";
  FILE *f = fopen(self.c_str(), "w");
  // The file holds nothing but an include of its own full path, so every level opens the next
  // until the limit stops it.
  fprintf(f, " include \"%s\"\n", self.c_str());
  fclose(f);
  MsgCapture msgs;
  parse_ops(" include \"" + self + "\"\n");
  // An exact count is checked, since the message must not be repeated while the nested files are
  // closed again.
  EXPECT_EQ(msgs.count(772), 1) << msgs.text();
  remove(self.c_str());
  rmdir(dir);
}

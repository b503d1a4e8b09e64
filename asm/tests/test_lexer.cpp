// Lexer: numbers in every notation, strings, operators, states and the
// keyword/name decision, read from a source file through the input stack.
#include "front_fixture.h"
#include "keywords.h"
#include "tokens.h"
#include <gtest/gtest.h>
#include <map>

// Feeds short sources to yylex and compares the whole token stream as one line of text. SourceText
// supplies the input, lex_text_of sets state and radix and draws the tokens, and tok_name spells
// each kind, to which the matching yylval member is added. A MsgCapture has to be open while
// tokens are drawn, or the diagnostics are missed. The selected chip and lex_namekind also steer
// the result, so tests set them before lexing.
static std::string tok_name(int k) {
  static const std::map<int, const char *> names = {
      {TK_EOL, "EOL"},           {TK_NUMBER, "NUMBER"},     {TK_FLOAT, "FLOAT"},
      {TK_TLABFWD, "TLABFWD"},   {TK_TLABBACK, "TLABBACK"}, {TK_STRING, "STRING"},
      {TK_IDENT, "IDENT"},       {TK_MOVWF, "MOVWF"},       {TK_MOVLW, "MOVLW"},
      {TK_RELOP, "RELOP"},       {TK_SHIFTOP, "SHIFTOP"},   {TK_COMMA, "COMMA"},
      {TK_PLUS, "PLUS"},         {TK_INCR, "INCR"},         {TK_DECR, "DECR"},
      {TK_MINUS, "MINUS"},       {TK_HASH, "HASH"},         {TK_DOLLAR, "DOLLAR"},
      {TK_COMMENT, "COMMENT"},   {TK_FSR, "FSR"},           {TK_DB, "DB"},
      {TK_CHIPNAME, "CHIPNAME"}, {TK_OROP, "OROP"},         {TK_CONFIG, "CONFIG"},
      {TK_PSFLAG, "PSFLAG"},     {TK_P_CLASS, "P_CLASS"},   {TK_EQUALS, "EQUALS"},
      {TK_MULOP, "MULOP"},       {TK_NOTOP, "NOTOP"},
  };
  auto it = names.find(k);
  // A kind without a row prints as "K" and its number, so an unexpected token is still visible in
  // the failure text.
  return it == names.end() ? "K" + std::to_string(k) : it->second;
}

// The tokens of text as "KIND(value)" words; the lexer state and radix
// are set before the first token.
static std::string lex_text_of(const std::string &text, int state = 0, int radix = 10) {
  SourceText src(text);
  lex_state = state;
  lex_radix = radix;
  std::string out;
  // A negative kind ends the input. TK_EOL is not negative, so line ends appear in the result.
  for (int k; (k = yylex()) >= 0;) {
    if (!out.empty()) out += ' ';
    out += tok_name(k);
    // Each branch reads the yylval member that its kind fills. Kinds in no branch print bare,
    // which is why MOVLW shows no value while MOVWF does.
    if (k == TK_NUMBER || k == TK_TLABFWD || k == TK_TLABBACK || k == TK_RELOP || k == TK_SHIFTOP ||
        k == TK_OROP || k == TK_MOVWF || k == TK_FSR)
      out += "(" + std::to_string(yylval.num) + ")";
    else if (k == TK_STRING)
      out += "(" + std::string(yylval.str) + ")";
    else if (k == TK_IDENT)
      out += "(" + std::string(yylval.sym->s_name) + ")";
    else if (k == TK_FLOAT)
      out += "(" + std::to_string(yylval.fnum) + ")";
    else if (k == TK_CHIPNAME)
      out += "(" + std::string(kw_procname) + ")";
  }
  // Cases start in states such as 5, 6 or 13; without the reset the next direct use of the lexer
  // would inherit one.
  lex_state = 0;
  return out;
}

struct LexCase {
  const char *text;
  int state, radix;
  const char *tokens;
  unsigned message; // expected diagnostic, 0 for none
};

TEST(Lexer, TokensAndMessages) {
  // The "fsr0" row depends on this chip, where the word is a plain name.
  select_chip("K14A");
  // The radix decides what a trailing letter means: "10d" is 0x10d = 269 in radix 16, but a bad
  // number with message 223 in radix 10. Lower-case "3f" and "3b" are temporary label references,
  // while "101B" is binary 5. In "0x10o" the suffix wins over the prefix, giving octal 10 = 8.
  // Numbers on a "#" line are decimal whatever the radix, and the radix applies again on the next
  // line. 18446744073709551617 is 2^64 + 1 and wraps to 1.
  static const LexCase cases[] = {
      {"movwf 20h\n", 0, 10, "MOVWF(1) NUMBER(32) EOL", 0},
      {"0x20 $20 20H\n", 0, 10, "NUMBER(32) NUMBER(32) NUMBER(32) EOL", 0},
      {"101B 0b101 %101\n", 0, 10, "NUMBER(5) NUMBER(5) NUMBER(5) EOL", 0},
      {"17o 17q @17\n", 0, 10, "NUMBER(15) NUMBER(15) NUMBER(15) EOL", 0},
      {"10 10d\n", 0, 16, "NUMBER(16) NUMBER(269) EOL", 0},
      {"10d\n", 0, 10, "NUMBER(0) EOL", 223},
      {"0b12\n", 0, 16, "NUMBER(2834) EOL", 0},
      {"1.5 2e3 2e+3 1e\n", 0, 10,
       "FLOAT(1.500000) FLOAT(2000.000000) FLOAT(2000.000000) FLOAT(1.000000) EOL", 0},
      {"1eh\n", 0, 10, "NUMBER(30) EOL", 0},
      {"0x1.5\n", 0, 10, "NUMBER(1) NUMBER(5) EOL", 844},
      {"3f 3b 3fh 0x3b 101b\n", 0, 16,
       "TLABFWD(3) TLABBACK(3) NUMBER(63) NUMBER(59) TLABBACK(101) EOL", 0},
      {"3F\n", 0, 10, "NUMBER(0) EOL", 223},
      {"3B\n", 0, 10, "NUMBER(0) EOL", 223},
      {"0x10o\n", 0, 10, "NUMBER(8) EOL", 794},
      {"a<>b a<<2 a<=b\n", 0, 10,
       "IDENT(a) RELOP(12) IDENT(b) IDENT(a) SHIFTOP(15) NUMBER(2) IDENT(a) RELOP(7) IDENT(b) EOL",
       0},
      {"++ -- + - | ^\n", 0, 10, "INCR DECR PLUS MINUS OROP(25) OROP(18) EOL", 0},
      {"!\n", 0, 10, "EOL", 844},
      {"\x7f\n", 0, 10, "EOL", 844},
      {"\xc3 x\n", 0, 10, "IDENT(x) EOL", 844},
      {"'it\\'s'\n", 13, 10, "STRING(it's) EOL", 0},
      {"'it\\'s'\n", 0, 10, "STRING(it\\) IDENT(s) STRING() EOL", 968},
      {"fsr0\n", 0, 10, "IDENT(fsr0) EOL", 0},
      {"12f1840 x\n", 5, 10, "CHIPNAME(12F1840) CHIPNAME(X) EOL", 0},
      {"abc def\n", 6, 10, "STRING(abc) STRING(def) EOL", 0},
      {"config\n", 0, 10, "CONFIG EOL", 0},
      {"# 10 10\n10\n", 0, 16, "HASH NUMBER(10) NUMBER(10) EOL NUMBER(16) EOL", 0},
      {"# 10 # 10\n", 0, 16, "HASH NUMBER(10) HASH NUMBER(10) EOL", 0},
      {"$ $1f\n", 0, 10, "DOLLAR NUMBER(31) EOL", 0},
      {"x ; note\n", 0, 10, "IDENT(x) COMMENT IDENT(note) EOL", 0},
      {"9223372036854775807 18446744073709551617\n", 0, 10,
       "NUMBER(9223372036854775807) NUMBER(1) EOL", 0},
  };
  for (const LexCase &c : cases) {
    // A fresh capture for each case keeps an earlier message from satisfying a later row.
    MsgCapture msgs;
    EXPECT_EQ(lex_text_of(c.text, c.state, c.radix), c.tokens) << c.text;
    // A row with message 0 demands silence: any diagnostic at all fails it.
    if (c.message)
      EXPECT_TRUE(msgs.has(c.message)) << c.text << msgs.text();
    else
      EXPECT_EQ(msgs.text(), "") << c.text;
  }
}

TEST(Lexer, FsrIsARegisterOnEnhancedChipsOnly) {
  select_chip("K14E");
  EXPECT_EQ(lex_text_of("fsr0 FSR1\n"), "FSR(0) FSR(1) EOL");
  // The same word changes its kind with the chip, so the decision is made at lexing time.
  select_chip("K14A");
  EXPECT_EQ(lex_text_of("fsr1\n"), "IDENT(fsr1) EOL");
}

TEST(Lexer, PsectNameKind) {
  select_chip("K14A");
  // Inside PSECT flags "config" is a name and flag words are keywords.
  SourceText src("config global class\n");
  lex_namekind = (int)S_PSECT;
  EXPECT_EQ(yylex(), TK_IDENT);
  // The new symbol gets the kind held in lex_namekind as its flag.
  EXPECT_TRUE(yylval.sym->s_flags & S_PSECT);
  EXPECT_EQ(yylex(), TK_PSFLAG);
  EXPECT_EQ(yylval.num, 0x10);
  EXPECT_EQ(yylex(), TK_P_CLASS);
  // Left set, it would turn "config" into a name for later lexing.
  lex_namekind = 0;
}

TEST(Lexer, OverlongWordIsCut) {
  select_chip("K14A");
  MsgCapture msgs;
  std::string word(800, 'a');
  // The 33 characters beyond 767 are dropped, not lexed as a second word, and the number after
  // them is still read.
  EXPECT_EQ(lex_text_of(word + " 1\n"), "IDENT(" + std::string(767, 'a') + ") NUMBER(1) EOL");
  EXPECT_EQ(msgs.count(917), 1);
}

TEST(Lexer, CrLfAndMissingNewline) {
  select_chip("K14A");
  {
    MsgCapture msgs;
    EXPECT_EQ(lex_text_of("movlw 1\r\nmovlw 2\r\n"), "MOVLW NUMBER(1) EOL MOVLW NUMBER(2) EOL");
    EXPECT_EQ(msgs.text(), "");
  }
  // The call returns the previous level, which is put back at the end so other tests keep their
  // warnings.
  int level = alert_setWarnLevel(-1);
  MsgCapture msgs;
  // The last line has no newline, yet it ends with an EOL token, and message 337 comes once.
  EXPECT_EQ(lex_text_of("movlw 1"), "MOVLW NUMBER(1) EOL");
  EXPECT_EQ(msgs.count(337), 1);
  alert_setWarnLevel(level);
}

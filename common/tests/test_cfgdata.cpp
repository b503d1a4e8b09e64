// The configuration-bit database: loading, programming, pragmas, messages.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "alert.h"
#include "cfgdata.h"
#include "strcache.h"
#include "vector.h"

namespace {

// Text accumulates here until a test clears it, so a check for an empty string covers everything
// issued since the last clear.
std::string captured;
void capture(const char *line) {
  captured += line;
}

// Fields are separated by colons and numbers are hexadecimal, with or without 0x. Order carries
// the structure: a CSETTING belongs to the last good CWORD above it, and a CVALUE to the CSETTING
// above it. The word at 200000 comes last so that file order and address order differ.
const char fixture[] = "# a test device\n"
                       "CWORD:300000:FF:F7:CONFIG1L,CONFIG1\n"
                       "CSETTING:3:FOSC,OSC:Oscillator: the clock source\n"
                       "CVALUE:0:LP:Low power\n"
                       "CVALUE:2:HS:High speed\n"
                       "CSETTING:30:PLL:PLL divider\n"
                       "CVALUE:0:DIV1:Divide by 1\n"
                       "CVALUE:20:DIV4,QUARTER:Divide by 4\n"
                       "CSETTING:80:DEBUG:Debugger\n"
                       "CVALUE:0:ON:Enabled\n"
                       "CVALUE:80:OFF:Disabled\n"
                       "  CWORD:0x300001:0F:0F\n"
                       "CSETTING:F:WDTPS:Watchdog postscaler\n"
                       "CVALUE:F:MAX:Largest\n"
                       "CWORD:200000:FF:FF:IDLOC0\n"
                       "CMSG:DEBUG=ON:1604\n"
                       "CMSG:FOSC=HS,PLL=DIV4:1605\n"
                       "CMSG::0\n";

// Kept outside the function so that TearDown can delete the file and tests can look for its name
// in messages.
std::string path;

// Writes a database file and starts the database on it.
void useDatabase(const std::string &text) {
  // The process id keeps test programs running at the same time from overwriting each other's
  // file.
  path = "/tmp/qvcfg-" + std::to_string(getpid()) + ".cfgdata";
  FILE *f = fopen(path.c_str(), "w");
  fwrite(text.data(), 1, text.size(), f);
  fclose(f);
  // This only names the file. Reading waits until the database is first needed, so load errors
  // appear after this call, not during it.
  cfg_init(path.c_str());
}

// The database, the output hook and the error limit are global, so each test starts on a freshly
// written file and puts the shared state back afterwards.
class CfgData : public ::testing::Test {
protected:
  void SetUp() override {
    captured.clear();
    alert_setOutputHook(capture);
    oldLimit = set_maxerrors(1000000); // the error cases here must not reach the limit
    useDatabase(fixture);
  }
  unsigned oldLimit = 0;
  void TearDown() override {
    set_maxerrors(oldLimit);
    alert_setOutputHook(nullptr);
    // Message records are ignored by default; one test turns them on, and this restores the
    // default for the next.
    cfg_ignore_msgs(1);
    remove(path.c_str());
  }
};

} // namespace

TEST_F(CfgData, LoadsWordsSettingsAndValues) {
  ASSERT_TRUE(cfg_is_ready());
  EXPECT_EQ(captured, "");
  EXPECT_EQ(cfg_num_regs(), 3u);
  cfg_reg *r = cfg_find_reg_by_addr(0x300000);
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(cfg_find_reg_by_name("CONFIG1"), r);
  EXPECT_EQ(cfg_find_reg_by_name("CONFIG1L"), r);
  EXPECT_EQ(r->mask, 0xFFu);
  EXPECT_EQ(r->defvalue, 0xF7u);
  // Until something is programmed, a register's value is its default.
  EXPECT_EQ(r->value, 0xF7u);
  EXPECT_EQ(r->state, (uint32_t)CFG_UNPROG);
  EXPECT_STREQ(cfg_get_reg_name(r), "CONFIG1L");
  cfg_set_reg_usedname(r, "CONFIG1");
  EXPECT_STREQ(cfg_get_reg_name(r), "CONFIG1");
  EXPECT_EQ(cfg_num_settings(r), 3u);
  cfg_setting *fosc = cfg_find_setting("OSC");
  ASSERT_NE(fosc, nullptr);
  EXPECT_EQ(fosc, cfg_find_setting("FOSC"));
  // Splitting stops at the description, so a colon inside it is kept.
  EXPECT_STREQ(fosc->description, "Oscillator: the clock source");
  EXPECT_EQ(cfg_find_setting("WDTPS")->reg, cfg_find_reg_by_addr(0x300001));
  // A CWORD line without a name field leaves a null vector, not an empty one, so such a register
  // is found by address only.
  EXPECT_EQ(cfg_find_reg_by_addr(0x300001)->names, nullptr);
  EXPECT_EQ(cfg_find_setting("NOSUCH"), nullptr);
  cfg_setting *pll = cfg_find_setting("PLL");
  // Values are in register position: field 2 of mask 0x30 is written 20.
  cfg_value *div4 = cfg_find_value_by_field(pll, 2);
  ASSERT_NE(div4, nullptr);
  EXPECT_EQ(div4, cfg_find_value_by_name(pll, "QUARTER"));
  EXPECT_EQ(cfg_find_value_by_field(pll, 1), nullptr);
  // Mask 0x30 starts at bit 4: register value 0x20 is field 2, and field 3 goes back to 0x30.
  // Clipping 7 to the two bits of the field gives 3.
  EXPECT_EQ(cfg_setting_field_value(pll, 0x20), 2u);
  EXPECT_EQ(cfg_field_to_reg(pll, 3), 0x30u);
  EXPECT_EQ(cfg_clip_field(pll, 7), 3u);
  EXPECT_EQ(cfg_get_setting_value(pll), 3u); // 0xF7 & 0x30
  // Iteration in file order, then sorted.
  cfg_rewind();
  std::vector<uint64_t> order;
  while (cfg_reg *g = cfg_next_reg())
    order.push_back(g->address);
  EXPECT_EQ(order, (std::vector<uint64_t>{0x300000, 0x300001, 0x200000}));
  cfg_sort_regs();
  // The loop above ran to the null that ends the iteration, so it must be rewound before the
  // sorted order can be read.
  cfg_rewind();
  EXPECT_EQ(cfg_next_reg()->address, 0x200000u);
}

TEST_F(CfgData, ProgrammingSettingsWithConflicts) {
  // The setting remembers which of its names the caller used, here the alias OSC.
  cfg_setting *fosc = cfg_set("OSC", "HS");
  ASSERT_NE(fosc, nullptr);
  EXPECT_EQ(fosc->state, (uint32_t)CFG_NAMED);
  EXPECT_STREQ(cfg_get_setting_name(fosc), "OSC");
  // FOSC has mask 3 and HS is 2: 0xF7 without its low two bits is 0xF4, and adding 2 gives 0xF6.
  EXPECT_EQ(cfg_find_reg_by_addr(0x300000)->value, 0xF6u);
  EXPECT_NE(cfg_set("FOSC", "HS"), nullptr); // the same value again: silent
  EXPECT_EQ(captured, "");
  // A conflict is reported but still returns the setting. Null is returned for a name or value
  // that cannot be resolved, as NOSUCH and maybe show below.
  EXPECT_NE(cfg_set("FOSC", "LP"), nullptr);
  EXPECT_NE(
      captured.find("(1389) attempt to reprogram configuration setting \"FOSC\" with LP (is HS)"),
      std::string::npos)
      << captured;
  EXPECT_EQ(cfg_find_reg_by_addr(0x300000)->value, 0xF6u); // the first choice stays
  captured.clear();
  // A number wider than the field is cut; one that names a value takes it.
  cfg_setting *wdt = cfg_set("WDTPS", "0x1F");
  EXPECT_NE(captured.find(
                "configuration setting/register of \"WDTPS\" with 0x1F will be truncated by 0xF"),
            std::string::npos)
      << captured;
  // 0x1F cut to mask 0xF is 0xF, the value listed as MAX, so the setting ends up named although a
  // number was given.
  EXPECT_EQ(wdt->state, (uint32_t)CFG_NAMED);
  EXPECT_STREQ(cfg_get_value_name(wdt->chosen), "MAX");
  captured.clear();
  cfg_setting *pll = cfg_set("PLL", "1"); // no value is field 1
  EXPECT_EQ(pll->state, (uint32_t)CFG_NUMBER);
  EXPECT_EQ(pll->number, 1u);
  EXPECT_NE(captured.find("unable to determine the semantics of the configuration setting \"PLL\" "
                          "for register \"CONFIG1L\""),
            std::string::npos)
      << captured;
  // Unlike cfg_set, this returns false on a conflict. The number 1 stays in place, so giving 1
  // again succeeds.
  EXPECT_FALSE(cfg_set_setting_value(pll, 2));
  EXPECT_NE(
      captured.find("(1389) attempt to reprogram configuration setting \"PLL\" with 0x2 (is 0x1)"),
      std::string::npos);
  EXPECT_TRUE(cfg_set_setting_value(pll, 1));
  captured.clear();
  EXPECT_EQ(cfg_set("NOSUCH", "1"), nullptr);
  EXPECT_EQ(cfg_set("DEBUG", "maybe"), nullptr);
  EXPECT_NE(captured.find("(1363) unknown configuration setting/register (NOSUCH = 1) used"),
            std::string::npos);
  EXPECT_EQ(captured.find("(DEBUG = maybe)"), std::string::npos); // once per source line
  EXPECT_FALSE(cfg_set_setting_by_value_name(cfg_find_setting("DEBUG"), "SOMETIMES"));
  // The refused name before this leaves DEBUG free to take a listed one.
  EXPECT_TRUE(cfg_set_setting_by_value_name(cfg_find_setting("DEBUG"), "OFF"));
}

TEST_F(CfgData, ProgrammingWholeRegisters) {
  cfg_reg *r = cfg_find_reg_by_addr(0x300000);
  // FOSC=HS, PLL at its default field (3), DEBUG=OFF.
  EXPECT_TRUE(cfg_set_reg_value(r, 0x1B6));
  EXPECT_NE(captured.find("\"CONFIG1L\" with 0x1B6 will be truncated by 0xFF"), std::string::npos)
      << captured;
  // 0x1B6 & 0xFF is 0xB6. Its parts are 2 under mask 3 (HS), 0x30 under mask 0x30 (field 3) and
  // 0x80 under mask 0x80 (OFF).
  EXPECT_EQ(r->value, 0xB6u);
  EXPECT_EQ(r->state, (uint32_t)CFG_NUMBER);
  EXPECT_STREQ(cfg_get_value_name(cfg_find_setting("FOSC")->chosen), "HS");
  EXPECT_EQ(cfg_find_setting("PLL")->state, (uint32_t)CFG_UNPROG); // left at its default
  // DEBUG also equals its default, since 0xF7 & 0x80 is 0x80, but that value is listed as OFF and
  // so counts as named. Field 3 of PLL has no listed value.
  EXPECT_EQ(cfg_find_setting("DEBUG")->state, (uint32_t)CFG_NAMED);
  cfg_reg *id = cfg_find_reg_by_name("IDLOC0");
  EXPECT_TRUE(cfg_set_reg_by_text(id, "0x12"));
  captured.clear();
  EXPECT_FALSE(cfg_set_reg_value(id, 0x13)); // a literal register without settings
  EXPECT_NE(
      captured.find(
          "(1389) attempt to reprogram configuration register \"IDLOC0\" with 0x13 (is 0x12)"),
      std::string::npos)
      << captured;
  EXPECT_FALSE(cfg_set_reg_by_text(id, "twelve"));
  // Neither the conflicting number nor the unreadable text changed the register.
  EXPECT_EQ(id->value, 0x12u);
}

TEST_F(CfgData, ParseNumber) {
  // The prefix picks the base: 0x for hexadecimal, a leading 0 for octal, otherwise decimal. The
  // whole string must be digits of that base, so a sign, a leading space, the 8 in 08 and a value
  // beyond 64 bits are refused, some of which strtoull would accept.
  struct Case {
    const char *text;
    int ok;
    uint64_t value;
  } cases[] = {
      {"0x1F", 1, 31}, {"017", 1, 15}, {"31", 1, 31}, {"0", 1, 0},  {"", 0, 0},
      {"1F", 0, 0},    {"-1", 0, 0},   {" 1", 0, 0},  {"08", 0, 0}, {"99999999999999999999", 0, 0}};
  for (const auto &c : cases) {
    uint64_t v = 0;
    EXPECT_EQ(cfg_parse_number(c.text, &v), c.ok) << c.text;
    // On failure the content of v is left unchecked, so callers should rely on the return value
    // first.
    if (c.ok) {
      EXPECT_EQ(v, c.value) << c.text;
    }
  }
}

TEST_F(CfgData, PragmaWords) {
  // Static storage lets the lambda below reach the vector without a capture, and only a lambda
  // without captures converts to a plain function pointer.
  static std::vector<std::string> pairs;
  auto cb = [](const char *n, const char *v) { pairs.push_back(std::string(n) + "=" + v); };
  // A pair may be spread over several words, with the equals sign standing alone or attached to a
  // name. Good pairs still reach the callback when the same row has errors: A=B followed by C
  // gives one pair and one error.
  struct Case {
    std::vector<const char *> words;
    std::vector<std::string> pairs;
    int errors;
  } cases[] = {
      {{"FOSC=HS"}, {"FOSC=HS"}, 0},
      {{"FOSC", "=", "HS"}, {"FOSC=HS"}, 0},
      {{"FOSC=", "HS", "WDT=ON"}, {"FOSC=HS", "WDT=ON"}, 0},
      {{"FOSC", "HS"}, {}, 2},
      {{"=HS"}, {}, 2},
      {{"A==B"}, {"A=B"}, 1},
      {{"A=B", "C"}, {"A=B"}, 1},
  };
  for (const auto &c : cases) {
    pairs.clear();
    Vector *w = vec_newDefault();
    for (const char *s : c.words)
      vec_add(w, s);
    // The error count is cumulative over the program, so only the difference belongs to this row.
    unsigned before = alert_errorCount();
    cfg_parse_pragma(w, cb);
    vec_destroy(w);
    EXPECT_EQ(pairs, c.pairs) << c.words[0];
    EXPECT_EQ(alert_errorCount() - before, (unsigned)c.errors) << c.words[0];
  }
  EXPECT_NE(captured.find("(1361) syntax error in configuration argument"), std::string::npos);
}

TEST_F(CfgData, ConditionalMessages) {
  cfg_reg *r = cfg_find_reg_by_addr(0x300000);
  cfg_set("FOSC", "HS");
  // Together with FOSC=HS this meets both conditions of the 1605 record.
  cfg_set("PLL", "DIV4");
  cfg_emit_msgs(r); // ignored until asked for
  EXPECT_EQ(captured, "");
  cfg_ignore_msgs(0);
  // Messages are tied to the register that is passed, and no record names a setting of this one.
  cfg_emit_msgs(cfg_find_reg_by_addr(0x300001));
  EXPECT_EQ(captured, "");
  cfg_emit_msgs(r); // DEBUG keeps its default, OFF: only the second record holds
  EXPECT_NE(captured.find("(1605)"), std::string::npos) << captured;
  EXPECT_EQ(captured.find("(1604)"), std::string::npos) << captured;
  captured.clear();
  cfg_emit_msgs(r); // issued once
  EXPECT_EQ(captured, "");
}

// Every malformed line is an error naming the file and line; reading goes on.
TEST_F(CfgData, MalformedLines) {
  useDatabase("CSETTING:1:EARLY:before any word\n"  // 1
              "CWORD:10:FF:FF:W1\n"                 // 2 (good)
              "CVALUE:1:EARLY:before any setting\n" // 3
              "CWORD:11:FF\n"                       // 4
              "CSETTING:1:S1\n"                     // 5 (no description)
              "CWORD:12:ZZ:FF:W2\n"                 // 6
              "CSETTING:1:S2:setting two\n"         // 7 (belongs to W1)
              "CVALUE:1:ON:on\n"                    // 8 (good)
              "CMSG:S2=ON,S2:1604\n"                // 9 (odd list)
              "CMSG:S2=ON:16x\n"                    // 10
              "CMSG:S3=ON:1604\n"                   // 11 (setting only later)
              "CSETTING:2:S3:setting three\n"       // 12
              "CVALUE:2:ON:on\n"                    // 13
              "CMSG:S3=OFF:1604\n"                  // 14 (no such value)
              "WORD:1:2:3\n"                        // 15
              "no colon at all\n"                   // 16
              "CMSG:S3=ON:1604\n"                   // 17 (good)
              "CMSG:S3=ON:141\n");                  // 18 (its text takes arguments)
  // Nothing has been read yet, so the count taken here excludes all errors of this file, which
  // arise in cfg_is_ready.
  unsigned before = alert_errorCount();
  ASSERT_TRUE(cfg_is_ready());
  for (int line : {1, 3, 4, 5, 6, 9, 10, 15, 16, 18})
    EXPECT_NE(captured.find("Syntax error in \"" + path + "\" line " + std::to_string(line) + "\n"),
              std::string::npos)
        << line << "\n"
        << captured;
  EXPECT_NE(captured.find("CMSG record (at " + path + ":11) references undefined CSETTING (S3)"),
            std::string::npos);
  EXPECT_NE(captured.find("CMSG record (at " + path + ":14) references undefined CVALUE (OFF)"),
            std::string::npos);
  EXPECT_EQ(alert_errorCount() - before, 12u);
  EXPECT_EQ(cfg_num_regs(), 1u);
  EXPECT_EQ(cfg_num_settings(cfg_find_reg_by_name("W1")), 2u);
  // Binary garbage and a truncated file are read the same way.
  useDatabase(std::string("\x7f"
                          "ELF\x01\x02:\xff\xfe\n\0\0\0CWORD:1",
                          20));
  // Reading has not started, so this discards only earlier messages. The text above holds three
  // NUL bytes, which is why its length of 20 is given explicitly.
  captured.clear();
  EXPECT_TRUE(cfg_is_ready());
  EXPECT_NE(captured.find("Syntax error"), std::string::npos);
}

TEST_F(CfgData, MissingFileAndDisabledDatabase) {
  // Naming a file that does not exist is accepted here; the failure comes when the database is
  // first needed.
  cfg_init("/nonexistent/x.cfgdata");
  // The statement runs in a child process. The hook is removed there so that the message reaches
  // standard error, where the pattern is matched, and the parent keeps its own hook.
  EXPECT_EXIT(
      {
        alert_setOutputHook(nullptr);
        cfg_is_ready();
      },
      ::testing::ExitedWithCode(1),
      "\\(141\\) can't open configuration registers data file \"/nonexistent/x.cfgdata\": No such "
      "file");
  // The missing file is still configured, so exit code 0 also shows that a disabled database is
  // never opened; trying to open it would exit with 1.
  EXPECT_EXIT(
      {
        alert_setOutputHook(nullptr);
        cfg_disable();
        if (cfg_is_ready() || cfg_find_setting("FOSC") || cfg_is_enabled()) exit(2);
        exit(0);
      },
      ::testing::ExitedWithCode(0), "");
  EXPECT_STREQ(compiler_version_string(), "2.40");
}

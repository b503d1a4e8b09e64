// The 18-series macros, program tail and pointer-target flag rows.
#include <gtest/gtest.h>

#include <string>

#include "chipinfo.h"
#include "errata18.h"
#include "flags18.h"
#include "memspace.h"
#include "tail18.h"

namespace {

// Needs no length check: a string shorter than the head simply compares unequal.
bool startsWith(const std::string &s, const std::string &head) {
  return s.compare(0, head.size(), head) == 0;
}
bool endsWith(const std::string &s, const std::string &tail) {
  // The length check must come first, as the subtraction would otherwise wrap and compare would
  // throw for a position past the end.
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

size_t count(const std::string &s, const std::string &what) {
  size_t n = 0;
  for (size_t p = 0; (p = s.find(what, p)) != std::string::npos; p += what.size())
    n++;
  return n;
}

TEST(Tail18, Macros) {
  std::string m = tail18_macros();
  EXPECT_TRUE(startsWith(m, "clrc   macro\n\tbcf\tstatus,0\nendm\nsetc   macro\n"));
  EXPECT_NE(m.find("skipnz macro\n\tbtfsc\tstatus,2\nendm\n"), std::string::npos);
  EXPECT_NE(m.find("popfc macro arg1\n\tmovff plusw1,arg1\n\tdecfsz fsr1,f\nendm\n"),
            std::string::npos);
  EXPECT_TRUE(endsWith(m, "endm\n\tglobal\t__ramtop\n\tglobal\t__accesstop\n"));
  // "endm" does not contain the word, so this is the number of macro definitions as long as no
  // name or body contains "macro".
  EXPECT_EQ(count(m, "macro"), 13u);
}

TEST(Tail18, TemporariesLieInsideTheReserve) {
  std::string t = tail18_temps(12, 0, false, nullptr);
  EXPECT_TRUE(startsWith(t, "       psect   "
                            "temp,common,ovrld,class=COMRAM,space=1\n\tglobal\tbtemp\nbtemp:"
                            "\n\tds\t12\n\tglobal\twtemp0\n"));
  for (const char *name :
       {"wtemp0 set btemp+0", "wtemp5 set btemp+10", "wtemp8 set btemp+1", "ttemp0 set btemp+0",
        "ttemp3 set btemp+9", "ttemp5 set btemp+1", "ttemp6 set btemp+4", "ttemp7 set btemp+8",
        "ltemp0 set btemp+0", "ltemp2 set btemp+8", "lltemp0 set btemp+0"})
    EXPECT_NE(t.find(std::string("\t") + name + "\n"), std::string::npos) << name;
  // Twelve bytes hold six two-byte names at even offsets plus wtemp8 at 1, four three-byte names
  // plus ttemp5 to ttemp7, three four-byte names and one eight-byte name; a second lltemp at 8
  // would end at 16.
  EXPECT_EQ(count(t, " set btemp+"), 7u + 7u + 3u + 1u);
  // every name's last byte is inside btemp, whatever the reserve
  for (uint32_t reserve = 0; reserve <= 40; reserve++) {
    std::string s = tail18_temps(reserve, reserve > 8 ? 8 : 0, reserve == 0, "int$flags");
    // With no reserve the flags are asked for instead, and they take one byte of btemp.
    uint32_t room = reserve ? reserve : 1;
    // The leading tab keeps "ltemp" from matching inside "lltemp", which would check an offset
    // against the wrong size.
    struct {
      const char *prefix;
      uint32_t size;
    } kinds[] = {{"\tlltemp", 8}, {"\tltemp", 4}, {"\tttemp", 3}, {"\twtemp", 2}};
    for (auto &k : kinds)
      for (size_t p = 0; (p = s.find(k.prefix, p)) != std::string::npos; p++) {
        // The hit may be the name in its global line, so the search goes on to the next
        // definition; moving p there avoids checking the same one twice.
        size_t at = s.find(" set btemp+", p);
        ASSERT_NE(at, std::string::npos);
        // 11 is the length of " set btemp+"; stoul then reads the digits and stops at the line
        // end.
        uint32_t off = (uint32_t)std::stoul(s.substr(at + 11));
        // The sum is one past the name's last byte, so equality is allowed: with 12 bytes, wtemp5
        // at 10 ends exactly at 12.
        EXPECT_LE(off + k.size, room) << reserve << ": " << s.substr(p, 30);
        p = at;
      }
  }
  std::string flags = tail18_temps(0, 0, true, "int$flags");
  EXPECT_NE(flags.find("\tds\t1\n\tglobal\tint$flags\n\tint$flags\tset btemp\n"),
            std::string::npos);
  // "temp0" is the common ending of the first name of all four kinds, so one search rules them all
  // out.
  EXPECT_EQ(flags.find("temp0"), std::string::npos);
  EXPECT_EQ(count(tail18_temps(2, 0, false, nullptr), " set btemp+"), 1u); // wtemp0 only
}

TEST(Tail18, ParameterPsectsAndSymbols) {
  EXPECT_EQ(tail18_paramPsect(2),
            "\tPSECT\tparam2,class=BANK2,space=1,noexec\n\tGLOBAL\t__Lparam2\n"
            "\tFNCONF\tparam2,??,?\n\tGLOBAL\t___rparam_used\n\t___rparam_used EQU 0\n"
            "\tGLOBAL\t___param_bank\n\t___param_bank EQU 2\n");
  EXPECT_EQ(tail18_paramPsect(-1),
            "\tPSECT\trparam,class=COMRAM,space=1,noexec\n\tGLOBAL\t__Lrparam\n"
            "\tFNCONF\trparam,??,?\n\tGLOBAL\t___rparam_used\n\t___rparam_used EQU 1\n"
            "\tGLOBAL\t___param_bank\n\t___param_bank EQU 0\n");
  EXPECT_EQ(tail18_paramPsect(-3), tail18_paramPsect(-1));
  EXPECT_EQ(tail18_paramRange(-1), "GLOBAL\t__Lparam, __Hparam\nGLOBAL\t__Lrparam, __Hrparam\n"
                                   "__Lparam\tEQU\t__Lrparam\n__Hparam\tEQU\t__Hrparam\n");
  EXPECT_EQ(tail18_paramRange(3), "GLOBAL\t__Lparam, __Hparam\nGLOBAL\t__Lparam3, __Hparam3\n"
                                  "__Lparam\tEQU\t__Lparam3\n__Hparam\tEQU\t__Hparam3\n");
  // Negative banks are not all alike: -1 ties the symbols to the rparam pair, but -2 writes
  // nothing.
  EXPECT_EQ(tail18_paramRange(-2), "");
}

// The range symbols: each range of the absolute objects without initial
// values, then of those with them, from its first address to one past its
// last, numbered from 0 per list; empty lists write nothing.
TEST(Tail18, RangeSymbols) {
  // Both lists must start as null, since add_paged_range gets the address of the head and builds
  // the list from it.
  discrete_range *absbss = nullptr, *data = nullptr;
  add_paged_range(&absbss, 0x20, 0x20, 0, 1);
  add_paged_range(&absbss, 0x21, 0x22, 0, 1); // touching: one range
  add_paged_range(&absbss, 0x150, 0x150, 0, 1);
  add_paged_range(&data, 0x1FF, 0x200, 0, 1);
  // Bounds are given inclusive and written with the end one higher: 0x20 joined with 0x21 to 0x22
  // gives 32 and 35, and 0x150 alone gives 336 and 337. The range from 0x1FF to 0x200 stays whole,
  // as 511 and 513.
  EXPECT_EQ(tail18_rangeSymbols(absbss, data), "\tGLOBAL\t__Labsbss0\n__Labsbss0\tEQU\t32\n"
                                               "\tGLOBAL\t__Habsbss0\n__Habsbss0\tEQU\t35\n"
                                               "\tGLOBAL\t__Labsbss1\n__Labsbss1\tEQU\t336\n"
                                               "\tGLOBAL\t__Habsbss1\n__Habsbss1\tEQU\t337\n"
                                               "\tGLOBAL\t__Ldata0\n__Ldata0\tEQU\t511\n"
                                               "\tGLOBAL\t__Hdata0\n__Hdata0\tEQU\t513\n");
  EXPECT_EQ(tail18_rangeSymbols(nullptr, nullptr), "");
  // The test still owns the lists after the symbols are written, so it frees them.
  free_range_list(absbss);
  free_range_list(data);
}

TEST(Tail18, SymbolsAreasAndErrataNops) {
  EXPECT_EQ(tail18_activeTblptr(1, false), "\tGLOBAL\t__activetblptr\n__activetblptr\tEQU\t1\n");
  // The flag raises the published width from 1 to 3.
  EXPECT_EQ(tail18_activeTblptr(1, true), "\tGLOBAL\t__activetblptr\n__activetblptr\tEQU\t3\n");
  EXPECT_EQ(tail18_debugger(257), "GLOBAL\t___IT\n___IT\tEQU\t257\n");
  // Size 0 still defines the label, so references to structret resolve, but reserves no space.
  EXPECT_EQ(tail18_structret(0),
            "       psect   struct,common,ovrld,class=COMRAM,space=1,noexec\nstructret:\n");
  EXPECT_TRUE(endsWith(tail18_structret(6), "structret:\n\tds\t6\n"));
  // Two single bytes in a row: 0x5E is 94, and the second object takes 95.
  EXPECT_EQ(tail18_flp(0x5E), "\tDABS\t1,94,1,___DCDelay\n\tDABS\t1,95,1,___flp_WREG_temp\n");
  EXPECT_TRUE(hasErrataNops(ERRATA_4000));
  // Either of the two errata bits is enough, and an unrelated bit beside it must not hide it.
  EXPECT_TRUE(hasErrataNops(ERRATA_FETCH | ERRATA_LFSR));
  EXPECT_FALSE(hasErrataNops(ERRATA_LFSR | ERRATA_NVMREG));
  EXPECT_EQ(tail18_errataNop(ERRATA_FETCH), "\tdw\t0FFFFh; errata NOP\n");
  EXPECT_EQ(tail18_errataNop(0), "");
}

TEST(Tail18, StringsAndSpace) {
  const unsigned char text[] = {'A', '/', 0xE9, 0};
  // The length is explicit, so the final 0 is written as data. Bytes print as signed values, 0xE9
  // being 233 - 256 = -23, and '/' gets no character note although it is printable.
  EXPECT_EQ(emitStringData(text, 4), "\tdb\t65\t;'A'\n\tdb\t47\n\tdb\t-23\n\tdb\t0\n");
  EXPECT_EQ(emitSpace(3, 16), "\tdb   0\n\tdb   0\n\tdb   0\n");
  EXPECT_EQ(emitSpace(3, 0x2000 | 37), "\tdb   0\n\tdb   0\n\tdb   0\n");
  // The flags in the second argument choose the form: one zero db per byte above, a single ds with
  // the size here.
  EXPECT_EQ(emitSpace(3, 5), "\tds   3\n");
  EXPECT_EQ(emitSpace(0, 16), "");
}

TEST(Flags18, NamedFlagsAndBanksByBsrBits) {
  ASSERT_EQ(flags18_namedCount, 14u);
  // Ids follow the row order from 1, so row 11, ACCESS, has id 12; the bank ids go on from 15,
  // right after the 14 named flags.
  for (uint32_t i = 0; i < flags18_namedCount; i++)
    EXPECT_EQ(flags18_named[i].id, i + 1);
  EXPECT_STREQ(flags18_named[11].name, "ACCESS");
  chipinfo_t *big = chipinfo_require(K18_INI, "K18BIG");
  chipinfo_t *x = chipinfo_require(K18_INI, "K18X");
  ASSERT_TRUE(big && x);
  EXPECT_EQ(flags18_bankCount(big), 16u); // ids 15..30
  // The last bank's id is 15 + 16 - 1 = 30; with 64 banks it is 78.
  EXPECT_EQ(flags18_bankId(flags18_bankCount(big) - 1), 30u);
  EXPECT_EQ(flags18_bankCount(x), 64u); // ids 15..78
  EXPECT_EQ(flags18_bankId(flags18_bankCount(x) - 1), 78u);
  // Without a chip there are no banks, so the "count - 1" used above must not be formed: the count
  // is unsigned and would wrap.
  EXPECT_EQ(flags18_bankCount(nullptr), 0u);
}

} // namespace

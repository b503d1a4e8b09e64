// Fixed texts of the assembly writer: psect directives, start-up code,
// storage and tail, function entry and exit, call-stack planning and the
// template name tables. Each test sets up a fixture chip in-process and
// captures what the writers put into the assembly stream.
#include "alert.h"
#include "callstack.h"
#include "cg.h"
#include "cgen.h"
#include "code.h"
#include "func.h"
#include "intr.h"
#include "intspec.h"
#include "memspace.h"
#include "node.h"
#include "options.h"
#include "psect.h"
#include "ptrgraph.h"
#include "reader.h"
#include "reg.h"
#include "space.h"
#include "startup.h"
#include "storage.h"
#include "strcache.h"
#include "support/writer_driver.h"
#include "sym.h"
#include "types.h"
#include <gtest/gtest.h>

namespace {
bool has(const std::string &text, const std::string &part) {
  return text.find(part) != std::string::npos;
}
size_t count(const std::string &text, const std::string &part) {
  size_t n = 0;
  for (size_t p = 0; (p = text.find(part, p)) != std::string::npos; p += part.size())
    n++;
  return n;
}

// Starts a new chip and, if pcode is given, a new program with the line marker put in front. Tests
// that call it repeatedly look their symbols up again afterwards and see just the messages raised
// since the last call.
void setup(const std::string &chip, const std::vector<std::string> &extra = {},
           const std::string &pcode = "") {
  wd_messages().clear();
  wd_setup(wd_chip(chip, extra), nullptr);
  wd_listen();
  if (!pcode.empty()) wd_read("\"1 t.c\n" + pcode);
}

// A function symbol of the program read.
cg_symbol *fn(const char *name) {
  cg_symbol *s = symLookup(cache_string(name));
  // A missing name is reported but null is still returned, and callers use the result at once. A
  // crash right after this message means that the program text does not declare the name.
  EXPECT_TRUE(s != nullptr) << name;
  return s;
}

// Two functions with nothing between entry and end, for tests that need a symbol with a body but
// no code of interest in it.
const char *const kTwoFuncs = "[v _f `(v 1 E ]\n{\n[e :U _f ]\n[e :UE 1 ]\n}\n"
                              "[v _g `(v 1 E ]\n{\n[e :U _g ]\n[e :UE 2 ]\n}\n";

// ---- psects ------------------------------------------------------------------
TEST(WriterPsect, FlagsOnlyOnTheFirstDirective) {
  setup("K14M1", {}, kTwoFuncs);
  cg_symbol *f = fn("_f");
  std::string t = wd_capture([&] {
    usePsect(f, psect_row(PSK_TEXT), 0);
    writePsectDirective(false);
    usePsect(nullptr, psect_row(PSK_STRINGS), 0);
    writePsectDirective(false);
    usePsect(f, psect_row(PSK_TEXT), 0);
    writePsectDirective(false);
  });
  // The attributes, the global line and the __p label come with the first use of a psect. Going
  // back to text0 writes the bare name, although another psect was selected in between.
  EXPECT_EQ(t, "psect\ttext0,local,class=CODE,delta=2,merge=1,group=0\n"
               "global __ptext0\n__ptext0:\t;psect for function _f\n"
               "psect\tstrings,class=STRING,delta=2,noexec\n"
               "global __pstrings\n__pstrings:\n"
               "psect\ttext0\n");
}

TEST(WriterPsect, OneTextPsectPerFunctionNoAdvanceWhileMuted) {
  setup("K14M1", {}, kTwoFuncs);
  cg_symbol *f = fn("_f"), *g = fn("_g");
  std::string t = wd_capture([&] {
    usePsect(f, psect_row(PSK_TEXT), 0);
    syncPsect(false);
    psect_functionDone();
    // The muted pass must leave the numbering alone. f has used text0 and its psect_functionDone
    // moved on to text1; if the muted call for g moved on as well, the real pass over g would land
    // in text2.
    asm_setMuted(true); // a trial pass over g
    usePsect(g, psect_row(PSK_TEXT), 0);
    syncPsect(false);
    psect_functionDone();
    asm_setMuted(false);
    usePsect(g, psect_row(PSK_TEXT), 0);
    syncPsect(false);
  });
  EXPECT_TRUE(has(t, "psect\ttext0,local,")) << t;
  EXPECT_TRUE(has(t, "psect\ttext1,local,")) << t;
  EXPECT_FALSE(has(t, "text2")) << t;
}

TEST(WriterPsect, PragmaMappedNameHasNoLocalAndMergeZero) {
  setup("K14M1", {}, kTwoFuncs);
  // The hook is asked with the unnumbered pattern "text%u", not with "text0", and a null answer
  // keeps the default name.
  psect_hook.nameMap = [](const char *n) -> const char * {
    return strcmp(n, "text%u") == 0 ? "mytext" : nullptr;
  };
  std::string t = wd_capture([&] {
    usePsect(fn("_f"), psect_row(PSK_TEXT), 0);
    writePsectDirective(false);
  });
  // The hook is global, so leaving it set would rename the text psects of the tests that run later
  // in the same process.
  psect_hook.nameMap = nullptr;
  EXPECT_TRUE(has(t, "psect\tmytext,class=CODE,delta=2,merge=0,group=0\n")) << t;
}

TEST(WriterPsect, ChipOptionsKelvoAndBadEntry) {
  setup("K14M1", {"-PKELVO=5"});
  std::string t = wd_capture([] { emitProgramTail(); });
  EXPECT_TRUE(has(t, "global\t___IT\n___IT\tequ\t5\n")) << t;
  setup("K14M1", {"-PBOGUS=1"});
  EXPECT_TRUE(wd_saw(680));
}

// ---- start-up code -------------------------------------------------------------
// Declares a space's bss (or data and idata) psects and counts its bytes,
// as the storage of its objects would.
void fill(varspace *v, uint32_t bss, uint32_t data) {
  // The directives are captured and dropped. They are written here so that the psects count as
  // already declared when the start-up code refers to them, and so that they do not appear in the
  // text a test checks.
  wd_capture([&] {
    for (uint32_t k : {PSK_BSS, PSK_DATA, PSK_IDATA}) {
      usePsect(nullptr, psect_forSpace(v, k), 0);
      writePsectDirective(false);
    }
  });
  // The second argument tells the two counts apart: false counts bss bytes to clear, true counts
  // data bytes to copy.
  if (bss) storage_count(v, false, bss);
  if (data) storage_count(v, true, data);
}

Vector *listOf(std::initializer_list<varspace *> l) {
  Vector *v = vec_newDefault();
  for (varspace *s : l)
    vec_add(v, s);
  return v;
}

TEST(WriterStartup, MidrangeUnderTheThresholdsIsStraightLine) {
  setup("K14M1");
  varspace *bank0 = spaceByName("BANK0"), *common = spaceByName("COMMON");
  fill(bank0, 5, 0); // 2p + 3 = 3: excess 2
  fill(common, 4, 0);
  std::string t = wd_capture([&] { emitClearBss(listOf({bank0, common})); });
  // With 5 and 4 bytes neither space is worth a routine, so no clrtext psect appears and each byte
  // gets its own clrf.
  EXPECT_FALSE(has(t, "clrtext")) << t;
  EXPECT_EQ(count(t, "\tclrf\t((__pbssBANK0)+"), 5u) << t;
  // The mask keeps the low seven address bits, since the instruction's operand is an offset within
  // the selected bank.
  EXPECT_TRUE(has(t, "; Clear objects allocated to BANK0\n"
                     "psect cinit,class=CODE,delta=2,merge=1\n"
                     "\tclrf\t((__pbssBANK0)+0)&07Fh\n"))
      << t;
}

TEST(WriterStartup, BaselineTwentyBytesCallTheClearLoop) {
  setup("K12B1");
  varspace *bank0 = spaceByName("BANK0");
  fill(bank0, 20, 0); // cost 21 over the per-space limit 11
  std::string t = wd_capture([&] { emitClearBss(listOf({bank0})); });
  EXPECT_TRUE(has(t, "psect clrtext,class=ENTRY,delta=2\nglobal clear_ram0\n")) << t;
  EXPECT_TRUE(has(t, "\tandlw\t1Fh\t\t;Test low bits only\n")) << t;
  // The routine is given a range, not a count: the start goes to FSR and the end, start + 20 =
  // 014h, stays in W at the call.
  EXPECT_TRUE(has(t, "\tmovlw\t__pbssBANK0\n\tmovwf\tfsr\n\tmovlw\t((__pbssBANK0)+014h)&0xFF\n"
                     "\tfcall\tclear_ram0\n"))
      << t;
}

TEST(WriterStartup, BitSpaceClearsThroughItsLabelOverEight) {
  setup("K14M1");
  varspace *bits = spaceByName("BITBANK0");
  ASSERT_TRUE(bits);
  fill(bits, 9, 0); // nine bits: two bytes
  std::string t = wd_capture([&] { emitClearBss(listOf({bits})); });
  // The label of a bit psect is a bit address, so it is divided by 8 before use in clrf. The nine
  // bits are rounded up to two bytes, offsets 0 and 1.
  EXPECT_TRUE(has(t, "\tclrf\t((__pbitbssBANK0/8)+0)&07Fh\n\tclrf\t((__pbitbssBANK0/8)+1)&07Fh\n"))
      << t;
}

TEST(WriterStartup, EnhancedLargeCountLoadsTheBtempPair) {
  setup("K14E");
  // Selects the form in which the count is passed in two bytes through btemp, even though 40
  // (028h) would fit in one.
  startup_largeCount = true;
  varspace *bank1 = spaceByName("BANK1");
  fill(bank1, 40, 0);
  std::string t = wd_capture([&] { emitClearBss(listOf({bank1})); });
  EXPECT_TRUE(has(t, ";\tbtemp/btemp+1 has the size to clear\n")) << t;
  EXPECT_TRUE(has(t, "\tmovlw\tlow(028h)\n\tmovwf\tbtemp\n\tmovlw\thigh(028h)\n\tmovwf\tbtemp+1\n"
                     "\tfcall\tclear_ram0\n"))
      << t;
}

TEST(WriterStartup, EnhancedCopyLoopWrittenOncePerRun) {
  setup("K14E");
  varspace *bank1 = spaceByName("BANK1"), *bank2 = spaceByName("BANK2");
  fill(bank1, 0, 30);
  fill(bank2, 0, 30);
  std::string t = wd_capture([&] {
    emitCopyIdata(listOf({bank1}));
    emitCopyIdata(listOf({bank2}));
  });
  // The two calls are separate, so the fact that init_ram has been written outlives emitCopyIdata.
  // Each space still needs its own call of the routine, hence two fcall lines.
  EXPECT_EQ(count(t, "init_ram:\n"), 1u) << t;
  EXPECT_EQ(count(t, "\tfcall init_ram\n"), 2u) << t;
}

TEST(WriterStartup, InitEndPerCoreJumpsToMain) {
  struct Case {
    const char *chip, *reset;
  } cases[] = {{"K12B2", "clrf fsr\n"},    {"K12E4", "movlb 0\n"}, {"K12I", "movlb 0\n"},
               {"K14M1", "clrf status\n"}, {"K14E", "movlb 0\n"},  {"K14X", "movlb 0\n"}};
  for (const Case &c : cases) {
    setup(c.chip);
    std::string t = wd_capture([] { emitInitEnd(); });
    // main is entered with bank 0 selected, in the way the core allows: movlb where it exists,
    // clearing RP0 and RP1 through STATUS on mid-range, and clearing FSR on the simple baseline
    // chip, where the bank bits are in FSR.
    EXPECT_TRUE(has(t, std::string("__end_of__initialization:\n") + c.reset +
                           "ljmp _main\t;jump to C main() function\n"))
        << c.chip << "\n"
        << t;
  }
}

// ---- storage and tail -------------------------------------------------------------
TEST(WriterStorage, BitObjectAndAbsoluteByte) {
  setup("K14M1", {}, "[v _flag `b 1 E ]\n");
  wd_place();
  std::string t = wd_capture([] { emitVariables(fn("_flag")); });
  EXPECT_TRUE(has(t, "_flag:\n       ds      1\n\n")) << t;
  // This symbol is not declared in the program, so the type, address and space that storage needs
  // are filled in by hand.
  cg_symbol *x = symFindOrAdd(cache_string("_x"));
  x->s_type = typeBasic("uc");
  x->s_flags |= SF_ABSADDR;
  x->s_absaddr = 0x20;
  x->s_space = spaceByName("BANK0");
  t = wd_capture([&] { emitVariables(x); });
  // An absolute object takes no ds in a psect. The DABS line reserves one byte at 0x20, written in
  // decimal as 32.
  EXPECT_EQ(t, "\tDABS\t1,32,1,_x\n\n");
}

// Objects of a BIGRAM space are placed by address: no psect, one DABS line
// each; the tail equates each bss and data psect with its lowest address.
TEST(WriterStorage, BigramObjectsGiveThePsectAddressEquates) {
  setup("K14E", {},
        "[v _d1 `uc 1 E ]\n[i _d1 -> 5 `uc ]\n[v _d2 `uc 1 E ]\n[i _d2 -> 6 `uc ]\n"
        "[v _b1 `uc 1 E ]\n[v _b2 `uc 1 E ]\n");
  wd_place();
  varspace *v = spaceByName("BANK0");
  // Bit 0x10 makes BANK0 behave as a BIGRAM space for this test, and it is taken off again at the
  // end.
  v->v_flags |= 0x10;
  struct Obj {
    const char *name;
    uint64_t addr;
    // Sets SF_PLACEDBYCG. It matters for bss, where _b2 lies lower than _b1 but lacks the flag.
    bool placed;
  } objs[] = {{"_d1", 0x2105, false},
              {"_d2", 0x2100, false},
              {"_b1", 0x2200, true},
              {"_b2", 0x2000, false}};
  std::string t = wd_capture([&] {
    for (const Obj &o : objs) {
      cg_symbol *s = fn(o.name);
      s->s_space = v;
      s->s_absaddr = o.addr;
      if (o.placed) s->s_flags |= SF_PLACEDBYCG;
      emitVariables(s);
    }
  });
  // Addresses come out in decimal and in the order of the calls, not sorted: 0x2105 is 8453,
  // 0x2100 is 8448, 0x2200 is 8704 and 0x2000 is 8192.
  EXPECT_EQ(t, "DABS 1,8453,0,_d1\t;BANK0\nDABS 1,8448,0,_d2\t;BANK0\n"
               "DABS 1,8704,0,_b1\t;BANK0\nDABS 1,8192,0,_b2\t;BANK0\n");
  std::string data = psect_forSpace(v, PSK_DATA)->name, bss = psect_forSpace(v, PSK_BSS)->name;
  t = wd_capture([] { emitProgramTail(); });
  // Data takes the lower of its two addresses, 8448, although _d2 came second. Bss takes 8704 from
  // _b1: the unflagged _b2 at 8192 does not count.
  std::string want = "global __p" + bss + "\n__p" + bss + "\tequ\t8704\nglobal __p" + data +
                     "\n__p" + data + "\tequ\t8448\n\tend\n";
  // Just the end of the tail is compared. The min keeps the start of substr from wrapping round
  // when the tail is shorter than the expected text.
  EXPECT_EQ(t.substr(t.size() - std::min(t.size(), want.size())), want) << t;
  v->v_flags &= ~0x10u;
}

// The global spaces: byte data spaces, then EEPROM; replace adds beside
// the old space, remove takes it out.
TEST(WriterStorage, GlobalSpaceList) {
  for (const char *chip : {"K14M4", "K12E4", "K14E"}) {
    setup(chip);
    Vector *l = getGlobSpaces();
    ASSERT_GT(vec_size(l), 0u) << chip;
    bool eeprom = false;
    for (uint32_t i = 0; i < vec_size(l); i++) {
      varspace *v = (varspace *)vec_elementAt(l, i);
      EXPECT_EQ(v->v_unit, 8u) << chip << " " << v->v_name;
      EXPECT_TRUE(v->v_space == 1 || v->v_space == 3) << v->v_name;
      // eeprom stays true once an EEPROM space (v_space 3) has been seen, so a later data space
      // (v_space 1) fails wherever it stands in the list.
      EXPECT_FALSE(eeprom && v->v_space == 1) << "data after EEPROM: " << v->v_name;
      eeprom = eeprom || v->v_space == 3;
    }
    EXPECT_GE(vec_indexOf(l, spaceByName("BANK0")), 0) << chip;
    varspace *bit = spaceByName("BITBANK0");
    EXPECT_LT(vec_indexOf(l, bit), 0) << chip;
    replaceGlobSpace(spaceByName("BANK0"), bit);
    // l is the pointer fetched before the replacement, so this also shows that the list is changed
    // in place. BANK0 stays in it beside the new space.
    EXPECT_GE(vec_indexOf(l, bit), 0) << chip;
    EXPECT_GE(vec_indexOf(l, spaceByName("BANK0")), 0) << chip;
    removeGlobSpace(bit);
    EXPECT_LT(vec_indexOf(getGlobSpaces(), bit), 0) << chip;
  }
}

// Linear access on enhanced cores: an object larger than any banked space,
// or an absolute one in linear memory that runs past a bank's banked part.
TEST(WriterStorage, LinearAccessNeeded) {
  // An addr of 0 means that the object is not absolute. Linear memory joins 80-byte pieces of the
  // banks: from 0x204E (offset 78) four bytes run past 80 and need linear access, two bytes end
  // exactly there and do not. 0x1F00 is outside linear memory, and K14M1 has none.
  struct Case {
    const char *chip;
    uint32_t size;
    uint64_t addr;
    bool want;
  } cases[] = {
      {"K14E", 200, 0, true},     {"K14E", 20, 0, false},     {"K14E", 4, 0x204E, true},
      {"K14E", 2, 0x204E, false}, {"K14E", 4, 0x1F00, false}, {"K14M1", 200, 0, false},
  };
  for (const Case &c : cases) {
    setup(c.chip, {}, "[v _o `uc 1 E ]\n");
    cg_symbol *o = fn("_o");
    o->s_type = typeArrayOf(typeBasic("uc"), c.size);
    o->s_space = spaceByName("BANK0");
    if (c.addr) {
      o->s_flags |= SF_ABSADDR;
      o->s_absaddr = c.addr;
    }
    EXPECT_EQ(needsLinearAccess(o), c.want) << c.chip << " " << c.size << " " << c.addr;
  }
}

// Linear placement on the enhanced core: an object larger than any bank
// takes the top of linear memory (the banks it covers reserved with DABS
// lines, the highest ones whole), an absolute one in linear memory the
// bytes of the banks it covers; no linear class is 1250.
const char *const kLinearClass = "-PMS1:data:0@BIGRAM=2000h-213Fh";

TEST(WriterStorage, LinearPlacementOfALargeObject) {
  setup("K14E", {kLinearClass}, "[v _big `uc -> 200 `i E ]\n[v _small `uc 1 E ]\n");
  std::string t = wd_capture([] { emitAbsData(); });
  // Linear memory of 2000h-213Fh is 320 bytes, 80 for each of four banks. The top 200 start at
  // offset 120, so they fill BANK3 and BANK2 (80 each) and the last 40 bytes of BANK1, from banked
  // address A0h + 40 = 200.
  EXPECT_EQ(t, "DABS 1,416,80\t;BANK3\nDABS 1,288,80\t;BANK2\nDABS 1,200,40\t;BANK1\n");
  cg_symbol *big = fn("_big");
  // 0x2140 - 200 = 0x2078, the highest start at which the object still fits.
  EXPECT_EQ(big->s_absaddr, 0x2078u);
  // Both flags are widened before they are joined, so that the mask is built in 64 bits. Together
  // they say that the address is fixed and that the code generator chose it.
  const uint64_t placed = (uint64_t)SF_ABSADDR | (uint64_t)SF_PLACEDBYCG;
  EXPECT_EQ(big->s_flags & placed, placed);
  ASSERT_TRUE(big->s_space != nullptr);
  EXPECT_STREQ(big->s_space->v_name, "BIGRAM");
  EXPECT_FALSE(fn("_small")->s_flags & SF_ABSADDR);
  // The spaces shrink by what was reserved, so later placement cannot reuse it: nothing is left of
  // BANK3, and BANK1 keeps its lower 40 bytes with its base unchanged.
  EXPECT_EQ(spaceByName("BANK3")->v_size, 0u);
  EXPECT_EQ(spaceByName("BANK1")->v_size, 40u);
  EXPECT_EQ(spaceByName("BANK1")->v_base, 0xA0u);
  EXPECT_TRUE(linearPlacementDone());
  // The banks it used stay global spaces; linear memory itself is not one.
  Vector *g = getGlobSpaces();
  EXPECT_GE(vec_indexOf(g, spaceByName("BANK1")), 0);
  EXPECT_LT(vec_indexOf(g, spaceByName("BIGRAM")), 0);
  EXPECT_EQ(wd_messages().size(), 0u);
  // Once per run.
  EXPECT_EQ(wd_capture([] { emitAbsData(); }), "");
}

TEST(WriterStorage, LinearPlacementOfAnAbsoluteObject) {
  setup("K14E", {kLinearClass}, "[v _lin `uc -> 8 `i E ]\n");
  cg_symbol *lin = fn("_lin");
  // Marks the object as absolute at a linear address that the program gave, so placement has to
  // respect the address instead of choosing one.
  lin->s_flags |= SF_DYNABSADDR;
  lin->s_absaddr = 0x204C; // banked 06Ch..06Fh and 0A0h..0A3h
  std::string t = wd_capture([] { emitAbsData(); });
  // Offset 0x4C is 76, four bytes short of the first bank's 80. So 6Ch to 6Fh (108) are taken from
  // BANK0 and the other four bytes from the start of BANK1, A0h (160).
  EXPECT_EQ(t, "DABS 1,160,4\t;BANK1\nDABS 1,108,4\t;BANK0\n");
  EXPECT_TRUE(lin->s_flags & SF_ABSADDR);
  // SF_PLACEDBYCG stays off because the address came from the program; for _big above it is set.
  EXPECT_FALSE(lin->s_flags & SF_PLACEDBYCG);
  EXPECT_EQ(lin->s_absaddr, 0x204Cu);
  // BANK1 loses its first four bytes, so its base moves up as its size drops. BANK0 loses its last
  // four, which changes its size alone.
  EXPECT_EQ(spaceByName("BANK1")->v_base, 0xA4u);
  EXPECT_EQ(spaceByName("BANK1")->v_size, 76u);
  EXPECT_EQ(spaceByName("BANK0")->v_size, 76u);
  ASSERT_TRUE(lin->s_space != nullptr);
  EXPECT_STREQ(lin->s_space->v_name, "BIGRAM");
}

TEST(WriterStorage, LinearPlacementFailures) {
  // No linear memory class: nowhere to go.
  setup("K14E", {}, "[v _big `uc -> 200 `i E ]\n");
  EXPECT_EQ(wd_capture([] { emitAbsData(); }), "");
  EXPECT_TRUE(wd_saw(1250));
  ASSERT_FALSE(wd_messages().empty());
  EXPECT_TRUE(has(wd_messages()[0], "could not find space (200 bytes) for variable _big"))
      << wd_messages()[0];
  // Linear memory too small for the object.
  setup("K14E", {"-PMS1:data:0@BIGRAM=2000h-207Fh"}, "[v _big `uc -> 200 `i E ]\n");
  // 2000h-207Fh is 128 bytes, fewer than the 200 needed, so a linear class alone is not enough.
  wd_capture([] { emitAbsData(); });
  EXPECT_TRUE(wd_saw(1250));
  // Other cores and feature scans place nothing.
  setup("K14M4", {kLinearClass}, "[v _big `uc -> 200 `i E ]\n");
  EXPECT_EQ(wd_capture([] { emitAbsData(); }), "");
  EXPECT_FALSE(linearPlacementDone());
  setup("K14E", {kLinearClass, "-F"}, "[v _big `uc -> 200 `i E ]\n");
  EXPECT_EQ(wd_capture([] { emitAbsData(); }), "");
  // setup clears the list each time, so this covers the run with -F: a scan places nothing and
  // does not report the object either.
  EXPECT_EQ(wd_messages().size(), 0u);
}

// Struct types reached linearly: one word per struct type, shared by the
// objects of that type, arrays of it and its members.
TEST(WriterStorage, StructLinearMarks) {
  setup("K14E", {},
        "[s S1 `uc 1 `uc 1 ]\n[n S1 a b ]\n[v _s `S1 1 E ]\n[v _t `S1 -> 3 `i E ]\n"
        "[v _u `uc 1 E ]\n");
  cg_symbol *s = fn("_s"), *t = fn("_t"), *u = fn("_u");
  // A mark of 0 just reads the word; any other value is added to it and the result returned.
  EXPECT_EQ(structLinearMark(t, 0), 0u);
  EXPECT_EQ(structLinearMark(s, STRUCT_LINEAR), (uint32_t)STRUCT_LINEAR);
  // _t has not been marked itself. The mark made through _s shows up because the word belongs to
  // S1, which is also the element type of _t.
  EXPECT_EQ(structLinearMark(t, 0), (uint32_t)STRUCT_LINEAR);
  // A member symbol made by hand: it finds its word through s_struct, not through its own type,
  // which is a plain byte.
  cg_symbol m{};
  m.s_flags = SF_MEMBER;
  m.s_struct = typeNoQual(s->s_type);
  m.s_type = typeBasic("uc");
  EXPECT_EQ(structLinearMark(&m, 0), (uint32_t)STRUCT_LINEAR);
  // _u has no struct type to carry the word, so the mark is dropped and the answer is 0.
  EXPECT_EQ(structLinearMark(u, STRUCT_LINEAR), 0u);
}

// Pseudo-targets of numeric pointer values: made once, recognised by
// identity.
TEST(WriterStorage, PseudoTargets) {
  setup("K14M1"); // one bank of 128 bytes
  cg_type *uc = typeBasic("uc"), *ui = typeBasic("ui");
  cg_type *ptr = typeDerive(uc, T_PTR), *cptr = typeDerive(typeQualify(uc, Q_CONST), T_PTR);
  struct Case {
    cg_type *ptr, *value;
    uint64_t v;
    // Decides between cases with equal values: 0 as a constant is the null target, while 0 that is
    // not known to be constant is just some RAM address. For a pointer to const both forms give
    // the ROM target.
    bool constant;
    pseudo_target kind;
    // The expected t_dim of the target's array type: 128 for RAM with a two-byte value on this
    // one-bank chip, 256 with a one-byte value. The all-ones values, 0xFFFF in two bytes and 0xFF
    // in one, give the default target with dimension 0.
    uint32_t count;
  } cases[] = {
      {ptr, ui, 0, true, PSEUDO_NULL, 0},         {cptr, ui, 5, true, PSEUDO_ROM, 0x800},
      {cptr, ui, 5, false, PSEUDO_ROM, 0x800},    {ptr, ui, 0xFFFF, true, PSEUDO_DEFAULT, 0},
      {ptr, uc, 0xFF, true, PSEUDO_DEFAULT, 0},   {ptr, ui, 7, false, PSEUDO_RAM, 128},
      {ptr, uc, 7, false, PSEUDO_RAM1, 256},      {ptr, ui, 0x30, true, PSEUDO_RAMADDR, 128},
      {ptr, uc, 0x30, true, PSEUDO_RAMADDR, 256}, {ptr, ui, 0, false, PSEUDO_RAM, 128},
  };
  for (const Case &c : cases) {
    cg_symbol *s = addrTargetSym(c.ptr, c.value, c.v, c.constant);
    ASSERT_TRUE(s != nullptr);
    EXPECT_EQ(pseudoTargetKind(s), c.kind) << c.v;
    EXPECT_EQ(s->s_storage, (uint32_t)ST_STATIC);
    EXPECT_EQ(typeNoQual(s->s_type)->t_dim, c.count) << c.v;
    // Asking again must return the same symbol, because pseudoTargetKind recognises these targets
    // by identity.
    EXPECT_EQ(addrTargetSym(c.ptr, c.value, c.v, c.constant), s) << "made once: " << c.v;
  }
  EXPECT_EQ(nullSym(), addrTargetSym(ptr, ui, 0, true));
  EXPECT_STREQ(nullSym()->s_space->v_name, "NULL");
  EXPECT_STREQ(addrTargetSym(cptr, ui, 1, true)->s_space->v_name, "CODE");
  // A constant RAM address has a target of its own, which keeps the address in s_absaddr, so 0x30
  // and 0x31 must not share one.
  EXPECT_NE(addrTargetSym(ptr, ui, 0x30, true), addrTargetSym(ptr, ui, 0x31, true));
  EXPECT_EQ(addrTargetSym(ptr, ui, 0x31, true)->s_absaddr, 0x31u);
  cg_symbol other{};
  EXPECT_EQ(pseudoTargetKind(&other), PSEUDO_NONE);
}

TEST(WriterStorage, BtempOfEightBytesDefinesItsAliases) {
  setup("K12B2"); // COMMON 8-F: all eight bytes are btemp
  EXPECT_EQ(btemp.size, 8u);
  std::string t = wd_capture([] { emitProgramTail(); });
  for (const char *d :
       {"wtemp0 set btemp+0", "wtemp3 set btemp+6", "ttemp0 set btemp+0", "ttemp1 set btemp+3",
        "ltemp0 set btemp+0", "ltemp1 set btemp+4", "ltemp3 set btemp+2"})
    EXPECT_TRUE(has(t, d)) << d << "\n" << t;
  // An alias is defined only if it fits into the eight bytes. wtemp3 takes bytes 6 and 7, so
  // wtemp4 would start at 8; ttemp1 takes bytes 3 to 5, so ttemp2 would need 6 to 8.
  EXPECT_FALSE(has(t, "wtemp4")) << t;
  EXPECT_FALSE(has(t, "ttemp2")) << t;
  EXPECT_TRUE(has(t, "\tbtemp set 08h\n\n\tDABS\t1,8,8\t;btemp\n")) << t;
  EXPECT_EQ(t.substr(t.size() - 5), "\tend\n");
}

TEST(WriterStorage, RegisterPushNamesTheSet) {
  setup("K14M1");
  wd_messages().clear();
  // The set starts as null and is created by bitset_add, which takes the pointer's address. The
  // test destroys it at the end.
  BitSet *set = nullptr;
  bitset_add(&set, REG_WREG);
  bitset_add(&set, REG_BTEMP0);
  bitset_add(&set, REG_BTEMP0 + 1);
  std::string name = reg_setName(set);
  // The message is matched against this name, so an empty one would let the check below pass
  // without showing that the set was named.
  ASSERT_NE(name, "");
  for (void (*hook)(const void *, bool) : {pushRegs, popRegs}) {
    wd_messages().clear();
    hook(set, true);
    ASSERT_EQ(wd_messages().size(), 1u);
    EXPECT_TRUE(has(wd_messages()[0], "(687)")) << wd_messages()[0];
    EXPECT_TRUE(has(wd_messages()[0], "bad pushreg \"" + name + "\"")) << wd_messages()[0];
  }
  bitset_destroy(set);
}

TEST(WriterStorage, MidrangeCommonGivesUpTheCopyEndByte) {
  setup("K14M1"); // COMMON 70-7F: btemp 7E-7F, 7D kept free for btemp-1
  EXPECT_EQ(btemp.base, 0x7Eu);
  // 16 bytes, less two for btemp and one for the byte below it, which an interrupt function uses
  // to keep W.
  EXPECT_EQ(spaceByName("COMMON")->v_size, 13u);
  EXPECT_TRUE(btemp.byteBelow);
  EXPECT_FALSE(btemp.bankedBelow);
  // COMMON 7E-7F is all btemp: each bank gives up its byte at 7D instead.
  setup("K14C2");
  EXPECT_EQ(btemp.base, 0x7Eu);
  EXPECT_FALSE(btemp.byteBelow);
  EXPECT_TRUE(btemp.bankedBelow);
  // A bank starting at 20h keeps 20h to 7Ch, which is 5Dh bytes. Both banks must give up the byte,
  // because either may be selected when an interrupt arrives.
  EXPECT_EQ(spaceByName("BANK0")->v_size, 0x5Du);
  EXPECT_EQ(spaceByName("BANK1")->v_size, 0x5Du);
  // A bank without RAM at that offset (K14C3: bank 1 ends at EF): no byte
  // can hold W in every bank, so an interrupt function's entry is error
  // 1505, once per run.
  setup("K14C3", {}, "[v _isr `II(v 1 E ]\n{\n[e :U _isr ]\n[e :UE 1 ]\n}\n");
  EXPECT_FALSE(btemp.bankedBelow);
  cg_symbol *isr = fn("_isr");
  ASSERT_TRUE(int_isISR(isr));
  int_setLevelMask(2);
  // Function entry and exit are written twice so that a repeated report would show; the count
  // below must still be 1.
  for (int pass = 0; pass < 2; pass++)
    wd_capture([&] {
      usePsect(isr, psect_row(PSK_TEXT), 0);
      emitFunctionProlog(isr);
      emitFunctionExit(isr);
    });
  size_t n = 0;
  for (const std::string &m : wd_messages())
    n += has(m, "(1505)");
  EXPECT_EQ(n, 1u);
}

TEST(WriterStorage, OnePointerTargetGivesTheTable) {
  setup("K14M1", {}, kTwoFuncs);
  cg_symbol *f = fn("_f");
  // The program text takes no address, so the test marks the symbol and also hands it to
  // noteAddrTakenFunc.
  f->s_track |= T_ADDR;
  noteAddrTakenFunc(f);
  std::string t = wd_capture([] { emitProgramTail(); });
  EXPECT_TRUE(has(t, "\tglobal\tfptable,__fptable\n__fptable:\nfptable:\n")) << t;
  // The table entry is a jump to the function, not its address, so an indirect call goes through
  // the entry.
  EXPECT_EQ(count(t, "fp__f:\n\tljmp\t_f\n"), 1u) << t;
  // A call through a null pointer lands on fpbase, which jumps to itself, so the program stays
  // there instead of running into other code.
  EXPECT_TRUE(has(t, "\tglobal\tfpbase\nfpbase:\n\tgoto fpbase\t; Call via a null pointer and "
                     "you will get stuck here.\n"))
      << t;
  setup("K14M1", {}, kTwoFuncs);
  EXPECT_FALSE(has(wd_capture([] { emitProgramTail(); }), "fptable"));
}

TEST(WriterStorage, StringDataCommentsPrintableCharacters) {
  setup("K14M1");
  const uint8_t text[] = {'A', '\n'};
  std::string t = wd_capture([&] { emitStringData(text, 2); });
  EXPECT_EQ(t, "\tretlw\t65\t;'A'\n\tretlw\t10\n");
}

TEST(WriterStorage, BaselineConstOver255Bytes) {
  setup("K12B2", {}, "[v _tab `Cuc -> 300 `i E ]\n[i _tab :U .. 1 .. ]\n");
  wd_place();
  wd_capture([] { emitVarLabel(fn("_tab")); });
  EXPECT_TRUE(wd_saw(1391));
}

TEST(WriterStorage, EnumerationRangesAndEepromRewrites) {
  setup("K14M1", {}, "[v _e `Euc 1 E ]\n[v _p `*Euc 1 E ]\n");
  struct Case {
    int64_t lo, hi;
    // The signedness follows the lower end of the range and the size the wider end: -200 is below
    // -128 and needs two bytes, 256 is above 255. Ranges that two bytes cannot hold, such as
    // 0..70000, keep size 2 and raise 700.
    uint8_t arith;
    uint32_t size;
    bool warns;
  } cases[] = {{-1, 5, AR_SIGNED, 1, false},     {-200, 5, AR_SIGNED, 2, false},
               {0, 255, AR_UNSIGNED, 1, false},  {0, 256, AR_UNSIGNED, 2, false},
               {0, 70000, AR_UNSIGNED, 2, true}, {-40000, 1, AR_SIGNED, 2, true}};
  for (const Case &c : cases) {
    wd_messages().clear();
    cg_type t{};
    rangeTypeSize(&t, c.lo, c.hi);
    EXPECT_EQ(t.t_arith, c.arith) << c.lo << ".." << c.hi;
    EXPECT_EQ(t.t_size, c.size) << c.lo << ".." << c.hi;
    EXPECT_EQ(wd_saw(700), c.warns) << c.lo << ".." << c.hi;
  }
  // The address of an eeprom object is never rewritten; a store to one is
  // marked as written.
  cg_node *addr = buildtree(OP_ADDR, nodeId(fn("_e")), nullptr);
  EXPECT_FALSE(mayRewrite(addr));
  cg_node *store = buildtree(ASSIGN, nodeId(fn("_e")), nodeConst(1));
  EXPECT_TRUE(mayRewrite(store));
  EXPECT_TRUE(store->t_left->t_flag & 0x20000000);
  // Placement: an eeprom object only in an EEPROM space.
  EXPECT_FALSE(spaceAcceptsVar(spaceByName("BANK0"), fn("_e")));
  // _p points at eeprom data but is itself an ordinary variable. The qualifier of the target type
  // must not keep the pointer out of RAM.
  EXPECT_TRUE(spaceAcceptsVar(spaceByName("BANK0"), fn("_p")));
}

// ---- entry and exit -------------------------------------------------------------------
TEST(WriterFunc, MidrangeInterruptFunctionSavesAndRestores) {
  setup("K14M4", {}, "[v _isr `II(v 1 E ]\n{\n[e :U _isr ]\n[e :UE 1 ]\n}\n");
  cg_symbol *isr = fn("_isr");
  ASSERT_TRUE(int_isISR(isr));
  int_setLevelMask(2);
  std::string t = wd_capture([&] {
    usePsect(isr, psect_row(PSK_TEXT), 0);
    emitFunctionProlog(isr);
    emitFunctionExit(isr);
  });
  // STATUS and PCLATH. W is not counted, as it goes to the common byte named saved_w.
  EXPECT_EQ(isr->s_savesize, 2u);
  EXPECT_TRUE(has(t, "psect\tintentry,class=CODE,delta=2\n")) << t;
  // W is stored first, since the following saves pass through it. STATUS is then read with swapf,
  // which leaves the flags as they were; movf would change Z before it was saved.
  EXPECT_TRUE(has(t, "global interrupt_function\ninterrupt_function:\n"
                     "\tglobal saved_w\n\tsaved_w\tset\tbtemp-1\n\tmovwf\tsaved_w\n"
                     "\tswapf\tstatus,w\n"))
      << t;
  EXPECT_TRUE(has(t, "\tljmp\t_isr\n")) << t;
  size_t pcl = t.find("\tmovwf\tpclath\n"), st = t.find("\tmovwf\tstatus\n"),
         w = t.find("\tswapf\tsaved_w,f\n\tswapf\tsaved_w,w\n\tretfie\n");
  ASSERT_NE(w, std::string::npos) << t;
  // STATUS comes back after PCLATH because its restore may change the selected bank. W comes last,
  // through two swapf instructions that do not disturb the restored flags; a movf would set Z.
  EXPECT_LT(pcl, st);
  EXPECT_LT(st, w);
}

// The context an interrupt function saves: its bytes follow the
// function's temporaries (the frame reserves func_contextSaveBytes of
// them), W goes to the common byte below btemp (btemp+0 is code
// selection's scratch byte and is saved like btemp+1 when used), the
// pointer register is saved itself (not the byte it points at), and the
// exit restores exactly what the entry saved, in reverse order.
TEST(WriterFunc, InterruptContextFollowsTheTemporaries) {
  struct Case {
    const char *chip;
    std::vector<uint32_t> regs;
    uint32_t tempsize;
    std::vector<const char *> saved; // register operands, in saving order
  } cases[] = {
      {"K14M4", {}, 0, {"status", "pclath"}},
      {"K14M4",
       {REG_BTEMP0, REG_BTEMP0 + 1, REG_FSR0},
       3,
       {"status", "fsr", "pclath", "btemp+0", "btemp+1"}},
      {"K14M1", {REG_BTEMP0 + 1}, 2, {"status", "pclath", "btemp+1"}},
      // Saved in hardware: nothing is saved, so nothing is restored.
      {"K14E", {REG_BTEMP0, REG_BTEMP0 + 1}, 1, {}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.chip + std::string(" ") + std::to_string(c.saved.size()));
    setup(c.chip, {}, "[v _isr `II(v 1 E ]\n{\n[e :U _isr ]\n[e :UE 1 ]\n}\n");
    cg_symbol *isr = fn("_isr");
    ASSERT_TRUE(int_isISR(isr));
    // The used registers and the size of the temporaries are set by hand, as no code is generated
    // for the body. Both must be in place before func_contextSaveBytes is asked.
    for (uint32_t r : c.regs)
      bitset_add(&isr->s_regs, r);
    isr->s_tempsize = c.tempsize;
    EXPECT_EQ(func_contextSaveBytes(isr), c.saved.size());
    std::string t = wd_capture([&] {
      usePsect(isr, psect_row(PSK_TEXT), 0);
      emitFunctionProlog(isr);
      emitFunctionExit(isr);
    });
    EXPECT_EQ(isr->s_savesize, c.saved.size());
    EXPECT_EQ(has(t, "saved_w"), strcmp(c.chip, "K14E") != 0) << t;
    if (has(t, "saved_w")) EXPECT_TRUE(has(t, "\tsaved_w\tset\tbtemp-1\n")) << t;
    // Position of the restore for the slot before. Each later slot must be restored earlier in the
    // text, so the positions have to fall as k rises.
    size_t last = std::string::npos;
    for (size_t k = 0; k < c.saved.size(); k++) {
      std::string slot = "(??_isr+" + std::to_string(c.tempsize + k) + ")";
      std::string reg = c.saved[k];
      // STATUS is the one register loaded with swapf, because movf would alter its Z bit.
      std::string load =
          reg == std::string("status") ? "\tswapf\tstatus,w\n" : "\tmovf\t" + reg + ",w\n";
      EXPECT_TRUE(has(t, load)) << reg << "\n" << t;
      size_t save = t.find("\tmovwf\t" + slot);
      EXPECT_NE(save, std::string::npos) << slot << "\n" << t;
      // Restored from the same byte, the later saves first.
      size_t back = t.find(slot, t.find('\n', save));
      ASSERT_NE(back, std::string::npos) << slot << "\n" << t;
      if (k) EXPECT_LT(back, last) << slot << "\n" << t;
      last = back;
    }
    // The first offset past the saved bytes must not occur: a save there would lie outside the
    // bytes that func_contextSaveBytes counted.
    EXPECT_EQ(t.find("(??_isr+" + std::to_string(c.tempsize + c.saved.size()) + ")"),
              std::string::npos)
        << t;
    // 4294967295 is how -1 prints as an unsigned 32-bit number, so this catches an offset that
    // went below zero.
    EXPECT_EQ(t.find("4294967295"), std::string::npos) << t;
  }
}

TEST(WriterFunc, MainEndsWithLjmpStartAndCallstackZero) {
  setup("K14M1", {}, "[v _main `(v 1 E ]\n{\n[e :U _main ]\n[e :UE 1 ]\n}\n");
  cg_symbol *m = fn("_main");
  std::string t = wd_capture([&] {
    usePsect(m, psect_row(PSK_TEXT), 0);
    emitFunctionProlog(m);
    emitFunctionExit(m);
  });
  EXPECT_TRUE(has(t, "psect\tmaintext,global,class=CODE,delta=2,split=1,group=0\n")) << t;
  // _main has no caller to return to: it ends with a jump to start, and the stack depth is given
  // as 0 after it.
  EXPECT_TRUE(has(t, "\tglobal\tstart\n\tljmp\tstart\n\tcallstack 0\n")) << t;
}

TEST(WriterFunc, HardwareStackComment) {
  struct Case {
    uint32_t depth, entry;
    bool strings;
    const char *text;
  } cases[] = {
      {5, 3, false, ";incstack = 0\n\tcallstack 0\n"},
      {5, 3, true, ";; using string table level\n\tcallstack 1\n"},
      {5, 4, false, ";; hardware stack exceeded\n\tcallstack 0\n"},
      {2, 1, false, "\tcallstack 5\n"},
      {0, UINT32_MAX, false, ";; hardware stack exceeded\n\tcallstack 0\n"},
  };
  for (const Case &c : cases) {
    setup("K14M1", {}, kTwoFuncs); // STACKDEPTH 8
    cg_symbol *f = fn("_f");
    f->s_stackdepth = c.depth;
    // What is left is the chip's 8 levels less both depths: 8 - 2 - 1 = 5, and 5 with 3 leaves 0.
    // 5 with 4 goes past 8 and is written as 0 with a comment, not as a negative number; so is an
    // entry depth of UINT32_MAX.
    f->s_entrydepth = c.entry;
    // The string-table mark changes the first row's result from 0 to 1 and adds its own comment
    // line.
    if (c.strings) f->s_track |= TR_STRINGTABLE;
    std::string t = wd_capture([&] {
      usePsect(f, psect_row(PSK_TEXT), 0);
      emitFunctionProlog(f);
    });
    EXPECT_TRUE(has(t, c.text)) << c.depth << "/" << c.entry << "\n" << t;
  }
}

TEST(WriterFunc, TrampolineOnEnhancedOnly) {
  for (const char *chip : {"K14E", "K14M4"}) {
    setup(chip, {}, kTwoFuncs);
    cg_symbol *f = fn("_f");
    f->s_track |= T_ADDR;
    // Mask 3 is levels 0 and 1, so the function is reached from main code and from an interrupt.
    // On K14E its entry tests int$flags and either goes on at the level-0 label or jumps to i1_f.
    f->s_ointlevel = 3;
    f->s_dupgroup = vec_newDefault();
    vec_add(f->s_dupgroup, f);
    std::string t = wd_capture([&] {
      usePsect(f, psect_row(PSK_TEXT), 0);
      emitFunctionProlog(f);
    });
    bool enhanced = !strcmp(chip, "K14E");
    EXPECT_EQ(count(t, "\tbtfss int$flags,0\n"), enhanced ? 1u : 0u) << chip << "\n" << t;
    EXPECT_EQ(has(t, "global _f$intlevel0\n\tgoto _f$intlevel0\n\tljmp i1_f\n_f$intlevel0:\n"),
              enhanced)
        << chip << "\n"
        << t;
  }
}

// ---- interrupt levels and interrupt functions ------------------------------------------
TEST(WriterIntr, MasksAndPrefixes) {
  setup("K14M1");
  // A mask has one bit per level, so 8 is level 3 and 4 is level 2. Level 0 is main code, whose
  // names take no prefix, and 6 has two bits set.
  EXPECT_EQ(int_maskToLevel(1), 0u);
  EXPECT_EQ(int_maskToLevel(8), 3u);
  EXPECT_STREQ(int_levelPrefix(4), "i2");
  EXPECT_STREQ(int_levelPrefix(1), "");
  EXPECT_TRUE(int_isMultiBit(6));
  EXPECT_FALSE(int_isMultiBit(4));
}

TEST(WriterIntr, TwoInterruptFunctionsAtOneLevel) {
  setup("K14M4", {},
        "[v _isr1 `II(v 1 E ]\n{\n[e :U _isr1 ]\n[e :UE 1 ]\n}\n"
        "[v _isr2 `II(v 1 E ]\n{\n[e :U _isr2 ]\n[e :UE 2 ]\n}\n");
  for (const char *n : {"_isr1", "_isr2"}) {
    // Goes back to the main level before each registration, so that both functions ask for an
    // interrupt level from the same starting point.
    int_setLevelMask(1);
    int_registerISR(fn(n));
  }
  ASSERT_TRUE(wd_saw(1506));
  std::string m;
  for (const std::string &x : wd_messages())
    if (has(x, "(1506)")) m = x;
  EXPECT_TRUE(has(m, "isr2") && has(m, "isr1") && has(m, "level 1")) << m;
  EXPECT_EQ(int_getFuncLevel(fn("_isr2")), 1u);
  // Main code counts as a level, so two interrupt functions sharing level 1 still make two levels
  // in use.
  EXPECT_EQ(int_levelsInUse(), 2u);
}

TEST(WriterIntr, OptionValues) {
  setup("K14M1", {"--undefints=RESET", "--ivtinit=200"});
  EXPECT_EQ(int_getUndefHandling(), UNDEFINTS_RESET);
  // The option's digits are read as hexadecimal, so 200 means 0x200. For the same reason 12G below
  // is refused and leaves the base unknown.
  EXPECT_EQ(int_getIvtBase(), 0x200);
  EXPECT_FALSE(wd_saw(1236));
  setup("K14M1", {"--undefints=swbp", "--undefints=bogus", "--ivtinit=12G"});
  // The refused value "bogus" leaves the earlier swbp in force. The two 1236 messages are one for
  // it and one for 12G.
  EXPECT_EQ(int_getUndefHandling(), UNDEFINTS_SWBP);
  EXPECT_EQ(int_getIvtBase(), IVTBASE_UNKNOWN);
  size_t n = 0;
  for (const std::string &x : wd_messages())
    n += has(x, "(1236)");
  EXPECT_EQ(n, 2u);
}

// The interrupt qualifiers of a declared function are normalised once its
// attributes are in (the reader completes each symbol with
// setupInterruptFunc); a second normalisation changes nothing and reports
// nothing again.
TEST(WriterIntr, QualifierNormalisation) {
  // Counts the messages instead of asking whether one was seen, since the point is that a repeated
  // normalisation adds none.
  auto seen = [](int num) {
    size_t n = 0;
    for (const std::string &x : wd_messages())
      n += has(x, "(" + std::to_string(num) + ")");
    return n;
  };
  // A chip without interrupts: 1505, and the function is ordinary.
  setup("K12B2", {}, "[v _isr `II(v 1 E ]\n{\n[e :U _isr ]\n[e :UE 1 ]\n}\n");
  // Reading the program has already normalised the function once, so both passes are repeats and
  // the count must stay at 1.
  for (int pass = 0; pass < 2; pass++) {
    setupInterruptFunc(fn("_isr"));
    EXPECT_EQ(seen(1505), 1u);
    EXPECT_FALSE(int_isISR(fn("_isr")));
  }
  // low_priority on a one-level chip: 1324 and dropped.
  setup("K14M1", {}, "[v _isr `ILI(v 1 E ]\n{\n[e :U _isr ]\n[e :UE 1 ]\n}\n");
  for (int pass = 0; pass < 2; pass++) {
    setupInterruptFunc(fn("_isr"));
    EXPECT_EQ(seen(1324), 1u);
    EXPECT_FALSE(typeQuals(fn("_isr")->s_type) & 0x2000);
    EXPECT_TRUE(int_isISR(fn("_isr")));
    ASSERT_TRUE(fn("_isr")->s_intspec);
    // Dropping low_priority leaves an ordinary interrupt function whose one base address is 4, the
    // mid-range interrupt vector.
    EXPECT_EQ(numset_size(fn("_isr")->s_intspec->isp_baseAddrs), 1u);
    EXPECT_TRUE(numset_contains(fn("_isr")->s_intspec->isp_baseAddrs, 4));
  }
  // A reentrant main: 1469, compiled frame.
  setup("K14E", {}, "[v _main `R(v 1 E ]\n{\n[e :U _main ]\n[e :UE 1 ]\n}\n");
  for (int pass = 0; pass < 2; pass++) {
    setupInterruptFunc(fn("_main"));
    EXPECT_EQ(seen(1469), 1u);
    EXPECT_FALSE(typeQuals(fn("_main")->s_type) & 0x40);
  }
}

TEST(WriterIntr, ByteMacrosHeadTheFile) {
  setup("K14M1");
  std::string t = wd_capture([] { emitAsmMacros(); });
  EXPECT_EQ(t.find("getbyte\tmacro\tval,pos\n\t(((val) >> (8 * pos)) and 0xff)\nendm\n"), 0u) << t;
  EXPECT_TRUE(has(t, "byte7\tmacro\tval\n\t(getbyte(val,7))\nendm\n")) << t;
  // The position is always in bytes, whatever the width: word 3 starts at byte 3 * 2 = 6, tword 2
  // at 2 * 3 = 6 and dword 1 at 4.
  EXPECT_TRUE(has(t, "word3\tmacro\tval\n\t(getword(val,6))\nendm\n")) << t;
  EXPECT_TRUE(has(t, "tword2\tmacro\tval\n\t(gettword(val,6))\nendm\n")) << t;
  EXPECT_TRUE(has(t, "dword1\tmacro\tval\n\t(getdword(val,4))\nendm\nclrc\tmacro\n")) << t;
}

// ---- call-stack planning and name tables ---------------------------------------------
TEST(WriterCallstack, Planning) {
  setup("K14M1", {"--runtime=stackcall"}, kTwoFuncs); // STACKDEPTH 8
  cg_symbol *f = fn("_f"), *g = fn("_g");
  f->s_stackdepth = 3;
  planCallStack(f);
  // Depth 3 is well under the 8 levels, so the function is called normally and costs one level.
  EXPECT_EQ(f->s_levelcost, 1u);
  EXPECT_FALSE(func_isNonStackCall(f));
  // At the limit with stackcall: no stack level, the return index byte,
  // and the group follows.
  f->s_stackdepth = 8;
  f->s_groupset = vec_newDefault();
  // f itself reaches the limit, but g is in its group and must use the same calling method, so
  // planning f changes g too.
  vec_add(f->s_groupset, g);
  planCallStack(f);
  EXPECT_TRUE(func_isNonStackCall(f));
  EXPECT_EQ(f->s_levelcost, 0u);
  EXPECT_EQ(f->s_parsavesize, 1u);
  EXPECT_TRUE(func_isNonStackCall(g));
  EXPECT_EQ(g->s_parsavesize, 1u);
  // Interrupt-level planning has one level less for other functions.
  g->s_track &= ~(uint64_t)TR_NONSTACKCALL;
  g->s_groupset = nullptr;
  // 7 would pass under the limit of 8 used for main code. At interrupt level the limit is one
  // lower, so the same depth now forces the other calling method.
  g->s_stackdepth = 7;
  int_setLevelMask(2);
  planCallStack(g);
  EXPECT_TRUE(func_isNonStackCall(g));
  // The level mask is global and outlives the test, so it goes back to main code.
  int_setLevelMask(1);
}

TEST(WriterCallstack, NameTables) {
  setup("K14M1");
  EXPECT_STREQ(typeSizeName(3, 2), "t");
  EXPECT_STREQ(typeSizeName(2, 1), "i");
  EXPECT_STREQ(typeSizeName(5, 1), "");
  EXPECT_TRUE(wd_saw(685));
  cg_node n{}, l{};
  n.t_left = &l;
  l.t_type = typeBasic("uc");
  // The letter follows the left operand's type: a right shift is logical for unsigned char and
  // arithmetic for plain char.
  EXPECT_STREQ(opMnemonic(OP_ASHR, &n, 6), "l");
  l.t_type = typeBasic("c");
  EXPECT_STREQ(opMnemonic(OP_ASHR, &n, 6), "a");
  EXPECT_EQ(opMnemonic(OP_AMUL, &n, 1), nullptr);
  cg_node c{};
  c.t_op = CONST;
  c.t_type = typeBasic("ui");
  c.t_val = 0x400;
  // The constant is a mask and the answer is the byte its bit lies in: 0x400 is bit 10, in byte 1.
  EXPECT_EQ(bitByteOffset(&c), 1u);
  c.t_val = 1;
  EXPECT_EQ(bitByteOffset(&c), 0u);
  EXPECT_FALSE(hasErrataNops());
  EXPECT_EQ(emitErrataNop(), 0);
  EXPECT_STREQ(byteSelectOp(nullptr, 3, 4), "high highword(");
  EXPECT_STREQ(byteSelectOp(nullptr, 1, 2), "high(");
  for (auto c : {std::make_pair("K14M1", 0u), std::make_pair("K14M4", 2u),
                 std::make_pair("K12B2", 1u), std::make_pair("K14E", 1u)}) {
    setup(c.first);
    EXPECT_EQ(delayBankBits(), c.second) << c.first;
  }
  EXPECT_STREQ(levelName(2), "interrupt-level 2");
  EXPECT_STREQ(levelName(0), "main");
}
} // namespace

// ---- code-space classes and pointer widening ---------------------------------
TEST(WriterPsect, CodeSpaceClassFlags) {
  struct Case {
    const char *chip;
    uint64_t flags;
    bool changed;
    uint32_t space;
    const char *text;
  } cases[] = {
      {"K12B2", 0x20, true, 0, "class=ENTRY,space=0,delta=2,noexec"},
      {"K14M1", 0x20, true, 0, "class=CODE,space=0,delta=2,noexec"},
      {"K14M1", 0x120, true, 3, "space=3,delta=2,noexec"},
      {"K14M1", 257, true, 3, "space=3,delta=2,noexec"},
      {"K14E", 320, true, 3, "space=3,delta=2,noexec"},
      {"K14M1", 0x40, false, 0, ""},
  };
  for (const Case &c : cases) {
    setup(c.chip);
    mem_class cls{};
    // Bit 0x100 selects space 3, also within 257 (0x101) and 320 (0x140), and the text then names
    // no class. 0x20 without it gives space 0 and the class of the core. 0x40 alone changes
    // nothing.
    cls.flags = c.flags;
    class_psect out;
    EXPECT_EQ(classPsectFlags(&cls, &out), c.changed) << c.chip << " " << c.flags;
    EXPECT_EQ(out.space, c.space) << c.flags;
    EXPECT_STREQ(out.text, c.text) << c.flags;
    EXPECT_EQ((out.flags & 0x2000) != 0, c.space == 3) << c.flags;
  }
}

// Pointer sizes widen only on enhanced cores or under --minqcg; a pointer
// with no target record takes 1 byte once the graph is complete.
TEST(WriterFunc, WidenPointerSize) {
  setup("K14M1", {}, "[v _p `*uc 1 E ]\n");
  cg_symbol *p = fn("_p");
  // The flag is global, so its value is kept here and put back at the end.
  bool complete = pointGraphCompleted;
  pointGraphCompleted = false;
  EXPECT_EQ(widenPtrSize(1, p), 1u);
  setup("K14E", {}, "[v _p `*uc 1 E ]\n");
  p = fn("_p");
  p->s_point = nullptr;
  // While the graph is unfinished a missing target record proves nothing, so the size is two
  // bytes. Once it is complete the pointer is known to have no targets and one byte is enough.
  EXPECT_EQ(widenPtrSize(1, p), 2u);
  pointGraphCompleted = true;
  EXPECT_EQ(widenPtrSize(1, p), 1u);
  // A size that is already larger is kept, even for a pointer without targets.
  EXPECT_EQ(widenPtrSize(3, p), 3u);
  setup("K14M1", {"--minqcg"}, "[v _p `*uc 1 E ]\n");
  p = fn("_p");
  p->s_point = nullptr;
  // The answer 2 relies on setup having made the graph unfinished again, since the flag was set to
  // true for the chip before.
  EXPECT_EQ(widenPtrSize(0, p), 2u);
  pointGraphCompleted = true;
  EXPECT_EQ(widenPtrSize(0, p), 1u);
  pointGraphCompleted = complete;
}

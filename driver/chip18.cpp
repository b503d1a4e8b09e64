// The 18-series chip module of korc18: option adjustments once the chip is
// known, predefined macros, the chip arguments of the passes, library names,
// and the memory model (classes, regions, --rom/--ram/--codeoffset, debugger
// reservations, placement options of the linker).
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

#include "alert.h"
#include "arglist.h"
#include "cfgdata.h"
#include "chip.h"
#include "chipinfo.h"
#include "chipmem.h"
#include "config.h"
#include "debug.h"
#include "driver.h"
#include "install.h"
#include "interrupts.h"
#include "link.h"
#include "memspace.h"
#include "metadata.h"
#include "osdep.h"
#include "shalloc.h"
#include "strcache.h"
#include "symt.h"
#include "vector.h"

// Carries the state of one 18-series build from the chip reader to the final link. chip_range_hook
// collects debugger ranges; chip_post_options then adjusts the options and has chip_prepare_memory
// build the model and apply the reservations, so the argument hooks see settled values. After code
// generation merge_metadata_errata may add errata bits, which change library names and later
// arguments. In the link, chip_startup_body derives chip_vector_layout from the pre-link symbols
// and chip_linker_placement reads it, so the start-up text must be written first. A nonzero run
// means the pre-link, 0 the final link.
const char *const chip_codegen_tool = "qvgen18";

char chip_qualifier_letter(const char *, char letter) {
  return letter;
}
const char *const chip_assembler_tool = "qvasm18";

namespace {

// Bits of three different option words: RT_ belongs to f_runtime, ERR_ to f_errata and DBG_ to
// f_debugger. The values overlap, so a bit tested against the wrong word still compiles: 0x4 is
// ERR_LFSR in f_errata but selects the first pair of reserved ranges in f_debugger.
enum : uint64_t {
  RT_CLINK = 0x800,
  RT_DOWNLOAD = 0x40000,
  RT_PLIB = 0x400000,
  RT_RAMTEST = 0x800000,
  ERR_4000 = 0x1,
  ERR_LFSR = 0x4,
  ERR_BSR15 = 0x20,
  ERR_BSR63 = 0x80000,
  DBG_KELVO = 0x200 | 0x400,
};

// Debugger-reserved ranges of the selected chip: TULO2RAM, TULO2ROM,
// KELVORAM, KELVOROM.
discrete_range *g_debugRanges[4];
mem_space *g_eedata, *g_idloc, *g_config, *g_stack, *g_heap;
// The program calls setjmp (from its metadata).
bool g_setjmp;

// Returns the low end and writes the high end through hi. Callers declare hi before lo in one
// declaration, which works because declarators are initialised from left to right.
uint32_t rangeAt(Vector *v, uint32_t i, uint32_t *hi) {
  chip_range *r = static_cast<chip_range *>(vec_elementAt(v, i));
  *hi = r->hi;
  return r->lo;
}

// The class builder: spaces, classes and regions of the chip.
void memoryInit(void) {
  memclass_begin(0, static_cast<uint32_t>(ci->romtop), ci->romtop != 0);
  g_eedata = memclass_space("eedata", 3, "EEPROM space", UNIT_BYTE, false);
  g_idloc = memclass_space("idloc", 5, "ID Location space", UNIT_BYTE, false);
  g_config = memclass_space("config", 4, "Configuration bits", UNIT_WORD, false);
  if (data_space) data_space->attr2 |= 0x100;
  uint32_t split4000 = (cf.f_errata & ERR_4000) ? 0x4000 : 0;
  mem_space *code = program_space, *data = data_space;
  memclass_addClass(code, "CODE", 0, split4000, {RG_PROGRAM, RG_PROGEXT});
  memclass_addClass(code, "CONST", 0, 0, {RG_PROGRAM, RG_PROGEXT});
  memclass_addClass(code, "SMALLCONST", 0, 0x100, {RG_PROGRAM, RG_PROGEXT});
  memclass_addClass(code, "MEDIUMCONST", 0, 0x10000, {RG_PROGRAM, RG_PROGEXT});
  memclass_addClass(code, "FARRAM", 4, 0, {RG_DATAEXT});
  memclass_addClass(data, "COMRAM", 8, 0, {RG_ACCESS});
  memclass_addClass(data, "ABS1", 0, 0, {RG_ANYGPR, RG_ACCESS});
  memclass_addClass(data, "BIGRAM", 0, 0, {RG_ANYGPR, RG_ACCESS});
  memclass_addClass(data, "RAM", 0, 0x100, {RG_ANYGPR});
  static const uint64_t bankFlags[] = {0x8000, 0x10000, 0x20000, 0x40000};
  // Four bank-select bits give 16 classes, BANK0 to BANK15. Only the first four carry a flag; the
  // index is checked first so that bankFlags is not read past its end.
  for (uint32_t n = 0; n < (1u << ci->bsrbits); n++)
    memclass_addClass(data, cache_sprintf("BANK%u", n), n < 4 ? bankFlags[n] : 0, 0x100,
                      {RG_GPR + static_cast<int>(n)});
  memclass_addClass(data, "SFR", 0, 0x100, {RG_SFR});
  memclass_addClass(data, "BIGSFR", 0, 0, {RG_SFR});
  memclass_storage(g_config, g_idloc, g_eedata);
  if (ci->devid.lo || ci->devid.hi) memclass_addRegion(RG_DEVID, 0, ci->devid.lo, ci->devid.hi);
  memclass_addRegion(RG_PROGRAM, 0, 0, 0);
  if (chip_hasExtMem(ci)) memclass_addRegion(RG_PROGEXT, 0, ci->extmem.lo, ci->extmem.hi);
  if (chip_hasCommonRAM(ci)) memclass_addRegion(RG_ACCESS, 1, ci->accessram.lo, ci->accessram.hi);
  for (uint32_t i = 0; i < vec_size(ci->gprbanks); i++) {
    uint32_t hi, lo = rangeAt(ci->gprbanks, i, &hi);
    // Banks are 256 bytes: a range starting at 0x300 goes to region RG_GPR + 3, the one class
    // BANK3 names. Only the low end counts, so the code expects each range to lie within one bank.
    memclass_addRegion(RG_GPR + static_cast<int>(lo / 256), 1, lo, hi);
  }
  for (uint32_t i = 0; i < vec_size(ci->sfrbanks); i++) {
    uint32_t hi, lo = rangeAt(ci->sfrbanks, i, &hi);
    memclass_addRegion(RG_SFR, 1, lo, hi);
  }
  // External memory is entered a second time under another region id: RG_PROGEXT above serves the
  // code and constant classes, RG_DATAEXT serves FARRAM.
  if (chip_hasExtMem(ci)) memclass_addRegion(RG_DATAEXT, 1, ci->extmem.lo, ci->extmem.hi);
}

uint32_t ramTopRounded(void) {
  // Rounds up to a 256-byte boundary and leaves a multiple alone: 0xF3F becomes 0x1000, 0xF00
  // stays 0xF00. 0 stays 0, which memoryReservations tests.
  uint64_t top = chip_getRAMTop(ci);
  return static_cast<uint32_t>((top + 255) & ~255ull);
}

void memoryPrepare(void) {
  memoryInit();
  g_stack = memclass_space("stack", 2, "Data stack space", UNIT_BYTE, true);
  g_heap = memclass_space("heap", 7, "Data heap space", UNIT_BYTE, true);
  memclass_codeOffsets();
  // A true answer here suppresses the chip's default data ranges, while the program defaults are
  // left to memclass_defaultProgram. The recorded options are replayed last, so that they act on
  // the defaults.
  bool dataCleared = memclass_cleared(1);
  if (!dataCleared && data_space) {
    if (chip_hasCommonRAM(ci)) memclass_add(1, ci->accessram.lo, ci->accessram.hi);
    for (Vector *v : {ci->gprbanks, ci->sfrbanks})
      for (uint32_t i = 0; i < vec_size(v); i++) {
        uint32_t hi, lo = rangeAt(v, i, &hi);
        memclass_add(1, lo, hi);
      }
  }
  memclass_defaultProgram(g_config, g_idloc, g_eedata);
  memclass_replayRanges();
}

void memoryReservations(void) {
  md_setHwstkSize(driver_md, ci->stackdepth);
  // Index of the RAM list in g_debugRanges; the ROM list follows it. 0 picks the TULO2 pair, 2 the
  // KELVO pair, and -1 none, as with f_debugger 0 or 1. The first test wins if bits of both groups
  // are set.
  int set = -1;
  if (cf.f_debugger & (0x4 | 0x20))
    set = 0;
  else if (cf.f_debugger & (0x8 | 0x10 | 0x40 | 0x80 | 0x100 | 0x200 | 0x400))
    set = 2;
  if (set < 0) {
    md_setDebuggerHwstk(driver_md, 0);
  } else {
    if (ci->stackdepth) ci->stackdepth--;
    md_setDebuggerHwstk(driver_md, 1);
    for (discrete_range *r = g_debugRanges[set]; r && data_space; r = r->next)
      space_add_range(data_space, RANGE_USED, r->lo, r->hi, 0);
    for (discrete_range *r = g_debugRanges[set + 1]; r && program_space; r = r->next)
      space_add_range(program_space, RANGE_USED, r->lo, r->hi, 0);
  }
  uint32_t acc = ci->accessram.lo;
  // The first access RAM byte is marked used in both classes, because COMRAM and BIGRAM cover the
  // same address; marking only one would leave the byte free in the other.
  if ((cf.f_runtime & RT_CLINK) && chip_hasCommonRAM(ci)) {
    memclass_use("COMRAM", acc, acc, RANGE_USED);
    memclass_use("BIGRAM", acc, acc, RANGE_USED);
  }
  if (cf.f_isa == 1 && chip_hasCommonRAM(ci)) {
    const char *bank = cache_sprintf("BANK%u", chip_getAccessRAMBank(ci));
    mem_class *b = chip_find_class(bank);
    // Start of the bank's own range, or 0 when there is none. With 0x60, addresses 0 to 0x5F are
    // taken out of RAM and the bank class; 0 has nothing below it, and f - 1 would wrap.
    uint32_t f = b && b->ranges ? b->ranges->lo : 0;
    if (f) {
      memclass_use("RAM", 0, f - 1, RANGE_ALL);
      memclass_use(bank, 0, f - 1, RANGE_ALL);
    }
    // With the extended instruction set the first 96 bytes of access RAM are given up. For 0 to
    // 0x7F, bytes 0x60 to 0x7F are marked used in RAM and the bank class, and 0 to 0x5F in COMRAM,
    // so what remains of COMRAM starts at 0x60. The _COMMON_ADDR_ macro uses the same 96.
    if (ci->accessram.hi > acc + 96) {
      memclass_use("RAM", acc + 96, ci->accessram.hi, RANGE_USED);
      memclass_use(bank, acc + 96, ci->accessram.hi, RANGE_USED);
    }
    memclass_use("COMRAM", acc, acc + 95, RANGE_USED);
  }
  uint32_t r = ramTopRounded();
  // Keeps these constants off addresses that are also RAM addresses. For MEDIUMCONST,
  // class_replicate_range is given the class's split, 0x10000 in memoryInit, to repeat the range;
  // SMALLCONST is marked once. Without RAM nothing is marked, and r - 1 would wrap.
  if (r) {
    if (mem_class *m = chip_find_class("MEDIUMCONST"))
      if (m->ranges) class_replicate_range(m, RANGE_USED, 0, r - 1, memclass_split(m));
    memclass_use("SMALLCONST", 0, r - 1, RANGE_USED);
  }
}

// The .lpp file is preferred and the .a file is the fallback. When neither exists the .lpp path is
// still returned, so the caller must test for the file itself, as chip_prepare_memory does before
// it lets RT_PLIB stand.
const char *plibPath(void) {
  const char *who = cache_toLower(ci->c_alias ? ci->c_alias : ci->c_name);
  const char *lpp = reg_mkpath(REG_LIB, cache_sprintf("kor18-plib-qrx-%s.lpp", who));
  if (lpp && osdep_exists(lpp)) return lpp;
  const char *a = reg_mkpath(REG_LIB, cache_sprintf("kor18-plib-qrx-%s.a", who));
  if (a && osdep_exists(a)) return a;
  return lpp ? lpp : cache_string("");
}

} // namespace

void chip_option_defaults(void) {
  driver_option_defaults();
}

void chip_post_options(void) {
  check_interrupt_options();
  bool reent = md_getGenAttr(driver_md, "any_reent___") != 0;
  if ((cf.f_runtime & RT_FLP) && (reent || cf.f_stack == STK_HYBRID || cf.f_stack == STK_SOFTWARE))
    alert_typeText("W", "Function-level profiling not supported in reentrant functions");
  if (cf.f_runtime & RT_RAMTEST) alert_num(1420, "ramtest");
  driver_minimal_sizes();
  if (cf.f_std != STD_C90 && (cf.f_runtime & RT_PLIB)) {
    cf.f_runtime &= ~RT_PLIB;
    alert_num(1517);
  }
  if (!ci) return;
  // Value 4 is replaced by one that fits the chip: a last address of 0xFFFF gives 1, 0x1FFFF gives
  // 2. codegen_chip_args turns 1 into -Pcp=2 and other values into -Pcp=3, so this has to run
  // first.
  if (cf.f_cp == 4) cf.f_cp = ci->romtop < 0x10001 ? 1 : 2;
  chip_prepare_memory();
}

void chip_prepare_memory(void) {
  if (!ci || memclass_finished()) return;
  memoryPrepare();
  // Two separate failures clear the bit, each with its own message: the chip record has no plib
  // entry, or the library file is absent. The predefined macros and chip_extra_libraries test the
  // same bit, so headers and library go together.
  if (cf.f_runtime & RT_PLIB) {
    if (!ci->plib) {
      cf.f_runtime &= ~RT_PLIB;
      alert_num(1370, ci->c_name);
    } else if (!osdep_exists(plibPath())) {
      cf.f_runtime &= ~RT_PLIB;
      alert_num(1459, ci->c_name);
    }
  }
  // Reservations come after the options are replayed, since they read the resulting class ranges,
  // and before memclass_finish closes the model.
  memoryReservations();
  memclass_finish({&program_space, &data_space, &g_config, &g_idloc, &g_eedata});
}

const char *chip_list_header(void) {
  return ";name:romsize:ramsize";
}
bool chip_list_filter(const chipinfo_t *) {
  return true;
}
void chip_list_line(const chipinfo_t *c) {
  printf("%s:%X:%X\n", c->c_name, c->romtop + 1, c->ramsize);
}

void chip_number_hook(chipinfo_t *, int, uint64_t) {}

void chip_range_hook(chipinfo_t *, int index, uint32_t lo, uint32_t hi) {
  // Files the four debugger kinds in g_debugRanges by position, an order memoryReservations relies
  // on: a RAM list first, its ROM list next. Kinds that need nothing here are listed by name, so
  // that a new kind reaches the assertion instead of being dropped silently.
  switch (index) {
  case RK_TULO2RAM:
    add_paged_range(&g_debugRanges[0], lo, hi, 0, 0);
    break;
  case RK_TULO2ROM:
    add_paged_range(&g_debugRanges[1], lo, hi, 0, 0);
    break;
  case RK_KELVORAM:
    add_paged_range(&g_debugRanges[2], lo, hi, 0, 0);
    break;
  case RK_KELVOROM:
    add_paged_range(&g_debugRanges[3], lo, hi, 0, 0);
    break;
  case RK_COMMON:
  case RK_VOLSFRS:
  case RK_EEPROM:
  case RK_GPRBANKS:
  case RK_SFRBANKS:
  case RK_EXTMEM:
  case RK_CFGMEM:
  case RK_USERIDMEM:
  case RK_DEVIDMEM:
  case RK_SFRCOMMON:
    break;
  default:
    DB_ASSERT(0);
  }
}

void chip_predefined_macros(const char *, arglist_t *l, uint32_t tool) {
  if (!ci) return;
  driver_name_macros(l);
  if (chip_hasExtMem(ci))
    arglist_addMacro(l, "__EXTMEM", cache_sprintf("%u", ci->extmem.hi + 1 - ci->extmem.lo));
  driver_size_macros(l, tool);
  arglist_addMacro(l, "_ROMSIZE", cache_sprintf("%u", static_cast<uint32_t>(ci->romtop + 1)));
  arglist_addMacro(l, "_RAMSIZE", cache_sprintf("%u", ci->ramsize));
  unsigned long ee = chip_hasEEPROM(ci) ? ci->eeprom.hi + 1ul - ci->eeprom.lo : 0;
  arglist_addMacro(l, "_EEPROMSIZE", cache_sprintf("%lu", ee));
  arglist_addMacro(l, "_FLASH_ERASE_SIZE", cache_sprintf("%d", static_cast<int>(ci->flash_erase)));
  arglist_addMacro(l, "_FLASH_WRITE_SIZE", cache_sprintf("%d", static_cast<int>(ci->flash_write)));
  bool common = chip_hasCommonRAM(ci);
  arglist_addMacro(l, "_COMMON_", common ? "1" : "0");
  if (common) {
    // With the extended set the usable part starts 96 bytes up. For access RAM 0 to 0x7F that is
    // address 96 with a size of 32; for 0 to 0x5F the start passes the end, so the size is 0 and
    // no _COMMON_ADDR_ is defined.
    uint32_t start = ci->accessram.lo + (cf.f_isa == 1 ? 96 : 0), size = 0;
    if (start < ci->accessram.hi) {
      arglist_addMacro(l, "_COMMON_ADDR_", cache_sprintf("%u", start));
      size = ci->accessram.hi + 1 - start;
    }
    arglist_addMacro(l, "_COMMON_SIZE_", cache_sprintf("%u", size));
  }
  if (cf.f_errata & ERR_4000) arglist_addMacro(l, "ERRATA_4000_BOUNDARY", nullptr);
  arglist_addMacro(l, "_ERRATA_TYPES",
                   cache_sprintf("%lu", static_cast<unsigned long>(cf.f_errata)));
  if (ci->family)
    arglist_addMacro(l, cache_sprintf("_%s_FAMILY_", cache_toUpper(ci->family)), nullptr);
  if (strchr(ci->c_name, 'J')) arglist_addMacro(l, "__J_PART", nullptr);
  arglist_addMacro(l, cf.f_isa == 1 ? "__EXTENDED18__" : "__TRADITIONAL18__", "1");
  arglist_addMacro(l, "_KOR18", nullptr);
  if (cf.f_runtime & RT_CMACROS) {
    arglist_addMacro(l, "__KORC18__", nullptr);
    arglist_addMacro(l, "_TKC_", nullptr);
  }
  if (ci->arch && ci->arch->code != ARCH_KOR18)
    arglist_addMacro(l, cache_sprintf("_%s", ci->arch->name), nullptr);
  if (tool == T_QVPRE && cf.f_ccmode == CC_JXI) arglist_add(l, "--cmode=jxi");
  if (cf.f_runtime & RT_PLIB) {
    arglist_addMacro(l, "_PLIB", nullptr);
    const char *dir = cache_pathJoin(reg_path_mods(REG_INCLUDE), "plib");
    arglist_add(l, cache_concat(cf.f_std == STD_C99 ? "-isystem" : "-I", dir));
  }
}

void front_end_chip_args(arglist_t *l) {
  for (const char *a : {"-Gstrings,const", "-M", "-B", "-Y", "-r", "-J"})
    arglist_add(l, a);
  if (cf.f_debugger & DBG_KELVO) arglist_add(l, "-RI");
  if (!ci) return;
  if (ci->intsrcs)
    for (uint32_t n = 0; n <= ci->intsrcs->highest; n++)
      if (chip_hasIntSrc(ci, n)) arglist_addf(l, "--irq=%u,%s", n, chip_getIntSrcName(ci, n));
  if (ci->ivtbase) arglist_addf(l, "--ivtbase=%u", chip_getIVTBase(ci));
}

void codegen_chip_args(arglist_t *l) {
  // The test is inverted: the code generator is told that LFSR may be used unless the erratum bit
  // is set. writeStacksAndHeap follows the same bit when it loads the stack pointer.
  if (!(cf.f_errata & ERR_LFSR)) arglist_add(l, "-MLFSROK");
  driver_minimal_sizes();
  if (driver_float32(cf.f_double)) arglist_add(l, "-MIEEE_DBL");
  if (driver_float32(cf.f_float)) arglist_add(l, "-MIEEE_FLT");
  bool goal = false;
  if (cf.f_opt & OPT_SPEED)
    arglist_add(l, "-MSPEEDOPT"), goal = true;
  else if (cf.f_opt & OPT_SPACE)
    arglist_add(l, "-MSPACEOPT"), goal = true;
  if (goal && cf.f_emi == 4) arglist_add(l, "-MEMI_WORD");
  if (cf.f_debugger & DBG_KELVO) arglist_add(l, "-PKELVO=257");
  arglist_addf(l, "-Pcp=%u", cf.f_cp == 1 ? 2u : 3u);
  arglist_addf(l, "-Perrata=0x%lX", static_cast<unsigned long>(cf.f_errata));
  if (!ci) return;
  // Passed only if the class no longer ends at the chip's own limit. With a ramsize of 0x1000, a
  // top of 0xFFF adds nothing, while a top of 0xBFF adds -Pramsize=0xBFF; the value is the last
  // address. The CODE test compares with romtop, which is a last address itself.
  if (mem_class *abs1 = chip_find_class("ABS1"))
    if (class_top(abs1) + 1 != ci->ramsize) arglist_addf(l, "-Pramsize=0x%X", class_top(abs1));
  if (mem_class *code = chip_find_class("CODE"))
    if (class_top(code) != ci->romtop) arglist_addf(l, "-Promsize=0x%X", class_top(code));
  if (cf.f_ptr) arglist_add(l, "-Pptr");
}

void assembler_chip_args(arglist_t *l) {
  if (ci) arglist_add(l, cache_concat("-mcpu=", ci->c_name));
  arglist_addf(l, "--errata=%lu", static_cast<unsigned long>(cf.f_errata));
  if ((cf.f_opt & OPT_ASM) && (cf.f_opt & OPT_SPEED))
    arglist_add(l, "--opt=speed");
  else if ((cf.f_opt & OPT_ASM) && (cf.f_opt & OPT_SPACE))
    arglist_add(l, "--opt=space");
  if (cf.f_opt & OPT_SPEED) arglist_add(l, "-no_pa");
  if (cf.f_isa == 1) arglist_add(l, "--xinst");
  arglist_add(l, "--xident");
}

// The prefix of chip-dependent library names: errata and double size.
static const char *chipLibraryName(const char *name) {
  bool lfsr = cf.f_errata & ERR_LFSR, e4000 = cf.f_errata & ERR_4000;
  // One digit encodes the two errata: 4 for both, 0 for ERR_LFSR, 6 for ERR_4000, 2 for neither.
  // Without errata and with a double other than FL_32, the name "foo" becomes "kor82l-foo"; with
  // both and FL_32 it is "kor84ldfoo".
  char digit = lfsr && e4000 ? '4' : lfsr ? '0' : e4000 ? '6' : '2';
  return cache_sprintf("kor8%cl%c%s", digit, cf.f_double == FL_32 ? 'd' : '-', name);
}

static const char *stdlibLibraryName(const char *base) {
  driver_minimal_sizes();
  if (!strcmp(base, "kor18-stdlib") || !strcmp(base, "kor18-intlib"))
    return runtime_library_name(base);
  // A path is used as given; only a bare name takes the prefix.
  if (strchr(base, '/')) return cache_string(base);
  return chipLibraryName(base);
}

Vector *chip_libraries(void) {
  return vec_newDefault();
}
const char *chip_intlib_name(void) {
  return stdlibLibraryName("kor18-intlib");
}
const char *chip_stdlib_name(void) {
  return stdlibLibraryName("kor18-stdlib");
}
Vector *chip_extra_libraries(void) {
  Vector *v = vec_newDefault();
  if ((cf.f_runtime & RT_PLIB) && ci) vec_add(v, plibPath());
  return v;
}
Vector *runtime_extra_sources(int stage) {
  Vector *v = vec_newDefault();
  auto add = [v](std::initializer_list<const char *> names) {
    for (const char *n : names)
      vec_add(v, cache_pathJoin(reg_path_mods(REG_SOURCES), n));
  };
  if (stage == 0) {
    if (cf.f_runtime & RT_FLP) {
      add({"kor18/profile/__flp_kor18_data.c", "kor18/profile/__flp_kor18_send_entry.as",
           "kor18/profile/__flp_kor18_send_exit.as"});
      cf.f_P = 1;
    } else if ((cf.f_debugger & DBG_KELVO) && ci && ci->arch && !(ci->arch->code & 0x300)) {
      add({"kor18/kelvo/__ozaintpri.as", "kor18/kelvo/__ozdata.c", "kor18/kelvo/__ozdc18.c"});
      cf.f_P = 1;
    }
  } else if (stage == 1) {
    // g_setjmp is known only once merge_metadata_errata has run on the written metadata, which is
    // why this source waits for stage 1.
    if (g_setjmp && (cf.f_runtime & (RT_CLIB | RT_C90LIB))) add({"common/__setjmp.c"});
  } else {
    DB_ASSERT(0);
  }
  return v;
}

void merge_metadata_errata(void) {
  // Errata are only added: with 0x4 from the options and 0x1 from the metadata the result is 0x5.
  // g_setjmp, in contrast, is set afresh by each call.
  cf.f_errata |= md_getGenAttr(driver_md, "any_errata___");
  g_setjmp = md_getGenAttr(driver_md, "any_setjmp___") != 0;
}
const char *default_fill_word(void) {
  return "0xFFFF";
}
void chip_exit(void) {}

// ---------------------------------------------------------------- memory

void chip_summary_classes(void) {
  static bool done;
  // done is set only after the model is finished, so a call that comes too early returns without
  // using up the single run. A second run would add the STACK and HEAP classes and the psects
  // again.
  if (!memclass_finished() || done) return;
  done = true;
  mem_class *stack = add_class(g_stack, cache_string("STACK"), UNIT_BYTE, 0, 0, 0);
  mem_class *heap = add_class(g_heap, cache_string("HEAP"), UNIT_BYTE, 0, 0, 0);
  add_psect(stack, cache_string("stack"), UNIT_BYTE, cache_string("Data stack space"), 0, 0, 0);
  add_psect(heap, cache_string("heap"), UNIT_BYTE, cache_string("Data heap space"), 0, 0, 0);
  bool ivt = chip_supportsIVT(ci);
  // bit selects UNIT_BIT, noIvt drops a row on chips with IVT support, and eedata drops it when
  // there is no EEPROM space. A row whose class the chip lacks is skipped below, so the table can
  // name classes that exist only on some chips.
  static const struct {
    const char *cls, *psect, *desc;
    uint8_t bit, noIvt, eedata;
  } rows[] = {
      {"COMRAM", "rdata", "Near RAM initialized data", 0, 0, 0},
      {"CODE", "irdata", "Near RAM initialized data (ROM image)", 0, 0, 0},
      {"COMRAM", "rbss", "Near RAM variables", 0, 0, 0},
      {"RAM", "bss", "RAM variables", 0, 0, 0},
      {"CODE", "idata", "RAM initialized data (ROM image)", 0, 0, 0},
      {"RAM", "data", "RAM initialized data", 0, 0, 0},
      {"COMRAM", "rbit", "Bit variables", 1, 0, 0},
      {"CODE", "text", "Program and library code", 0, 0, 0},
      {"CODE", "ftext0", "Arithmetic routine code", 0, 0, 0},
      {"CODE", "init", "Initialization code", 0, 0, 0},
      {"CODE", "intentry", "Interrupt context entry code", 0, 1, 0},
      {"CODE", "intcode", "Interrupt service routine", 0, 1, 0},
      {"CODE", "intcode_body", "Interrupt service routine", 0, 1, 0},
      {"CODE", "intret", "Interrupt context return code", 0, 1, 0},
      {"CODE", "ctext", "Program and library code", 0, 0, 0},
      {"CODE", "powerup", "Power on reset code", 0, 0, 0},
      {"CODE", "vectors", "Rest vector", 0, 0, 0},
      {"CODE", "clrtext", "Memory clearing code", 0, 0, 0},
      {"CONST", "const", "Strings and constant data", 0, 0, 0},
      {"COMRAM", "struct", "Structure return area", 0, 0, 0},
      {"BIGRAM", "intsave_r", "Registers saved on interrupt", 0, 0, 0},
      {"COMRAM", "temp", "Temporary RAM data", 0, 0, 0},
      {"EEDATA", "eeprom_da", "User-programmed EEPROM data", 0, 0, 1},
      {"CONFIG", "config", "Device configuration words", 0, 0, 0},
      {"IDLOC", "idloc", "User ID registers", 0, 0, 0},
      {"COMRAM", "nvbit", "Persistent bit variables", 1, 0, 0},
      {"COMRAM", "bitnvCOMRAM", "Persistent bit variables", 1, 0, 0},
      {"COMRAM", "bitbssCOMRAM", "Bit variables", 1, 0, 0},
      {"COMRAM", "nvrram", "Persistent Near RAM variables", 0, 0, 0},
      {"BIGRAM", "bigbss", "Large RAM variables", 0, 0, 0},
      {"BIGRAM", "bigdata", "Large initialized RAM variables", 0, 0, 0},
      {"CODE", "ibigdata", "Large initialized RAM variables (ROM image)", 0, 0, 0},
      {"CODE", "ifardata", "Off-chip initialized variables (ROM image)", 0, 0, 0},
      {"FARRAM", "farbss", "Off-chip variables", 0, 0, 0},
      {"FARRAM", "fardata", "Off-chip initialized variables", 0, 0, 0},
  };
  for (const auto &r : rows) {
    if ((r.noIvt && ivt) || (r.eedata && !g_eedata)) continue;
    mem_class *c = chip_find_class(r.cls);
    if (c)
      add_psect(c, cache_string(r.psect), r.bit ? UNIT_BIT : UNIT_BYTE, cache_string(r.desc), 0, 0,
                0);
  }
}

void chip_linker_placement(arglist_t *l, int run) {
  if (!ci) return;
  bool driverCfg = cf.f_pragmaconfig == 1, clink = cf.f_runtime & RT_CLINK;
  auto specs = [&](mem_space *s) {
    for (mem_class *c = s ? s->classes : nullptr; c; c = c->next) {
      const char *spec = class_linker_spec(c, "-A", c->name);
      if (*spec) linker_option_merge(l, spec);
    }
  };
  specs(g_config);
  if (driverCfg) linker_option_merge(l, "-pconfig=CONFIG");
  if (g_idloc) {
    specs(g_idloc);
    if (driverCfg) linker_option_merge(l, "-pidloc=IDLOC");
  }
  if (g_eedata) {
    specs(g_eedata);
    if (clink) linker_option_merge(l, "-peeprom_data=EEDATA");
  }
  // The class ranges of config, ID and EEPROM are passed in any case; the rest is for links with
  // RT_CLINK.
  if (!clink) return;
  unsigned long c = static_cast<unsigned long>(chip_code_offset());
  const char *opt = nullptr;
  // The layout is a bit set made by chip_startup_body: 1 for intcodelo, 2 for intcode, 4 for IVT
  // support. Fixed addresses are given only to parts that exist. With an offset of 0x1000, layout
  // 3 gives reset_vec at 01000h, intcode at 01008h and intcodelo at 01018h. Value 4 is not
  // combined with the others there, so 5 to 7 are left to the assertion.
  switch (chip_vector_layout) {
  case 0:
    opt = cache_sprintf("-preset_vec=0%lXh,intcode,intcodelo,powerup,init", c);
    break;
  case 1:
    opt = cache_sprintf("-preset_vec=0%lXh,intcode,intcodelo=0%lxh,powerup,init", c, c + 0x18);
    break;
  case 2:
    opt = cache_sprintf("-preset_vec=0%lXh,intcode=0%lXh,intcodelo,powerup,init", c, c + 8);
    break;
  case 3:
    opt = cache_sprintf("-preset_vec=0%lXh,intcode=0%lXh,intcodelo=0%lxh,powerup,init", c, c + 8,
                        c + 0x18);
    break;
  case 4:
    opt = cache_sprintf("-preset_vec=0%lXh", c);
    break;
  default:
    DB_ASSERT(0);
  }
  if (opt) linker_option_merge(l, opt);
  if (chip_vector_layout == 4) linker_option_merge(l, "-ppowerup=CODE,init");
  linker_option_merge(l, cache_sprintf("-pramtop=0%Xh", ramTopRounded()));
  mem_class *sc = chip_find_class("SMALLCONST"), *mc = chip_find_class("MEDIUMCONST");
  // A class with no free space left gets no placement. chip_startup_body uses the same test before
  // it writes the matching psect and label, so change the two together.
  if (sc && class_free_size(sc)) linker_option_merge(l, "-psmallconst=SMALLCONST");
  if (mc && class_free_size(mc)) linker_option_merge(l, "-pmediumconst=MEDIUMCONST");
  linker_option_merge(l, "-pconst=CONST");
  // The options further down place psects in FARRAM whatever the chip, so a chip without that
  // class gets the range 00h-00h to define the name.
  if (!chip_find_class("FARRAM")) linker_option_merge(l, "-AFARRAM=00h-00h");
  if (strchr(ci->c_name, 'J'))
    linker_option_merge(l,
                        cache_sprintf("-pjflash_buffer=0%Xh",
                                      static_cast<uint32_t>(ci->romtop + 9 - 2 * ci->flash_erase)));
  for (const char *o : {"-prdata=COMRAM,nvrram=COMRAM,nvbit=COMRAM,rbss=COMRAM,rbit=COMRAM",
                        "-pfarbss=FARRAM,fardata=FARRAM,nvFARRAM=FARRAM",
                        "-pintsave_regs=BIGRAM,bigbss=BIGRAM,bigdata=BIGRAM"})
    linker_option_merge(l, o);
  // Number of banks the chip can select, used twice below to reject a bank number outside the BANK
  // classes: 4 bits allow 0 to 15.
  uint64_t banks = 1ull << ci->bsrbits;
  // The code generator names the bank of the initialised data.
  if (link_prelink_read() && symt_has("__Odata") && symt_lookup("__Odata") < banks)
    linker_option_merge(
        l, cache_sprintf("-pdata=BANK%u", static_cast<uint32_t>(symt_lookup("__Odata"))));
  linker_option_merge(l, "-pbss=RAM");
  linker_option_merge(l, "-pidata=CODE,irdata=CODE,ibigdata=CODE,ifardata=CODE");
  if (co.s_checksum)
    linker_option_merge(
        l, cache_sprintf("-pchecksum=0%lXh", static_cast<unsigned long>(checksum_spec.dest)));
  unsigned long serial;
  const char *at = co.s_serial ? strchr(co.s_serial, '@') : nullptr;
  if (at && sscanf(at + 1, "%lx", &serial) == 1)
    linker_option_merge(l, cache_sprintf("-pserial=0%lXh", serial));
  // The pre-link stops here: the symbols read below come out of its symbol file and are there only
  // for the final link.
  if (run) return;
  // The parameter area: access RAM when the program uses it, else the bank
  // the code generator chose.
  if (symt_lookup("___rparam_used")) {
    linker_option_merge(l, "-prparam=COMRAM");
  } else {
    unsigned long bank = static_cast<unsigned long>(symt_lookup("___param_bank"));
    DB_ASSERT(bank < banks);
    if (bank < banks) linker_option_merge(l, cache_sprintf("-pparam%lu=BANK%lu", bank, bank));
  }
}

void chip_hide_unused_memory(void) {
  for (const char *n : {"SFR", "BIGSFR"})
    if (mem_class *c = data_space ? find_class(data_space, cache_string(n)) : nullptr)
      memclass_drop(data_space, c);
  if (g_stack && !md_getGenAttr(driver_md, "any_reent___") && cf.f_stack == STK_COMPILED)
    g_stack->attr2 |= 1;
  if (g_heap && !shalloc_hasHeap()) g_heap->attr2 |= 1;
}

// ---------------------------------------------------------------- start-up code

const char *const chip_product_tag = "KORC18";
const unsigned chip_word_units = 2;

// The size of a psect in the pre-link symbol file; 0 before it was read.
static uint64_t prelinkPsectSize(const char *name) {
  if (!link_prelink_read()) return 0;
  // Rewinds the shared cursor that the loop advances, so this must not be called from inside
  // another psect walk. A result of 0 covers three cases the callers treat alike: no pre-link yet,
  // no such psect, or an empty one.
  symt_psect_iterate(0);
  while (symt_psect *p = symt_psect_iterate(1))
    if (!strcmp(p->name, name)) return p->size;
  return 0;
}

static const char *const kStackPlaceholder =
    "\n;Initialize the stack pointer (FSR1)\n\tglobal stacklo, stackhi\n\tstacklo\tequ\t0\n"
    "\tstackhi\tequ\t0\n\n";
static const char *const kStackLabels =
    "\n\tpsect\tstack,class=STACK,space=%d,noexec\n\tglobal ___sp,___inthi_sp,___intlo_sp\n";
static const char *const kNoHeap =
    "\n; No heap to be allocated\n\tpsect\theap,class=HEAP,space=%d,noexec\n\tglobal "
    "___heap_lo\n\t___heap_lo\tequ\t0\n\tglobal ___heap_hi\n\t___heap_hi\tequ\t0\n\n";

// The stack and heap areas: placeholders in the pre-link, the allocation
// in the final link.
static void writeStacksAndHeap(FILE *f, int run) {
  // Both are false in the pre-link whatever the allocator says, so that run gets the dummy symbols
  // and references to them still resolve.
  bool stack = !run && shalloc_hasStack(), heap = !run && shalloc_hasHeap();
  if (!stack) {
    fputs(kStackPlaceholder, f);
    fprintf(f, kStackLabels, 2);
    fputs("___sp:\n___inthi_sp:\n___intlo_sp:\n", f);
  }
  if (!heap) fprintf(f, kNoHeap, 7);
  ShRange sr = stack ? shalloc_stackRange(0) : ShRange{0, 0};
  if (stack) {
    fprintf(
        f,
        "\n;Initialize the stack pointer (FSR1)\n\tglobal stacklo, stackhi\n\tstacklo\tequ\t0%Xh\n"
        "\tstackhi\tequ\t0%Xh\n\n",
        sr.lo, sr.hi);
    fprintf(f, kStackLabels, 2);
    // The row order is the order in memory, since each label takes the address reached by the ds
    // lines before it: with 0x40 bytes for level 0, ___inthi_sp lies 0x40 above ___sp. A level of
    // size 0 keeps its label and shares the address of the next one.
    static const struct {
      uint32_t level;
      const char *label, *none;
    } levels[] = {
        {0, "___sp:\n", "; No data stack was needed for the main function\n\n"},
        {2, "___inthi_sp:\n", "; No data stack was needed for the high interrupt function\n\n"},
        {1, "___intlo_sp:\n", "; No data stack was needed for the low interrupt function\n\n"},
    };
    for (const auto &lv : levels) {
      fputs(lv.label, f);
      if (uint32_t size = shalloc_levelSize(lv.level)) {
        if (shalloc_levelKind(lv.level) == SH_AUTO_SIZE)
          alert_numNoLine(2087, level_name(lv.level));
        fprintf(f, "\tds %d\n\n", static_cast<int>(size));
      } else {
        fputs(lv.none, f);
      }
      shalloc_levelDone(lv.level);
    }
  }
  if (heap) {
    if (shalloc_heapKind() == SH_AUTO_SIZE) alert_numNoLine(2086);
    fprintf(f,
            "\n;Allocate space for the heap\n\tpsect\theap,class=HEAP,space=%d,noexec\n\tglobal "
            "___heap_lo\n___heap_lo:\n\tds\t%u\n\tglobal ___heap_hi\n___heap_hi:\n\n",
            7, shalloc_heapSize());
  }
  // What follows up to the end of chip_startup_body lands in init, so start comes first, then the
  // stack pointer set-up, then the jump.
  fprintf(f, "\n\n\tpsect\tinit\nstart:\n");
  if (stack && md_getGenAttr(driver_md, "any_reent___")) {
    unsigned long lo = sr.lo;
    // With the erratum bit FSR1 is loaded a byte at a time instead of by one lfsr. For 0x300, both
    // forms print the decimal 768, and low() and high() split it into 0 and 3.
    if (cf.f_errata & ERR_LFSR)
      fprintf(f, "\tmovlw\tlow(%lu)\n\tmovwf\tfsr%dl\n\tmovlw\thigh(%lu)\n\tmovwf\tfsr%dh\n", lo, 1,
              lo, 1);
    else
      fprintf(f, "\tlfsr\t%d,%lu\n", 1, lo);
  }
}

void chip_startup_body(FILE *f, int run) {
  fprintf(f, "\tprocessor\t%s\n", ci->c_name);
  const char *who = cache_toLower(ci->c_alias ? ci->c_alias : ci->c_name);
  fprintf(f, "\tinclude \"%s.cgen.inc\"\n\n",
          cache_pathJoin(cache_pathJoin(reg_path_mods(REG_INCLUDE), "proc"), who));
  if (chip_hasExtMem(ci))
    fprintf(f, "GLOBAL ___extmem_base\n___extmem_base EQU %lu\n\n",
            static_cast<unsigned long>(ci->extmem.lo));
  if (cf.f_runtime & RT_FLP)
    fprintf(f, "\tGLOBAL\t_HAS_FUNCTIONLEVELPROF_\n\t_HAS_FUNCTIONLEVELPROF_\tequ\t1\n");
  if (co.s_checksum)
    fprintf(f,
            "\tPSECT\tchecksum,class=CODE,space=%d,noexec\n\tGLOBAL\t__checksum0\n__checksum0:\n\n",
            0);
  if (co.s_serial)
    fprintf(f, "\tPSECT\tserial,class=CODE,space=%d,noexec\n\tGLOBAL\t__serial0\n__serial0:\n\n",
            0);
  fprintf(f, "\tGLOBAL\t_main,start\n\tFNROOT\t_main\n\n\tkor18cxx\tequ\t1\n\n");
  if (strchr(ci->c_name, 'J')) fprintf(f, "\tpsect\tjflash_buffer,class=CODE,space=0,noexec\n");
  static const char *const fixed[] = {"const,class=CONST,delta=1,reloc=2,noexec",
                                      "smallconst,class=SMALLCONST,delta=1,reloc=2,noexec",
                                      "mediumconst,class=MEDIUMCONST,delta=1,reloc=2,noexec",
                                      "rbss,class=COMRAM,space=1,noexec",
                                      "bss,class=RAM,space=1,noexec",
                                      "rdata,class=COMRAM,space=1,noexec",
                                      "irdata,class=CODE,space=0,reloc=2,noexec",
                                      "bss,class=RAM,space=1,noexec",
                                      "data,class=RAM,space=1,noexec",
                                      "idata,class=CODE,space=0,reloc=2,noexec",
                                      "nvrram,class=COMRAM,space=1,noexec",
                                      "nvbit,class=COMRAM,bit,space=1,noexec",
                                      "temp,ovrld,class=COMRAM,space=1,noexec",
                                      "struct,ovrld,class=COMRAM,space=1,noexec",
                                      "rbit,class=COMRAM,bit,space=1,noexec",
                                      "bigbss,class=BIGRAM,space=1,noexec",
                                      "bigdata,class=BIGRAM,space=1,noexec",
                                      "ibigdata,class=CODE,space=0,reloc=2,noexec",
                                      "farbss,class=FARRAM,space=0,reloc=2,delta=1,noexec",
                                      "nvFARRAM,class=FARRAM,space=0,reloc=2,delta=1,noexec",
                                      "fardata,class=FARRAM,space=0,reloc=2,delta=1,noexec",
                                      "ifardata,class=CODE,space=0,reloc=2,delta=1,noexec"};
  for (const char *p : fixed)
    fprintf(f, "\tpsect\t%s\n", p);
  fprintf(f, "\n");
  for (const char *p : {"reset_vec", "powerup", "init", "text"})
    fprintf(f, "\tpsect\t%s,class=CODE,delta=1,reloc=2\n", p);
  fprintf(f, "GLOBAL\tintlevel0,intlevel1,intlevel2\nintlevel0:\nintlevel1:\nintlevel2:\n"
             "GLOBAL\tintlevel3\nintlevel3:\n");
  fprintf(f, "\tpsect\tclrtext,class=CODE,delta=1,reloc=2\n\n");
  fprintf(f,
          "\tpsect\tconfig,class=CONFIG,delta=1,space=%d,noexec\n"
          "\tpsect\tidloc,class=IDLOC,delta=1,space=%d,noexec\n",
          4, 5);
  bool ivt = chip_supportsIVT(ci);
  if (!ivt)
    fprintf(f, "\tpsect\tintcode,class=CODE,delta=1,reloc=2\n"
               "\tpsect\tintcode_body,class=CODE,delta=1,reloc=2\n"
               "\tpsect\tintcodelo,class=CODE,delta=1,reloc=2\n"
               "\tpsect\tintret,class=CODE,delta=1,reloc=2\n"
               "\tpsect\tintentry,class=CODE,delta=1,reloc=2\n"
               "\tpsect\tintsave_regs,class=BIGRAM,space=1\n\n");
  if (g_eedata) fprintf(f, "\tpsect\teeprom_data,class=EEDATA,delta=1,noexec\n");
  for (const char *c : {"smallconst", "mediumconst"}) {
    mem_class *k = chip_find_class(cache_toUpper(c));
    if (k && class_free_size(k)) fprintf(f, "\tpsect\t%s\n\tGLOBAL\t__%s\n__%s:\n", c, c, c);
  }
  fprintf(f, "\tPSECT\tramtop,class=RAM,noexec\n\tGLOBAL\t__S1\t\t\t; top of RAM usage\n"
             "\tGLOBAL\t__ramtop\n\tGLOBAL\t__LRAM,__HRAM\n__ramtop:\n\n");
  if (ivt)
    chip_vector_layout |= 4;
  else {
    // Bits are added, never cleared, and both sizes are 0 until the pre-link symbols are read. So
    // without IVT support the pre-link uses layout 0, and the final link gets 0 to 3 according to
    // which psects turned out non-empty.
    if (prelinkPsectSize("intcode")) chip_vector_layout |= 2;
    if (prelinkPsectSize("intcodelo")) chip_vector_layout |= 1;
  }
  fprintf(f, "\tpsect\treset_vec\nreset_vec:\n");
  // Only the value 1 omits the leading nop, unless errata bit 0x10 asks for it; 0 gets the nop
  // like the remaining values.
  if (cf.f_debugger == 1) {
    if (cf.f_errata & 0x10)
      fprintf(f, "\tnop\t; NOP for reset vector (precedes GOTO instruction)\n");
  } else {
    fprintf(f, "\tnop\t; NOP inserted due to debugger requirements\n\n");
  }
  if (prelinkPsectSize("powerup")) {
    fprintf(f, "\tglobal powerup\n\n; Power-up routine detected. Jumping to powerup - assumes "
               "powerup will jump back to start\n\tgoto\tpowerup\n");
  } else {
    fprintf(f, "\t; No powerup routine\n");
    // With no vectors to jump over, the goto can be left out: layout 0 chains reset_vec through to
    // init in the linker options, so execution falls into start. RT_DOWNLOAD forces the jump
    // anyway.
    if (chip_vector_layout || (cf.f_runtime & RT_DOWNLOAD))
      fprintf(f, "\tglobal start\n\n; jump to start\n\tgoto start\n");
  }
  if (!chip_vector_layout) fprintf(f, "\t; No interrupt routine\n");
  mem_class *comram = chip_find_class("COMRAM");
  fprintf(f, "\tGLOBAL __accesstop\n__accesstop EQU %u\n", comram ? class_top(comram) + 1 : 0);
  writeStacksAndHeap(f, run);
  fprintf(f,
          "\tglobal start_initialization\n\tgoto start_initialization\t;jump to C runtime clear & "
          "initialization\n");
}

void chip_linker_text_options(arglist_t *l, int run) {
  // The two runs take fixed addresses from different places: the pre-link from the metadata, the
  // final link from the pre-link's symbols. Stack and heap ranges are passed only in the final
  // link.
  if (run) {
    // Functions at fixed addresses, as the program's metadata records them.
    for (uint32_t i = 0; i < md_symbolCount(driver_md); i++) {
      MdSymbol *s = md_symbolAt(driver_md, i);
      if (md_sym_getFlags(s) & 0x2)
        arglist_addFlagged(l, ARG_CONFIGURABLE,
                           cache_sprintf("-p%s_text=%lXh", md_sym_getBasename(s),
                                         static_cast<unsigned long>(md_sym_getAddress(s))));
    }
    return;
  }
  if (shalloc_hasStack()) {
    ShRange r = shalloc_stackRange(0);
    arglist_addFlagged(l, ARG_CONFIGURABLE, cache_sprintf("-ASTACK=0%Xh-0%Xh", r.lo, r.hi));
    arglist_addFlagged(l, ARG_CONFIGURABLE, "-pstack=STACK");
  }
  if (shalloc_hasHeap()) {
    ShRange r = shalloc_heapRange(1);
    arglist_addFlagged(l, ARG_CONFIGURABLE, cache_sprintf("-AHEAP=0%Xh-0%Xh", r.lo, r.hi));
    arglist_addFlagged(l, ARG_CONFIGURABLE, "-pheap=HEAP");
  }
  if (!link_prelink_read()) return;
  // Absolute functions: "<name>_absaddr" places "<name>_text"; an
  // absolute section of the legacy dialect, "y18abssec_<name>", its psect
  // "<name>".
  symt_iterate(0);
  while (const char *n = symt_iterate(1)) {
    // The test on n[10] skips a bare prefix. A symbol "y18abssec_foo" with the value 0x2000 gives
    // -pfoo=2000h, and the continue keeps it from being matched again as a function.
    if (!strncmp(n, "y18abssec_", 10) && n[10]) {
      arglist_addFlagged(l, ARG_CONFIGURABLE,
                         cache_sprintf("-p%s=%lXh", n + 10,
                                       static_cast<unsigned long>(symt_lookup(n))));
      continue;
    }
    // The last underscore is used, so a name may contain others: "_my_fn_absaddr" at 0x1200 gives
    // -p_my_fn_text=1200h.
    const char *u = strrchr(n, '_');
    if (!u || strcmp(u, "_absaddr")) continue;
    arglist_addFlagged(l, ARG_CONFIGURABLE,
                       cache_sprintf("-p%.*s_text=%lXh", static_cast<int>(u - n), n,
                                     static_cast<unsigned long>(symt_lookup(n))));
  }
}

const char *chip_linker_library_name(const char *name) {
  return stdlibLibraryName(name);
}

void chip_hex_args(Vector *args) {
  uint64_t top = ci->romtop;
  mem_class *code = chip_find_class("CODE");
  // The last ROM address, unless the free CODE area reaches beyond it; then the searches and the
  // fill below run up to that higher address.
  uint64_t end = code && class_free_top(code) > top + 1 ? class_free_top(code) : top;
  if (cf.f_errata & ERR_BSR15)
    vec_add(args, cache_sprintf("-find=010F@0-0x%lX/2wtMOVLB#15", static_cast<unsigned long>(end)));
  if (cf.f_errata & ERR_BSR63)
    vec_add(args, cache_sprintf("-find=013F@0-0x%lX/2wtMOVLB#63", static_cast<unsigned long>(end)));
  if (cf.f_runtime & RT_DOWNLOAD)
    vec_add(args, cache_sprintf("-FILL=0xFF@0:0x%lX,data", static_cast<unsigned long>(end)));
  // Chips with a 'J' in the name break right after their ROM: a romtop of 0x1FFFF gives
  // -break=20000. The others use a fixed address.
  vec_add(args, strchr(ci->c_name, 'J') ? cache_sprintf("-break=%X", static_cast<uint32_t>(top + 1))
                                        : cache_string("-break=300000"));
}

void chip_conv_args(arglist_t *l, uint64_t format) {
  if (format & 0x1000) arglist_add(l, "-k");
  if (format & 0x4000) arglist_add(l, "--dwarf-addr-size=3");
}

// Configuration registers go in units of two bytes; ID locations one by
// one, bytes or words.
void set_creg_layout(const cfg_reg *r) {
  DB_ASSERT(r != nullptr);
  if (!r) return;
  // An ID location is known by its address alone, with both ends of the range included. Its mask
  // then picks the unit: 0xFF is laid out as a byte, 0xFFF as a word.
  bool idloc =
      ci->idloc.defined && r->address >= ci->idloc.range.lo && r->address <= ci->idloc.range.hi;
  if (!idloc)
    config_set_layout(2, 1, 2);
  else if (r->mask < 256)
    config_set_layout(1, 1, 1);
  else
    config_set_layout(1, 2, 2);
}

// The baseline and mid-range chip module of korc: option adjustments once
// the chip is known, predefined macros, the chip arguments of the passes,
// library names, and the banked memory model (program pages, RAM banks with
// their common RAM, special-function registers, EEPROM, configuration words
// and ID locations).
#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "alert.h"
#include "arglist.h"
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
#include "strcache.h"
#include "vector.h"

// Turns the selected chip's description, reached through the global ci, into options, pass
// arguments and assembler text for one build. chip_post_options settles the options and then has
// chip_prepare_memory build the memory model, which memoryPrepare does in a fixed order from empty
// classes to reserved ranges. That step fills the file's three space pointers; the linker
// placement and the start-up text read them later, so both depend on the model being built.
// Several hooks return early or leave out chip details when ci is null, but chip_startup_body
// reads ci directly and needs a chip.
const char *const chip_codegen_tool = "qvgen";

// A keyword missing from the two-row table keeps the letter passed in. So "bank0" gives 'P'
// whatever the shared row says, while "bank1" returns its shared letter unchanged.
char chip_qualifier_letter(const char *kw, char letter) {
  // The shared rows carry the 18-series letters; qvgen's table differs in
  // these two.
  static const struct {
    const char *kw;
    char letter;
  } own[] = {{"bank0", 'P'}, {"__rom", 'B'}};
  for (const auto &o : own)
    if (!strcmp(kw, o.kw)) return o.letter;
  return letter;
}
const char *const chip_assembler_tool = "qvasm";

namespace {

enum : uint64_t { RT_CLINK = 0x800, RT_PLIB = 0x400000 };

mem_space *g_eedata, *g_idloc, *g_config;

chip_range *rangeAt(Vector *v, uint32_t i) {
  return static_cast<chip_range *>(vec_elementAt(v, i));
}

// The data regions: common RAM, each RAM bank less the common RAM, and the
// rest of the bank window as special-function registers.
void dataRegions(void) {
  // The common list has to be complete before the other two steps, since both subtract it: once
  // from each RAM bank and once from the window.
  discrete_range *common = nullptr, *gpr = nullptr;
  for (uint32_t i = 0; i < vec_size(ci->common); i++)
    add_discrete_range(&common, rangeAt(ci->common, i)->lo, rangeAt(ci->common, i)->hi);
  for (discrete_range *r = common; r; r = r->next)
    memclass_addRegion(RG_ACCESS, 1, r->lo, r->hi);
  for (uint32_t i = 0; i < vec_size(ci->rambank); i++) {
    discrete_range one = {rangeAt(ci->rambank, i)->lo, rangeAt(ci->rambank, i)->hi, nullptr};
    discrete_range *own = range_list_subtract(&one, common);
    for (discrete_range *r = own; r; r = r->next) {
      // Only the low end picks the bank: with a bank size of 0x80, a range starting at 0xA0
      // belongs to bank 1. A bank size of 0 puts everything in bank 0 rather than dividing by
      // zero.
      uint32_t bank = ci->banksize ? r->lo / ci->banksize : 0;
      memclass_addRegion(RG_GPR + static_cast<int>(bank), 1, r->lo, r->hi);
      add_discrete_range(&gpr, r->lo, r->hi);
    }
    free_range_list(own);
  }
  // Four banks of 0x80 give a window of 0x200, so the range below is 0 to 0x1FF. An empty window
  // is skipped because window - 1 would wrap to the largest 32-bit value.
  uint32_t window = static_cast<uint32_t>(ci->banks) * ci->banksize;
  if (window) {
    discrete_range all = {0, window - 1, nullptr};
    discrete_range *rest = range_list_subtract(&all, gpr);
    discrete_range *sfr = range_list_subtract(rest, common);
    for (discrete_range *r = sfr; r; r = r->next)
      memclass_addRegion(RG_SFR, 1, r->lo, r->hi);
    free_range_list(rest);
    free_range_list(sfr);
  }
  free_range_list(common);
  free_range_list(gpr);
}

void memoryInit(void) {
  // The last address, not the size: 0x800 words give 0x7FF. A size of 0 keeps 0 here instead of
  // wrapping, and the third argument of memclass_begin tells that case apart.
  uint32_t top = ci->romsize ? static_cast<uint32_t>(ci->romsize - 1) : 0;
  memclass_begin(0, top, ci->romsize != 0);
  if (program_space) program_space->unit = UNIT_WORD;
  if (data_space) data_space->attr2 |= 0x100;
  g_eedata = memclass_space("eedata", 3, "EEPROM space", UNIT_BYTE, false);
  g_config = memclass_space("config", 4, "Configuration bits", UNIT_WORD, false);
  g_idloc = memclass_space("idloc", 5, "ID Location space", UNIT_WORD, false);
  mem_space *code = program_space, *data = data_space;
  uint32_t page = ci->pagesize;
  memclass_addClass(code, "CODE", 0, page, {RG_PROGRAM});
  memclass_addClass(code, "STRCODE", 0, page, {RG_PROGRAM});
  // Baseline cores enter code only in the first 0x100 words of a page.
  if (isAnyKOR12(ci))
    memclass_addClass(code, "ENTRY", 0, 0x100, {});
  else
    memclass_addClass(code, "ENTRY", 0, 0x100, {RG_PROGRAM});
  memclass_addClass(code, "STRING", 0, 0x100, {RG_PROGRAM});
  memclass_addClass(code, "CONST", 0, 0x100, {RG_PROGRAM});
  memclass_addClass(data, "COMMON", 0, 0, {RG_ACCESS});
  // Class BANKn is tied to region RG_GPR + n, the same id dataRegions computes from the address,
  // so the two numberings must stay in step.
  for (uint32_t n = 0; n < ci->banks; n++)
    memclass_addClass(data, cache_sprintf("BANK%u", n), 0, ci->banksize,
                      {RG_GPR + static_cast<int>(n)});
  memclass_addClass(data, "RAM", 0, ci->banksize, {RG_ANYGPR});
  memclass_addClass(data, "ABS1", 0, 0, {RG_ANYGPR, RG_ACCESS});
  memclass_addClass(data, "SFR", 0, 0, {RG_SFR});
  memclass_storage(g_config, g_idloc, g_eedata);
  memclass_addRegion(RG_PROGRAM, 0, 0, 0);
  dataRegions();
}

void memoryPrepare(void) {
  memoryInit();
  memclass_space("stack", 2, "Data stack space", UNIT_BYTE, true);
  memclass_space("heap", 7, "Data heap space", UNIT_BYTE, true);
  memclass_codeOffsets();
  // When memclass_cleared(1) is true, the chip's own RAM ranges and the bank window are left out,
  // and the data ranges depend on the recorded options replayed below.
  bool dataCleared = memclass_cleared(1);
  if (!dataCleared && data_space) {
    for (Vector *v : {ci->common, ci->rambank})
      for (uint32_t i = 0; i < vec_size(v); i++)
        memclass_add(1, rangeAt(v, i)->lo, rangeAt(v, i)->hi);
    uint32_t window = static_cast<uint32_t>(ci->banks) * ci->banksize;
    if (window) memclass_add(1, 0, window - 1);
  }
  memclass_defaultProgram(g_config, g_idloc, g_eedata);
  memclass_replayRanges();
  // ENTRY of a baseline core: the first 0x100 words of each page of CODE.
  mem_class *code = chip_find_class("CODE");
  if (isAnyKOR12(ci) && code && ci->pagesize)
    for (discrete_range *r = code->ranges; r; r = r->next) {
      // Rounds down to the page start. With a page size of 0x200, a range of 0x200 to 0x3FF gives
      // base 0x200 and an entry range of 0x200 to 0x2FF; one starting at 0x300 is already 0x100
      // into its page and is skipped.
      uint32_t base = r->lo - r->lo % ci->pagesize;
      if (r->lo - base >= 0x100) continue;
      uint32_t end = base + 0xFF < r->hi ? base + 0xFF : r->hi;
      memclass_use("ENTRY", r->lo, end, RANGE_ALL);
    }
  // What is already used in CODE is marked used in ENTRY too, since both classes describe the same
  // words.
  if (code && isAnyKOR12(ci))
    if (mem_class *entry = chip_find_class("ENTRY"))
      for (discrete_range *u = code->used; u; u = u->next)
        class_add_range(entry, RANGE_USED, u->lo, u->hi, 0x100);
  // The metadata gets the full depth before a debugger takes its level below; later readers of
  // ci->stackdepth see the reduced value. A depth of 8 is recorded as 8 and left as 7.
  md_setHwstkSize(driver_md, ci->stackdepth);
  if (cf.f_debugger != 1 && cf.f_debugger) {
    if (ci->stackdepth) ci->stackdepth--;
    md_setDebuggerHwstk(driver_md, 1);
  } else {
    md_setDebuggerHwstk(driver_md, 0);
  }
  memclass_finish({&program_space, &data_space, &g_config, &g_idloc, &g_eedata});
}

} // namespace

void chip_option_defaults(void) {
  driver_option_defaults();
}

void chip_post_options(void) {
  check_interrupt_options();
  if (cf.f_runtime & RT_PLIB) {
    cf.f_runtime &= ~RT_PLIB;
    alert_num(1370, ci ? ci->c_name : "device");
  }
  // Only the compiled stack model exists on these cores.
  if (cf.f_stack == STK_HYBRID || cf.f_stack == STK_SOFTWARE) {
    // The message is chosen from the old value, so it has to come before the assignment.
    alert_num(1313, "stack", cf.f_stack == STK_HYBRID ? "hybrid" : "software");
    cf.f_stack = STK_COMPILED;
  }
  if (co.s_heap) alert_num(1525);
  driver_minimal_sizes();
  chip_prepare_memory();
}

void chip_prepare_memory(void) {
  if (!ci || memclass_finished()) return;
  memoryPrepare();
}

const char *chip_list_header(void) {
  return ";name:romsize:ramsize";
}
bool chip_list_filter(const chipinfo_t *) {
  return true;
}
void chip_list_line(const chipinfo_t *c) {
  printf("%s:%lX:%X\n", c->c_name, static_cast<unsigned long>(c->romsize), c->ramsize);
}

void chip_number_hook(chipinfo_t *, int, uint64_t) {}
void chip_range_hook(chipinfo_t *, int, uint32_t, uint32_t) {}

void chip_predefined_macros(const char *, arglist_t *l, uint32_t tool) {
  if (!ci) return;
  driver_name_macros(l);
  driver_size_macros(l, tool);
  arglist_addMacro(l, "_ROMSIZE", cache_sprintf("%u", static_cast<uint32_t>(ci->romsize)));
  // Both ends are inclusive: 0xF000 to 0xF0FF gives 256 bytes. A chip without EEPROM still defines
  // the macro, as 0.
  unsigned long ee = chip_hasEEPROM(ci) ? ci->eeprom.hi + 1ul - ci->eeprom.lo : 0;
  arglist_addMacro(l, "_EEPROMSIZE", cache_sprintf("%lu", ee));
  if (ci->arch) arglist_addMacro(l, cache_sprintf("_%s", ci->arch->name), nullptr);
  if (cf.f_runtime & RT_CMACROS) {
    arglist_addMacro(l, "__KORC__", nullptr);
    arglist_addMacro(l, "_TKC_", nullptr);
  }
}

void front_end_chip_args(arglist_t *l) {
  for (const char *a : {"-Gstrings,const", "-M", "-B", "-Y", "-r", "-J"})
    arglist_add(l, a);
  if (cf.f_debugger & (0x200 | 0x400)) arglist_add(l, "-RI");
}

void codegen_chip_args(arglist_t *l) {
  // Has to come before the two size tests, because it can change the float and double settings
  // they read.
  driver_minimal_sizes();
  if (driver_float32(cf.f_double)) arglist_add(l, "-MIEEE_DBL");
  if (driver_float32(cf.f_float)) arglist_add(l, "-MIEEE_FLT");
  if (cf.f_opt & OPT_SPEED)
    arglist_add(l, "-MSPEEDOPT");
  else if (cf.f_opt & OPT_SPACE)
    arglist_add(l, "-MSPACEOPT");
}

void assembler_chip_args(arglist_t *l) {
  if (ci) arglist_add(l, cache_concat("-mcpu=", ci->c_name));
  if (cf.f_opt & OPT_SPEED) arglist_add(l, "-no_pa");
  arglist_add(l, "--xident");
}

Vector *chip_libraries(void) {
  return vec_newDefault();
}
const char *chip_intlib_name(void) {
  // The completed name contains the float and double sizes, so these are settled first.
  driver_minimal_sizes();
  return runtime_library_name("kor1x-intlib");
}
const char *chip_stdlib_name(void) {
  driver_minimal_sizes();
  return runtime_library_name("kor1x-stdlib");
}
Vector *chip_extra_libraries(void) {
  return vec_newDefault();
}
Vector *runtime_extra_sources(int) {
  return vec_newDefault();
}
void merge_metadata_errata(void) {}
const char *default_fill_word(void) {
  return "0xFFFF";
}
void chip_exit(void) {}

// ---------------------------------------------------------------- memory

void chip_summary_classes(void) {}

void chip_linker_placement(arglist_t *l, int) {
  if (!ci) return;
  bool driverCfg = cf.f_pragmaconfig == 1;
  for (mem_space *s : {g_config, g_idloc, g_eedata})
    for (mem_class *c = s ? s->classes : nullptr; c; c = c->next) {
      const char *spec = class_linker_spec(c, "-A", c->name);
      if (*spec) linker_option_merge(l, spec);
    }
  unsigned long off = static_cast<unsigned long>(chip_code_offset());
  // The offset moves the vectors together: with 0x800 and an interrupt vector of 4, the options
  // read -preset_vec=0800h and -pintentry=0804h. The leading 0 keeps a value such as A00 readable
  // as a number.
  linker_option_merge(l, cache_sprintf("-preset_vec=0%lXh", off));
  if (chip_hasInterrupts(ci))
    linker_option_merge(l, cache_sprintf("-pintentry=0%lXh", off + chip_getIntVector(ci)));
  if (driverCfg) {
    linker_option_merge(l, "-pconfig=CONFIG");
    linker_option_merge(l, "-pidloc=IDLOC");
  }
  if (g_eedata && (cf.f_runtime & RT_CLINK)) linker_option_merge(l, "-peeprom_data=EEDATA");
}

void chip_hide_unused_memory(void) {
  if (mem_class *c = chip_find_class("SFR"))
    if (data_space) memclass_drop(data_space, c);
}

// ---------------------------------------------------------------- start-up code

const char *const chip_product_tag = "KORC";
const unsigned chip_word_units = 1;

void chip_startup_body(FILE *f, int) {
  fprintf(f, "\tprocessor\t%s\n", ci->c_name);
  // An alias, when the chip has one, names the include file instead of the chip's own name; the
  // processor line above keeps the chip's name.
  const char *who = cache_toLower(ci->c_alias ? ci->c_alias : ci->c_name);
  fprintf(f, "\tinclude \"%s.cgen.inc\"\n\n",
          cache_pathJoin(cache_pathJoin(reg_path_mods(REG_INCLUDE), "proc"), who));
  fprintf(f, "\tGLOBAL\t_main,start\n\tFNROOT\t_main\n\n");
  fprintf(f, "\tpsect\treset_vec,class=CODE,delta=2\n");
  // The linker places intentry on every chip with an interrupt; a program
  // without an interrupt routine still has the psect, empty.
  if (chip_hasInterrupts(ci)) fprintf(f, "\tpsect\tintentry,class=CODE,delta=2\n");
  // The space numbers repeat those given to memclass_space in memoryInit: 4 for config, 5 for
  // idloc and 3 for EEPROM. Changing one side alone would separate the psects from their classes.
  fprintf(f, "\tpsect\tconfig,class=CONFIG,delta=2,space=4,noexec\n"
             "\tpsect\tidloc,class=IDLOC,delta=2,space=5,noexec\n");
  if (g_eedata) fprintf(f, "\tpsect\teeprom_data,class=EEDATA,delta=2,space=3,noexec\n");
  fprintf(f, "\n\tpsect\treset_vec\nreset_vec:\nstart:\n\tglobal start_initialization\n"
             "\tljmp start_initialization\n");
  // The roots of the call graph's levels, main's and the interrupt's: the
  // generated code names the level of each function it has (FNCALL, FNROOT).
  fprintf(f, "\tGLOBAL\tintlevel0,intlevel1\nintlevel0:\nintlevel1:\n");
}

void chip_linker_text_options(arglist_t *, int) {}

const char *chip_linker_library_name(const char *name) {
  return cache_string(name);
}

void chip_hex_args(Vector *) {}

void chip_conv_args(arglist_t *l, uint64_t format) {
  if (format & 0x1000) arglist_add(l, "-k");
  // qvconv writes no DWARF without an address size. Four bytes hold every
  // byte address of these cores' spaces (an enhanced core's configuration
  // words lie above 64 KB).
  if (format & 0x4000) arglist_add(l, "--dwarf-addr-size=4");
}

// Every register is a unit of its own.
void set_creg_layout(const cfg_reg *) {
  config_set_layout(1, 1, 1);
}

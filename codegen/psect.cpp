// Psects, the file set-up and the small chip hooks of the writer.
#include "psect.h"
#include "alert.h"
#include "cgen.h"
#include "chipinfo.h"
#include "code.h"
#include "dbtrace.h"
#include "func.h"
#include "hash.h"
#include "intr.h"
#include "memspace.h"
#include "optim/ptrflags.h"
#include "options.h"
#include "reader.h"
#include "reg.h"
#include "seqw.h"
#include "space.h"
#include "strcache.h"
#include "sym.h"
#include "types.h"
#include <array>
#include <cstring>
#include <string>
#include <unordered_map>
#include <unordered_set>
#ifdef QV_KOR18
#include "chipopt18.h"
#include "helpers18.h"
#include "hooks18.h"
#include "misc18.h"
#include "mode18.h"
#include "psect18.h"
#include "space18.h"
#include "tail18.h"
#include "y18intr.h"
#include "y18psect.h"
#endif

// Chooses the assembler section (psect) for functions, constants and variables, prints the
// directives that open it, and lays out the RAM spaces of the chip. code_init resets the shared
// state ws and btemp, then sizes the spaces, so the chip must be set before it runs. After that,
// usePsect records a symbol and descriptor as current, possibly redirected to another row, and
// syncPsect later prints the directive if output is on and the section changed. The first
// directive for a strings section may also print the string table's reader routine. Late in the
// file are small hooks that filter variable placement and drop tracked register state.
btemp_info btemp;
const chipinfo_t *writer_chip;
psect_hooks psect_hook;
uint32_t psect_groupNumber;

namespace {
const char *const CODE_LOCAL = "local,class=CODE,delta=2,merge=1";

// The static rows; flags of rows 21 and 22 are given on first use.
const psect_desc kRows[PSK_ROWS] = {
    {"", "", 0, 0},
    {"text%u", CODE_LOCAL, 1, 2},
    {"text%u", "local,class=CODE,delta=2,merge=1,inline", 2, 2},
    {"text%u", "local,class=CODE,delta=2,merge=1,inline,keep", 3, 2},
    {"maintext", "global,class=CODE,delta=2,split=1", 4, 2},
    {"maintext", "global,class=CODE,delta=2,merge=1,split=1", 5, 2},
    {"abstext", "local,class=CODE,delta=2", 6, 2},
    {"strings", "class=STRING,delta=2,noexec", 7, 2},
    {"intentry", "class=CODE,delta=2", 8, 2},
    {"intentry", "class=ENTRY,delta=2", 9, 2},
    {"swtext%u", "local,class=CONST,delta=2", 10, 2},
    {"jmp_tab", "class=ENTRY,delta=2", 11, 2},
    {"jmp_tab", "class=ENTRY,delta=2", 12, 2},
    {"strings", "class=STRING,delta=2,noexec", 13, 2},
    {"absconst", "local,class=CODE,delta=2,noexec", 14, 2},
    {"secconst", "global,class=CODE,delta=2,noexec", 15, 2},
    {"functab", "class=ENTRY,delta=2", 16, 2},
    {"stringtext", "class=STRCODE,delta=2,reloc=256,noexec", 17, 2},
    {"stringtext%u", "class=ENTRY,delta=2,noexec", 18, 2},
    {"stringtext%u", "class=STRCODE,delta=2,noexec", 19, 2},
    {"absconst", "local,class=STRCODE,delta=2,noexec", 20, 2},
    {"codecov_info_hdr", nullptr, 21, 1},
    {"codecov_info", nullptr, 22, 1},
};

// One run's state, replaced as a whole by code_init. Value initialisation makes the counters zero
// and the flags false, and the rest of the file relies on that starting point.
struct writer_state {
  psect_desc rows[PSK_ROWS];
  psect_desc *cur;
  cg_symbol *curSym;
  uint32_t curId;
  // lastDesc, lastName and lastText together describe the last directive. All three are compared,
  // because one row can serve several names: row 15 takes its name from the symbol, and the text
  // row takes its number from textCounter.
  psect_desc *lastDesc;
  const char *lastName;
  uint32_t lastText;
  uint32_t textCounter, stringCounter, switchCounter;
  bool newFunction;
  bool stringStarted, twoByteForced;
  uint32_t stringPsectId;
  // Filled by usePsect and read when the directive is printed, so selecting another absolute
  // object in between changes the printed name.
  const char *absName;     // remembered name of an absolute function/const
  const char *sectionName; // row 15's name
  cg_symbol *jumpOwner;    // row 11's owner
  HashTable *declared;     // psect names already declared
  // Callers get pointers into these arrays. The map keeps its elements in place as it grows, so
  // they stay valid until code_init clears it.
  std::unordered_map<const varspace *, std::array<psect_desc, 5>> spaceDescs;
  std::unordered_set<const cg_symbol *> outOfLine;
  int debuggerValue;
  bool debuggerGiven;
  uint32_t bankSelMask;
};
writer_state ws;

// Strips the bit, eeprom and bigram marks that psect_forSpace adds to an id, so a bit-space bss
// compares equal to a plain bss. A null descriptor gives kind 0.
uint32_t kindOf(const psect_desc *d) {
  return d ? d->id & PSK_KIND : 0;
}

bool funcKind(uint32_t k) {
  return k >= 1 && k <= 6;
}

bool isFunction(const cg_symbol *s) {
  return s && s->s_type && typeIsFtn(s->s_type);
}

// Without a hook, or when the hook returns null, the name comes back unchanged and mapped is
// false. Callers use mapped to switch off merging and the small string table.
const char *mapName(const char *name, bool *mapped) {
  const char *m = psect_hook.nameMap ? psect_hook.nameMap(name) : nullptr;
  if (mapped) *mapped = m != nullptr;
  return m ? m : name;
}

bool isMainFunc(const cg_symbol *s) {
  return s && ((s->s_flags & 0x40000) || (s->s_basename && !strcmp(s->s_basename, "_main")));
}

// The flags with the merge digit replaced and, for a mapped or sectioned
// psect, a leading "local," dropped.
std::string adjustFlags(const char *flags, int merge, bool dropLocal) {
  std::string f = flags ? flags : "";
  if (dropLocal && f.compare(0, 6, "local,") == 0) f.erase(0, 6);
  // With merge 0 and dropLocal, "local,class=CODE,delta=2,merge=1" becomes
  // "class=CODE,delta=2,merge=0". One character is replaced, so merge has to be a single digit;
  // flags without "merge=" keep their words.
  size_t p = f.find("merge=");
  if (p != std::string::npos && p + 6 < f.size()) f[p + 6] = (char)('0' + merge);
#ifdef QV_KOR18
  f = psect18_flags(f); // the 18-series words for program-memory psects
#endif
  return f;
}

void writeStringTableHeader(void);
} // namespace

// ---- chip hooks -------------------------------------------------------------
uint32_t coreArch(void) {
  // With no chip or no arch record the result is 0, so the core tests below all answer false and
  // code takes the branch that is neither baseline nor enhanced.
  return writer_chip && writer_chip->arch ? writer_chip->arch->code : 0;
}
bool hasEnhancedCore(void) {
  return coreArch() & (ARCH_KOR14E | ARCH_KOR14EX);
}
bool isBaselineCore(void) {
  return coreArch() & (ARCH_KOR12 | ARCH_KOR12E | ARCH_KOR12IE);
}
bool isMidrangeCore(void) {
  return coreArch() & ARCH_KOR14;
}

void initChipTarget(const chipinfo_t *chip) {
  writer_chip = chip;
#ifdef QV_KOR18
  y18intr_registerSources();
#endif
  // The mask lives in ws, which code_init wipes; that is why code_init calls this function again
  // with the chip it already has.
  ws.bankSelMask = writer_chip ? chip_getBankSelMask(writer_chip) : 0;
  DB_ASSERT((ws.bankSelMask & ~0xFFu) == 0);
}

// The debugger value is stored in ws, so options applied before code_init are lost when it resets
// the state.
void applyChipOptions(const char *const *entries, uint32_t n) {
#ifdef QV_KOR18
  // The 18-series entries (680 for any other); ramsize= and romsize=
  // change the run's own chip record.
  chipopt18_reset();
  applyChipOptions(const_cast<chipinfo_t *>(writer_chip), entries, n);
  ws.debuggerValue = chipopt18.debugger;
  ws.debuggerGiven = chipopt18.debuggerGiven;
  return;
#endif
  for (uint32_t i = 0; i < n; i++) {
    const char *e = entries[i];
    if (strncmp(e, "KELVO=", 6) == 0) {
      ws.debuggerValue = (int)strtol(e + 6, nullptr, 0);
      ws.debuggerGiven = true;
    } else {
      alert_num(680);
    }
  }
}

// Leaves *value untouched when no debugger option was given, so a caller can preset its default;
// value may be null when just the answer matters.
bool psect_debuggerValue(int *value) {
  if (ws.debuggerGiven && value) *value = ws.debuggerValue;
  return ws.debuggerGiven;
}

// ---- set-up -------------------------------------------------------------------
void code_init(void) {
  // The table is owned through this pointer. It is saved before the assignment overwrites ws and
  // destroyed afterwards, otherwise the earlier run's table would leak.
  HashTable *keep = ws.declared;
  ws.spaceDescs.clear();
  ws.outOfLine.clear();
  ws = writer_state();
  if (keep) hash_destroy(keep);
  // The special sequences' facts of an earlier run are forgotten; their
  // string-table reads decide the reader routine of the string table.
  seqw_reset();
  // Hooks are filled in only where empty. They lie outside ws, so one installed earlier, by a
  // caller or a previous run, stays in force.
  if (!psect_hook.readsStringsViaData) psect_hook.readsStringsViaData = seqw_readsStringsViaData;
  if (!psect_hook.usesStringTable)
    psect_hook.usesStringTable = [] {
      return seqw_usesStringTable() || (rd.strings && vec_size(rd.strings));
    };
  // The run works on a writable copy, since usePsect changes the name of the section-const row and
  // fills in the coverage rows' flags; the copy restores the constants for the next run.
  for (uint32_t i = 0; i < PSK_ROWS; i++)
    ws.rows[i] = kRows[i];
  // Must precede psect_configureSpaces, which reads haveCommon to decide whether the common space
  // still has to be cut.
  btemp = btemp_info();
  psect_groupNumber = 0;
  ws.stringPsectId = isBaselineCore()    ? PSK_STRINGTEXT12
                     : hasEnhancedCore() ? PSK_STRINGTEXT14E
                                         : PSK_STRINGTEXT;
  ws.declared = hash_new(127, hash_strHash, hash_strCmp);
  // Floating-point widths and routine names.
  bool ieee = cg_opt.condWord & (COND_IEEE_DBL | COND_IEEE_FLT);
  if (ieee && !cg_opt.featureScan && cg_opt.c90Mode) alert_numOnceNoLine(1492);
#ifdef QV_KOR18
  // The 18-series run-time helpers, whatever the float widths.
  for (uint32_t i = 0; i < runtimeHelperCount18; i++)
    noteAsmName(runtimeHelperNames18[i]);
#else
  static const char *const ops[] = {"add", "div", "mul", "sub", "tol", "neg", "ge"};
  // The two families are not exclusive. With just COND_IEEE_DBL set, flt3 and dbl4 are both true,
  // so the ___ft and the ___fl names are both noted; with COND_IEEE_FLT set, only ___fl is.
  bool flt3 = !(cg_opt.condWord & COND_IEEE_FLT);
  bool dbl4 = cg_opt.condWord & (COND_IEEE_DBL | COND_IEEE_FLT);
  if (flt3) {
    for (const char *o : ops)
      noteAsmName(cache_sprintf("___ft%s", o));
    static const char *const conv[] = {"___lbtoft", "___abtoft", "___awtoft", "___lwtoft",
                                       "___altoft", "___lltoft", "___lttoft", "___attoft",
                                       "___aotoft", "___lotoft"};
    for (const char *c : conv)
      noteAsmName(c);
    noteAsmName("___fttoo"); // float to an 8-byte integer
  }
  if (dbl4) {
    for (const char *o : ops)
      noteAsmName(cache_sprintf("___fl%s", o));
    for (const char *c : {"___xxtofl", "___fleq", "___xotofl", "___fltoo"})
      noteAsmName(c);
  }
  static const char *const always[] = {
      "___lmul",   "___tmul",   "___wmul",   "___bmul",   "___lbmod",  "___lbdiv", "___abmod",
      "___abdiv",  "___lwmod",  "___lwdiv",  "___awmod",  "___awdiv",  "___aldiv", "___almod",
      "___llmod",  "___lldiv",  "___ltdiv",  "___atdiv",  "___atmod",  "___ltmod", "___eetoc",
      "___ctoee",  "___eetoi",  "___itoee",  "___eetom",  "___mtoee",  "___eetol", "___ltoee",
      "___eetoft", "___fttoee", "___eetofl", "___fltoee", "___asomul", "___omul",  "___aodiv",
      "___aomod",  "___lomod",  "___lodiv",  "___eetoo",  "___otoee"};
  for (const char *c : always)
    noteAsmName(c);
  // The block copies of structures into and out of eeprom, which the
  // eeprom rules call like the transfers above.
  noteAsmName("___memcpyee");
  noteAsmName("___eecpymem");
#endif
  initChipTarget(writer_chip);
  psect_configureSpaces();
  int_addLevelMask(cg_opt.interruptMask);
  for (uint32_t i = 0; cg_opt.undefintsValues && i < vec_size(cg_opt.undefintsValues); i++)
    int_setUndefHandling((const char *)vec_elementAt(cg_opt.undefintsValues, i));
  for (uint32_t i = 0; cg_opt.ivtinitValues && i < vec_size(cg_opt.ivtinitValues); i++)
    int_setIvtBase((const char *)vec_elementAt(cg_opt.ivtinitValues, i));
}

// Returns true when the class needs its own flag text, and then fills text and delta. On false,
// out holds the class flags and otherwise zeroes; a null class counts as flags 0 and gives false.
bool classPsectFlags(const mem_class *cls, class_psect *out) {
  uint64_t f = cls ? cls->flags : 0;
  *out = class_psect{};
  out->flags = f;
  if (f & 0x20) {
    out->delta = 2;
    if (isBaselineCore()) {
      snprintf(out->text, sizeof out->text, "class=ENTRY,space=%d,delta=%d,noexec", 0, 2);
    } else if (!(f & 0x100)) {
      snprintf(out->text, sizeof out->text, "class=CODE,space=%d,delta=%d,noexec", 0, 2);
    } else {
      out->space = 3;
      out->flags |= 0x2000;
      snprintf(out->text, sizeof out->text, "space=%d,delta=%d,noexec", 3, 2);
    }
    return true;
  }
  if (f == 257 || f == 320) {
    out->space = 3;
    out->delta = 2;
    out->flags |= 0x2000;
    snprintf(out->text, sizeof out->text, "space=%d,delta=%d,noexec", 3, 2);
    return true;
  }
  return false;
}

bool isSpaceClass(const mem_class *cls, uint32_t spaceNumber) {
  return strcmp(cls->name, "RAM") != 0 && (spaceNumber == 1 || spaceNumber == 3);
}

bool wantsBitSpace(const mem_class *cls, uint32_t spaceNumber) {
  return spaceNumber == 1 && strncmp(cls->name, "ABS", 3) != 0 && strcmp(cls->name, "RAM") != 0 &&
         strncmp(cls->name, "BIGRAM", 6) != 0;
}

bool spacesMayNest(const varspace *inner, const varspace *outer) {
  if (strcmp(inner->v_name, "BIGRAM") == 0) return false;
  return strcmp(outer->v_name, "BIGRAM") != 0;
}

namespace {
// The common space: btemp is cut from its top (the size by core and stack
// model); on KOR14 the byte below btemp (btemp-1, the copy loop's end
// address) is given up as well, so no object is placed there.
void configureCommon(varspace *v) {
  v->v_bank = -1;
  v->v_selbits = Q_NEAR;
  v->v_rank = 0;
  uint32_t take;
  if (isBaselineCore()) {
    // Eight bytes or more give up 8; 5 to 7 give up 4 in a feature scan or address-qualifier mode
    // 2 or 4, else all of them; fewer than 5 go entirely. A 7-byte space thus keeps 3 bytes or
    // none.
    if (v->v_size >= 8)
      take = 8;
    else if (v->v_size >= 5)
      take = cg_opt.featureScan || cg_opt.addrqualMode == 2 || cg_opt.addrqualMode == 4 ? 4
                                                                                        : v->v_size;
    else
      take = v->v_size;
    // Tests the original size, so it has to stay ahead of the subtraction below.
    if (v->v_size < 4) v->v_rank = 500;
    DB_ASSERT(take);
  } else {
    bool stack = cg_opt.stackModel & (STACK_HYBRID | STACK_REENTRANT);
    take = stack ? 12 : 2;
    DB_ASSERT(v->v_size >= take);
    if (v->v_size < take) take = v->v_size;
  }
  // For a 16-byte space at 0x70 on KOR14 without a software stack, take is 2: the size drops to 14
  // and btemp sits at 0x7E. The base is computed from the reduced size, so these lines must keep
  // their order.
  v->v_size -= take;
  btemp.size = take;
  btemp.base = v->v_base + v->v_size;
  btemp.used = true;
  btemp.haveCommon = true;
  // In the example above this removes 0x7D and leaves 13 bytes. If btemp took the whole space
  // there is no byte to give, byteBelow stays false, and reserveBankedBelow looks in the banks
  // instead.
  if (isMidrangeCore() && v->v_size) {
    v->v_size--;
    btemp.byteBelow = true;
  }
  if ((cg_opt.runtimeFlags & RT_FLP) && !isBaselineCore()) {
    DB_ASSERT(v->v_size >= 4);
    v->v_size = v->v_size >= 4 ? v->v_size - 4 : 0;
  }
}

#ifdef QV_KOR18
// The 18-series access RAM (COMRAM) gives up btemp's reserve, then the flp
// bytes, at its start; one too small for them is fatal 1358, never a btemp
// cut short.  The compiled stack reserves the interrupt-level flag byte.
void takeAccessTemps18(varspace *v) {
  space18_temps t = space18_takeTemps(v->v_base, v->v_size, cg_opt.stackModel, false,
                                      intFlagsNeeded(), (cg_opt.runtimeFlags & RT_FLP) != 0);
  v->v_base = t.newBase;
  v->v_size = t.newSize;
  if (t.reserve) {
    btemp.base = t.base;
    btemp.size = t.reserve;
    btemp.used = t.inUse;
  }
}
#endif

// The byte at btemp-1's bank offset, taken from every bank space of a
// KOR14 chip whose common space has no byte below btemp. The bank space
// holding the offset ends below it (the bytes above it, up to the common
// range on the usual chip, go with it).
void reserveBankedBelow(Vector *all) {
  if (!(coreArch() & ARCH_KOR14) || !btemp.haveCommon || btemp.byteBelow || !btemp.base) return;
  // If btemp fills a common space at 0x7E, off is 0x7D. A bank space at 0x20 of 94 bytes reaches
  // exactly that address, so its size becomes 0x7D - 0x20 = 93.
  uint32_t off = (btemp.base - 1) & 0x7F, banks = 0;
  for (uint32_t i = 0; all && i < vec_size(all); i++) {
    varspace *v = (varspace *)vec_elementAt(all, i);
    if (v->v_space != 1 || v->v_unit != 8 || v->v_bank < 0 || !v->v_size || (v->v_flags & 0x4))
      continue;
    uint32_t at = (v->v_base & ~0x7Fu) + off;
    if (at < v->v_base || at >= v->v_base + v->v_size) continue;
    v->v_size = at - v->v_base;
    banks |= 1u << (v->v_bank & 31);
  }
  uint32_t n = writer_chip && writer_chip->banks ? writer_chip->banks : 1;
  // True only if every bank gave up its byte: with 2 banks the mask is 3, so banks 0 and 1 must
  // both be marked. The test for 32 avoids shifting a 32-bit value by its full width.
  btemp.bankedBelow = banks == (n >= 32 ? ~0u : (1u << n) - 1);
}

bool kor12eOverBanks(void) {
  return (coreArch() & ARCH_KOR12E) && writer_chip &&
         writer_chip->banks > chip_getLastBank(writer_chip) + 1;
}
} // namespace

bool configureSpace(varspace *v, const mem_class *cls) {
  const char *name = cls ? cls->name : v->v_name;
  if (v->v_space == 3) {
    v->v_selbits |= Q_EEPROM;
    v->v_flags &= ~0x1u;
    btemp.hasEeprom = true;
  }
  // Bit 0x4 set here keeps register spaces out of the ranking below, out of reserveBankedBelow and
  // out of largestBankedSize.
  if (!strcmp(name, "SFR") || !strcmp(name, "BITSFR")) v->v_flags = (v->v_flags & ~0x1u) | 0x44;
  if (v->v_unit == 1) v->v_flags &= ~0x1u;
  if (!strncmp(name, "BIGRAM", 6)) v->v_flags = (v->v_flags & ~0x1u) | 0x10;
  if (v->v_space == 1 && v->v_unit == 8) {
    // False tells psect_configureSpaces to set the size to 0, so nothing can be placed through
    // these ABS and RAM views.
    if (!strncmp(name, "ABS", 3) || !strncmp(name, "RAM", 3)) return false;
#ifdef QV_KOR18
    if (!strcmp(name, "COMRAM")) takeAccessTemps18(v);
#endif
    if (!strcmp(name, "COMMON")) {
      // btemp is cut once per code_init; without the haveCommon test a second space of this name
      // would move btemp and lose more bytes.
      if (!btemp.haveCommon) configureCommon(v);
    } else if (!(v->v_flags & 0x4)) {
      v->v_rank = (uint32_t)(v->v_bank + 1);
      // Bank 2 would get rank 3 by the formula; 5 puts it after bank 3, whose rank is 4.
      if (v->v_bank == 2 && !hasEnhancedCore()) v->v_rank = 5;
    }
    if (v->v_bank >= 0 && v->v_bank <= 3) v->v_selbits = (uint64_t)Q_BANK0 << v->v_bank;
    // Applied on top of the rank set above, so banks past the chip's last one come after the
    // ordinary banks but keep their order among themselves.
    if (kor12eOverBanks() && v->v_bank > (int32_t)chip_getLastBank(writer_chip)) v->v_rank += 300;
    if (!strcmp(name, "COMMON") && kor12eOverBanks()) v->v_rank = 500;
  }
  if (v->v_space == 0) v->v_selbits = Q_CONST;
  return true;
}

void psect_configureSpaces(void) {
  Vector *all = spaceAll();
  for (uint32_t i = 0; all && i < vec_size(all); i++) {
    varspace *v = (varspace *)vec_elementAt(all, i);
    if (!v->v_class || v->v_unit == 1 || v->v_space == 0) continue;
    bool keep = isSpaceClass(v->v_class, (uint32_t)v->v_space) && configureSpace(v, v->v_class);
    // A refused space is kept in the list with size 0 rather than removed, so later loops must
    // test v_size.
    if (!keep) v->v_size = 0;
  }
  // Has to follow the first loop, which sets btemp.base and byteBelow, and precede the bit views,
  // which copy the reduced sizes.
  reserveBankedBelow(all);
  // Bit views follow their byte spaces.
  for (uint32_t i = 0; all && i < vec_size(all); i++) {
    varspace *b = (varspace *)vec_elementAt(all, i);
    if (b->v_unit != 1 || !b->v_parent) continue;
    varspace *v = b->v_parent;
    // An 80-byte bank gives a 640-bit view. The ABS, RAM and BIGRAM classes and the eeprom space
    // get a size of 0 and so hold no bits.
    b->v_size = wantsBitSpace(v->v_class, (uint32_t)v->v_space) ? v->v_size * 8 : 0;
    b->v_bank = v->v_bank;
    b->v_selbits = v->v_selbits;
  }
}

// The string table reader uses skipnz on some cores, so these macros have to be printed ahead of
// it.
void emitAsmMacros(void) {
  cg_mode |= COND_AUTOSTATIC;
  emitByteMacros();
#ifdef QV_KOR18
  // the 18-series flag, skip and software-stack macros and the RAM limits
  cg18_mode |= MODE18_AUTOSTATIC;
  asm_printf("%s", tail18_macros().c_str());
  return;
#endif
  static const char *const lines[] = {
      "clrc\tmacro\n\tbcf\t3,0\n\tendm\n",     "clrz\tmacro\n\tbcf\t3,2\n\tendm\n",
      "setc\tmacro\n\tbsf\t3,0\n\tendm\n",     "setz\tmacro\n\tbsf\t3,2\n\tendm\n",
      "skipc\tmacro\n\tbtfss\t3,0\n\tendm\n",  "skipz\tmacro\n\tbtfss\t3,2\n\tendm\n",
      "skipnc\tmacro\n\tbtfsc\t3,0\n\tendm\n", "skipnz\tmacro\n\tbtfsc\t3,2\n\tendm\n"};
  for (const char *l : lines)
    asm_printf("%s", l);
  static const struct {
    uint32_t arch, bits;
  } cond[] = {
      {ARCH_KOR12, COND_KOR12 | COND_KORREGULAR | COND_KOR12COM},
      {ARCH_KOR12E, COND_KOR12 | COND_KORREGULAR | COND_KOR12E},
      {ARCH_KOR12IE, COND_KOR12 | COND_KORREGULAR | COND_KOR12E | COND_KOR12IE | COND_KOR12COM},
      {ARCH_KOR14, COND_KOR14 | COND_KORREGULAR | COND_KORMID},
      {ARCH_KOR14E, COND_KOR14 | COND_KOR14E},
      {ARCH_KOR14EX, COND_KOR14 | COND_KOR14E},
  };
  // Compares for equality, not with a mask, so a chip gets the condition bits of exactly one row,
  // and none if its code is not listed.
  for (auto &c : cond)
    if (coreArch() == c.arch) cg_mode |= c.bits;
  // Tests cg_mode rather than the arch, so it must follow the loop that sets the bit.
  if (cg_mode & COND_KOR14E)
    asm_printf("pushw\tmacro\n\tmovwi fsr1++\n\tendm\npopw\tmacro\n\tmoviw --fsr1\n\tendm\n");
}

// ---- descriptors ----------------------------------------------------------------
psect_desc *psect_row(uint32_t id) {
  return id < PSK_ROWS ? &ws.rows[id] : nullptr;
}
psect_desc *psect_stringPsect(void) {
  return &ws.rows[ws.stringPsectId];
}
psect_desc *psect_stringsRow(void) {
  return &ws.rows[isBaselineCore() ? PSK_STRINGS12 : PSK_STRINGS];
}

// Builds the descriptors of all five kinds on the first request for a space and serves later
// requests from the map. The kinds must stay consecutive from PSK_CSTACK to PSK_NV because k and
// the index are offsets from the first. Call it after psect_configureSpaces: the names and flags
// are fixed at that first request.
psect_desc *psect_forSpace(varspace *v, uint32_t kind) {
  if (!v || kind < PSK_CSTACK || kind > PSK_NV) return nullptr;
#ifdef QV_KOR18
  // The space of a legacy dialect's absolute section: the section's own.
  if (!v->v_class)
    if (psect_desc *d = y18psect_forSpace(v, kind)) return d;
#endif
  if (!v->v_class) return kind == PSK_IDATA ? psect_stringsRow() : nullptr;
  auto it = ws.spaceDescs.find(v);
  if (it == ws.spaceDescs.end()) {
    std::array<psect_desc, 5> d{};
    bool bit = v->v_unit == 1;
    bool eeprom = v->v_space == 3;
    bool bigram = v->v_flags & 0x10;
    // Drops a leading BIT so that it does not appear twice: the bss of a bit space BITBANK0 is
    // named bitbssBANK0.
    const char *base = bit && strncmp(v->v_name, "BIT", 3) == 0 ? v->v_name + 3 : v->v_name;
    static const char *const stem[] = {"cstack", "bss", "data", "idata", "nv"};
    const char *cls = v->v_class->name;
    for (uint32_t k = 0; k < 5; k++) {
      psect_desc &p = d[k];
      // A section's psects carry the section's name (its initial values
      // the name with an "i" before it).
      if (v->v_flags & 0x20)
        p.name = k == 3 ? cache_sprintf("i%s", v->v_name) : v->v_name;
      else
        p.name = cache_sprintf("%s%s%s", bit ? "bit" : "", stem[k], base);
      p.id = (uint16_t)((PSK_CSTACK + k) | (bit ? PSK_BIT : 0));
      p.delta = 1;
      if (eeprom) {
        p.id |= PSK_EEPROM;
        p.delta = 2;
        p.flags = cache_sprintf("class=%s,space=%d,delta=%d,noexec", cls, 3, 2);
      } else if (bit) {
        p.flags = cache_sprintf("class=%s,bit,space=%d,noexec", cls, v->v_space);
      } else {
        p.flags = cache_sprintf("class=%s,space=%d,noexec", cls, v->v_space);
      }
      // The compiled stack and the initial values (k 0 and 3) are left unmarked; only bss, data
      // and nv carry the mark that writePsectDirective checks.
      if (bigram && k != 0 && k != 3) p.id |= PSK_BIGRAM;
#ifdef QV_KOR18
      // The far RAM's psects lie in the program-memory space, on even
      // addresses.
      if (v->v_bank == -4 && k != 0 && k != 3)
        p.flags = cache_sprintf("%s,reloc=2,delta=1", p.flags);
#endif
    }
    // Initial values live in program memory or eeprom, not in the RAM space itself, so the delta
    // and flags set by the loop are replaced here.
    psect_desc &idata = d[3];
    idata.delta = 2;
    if (bit)
      idata.flags = cache_sprintf("class=CODE,space=%d,noexec", 0);
    else if (isBaselineCore())
      idata.flags = cache_sprintf("class=ENTRY,space=%d,delta=%d", 0, 2);
    else if (eeprom)
      idata.flags = cache_sprintf("class=EEDATA,space=%d,delta=%d,noexec", 3, 2);
    else
      idata.flags = cache_sprintf("class=CODE,space=%d,delta=%d,noexec", 0, 2);
    it = ws.spaceDescs.emplace(v, d).first;
  }
  return &it->second[kind - PSK_CSTACK];
}

// ---- current psect -----------------------------------------------------------------
uint32_t usePsect(cg_symbol *sym, psect_desc *desc, int) {
#ifdef QV_KOR18
  // An object of a legacy dialect's section goes to the section's psect.
  if (psect_desc *d = y18psect_forSymbol(sym, desc)) desc = d;
  // String data and const objects the linker places: the const areas.
  if (psect_desc *d = psect18_forConst(sym, desc)) desc = d;
#endif
  ws.curSym = sym;
  ws.cur = desc;
  uint32_t id = desc ? desc->id : 0;
  switch (id) {
  case PSK_TEXT:
    if (isFunction(sym)) {
      // The number moves on only after psect_functionDone, so repeated selections inside one
      // function share a psect. From a fresh state the first function gets text0, and the next one
      // text1.
      if (ws.newFunction) {
        ws.textCounter++;
        ws.newFunction = false;
      }
      uint64_t q = typeQuals(sym->s_type);
      // The order of these tests is the priority: interrupt, absolute address, main, inline. An
      // interrupt function on a core that is neither enhanced nor KOR12IE falls through to the
      // later tests.
      bool isr = int_isISR(sym);
      if (isr && hasEnhancedCore())
        ws.cur = &ws.rows[PSK_INTENTRY_CODE];
      else if (isr && (coreArch() & ARCH_KOR12IE))
        ws.cur = &ws.rows[PSK_INTENTRY_ENTRY];
      else if (sym->s_flags & SF_ABSADDR) {
        ws.cur = &ws.rows[PSK_ABSTEXT];
        ws.absName = symGetName(sym);
      } else if (isMainFunc(sym))
        ws.cur = &ws.rows[hasEnhancedCore() ? PSK_MAINTEXT_MERGE : PSK_MAINTEXT];
      else if ((q & 0x100) && !psect_isKeptOutOfLine(sym)) {
        // With coverage on, the function is recorded as out of line and stays in the plain text
        // psect; the record makes later selections skip this branch. Otherwise a function whose
        // address is taken goes to the keep row.
        if (cg_opt.codecovRam) {
          alert_numOnce(2058, symCName(sym));
          psect_keepOutOfLine(sym);
        } else {
          ws.cur = &ws.rows[(sym->s_track & T_ADDR) ? PSK_TEXT_KEEP : PSK_TEXT_INLINE];
        }
      }
#ifdef QV_KOR18
      // A function of a legacy dialect's code section: the section's psect.
      if (!isr && !(sym->s_flags & SF_ABSADDR))
        if (psect_desc *d = y18psect_forFunction(sym)) ws.cur = d;
      // An interrupt function: its vector (or body) psect.
      if (isr)
        if (psect_desc *d = y18intr_textPsect(sym)) ws.cur = d;
#endif
    }
    break;
  case PSK_STRINGS:
  case PSK_STRINGS12:
    // Redirects only initialised objects in program memory. Plain string literals, for which sym
    // has no such data, stay in the strings row.
    if (sym && sym->s_space && sym->s_space->v_space == 0 &&
        (sym->s_init || (sym->s_initlist && vec_size(sym->s_initlist)))) {
      if (sym->s_flags & SF_ABSADDR) {
        ws.cur = &ws.rows[hasEnhancedCore() ? PSK_ABSCONST_STR : PSK_ABSCONST];
        ws.absName = symGetName(sym);
      } else if (sym->s_section) {
        ws.cur = &ws.rows[PSK_SECCONST];
        // One row serves all named sections, so its name is valid for the current symbol alone;
        // the name comparison in writePsectDirective notices the change.
        ws.cur->name = sym->s_section;
      } else if (!useSmallStringTable() && symInitList(sym) == IL_CONST) {
        ws.cur = psect_stringPsect();
      }
    }
    break;
  case PSK_JMPTAB:
    ws.jumpOwner = sym;
    break;
  case PSK_CODECOV_HDR:
  case PSK_CODECOV:
    if (!desc->flags) desc->flags = cache_sprintf("note,delta=1,reloc=1,abs,space=%u", 6u);
    break;
  default:
    break;
  }
  ws.curId = ws.cur ? ws.cur->id : 0;
  return ws.curId;
}

psect_desc *psect_current(void) {
  return ws.cur;
}
cg_symbol *psect_currentSym(void) {
  return ws.curSym;
}
const char *psect_lastName(void) {
  return ws.lastName ? ws.lastName : "";
}
bool psect_declared(const char *name) {
  return ws.declared && hash_get(ws.declared, cache_string(name)) != nullptr;
}
void psect_functionDone(void) {
  // Muted output must not use up a number, or the text psects would be numbered differently from
  // what is printed.
  if (!asm_muted()) ws.newFunction = true;
}
void psect_keepOutOfLine(cg_symbol *fn) {
  ws.outOfLine.insert(fn);
}
bool psect_isKeptOutOfLine(const cg_symbol *fn) {
  return ws.outOfLine.count(fn) != 0;
}
uint32_t psect_textCounter(void) {
  return ws.textCounter;
}

// Works in three steps: find the name, return early if the psect is already open, then print
// either the short form or the full declaration. With force it prints even if nothing changed.
void writePsectDirective(bool force) {
  psect_desc *d = ws.cur;
  DB_ASSERT(d);
  if (!d) return;
  // Once the large table has begun, or on an enhanced core, strings move to the stringtext psect;
  // ws.cur is updated too so later comparisons see the row really in use.
  if (!useSmallStringTable() && (ws.stringStarted || hasEnhancedCore()) && kindOf(d) == PSK_STRINGS)
    d = ws.cur = psect_stringPsect();
  uint32_t kind = kindOf(d);
  const char *name;
  int merge = 1;
  bool mapped = false;
  if (kind == PSK_SWTEXT) {
    // Returns before the increment, so staying in the same switch table does not open a new
    // numbered psect.
    if (!force && d == ws.lastDesc) return;
    name = cache_sprintf(mapName(d->name, &mapped), ++ws.switchCounter);
  } else if (kind == PSK_ABSTEXT || kind == PSK_ABSCONST || kind == PSK_ABSCONST_STR ||
             kind == PSK_SECCONST) {
    // Opens the strings row first, so that the reader routine is printed before the constant when
    // it is needed. The inner call has a strings kind and cannot enter this branch again. ws.cur
    // is restored because the table header may have replaced it.
    if (kind != PSK_ABSTEXT && !ws.stringStarted && !hasEnhancedCore() && !asm_muted() &&
        !cg_opt.featureScan) {
      psect_desc *keep = ws.cur;
      cg_symbol *keepSym = ws.curSym;
      ws.cur = psect_stringsRow();
      writePsectDirective(false);
      ws.cur = keep;
      ws.curSym = keepSym;
      d = keep;
    }
    if (kind == PSK_SECCONST)
      name = mapName(d->name, &mapped);
    else
      name = cache_sprintf("%s%s", ws.absName ? ws.absName : "", "_text");
    merge = 0;
  } else if (kind == PSK_JMPTAB) {
    name = mapName("jmp_tab", &mapped);
    // Appends the owner's symbol name, giving each such table a psect of its own, unless the
    // owner's address is taken or the core is baseline.
    if (!isBaselineCore() && ws.jumpOwner && !(ws.jumpOwner->s_track & T_ADDR))
      name = cache_sprintf("%s_%s", name, symGetName(ws.jumpOwner));
    merge = 0;
  } else if (d == psect_stringPsect()) {
    if (!force && d == ws.lastDesc) return;
    // Names with %u get a fresh number on each opening, such as stringtext1 and then stringtext2;
    // a name without it ignores the extra argument and stays the same.
    name = cache_sprintf(mapName(d->name, &mapped), ++ws.stringCounter);
  } else {
    name = cache_sprintf(mapName(d->name, &mapped), ws.textCounter);
    merge = mapped ? 0 : 1;
  }
  bool sectioned = false;
  cg_symbol *s = ws.curSym;
  bool isr = int_isISR(s);
  // The excluded kinds keep the name found above. Without the exclusion, the strings row opened
  // ahead of a sectioned constant would take that constant's section name.
  if (s && s->s_section && !isr && kind != PSK_STRINGS && kind != PSK_STRINGS12 &&
      kind != PSK_SECCONST && kind != PSK_IDATA && kind != PSK_JMPTAB) {
    name = s->s_section;
    sectioned = true;
  }
  name = cache_string(name);
  // The names are compared as pointers, which works because both come from the string cache;
  // passing an uncached name here would print needless directives.
  if (!force && d == ws.lastDesc && name == ws.lastName && ws.textCounter == ws.lastText) return;
  ws.lastDesc = d;
  ws.lastText = ws.textCounter;
  ws.lastName = name;
  // A known name gets the short form and returns. Flags, the __p label and the table header
  // therefore appear once per name; a repeated label would be a duplicate definition.
  if (hash_get(ws.declared, name)) {
    asm_printf("psect\t%s\n", name);
    return;
  }
  if ((d->id & PSK_BIGRAM) && kind == PSK_DATA) return;
  hash_insert(ws.declared, name, name);
  asm_printf("psect\t%s", name);
  if (d->flags) asm_printf(",%s", adjustFlags(d->flags, merge, mapped || sectioned).c_str());
  bool fn = isFunction(s) && funcKind(kind);
  if (fn) asm_printf(",group=%u", psect_groupNumber);
  if (kind != PSK_FUNCTAB &&
      ((cg_opt.minqcg & 2) || (isFunction(s) && (typeQuals(s->s_type) & Q_MINQCG))))
    asm_printf(",minqcg");
  if (cg_opt.codecovRam && fn) asm_printf(",codecov");
  asm_printf("\n");
  if (fn) {
    if (psect_hook.lineInfo) psect_hook.lineInfo(s);
    asm_printf("global __p%s\n__p%s:\t;psect for function %s\n", name, name, symGetName(s));
  } else {
    asm_printf("global __p%s\n__p%s:\n", name, name);
  }
#ifdef QV_KOR18
  asm_printf("%s", psect18_afterDirective(d, name).c_str()); // the const areas' first bytes
#endif
  // The name must be the row's own, or the symbol's section, so a renamed or numbered psect does
  // not start the table. stringStarted limits the header to one per run.
  if (!hasEnhancedCore() &&
      (kind == PSK_STRINGS || kind == PSK_STRINGS12 || kind == PSK_STRINGTEXT ||
       kind == PSK_STRINGTEXT12 || kind == PSK_STRINGTEXT14E) &&
      (strcmp(name, d->name) == 0 || sectioned) && !ws.stringStarted &&
      psect_hook.usesStringTable && psect_hook.usesStringTable())
    writeStringTableHeader();
}

void syncPsect(bool force) {
  if (!asm_muted() && !cg_opt.featureScan && ws.cur) writePsectDirective(force);
}

// ---- string table -------------------------------------------------------------------
bool psect_stringTableStarted(void) {
  return ws.stringStarted;
}
void psect_forceTwoByteStrings(void) {
  ws.twoByteForced = true;
}

int stringAddrBits(void) {
  // The widths match the limits in useSmallStringTable: 5, 6 and 7 bits address 32, 64 and 128
  // bytes. Change both together.
  if (!(coreArch() & ARCH_KOR12)) return 8;
  uint32_t b = writer_chip ? writer_chip->banks : 0;
  return b <= 1 ? 5 : b <= 3 ? 6 : 7;
}

// Decides whether one-byte string pointers suffice. It recounts strings and constants at each
// call, so its answer can change while either list grows; the psect choice and the pointer size
// both depend on it.
bool useSmallStringTable(void) {
  if (hasEnhancedCore() || ws.twoByteForced) return false;
  if (cg_opt.minqcg) return false;
  bool mapped = false;
  mapName("strings", &mapped);
  if (mapped) return false;
  uint64_t strBytes = 0, constBytes = 0;
  for (uint32_t i = 0; rd.strings && i < vec_size(rd.strings); i++)
    strBytes += ((cg_strlit *)vec_elementAt(rd.strings, i))->length;
  if (!strBytes) return false;
  Vector *all = symAll();
  for (uint32_t i = 0; all && i < vec_size(all); i++) {
    cg_symbol *s = (cg_symbol *)vec_elementAt(all, i);
    // An absolute constant cannot be moved into the table's range, so one is enough to require
    // two-byte pointers.
    if (s->s_absaddr && (s->s_flags & SF_ABSADDR) && s->s_space && s->s_space->v_space == 0)
      return false;
    if (symInitList(s) == IL_CONST) constBytes += typeSize(s->s_type);
  }
  uint32_t limit = 256;
  if (coreArch() & ARCH_KOR12) {
    uint32_t b = writer_chip->banks;
    limit = b <= 1 ? 32 : b <= 3 ? 64 : 128;
  }
  // The remainder is kept for the reader code. A KOR12 chip with one bank allows 32 - 10 = 22
  // bytes, other baseline cores 246, and a midrange core 240.
  return strBytes + constBytes <= limit - (isBaselineCore() ? 10u : 16u);
}

namespace {
void writeStringTableHeader(void) {
  // Set before anything is printed, because the directive written further down would otherwise be
  // able to start the header again.
  ws.stringStarted = true;
  bool small = useSmallStringTable();
  bool viaData = psect_hook.readsStringsViaData && psect_hook.readsStringsViaData();
  asm_printf("stringtab:\n\tglobal    __stringtab\n__stringtab:\n");
  asm_printf(small ? ";\tString table - string pointers are 1 byte each\n"
                   : ";\tString table - string pointers are 2 bytes each\n");
  btemp.used = true;
  if (isBaselineCore()) {
    // Bit 7 of the high pointer byte marks program memory. If it is clear, the jump is skipped and
    // the byte is read through indf; it is left in btemp, since retlw 0 overwrites w.
    if (viaData)
      asm_printf("\tbtfsc\t(btemp+1),7\n\tljmp\tstringcode\n"
                 "\tmovf\tindf,w\n\tincf\tfsr\n\tmovwf\t(btemp)\n\tretlw\t0\n");
    // The old fsr is loaded into w before the increment, so the pointer is ready for the next
    // byte. The mask drops the bits above the table's address width before the jump is computed.
    if (small) {
      asm_printf("stringcode:\n\tclrf btemp\nstringdir:\nmovf fsr,w\nincf fsr\n");
      if (stringAddrBits() != 8) asm_printf("\tandlw %u\n", (1u << stringAddrBits()) - 1);
      asm_printf("\taddwf\tpc\n");
    } else {
      // Bits 1 and 2 of the high byte are copied to status bits 5 and 6, the page bits, before the
      // low byte is written to pc.
      asm_printf("stringcode:\nmovf btemp,w\n\tclrf btemp\n"
                 "\tbcf status,5\n\tbtfsc (btemp+1),1\n\tbsf status,5\n\tbcf status,6\n"
                 "\tbtfsc (btemp+1),2\n\tbsf status,6\n\tmovwf pc\n");
    }
  } else {
    // Bit 0 of the high byte goes to status bit 7, which selects the upper RAM half for indf.
    // After the increment, a wrap of fsr from 255 to 0 sets the zero flag, so skipnz lets the
    // carry reach btemp+1.
    if (viaData)
      asm_printf("\tbtfsc\t(btemp+1),7\n\tljmp\tstringcode\n"
                 "\tbcf\tstatus,7\n\tbtfsc\t(btemp+1),0\n\tbsf\tstatus,7\n\tmovf\tindf,w\n"
                 "\tincf fsr\nskipnz\nincf btemp+1\n\treturn\n");
    // The small form adds the offset to pc within the page of stringdir. The large form removes
    // bit 7, the program-memory mark, before loading pclath, then jumps straight to the address.
    if (small)
      asm_printf("stringcode:stringdir:\nmovlw high(stringdir)\nmovwf pclath\nmovf fsr,w\n"
                 "incf fsr\n\taddwf pc\n");
    else
      asm_printf("stringcode:\n\tmovf btemp+1,w\nandlw 7Fh\nmovwf\tpclath\n\tmovf\tfsr,w\n"
                 "incf fsr\nskipnz\nincf btemp+1\n\tmovwf pc\n");
  }
  asm_printf("\tglobal __stringbase\n__stringbase:\n");
  if (!small) {
    // No directive is printed, so the end label still falls in the section just written. The next
    // syncPsect sees a different descriptor and opens the string psect.
    ws.cur = psect_stringPsect();
    asm_printf("\tglobal    __end_of__stringtab\n__end_of__stringtab:\n");
  } else {
    // This byte directly follows the computed jump, so offset 0 reads as 0 and the strings start
    // at offset 1.
    asm_printf("\tretlw\t0\n\n");
    if (!asm_muted()) writePsectDirective(true);
    asm_printf("\tglobal    __end_of__stringtab\n__end_of__stringtab:\n");
  }
}
} // namespace

// ---- hooks of the delay code and the templates ----
bool hasErrataNops(void) {
  return false;
}
int emitErrataNop(void) {
  return 0;
}

// Counts the bank-select bits as the base-2 logarithm of the bank count: 4 banks give 2 and 1 bank
// gives 0. A stack function, or a func_saveBank of -1, gives 0.
uint32_t delayBankBits(void) {
  cg_symbol *fn = psect_currentSym();
  if ((fn && (fn->s_track & TR_STACK)) || func_saveBank == -1) return 0;
  if (hasEnhancedCore()) return 1;
  uint32_t banks = writer_chip ? writer_chip->banks : 1, n = 0;
  while (banks >>= 1)
    n++;
  return n;
}

void forgetAtLabel(uint32_t) {
#ifdef QV_KOR18
  // The 18-series build forgets every register at a label, the interrupt
  // level bits included, and the bank selector with them.
  if (!writer_bank.reset) writer_bankDefaults();
  writer_bank.forget(~0ull);
  writer_bank.reset();
  return;
#endif
  forgetAtAsm();
}
// Inline assembly may change registers unseen, so everything tracked except the interrupt levels
// is dropped. The defaults are installed first because reset is called through a pointer that may
// still be null.
void forgetAtAsm(void) {
  if (!writer_bank.reset) writer_bankDefaults();
  writer_bank.forget(TRACK_ALL_BUT_LEVELS);
  writer_bank.reset();
}

// True for a one-byte pointer whose targets lie in banked or common RAM and not in code. A pointer
// without a target record answers false, as nothing is known about what it reaches.
bool isRamBytePtr(const cg_node *node) {
  if (!node || !node->t_type || typeSize(node->t_type) != 1) return false;
  cg_type *t = typeNoQual(node->t_type);
  if (!t || t->t_item != T_PTR || !node->t_point) return false;
  const ptr_target *r = node->t_point;
  return !ptr_hasFlag(r, PF_CODEM) && (ptr_anyBank(r) || ptr_hasFlag(r, PF_COMMON));
}

const char *regNameOf(uint32_t n) {
  return reg_regName(n);
}

// ---- placement filters ----
namespace {
// Uses the sizes left after configuration, so bytes given up to btemp no longer count. Returns 0
// when no space qualifies.
uint32_t largestBankedSize(void) {
  uint32_t best = 0;
  Vector *all = spaceAll();
  for (uint32_t i = 0; all && i < vec_size(all); i++) {
    const varspace *v = (const varspace *)vec_elementAt(all, i);
    if (v->v_space == 1 && v->v_unit == 8 && v->v_bank >= -1 && !(v->v_flags & 0x4) && v->v_size &&
        v->v_size > best)
      best = v->v_size;
  }
  return best;
}
} // namespace

bool varFitsSpace(const varspace *space, const cg_symbol *sym) {
#ifdef QV_KOR18
  return misc18_varFitsSpace(space, sym);
#endif
  if (!space || !sym) return false;
  uint64_t q = typeQuals(sym->s_type);
  // Comes first, so in these modes a variable with qualifier bit 0x8 passes even where the minqcg
  // tests below would refuse bank -1, the common space.
  if ((cg_opt.addrqualMode == 2 || cg_opt.addrqualMode == 4) && (q & 0x8)) return true;
  if (q & Q_MINQCG) return space->v_bank != -1;
  return !(cg_opt.minqcg & 2) || space->v_bank != -1;
}

// Besides answering, this may report alerts and change the symbol: a far qualifier on a function
// is removed from its type, so later calls no longer see it.
bool spaceAcceptsVar(const varspace *space, cg_symbol *sym) {
#ifdef QV_KOR18
  return misc18_spaceAcceptsVar(space, sym);
#endif
  if (!varFitsSpace(space, sym)) return false;
  cg_type *bare = typeNoQual(sym->s_type);
  if (bare && bare->t_item == T_FTN && (typeQuals(sym->s_type) & Q_FAR)) {
    alert_numOnce(1324, "far");
    sym->s_type = typeQualify(typeNoQual(sym->s_type), typeQuals(sym->s_type) & ~(uint64_t)Q_FAR);
  }
  if (typeQuals(sym->s_type) & Q_EEPROM) {
    if (sym->s_storage == ST_AUTO) alert_numOnce(1406);
    if (typeIsBit(sym->s_type)) alert_numOnce(1407);
    return space->v_space == 3 && !isBaselineCore();
  }
  if (space->v_space == 3) return false;
  // If the largest bank holds 80 bytes, an 81-byte object is accepted only by a space with flag
  // 0x10, while an 80-byte one is refused there. Internal symbols are treated as small whatever
  // their size.
  bool big = typeSize(sym->s_type) > largestBankedSize() && !(sym->s_flags & SF_INTERNAL);
  return big ? (space->v_flags & 0x10) != 0 : !(space->v_flags & 0x10);
}

// ---- small hooks --------------------------------------------------------------------
const char *byteSelectOp(const cg_symbol *, uint32_t index, uint32_t size) {
  // The index counts bytes from the least significant: byte 2 of a 3-byte value gives "low
  // highword(". The bracket is left open for the caller, and an empty string means that no
  // operator applies.
  static const char *const wide[] = {"low(", "high(", "low highword(", "high highword("};
  if (size == 1) return "low(";
  if (size == 2) return index == 1 ? "high(" : "low(";
  if ((size == 3 || size == 4) && index < 4) return wide[index];
  return "";
}

void emitStackAdjust(int n) {
  if (n) asm_printf("\taddfsr fsr1,%d\n", n);
}

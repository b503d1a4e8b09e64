// Processor descriptions (see machine.h).
#include "machine.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>
#include <strings.h>

#include "alert.h"
#include "conv.h"
#include "dbtrace.h"
#include "model.h"
#include "sdb.h"
#include "strcache.h"
#include "types.h"

namespace {

// A name's position is the number register_index returns, so entries must not be reordered, and
// the length must match the register count in the machines table.
const char *const kor18Registers[] = {"wreg",  "fsr0l",   "fsr0h",   "fsr1l",   "fsr1h", "fsr2l",
                                      "fsr2h", "tblptrl", "tblptrh", "tblptru", "prodl", "prodh",
                                      "fsr0",  "fsr1",    "fsr2",    "tblptr",  "prod"};
const char *const korRegisters[] = {
    "wreg",    "fsr0l",   "fsr0h",   "fsr1l",   "fsr1h",   "prodl",   "prodh",
    "tblptrl", "tblptrh", "btemp+0", "btemp+1", "btemp+2", "btemp+3", "fsr0",
    "fsr1",    "tablreg", "prod",    "wtemp0",  "wtemp1",  "ttemp0",  "ltemp0"};

// Several words stand in both processor lists, so a module that declares only shared ones, such as
// GLOBOPT, cannot settle the choice. The null entry ends the search in knows.
const char *const kor18Words[] = {
    "NOTREGPAR", "HARDFLOAT",   "GLOBOPT",     "AUTOSTATIC", "FAST_DBL",   "IEEE_DBL",
    "IEEE_FLT",  "SMALL_MODEL", "LARGE_MODEL", "SMALL_DATA", "LARGE_DATA", "LFSROK",
    "EMI_BYTE",  "EMI_WORD",    "SPEEDOPT",    "SPACEOPT",   nullptr};
const char *const korWords[] = {"NOTREGPAR", "HARDFLOAT", "GLOBOPT",  "AUTOSTATIC", "KOR12",
                                "KOR14",     "KOR17",     "IEEE_DBL", "IEEE_FLT",   "KORMIDHI",
                                "KORLOMID",  "KOR42A",    "PAGED",    "NONPAGED",   "CANREADCODE",
                                "SPACEOPT",  "SPEEDOPT",  "KOR14E",   "KORREGULAR", "KORMID",
                                "KOR12E",    "KOR12IE",   "KOR12COM", nullptr};

// Both processor tables share these rows and differ only in the size given to void; the null name
// ends the table.
#define BASIC_TYPES(VOIDSIZE)                                                                      \
  {"i", 2, BT_SIGNED}, {"s", 2, BT_SIGNED}, {"c", 1, BT_SIGNED}, {"m", 3, BT_SIGNED},              \
      {"l", 4, BT_SIGNED}, {"o", 8, BT_SIGNED}, {"ui", 2, BT_UNSIGNED}, {"us", 2, BT_UNSIGNED},    \
      {"uc", 1, BT_UNSIGNED}, {"um", 3, BT_UNSIGNED}, {"ul", 4, BT_UNSIGNED},                      \
      {"uo", 8, BT_UNSIGNED}, {"f", 3, BT_FLOAT}, {"d", 4, BT_FLOAT}, {"x", 2, BT_SIGNED},         \
      {"ux", 2, BT_UNSIGNED}, {"a", 1, BT_BIT}, {"b", 0, BT_BIT}, {"v", VOIDSIZE, BT_VOID}, {      \
    nullptr, 0, 0                                                                                  \
  }
const qvcv_basic_type kor18Basic[] = {BASIC_TYPES(0)};
const qvcv_basic_type korBasic[] = {BASIC_TYPES(2)};

// Searched by letter, and a letter means something only for its own processor: P is rom here but
// bank0 in the other table. The eeprom mask includes the volatile bit 0x2, so eeprom data also
// tests as volatile.
const qvcv_qualifier kor18Qualifiers[] = {{"const", 'C', 0x200000},
                                          {"volatile", 'V', 0x2},
                                          {"near", 'N', 0x8},
                                          {"interrupt", 'I', 0x10},
                                          {"__fiq", 'K', 0x200},
                                          {"persistent", 'S', 0x20},
                                          {"inline", 'T', 0x100},
                                          {"__pack", 'Q', 0x2000000},
                                          {"reentrant", 'R', 0x40},
                                          {"nonreentrant", 'J', 0x400},
                                          {"__discrete", 'U', 0x800},
                                          {"__minocg", 'A', 0x1000},
                                          {"eeprom", 'E', 0x4000002},
                                          {"low_priority", 'L', 0x2000},
                                          {"high_priority", 'H', 0x4000},
                                          {"bank0", 'W', 0x8000},
                                          {"bank1", 'X', 0x10000},
                                          {"bank2", 'Y', 0x20000},
                                          {"bank3", 'Z', 0x40000},
                                          {"bdata", 'B', 0x100000},
                                          {"far", 'F', 0x4},
                                          {"rom", 'P', 0x400000},
                                          {nullptr, 0, 0}};
// const has two rows, D and C, with one mask, so either letter gives 0x400000. Row order counts,
// because a search by letter stops at the first match.
const qvcv_qualifier korQualifiers[] = {{"const", 'D', 0x400000},
                                        {"volatile", 'V', 0x2},
                                        {"far", 'F', 0x4},
                                        {"near", 'N', 0x8},
                                        {"interrupt", 'I', 0x10},
                                        {"__fiq", 'K', 0x200},
                                        {"persistent", 'S', 0x20},
                                        {"inline", 'T', 0x100},
                                        {"__pack", 'Q', 0x800000},
                                        {"nonreentrant", 'J', 0x400},
                                        {"__discrete", 'U', 0x800},
                                        {"eeprom", 'E', 0x200002},
                                        {"low_priority", 'L', 0x2000},
                                        {"high_priority", 'H', 0x4000},
                                        {"__minocg", 'A', 0x1000},
                                        {"control", 'W', 0x8000},
                                        {"bank0", 'P', 0x10000},
                                        {"bank1", 'X', 0x20000},
                                        {"bank2", 'Y', 0x40000},
                                        {"bank3", 'Z', 0x80000},
                                        {"fastcall", 'T', 0x100000},
                                        {"const", 'C', 0x400000},
                                        {"reentrant", 'R', 0x40},
                                        {nullptr, 0, 0}};

// Only the name is put into upper case, so the list entries must be upper case themselves. They
// may match anywhere in the name.
bool containsNoCase(const char *name, const char *const *list) {
  std::string up(name);
  for (char &c : up)
    c = char(toupper(static_cast<unsigned char>(c)));
  for (; *list; list++)
    if (up.find(*list) != std::string::npos) return true;
  return false;
}

// Matches at the start of the name only, unlike containsNoCase.
bool startsNoCase(const char *name, const char *const *list) {
  for (; *list; list++)
    if (strncasecmp(name, *list, strlen(*list)) == 0) return true;
  return false;
}

// Chip-name tests: the historical name patterns and this project's own
// chip names (18T..., 18LT... for the 18-series; 10T, 12T, 16T for the
// others).
bool kor18Accepts(const char *p) {
  static const char *const names[] = {"18C", "18F", "18WL", "USB", nullptr};
  static const char *const own[] = {"18T", "18LT", nullptr};
  return containsNoCase(p, names) || startsNoCase(p, own);
}

// The pattern KOR is wide: KOR18F would pass here as well as in kor18Accepts. The 18-series wins
// because its description comes first in the machines table.
bool korAccepts(const char *p) {
  static const char *const names[] = {"10F", "10L",   "MCV",   "12C",   "12F",  "12WZ",
                                      "12L", "16C",   "16F",   "16L",   "16WZ", "17C",
                                      "KOR", "QN101", "QN102", "7Q201", "MCP",  nullptr};
  static const char *const own[] = {"10T", "12T", "16T", nullptr};
  return containsNoCase(p, names) || strcmp(p, "14Z90") == 0 || startsNoCase(p, own);
}

// Says whether a variable's location can be used on this processor, and may rewrite it: a frame
// location whose label resolves becomes an absolute one in the caller's structure.
bool checkLocation(const sdb_sym *var, sdb_location *loc, const sdb_sym *block, unsigned limit) {
  if (!var || !loc) return false;
  switch (loc->kind) {
  case LOC_ABSOLUTE:
    return true;
  case LOC_REGISTER:
    return loc->value < limit;
  case LOC_FRAME: {
    // A frame location needs a function to belong to. The loop climbs out of nested blocks, and
    // the check fails if what encloses them is not a function.
    if (!block) return false;
    const sdb_sym *b = block;
    while (b && b->sdb_sclass == SC_BLOCK)
      b = b->sdb_parent;
    if (!b || b->sdb_sclass != SC_FUNC) return false;
    // Autos and parameters of a reentrant function live at a different place in each call, so they
    // keep their frame location.
    if ((var->sdb_sclass == SC_AUTO || var->sdb_sclass == SC_PARAM) && b->sdb_block.bl_func &&
        sdb_function_is_reentrant(b->sdb_block.bl_func))
      return true;
    uint64_t value;
    uint32_t seg;
    // For the other variables, a label containing @ that names a known symbol supplies a fixed
    // address and segment. If the lookup fails, the location stays frame-based and is still
    // accepted.
    if (loc->label && strchr(loc->label, '@') && get_symbol_value(loc->label, &value, &seg)) {
      loc->kind = LOC_ABSOLUTE;
      loc->value = value;
      loc->segment = seg;
    }
    return true;
  }
  default:
    return false;
  }
}

bool kor18Check(const sdb_sym *v, sdb_location *l, const sdb_sym *b) {
  return checkLocation(v, l, b, 18);
}
bool korCheck(const sdb_sym *v, sdb_location *l, const sdb_sym *b) {
  return checkLocation(v, l, b, 22);
}

// The order decides which processor a name selects when both descriptions accept it. The counts 17
// and 21 are the lengths of the register tables and must change with them.
const qvcv_machine machines[] = {
    {kor18Registers, 17, kor18Words, kor18Accepts, kor18Basic, kor18Check, kor18Qualifiers, 2,
     true},
    {korRegisters, 21, korWords, korAccepts, korBasic, korCheck, korQualifiers, 1, false},
};

// Null until machine_setup succeeds and again after machine_reset; the lookups below check it
// before use.
const qvcv_machine *chosen;
Vector *declared; // interned words the files declared

// An exact, case-sensitive comparison, unlike the chip-name tests.
bool knows(const qvcv_machine &m, const char *w) {
  for (const char *const *p = m.m_words; *p; p++)
    if (strcmp(*p, w) == 0) return true;
  return false;
}

} // namespace

// Picks the description once, by the processor name if one accepts it, otherwise by the words the
// module declares. After that, calls return true at once without looking at their words, until
// machine_reset.
bool machine_setup(const char *const *words, unsigned count) {
  if (chosen) return true;
  // Made before any choice, because machine_word_known adds to it without a check of its own once
  // a processor is chosen.
  if (!declared) declared = vec_new(13);
  const char *p = qvcv_opt.processor_name;
  if (p && *p) {
    for (const qvcv_machine &m : machines)
      if (m.m_accepts(p)) {
        chosen = &m;
        break;
      }
  }
  if (!chosen) {
    // An empty word list (a module without a symbolic-debug file) matches
    // both descriptions: it chooses nothing and reports nothing.
    if (count == 0) return false;
    // A description matches only if it knows every word. NOTREGPAR with KOR14 fits just the second
    // one; GLOBOPT alone fits both and is reported as 669; KOR14 with LFSROK fits neither and is
    // reported as 668.
    const qvcv_machine *match = nullptr;
    unsigned matches = 0;
    for (const qvcv_machine &m : machines) {
      bool all = true;
      for (unsigned i = 0; i < count && all; i++)
        all = knows(m, words[i]);
      if (all) {
        match = &m;
        matches++;
      }
    }
    if (matches > 1) {
      alert_num(669);
      return false;
    }
    if (!matches) {
      alert_num(668);
      return false;
    }
    chosen = match;
  }
  // Reached only by the call that makes the choice, so the global block is made once per chosen
  // processor.
  sdb_make_global_block();
  return true;
}

const qvcv_machine *machine_chosen(void) {
  return chosen;
}

// Not a plain query: a word the processor knows is also recorded as declared, which is what
// machine_has_word later looks up. Unknown words leave no trace.
bool machine_word_known(const char *word) {
  if (!chosen || !knows(*chosen, word)) return false;
  vec_addNotPresent(declared, cache_string(word));
  return true;
}

bool machine_has_word(const char *word) {
  if (!chosen || !declared) return false;
  // The word goes through cache_string as it did when it was added, so both sides use the interned
  // form.
  return vec_indexOf(declared, cache_string(word)) >= 0;
}

// The result depends on the chosen processor: prodl is 10 in the 18-series and 5 in the other
// table. No processor, an empty name or an unknown name gives -1.
int register_index(const char *name) {
  if (!chosen || !name || !*name) return -1;
  for (unsigned i = 0; i < chosen->m_register_count; i++)
    if (strcmp(chosen->m_registers[i], name) == 0) return int(i);
  return -1;
}

// The first row with the letter wins. Zero means no processor or an unknown letter, so a caller
// that ORs the result in adds nothing.
uint64_t qualifier_mask(char letter) {
  if (!chosen) return 0;
  for (const qvcv_qualifier *q = chosen->m_qualifiers; q->letter; q++)
    if (q->letter == letter && q->mask) return q->mask;
  return 0;
}

// Elements are stored with the outer one last, so the walk steps backwards from e. Arrays multiply
// the size until another kind ends it: an array of 3 pointers on the 18-series is 3 * 2 = 6. A
// chain must end in a basic type, pointer, enum, structure or function, or the walk would run off
// its start.
uint64_t machine_type_size(const qvcv_type_elem *e) {
  uint64_t size = 1;
  for (;;) {
    switch (e->te_kind) {
    case TE_BASIC:
      return size * basic_size(e);
    case TE_PTR: {
      // Pointers take 2 bytes on the 18-series and while no processor is chosen.
      uint64_t ptr = 2;
      if (chosen && !chosen->m_kor18) {
        const qvcv_type_elem *t = e - 1;
        // Elsewhere a pointer is 1 byte unless the element it points to is a qualifier holding the
        // far bit 0x4 or the const bit 0x400000. Only that one element is looked at.
        ptr = t->te_kind == TE_QUAL && (t->te_value & (0x4 | 0x400000)) ? 2 : 1;
      }
      return size * ptr;
    }
    case TE_ENUM:
      // For enums and structures te_value holds the address of the defining symbol, not a number,
      // so its size must be set before this is asked.
      return size * reinterpret_cast<const sdb_sym *>(e->te_value)->sdb_enum.en_bytes;
    case TE_STRUCT:
      return size * reinterpret_cast<const sdb_sym *>(e->te_value)->sdb_struct.st_size;
    case TE_ARRAY:
      size *= e->te_value;
      break;
    case TE_FUNC:
      return size * 2;
    default:
      break; // qualifiers pass
    }
    e--;
  }
}

void machine_enum_representation(sdb_sym *en) {
  // Starting both at 0 keeps zero inside the range, so an enum without members comes out as 1
  // byte, unsigned.
  int64_t lo = 0, hi = 0;
  for (unsigned i = 0; i < en->sdb_enum.en_count; i++) {
    lo = std::min(lo, en->sdb_enum.en_members[i].value);
    hi = std::max(hi, en->sdb_enum.en_members[i].value);
  }
  // One byte holds 0 to 255 or -128 to 127, but no mix of the two. 0 to 200 takes 1 unsigned byte,
  // -128 to 127 takes 1 signed byte, and -1 to 200 needs 2.
  bool both = lo < 0 && hi > 127;
  en->sdb_enum.en_bytes = hi < 256 && lo >= -128 && !both ? 1 : 2;
  // lo starts at 0 and only falls, so it differs from 0 just when some member is negative.
  en->sdb_enum.en_signed = lo != 0;
}

// Clears both together, so the next machine_setup chooses afresh and starts a new list of declared
// words.
void machine_reset(void) {
  chosen = nullptr;
  declared = nullptr;
}

// Pointer sizes and kinds of the 18-series build: the code- and
// data-pointer sizes, the size and kind a record's flags give under each
// dialect and setting, the walk that rebuilds the flags from the targets,
// and error 1513 for targets outside a __ram or __rom pointer's space.
#include "../../../codegen/tests/cgunit.h"
#include "chipinfo.h"
#include "memspace.h"
#include "optim/ptrflags.h"
#include "options.h"
#include "psect.h"
#include "ptrgraph.h"
#include "ptrkind18.h"
#include "reader.h"
#include "space.h"
#include "storage.h"
#include "strcache.h"
#include "sym.h"
#include "tblptr18.h"
#include "types.h"
#include <cstring>
#include <string>

namespace {

enum : uint32_t { B0 = PF_BANK0, B1 = PF_BANK0 + 1, END = 0 };

// A qrx-mode run on a 64 KB device whose access RAM is bank 0, at -O2,
// with 200 bytes of const data from 0x100.
ptrkind18_env base() {
  ptrkind18_env e{};
  e.cpSize = 2;
  e.globopt = 2;
  e.romTop = 0xffff;
  e.graphComplete = true;
  e.constSize = 200, e.constLowest = 0x100, e.constMedium = true;
  e.act = 1;
  return e;
}

struct PtrKind18 : ::testing::Test {
  void SetUp() override {
    cgu_init();
    ptrflags_reset();
    ptrflags_initBanks(16);
  }
  void TearDown() override { ptrflags_reset(); }
};

// A pointer variable's target by letters: r __ram, o __rom, f far,
// n near, v void, - none of them; nullptr: no variable.
ptrkind18_var var(const char *what) {
  ptrkind18_var v{};
  if (!what) return v;
  v.known = true;
  v.ram = strchr(what, 'r'), v.rom = strchr(what, 'o'), v.far = strchr(what, 'f');
  v.near = strchr(what, 'n'), v.toVoid = strchr(what, 'v');
  return v;
}

ptr_target *flagged(const uint32_t *flags) {
  ptr_target *p = pointNew();
  p->p_flags = ptrflags_newSet();
  for (; *flags; flags++)
    ptr_addFlag(p, *flags);
  return p;
}

TEST_F(PtrKind18, CodeAndDataPointerSizes) {
  struct {
    bool legacy;
    uint32_t romTop, cp;
    const char *var;
    bool farBefore;
    uint32_t func, code;
    bool farAfter;
  } rows[] = {
      {false, 0xffff, 2, nullptr, false, 2, 2, false},
      {false, 0x10000, 2, nullptr, false, 3, 3, false}, // a device above 64 KB
      {false, 0x1ffff, 2, "f", false, 3, 3, false},
      {true, 0x1ffff, 2, nullptr, false, 2, 2, false}, // the legacy modes: -Pcp=
      {true, 0xffff, 3, nullptr, false, 3, 3, false},
      {true, 0xffff, 2, "f", false, 3, 2, true},    // a far target
      {true, 0xffff, 3, "n", false, 2, 3, false},   // near
      {true, 0xffff, 2, nullptr, true, 3, 2, true}, // no variable after a far one
      {true, 0xffff, 2, "-", true, 2, 2, true},
  };
  for (const auto &r : rows) {
    ptrkind18_env e = base();
    e.legacy = r.legacy, e.romTop = r.romTop, e.cpSize = r.cp, e.farCodePointer = r.farBefore;
    EXPECT_EQ(ptrkind18_funcPtrSize(e, var(r.var)), r.func) << r.legacy << " " << r.romTop;
    EXPECT_EQ(ptrkind18_codePtrSize(e), r.code) << r.legacy << " " << r.romTop;
    EXPECT_EQ(e.farCodePointer, r.farAfter);
  }
  // a data pointer without a record: 3 bytes until the graph is complete
  ptrkind18_env e = base();
  e.graphComplete = false;
  EXPECT_EQ(ptrkind18_dataPtrSize(e), 3u);
  e.graphComplete = true;
  EXPECT_EQ(ptrkind18_dataPtrSize(e), 2u);
  e.legacy = true, e.cpSize = 3;
  EXPECT_EQ(ptrkind18_dataPtrSize(e), 3u);
}

TEST_F(PtrKind18, SizeAndKindOfTheFlags) {
  // a change of the base run, then the record's flags, the variable, the
  // size the function targets ask for, and the size and kind
  enum Change {
    NONE,
    FULL,
    O1,
    O1ACT2,
    BIG,
    ACT2,
    ACT3,
    NOCONST,
    WIDECONST,
    HIGHCONST,
    LEGACY3,
    MINQCG,
    ACCESS1
  };
  const char *none = nullptr, *ram = "r", *rom = "o", *toVoid = "v";
  struct {
    Change change;
    uint32_t flags[4];
    const char *var;
    uint32_t c, size, kind;
  } rows[] = {
      // const data of 200 bytes below 64 KB: one byte at -O2
      {NONE, {PF_CODEM}, none, 0, 1, 31},
      {NONE, {PF_CODEM, PF_STACKVAR}, none, 0, 2, 2}, // a frame's pointer keeps two
      {FULL, {PF_CODEM}, none, 0, 2, 32},
      {O1, {PF_CODEM}, none, 0, 2, 32},
      {O1ACT2, {PF_CODEM}, none, 0, 2, 25},
      {ACT3, {PF_CODEM}, none, 0, 1, 31},
      {NONE, {PF_CODEM, PF_ABSCONST}, none, 0, 3, 33},
      {NONE, {PF_CODEM, PF_SECCONST}, none, 0, 3, 33},
      {NOCONST, {PF_CODEM}, none, 0, 3, 33}, // no const data noted: not medium
      {WIDECONST, {PF_CODEM}, none, 0, 2, 32},
      {HIGHCONST, {PF_CODEM}, none, 0, 2, 32},
      // bank-0 objects with the access RAM in bank 0
      {NONE, {B0}, none, 0, 1, 30},
      {FULL, {B0}, none, 0, 2, 39},
      {O1, {B0}, none, 0, 2, 39},
      {NONE, {B0, PF_NULL}, none, 0, 2, 39},
      {NONE, {B0, PF_STACKVAR}, none, 0, 2, 39},
      {ACCESS1, {B0}, none, 0, 2, 2}, // bank 0 is not the access bank: no class
      {ACCESS1, {B1}, none, 0, 2, 39},
      {NONE, {PF_ANYBANK}, none, 0, 2, 39},
      {NONE, {PF_ANYBANK, B0}, none, 0, 2, 39},
      {NONE, {PF_FAR}, none, 0, 3, 33},
      {NONE, {PF_CODEM, PF_ANYBANK}, none, 0, 2, 2}, // act 1: no mixed kind
      {ACT2, {PF_CODEM, PF_ANYBANK}, none, 0, 2, 35},
      {ACT3, {PF_CODEM, PF_ANYBANK}, none, 0, 2, 34},
      {NONE, {PF_CODEM, PF_ANYBANK, PF_ABSCONST}, none, 0, 3, 36},
      {BIG, {}, none, 0, 3, 3}, // nothing known: the code-pointer size
      {NONE, {}, none, 0, 2, 2},
      {NONE, {PF_NULL, PF_EEPROM}, toVoid, 2, 2, 2},
      // the variable's space qualifier decides first
      {NONE, {PF_CODEM}, ram, 0, 2, 39},
      {NONE, {PF_CODEM}, rom, 0, 2, 25},
      {BIG, {PF_CODEM}, rom, 0, 3, 33},
      // the legacy modes: -Pcp= for program memory, two bytes for data
      {LEGACY3, {PF_CODEM}, none, 0, 3, 32},
      {LEGACY3, {B1}, none, 0, 2, 2},
      {LEGACY3, {PF_FAR, B1}, none, 0, 3, 33},
      // --minqcg
      {MINQCG, {B1}, none, 0, 2, 39},
      {MINQCG, {PF_CODEM}, none, 0, 2, 25},
      {MINQCG, {PF_CODEM, B1}, none, 0, 3, 36},
      {MINQCG, {PF_NULL}, none, 0, 2, 2},
      {MINQCG, {PF_FAR}, none, 0, 3, 36},
  };
  for (const auto &r : rows) {
    ptrkind18_env e = base();
    switch (r.change) {
    case FULL:
      e.fullPointers = true;
      break;
    case O1:
      e.globopt = 1;
      break;
    case O1ACT2:
      e.globopt = 1, e.act = 2;
      break;
    case BIG:
      e.romTop = 0x1ffff;
      break;
    case ACT2:
      e.act = 2;
      break;
    case ACT3:
      e.act = 3;
      break;
    case NOCONST:
      e.constSize = 0, e.constMedium = false;
      break;
    case WIDECONST:
      e.constSize = 4000;
      break;
    case HIGHCONST:
      e.constLowest = 0x10000;
      break;
    case LEGACY3:
      e.legacy = true, e.cpSize = 3, e.constSize = 4000;
      break;
    case MINQCG:
      e.minqcg = true, e.act = 3;
      break;
    case ACCESS1:
      e.accessBank = 1;
      break;
    case NONE:
      break;
    }
    ptr_target *p = flagged(r.flags);
    uint32_t n = ptrkind18_sizeOfFlags(e, p, var(r.var), r.c);
    EXPECT_EQ(n, r.size) << "change " << r.change << " flags " << r.flags[0] << "," << r.flags[1];
    EXPECT_EQ(ptrkind18_kindOfFlags(e, p, var(r.var), n), r.kind)
        << "change " << r.change << " flags " << r.flags[0] << "," << r.flags[1];
  }
}

// ---- the walk over a pointer's targets ----------------------------------------------
struct Walk : PtrKind18 {
  chipinfo_t chip{};
  const chipinfo_t *was = nullptr;
  varspace code{}, access{}, bank0{}, bank2{};
  void SetUp() override {
    PtrKind18::SetUp();
    static const arch_desc k18{0x80, "KOR18"};
    chip.arch = &k18;
    chip.romtop = 0xffff;
    chip.accessram.lo = 0, chip.accessram.hi = 0x5f;
    chip.accesssfr.lo = 0xf60, chip.accesssfr.hi = 0xfff;
    was = writer_chip;
    writer_chip = &chip;
    code.v_space = 0, code.v_name = "CODE";
    access.v_space = 1, access.v_bank = -1, access.v_name = "COMRAM";
    bank0.v_space = 1, bank0.v_bank = 0, bank0.v_name = "BANK0";
    bank2.v_space = 1, bank2.v_bank = 2, bank2.v_name = "BANK2";
  }
  void TearDown() override {
    writer_chip = was;
    PtrKind18::TearDown();
  }
  cg_symbol *object(const char *type, varspace *v, const char *name) {
    cg_symbol *s = symNew();
    s->s_type = typeParse(type);
    s->s_storage = ST_GLOBAL;
    s->s_space = v;
    s->s_basename = s->s_lexname = name;
    return s;
  }
  // A pointer variable of a type whose record points to the objects.
  ptr_target *pointer(const char *type, std::initializer_list<cg_symbol *> targets) {
    cg_symbol *p = object(type, nullptr, "_p");
    ptr_target *r = pointNew();
    r->p_sym = p;
    r->p_pointees = ptrflags_newSet();
    for (cg_symbol *t : targets) {
      ptr_target *tr = pointNew();
      tr->p_sym = t;
      tr->p_flags = ptrflags_newSet();
      tr->p_xflags = ptrflags_newSet();
      ptrset_add(r->p_pointees, tr);
    }
    return r;
  }
};

TEST_F(Walk, TheTargetsGiveTheFlags) {
  cg_symbol *tab = object("Cuc", &code, "_tab"), *a = object("uc", &access, "_a"),
            *z = object("uc", &bank0, "_z"), *far = object("Fuc", &bank2, "_far"),
            *two = object("uc", &bank2, "_two"), *cached = object("Cuc", &bank2, "_cached");
  cached->s_flags |= SF_CACHED;
  struct {
    std::initializer_list<cg_symbol *> targets;
    uint32_t size;
    uint32_t flag; // a flag the walk must have set
  } rows[] = {
      {{a}, 1, B0},              // the access bank is bank 0
      {{z}, 1, B0},              // so is bank 0 itself
      {{a, two}, 2, PF_ANYBANK}, // another bank: any bank
      {{far}, 3, PF_FAR},
      {{cached}, 2, PF_ANYBANK}, // moved to data memory
      {{tab, a}, 3, PF_CODEM},   // no const data noted yet: not the medium area
  };
  cg_opt.optLevel = 2;
  for (const auto &r : rows) {
    ptr_target *p = pointer("*uc", r.targets);
    ptr_addFlag(p, PF_WARNED); // recomputed: dropped
    EXPECT_EQ(ptrkind18_pointSize(p), r.size) << r.size << " " << r.flag;
    EXPECT_TRUE(ptr_hasFlag(p, r.flag)) << r.flag;
    EXPECT_FALSE(ptr_hasFlag(p, PF_WARNED));
  }
  cg_opt.optLevel = 0;
  ptr_target *p = pointer("*uc", {a});
  EXPECT_EQ(ptrkind18_pointSize(p), 2u) << "below -O2 a byte pointer keeps two bytes";
  EXPECT_EQ(ptrkind18_pointerKindId(p), 39u);
}

// In the run the const data is measured when the first pointer of the
// completed graph is sized: a pointer to const data that fits the small
// area is one byte at -O2 (kind 31) and two below it, never the three
// bytes an unmeasured program gets.  An object at address 0 of data
// memory is 1413, once.
TEST_F(Walk, TheConstDataIsMeasuredBeforeTheFirstSizing) {
  mem_space tmpl{};
  tmpl.name = cache_string("code");
  mem_space *list = nullptr;
  mem_class *small =
      add_class(add_memory_space(&list, &tmpl), cache_string("SMALLCONST"), 1, 0, 0, 0);
  class_add_range(small, 0, 0, 0xff, 0);
  mem_space *spaces = cg_opt.spaces;
  Vector *strings = rd.strings;
  cg_opt.spaces = list;
  cg_strlit text{};
  text.length = 12;
  rd.strings = vec_newDefault();
  vec_add(rd.strings, &text);
  cg_symbol *tab = object("Cuc", &code, "_tab"), *zero = object("uc", &bank0, "_zero");
  zero->s_flags |= SF_ABSADDR;
  tblptr18_reset({0xffff, 0x400, false, 2});
  pointGraphCompleted = true;
  struct {
    int32_t level;
    uint32_t size, kind;
  } rows[] = {{2, 1, 31}, {0, 2, 25}}; // (25: the fixture's code space is not the run's
                                       // CODE space, so reads load two table-pointer bytes)
  for (const auto &r : rows) {
    cg_opt.optLevel = r.level;
    ptr_target *p = pointer("*Cuc", {tab});
    EXPECT_EQ(ptrkind18_pointSize(p), r.size) << r.level;
    EXPECT_EQ(ptrkind18_pointerKindId(p), r.kind) << r.level;
  }
  EXPECT_TRUE(tblptr18_constNoted());
  EXPECT_EQ(tblptr18_constSize(), 12u);
  cgu_messages().clear();
  for (int i = 0; i < 2; i++)
    ptrkind18_pointSize(pointer("*uc", {zero}));
  std::string all;
  for (const std::string &m : cgu_messages())
    all += m + "\n";
  EXPECT_EQ(all.find("(1413)"), all.rfind("(1413)")) << all;
  EXPECT_NE(all.find("address of \"_zero\", positioned at address 0x0"), std::string::npos) << all;
  pointGraphCompleted = false;
  cg_opt.optLevel = 0;
  vec_destroy(rd.strings);
  rd.strings = strings;
  cg_opt.spaces = spaces;
}

TEST_F(Walk, TargetsOutsideTheQualifiedSpaceAre1513) {
  cg_symbol *tab = object("Cuc", &code, "_tab"), *two = object("uc", &bank2, "_two");
  pointGraphCompleted = true;
  struct {
    const char *type;
    std::initializer_list<cg_symbol *> targets;
    const char *message; // "" none
  } rows[] = {
      {"*Muc", {two}, ""},
      {"*Muc", {tab, two}, "\"_tab\" of pointer \"_p\" not in the memory space specified by __ram"},
      {"*Puc", {tab}, ""},
      {"*Puc", {tab, two}, "\"_two\" of pointer \"_p\" not in the memory space specified by __rom"},
      {"*uc", {tab, two}, ""},
  };
  for (const auto &r : rows) {
    cgu_messages().clear();
    ptr_target *p = pointer(r.type, r.targets);
    ptrkind18_pointSize(p);
    ptrkind18_checkSpaceQual(p);
    std::string all;
    for (const std::string &m : cgu_messages())
      all += m + "\n";
    if (*r.message)
      EXPECT_NE(all.find(r.message), std::string::npos) << r.type << ": " << all;
    else
      EXPECT_EQ(all.find("1513"), std::string::npos) << r.type << ": " << all;
  }
  pointGraphCompleted = false;
}

} // namespace

// Leaf tables of the optimiser: pointer-target flag sets for chips of 0,
// 1, 3 and 4 banks; select-register tracking with its merge and call
// rules; the orderings of placed locals and information-block locals.
#include "cgunit.h"
#include "optim/optim.h"
#include "optim/ptrflags.h"
#include "ptrgraph.h"
#include "space.h"

namespace {
// A fresh master list for a bank count, and a record with its two sets.
struct FlagChip {
  // The reset has to come first: once a list is set up, another ptrflags_initBanks leaves it as it
  // is, so an earlier chip's bank count would otherwise carry over.
  explicit FlagChip(uint32_t banks) {
    ptrflags_reset();
    ptrflags_initBanks(banks);
  }
  ~FlagChip() { ptrflags_reset(); }
};

// Gives the record its two flag sets and nothing else. A query that reads another field of
// ptr_target needs that field filled in by the test first.
ptr_target *rec(void) {
  ptr_target *p = (ptr_target *)xmalloc(sizeof(ptr_target));
  p->p_flags = ptrflags_newSet();
  p->p_xflags = ptrflags_newSet();
  return p;
}
} // namespace

TEST(OptimFlags, MasterListPerBankCount) {
  struct {
    uint32_t banks;
    std::vector<std::pair<uint32_t, const char *>> ids; // id -> name ("" none)
  } const rows[] = {
      {0, {{15, "RAMTARGET"}, {16, ""}}},
      {1, {{16, "BANK0/1"}, {17, ""}}},
      {3, {{16, "BANK0/1"}, {17, "BANK0/1"}, {18, "BANK2/3"}, {19, ""}}},
      {4, {{16, "BANK0/1"}, {17, "BANK0/1"}, {18, "BANK2/3"}, {19, "BANK2/3"}, {20, ""}}},
  };
  for (const auto &r : rows) {
    // Built inside the loop so that its destructor empties the master list before the next row
    // sets up a different bank count.
    FlagChip chip(r.banks);
    EXPECT_STREQ(ptrflags_get(PF_ANYBANK)->pf_name, "ANYBANK");
    for (const auto &[id, name] : r.ids) {
      const ptr_flag *f = ptrflags_get(id);
      // An empty name marks an id that must have no entry. Where a name is expected, the pointer
      // is asserted first, since the next check reads through it.
      if (*name) {
        ASSERT_NE(f, nullptr) << r.banks << " " << id;
        EXPECT_STREQ(f->pf_name, name) << r.banks << " " << id;
      } else {
        EXPECT_EQ(f, nullptr) << r.banks << " " << id;
      }
    }
    ptrflags_initBanks(r.banks + 2); // a second set-up changes nothing
    // The highest id a set-up with two more banks would have filled. With 3 banks the offset is 4,
    // the fifth bank of a 5-bank list, so null shows that the first list still stands.
    EXPECT_EQ(ptrflags_get(PF_BANK0 + r.banks + 1), nullptr);
  }
}

TEST(OptimFlags, BankQueries) {
  {
    FlagChip chip(4);
    ptr_target *p = rec();
    ptr_addBank(p, 1);
    // Bank 1 was added but bank 0 is asked for: both map to the one flag named BANK0/1, so adding
    // either answers for both.
    EXPECT_TRUE(ptr_hasBank(p, 0));
    EXPECT_TRUE(ptr_anyBank(p));
    EXPECT_EQ(ptr_bankCount(p), 1u);
    ptr_addAllBanks(p);
    // Pairs are counted, not banks: 4 banks fold into BANK0/1 and BANK2/3, and the pair already
    // held is not counted twice.
    EXPECT_EQ(ptr_bankCount(p), 2u);
    ptr_target *a = rec(), *b = rec(), *c = rec();
    ptr_addFlag(a, PF_FAR);
    ptr_addBank(a, 0);
    ptr_addBank(b, 1);
    ptr_addBank(c, 2);
    // Banks 0 and 1 share a pair, and PF_FAR on one side alone does not spoil the match. Banks 1
    // and 2 lie in different pairs, so b and c fail.
    EXPECT_TRUE(ptr_flagsCompatible(a, b));
    EXPECT_FALSE(ptr_flagsCompatible(b, c));
  }
  {
    FlagChip chip(0);
    ptr_target *p = rec();
    ptr_addFlag(p, PF_FAR);
    // With no banks there is nothing to add, so the set still holds PF_FAR alone, as the last
    // check of this block confirms.
    ptr_addAllBanks(p);
    EXPECT_FALSE(ptr_anyBank(p));
    EXPECT_EQ(ptr_bankCount(p), 0u);
    EXPECT_TRUE(ptr_flagsCompatible(p, rec()));
    EXPECT_TRUE(ptr_isOnlyFlag(p, PF_FAR));
  }
}

TEST(OptimFlags, SetQueries) {
  FlagChip chip(2);
  ptr_target *empty = rec(), *null = rec(), *nullfar = rec(), *far = rec(), *ee = rec(),
             *eefar = rec();
  ptr_setFlag(null, PF_NULL);
  ptr_addFlag(nullfar, PF_NULL);
  ptr_addFlag(nullfar, PF_FAR);
  ptr_addFlag(far, PF_FAR);
  ptr_addFlag(ee, PF_EEPROM);
  ptr_addFlag(ee, PF_NULL);
  ptr_addFlag(eefar, PF_EEPROM);
  ptr_addFlag(eefar, PF_FAR);
  struct {
    ptr_target *p;
    // The columns are named for what a true answer means here, which the function names do not
    // suggest. ptr_isOnlyBank with PF_NULL is true once a flag besides PF_NULL is held;
    // ptr_flagsWithin is true once a flag outside the list is held. So {EEPROM, NULL} gives true
    // then false, and {EEPROM, FAR} gives true for both because of FAR.
    bool otherThanNull, outsideEeNullWarned, anyEeFunc;
  } const rows[] = {{empty, false, false, false}, {null, false, false, false},
                    {nullfar, true, true, false}, {far, true, true, false},
                    {ee, true, false, true},      {eefar, true, true, true}};
  for (const auto &r : rows) {
    EXPECT_EQ(ptr_isOnlyBank(r.p, PF_NULL), r.otherThanNull);
    EXPECT_EQ(ptr_flagsWithin(r.p, PF_EEPROM, PF_NULL, PF_WARNED, 0u), r.outsideEeNullWarned);
    // The set form answers alike and, being a query, keeps every flag.
    uint32_t held = ptrset_size(r.p->p_flags);
    EXPECT_EQ(flags_removev(r.p->p_flags, PF_EEPROM, PF_NULL, PF_WARNED, 0u),
              r.outsideEeNullWarned);
    EXPECT_EQ(ptrset_size(r.p->p_flags), held) << &r - rows;
    EXPECT_EQ(ptr_hasAnyFlags(r.p, PF_EEPROM, PF_FUNC, 0u), r.anyEeFunc) << &r - rows;
  }
  // The 0u ends the argument list, so this asks about no flags at all and is false even for a
  // non-empty set.
  EXPECT_FALSE(ptr_hasAnyFlags(far, 0u));
  ptr_target *cf = rec();
  ptr_addFlag(cf, PF_COMMON);
  ptr_addFlag(cf, PF_FAR);
  // Keeps the listed flags that the record also holds: {COMMON, FAR} against {COMMON, ANYBANK}
  // leaves {COMMON}. The result is a separate set that the caller frees.
  PtrSet *common = ptr_commonFlags(cf, PF_COMMON, PF_ANYBANK, 0u);
  EXPECT_TRUE(flags_isOnly(common, PF_COMMON));
  EXPECT_TRUE(ptr_hasFlag(cf, PF_FAR)); // the record is unchanged
  flags_free(common);
  ptr_addXFlags(cf, PF_ROMTARGET, PF_RAMTARGET, 0u);
  EXPECT_TRUE(ptr_hasXFlag(cf, PF_RAMTARGET));
  // The extra flags live in a set of their own, so a flag added there stays invisible to the plain
  // query.
  EXPECT_FALSE(ptr_hasFlag(cf, PF_RAMTARGET));
  ptr_clearFlags(cf);
  ptr_clearFlags(nullptr);
  EXPECT_FALSE(ptr_hasFlag(cf, PF_COMMON));
}

// RP0 is 0x100 and RP1 0x200 on the mid-range cores.
TEST(OptimTrack, SetForgetMerge) {
  // The tracker's state is global, so each test clears it before relying on what is known.
  bankTrackStart();
  EXPECT_FALSE(bankTrackKnown(0x100));
  bankTrackSet(0x100, 0x100);
  EXPECT_TRUE(bankTrackKnown(0x100));
  // A mask counts as known only if all its bits are. The value query instead drops unknown bits:
  // 0x300 reads as 0x100 while RP1 is unknown.
  EXPECT_FALSE(bankTrackKnown(0x300));
  EXPECT_EQ(bankTrackValue(0x300), 0x100u);
  bankTrackForget(0x100);
  EXPECT_FALSE(bankTrackKnown(0x100));
  EXPECT_EQ(bankTrackValue(0x100), 0u);
  EXPECT_TRUE(bankTrackUsed);
  // Each state is {known, values}. A merge keeps a bit known only if both sides know it and agree:
  // a and b share just 0x100, while a and c know 0x300 but differ in both bits, leaving 0.
  bank_state a{0x300, 0x100}, b{0x100, 0x100}, c{0x300, 0x200};
  EXPECT_EQ(bankTrackMerge(a, b).known, 0x100u);
  EXPECT_EQ(bankTrackMerge(a, c).known, 0u);
  EXPECT_EQ(bankTrackMerge(a, a).known, 0x300u);
  // The first state's values survive even where nothing is known any more, so values mean
  // something only under the known mask.
  EXPECT_EQ(bankTrackMerge(a, c).values, 0x100u);
}

// After a direct call: bits the callee leaves unchanged stay known, bits
// it returns known take its exit values, the rest become unknown.
TEST(OptimTrack, CallRule) {
  cgu_init();
  cgu_decls("[v _cal `(v 1 E ]\n");
  cg_symbol *callee = symLookup("_cal");
  ASSERT_NE(callee, nullptr);
  opt_sym *o = optSym(callee);
  o->unchanged = 0x200;
  o->exitK = 0x100;
  o->exitV = 0x100;
  cg_node *call = nodeNew();
  call->t_op = CALL;
  call->t_left = nodeId(callee);
  // Known afterwards is (known & unchanged) | exitK. Row one: 0x300 & 0x200 keeps RP1, and exitK
  // adds 0x100, giving 0x300. Row three: 0x400 & 0x200 is 0, so only the exit state's 0x100
  // remains.
  struct {
    uint64_t known, values, wantKnown, wantValue;
  } const rows[] = {
      {0x300, 0x200, 0x300, 0x300}, // RP1 kept, RP0 from the exit state
      {0x000, 0x000, 0x100, 0x100},
      {0x400, 0x400, 0x100, 0x100}, // a changed bit is lost
  };
  for (const auto &r : rows) {
    bankTrackStart();
    bankTrackSet(r.known, r.values);
    bankTrackCall(call);
    EXPECT_EQ(bankKnown, r.wantKnown);
    EXPECT_EQ(bankTrackValue(~0ull), r.wantValue);
  }
  treeFree(call);
}

TEST(OptimTrack, DepthString) {
  EXPECT_STREQ(depthString(3, true), "3");
  EXPECT_STREQ(depthString(DEPTH_UNKNOWN, true), "unknown (due to recursion)");
  EXPECT_STREQ(depthString(DEPTH_UNKNOWN, false), "?");
  EXPECT_EQ(depthAdd(2, 3), 5u);
  EXPECT_EQ(depthAdd(DEPTH_UNKNOWN, 3), DEPTH_UNKNOWN);
  // The plain 32-bit sum would wrap to 0x10 and pass for a shallow stack, so an overflowing sum
  // becomes unknown instead.
  EXPECT_EQ(depthAdd(0xfffffff0u, 0x20), DEPTH_UNKNOWN);
}

namespace {
// One symbol of an ordering row: its name and the keys the orderings
// read (zero where a row leaves them out).
struct OrderSym {
  const char *name;
  varspace *space;
  uint16_t offset;
  uint32_t size, reg, level, line, refs, serial;
  bool function;
  const char *file;
};

// The names of the row's symbols, sorted with cmp.
std::string sorted_names(const std::vector<OrderSym> &in, int (*cmp)(const void *, const void *)) {
  // Sized once up front, because the vector holds pointers into it and growth would move the
  // symbols.
  std::vector<cg_symbol> pool(in.size());
  Vector *v = vec_newDefault();
  for (size_t i = 0; i < in.size(); i++) {
    cg_symbol &s = pool[i];
    const OrderSym &o = in[i];
    s.s_basename = o.name;
    s.s_space = o.space;
    s.s_offset = o.offset;
    // The size key travels through the type; a function row then wraps that type, which is how the
    // globals ordering tells it from an object.
    s.s_type = typeForSizeArith(o.size, AR_UNSIGNED);
    if (o.function) s.s_type = typeDerive(s.s_type, T_FTN);
    s.s_reg = o.reg;
    s.s_level = o.level;
    s.s_line = o.line;
    s.s_refcount = o.refs;
    s.s_serial = o.serial;
    s.s_filename = o.file;
    vec_add(v, &s);
  }
  vec_sort(v, cmp);
  std::string out;
  for (uint32_t i = 0; i < vec_size(v); i++)
    out += std::string(i ? " " : "") + symGetName((cg_symbol *)vec_elementAt(v, i));
  vec_destroy(v);
  return out;
}
} // namespace

// The orderings of placed locals (placement lines), information-block
// locals and globals (debug records): each key decides only where the
// keys before it tie.
TEST(OptimOrder, LocalsAndGlobals) {
  cgu_init();
  varspace low{}, high{}, twin{};
  low.v_base = 0x20, low.v_serial = 1;
  high.v_base = 0xA0, high.v_serial = 2;
  // Same base as high, so only the space serial can separate the two.
  twin.v_base = 0xA0, twin.v_serial = 3;
  const struct {
    const char *what;
    int (*cmp)(const void *, const void *);
    std::vector<OrderSym> syms;
    const char *order;
  } rows[] = {
      {"placed: offset up, then '?' names, size up, serial up",
       cmpPlacedLocals,
       {{"c", &low, 2, 1, 0, 0, 0, 0, 1, false, ""},
        {"b", &low, 1, 2, 0, 0, 0, 0, 2, false, ""},
        {"?a", &low, 1, 2, 0, 0, 0, 0, 3, false, ""},
        {"d", &low, 1, 1, 0, 0, 0, 0, 5, false, ""},
        {"e", &low, 1, 1, 0, 0, 0, 0, 4, false, ""}},
       "?a e d b c"},
      {"placed: other spaces by base down, then space serial down",
       cmpPlacedLocals,
       {{"l", &low, 0, 1, 0, 0, 0, 0, 1, false, ""},
        {"h", &high, 9, 1, 0, 0, 0, 0, 2, false, ""},
        {"t", &twin, 9, 1, 0, 0, 0, 0, 3, false, ""}},
       "t h l"},
      {"information: register, level, line, size, references, serial, all down",
       cmpLocalsForInfo,
       {{"a", nullptr, 0, 1, 0, 1, 5, 1, 1, false, ""},
        {"b", nullptr, 0, 1, 0, 1, 5, 1, 2, false, ""},
        {"c", nullptr, 0, 1, 0, 1, 5, 2, 0, false, ""},
        {"d", nullptr, 0, 2, 0, 1, 5, 0, 0, false, ""},
        {"e", nullptr, 0, 1, 0, 1, 6, 0, 0, false, ""},
        {"f", nullptr, 0, 1, 0, 2, 1, 0, 0, false, ""},
        {"w", nullptr, 0, 1, 1, 0, 0, 0, 0, false, ""}},
       "w f e d c b a"},
      {"globals: objects first, then file, line, serial up",
       cmpGlobalsForDebug,
       {{"fn", nullptr, 0, 1, 0, 0, 1, 0, 1, true, "a.c"},
        {"y", nullptr, 0, 1, 0, 0, 3, 0, 4, false, "a.c"},
        {"x", nullptr, 0, 1, 0, 0, 3, 0, 2, false, "a.c"},
        {"z", nullptr, 0, 1, 0, 0, 1, 0, 3, false, "b.c"},
        {"w", nullptr, 0, 1, 0, 0, 2, 0, 5, false, "a.c"}},
       "w x y z fn"},
  };
  for (const auto &row : rows)
    EXPECT_EQ(sorted_names(row.syms, row.cmp), row.order) << row.what;
}

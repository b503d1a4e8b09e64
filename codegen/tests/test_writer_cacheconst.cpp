// Constant caching: the mode from the options and program features, the
// move of a const object into initialised RAM with its metadata record,
// and the auto mode's cost check (a plain mid-range core's 4-byte object
// of five candidates is cached with 10 uses, not 9).
#include "alert.h"
#include "cacheconst.h"
#include "cg.h"
#include "fold.h"
#include "metadata.h"
#include "node.h"
#include "options.h"
#include "reader.h"
#include "space.h"
#include "strcache.h"
#include "support/writer_driver.h"
#include "sym.h"
#include <gtest/gtest.h>

namespace {
cg_symbol *sym(const char *n) {
  return symLookup(cache_string(n));
}

// Stand-ins of the space module's placement of one object: every object
// goes to BANK0; the list move only counts.
int moved;
varspace *toBank0(cg_symbol *) {
  return spaceByName("BANK0");
}
void countMove(cg_symbol *) {
  moved++;
}

// Five 4-byte const objects; main reads _k0 `uses` times.
void program(const std::vector<std::string> &opts, uint32_t uses) {
  wd_messages().clear();
  wd_setup(wd_chip("K14M1", opts), nullptr);
  wd_listen();
  std::string p = "\"1 t.c\n";
  for (int i = 0; i < 5; i++)
    p += "[v _k" + std::to_string(i) + " `Cul 1 E ]\n[i _k" + std::to_string(i) + " -> " +
         std::to_string(i + 1) + " `ul ]\n";
  p += "[v _main `(v 1 E ]\n{\n[e :U _main ]\n[e :UE 1 ]\n}\n";
  wd_read(p);
  wd_place();
  for (int i = 0; i < 5; i++)
    sym(("_k" + std::to_string(i)).c_str())->s_refcount = 1;
  cg_symbol *m = sym("_main");
  m->s_func->f_trees = vec_newDefault();
  for (uint32_t i = 0; i < uses; i++)
    vec_add(m->s_func->f_trees, nodeId(sym("_k0")));
  cacheconst_hook = {toBank0, countMove};
  moved = 0;
}

Vector *functions() {
  Vector *v = vec_newDefault();
  vec_add(v, sym("_main"));
  return v;
}
} // namespace

TEST(WriterCacheConst, Modes) {
  struct Case {
    std::vector<std::string> opts;
    uint32_t mode;
  } cases[] = {
      {{"--cacheconst=on"}, 0},        // optimisation level 1
      {{"-O9", "--cacheconst=on"}, 0}, // neither speed nor space
      {{"-Og9s", "-MSPEEDOPT", "--cacheconst=off"}, 0},
      {{"-Og9s", "-MSPEEDOPT", "--cacheconst=on"}, 2},
      {{"-Og9s", "-MSPEEDOPT", "--cacheconst=auto"}, 2}, // speed: no cost check
      {{"-Og9s", "--cacheconst=auto"}, 1},               // space only: cost-checked
      {{"-Og9s", "--cacheconst=auto", "--cacheconst=on"}, 3},
  };
  for (const Case &c : cases) {
    program(c.opts, 0);
    EXPECT_EQ(cacheconst_enabled(nullptr), c.mode) << c.opts.back();
  }
  // Auto mode is off for a program with a heap or a reentrant function.
  program({"-Og9s", "--cacheconst=auto"}, 0);
  Metadata *md = md_new();
  md_setGenAttr(md, "any_heap___", 1);
  EXPECT_EQ(cacheconst_enabled(md), 0u);
  md_destroy(md);
}

// On: every cacheable const object moves, with a metadata record of flags
// 0x1001.
TEST(WriterCacheConst, OnMovesConstObjectsToRam) {
  program({"-Og9s", "-MSPEEDOPT", "--cacheconst=on"}, 1);
  Metadata *md = md_new();
  Vector *changed = vec_newDefault();
  EXPECT_EQ(cacheconst_alloc(md, functions(), changed), 20u);
  EXPECT_EQ(moved, 5);
  EXPECT_EQ(vec_size(changed), 5u);
  cg_symbol *k = sym("_k0");
  EXPECT_TRUE(k->s_flags & SF_CACHED);
  EXPECT_EQ(k->s_space, spaceByName("BANK0"));
  ASSERT_EQ(md_symbolCount(md), 5u);
  for (uint32_t i = 0; i < 5; i++)
    EXPECT_EQ(md_sym_getFlags(md_symbolAt(md, i)), 0x1001u);
  // A cached object is never considered again.
  EXPECT_FALSE(constCacheable(k));
  md_destroy(md);
}

TEST(WriterCacheConst, AutoModeCachesWithTenUsesNotNine) {
  for (uint32_t uses : {9u, 10u}) {
    program({"-Og9s", "--cacheconst=auto"}, uses);
    EXPECT_EQ(cacheInitCost(sym("_k0")), 33u);
    cacheconst_alloc(nullptr, functions(), nullptr);
    EXPECT_EQ((sym("_k0")->s_flags & SF_CACHED) != 0, uses == 10) << uses;
    // Once BANK0 is accepted the later objects need no check.
    EXPECT_EQ((sym("_k4")->s_flags & SF_CACHED) != 0, uses == 10) << uses;
  }
}

// Volatile use, an absolute address, no references: never moved.
TEST(WriterCacheConst, ObjectsNeverCached) {
  program({"-Og9s", "-MSPEEDOPT", "--cacheconst=on"}, 0);
  sym("_k1")->s_track |= TR_VOLUSE;
  sym("_k2")->s_flags |= SF_ABSADDR;
  sym("_k3")->s_refcount = 0;
  cacheconst_alloc(nullptr, functions(), nullptr);
  EXPECT_TRUE(sym("_k0")->s_flags & SF_CACHED);
  for (const char *n : {"_k1", "_k2", "_k3"})
    EXPECT_FALSE(sym(n)->s_flags & SF_CACHED) << n;
  // Without the space module's placement nothing moves.
  program({"-Og9s", "-MSPEEDOPT", "--cacheconst=on"}, 0);
  cacheconst_hook = {};
  EXPECT_EQ(cacheconst_alloc(nullptr, functions(), nullptr), 0u);
}

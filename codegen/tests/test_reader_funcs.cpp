// Function records of the reader: signature values, the parameter layout
// (also of reentrant functions), reentrancy marking, parameter sizes per
// call, temporaries, absolute functions, profiling, register annotations,
// level copies, function-type copies and the moves between the
// initialisation lists.
#include "cacheconst.h"
#include "cgunit.h"
#include "code.h"
#include "options.h"
#include "ptrgraph.h"
#include "reg.h"
#include "space.h"
#include "strcache.h"
#include <cstdio>
#include <cstring>
#include <string>

namespace {
cg_symbol *sym(const char *name) {
  return symLookup(cache_string(name));
}

// Reads a function definition with the given class word, parameters and
// no statements; returns the function.
cg_symbol *define(const char *name, const char *type, const char *classWord,
                  const std::vector<std::string> &params) {
  std::string p = "\"1 f.c\n[v " + std::string(name) + " `" + type + " 1 " + classWord + " ]\n{\n";
  for (size_t i = 0; i < params.size(); i++)
    p += "[v " + std::string(name) + "p" + std::to_string(i) + " `" + params[i] + " 1 P" +
         std::to_string(i) + " ]\n";
  p += "[e :U " + std::string(name) + " ]\n[e :UE 1 ]\n}\n";
  cgu_decls(p);
  return sym(name);
}

cg_symbol *param(cg_symbol *fn, uint32_t i) {
  return (cg_symbol *)vec_elementAt(fn->s_paramlist, i);
}

std::string offsets(cg_symbol *fn) {
  std::string out;
  for (uint32_t i = 0; i < vec_size(fn->s_paramlist); i++) {
    cg_symbol *p = param(fn, i);
    out += p->s_paroff < 0            ? std::string("W")
           : (fn->s_track & TR_STACK) ? std::to_string((int16_t)p->s_offset)
                                      : std::to_string(p->s_paroff);
    out += " ";
  }
  return out;
}
} // namespace

struct SignatRow {
  const char *name, *type, *classWord;
  bool autostatic;
  uint32_t value;
};

class FuncSignat : public ::testing::TestWithParam<SignatRow> {};

// A function type has no arithmetic class of its own, so the class bits
// read 3; the size is the return value's.
TEST_P(FuncSignat, Value) {
  const SignatRow &r = GetParam();
  cgu_init();
  uint32_t saved = cg_opt.condWord;
  if (r.autostatic) cg_opt.condWord |= COND_AUTOSTATIC;
  cgu_decls(std::string("[v ") + r.name + " `" + r.type + " 0 " + r.classWord + " ]\n");
  ASSERT_NE(sym(r.name), nullptr);
  EXPECT_EQ(funcSignat(sym(r.name)), r.value);
  cg_opt.condWord = saved;
}

INSTANTIATE_TEST_SUITE_P(
    Table, FuncSignat,
    ::testing::Values(SignatRow{"_sg1", "(uc", "E", false, 1 | 3 << 3},
                      SignatRow{"_sg2", "(l", "E`uc", false, 4 | 3 << 3},
                      // The 'f' mark counts only with a non-zero attribute byte.
                      SignatRow{"_sg4", "(uc", "Ef3`uc", false, 1 | 3 << 3 | 1 << 5 | 3 << 12},
                      SignatRow{"_sg5", "(uc", "Ef`uc", false, 1 | 3 << 3},
                      SignatRow{"_sg6", "(uc", "Ev`uc", true, 1 | 3 << 3 | 1 << 6 | 1 << 9},
                      SignatRow{"_sg7", "(uc", "Ev`uc", false, 1 | 3 << 3},
                      SignatRow{"_sg8", "N(uc", "E", false, 1 | 3 << 3 | 1 << 7},
                      SignatRow{"_sg9", "F(i", "E", false, 2 | 3 << 3 | 1 << 8},
                      SignatRow{"_sga", "W(uc", "E", false, 1 | 3 << 3 | 1 << 10}),
    [](const auto &info) { return std::string(info.param.name + 1); });

struct LayoutRow {
  const char *name, *classWord;
  std::vector<std::string> params;
  bool reentrant;
  const char *offsets;
  uint32_t bytes;
};

class ParamLayout : public ::testing::TestWithParam<LayoutRow> {};

TEST_P(ParamLayout, Offsets) {
  const LayoutRow &r = GetParam();
  cgu_init();
  std::string cw = r.classWord;
  for (const std::string &p : r.params)
    cw += "`" + p;
  cg_symbol *fn = define(r.name, "(v", cw.c_str(), r.params);
  ASSERT_NE(fn, nullptr);
  if (r.reentrant) EXPECT_TRUE(markCalledFunc(fn));
  EXPECT_EQ(funcUsedRegs(fn), r.bytes);
  EXPECT_EQ(offsets(fn), r.offsets);
  EXPECT_EQ(fn->s_parbytes, r.bytes);
  // A parameter arriving in W has it as its register, and W is in the
  // function's entry register set; the others arrive in memory.
  bool inW = std::string(r.offsets).find('W') != std::string::npos;
  EXPECT_EQ(fn->s_entryregs && bitset_contains(fn->s_entryregs, REG_WREG), inW);
  for (uint32_t i = 0; i < vec_size(fn->s_paramlist); i++)
    EXPECT_EQ(param(fn, i)->s_reg, param(fn, i)->s_paroff < 0 ? (uint32_t)REG_WREG : 0u) << i;
}

INSTANTIATE_TEST_SUITE_P(Table, ParamLayout,
                         ::testing::Values(LayoutRow{"_pl1", "E", {"uc", "uc"}, false, "W 0 ", 1},
                                           LayoutRow{"_pl2", "E", {"i", "uc"}, false, "0 2 ", 3},
                                           LayoutRow{"_pl3", "E", {}, false, "", 0},
                                           // Reentrant: offsets count down from the frame's base.
                                           LayoutRow{"_pl4", "E", {"uc", "uc"}, true, "W -1 ", 1},
                                           LayoutRow{"_pl5", "E", {"i", "uc"}, true, "-2 -3 ", 3},
                                           // Variadic without a return value in memory: from -1,
                                           // and the first byte parameter no longer arrives in W.
                                           LayoutRow{"_pl6", "Ev", {"i"}, true, "-3 ", 2},
                                           LayoutRow{"_pl7", "Ev", {"uc"}, true, "-2 ", 1}),
                         [](const auto &info) { return std::string(info.param.name + 1); });

// The parameters of a non-reentrant function take the parameter area's
// space and lie at the area's offset plus their position.
TEST(ParamLayout, AreaOffsets) {
  cgu_init();
  cg_symbol *fn = define("_pla", "(v", "E`i`uc", {"i", "uc"});
  cg_symbol *area = paramAreaSym(fn);
  area->s_offset = 0x10;
  fn->s_argfudge = 1;
  paramsMovedFuncs = vec_newDefault();
  funcUsedRegs(fn);
  EXPECT_EQ(param(fn, 0)->s_offset, 0x11u);
  EXPECT_EQ(param(fn, 1)->s_offset, 0x13u);
  EXPECT_EQ(param(fn, 1)->s_space, area->s_space);
  paramsMovedFuncs = nullptr;
}

TEST(Reentrancy, MarksFrameOnce) {
  cgu_init();
  cg_symbol *fn = define("_rm1", "(v", "E`i", {"i"});
  func_reentSeen = false;
  EXPECT_TRUE(markCalledFunc(fn));
  EXPECT_TRUE(func_reentSeen);
  EXPECT_TRUE(fn->s_track & TR_STACK);
  EXPECT_TRUE(param(fn, 0)->s_track & TR_STACK);
  EXPECT_STREQ(param(fn, 0)->s_space->v_name, "STACK");
  EXPECT_FALSE(markCalledFunc(fn));
  // Reached again through a cycle: recursive as well, once.
  EXPECT_TRUE(markReachedFunc(fn));
  EXPECT_EQ(fn->s_track & 0x80004000ull, 0x80004000ull);
  EXPECT_FALSE(markReachedFunc(fn));
}

TEST(Reentrancy, LeavesBuiltinsAndGivenAreas) {
  cgu_init();
  cg_symbol *a = define("_rm2", "(v", "E", {});
  cg_symbol *b = define("_rm3", "(v", "E", {});
  a->s_track |= TR_BUILTIN;
  b->s_flags |= 0x100000;
  func_reentSeen = false;
  EXPECT_FALSE(markCalledFunc(a));
  EXPECT_FALSE(markReachedFunc(b));
  EXPECT_FALSE(func_reentSeen);
  EXPECT_FALSE((a->s_track | b->s_track) & TR_STACK);
}

TEST(Reentrancy, MinqcgFunctionSetsTheModeBit) {
  cgu_init();
  cg_symbol *fn = define("_rm4", "A(v", "E", {});
  uint32_t saved = cg_opt.minqcg;
  cg_opt.minqcg = 0;
  func_minqcgSeen = false;
  markCalledFunc(fn);
  EXPECT_TRUE(func_minqcgSeen);
  EXPECT_EQ(cg_opt.minqcg, 1u);
  cg_opt.minqcg = saved;
}

// Parameter sizes recorded per call.
TEST(Parsize, FixedArguments) {
  cgu_init();
  cg_symbol *f = define("_ps1", "(v", "E`i`i", {"i", "i"});
  cg_symbol *g = define("_ps2", "(v", "E`i`i", {"i", "i"});
  symSetParsize(f, 2, false);
  symSetParsize(f, 4, false);
  EXPECT_EQ(f->s_parsize, 4u);
  EXPECT_EQ(f->s_parmin, 4);
  symSetParsize(g, 4, false);
  symSetParsize(g, 2, false);
  EXPECT_EQ(g->s_parsize, 4u);
  EXPECT_EQ(g->s_parmin, 2);
  // The value of ":=" passes twice its bytes; none records nothing.
  cg_symbol *h = define("_ps3", "(v", "E`i", {"i"});
  symSetParsize(h, 0, true);
  EXPECT_EQ(h->s_parmin, -1);
  symSetParsize(h, 3, true);
  EXPECT_EQ(h->s_parsize, 6u);
  EXPECT_EQ(h->s_parmin, 6);
}

TEST(Parsize, VariadicQueuedDuringAllocation) {
  cgu_init();
  cg_symbol *f = define("_ps4", "(v", "Ev`i", {"i"});
  symSetParsize(f, 4, false);
  allocPass = 1;
  rebuildSet = nullptr;
  symSetParsize(f, 6, false); // more bytes: the size only
  EXPECT_EQ(f->s_parsize, 6u);
  EXPECT_EQ(f->s_parmin, 4);
  EXPECT_EQ(rebuildSet, nullptr);
  symSetParsize(f, 2, false); // fewer fixed bytes: rebuilt
  EXPECT_EQ(f->s_parmin, 2);
  ASSERT_NE(rebuildSet, nullptr);
  EXPECT_TRUE(ptrset_contains(rebuildSet, f));
  allocPass = 0;
  rebuildSet = nullptr;
}

// The rewrite of a tree records each direct call's parameter bytes: a
// byte parameter arriving in W takes none, declared parameters their
// types' sizes, variable arguments their own; the value of ":=" records
// twice its bytes.
TEST(Parsize, RecordedFromDirectCalls) {
  cgu_init();
  cgu_decls("[v _pca `uc 1 E ]\n[v _pcb `i 1 E ]\n[v _pcl `l 1 E ]\n[v _pcx `i 1 E ]\n");
  struct Row {
    const char *name, *type, *cls;
    std::vector<std::string> params;
    const char *call;
    uint32_t parcur, parsize;
  } rows[] = {
      {"_pc1", "(v", "E`uc`i", {"uc", "i"}, "( _pc1 , (. _pca (. _pcb", 2, 2},
      {"_pc2", "(v", "E`i`i", {"i", "i"}, "( _pc2 , (. _pcb (. _pcb", 4, 4},
      {"_pc3", "(v", "Ev`i", {"i"}, "( _pc3 , (. _pcb (. _pcl", 6, 6},
      {"_pc4", "(i", "E`i", {"i"}, ":= _pcx ( _pc4 (. _pcb", 2, 4},
  };
  for (const Row &r : rows) {
    cg_symbol *f = define(r.name, r.type, r.cls, r.params);
    cgu_tree(r.call);
    EXPECT_EQ(f->s_parcur, r.parcur) << r.call;
    EXPECT_EQ(f->s_parsize, r.parsize) << r.call;
  }
}

// Temporaries are reused per statement by number.
TEST(Temporaries, ReusedByNumber) {
  cgu_init();
  cg_symbol *fn = define("_tm1", "(v", "E", {});
  cg_node *n = nodeNewType(typeBasic("b"));
  funcTempCounter = 0;
  cg_symbol *t0 = funcTemp(fn, n);
  cg_symbol *t1 = funcTemp(fn, n);
  EXPECT_NE(t0, t1);
  EXPECT_EQ(std::string(t0->s_basename), "_tm1$" + std::to_string(t0->s_serial));
  EXPECT_STREQ(typeString(t0->s_type), "uc");
  EXPECT_EQ(t0->s_owner, fn);
  EXPECT_EQ(t0->s_storage, (uint32_t)ST_AUTO);
  funcTempCounter = 0;
  cg_node *w = nodeNewType(typeBasic("ui"));
  EXPECT_EQ(funcTemp(fn, w), t0);
  EXPECT_STREQ(typeString(t0->s_type), "ui");
  EXPECT_EQ(vec_size(fn->s_locals), 2u);
  EXPECT_EQ(fn->s_temps, nullptr);
  cg_symbol *k = funcNewTemp(fn, w, true);
  ASSERT_NE(fn->s_temps, nullptr);
  EXPECT_EQ(vec_indexOf(fn->s_temps, k), 0);
  nodeFree(n);
  nodeFree(w);
}

TEST(Temporaries, ReentrantOnTheStack) {
  cgu_init();
  cg_symbol *fn = define("_tm2", "(v", "E", {});
  markCalledFunc(fn);
  cg_node *n = nodeNewType(typeBasic("uc"));
  cg_symbol *t = funcNewTemp(fn, n, false);
  EXPECT_STREQ(t->s_space->v_name, "STACK");
  nodeFree(n);
}

TEST(AbsoluteFunctions, OnePerAddress) {
  cgu_init();
  cgu_decls("[v _af1 `*(uc 1 E ]\n[v _af2 `*(i 1 E ]\n");
  cg_type *t1 = typeSub(sym("_af1")->s_type), *t2 = typeSub(sym("_af2")->s_type);
  cg_symbol *a = absFuncSym(0x100, t1);
  EXPECT_STREQ(a->s_basename, "Absolute function");
  EXPECT_EQ(a->s_absaddr, 0x100u);
  EXPECT_TRUE(a->s_flags & SF_ABSADDR);
  EXPECT_EQ(a->s_type, t1);
  EXPECT_EQ(absFuncSym(0x100, t1), a);
  EXPECT_NE(absFuncSym(0x200, t1), a);
  // Address 0 stands for every pointer without targets: no conflict.
  cg_symbol *z = absFuncSym(0, t1);
  EXPECT_EQ(absFuncSym(0, t2), z);
  EXPECT_EXIT(absFuncSym(0x100, t2), ::testing::ExitedWithCode(1), "");
}

TEST(AbsoluteFunctions, ArraySymbol) {
  cgu_init();
  cg_symbol *s = symNewAbsArray("__Lnull", Q_CONST, 4, 0x40);
  EXPECT_EQ(typeSize(s->s_type), 4u);
  EXPECT_TRUE(typeQuals(s->s_type) & Q_CONST);
  EXPECT_EQ(typeSize(typeSub(s->s_type)), 1u);
  EXPECT_EQ(s->s_storage, (uint32_t)ST_GLOBAL);
  EXPECT_TRUE(s->s_flags & SF_INTERNAL);
  EXPECT_EQ(s->s_flags & (SF_ABSADDR | 0x100000), SF_ABSADDR | 0x100000);
}

TEST(Profiling, NeedsTheOptionAndAStackLevel) {
  cgu_init();
  cg_symbol *fn = define("_pf1", "(v", "E", {});
  uint32_t saved = cg_opt.runtimeFlags;
  cgu_messages().clear();
  cg_opt.runtimeFlags &= ~(uint32_t)RT_FLP;
  fn->s_flags |= SF_PROFILED;
  EXPECT_FALSE(funcCanProfile(fn, true));
  EXPECT_FALSE(fn->s_flags & SF_PROFILED);
  EXPECT_EQ(cgu_numbers(), "");
  // No hardware-stack level is known to be free here.
  cg_opt.runtimeFlags |= RT_FLP;
  EXPECT_FALSE(funcCanProfile(fn, false));
  EXPECT_EQ(cgu_numbers(), "");
  EXPECT_FALSE(funcCanProfile(fn, true));
  EXPECT_FALSE(funcCanProfile(fn, true));
  EXPECT_EQ(cgu_numbers(), "(1461)");
  cgu_messages().clear();
  cg_opt.runtimeFlags = saved;
}

TEST(RegisterNotes, LoadAndStore) {
  cgu_init();
  cgu_decls("[v _rn1 `uc 1 E ]\n");
  cg_symbol *s = sym("_rn1");
  FILE *out = tmpfile();
  asm_setSink(out, "notes");
  bool savedS = cg_opt.asmComments;
  cg_opt.asmComments = true;
  s->s_track |= TR_KNOWN;
  s->s_trackval = REG_WREG;
  cg_node *e = regLoaded(s, REG_WREG);
  EXPECT_EQ(e->t_op, (uint32_t)EMPTY);
  treeFree(e);
  cg_node *l = regLoaded(s, REG_FSR0L);
  EXPECT_EQ(l->t_op, (uint32_t)ASSIGN);
  EXPECT_EQ(l->t_left->t_op, (uint32_t)REG);
  EXPECT_EQ(l->t_right->t_op, (uint32_t)ID);
  treeFree(l);
  cg_node *st = regStored(s, REG_WREG);
  EXPECT_EQ(st->t_left->t_op, (uint32_t)ID);
  EXPECT_EQ(st->t_right->t_op, (uint32_t)REG);
  EXPECT_TRUE(s->s_track & 0x100000000ull);
  treeFree(st);
  asm_flush();
  rewind(out);
  char buf[512] = {0};
  size_t n = fread(buf, 1, sizeof buf - 1, out);
  buf[n] = 0;
  std::string text = buf;
  EXPECT_NE(text.find("; _rn1 loaded to " + std::string(reg_regName(REG_FSR0L))), std::string::npos)
      << text;
  EXPECT_NE(text.find(";_rn1 stored from " + std::string(reg_regName(REG_WREG))), std::string::npos)
      << text;
  EXPECT_EQ(text.find("loaded to " + std::string(reg_regName(REG_WREG))), std::string::npos);
  cg_opt.asmComments = savedS;
  asm_setSink(nullptr, nullptr);
  fclose(out);
}

TEST(LevelCopies, OnlyAfterCompletion) {
  cgu_init();
  cg_symbol *fn = define("_lc1", "(v", "E", {});
  cg_symbol *copy = define("_lc2", "(v", "E", {});
  fn->s_dupgroup = vec_newDefault();
  vec_add(fn->s_dupgroup, fn);
  vec_add(fn->s_dupgroup, copy);
  EXPECT_EQ(symForLevel(fn, 2), fn);
  bool saved = pointGraphCompleted;
  pointGraphCompleted = true;
  EXPECT_EQ(symForLevel(fn, 2), copy);
  EXPECT_EQ(symForLevel(fn, 6), copy); // the lowest level of the mask
  EXPECT_EQ(symForLevel(fn, 1), fn);
  EXPECT_EQ(symForLevel(fn, 4), fn);
  EXPECT_EQ(symForLevel(copy, 2), copy);
  pointGraphCompleted = saved;
}

TEST(TypeCloneFtn, KeepsParametersCopiesRecords) {
  cgu_init();
  cgu_decls("[v _tc1 `(*(uc 0 E`i`uc ]\n");
  cg_type *t = sym("_tc1")->s_type;
  cg_type *c = typeCloneFtn(t);
  EXPECT_NE(c, t);
  EXPECT_EQ(c->t_members, t->t_members);
  // The records down the return type are copies; parameters stay shared.
  EXPECT_NE(c->t_sub, t->t_sub);
  EXPECT_NE(typeSub(c->t_sub), typeSub(t->t_sub));
  EXPECT_EQ(typeSub(c->t_sub)->t_members, typeSub(t->t_sub)->t_members);
  EXPECT_EQ(typeSub(typeSub(c->t_sub)), typeSub(typeSub(t->t_sub)));
  EXPECT_STREQ(typeString(c), typeString(t));
  EXPECT_TRUE(typeEqual(c, t, true));
  EXPECT_EQ(typeSize(c), typeSize(t));
}

// The lists the start-up code reads: a cached const object moves from
// the const list to the data list; the start-of-main scan moves cleared
// objects to the persistent list.
TEST(InitLists, Moves) {
  cgu_init();
  cgu_decls("[v _il1 `Cuc 1 E ]\n[i _il1 -> 3 `uc ]\n[v _il2 `uc 1 E ]\n");
  cg_symbol *c = sym("_il1"), *b = sym("_il2");
  Vector *list = vec_newDefault();
  vec_add(list, c);
  vec_add(list, b);
  placeVariables(list);
  vec_destroy(list);
  ASSERT_EQ(symInitList(c), IL_CONST);
  ASSERT_NE(cacheconst_hook.placeVariable, nullptr);
  ASSERT_NE(cacheconst_hook.moveToData, nullptr);
  varspace *v = cacheconst_hook.placeVariable(c);
  ASSERT_NE(v, nullptr);
  EXPECT_EQ(v->v_space, 1);
  EXPECT_EQ(symInitList(c), IL_CONST); // asking moves nothing
  cacheconst_hook.moveToData(c);
  EXPECT_EQ(symInitList(c), IL_DATA);
  EXPECT_LT(vec_indexOf(constList(), c), 0);
  EXPECT_GE(vec_indexOf(dataList(), c), 0);
  symSetInitList(b, IL_NV);
  EXPECT_EQ(symInitList(b), IL_NV);
  EXPECT_LT(vec_indexOf(bssList(), b), 0);
  EXPECT_GE(vec_indexOf(persistList(), b), 0);
  symSetInitList(b, IL_NONE);
  EXPECT_EQ(symInitList(b), IL_NONE);
  EXPECT_LT(vec_indexOf(persistList(), b), 0);
}

// Declaring a heap function is a program feature; an object of such a
// name is not.
TEST(DeclFeatures, HeapFunctions) {
  cgu_init();
  func_heapSeen = false;
  cgu_decls("[v _calloc `uc 1 E ]\n");
  EXPECT_FALSE(func_heapSeen);
  cgu_decls("[v _free `(v 0 E`*v ]\n");
  EXPECT_TRUE(func_heapSeen);
}

namespace {
// One expression read, folded and rewritten as the reader does.
cg_node *rewritten(const std::string &text) {
  pc_stream s = cgu_stream(text);
  Vector *seq = vec_newDefault();
  if (!readExpr(&s, seq)) return nullptr;
  return treeRewrite(foldTree(treeFromSeq(seq)));
}
} // namespace

// Argument placement: each argument of a direct call becomes one
// placement of the CALLARGS list, last argument first; a first byte
// parameter is loaded into W, the others are stored into their
// parameters, variable arguments into the parameter area at the running
// offset, or, for a reentrant callee, pushed; a ";" in the list runs
// before the call; a call without arguments gets an empty list.
TEST(ArgPlacement, PlacementsLastArgumentFirst) {
  cgu_init();
  cgu_decls("[v _pga `uc 1 E ]\n[v _pgb `i 1 E ]\n[v _pgl `l 1 E ]\n");
  struct Row {
    const char *name, *type, *cls;
    std::vector<std::string> params;
    const char *call;
    const char *root;                // the statement after placement
    std::vector<std::string> placed; // the CALLARGS list
    uint32_t parcur;
  } rows[] = {
      {"_pl1",
       "(v",
       "E`uc`i",
       {"uc", "i"},
       "( _pl1 , (. _pga (. + _pgb -> 1 `i",
       "(`v _pl1`(v CALLARGS`v ..`v",
       {"=`i pl1@pl1p1`i +`i _pgb`i 1`i", "=`uc REG`uc _pga`uc"},
       2},
      {"_pl2",
       "(v",
       "E`i`i",
       {"i", "i"},
       "( _pl2 , (. _pgb (. _pgb",
       "(`v _pl2`(v CALLARGS`v ..`v",
       {"=`i pl2@pl2p1`i _pgb`i", "=`i pl2@pl2p0`i _pgb`i"},
       4},
      {"_pl3",
       "(v",
       "Ev`i",
       {"i"},
       "( _pl3 , (. _pgb (. _pgl",
       "(`v _pl3`(v CALLARGS`v ..`v",
       {"=`l *U`l +{?_pl3}`*v &U{?_pl3}`*v ?_pl3`v 2`l _pgl`l", "=`i pl3@pl3p0`i _pgb`i"},
       6},
      {"_pl4",
       "(uc",
       "E`uc",
       {"uc"},
       "( _pl4 (. = _pga -> 3 `uc",
       "(`uc _pl4`(uc CALLARGS`v ..`v",
       {"=`uc REG`uc =`uc _pga`uc 3`uc"},
       0},
      {"_pl5",
       "(v",
       "E`uc",
       {"uc"},
       "( _pl5 (. ; = _pgb -> 1 `i _pga",
       ";`v =`i _pgb`i 1`i (`v _pl5`(v CALLARGS`v ..`v",
       {"=`uc REG`uc _pga`uc"},
       0},
      // No arguments: an empty list, so that the rules of placed calls
      // return results of every width.
      {"_pl7", "(i", "E", {}, "( _pl7 ..", "(`i _pl7`(i CALLARGS`v ..`v", {}, 0},
      // A reentrant callee's arguments are pushed, each of its
      // parameter's type (a variable argument of its own); a first byte
      // parameter still arrives in W.
      {"_pl6",
       "R(v",
       "E`i`uc",
       {"i", "uc"},
       "( _pl6 , (. _pga (. _pga",
       "(`v _pl6`R(v CALLARGS`v ..`v",
       {"Push`uc _pga`uc", "Push`i ->`i _pga`uc 'i"},
       3},
      {"_pl8",
       "R(v",
       "Ev`i",
       {"i"},
       "( _pl8 , (. _pgb (. _pgl",
       "(`v _pl8`R(v CALLARGS`v ..`v",
       {"Push`l _pgl`l", "Push`i _pgb`i"},
       6},
      {"_pl9",
       "R(v",
       "E`uc`i",
       {"uc", "i"},
       "( _pl9 , (. _pga (. _pgb",
       "(`v _pl9`R(v CALLARGS`v ..`v",
       {"Push`i _pgb`i", "=`uc REG`uc _pga`uc"},
       2},
      {"_pla", "R(v", "E", {}, "( _pla ..", "(`v _pla`R(v CALLARGS`v ..`v", {}, 0},
  };
  for (const Row &r : rows) {
    cg_symbol *f = define(r.name, r.type, r.cls, r.params);
    cg_node *t = rewritten(r.call);
    ASSERT_NE(t, nullptr) << r.call;
    cg_node *root = t;
    ASSERT_TRUE(treePlaceArgs(t)) << r.call;
    EXPECT_EQ(t, root) << r.call; // the statement keeps its root node
    EXPECT_STREQ(dumpTreeText(t), r.root) << r.call;
    cg_node *call = t->t_op == OP_SEQ ? t->t_right : t;
    ASSERT_EQ(call->t_op, CALL);
    cg_node *args = call->t_right;
    ASSERT_EQ(args->t_op, CALLARGS);
    EXPECT_EQ(args->t_funptr, f);
    std::vector<std::string> placed;
    for (uint32_t i = 0; i < vec_size(args->t_args); i++)
      placed.push_back(dumpTreeText((cg_node *)vec_elementAt(args->t_args, i)));
    EXPECT_EQ(placed, r.placed) << r.call;
    EXPECT_EQ(f->s_parcur, r.parcur) << r.call;
    EXPECT_FALSE(treePlaceArgs(t)) << r.call; // placed once
    treeFree(t);
  }
}

// The use-before-set check: an auto named in its function's statements
// that no plain assignment stores gives 1257 once; assigned anywhere (even
// after the read, or an array through its address), a parameter, a
// struct, an auto a pointer may reach and a function read from a library
// give nothing.
TEST(UnsetLocals, WarnedOncePerAutoNeverAssigned) {
  cgu_decls("[v _ug `uc 1 E ]\n[v _ugp `*uc 1 E ]\n[s S9 `uc 1 `uc 1 ]\n[n S9 U9 a b ]\n");
  struct Row {
    const char *name;
    const char *body; // records between the function's label and its end
    bool library;
    std::vector<std::string> warned; // in the order of first use
  } rows[] = {
      {"_un1",
       "[v _x `uc 1 A ]\n[v _y `uc 1 A ]\n[v _z `uc 1 A ]\n[v _w `uc 1 A ]\n[v _u `uc 1 A ]\n"
       "[e = _x -> 1 `uc ]\n[e =+ _y -> 1 `uc ]\n[e ++ _z -> 1 `uc ]\n"
       "[e = _ug + + + _x _y _z _w ]\n[e = _ug _y ]\n",
       false,
       {"_y", "_z", "_w"}},
      {"_un2", "[v _a `uc 1 A ]\n[e = _ug _a ]\n[e = _a -> 1 `uc ]\n", false, {}},
      {"_un3", "[v _b `uc 1 A ]\n[e = _ug = _b -> 4 `uc ]\n[e = _ug _b ]\n", false, {}},
      {"_un4",
       "[v _arr `uc 2 A ]\n[v _q `uc 1 A ]\n[v _s `S9 1 A ]\n[v _un `uc 2 A ]\n"
       "[e = *U + &U _arr -> 0 `x -> 1 `uc ]\n[e = _ug *U + &U _arr -> 1 `x ]\n"
       "[e = _ugp &U _q ]\n[e = _ug . _s 1 ]\n[e = _ug *U + &U _un -> 1 `x ]\n",
       false,
       {"_un"}},
      {"_un5", "[v _c `uc 1 A ]\n[e = _ug _c ]\n", true, {}},
  };
  for (const Row &r : rows) {
    std::string n = r.name;
    cgu_decls("[v " + n + " `(v 1 E`uc ]\n{\n[v " + n + "p `uc 1 P0 ]\n[e :U " + n + " ]\n" +
              r.body + "[e = _ug " + n + "p ]\n[e :UE 1 ]\n}\n");
    cg_symbol *f = sym(r.name);
    ASSERT_NE(f->s_func, nullptr) << n;
    if (r.library) f->s_flags |= SF_LIBRARY;
    // The statement trees, as the whole-program step keeps them.
    func_rec *fr = f->s_func;
    if (!fr->f_trees) fr->f_trees = vec_newDefault();
    for (uint32_t j = 0; j < vec_size(fr->f_seqs); j++)
      vec_add(fr->f_trees, foldTree(treeFromSeq((Vector *)vec_elementAt(fr->f_seqs, j))));
    // Completion marks the objects a pointer may reach (q, stored in ugp).
    for (uint32_t i = 0; f->s_locals && i < vec_size(f->s_locals); i++) {
      cg_symbol *l = (cg_symbol *)vec_elementAt(f->s_locals, i);
      if (!strcmp(l->s_lexname, "_q")) l->s_track |= T_ADDR;
    }
    for (int pass = 0; pass < 2; pass++) {
      cgu_messages().clear();
      treeCheckUnset(f);
      std::vector<std::string> warned;
      for (const std::string &m : cgu_messages()) {
        size_t a = m.find("(1257) local variable \""),
               b = m.find("\" is used but never given a value");
        ASSERT_NE(a, std::string::npos) << m;
        ASSERT_NE(b, std::string::npos) << m;
        a += strlen("(1257) local variable \"");
        warned.push_back(m.substr(a, b - a));
      }
      // Reported once: the second check of the function says nothing.
      EXPECT_EQ(warned, pass ? std::vector<std::string>{} : r.warned) << n;
    }
  }
  cgu_messages().clear();
}

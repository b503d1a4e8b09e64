// The pointer graph: edges recorded while trees are built, completion to a
// fixed point, the targets and sizes that follow, and the target texts.
#include "cgunit.h"
#include "optim/ptrflags.h"
#include "optim/rebuild.h"
#include "psect.h"
#include "ptrgraph.h"
#include "space.h"
#include "strcache.h"
#include "support/writer_driver.h"
#include "sym.h"
#include "types.h"
#include <string>

namespace {
// Completes the graph as the whole-program step does (at most 99 passes);
// the number of passes that reported a change.
int complete() {
  pointGlobalAddProgram();
  int changed = 0;
  while (changed < 99 && pointGraphComplete())
    changed++;
  return changed;
}

std::string targets_of(const cg_symbol *s);

// The targets of a symbol's record, by assembler name, in set order;
// "<function>#<n>" names parameter n of a function, "<object>.<n>" the
// object's copy of member n (of the first struct type it was used as).
std::string targets(const char *name) {
  std::string n = name;
  size_t hash = n.find_first_of("#.");
  cg_symbol *s = symLookup(cache_string(n.substr(0, hash).c_str()));
  if (s && hash != std::string::npos && n[hash] == '#') {
    uint32_t i = (uint32_t)std::stoul(n.substr(hash + 1));
    s = s->s_paramlist && i < vec_size(s->s_paramlist)
            ? (cg_symbol *)vec_elementAt(s->s_paramlist, i)
            : nullptr;
  } else if (s && hash != std::string::npos) {
    uint32_t i = (uint32_t)std::stoul(n.substr(hash + 1));
    Vector *copies =
        s->s_instances ? ((sym_instance *)vec_elementAt(s->s_instances, 0))->copies : nullptr;
    s = copies && i < vec_size(copies) ? (cg_symbol *)vec_elementAt(copies, i) : nullptr;
  }
  return targets_of(s);
}

// The targets of a symbol's record, by assembler name, in set order.
std::string targets_of(const cg_symbol *s) {
  if (!s || !s->s_point) return "<none>";
  std::string out;
  Vector *v = ptrset_vector(s->s_point->p_pointees);
  for (uint32_t i = 0; i < vec_size(v); i++) {
    ptr_target *t = (ptr_target *)vec_elementAt(v, i);
    out += (i ? "," : "") + std::string(t->p_sym ? t->p_sym->s_basename : "?");
  }
  vec_destroy(v);
  return out;
}

void statements(const std::vector<std::string> &exprs) {
  for (const std::string &e : exprs)
    cgu_tree(e);
}
} // namespace

// Each row: declarations, statements, then the expected targets of the
// pointers after completion.
struct GraphRow {
  const char *name;
  const char *decls;
  std::vector<std::string> exprs;
  std::vector<std::pair<const char *, const char *>> expect;
};

class PointerGraph : public ::testing::TestWithParam<GraphRow> {};

TEST_P(PointerGraph, Targets) {
  const GraphRow &r = GetParam();
  cgu_decls(r.decls);
  statements(r.exprs);
  complete();
  for (const auto &[ptr, want] : r.expect)
    EXPECT_EQ(targets(ptr), want) << ptr;
  EXPECT_FALSE(pointGraphComplete()) << "a pass after the fixed point changes nothing";
}

INSTANTIATE_TEST_SUITE_P(
    Table, PointerGraph,
    ::testing::Values(
        GraphRow{
            "address", "[v _ax `uc 1 E ]\n[v _ap `*uc 1 E ]\n", {"= _ap &U _ax"}, {{"_ap", "_ax"}}},
        GraphRow{"copy_chain",
                 "[v _bx `uc 1 E ]\n[v _by `uc 1 E ]\n[v _bp `*uc 1 E ]\n[v _bq `*uc 1 E ]\n"
                 "[v _br `*uc 1 E ]\n",
                 // Read in the opposite order of the flow: the fixed point
                 // still carries both targets to the end of the chain.
                 {"= _br _bq", "= _bq _bp", "= _bp &U _bx", "= _bp &U _by"},
                 {{"_bp", "_by,_bx"}, {"_bq", "_by,_bx"}, {"_br", "_by,_bx"}}},
        GraphRow{"through_pointer_to_pointer",
                 "[v _cx `uc 1 E ]\n[v _cq `*uc 1 E ]\n[v _cpp `**uc 1 E ]\n",
                 {"= _cpp &U _cq", "= *U _cpp &U _cx"},
                 {{"_cpp", "_cq"}, {"_cq", "_cx"}}},
        GraphRow{"function_address_to_data_pointer",
                 "[v _df `(v 0 E ]\n[v _dp `*uc 1 E ]\n[v _dfp `*(v 1 E ]\n",
                 {"= _dp -> &U _df `*uc", "= _dfp &U _df"},
                 {{"_dp", ""}, {"_dfp", "_df"}}},
        GraphRow{"either_of_two",
                 "[v _ix `uc 1 E ]\n[v _iy `uc 1 E ]\n[v _ic `uc 1 E ]\n[v _ip `*uc 1 E ]\n"
                 "[v _iq `*uc 1 E ]\n",
                 {"= _ip ? _ic : &U _ix &U _iy", "= _iq ? _ic : _ip &U _ix"},
                 {{"_ip", "_iy,_ix"}, {"_iq", "_iy,_ix"}}},
        // A member stands for its own copy: the object itself holds no
        // target, and its other pointer member none.
        GraphRow{"struct_member",
                 "[v _lx `uc 1 E ]\n[s S7 `*uc 1 `uc 1 `*uc 1 ]\n[v _ls `S7 1 E ]\n"
                 "[v _lp `*uc 1 E ]\n",
                 {"= . _ls 0 &U _lx", "= _lp . _ls 0", ". _ls 2"},
                 {{"_ls.0", "_lx"}, {"_lp", "_lx"}, {"_ls", ""}, {"_ls.2", ""}}},
        // A function pointer kept in a member keeps its functions (a data
        // pointer would drop them).
        GraphRow{"function_member",
                 "[v _mf `(v 0 E ]\n[v _mg `(v 0 E ]\n[s S8 `uc 1 `*(v 1 ]\n"
                 "[v _ms `S8 1 E ]\n[v _mt `S8 1 E ]\n",
                 {"= . _ms 1 &U _mf", "= . _mt 1 &U _mg"},
                 {{"_ms.1", "_mg,_mf"}, {"_mt.1", "_mg,_mf"}, {"_ms", ""}}},
        // Members reached through a pointer to the object, and an object
        // copied whole: the copies of the destination receive the source's.
        GraphRow{"member_through_pointer",
                 "[v _ox `uc 1 E ]\n[s S9 `*uc 1 ]\n[v _os `S9 1 E ]\n[v _ot `S9 1 E ]\n"
                 "[v _op `*S9 1 E ]\n[v _oq `*uc 1 E ]\n",
                 {"= . _os 0 &U _ox", "= _op &U _os", "= _oq . *U _op 0", "= _ot _os"},
                 {{"_oq", "_ox"}, {"_op", "_os"}, {"_ot.0", "_ox"}}},
        // An initialiser gives its pointer values to the object's copies.
        GraphRow{"initialised_member",
                 "[v _vx `uc 1 E ]\n[s S11 `uc 1 `*uc 1 ]\n[v _vs `S11 1 E ]\n"
                 "[i _vs :U .. -> 1 `uc &U _vx .. ]\n",
                 {},
                 {{"_vs.1", "_vx"}, {"_vs", ""}}},
        // A pointer's initial value is its first assignment.
        GraphRow{"initialised_pointer",
                 "[v _wx `uc 1 E ]\n[v _wp `*uc 1 E ]\n[i _wp &U _wx ]\n",
                 {},
                 {{"_wp", "_wx"}}},
        // A member of a union stands for the whole union.
        GraphRow{"union_member",
                 "[v _ux `uc 1 E ]\n[u S10 `*uc 1 `ui 1 ]\n[v _uu `S10 1 E ]\n",
                 {"= . _uu 0 &U _ux"},
                 {{"_uu", "_ux"}}},
        GraphRow{"pointer_arguments",
                 "[v _jx `uc 1 E ]\n[v _jy `uc 1 E ]\n[v _jf `(v 0 E`uc`*uc ]\n",
                 {"( _jf , (. 1 (. &U _jx", "( _jf , (. 2 (. &U _jy"},
                 {{"_jf#1", "_jy,_jx"}, {"_jf#0", "<none>"}}},
        // An integer converted to a pointer: 0 is the null pointer, another
        // constant an address in RAM.
        GraphRow{"integer_addresses",
                 "[v _np `*uc 1 E ]\n[v _nq `*uc 1 E ]\n[v _nr `*uc 1 E ]\n",
                 {"= _np -> 0 `*uc", "= _nq -> 37 `*uc", "= _nr -> -> 37 `ui `*uc"},
                 {{"_np", "NULL"}, {"_nq", "RAM"}, {"_nr", "RAM"}}}),
    [](const auto &info) { return std::string(info.param.name); });

// A pointer that receives another's value shares its targets only once the
// graph is complete; records made afterwards are values at once.
TEST(PointerGraph, AfterCompletionAssignmentsMergeAtOnce) {
  cgu_decls("[v _fx `uc 1 E ]\n[v _fy `uc 1 E ]\n[v _fp `*uc 1 E ]\n[v _fq `*uc 1 E ]\n");
  statements({"= _fp &U _fx"});
  complete();
  EXPECT_EQ(targets("_fq"), "");
  uint32_t edges = pointEdgeCount();
  pointGraphCompleted = true;
  statements({"= _fq _fp", "= _fp &U _fy"});
  pointGraphCompleted = false;
  EXPECT_EQ(pointEdgeCount(), edges) << "no edges after completion";
  EXPECT_EQ(targets("_fq"), "_fx");
  EXPECT_EQ(targets("_fp"), "_fy,_fx");
}

TEST(PointerGraph, EdgesAreKeptOnce) {
  cgu_decls("[v _gx `uc 1 E ]\n[v _gp `*uc 1 E ]\n");
  uint32_t before = pointEdgeCount();
  statements({"= _gp &U _gx", "= _gp &U _gx"});
  EXPECT_EQ(pointEdgeCount(), before + 1);
}

TEST(PointerGraph, TargetsString) {
  cgu_decls("[v _hx `uc 1 E ]\n[v _hy `uc 1 E ]\n[v _hlongname1 `uc 1 E ]\n"
            "[v _hlongname2 `uc 1 E ]\n[v _hlongname3 `uc 1 E ]\n");
  auto sym = [](const char *n) { return symTarget(symLookup(cache_string(n))); };
  // A record with a symbol names it, without its underscore.
  EXPECT_STREQ(pointTargetsString(sym("_hx")), "hx");
  ptr_target *d = pointNew();
  ptrset_add(d->p_objects, sym("_hx"));
  EXPECT_STREQ(pointTargetsString(d), "(_hx)");
  ptrset_add(d->p_pointees, sym("_hx"));
  ptrset_add(d->p_pointees, sym("_hy"));
  // Newest record first.
  EXPECT_STREQ(pointTargetsString(d), "->(_hy,_hx)");
  ptr_target *l = pointNew();
  for (const char *n : {"_hlongname1", "_hlongname2", "_hlongname3"})
    ptrset_add(l->p_pointees, sym(n));
  EXPECT_STREQ(pointTargetsString(l), "->(_hlongname3,...)");
  EXPECT_STREQ(pointTargetsString(nullptr), "");
}

TEST(PointerGraph, SizesAndKinds) {
  cgu_decls("[v _kx `uc 1 E ]\n[v _kf `(v 0 E ]\n[v _kp `*uc 1 E ]\n[v _kfp `*(v 1 E ]\n");
  statements({"= _kp &U _kx", "= _kfp &U _kf"});
  complete();
  EXPECT_EQ(pointSize(nullptr), 2u) << "no record before completion";
  cg_symbol *fp = symLookup(cache_string("_kfp"));
  EXPECT_TRUE(pointIsFtnPtr(fp->s_point));
  EXPECT_EQ(pointSize(fp->s_point), codePtrSize());
  EXPECT_FALSE(pointIsFtnPtr(symLookup(cache_string("_kp"))->s_point));
  // The pointee's size is the largest object reached; it is marked as
  // having its address taken.
  cg_symbol *x = symLookup(cache_string("_kx"));
  EXPECT_EQ(symLookup(cache_string("_kp"))->s_point->p_maxsize, 1u);
  EXPECT_TRUE(x->s_track & T_ADDR);
  pointGraphCompleted = true;
  EXPECT_EQ(pointSize(nullptr), 1u) << "no record after completion";
  pointGraphCompleted = false;
}

TEST(PointerGraph, DropFunctionTargets) {
  cgu_decls("[v _mf `(v 0 E ]\n[v _mx `uc 1 E ]\n");
  ptr_target *d = pointNew();
  ptrset_add(d->p_pointees, symTarget(symLookup(cache_string("_mf"))));
  ptrset_add(d->p_pointees, symTarget(symLookup(cache_string("_mx"))));
  pointDropFuncTargets(d, false);
  EXPECT_EQ(ptrset_size(d->p_pointees), 1u);
  EXPECT_EQ(((ptr_target *)ptrset_anyMember(d->p_pointees))->p_sym->s_basename,
            cache_string("_mx"));
}

namespace {
// Reads a program on a fixture chip (qvgen's options plus extra), places
// its objects, builds main's trees and completes the graph; the pointer
// sizes are then updated as the whole-program step does.
void completedProgram(const char *chip, const std::string &decls, const std::string &body,
                      const std::vector<std::string> &extra) {
  wd_setup(wd_chip(chip, extra), nullptr);
  ptrflags_reset();
  ptrflags_init(writer_chip);
  wd_read("\"1 w.c\n" + decls + "[v _main `(v 1 E ]\n{\n[e :U _main ]\n" + body +
          "[e :UE 1 ]\n}\n");
  wd_place();
  cg_symbol *m = symLookup(cache_string("_main"));
  for (uint32_t i = 0; i < vec_size(m->s_func->f_seqs); i++)
    treeFree(treeFromSeq((Vector *)vec_elementAt(m->s_func->f_seqs, i)));
  complete();
  pointGraphCompleted = true;
  vec_destroy(updatePointerSizes());
}
} // namespace

// A post-increment of a global pointer whose value a call uses is lowered
// through a temporary (t = gp; gp += 1; n = g(*t)). Every rebuild of the
// trees asks for that temporary again and gets the same symbol, so the
// graph sees no new object: completion settles after the first pass, as
// the whole-program step needs (it rebuilds before each further pass), and
// the function keeps one temporary however often it is rebuilt.
TEST(PointerGraph, RebuiltTemporarySettles) {
  wd_setup(wd_chip("K14M1"), nullptr);
  wd_read("\"1 r.c\n[v _rsrc `uc 4 E ]\n[v _rgp `*uc 1 E ]\n[v _rn `uc 1 E ]\n"
          "[v _rg `(uc 1 E`uc ]\n{\n[v _rc `uc 1 P0 ]\n[e :U _rg ]\n[e ) _rc ]\n"
          "[e $UE 1 ]\n[e :UE 1 ]\n}\n\"5\n[v _main `(v 1 E ]\n{\n[e :U _main ]\n"
          "[e = _rgp &U _rsrc ]\n[e = _rn ( _rg (. *U ++ _rgp -> 1 `x ]\n[e :UE 2 ]\n}\n");
  wd_place();
  cg_symbol *m = symLookup(cache_string("_main"));
  pointGlobalAddProgram();
  funcRebuildTrees(m);
  EXPECT_TRUE(pointGraphComplete()) << "the first pass finds the targets";
  uint32_t locals = vec_size(m->s_locals);
  int passes = 1;
  for (; passes < 5; passes++) {
    funcRebuildTrees(m);
    if (!pointGraphComplete()) break;
  }
  EXPECT_EQ(passes, 1) << "a rebuild adds nothing to the graph";
  EXPECT_EQ(vec_size(m->s_locals), locals) << "the rebuild takes the same temporary";
  std::string t;
  for (uint32_t i = 0; i < vec_size(m->s_locals); i++) {
    cg_symbol *a = (cg_symbol *)vec_elementAt(m->s_locals, i);
    if (a->s_point) t += targets_of(a);
  }
  EXPECT_EQ(t, targets("_rgp")) << "the temporary points where the pointer does";
  EXPECT_NE(t.find("_rsrc"), std::string::npos) << t;
}

// Pointer kinds from what the pointer may reach (the kind follows the
// classification of its targets): functions, program memory, RAM of one
// bank pair (a one-byte kind unless --minqcg keeps two bytes) and of both.
TEST(PointerGraph, Kinds) {
  const char *decls = "[v _kx0 `Puc 1 E ]\n[v _kx2 `Yuc 1 E ]\n[v _kt `Cuc 1 E ]\n"
                      "[i _kt -> 5 `uc ]\n[v _kf `(v 0 E ]\n[v _kp `*uc 1 E ]\n"
                      "[v _kc `*Cuc 1 E ]\n[v _kfp `*(v 1 E ]\n";
  struct Row {
    const char *body, *ptr;
    bool narrow;
    uint32_t kind;
  };
  const Row rows[] = {
      {"[e = _kfp &U _kf ]\n", "_kfp", false, 27},
      {"[e = _kc &U _kt ]\n", "_kc", false, 25},
      {"[e = _kc &U _kt ]\n[e = _kc &U _kx0 ]\n", "_kc", false, 26},
      {"[e = _kp &U _kx0 ]\n[e = _kp &U _kx2 ]\n", "_kp", true, 39},
      {"[e = _kp &U _kx0 ]\n", "_kp", false, 39},
  };
  for (const Row &r : rows) {
    std::vector<std::string> extra;
    if (!r.narrow) extra.push_back("--minqcg");
    completedProgram("K14M4", decls, r.body, extra);
    EXPECT_EQ(pointerKindId(symLookup(cache_string(r.ptr))->s_point), r.kind) << r.body;
  }
  EXPECT_EQ(pointerKindId(nullptr), 1u) << "no record after completion";
  pointGraphCompleted = false;
  EXPECT_EQ(pointerKindId(nullptr), 2u) << "no record before completion";
}

// A pointer to __ram whose flags reach program memory names each target in
// program memory (1513); a RAM pointer of the same declaration does not.
TEST(PointerGraph, SpaceQualifierCheck) {
  cgu_decls("[v _sqx `uc 1 E ]\n");
  ptrflags_initBanks(4);
  cg_symbol *p = symNewBlank();
  p->s_basename = p->s_lexname = cache_string("_sqp");
  p->s_type = typeDerive(typeQualify(typeBasic("uc"), 0x2000000), T_PTR);
  ptr_target *x = symTarget(symLookup(cache_string("_sqx")));
  ptr_addXFlag(x, PF_ROMTARGET);
  ptr_target *r = symTarget(p);
  ptrset_add(r->p_pointees, x);
  ptr_addFlag(r, PF_BANK0);
  cgu_messages().clear();
  checkPtrSpaceQual(r);
  EXPECT_EQ(cgu_numbers(), "");
  ptr_addFlag(r, PF_CODEM);
  checkPtrSpaceQual(r);
  ASSERT_EQ(cgu_messages().size(), 1u);
  EXPECT_NE(cgu_messages()[0].find("target \"sqx\" of pointer \"sqp\" not in the memory space "
                                   "specified by __ram"),
            std::string::npos)
      << cgu_messages()[0];
}

// A pointer parameter of a function that assembly code calls may point
// anywhere: it gets one substitute target, also over a second pass.
TEST(PointerGraph, AsmNamedParameterGetsASubstitute) {
  cgu_decls(
      "\"1 za.c\n[v _zaf `(v 1 E`*uc ]\n{\n[v _zafp `*uc 1 P0 ]\n[e :U _zaf ]\n[e :UE 1 ]\n}\n"
      "[v _zbf `(v 1 E`*uc ]\n{\n[v _zbfp `*uc 1 P0 ]\n[e :U _zbf ]\n[e :UE 2 ]\n}\n");
  noteAsmName("_zaf");
  complete();
  EXPECT_EQ(targets("_zaf#0"), "RAM");
  EXPECT_EQ(targets("_zbf#0"), "");
  pointGraphComplete();
  EXPECT_EQ(targets("_zaf#0"), "RAM");
}

// A pointer the start-up code clears may hold the null pointer.
TEST(PointerGraph, ClearedPointerMayBeNull) {
  cgu_decls(
      "[v _znx `uc 1 E ]\n[v _znp `*uc 1 E ]\n[v _znq `*uc 1 E ]\n[i _znq -> &U _znx `*uc ]\n");
  cgu_tree("= _znp &U _znx");
  Vector *list = vec_newDefault();
  vec_add(list, symLookup(cache_string("_znp")));
  vec_add(list, symLookup(cache_string("_znq")));
  placeVariables(list);
  vec_destroy(list);
  complete();
  std::string t = targets("_znp"); // in record order, which depends on what ran before
  EXPECT_TRUE(t == "_znx,NULL" || t == "NULL,_znx") << t;
  // An initialised pointer is not cleared.
  EXPECT_EQ(targets("_znq").find("NULL"), std::string::npos);
}

// Data pointer widths once the graph is complete, on the four-bank chip:
// a pointer reaching RAM of one bank pair is one byte, one reaching banks
// of both pairs two; an address built after completion takes the width
// of its record. Under --minqcg the target flags are set the same way but
// data pointers stay two bytes.
TEST(PointerGraph, WidthsFromTargets) {
  for (bool narrow : {true, false}) {
    std::vector<std::string> extra;
    if (!narrow) extra.push_back("--minqcg");
    completedProgram("K14M4",
                     "[v _wx0 `Puc 1 E ]\n[v _wx2 `Yuc 1 E ]\n[v _wp `*uc 1 E ]\n"
                     "[v _wq `*uc 1 E ]\n",
                     "[e = _wp &U _wx0 ]\n[e = _wq &U _wx0 ]\n[e = _wq &U _wx2 ]\n", extra);
    cg_symbol *p = symLookup(cache_string("_wp")), *q = symLookup(cache_string("_wq"));
    EXPECT_EQ(typeSize(p->s_type), narrow ? 1u : 2u) << narrow;
    EXPECT_EQ(typeSize(q->s_type), 2u) << narrow;
    EXPECT_TRUE(ptr_hasFlag(p->s_point, PF_BANK0)) << narrow;
    EXPECT_TRUE(ptr_hasFlag(q->s_point, PF_BANK0 + 2)) << narrow;
    const std::string addr = "&U _wx0";
    pc_stream st = cgu_stream(addr);
    Vector *seq = vec_newDefault();
    ASSERT_TRUE(readExpr(&st, seq));
    cg_node *a = treeFromSeq(seq);
    EXPECT_EQ(typeSize(a->t_type), narrow ? 1u : 2u) << narrow;
    treeFree(a);
    pointGraphCompleted = false;
  }
}

// An index added to a pointer is computed in the pointer's index type:
// one byte for a 6-byte array, whether the address is one byte or, under
// --minqcg, two (an address has no symbol whose width would widen it).
TEST(PointerGraph, IndexNarrowedToThePointersIndexType) {
  for (bool narrow : {true, false}) {
    std::vector<std::string> extra;
    if (!narrow) extra.push_back("--minqcg");
    completedProgram("K14M4", "[v _ia `Puc 6 E ]\n[v _ii `ui 1 E ]\n", "", extra);
    const std::string text = "+ &U _ia _ii";
    pc_stream st = cgu_stream(text);
    Vector *seq = vec_newDefault();
    ASSERT_TRUE(readExpr(&st, seq));
    cg_node *t = treeRewrite(treeFromSeq(seq));
    ASSERT_EQ(t->t_op, (uint32_t)OP_PLUS);
    EXPECT_EQ(typeSize(t->t_left->t_type), narrow ? 1u : 2u) << narrow;
    EXPECT_EQ(typeSize(t->t_right->t_type), 1u) << narrow;
    treeFree(t);
    pointGraphCompleted = false;
  }
}

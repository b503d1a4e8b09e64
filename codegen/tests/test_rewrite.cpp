// Optimiser identity tables: declarations, the gate, an input read from a
// string stream, the expected tree in dump notation and the messages.
#include "cgunit.h"
#include "ptrgraph.h"
#include <map>
#include <regex>

namespace {
const char *const kDecls = "[v _x `i 1 E ]\n[v _y `i 1 E ]\n[v _u `uc 1 E ]\n[v _ui `ui 1 E ]\n"
                           "[v _f `(i 0 E ]\n[v _g `(v 0 E`i ]\n[v _a `a 1 E ]\n"
                           "[v _p `*uc 1 E ]\n[v _q `*uc 1 E ]\n[v _h `(*uc 0 E ]\n"
                           "[v _d `d 1 E ]\n[v _e `d 1 E ]\n";

struct RewriteRow {
  const char *name;
  bool gate;
  const char *input;
  const char *tree;
  const char *messages;
  bool lower;
};

class Rewrite : public ::testing::TestWithParam<RewriteRow> {};

TEST_P(Rewrite, Row) {
  const RewriteRow &r = GetParam();
  cgu_decls(kDecls);
  fold_assignGate = r.gate;
  // Temporaries are numbered by serial: "$N" stands for the number.
  std::string got = cgu_tree(r.input, r.lower);
  for (size_t at = got.find('$'); at != std::string::npos; at = got.find('$', at + 1)) {
    size_t end = at + 1;
    while (end < got.size() && isdigit((unsigned char)got[end]))
      end++;
    if (end > at + 1) got.replace(at + 1, end - at - 1, "N");
  }
  // In lowered rows the labels (the only constants of type l there) are
  // written L1, L2 ... in the order they first appear.
  std::map<std::string, std::string> labels;
  std::string norm;
  for (size_t i = 0; i < got.size();) {
    size_t j = i;
    while (j < got.size() && isdigit((unsigned char)got[j]))
      j++;
    bool word = r.lower && j > i && (i == 0 || got[i - 1] == ' ') && got.compare(j, 2, "`l") == 0;
    if (!word) {
      norm += got[i];
      i++;
      continue;
    }
    std::string n = got.substr(i, j - i);
    if (!labels.count(n)) labels[n] = "L" + std::to_string(labels.size() + 1);
    norm += labels[n];
    i = j;
  }
  EXPECT_EQ(norm, r.tree);
  EXPECT_EQ(cgu_numbers(), r.messages);
  fold_assignGate = false;
}

INSTANTIATE_TEST_SUITE_P(
    Table, Rewrite,
    ::testing::Values(
        RewriteRow{"mul8", false, "* _x -> 8 `i", "<<`i _x`i 3`uc", "", false},
        RewriteRow{"mulminus4", false, "* _x -> -4 `i", "-U`i <<`i _x`i 2`uc", "", false},
        RewriteRow{"udiv4", false, "/ _ui -> 4 `ui", ">>`ui _ui`ui 2`uc", "", false},
        RewriteRow{"umod8", false, "% _ui -> 8 `ui", "&`ui _ui`ui 7`ui", "", false},
        RewriteRow{"smod8", false, "% _x -> 8 `i", "%`i _x`i 8`i", "", false},
        RewriteRow{"sdiv4", false, "/ _x -> 4 `i", "/`i _x`i 4`i", "", false},
        RewriteRow{"callandzero", false, "& ( _f .. -> 0 `i", ";`i (`i _f`(i .. 0`i", "", false},
        RewriteRow{"plainandzero", false, "& _x -> 0 `i", "0`i", "", false},
        RewriteRow{"minus", false, "- _x _y", "+`i _x`i -U`i _y`i", "", false},
        RewriteRow{"constleft", false, "+ -> 3 `i _x", "+`i _x`i 3`i", "", false},
        RewriteRow{"divzero", false, "/ -> 5 `i -> 0 `i", "5`i", "(743)", false},
        RewriteRow{"minbyminus1", false, "/ -> -2147483648 `l -> -1 `l", "-2147483648`l", "",
                   false},
        RewriteRow{"modminus1", false, "% -> -2147483648 `l -> -1 `l", "0`l", "", false},
        RewriteRow{"ultzero", false, "< _u -> 0 `uc", "0`b", "(765)", false},
        RewriteRow{"ule254", false, "<= _u -> 254 `uc", "<`b _u`uc 255`uc", "", false},
        RewriteRow{"c255gtu", false, "> -> 255 `uc _u", "<`b _u`uc 255`uc", "", false},
        // sizeof of a pointer type waits for the pointer graph.
        RewriteRow{"sizeofptr", false, "-> # `*uc `ui", "->`ui #`l '*uc 'ui", "", false},
        RewriteRow{"sizeofint", false, "-> # `i `ui", "2`ui", "", false},
        RewriteRow{"notless", false, "! < _x _y", ">=`b _x`i _y`i", "", false},
        RewriteRow{"notfloateq", false, "! == _d _e", "!=`b _d`d _e`d", "", false},
        RewriteRow{"notfloatne", false, "! != _d _e", "==`b _d`d _e`d", "", false},
        RewriteRow{"notfloatless", false, "! < _d _e", "!`b <`b _d`d _e`d", "", false},
        RewriteRow{"notnot", false, "! ! != _x -> 0 `i", "!=`b _x`i 0`i", "", false},
        RewriteRow{"wideneq300", false, "== -> _u `i -> 300 `i", "0`b", "(764)(765)", false},
        RewriteRow{"booltwo", false, "-> 2 `a", "1`a", "", false},
        RewriteRow{"bitsix", false, "-> 6 `b", "0`b", "", false},
        RewriteRow{"assignnogate", false, "= _x + _x _y", "=`i _x`i +`i _x`i _y`i", "", false},
        RewriteRow{"assigngate", true, "= _x + _x _y", "=+`i _x`i _y`i", "", false},
        RewriteRow{"rotate", false, "= _u | << _u -> 3 `uc >> _u -> 5 `uc", "<<>=`uc _u`uc 3`uc",
                   "", false},
        RewriteRow{"shiftwrap", false, "<< 1 65", "2`l", "", false},
        RewriteRow{"modulo", false, "-> -> .3e9 `d `l", "-1294991360`l", "", false},
        RewriteRow{"hugeint", false, "-> -> .1e30 `d `l", "0`l", "", false},
        RewriteRow{"floattrunc", false, "-> -> .2.9 `d `i", "2`i", "", false},
        RewriteRow{"nanint", false, "-> -> .nan `d `i", "0`i", "", false},
        RewriteRow{"andshort", false, "= _y && != _x -> 0 `i != _a -> 0 `a",
                   "=`i _y`i 0`i | $`b ==`b _x`i 0`i L1`l | $`b ==`b _a`a 0`a L1`l | =`i _y`i 1`i "
                   "| :U`l L1`l",
                   "", true},
        RewriteRow{"andgeneral", false, "= _y && != _x -> 0 `i != _y -> 0 `i",
                   "$`b ==`b _x`i 0`i L1`l | $`b ==`b _y`i 0`i L1`l | =`i _y`i 1`i | $U`l L2`l | "
                   ":U`l L1`l | =`i _y`i 0`i | :U`l L2`l",
                   "", true},
        RewriteRow{"condgeneral", false, "= _x ? != _y -> 0 `i : + _x -> 1 `i -> 0 `i",
                   "$`b !=`b _y`i 0`i L1`l | =`i _x`i 0`i | $U`l L2`l | :U`l L1`l | =`i _x`i +`i "
                   "_x`i 1`i | :U`l L2`l",
                   "", true},
        RewriteRow{"condshort", false, "= _x ? != _y -> 0 `i : -> 2 `i -> 0 `i",
                   "=`i _x`i 0`i | $`b ==`b _y`i 0`i L1`l | =`i _x`i 2`i | :U`l L1`l", "", true},
        RewriteRow{"returnless", false, ") < _x _y",
                   "$`b <`b _x`i _y`i L1`l | )`i 0`i | $U`l L2`l | :U`l L1`l | )`i 1`i | :U`l L2`l",
                   "", true},
        RewriteRow{"assigncond", false, "$ == = _x -> 5 `i -> 0 `i 3", "=`i _x`i 5`i", "(758)",
                   true},
        RewriteRow{"constbranch", false, "$ -> 1 `b 3", "$U`l L1`l", "(757)", true},
        RewriteRow{"dropsum", false, "+ _x ( _f ..", "(`i _f`(i ..", "", true},
        RewriteRow{"branchand", false, "$ && < _x _y > _x _y 3",
                   "$`b >=`b _x`i _y`i L1`l | $`b >`b _x`i _y`i L2`l | :U`l L1`l", "", true},
        RewriteRow{"andzero", false, "&& != _x -> 0 `i 0", "0`b", "", false},
        RewriteRow{"andcallzero", false, "&& ( _f .. 0", ";`b (`i _f`(i .. 0`b", "", false},
        RewriteRow{"andone", false, "&& 1 _x", "!=`b _x`i 0`i", "", false},
        RewriteRow{"orone", false, "|| _x 1", "1`b", "", false},
        RewriteRow{"orzerolog", false, "|| 0 < _x _y", "<`b _x`i _y`i", "", false},
        RewriteRow{"boolor", false, "| _a -> 2 `a", "1`a", "", false},
        RewriteRow{"postinccall", false, "( _g (. ++ _x -> 1 `i",
                   "=`i ?$N`i _x`i | =+`i _x`i 1`i | (`v _g`(v (.`i ?$N`i", "", true},
        RewriteRow{"postincnocall", false, "= _y ++ _x -> 1 `i", "=`i _y`i _x`i | =+`i _x`i 1`i",
                   "", true},
        RewriteRow{"postincbranch", false, "$ != *U ++ _p -> 1 `x -> 0 `uc 3",
                   "={?$N}`*uc ?$N{?$N}`*uc _p{p}`*uc | =+{p}`*uc _p{p}`*uc 1`x | $`b !=`b *U`uc "
                   "?$N{?$N}`*uc 0`uc L1`l",
                   "", true},
        RewriteRow{"postincreturn", false, ") ++ _x -> 1 `i",
                   "=`i ?$N`i _x`i | =+`i _x`i 1`i | )`i ?$N`i", "", true},
        RewriteRow{"postinctwo", false, "= *U ++ _p -> 1 `x *U ++ _q -> 1 `x",
                   "=`uc *U`uc _p{p}`*uc *U`uc _q{q}`*uc | =+{q}`*uc _q{q}`*uc 1`x | =+{p}`*uc "
                   "_p{p}`*uc 1`x",
                   "", true},
        RewriteRow{"postincnested", false, "= _u ++ *U ++ _p -> 1 `x -> 1 `uc",
                   "=`uc _u`uc *U`uc _p{p}`*uc | =+`uc *U`uc _p{p}`*uc 1`uc | =+{p}`*uc _p{p}`*uc "
                   "1`x",
                   "", true},
        RewriteRow{"postinctwobranch", false, "$ == ++ _x -> 1 `i -- _y -> 1 `i 3",
                   "=`i ?$N`i _x`i | =+`i _x`i 1`i | =`i ?$N`i _y`i | =-`i _y`i 1`i | $`b ==`b "
                   "?$N`i ?$N`i L1`l",
                   "", true},
        RewriteRow{"postinccalltarget", false, "= _u ++ *U ( _h .. -> 1 `uc",
                   "={?$N}`*uc ?$N{?$N}`*uc ({sp__h}`*uc _h`(*uc .. | =`uc ?$N`uc *U`uc "
                   "?$N{?$N}`*uc | =+`uc *U`uc ?$N{?$N}`*uc 1`uc | =`uc _u`uc ?$N`uc",
                   "", true}),
    [](const auto &info) { return std::string(info.param.name); });
} // namespace

// Once the graph is complete sizeof of a pointer type folds to its width.
TEST(Rewrite, SizeofPointerAfterCompletion) {
  cgu_decls(kDecls);
  pointGraphCompleted = true;
  EXPECT_EQ(cgu_tree("-> # `*uc `ui"), "2`ui");
  pointGraphCompleted = false;
}

// A member is read through its address: *(&s + offset), typed as a
// pointer to the member (directly, or through the pointer of p->m, whose
// &*p is p); a member of a member, or of an element at a constant index,
// lies at the sum of the offsets. A bit-field member is
// BITFIELD over its storage unit read the same way, with the member and
// its width. The address of a member is the sum itself.
TEST(Rewrite, MembersThroughTheirAddress) {
  cgu_decls("[s S7 :3 `uc 1 :4 `uc 1 :6 `uc 1 `uc 1 `ui 1 ]\n[n S7 B7 a b c d e ]\n"
            "[s S8 `uc 1 `S7 1 ]\n[n S8 T8 f g ]\n[v _bf7 `S7 1 E ]\n[v _pb7 `*S7 1 E ]\n"
            "[v _t8 `S8 1 E ]\n[v _cb7 `VS7 1 E ]\n");
  struct Row {
    const char *in, *out;
  } rows[] = {
      {". _bf7 1", "BITFIELD`uc *U`uc +{bf7}`*uc &U{bf7}`*S7 _bf7`S7 0`ux"},
      {". *U _pb7 2", "BITFIELD`uc *U`uc +{pb7}`*uc _pb7{pb7}`*S7 1`ux"},
      {". _bf7 3", "*U`uc +{bf7}`*uc &U{bf7}`*S7 _bf7`S7 2`ux"},
      {". *U _pb7 4", "*U`ui +{pb7}`*ui _pb7{pb7}`*S7 3`ux"},
      {". . _t8 1 4", "*U`ui +{t8}`*ui &U{t8}`*S8 _t8`S8 4`ux"},
      {". *U + _pb7 -> 2 `x 4", "*U`ui +{pb7}`*ui _pb7{pb7}`*S7 5`ux"},
      {"&U . _bf7 4", "+{bf7}`*ui &U{bf7}`*S7 _bf7`S7 3`ux"},
      {". _cb7 4", "*U`Vui +{cb7}`*Vui &U{cb7}`*VS7 _cb7`VS7 3`ux"},
  };

  // A member copy's record is named by its struct type's serial.
  for (const Row &r : rows)
    EXPECT_EQ(std::regex_replace(cgu_tree(r.in), std::regex("\\{S[0-9]+"), "{S#"), r.out) << r.in;
}

namespace {
// A member of a structure value without an address of its own: a call's
// structure is stored in a temporary of the current function first and the
// member read from it; an assignment is made first and the member read from
// its target (an object, or through a pointer without an effect). Through a
// pointer with an effect the assignment's value has no such target and
// keeps its address form.
TEST(Rewrite, MembersOfValuesWithoutAnAddress) {
  cgu_decls("[s S9 `uc 1 `ui 1 ]\n[n S9 T9 a b ]\n[v _fs `(S9 0 E ]\n[v _s9 `S9 1 E ]\n"
            "[v _ps9 `*S9 1 E ]\n[v _m9 `(v 1 E ]\n");
  struct Row {
    const char *in, *out;
  } rows[] = {
      {". ( _fs .. 1",
       ";`ui =`S9 _m9$N`S9 (`S9 _fs`(S9 .. *U`ui +{m9$N}`*ui &U{m9$N}`*S9 _m9$N`S9 1`ux"},
      {". ( _fs .. 0",
       ";`uc =`S9 _m9$N`S9 (`S9 _fs`(S9 .. *U`uc +{m9$N}`*uc &U{m9$N}`*S9 _m9$N`S9 0`ux"},
      {"&U . ( _fs .. 1",
       ";{sp__fs}`*ui =`S9 _m9$N`S9 (`S9 _fs`(S9 .. +{m9$N}`*ui &U{m9$N}`*S9 _m9$N`S9 1`ux"},
      {". = _s9 ( _fs .. 1",
       ";`ui =`S9 _s9`S9 (`S9 _fs`(S9 .. *U`ui +{s9}`*ui &U{s9}`*S9 _s9`S9 1`ux"},
      {". = *U _ps9 _s9 0",
       ";`uc =`S9 *U`S9 _ps9{ps9}`*S9 _s9`S9 *U`uc +{ps9}`*uc _ps9{ps9}`*S9 0`ux"},
      {". = *U ++ _ps9 -> 1 `x _s9 1",
       "*U`ui +{ps9}`*ui &U{ps9}`*S9 =`S9 *U`S9 ++{ps9}`*S9 _ps9{ps9}`*S9 1`x _s9`S9 1`ux"},
  };
  rd.curFunc = symLookup("_m9");
  for (const Row &r : rows) {
    EXPECT_EQ(std::regex_replace(cgu_tree(r.in), std::regex("\\$[0-9]+"), "$N"), r.out) << r.in;
  }
  rd.curFunc = nullptr;
}
} // namespace

// Declaration attributes: what "__deprecated__", "__address__" and
// "__noload__" do to the declared object, how redeclarations add theirs,
// and the checks of object completion.
#include "cgunit.h"
#include "space.h"
#include "strcache.h"
#include <cstring>
#include <string>

namespace {
const std::string kAttrTypes = "[t ~ __deprecated__ ]\n[t ~ __address__ i ]\n[t ~ __noload__ ]\n"
                               "[t T1 __deprecated__ ]\n[t T2 __address__ 32 ]\n"
                               "[t T3 __noload__ ]\n";

std::string messages() {
  std::string out;
  for (const std::string &m : cgu_messages())
    out += m + "\n";
  return out;
}

// Reads the attribute types, then the row's records; the message numbers
// raised by the records and the trees built from the statements.
std::string numbersOf(const std::string &decls, const std::vector<std::string> &exprs) {
  cgu_init();
  cgu_messages().clear();
  cgu_decls(kAttrTypes + decls);
  std::vector<std::string> kept = cgu_messages();
  for (const std::string &e : exprs) {
    cgu_tree(e);
    kept.insert(kept.end(), cgu_messages().begin(), cgu_messages().end());
  }
  cgu_messages() = kept;
  return cgu_numbers();
}
} // namespace

struct AttrRow {
  const char *name;
  const char *decls;
  std::vector<std::string> exprs;
  const char *numbers;
};

class DeclAttributes : public ::testing::TestWithParam<AttrRow> {};

TEST_P(DeclAttributes, Messages) {
  const AttrRow &r = GetParam();
  EXPECT_EQ(numbersOf(r.decls, r.exprs), r.numbers) << messages();
}

INSTANTIATE_TEST_SUITE_P(
    Table, DeclAttributes,
    ::testing::Values(
        // A use from another file warns once per place; uses in the
        // declaring file do not.
        AttrRow{"deprecated_elsewhere",
                "\"1 lib.c\n[v _da `uc ~T1 1 E ]\n[v _db `uc 1 E ]\n\"7 main.c\n",
                {"= _db _da", "= _db _da"},
                "(1385)"},
        AttrRow{"deprecated_same_file",
                "\"1 same.c\n[v _ea `uc ~T1 1 E ]\n[v _eb `uc 1 E ]\n",
                {"= _eb _ea"},
                ""},
        AttrRow{"not_deprecated",
                "\"1 lib.c\n[v _fa `uc 1 E ]\n[v _fb `uc 1 E ]\n\"7 main.c\n",
                {"= _fb _fa"},
                ""},
        // A redeclaration's attribute applies to the kept symbol.
        AttrRow{"deprecated_by_redeclaration",
                "\"1 lib.c\n[v _ga `uc 0 E ]\n[v _ga `uc ~T1 1 E ]\n[v _gb `uc 1 E ]\n"
                "\"9 main.c\n",
                {"= _gb _ga"},
                "(1385)"},
        // Locals cannot be made absolute.
        AttrRow{"address_on_locals",
                "\"1 loc.c\n[v _hf `(v 1 E ]\n{\n[v _ha `uc ~T2 1 A ]\n"
                "[v F9 `uc ~T2 1 S _hs ]\n[e :U _hf ]\n[e :UE 3 ]\n}\n",
                {},
                "(1457)(1457)"},
        // A function-level static cannot be near: the qualifier goes.
        AttrRow{"near_local_static",
                "\"1 near.c\n[v _nf `(v 1 E ]\n{\n[v F7 `Nuc 1 S _ns ]\n[e :U _nf ]\n"
                "[e :UE 3 ]\n}\n",
                {},
                "(1324)"},
        AttrRow{"address_on_global", "\"1 glob.c\n[v _ia `uc ~T2 1 E ]\n", {}, ""},
        // A bit auto of a compiled-stack function is in its frame's bit
        // part; one of a reentrant function would be on the software
        // stack, which holds bytes only.
        AttrRow{"auto_bit",
                "\"1 bit.c\n[v _jf `(v 1 E ]\n{\n[v _jb `b 1 A ]\n[e :U _jf ]\n"
                "[e :UE 3 ]\n}\n",
                {},
                ""},
        AttrRow{"auto_bit_reentrant",
                "\"1 bit.c\n[v _kf `R(v 1 E ]\n{\n[v _kb `b 1 A ]\n[e :U _kf ]\n"
                "[e :UE 3 ]\n}\n",
                {},
                "(698)"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(DeclAttributes, NearDroppedFromLocalStatic) {
  numbersOf("\"1 near2.c\n[v _of `(v 1 E ]\n{\n[v F6 `Nuc 1 S _os ]\n[e :U _of ]\n"
            "[e :UE 3 ]\n}\n",
            {});
  Vector *all = symAll();
  bool seen = false;
  for (uint32_t i = 0; i < vec_size(all); i++) {
    cg_symbol *s = (cg_symbol *)vec_elementAt(all, i);
    if (s->s_realname && strcmp(s->s_realname, "_os") == 0) {
      seen = true;
      EXPECT_EQ(typeQuals(s->s_type) & Q_NEAR, 0u);
    }
  }
  EXPECT_TRUE(seen);
}

// The warning names the kind of object, its C name and where it was
// declared.
TEST(DeclAttributes, DeprecatedText) {
  numbersOf("\"4 old.c\n[v _zdfn `(uc ~T1 0 E ]\n[v _zdp `*(uc 1 E ]\n\"2 new.c\n",
            {"= _zdp &U _zdfn"});
  EXPECT_NE(messages().find("function \"zdfn\" is deprecated (declared at old.c:4)"),
            std::string::npos)
      << messages();
}

// An object with "__noload__" is not cleared at start-up: it goes on the
// persistent list, like a persistent object.
TEST(DeclAttributes, NoloadIsNotCleared) {
  numbersOf("\"1 nl.c\n[v _la `uc ~T3 1 E ]\n[v _lb `uc 1 E ]\n", {});
  Vector *list = vec_newDefault();
  vec_add(list, symLookup(cache_string("_la")));
  vec_add(list, symLookup(cache_string("_lb")));
  placeVariables(list);
  vec_destroy(list);
  EXPECT_EQ(symInitList(symLookup(cache_string("_la"))), IL_NV);
  EXPECT_EQ(symInitList(symLookup(cache_string("_lb"))), IL_BSS);
}

// The attribute set is keyed by the attributes' type names.
TEST(DeclAttributes, LookupByTypeName) {
  numbersOf("\"1 look.c\n[v _ma `uc ~T1T3 1 E ]\n", {});
  cg_symbol *s = symLookup(cache_string("_ma"));
  ASSERT_NE(s, nullptr);
  EXPECT_TRUE(symAttrTest(s, "__deprecated__"));
  EXPECT_TRUE(symAttrTest(s, "__noload__"));
  EXPECT_FALSE(symAttrTest(s, "__address__"));
  EXPECT_FALSE(symAttrTest(s, "T1"));
}

// Object completion normalises the interrupt qualifiers of a function as
// soon as it is declared: the warnings come while the program is read
// (once each, though the function is declared twice), before any output.
TEST(DeclAttributes, InterruptQualifiersAtCompletion) {
  const std::string kMain = "{\n[e :U _main ]\n[e :UE 1 ]\n}\n";
  struct Row {
    std::string program, want;
  } rows[] = {
      {"[v _isr `ILI(v 0 E ]\n[v _isr `ILI(v 1 E ]\n{\n[e :U _isr ]\n[e :UE 2 ]\n}\n"
       "[v _main `(v 1 E ]\n" +
           kMain,
       "(1324) qualifier \"low_priority\" ignored"},
      {"[v _main `R(v 0 E ]\n[v _main `R(v 1 E ]\n" + kMain,
       "(1469) function specifier \"reentrant/software\" used with"},
  };
  for (const Row &r : rows) {
    CgDir d;
    RunResult res = d.dump({d.write("a.p", "Version 4.0\n\"1 a.c\n" + r.program)});
    EXPECT_EQ(res.status, 0) << res.err;
    size_t at = res.err.find(r.want);
    EXPECT_NE(at, std::string::npos) << res.err;
    EXPECT_EQ(res.err.find(r.want, at + 1), std::string::npos) << res.err;
  }
}

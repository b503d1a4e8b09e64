// Symbol resolution: undefined symbols, double definitions, common
// symbols, local scoping by object version, redirect rings, compiler
// labels and a full table.
#include "link_fixture.h"

namespace {

const unsigned G = 0x10; // GLOBAL
// The kinds stay below 10h, so G can be or-ed onto any of them without changing the kind.
enum { PLAIN = 0, COMM = 2, EXTERN = 6, LOCAL = 7, REDIRECT = 8 };

// _f is called but not defined here, so linking this object alone leaves it undefined.
const char *main_src =
    "psect text,class=CODE,delta=2\nglobal _main,_f\n_main: call _f\ngoto _main\nend _main\n";
const char *f_src = "psect text,class=CODE,delta=2\nglobal _f\n_f: retlw 7\n";

int count(const std::string &s, const std::string &what) {
  int n = 0;
  for (size_t p = s.find(what); p != std::string::npos; p = s.find(what, p + 1))
    n++;
  return n;
}

// An object with one psect "text" (delta 1) and the given extra records.
ObjBuilder object(int major = 3, int minor = 11) {
  // The object is returned open: the caller adds its symbols and data and must finish with end()
  // before taking the bytes.
  ObjBuilder o;
  o.ident("K14A", major, minor).psect("text", 0x10, "CODE", 1);
  return o;
}

TEST_F(LinkTest, UndefinedSymbolIsAnErrorOrWithIAWarning) {
  write("a.as", main_src);
  assemble("a.as");
  RunResult r = link({"-Ptext=0", "a.obj"});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("(499) undefined symbol:"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("\t_f(a.obj) \n"), std::string::npos) << r.err;
  // With -I the same undefined symbol gets message 594 in place of 499, and the link succeeds.
  r = link({"-Ptext=0", "-I", "a.obj"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.err.find("(594) undefined symbol:"), std::string::npos) << r.err;
}

TEST_F(LinkTest, DoubleDefinitionReportedOnce) {
  write("a.as", main_src);
  write("b.as", f_src);
  write("c.as", f_src);
  assemble("a.as");
  assemble("b.as");
  assemble("c.as");
  RunResult r = link({"-Ptext=0", "a.obj", "b.obj", "c.obj"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(count(r.err, "(482)"), 1) << r.err;
  // The message names b.obj, where the first definition stands, not c.obj, which brings the
  // second.
  EXPECT_NE(r.err.find("symbol \"_f\" is defined more than once in \"b.obj\""), std::string::npos)
      << r.err;
}

// The two sizes of _c are 4 and 8. The space reserved is the larger one, so bss runs from 2 to
// 0Ah; adding them up would end it at 0Eh.
TEST_F(LinkTest, CommonSymbolsTakeTheLargestSize) {
  ObjBuilder a = object(), b = object();
  a.rec(2).u16(0x10).str("bss");
  a.sym("_c", 4, COMM | G, "bss").text(0, {1, 2}).end();
  b.sym("_c", 8, COMM | G, "bss").end();
  write("a.obj", a.bytes());
  write("b.obj", b.bytes());
  RunResult r = link({"-Ptext=0,bss", "-Hl.sym", "a.obj", "b.obj"});
  ASSERT_EQ(r.status, 0) << r.err;
  std::string sym = read("l.sym");
  // bss follows text (2 bytes) and holds 8 bytes.
  EXPECT_NE(sym.find("__Lbss 2 0\n"), std::string::npos) << sym;
  EXPECT_NE(sym.find("__Hbss A 0\n"), std::string::npos) << sym;
  EXPECT_NE(sym.find("_c 2 0\n"), std::string::npos) << sym;
}

TEST_F(LinkTest, LocalSymbolScopeFollowsObjectVersion) {
  for (int major : {2, 3}) {
    ObjBuilder a = object(major, major == 2 ? 0 : 11), b = object();
    a.sym("_loc", 1, LOCAL).text(0, {0, 0}).end();
    b.sym("_loc", 0, EXTERN | G).end();
    write("a.obj", a.bytes());
    write("b.obj", b.bytes());
    RunResult r = link({"-Ptext=0", "a.obj", "b.obj"});
    if (major == 2) {
      EXPECT_EQ(r.status, 0) << r.err;
    } else {
      EXPECT_EQ(r.status, 1);
      EXPECT_NE(r.err.find("\t_loc(b.obj) "), std::string::npos) << r.err;
    }
  }
}

TEST_F(LinkTest, RedirectRingIsReportedNotFollowedForever) {
  ObjBuilder a = object();
  a.sym("_r1", 0, REDIRECT | G, "_r2")
      .sym("_r2", 0, REDIRECT | G, "_r3")
      .sym("_r3", 0, REDIRECT | G, "_r1");
  // This redirect lies outside the ring and must still be resolved after the error. Its own value
  // is added to that of its target, 2 + 3 = 5.
  a.sym("_ok", 2, REDIRECT | G, "_t").sym("_t", 3, PLAIN | G).text(0, {0, 0, 0, 0, 0, 0}).end();
  write("a.obj", a.bytes());
  RunResult r = link({"-Ptext=0", "-Hl.sym", "a.obj"});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("(479) circular indirect definition of symbol"), std::string::npos) << r.err;
  EXPECT_NE(read("l.sym").find("_ok 5 0\n"), std::string::npos) << read("l.sym");
}

TEST_F(LinkTest, CompilerLabelsLeftOutWithZ) {
  ObjBuilder a = object();
  // Left out are l or S followed by digits alone. The trailing letter saves l12a, and the other
  // first letter saves x12.
  for (const char *n : {"l12", "S9", "l12a", "x12"})
    a.sym(n, 1, PLAIN);
  a.text(0, {0, 0}).end();
  write("a.obj", a.bytes());
  ASSERT_EQ(link({"-Ptext=0", "-Z", "-Hl.sym", "a.obj"}).status, 0);
  std::string sym = read("l.sym");
  std::string locals = sym.substr(sym.find("%locals\n"));
  // The whole tail of the file is compared, so a label that should have been dropped fails the
  // test as surely as a missing one.
  EXPECT_EQ(locals, "%locals\na.obj\nl12a 1 0\nx12 1 0\n");
}

TEST_F(LinkTest, FullSymbolTableIsFatal) {
  ObjBuilder a = object();
  // The inner loop advances i, so the outer one has no step of its own. Records hold 20 symbols
  // each, and the last one the remaining 9.
  for (int i = 0; i < 47629;) {
    Rec &r = a.rec(4);
    for (int k = 0; k < 20 && i < 47629; k++, i++)
      r.u32(0).u16(PLAIN | G).str("text").str("_s" + std::to_string(i));
  }
  a.end();
  write("a.obj", a.bytes());
  RunResult r = link({"-Ptext=0", "a.obj"});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("(434) too many symbols (47629)"), std::string::npos)
      << r.err.substr(0, 300);
}

} // namespace

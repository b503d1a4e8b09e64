// Placement: -P specifications, class ranges and their unused parts in
// the map, chains of "with" psects, selectors and segments.
#include <unistd.h>

#include "link_fixture.h"

namespace {

// Only name, class and size have to be given. An empty class or with leaves that name empty in the
// psect's record, and with names the psect this one is chained to.
struct Ps {
  std::string name, cls;
  unsigned size;
  std::string with = "";
  unsigned space = 0;
};

// One object holding the psects (delta 1), each with size bytes of data.
std::string psects_object(const std::vector<Ps> &list) {
  ObjBuilder o;
  o.ident();
  // Every psect is declared before the first data record, so a with name may refer to one later in
  // the list. A psect of size 0 is declared but gets no data.
  for (const Ps &p : list) {
    o.rec(2).u16(0x10).str(p.name);
    o.rec(8).u32(0).u16(0).u16(0).u8(p.space).u8(1).u8(0).u8(0).str(p.name).str(p.cls).str(p.with);
  }
  for (const Ps &p : list)
    if (p.size) o.text(0, std::vector<uint8_t>(p.size, 0x11), p.name);
  o.end();
  return o.bytes();
}

// The text from the first heading up to, but not including, the second, or to the end when the
// second is not found. A missing first heading gives an empty string, which makes the searches in
// these tests fail.
std::string section(const std::string &map, const std::string &from, const std::string &to) {
  size_t a = map.find(from);
  if (a == std::string::npos) return "";
  size_t b = map.find(to, a);
  return map.substr(a, b == std::string::npos ? std::string::npos : b - a);
}

class Place : public LinkTest {
protected:
  std::string sym;
  // Each run overwrites p.obj, the map and sym, so has() and the map checks speak of the latest
  // link only. The arguments are taken by value because the fixed options and the object are
  // appended to them.
  RunResult run(const std::vector<Ps> &list, std::vector<std::string> args) {
    write("p.obj", psects_object(list));
    args.insert(args.end(), {"-Hl.sym", "-Mmap", "p.obj"});
    RunResult r = link(args);
    sym = read("l.sym");
    return r;
  }
  // The newline ties the match to the line's end, so "__Ltext 0 0" is not satisfied by a line with
  // more digits after it.
  bool has(const std::string &line) const { return sym.find(line + "\n") != std::string::npos; }
};

// text is 4 long and data 2. Counting up from 0, data starts at 4 and ends at 6. With -100h the
// first psect ends at 100h, so data starts at FE, and text goes below it, at FA.
TEST_F(Place, PlacementSpecifications) {
  struct Case {
    std::vector<std::string> args;
    std::vector<std::string> lines; // symbol-file lines expected
  } cases[] = {
      {{"-Ptext=0,data"}, {"__Ltext 0 0", "__Ldata 4 0", "__Hdata 6 0"}},
      {{"-Pdata=-100h,text"}, {"__Ldata FE 0", "__Hdata 100 0", "__Ltext FA 0"}},
      {{"-Ptext/10h,data"}, {"__Ltext 0 10", "__Btext 10 10"}},
      {{"-Ptext=0/0,data"}, {"__Btext 0 0"}},
  };
  for (const Case &c : cases) {
    RunResult r = run({{"text", "", 4}, {"data", "", 2}}, c.args);
    EXPECT_EQ(r.status, 0) << c.args[0] << r.err;
    for (const std::string &l : c.lines)
      EXPECT_TRUE(has(l)) << c.args[0] << ": " << l << "\n" << sym;
  }
  // A __B symbol is expected in the rows that give an address after the slash; data has none here,
  // so __Bdata must be absent.
  RunResult r = run({{"text", "", 4}, {"data", "", 2}}, {"-Ptext=0,data"});
  EXPECT_EQ(sym.find("__Bdata"), std::string::npos) << sym;
  r = run({{"text", "", 4}}, {"-Ptext=./."});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("(454)"), std::string::npos) << r.err;
}

// The addresses in -A are hexadecimal even without an h, so text starts at 100h. The -Pdata that
// follows names neither class nor address and goes on behind text's 4 bytes, at 104h.
TEST_F(Place, InClassCarriesIntoTheNextSpecification) {
  RunResult r =
      run({{"text", "", 4}, {"data", "", 2}}, {"-ACODE=100-7FF", "-Ptext=CODE", "-Pdata"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(has("__Ltext 100 0")) << sym;
  EXPECT_TRUE(has("__Ldata 104 0")) << sym;
}

TEST_F(Place, UnusedRangesOfClasses) {
  // x4 repeats the 800h range four times, giving 0-1FFF in one line, but the largest free piece
  // stays 800 because a psect may not cross from one repeat into the next. For BANK the third
  // number is shown as its distance from the second, 7F - 6F = 10, and the size is 6F - 20 + 1 =
  // 50.
  RunResult r = run({{"text", "", 2, "", 1}}, {"-Ptext=0", "-ACODE=0-7FFx4", "-ABANK=20-6F-7F"});
  ASSERT_EQ(r.status, 0) << r.err;
  std::string unused = section(read("map"), "UNUSED ADDRESS RANGES", "Symbol Table");
  EXPECT_NE(unused.find("        BANK             20-6F+10         50\n"), std::string::npos)
      << unused;
  EXPECT_NE(unused.find("        CODE             0-1FFF         800\n"), std::string::npos)
      << unused;
}

TEST_F(Place, ClassRangesAndWithChains) {
  // p with member q: both inside one 0x10-unit block of class RAM.
  std::vector<Ps> chain = {{"p", "RAM", 6}, {"q", "RAM", 4, "p"}};
  // The two sizes add up to 6 + 4 = 0Ah, so the map must show a single segment from 20 to 2A under
  // the name of p.
  RunResult r = run(chain, {"-ARAM=20-3F"});
  ASSERT_EQ(r.status, 0) << r.err;
  std::string map = read("map");
  std::string segs = section(map, "SEGMENTS", "UNUSED");
  EXPECT_NE(segs.find("p                              000020  00000A  00002A"), std::string::npos)
      << segs;
  // A chain too big for every range fails, leaving the ranges as they were.
  r = run({{"p", "RAM", 0x18}, {"q", "RAM", 0x10, "p"}}, {"-ARAM=20-3F"});
  // p alone would fit, as 18h is less than the 20h units of the range; it is the chain's total of
  // 28h that does not. The message therefore gives both figures.
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(
      r.err.find("(1347) can't find 0x18 words (0x28 withtotal) for psect \"p\" in class \"RAM\""),
      std::string::npos)
      << r.err;
  // q, placed on its own afterwards, is all that the ranges lost.
  EXPECT_NE(section(read("map"), "UNUSED", "Symbol").find("RAM              30-3F"),
            std::string::npos)
      << read("map");
}

TEST_F(Place, SizeAndAddressLimits) {
  // An output from an earlier link is put in place first, so that its absence afterwards shows a
  // failed link does not leave a stale object behind.
  write("l.obj", "earlier");
  RunResult r = run({{"text", "CODE", 4}}, {"-Ptext=0", "-SCODE=3"});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("(497) psect \"text\" exceeds max size: 04h > 03h"), std::string::npos)
      << r.err;
  EXPECT_EQ(access(path("l.obj").c_str(), F_OK), -1) << "no linked object after 497";
  EXPECT_NE(sym.find("__Htext 4 0"), std::string::npos) << "the symbol file goes on";
  ObjBuilder o;
  o.ident().psect("text", 0x10, "CODE", 1);
  // This record sets the address limit 10h for text. Four bytes from 0Eh end at 12h, which is over
  // it.
  o.rec(15).u32(0x10).raw(std::vector<uint8_t>(12, 0)).str("text");
  o.text(0, {1, 2, 3, 4}).end();
  write("q.obj", o.bytes());
  r = link({"-Ptext=0Eh", "q.obj"});
  EXPECT_NE(r.err.find("(498) psect \"text\" exceeds address limit: 012h > 010h"),
            std::string::npos)
      << r.err;
}

TEST_F(Place, WithCycleIsRefused) {
  ObjBuilder o;
  o.ident();
  auto xpsect = [&](const char *name, const char *with) {
    o.rec(8).u32(0).u16(0).u16(0).u8(0).u8(1).u8(0).u8(0).str(name).str("RAM").str(with);
  };
  o.rec(2).u16(0x10).str("p");
  o.rec(2).u16(0x10).str("q");
  xpsect("p", "");
  xpsect("q", "p");
  // Up to here the chain is sound: p stands alone and q joins p. Only this second record for p
  // closes the ring, so the check has to take account of repeated psect records.
  xpsect("p", "q");
  o.text(0, {1, 2}, "p").text(0, {3}, "q").end();
  write("c.obj", o.bytes());
  RunResult r = link({"-ARAM=20-3F", "c.obj"});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("(783) \"with\" psects are cyclic"), std::string::npos) << r.err;
}

TEST_F(Place, SelectorsSegmentsAndOverlaps) {
  std::vector<Ps> two = {{"a", "", 0x20}, {"b", "", 0x10}};
  RunResult r = run(two, {"-Pa=100h,b", "-GA/10h"});
  ASSERT_EQ(r.status, 0) << r.err;
  std::string segs = section(read("map"), "SEGMENTS", "Symbol");
  // Back to back: one segment, selector 0x100 / 0x10.
  EXPECT_NE(segs.find("a                              000100  000030  000130        10"),
            std::string::npos)
      << segs;
  // Placed apart, the psects form two segments. The formula N*4 gives b, the second one, selector
  // 4, so segments are numbered from 0.
  r = run(two, {"-Pa=100h", "-Pb=200h", "-GN*4"});
  segs = section(read("map"), "SEGMENTS", "Symbol");
  EXPECT_NE(segs.find("b                              000200  000010  000210         4"),
            std::string::npos)
      << segs;
  r = run(two, {"-Pa=100h", "-GA+"});
  EXPECT_NE(r.err.find("(435) bad segment selector \"A+\""), std::string::npos) << r.err;
  // a is 20h long and fills 100-11F, so b at 110 lies wholly inside it.
  r = run(two, {"-Pa=100h", "-Pb=110h"});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("(596) segment \"a\" (100-11F) overlaps segment \"b\" (110-11F)"),
            std::string::npos)
      << r.err;
  // A psect no option places is catenated after the class placements; over
  // the code its class put at 0 that is an overlap, not a silent link.
  r = run({{"code", "CODE", 0x20}, {"tbl", "", 4}}, {"-ACODE=0-FFh"});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("(596) segment \"code\" (0-1F) overlaps segment \"tbl\" (0-3)"),
            std::string::npos)
      << r.err;
}

} // namespace

// Inputs: library rounds, p-code members and library order; IDENT
// checks; broken records, libraries, options and files.
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

#include "link_fixture.h"

namespace {

// Feeds the linker sound and broken objects, libraries and options, and checks which library
// members it takes, which messages it prints and how it exits. Most inputs are built as byte
// strings, by module or ObjBuilder for objects and library_bytes for libraries, then written to
// the scratch directory and linked. The tables of broken records and bad options run one link or
// more per case in the same directory, so files left by one case are still there for the next.
// This flag is set on the symbols that link objects to each other.
const unsigned G = 0x10;

int count(const std::string &s, const std::string &what) {
  int n = 0;
  for (size_t p = s.find(what); p != std::string::npos; p = s.find(what, p + 1))
    n++;
  return n;
}

// A module defining def and referring to ref (when not empty).
std::string module(const std::string &def, const std::string &ref) {
  ObjBuilder o;
  o.ident().psect("text", 0x10, "CODE", 1);
  o.sym(def, 0, G);
  // A reference is a SYM record too, with 6 in the low flag bits and a value of 0.
  if (!ref.empty()) o.sym(ref, 0, 6 | G);
  o.text(0, {1, 2}).end();
  return o.bytes();
}

class Libraries : public LinkTest {
protected:
  // A reverse chain: main needs _m1, _m1 needs _m2 ... the members stand
  // in the directory with _mN first.
  void chain(int n) {
    std::vector<LibMember> m;
    // For n = 3 the directory reads m3, m2, m1: _m1 is found last, and the member it asks for has
    // by then been passed, so each step of the chain needs a further round.
    for (int k = n; k >= 1; k--) {
      std::string def = "_m" + std::to_string(k), ref = k < n ? "_m" + std::to_string(k + 1) : "";
      LibMember lm{"m" + std::to_string(k) + ".obj", module(def, ref), {{0, def}}};
      if (!ref.empty()) lm.syms.push_back({1, ref});
      m.push_back(lm);
    }
    write("c.lib", library_bytes(m));
    write("main.obj", module("_main", "_m1"));
  }
};

TEST_F(Libraries, ReverseChainRoundsAndBadOrderWarning) {
  // 9 and 10 are the two sides of the limit: both chains link, but only 10 brings the warning, and
  // only once.
  for (int n : {9, 10}) {
    chain(n);
    RunResult r = link({"-Ptext=0", "-Hl.sym", "main.obj", "c.lib"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(count(r.err, "(522) library \"c.lib\" is badly ordered"), n == 10 ? 1 : 0) << r.err;
    std::string sym = read("l.sym");
    // The blank after the name keeps _m1 from being found in _m10.
    for (int k = 1; k <= n; k++)
      EXPECT_NE(sym.find("_m" + std::to_string(k) + " "), std::string::npos) << k;
  }
}

TEST_F(Libraries, PcodeMembersAndLibraryOrder) {
  // f.p1 stands first and also defines _f, so choosing members by symbol alone would pick it.
  std::vector<LibMember> m = {{"f.p1", module("_f", ""), {{0, "_f"}}},
                              {"g.obj", module("_g", "_f"), {{0, "_g"}, {1, "_f"}}},
                              {"f.obj", module("_f", ""), {{0, "_f"}}}};
  write("c.lib", library_bytes(m));
  write("main.obj", module("_main", "_g"));
  RunResult r = link({"-Ptext=0", "-Mmap", "main.obj", "c.lib"});
  EXPECT_EQ(r.status, 0) << r.err;
  // g.obj and f.obj, never f.p1; g.obj placed before f.obj needs two rounds.
  std::string map = read("map");
  EXPECT_NE(map.find("\nc.lib\ng.obj"), std::string::npos) << map;
  EXPECT_NE(map.find("f.obj "), std::string::npos);
  EXPECT_EQ(map.find("f.p1"), std::string::npos);
  // When c.lib is read first, nothing has asked for _g yet, so no member is taken and the
  // reference stays open.
  r = link({"-Ptext=0", "c.lib", "main.obj"});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("\t_g(main.obj) "), std::string::npos) << r.err;
}

TEST_F(Libraries, BrokenDirectoryLinksNothing) {
  std::string good = library_bytes({{"g.obj", module("_g", ""), {{0, "_g"}}}});
  write("main.obj", module("_main", "_g"));
  std::string past = good;
  // The one entry takes 12 fixed bytes, 6 for "g.obj" and 4 for its symbol list, 22 in all, so
  // adding 40 to the low byte gives 62 without a carry.
  past[0] = (char)(past[0] + 40); // directory size beyond the entries
  // The other two are cut off inside the 4-byte header and inside the first entry.
  for (const std::string &lib : {past, good.substr(0, 3), good.substr(0, 10)}) {
    write("c.lib", lib);
    RunResult r = link({"-Ptext=0", "main.obj", "c.lib"});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("(507) unexpected end of file in object file"), std::string::npos)
        << r.err;
    EXPECT_NE(r.err.find("\t_g(main.obj) "), std::string::npos) << r.err;
  }
}

TEST_F(LinkTest, IdentArchitecturesOrdersAndVersions) {
  write("a.as", "psect text,class=CODE,delta=2\nglobal _f\n_f: retlw 7\n");
  write("b.as", "psect text,class=CODE,delta=2\nglobal _g\n_g: retlw 8\n");
  assemble("a.as", "K14A", {"--xident"});
  assemble("b.as", "K12A", {"--xident", "-ob12.obj"});
  RunResult r = link({"-Ptext=0", "a.obj", "b12.obj"});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("(2081) The device architecture \"KOR12:ISA=STD\" does not match previously "
                       "encountered object files \"KOR14:ISA=STD\""),
            std::string::npos)
      << r.err;
  // A different chip of the same architecture must be accepted.
  assemble("b.as", "K14P", {"--xident", "-ob14.obj"});
  r = link({"-Ptext=0", "a.obj", "b14.obj"});
  EXPECT_EQ(r.status, 0) << r.err;

  ObjBuilder le, be, v312, nover;
  le.ident().end();
  // Both orders are reversed, so all four long and both short positions differ from those of le: 4
  // + 2 = 6 messages are counted below.
  be.ident("K14A", 3, 11, {3, 2, 1, 0}, {1, 0}).end();
  v312.ident("K14A", 3, 12).end();
  nover.ident("K14A", -1).end();
  write("le.obj", le.bytes());
  write("be.obj", be.bytes());
  write("v312.obj", v312.bytes());
  write("nover.obj", nover.bytes());
  r = link({"le.obj", "be.obj"});
  EXPECT_EQ(count(r.err, "(503) ident records do not match"), 6) << r.err;
  r = link({"v312.obj"});
  EXPECT_NE(r.err.find("(504) object code version is greater than 3.11"), std::string::npos)
      << r.err;
  r = link({"-Mmap", "nover.obj"});
  EXPECT_EQ(r.err.find("(504)"), std::string::npos) << r.err;
  EXPECT_EQ(read("map").find("Object code version"), std::string::npos);
}

// Broken objects: the message, a non-zero exit, and an earlier l.obj
// left as it was.
TEST_F(LinkTest, BrokenRecordsAreReported) {
  auto obj = [](const std::function<void(ObjBuilder &)> &add) {
    ObjBuilder o;
    // A sound IDENT and psect come first, so that the linker gets as far as the record under test.
    o.ident().psect("text", 0x10, "CODE", 1);
    add(o);
    return o.bytes();
  };
  // The END record takes 5 bytes, so the truncated case, which drops 6, also loses the last data
  // byte and breaks off inside the TEXT record.
  std::string full = obj([](ObjBuilder &o) { o.text(0, {1, 2}).end(); });
  struct Case {
    const char *what;
    std::string bytes;
    const char *message;
  } cases[] = {
      {"kind 0", obj([](ObjBuilder &o) { o.rec(0).u8(0); }), "(380) unknown record type (0)"},
      {"kind 24", obj([](ObjBuilder &o) { o.rec(24).u8(0); }), "(380) unknown record type (24)"},
      {"length 510", obj([](ObjBuilder &o) {
         // The reference from rec is used up before end appends again, since growing the vector
         // may move the records.
         o.rec(1).raw(std::vector<uint8_t>(510, 0));
         o.end();
       }),
       "(506) object file record too long: 3+510"},
      {"truncated", full.substr(0, full.size() - 6), "(1044) end of file encountered"},
      {"no END", obj([](ObjBuilder &o) { o.text(0, {1}); }),
       "(505) no end record found inobject file"},
      {"SYM name without NUL", obj([](ObjBuilder &o) {
         // 4 value bytes, 2 flag bytes, 5 for "text" and the 2 unended name bytes give the 13 in
         // the message.
         o.rec(4).u32(0).u16(0x10).str("text").raw({'_', 'x'});
         o.end();
       }),
       "(502) incomplete SYM record body: length = 13"},
      {"short TEXT", obj([](ObjBuilder &o) {
         // The psect name has no NUL, so nothing marks where the data would start.
         o.rec(1).u32(0).raw({'t', 'e'});
         o.end();
       }),
       "(516) text record has bad length"},
      {"RELOC past data", obj([](ObjBuilder &o) {
         // Offset 1 is inside the two data bytes, but the field needs more than the one byte left
         // there.
         o.text(0, {1, 2}).rec(3).u16(1).u8(0x12).str("text");
         o.end();
       }),
       "(508) relocation offset (1) out of range 0..2-9-1"},
      {"no code 0", obj([](ObjBuilder &o) {
         // Pushes the value 5 and stops without the 0 that ends an expression.
         o.text(0, {1, 2}).rec(3).u16(0).u8(0x31).u8(3).u32(5);
         o.end();
       }),
       "(513) bad complex relocation"},
      {"empty pop", obj([](ObjBuilder &o) {
         o.text(0, {1, 2}).rec(3).u16(0).u8(0x31).u8(4).u8(0);
         o.end();
       }),
       "(513) bad complex relocation"},
      {"divide by 0", obj([](ObjBuilder &o) {
         // Pushes 0, then 6, then divides: the value pushed last is the dividend, so this is 6 /
         // 0.
         o.text(0, {1, 2}).rec(3).u16(0).u8(0x31).u8(3).u32(0).u8(3).u32(6).u8(7).u8(0);
         o.end();
       }),
       "(513) bad complex relocation"},
      {"FNINFO kind 10", obj([](ObjBuilder &o) {
         o.rec(12).u8(10).str("_f");
         o.end();
       }),
       "(375) unknown FNREC type \"10\""},
      {"operator B5", obj([](ObjBuilder &o) {
         o.text(0, {1, 2}).rec(3).u16(0).u8(0x31).u8(0xB5).u8(0);
         o.end();
       }),
       "(512) unknown complex operator 0xB5"},
  };
  for (const Case &c : cases) {
    write("good.obj", full);
    // A good link first leaves a known l.obj, the default output name, to compare with.
    ASSERT_EQ(link({"-Ptext=0", "good.obj"}).status, 0);
    std::string before = read("l.obj");
    write("bad.obj", c.bytes);
    RunResult r = link({"-Ptext=0", "bad.obj"});
    EXPECT_NE(r.status, 0) << c.what;
    EXPECT_EQ(r.signal, 0) << c.what;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << c.what << ": " << r.err;
    if (std::string(c.message).find("(380)") != std::string::npos) {
      EXPECT_EQ(read("l.obj"), before) << c.what;
    }
  }
}

TEST_F(LinkTest, RandomBytesEndCleanly) {
  std::string junk;
  unsigned x = 12345;
  for (int i = 0; i < 3000; i++) {
    // Unsigned arithmetic wraps by definition and the seed is fixed, so each run gets the same
    // bytes. They are taken from bit 16 up because the low bits of such a generator repeat
    // quickly.
    x = x * 1103515245 + 12345;
    junk += (char)(x >> 16);
  }
  write("junk.obj", junk);
  RunResult r = link({"junk.obj"});
  EXPECT_NE(r.status, 0);
  EXPECT_EQ(r.signal, 0);
}

TEST_F(LinkTest, OptionAndFileErrors) {
  // Later cases still need this a.obj, so the one that names it as output must be refused before
  // anything is written over it.
  write("a.obj", module("_main", ""));
  mkdir(path("sub").c_str(), 0777);
  struct Case {
    std::vector<std::string> args;
    const char *message;
  } cases[] = {
      {{"-Afoo", "a.obj"}, "(441) bad -A spec: \"foo\""},
      {{"-ACODE=x-1", "a.obj"}, "(443) bad low address \"CODE=x-1\" in -A spec"},
      {{"-Pnone", "a.obj"}, "(450) psect \"none\" was never defined, or is local"},
      {{"-Ptext=0", "missing.obj"}, "(141) can't open object file \"missing.obj\""},
      {{"-Ptext=0", "-Oa.obj", "a.obj"}, "(398) output file can't be also an input file"},
      {{"-Ptext=0"}, "(397) usage: qvbind [-options] files.obj files.lib"},
      {{"-Ox.obj", "-Oy.obj", "a.obj"}, "(389) illegal or too many -O options"},
      {{"-Ptext=0", "-Onowhere/l.obj", "a.obj"},
       "(378) can't create output file \"nowhere/l.obj\""},
      {{"-Ptext=0", "-M/dev/full", "a.obj"}, "(413) write error on \"/dev/full\""},
      {{"-Ptext=0", "--fixupoverflow=", "a.obj"},
       "(1195) invalid syntax for \"fixupoverflow\" option"},
      {{"-Ptext=0", "-W-12", "a.obj"}, "(523) argument to -W option (-12) illegal and ignored"},
  };
  for (const Case &c : cases) {
    RunResult r = link(c.args);
    EXPECT_EQ(r.signal, 0) << c.message;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << c.message << ": " << r.err;
    // Message 523 only reports an ignored option, so the exit status of that case is not checked.
    if (std::string(c.message).find("(523)") == std::string::npos)
      EXPECT_EQ(r.status, 1) << c.message;
  }
  struct stat st;
  // Writes to /dev/full fail for lack of space; after the error the device itself must still be
  // there, neither removed nor replaced by a file.
  EXPECT_EQ(stat("/dev/full", &st), 0);
  EXPECT_TRUE(S_ISCHR(st.st_mode));
  // An unknown letter is reported and parsing goes on; unknown long
  // options are ignored.
  RunResult r = link({"-TPtext=0", "--bogus", "a.obj"});
  EXPECT_NE(r.err.find("(168) unknown option \"TPtext=0\""), std::string::npos) << r.err;
  EXPECT_EQ(r.status, 1);
  // module writes no start record, and the ! makes the resulting warning fail the link.
  r = link({"-Ptext=0", "--bogus", "-W0!", "a.obj"});
  EXPECT_EQ(r.status, 1) << "warnings count as errors: " << r.err; // 528: no start record
}

} // namespace

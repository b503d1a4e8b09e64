// Program-metadata object and file: the empty file, a full fixture that
// reads back byte-identical and dumps to its golden text, every prefix
// and a table of corruptions refused with their codes, and the
// accessors' rules.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "metadata.h"

// Checks that a metadata object survives being written and read back, that damaged files are
// refused with the code of the damaged part, and that accessors and call-graph walks keep their
// rules. Whole files live in memory as byte vectors: bytesOf and dumpOf write an object out, and
// readCode parses bytes into a new one. fixture supplies the populated object, whose order of
// additions fixes the record numbers that later tests rely on.
typedef std::vector<uint8_t> Bytes;

// Serializes through a memory stream. buf and len are settled when the stream is closed, so fclose
// comes before the copy, and the malloc'd buffer is then freed here. A failed write is recorded
// but does not stop the test.
static Bytes bytesOf(Metadata *md) {
  char *buf = nullptr;
  size_t len = 0;
  FILE *f = open_memstream(&buf, &len);
  EXPECT_TRUE(md_write(md, f)) << md_strerror(md_getError(md));
  fclose(f);
  Bytes b(buf, buf + len);
  free(buf);
  return b;
}

// Same pattern as bytesOf for the text dump; building the string from len keeps all of the output
// even if it contains a zero byte.
static std::string dumpOf(Metadata *md) {
  char *buf = nullptr;
  size_t len = 0;
  FILE *f = open_memstream(&buf, &len);
  EXPECT_TRUE(md_dump(md, f));
  fclose(f);
  std::string s(buf, len);
  free(buf);
  return s;
}

// Reads b into a fresh object; the error code, 0 on success.
static uint32_t readCode(const Bytes &b, Metadata **out = nullptr) {
  FILE *f = fmemopen((void *)(b.empty() ? "" : (const char *)b.data()), b.size(), "rb");
  // fmemopen may refuse a zero-length buffer, so the empty file is read from /dev/null, which
  // reports end of file at once.
  if (b.empty()) f = fopen("/dev/null", "rb");
  Metadata *md = md_new();
  bool ok = md_read(md, f);
  fclose(f);
  // Taken before the object may be destroyed. The check below ties the two results together:
  // md_read returns true exactly when the code is 0.
  uint32_t code = md_getError(md);
  EXPECT_EQ(ok, code == 0);
  // The object passes to the caller only on success and only if out was given; otherwise it is
  // destroyed here and *out keeps its old value.
  if (out && ok)
    *out = md;
  else
    md_destroy(md);
  return code;
}

// The fixture: attributes in all three tables, four functions with
// edges (one a self-call), two levels with an empty slot between them,
// two roots and two symbols.
static Metadata *fixture() {
  Metadata *md = md_new();
  md_setStkopt(md, 2);
  md_setOptimlevel(md, 's');
  md_setGenAttr(md, "any_reent___", 1);
  md_setPrfAttr(md, "_printf", 0x1234);
  md_setPrfAttr(md, "_sprintf", 0x10);
  md_setScfAttr(md, "_scanf", 0x8);
  // Functions are numbered from 1 in order of addition, so _main is 1 and _b is 4. The corruption
  // rows and the numbering checks after a read depend on this.
  MdFunction *fmain = md_addFunction(md, "_main");
  MdFunction *isr = md_addFunction(md, "_isr");
  MdFunction *a = md_addFunction(md, "_a");
  MdFunction *b = md_addFunction(md, "_b");
  md_func_setSource(fmain, "main.c", 10);
  md_func_setName(fmain, "main");
  md_func_setName(isr, "isr");
  md_func_setName(a, "a");
  md_func_setName(b, "b");
  md_func_setHwStack(fmain, 2);
  // A function marked this way refuses a non-zero software stack and recursion, so those two
  // attributes are put on _a instead.
  md_func_setUsesCstack(fmain, true);
  md_func_setIntLevels(isr, 0x4);
  md_func_setSwStack(a, 4);
  md_func_setRecursive(a, true);
  // 0x5 is 0x1 | 0x4, so _a belongs to both levels created below.
  md_func_setIntLevels(a, 0x5);
  md_func_setExtern(b, true);
  md_func_setExternCall(a, true);
  md_func_setDuplicate(b, a);
  // Five edges are added in all, counting the two made inside the setter calls, so the next edge
  // after a read gets number 6.
  md_func_addCallee(fmain, a);
  md_func_addCallee(a, a);
  md_func_addCallee(a, b);
  md_callee_setIndirect(md_func_addCallee(isr, b), true);
  md_callee_setArgCall(md_func_addCallee(fmain, b), true);
  MdIntLevel *l0 = md_addIntLevel(md, 0x1);
  // Mask 0x4 belongs to slot 2, and nothing is added for 0x2, so slot 1 stays empty and the file
  // has to cope with the gap.
  MdIntLevel *l2 = md_addIntLevel(md, 0x4);
  md_ilvl_setName(l0, "main");
  md_ilvl_setName(l2, "high");
  md_root_setHwStack(md_ilvl_addRoot(l0, fmain), 3);
  MdRoot *r = md_ilvl_addRoot(l2, isr);
  md_root_setHwStack(r, 1);
  md_root_setSwStack(r, 6);
  md_ilvl_setSwAlloc(l2, 16);
  md_addSymbol(md, md_sym_new(1, "_x", "x", 2, 0x100, 0x1000, "main.c", 3));
  md_addSymbol(md, md_sym_new(7, "_tbl", "tbl", 64, 0x1f000, 0x3, "tbl.c", 12));
  EXPECT_EQ(md_getError(md), 0u) << md_strerror(md_getError(md));
  return md;
}

// Finds the first place where the 8 key bytes stand. Keys have no closing zero in the file, so
// shorter ones are padded with a space and memcmp is used. A missing key is recorded as a failure
// and gives 0.
static size_t find(const Bytes &b, const char *key) {
  for (size_t i = 0; i + 8 <= b.size(); i++)
    if (memcmp(&b[i], key, 8) == 0) return i;
  ADD_FAILURE() << key;
  return 0;
}

// Stores the value lowest byte first, whatever the host's byte order, and overwrites in place, so
// nothing after it moves.
static void put32(Bytes &b, size_t at, uint32_t v) {
  for (int i = 0; i < 4; i++)
    b[at + i] = (uint8_t)(v >> (8 * i));
}

TEST(Metadata, EmptyObjectFile) {
  Metadata *md = md_new();
  Bytes b = bytesOf(md);
  // The header takes 268 bytes: 8 of magic, 128 of title, 4 at 136 and 128 reserved. Eight empty
  // sections follow, each with an 8-byte key and a 4-byte count, and 268 + 8 * 12 = 364.
  ASSERT_EQ(b.size(), 364u);
  EXPECT_EQ(memcmp(b.data(), "!QV8META", 8), 0);
  const char title[] = "\nTorvane Obrin QV8 V2.40 program metadata\nMetadata format V1.1\n";
  // sizeof counts the closing zero, so the terminator in the file is checked too, and the loop
  // below starts just after it.
  EXPECT_EQ(memcmp(&b[8], title, sizeof title), 0);
  for (size_t i = 8 + sizeof title; i < 268; i++)
    if (i < 136 || i >= 140) {
      EXPECT_EQ(b[i], 0) << i; // title padding and reserved area
    }
  EXPECT_EQ(b[136], 1);
  EXPECT_EQ(b[138], 1);
  Metadata *back = nullptr;
  ASSERT_EQ(readCode(b, &back), 0u);
  EXPECT_EQ(bytesOf(back), b);
  EXPECT_STREQ(md_getTitle(back), title);
  md_destroy(back);
  md_destroy(md);
}

TEST(Metadata, FixtureRoundTripAndDump) {
  Metadata *md = fixture();
  Bytes b = bytesOf(md);
  // The reserved area is kept as read.
  Bytes r = b;
  // These are the first and last bytes of the reserved area, so a copy that is short at either end
  // would show up.
  r[140] = 0xAB;
  r[267] = 0x01;
  Metadata *back = nullptr;
  ASSERT_EQ(readCode(r, &back), 0u);
  EXPECT_EQ(bytesOf(back), r);
  // With QV_UPDATE_GOLDEN set in the environment the dump becomes the
  // new golden text.
  std::string gold = std::string(QV_SOURCE_DIR) + "/common/tests/data/metadata_fixture.dump";
  // The dump is made from the object that was read, not from the one built, so it also shows that
  // reading restored the contents.
  std::string dump = dumpOf(back);
  // The file is rewritten before it is compared, so a run with the variable set matches its own
  // output.
  if (getenv("QV_UPDATE_GOLDEN")) std::ofstream(gold, std::ios::binary) << dump;
  std::stringstream gs;
  gs << std::ifstream(gold).rdbuf();
  EXPECT_EQ(dump, gs.str());
  md_destroy(back);

  // Records added after a read continue the numbering.
  ASSERT_EQ(readCode(b, &back), 0u);
  // The counters go on from the records read: 4 functions, 5 edges, 2 levels and 2 roots are
  // there, so the new ones get 5, 6, 3 and 3. Level numbers count the levels, not the slots.
  MdFunction *f = md_addFunction(back, "_new");
  EXPECT_EQ(f->id, 5u);
  EXPECT_EQ(md_func_addCallee(f, md_findFunction(back, "_a"))->id, 6u);
  EXPECT_EQ(md_addIntLevel(back, 0x2)->id, 3u);
  EXPECT_EQ(md_ilvl_addRoot(md_findIntLevel(back, 0x2), f)->id, 3u);
  md_destroy(back);
  md_destroy(md);
}

// Every proper prefix of a good file fails, with the code of the part it
// cuts, and without reading past the data.
TEST(Metadata, EveryTruncationRefused) {
  Metadata *md = fixture();
  Bytes b = bytesOf(md);
  md_destroy(md);
  for (size_t n = 0; n < b.size(); n++) {
    // A new vector of exactly n bytes, so a read beyond the cut leaves the buffer instead of
    // landing in the rest of the good file.
    Bytes p(b.begin(), b.begin() + (long)n);
    uint32_t code = readCode(p);
    ASSERT_NE(code, 0u) << n;
    // The header's parts end at 8, 136, 140 and 268, and a cut inside one gives its code. From 268
    // on, 0 means that no particular code is expected, only some error.
    uint32_t want = n < 8 ? 4 : n < 136 ? 5 : n < 140 ? 6 : n < 268 ? 7 : 0;
    if (want) {
      EXPECT_EQ(code, want) << n;
    }
  }
}

TEST(Metadata, CorruptionsRefusedWithTheirCodes) {
  Metadata *md = fixture();
  const Bytes good = bytesOf(md);
  md_destroy(md);
  // In each section the count stands at offset 8 and the first record at 12. Callee records are 10
  // bytes long, so the second number is at 12 + 10 = 22; root records take 16, which puts it at
  // 28.
  size_t gen = find(good, "GENATTRS"), prf = find(good, "PRFATTRS"), scf = find(good, "SCFATTRS");
  size_t cal = find(good, "FCALLEES"), fun = find(good, "FUNCTNS "), roo = find(good, "INTROOTS");
  size_t lvl = find(good, "INTLVLS "), sym = find(good, "SYMBOLS ");
  // A code names the section where the damage is noticed. A callee's function number 0 is refused
  // in the callee section (22), but 99 passes there and fails with the function section's code
  // (18). 33 level slots are too many because a 32-bit mask has 32 single bits.
  struct {
    const char *what;
    size_t at;
    int width; // 1: one byte, 4: a 32-bit number
    uint32_t value;
    uint32_t code;
  } rows[] = {
      {"magic", 0, 1, 'X', 4},
      {"general key", gen, 1, 'X', 8},
      {"printf key", prf, 1, 'X', 10},
      {"scanf key", scf, 1, 'X', 12},
      {"callee key", cal, 1, 'X', 21},
      {"function key", fun, 1, 'X', 17},
      {"root key", roo, 1, 'X', 27},
      {"level key", lvl, 1, 'X', 24},
      {"symbol key", sym, 1, 'X', 30},
      {"huge general count", gen + 8, 4, 0xFFFFFFFF, 9},
      {"huge printf count", prf + 8, 4, 0x10000000, 11},
      {"huge callee count", cal + 8, 4, 0xFFFFFFFF, 22},
      {"huge function count", fun + 8, 4, 0x7FFFFFFF, 18},
      {"huge root count", roo + 8, 4, 0xFFFFFFF0, 28},
      {"33 level slots", lvl + 8, 4, 33, 25},
      {"huge symbol count", sym + 8, 4, 0xFFFFFFFF, 31},
      {"callee id 0", cal + 12, 4, 0, 22},
      {"callee id beyond count", cal + 12, 4, 0x7FFFFFFF, 22},
      {"callee id repeated", cal + 22, 4, 1, 22},
      {"callee of function 0", cal + 16, 4, 0, 22},
      {"callee of no function", cal + 16, 4, 99, 18},
      {"function id 0", fun + 12, 4, 0, 18},
      {"function id beyond count", fun + 12, 4, 0xFFFFFFFF, 18},
      {"root id 0", roo + 12, 4, 0, 28},
      {"root id repeated", roo + 28, 4, 1, 28},
      {"root of no function", roo + 16, 4, 77, 28},
      {"level mask 0", lvl + 16, 4, 0, 25},
      {"level mask of two bits", lvl + 16, 4, 0x3, 25},
      {"level mask taken twice", lvl + 16, 4, 0x4, 25},
  };
  for (auto &r : rows) {
    // Starts from the good bytes again for each row, so damage does not add up and the code
    // belongs to this row alone.
    Bytes b = good;
    if (r.width == 1)
      b[r.at] = (uint8_t)r.value;
    else
      put32(b, r.at, r.value);
    EXPECT_EQ(readCode(b), r.code) << r.what;
  }

  // Cross-references inside the function and level sections.
  auto replace = [&](const char *from, const char *to, size_t after) {
    Bytes b = good;
    // The search starts at the given section so that equal text before it is not touched. The
    // strict bound leaves room for the closing zero, which is compared as well.
    for (size_t i = after; i + strlen(from) < b.size(); i++)
      if (memcmp(&b[i], from, strlen(from) + 1) == 0) {
        // The new text must be as long as the old one, as _a is for _b; otherwise the bytes that
        // follow would no longer line up.
        memcpy(&b[i], to, strlen(to) + 1);
        return b;
      }
    ADD_FAILURE() << from;
    return b;
  };
  EXPECT_EQ(readCode(replace("_b", "_a", fun)), 18u) << "identifier twice";
  Bytes noNul = good;
  // Keeps the 12 bytes of key and count, 8 bytes of the first record, and 6 bytes of the name, so
  // the data ends before the closing zero.
  noNul.resize(fun + 12 + 4 + 4 + 6); // cut inside the first source-file name
  EXPECT_EQ(readCode(noNul), 18u) << "string without its zero";
  EXPECT_STREQ(md_strerror(30), "Unknown error");
  EXPECT_STREQ(md_strerror(22), "Reading/writing fucntion callees list");
}

// Accessor rules, each with the code it leaves.
TEST(Metadata, AccessorRules) {
  Metadata *md = md_new();
  EXPECT_TRUE(md_setGenAttr(md, "stkopt", 1));
  // The named setter and the general one share one entry. A second set reports success but leaves
  // the stored 1 alone.
  EXPECT_TRUE(md_setStkopt(md, 3)); // the first value stays
  EXPECT_EQ(md_getStkopt(md), 1u);
  EXPECT_FALSE(md_setGenAttr(md, "", 1));
  EXPECT_EQ(md_getError(md), 2u);
  EXPECT_FALSE(md_setGenAttr(md, nullptr, 1));
  EXPECT_EQ(md_getError(md), 1u);
  // The value is kept in 64 bits, so -2 becomes 2^64 - 2 when read as unsigned and -2 again
  // through its own getter.
  md_setOptimlevel(md, -2);
  EXPECT_EQ(md_getGenAttr(md, "optimlevel"), 0xFFFFFFFFFFFFFFFEull);
  EXPECT_EQ(md_getOptimlevel(md), -2);
  // A missing attribute reads as 0, so md_hasHwstkSize is needed to tell missing from zero.
  EXPECT_EQ(md_getHwstkSize(md), 0u);
  EXPECT_FALSE(md_hasHwstkSize(md));

  EXPECT_EQ(md_addIntLevel(md, 0x6), nullptr);
  EXPECT_EQ(md_getError(md), 23u);
  MdIntLevel *l1 = md_addIntLevel(md, 0x2);
  EXPECT_EQ(md_addIntLevel(md, 0x2), l1);
  // Adding a level needs a mask of exactly one bit, but a lookup accepts several: 0x6 shares bit
  // 0x2 with l1. 0x5 shares none.
  EXPECT_EQ(md_findIntLevel(md, 0x6), l1);
  EXPECT_TRUE(md_hasAnyIntLevel(md, 0x6));
  EXPECT_FALSE(md_hasAnyIntLevel(md, 0x5));
  // Counts slots up to the highest level, not the levels present: mask 0x2 sits in slot 1, so the
  // count is 2 and slot 0 is null.
  EXPECT_EQ(md_intLevelCount(md), 2u);
  EXPECT_EQ(md_intLevelAt(md, 0), nullptr);

  MdFunction *f = md_addFunction(md, "_f");
  EXPECT_EQ(md_addFunction(md, "_f"), f);
  EXPECT_FALSE(md_func_setSource(f, "f.c", 0));
  EXPECT_EQ(md_getError(md), 14u);
  ASSERT_TRUE(md_func_setUsesCstack(f, true));
  // The refused value is not stored, so the stack size still reads 0. Setting 0 is allowed, since
  // it does not conflict.
  EXPECT_FALSE(md_func_setSwStack(f, 2));
  EXPECT_EQ(md_getError(md), 15u);
  EXPECT_EQ(md_func_getSwStack(f), 0u);
  EXPECT_TRUE(md_func_setSwStack(f, 0));
  EXPECT_FALSE(md_func_setRecursive(f, true));
  EXPECT_FALSE(md_func_setDuplicate(f, f));
  EXPECT_EQ(md_getError(md), 16u);
  EXPECT_EQ(md_func_addCallee(f, nullptr), nullptr);
  EXPECT_EQ(md_getError(md), 19u);
  EXPECT_EQ(md_func_calleeAt(f, 0), nullptr);
  EXPECT_EQ(md_getError(md), 20u);
  EXPECT_EQ(md_ilvl_addRoot(l1, nullptr), nullptr);
  EXPECT_EQ(md_getError(md), 26u);

  Metadata *other = md_new();
  MdFunction *g = md_addFunction(other, "_g");
  // An edge may not join functions of two objects. The error is left on md, the caller's object,
  // rather than on other.
  EXPECT_EQ(md_func_addCallee(f, g), nullptr);
  EXPECT_EQ(md_getError(md), 29u);
  EXPECT_FALSE(md_func_setDuplicate(f, g));
  md_destroy(other);

  // Symbols with one identifier merge into one record, flags OR-ed.
  MdSymbol *s1 = md_sym_new(4, "_s", "s", 1, 0x10, 0x1, "s.c", 1);
  MdSymbol *s2 = md_sym_new(4, "_t", "t", 2, 0x20, 0x4, "t.c", 2);
  // md takes over s1. Adding s2 under the same number 4 keeps s1 as the record, gives it the newer
  // names, and ORs the flags: 0x1 | 0x4 = 0x5.
  EXPECT_TRUE(md_addSymbol(md, s1));
  EXPECT_TRUE(md_addSymbol(md, s2));
  EXPECT_EQ(md_symbolCount(md), 1u);
  EXPECT_EQ(md_symbolAt(md, 0), s1);
  EXPECT_EQ(md_sym_getFlags(s1), 0x5u);
  EXPECT_STREQ(md_sym_getLexname(s1), "_t");
  free(s2); // merged, so still the caller's
  EXPECT_EQ(md_sym_new(1, "", "b", 0, 0, 0, "f", 0), nullptr);
  // The symbol belongs to md by now, so the error is found there.
  EXPECT_FALSE(md_sym_setFile(s1, ""));
  EXPECT_EQ(md_getError(md), 2u);
  // Removal hands the symbol back to the caller, who must free it; md_destroy no longer does.
  EXPECT_TRUE(md_removeSymbol(md, s1));
  EXPECT_EQ(md_symbolCount(md), 0u);
  free(s1);
  md_destroy(md);
}

// Log and stop limit for visitor. The default of 1000 is far above the number of edges in the
// fixture's walks, so they run to the end unless a test lowers it.
struct Visit {
  std::vector<std::string> seen;
  size_t stopAfter = 1000;
};

// Records the edge as caller>callee@depth before deciding, so the edge that reaches stopAfter is
// still in the log. Returning false ends the walk.
static bool visitor(MdCallee *c, uint32_t depth, void *arg) {
  Visit *v = (Visit *)arg;
  v->seen.push_back(std::string(c->fcaller->ident) + ">" + c->fcallee->ident + "@" +
                    std::to_string(depth));
  return v->seen.size() < v->stopAfter;
}

TEST(Metadata, CallGraphWalks) {
  Metadata *md = fixture();
  Visit v;
  EXPECT_TRUE(md_func_walkCalls(md_findFunction(md, "_main"), visitor, &v));
  // All edges of a function are reported before the walk goes deeper, so both calls of _main come
  // first. The self-call of _a is reported once, because a visited function is not expanded again.
  EXPECT_EQ(v.seen, (std::vector<std::string>{"_main>_a@0", "_main>_b@0", "_a>_a@1", "_a>_b@1"}));

  // Each root of a level gets a fresh visited set.
  MdIntLevel *l0 = md_findIntLevel(md, 0x1);
  md_ilvl_addRoot(l0, md_findFunction(md, "_a"));
  v = Visit();
  EXPECT_TRUE(md_ilvl_walkCalls(l0, visitor, &v));
  // _main gives 4 edges and the added root _a gives 2 more. With a visited set shared between
  // roots, _a would have been skipped the second time.
  EXPECT_EQ(v.seen.size(), 6u);
  EXPECT_EQ(v.seen[4], "_a>_a@0");

  v = Visit();
  v.stopAfter = 2;
  // The false from visitor must stop the walk across all levels and roots, not just the current
  // one, and become the return value.
  EXPECT_FALSE(md_walkAllCalls(md, visitor, &v));
  EXPECT_EQ(v.seen.size(), 2u);
  EXPECT_FALSE(md_func_walkCalls(md_findFunction(md, "_main"), nullptr, nullptr));
  EXPECT_EQ(md_getError(md), 1u);
  md_destroy(md);
}

// The file form goes through a temp file beside the target.
TEST(Metadata, WriteFileReplacesWhole) {
  // mkdtemp writes the chosen name over the X's, so this has to be a writable array, not a pointer
  // to a literal.
  char dir[] = "/tmp/qvmdXXXXXX";
  ASSERT_NE(mkdtemp(dir), nullptr);
  std::string path = std::string(dir) + "/prog.dat";
  Metadata *md = fixture();
  ASSERT_TRUE(md_writeFile(md, path.c_str()));
  FILE *f = fopen(path.c_str(), "rb");
  Metadata *back = md_new();
  EXPECT_TRUE(md_read(back, f));
  fclose(f);
  EXPECT_EQ(bytesOf(back), bytesOf(md));
  EXPECT_FALSE(md_writeFile(md, (std::string(dir) + "/no/such/dir/x.dat").c_str()));
  // ls -A also lists hidden names, so a count of 1 means that only prog.dat is left and no temp
  // file. The directory is deleted only if the count is right.
  EXPECT_EQ(system((std::string("test $(ls -A ") + dir + " | wc -l) = 1 && rm -rf " + dir).c_str()),
            0);
  md_destroy(back);
  md_destroy(md);
}

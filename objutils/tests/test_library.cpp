// The shared library-entry writer and the p-code scrambling, and the file
// classifier's view of libraries the librarian writes.
#include <gtest/gtest.h>

#include <string>

#include "../../common/tests/run_program.h"
#include "fileid.h"
#include "libdir.h"
#include "scramble.h"
#include "strcache.h"

namespace {

// Runs the scrambler over a copy of the text in pieces of the given size, the last one cut to what
// is left. One state serves the whole loop, so the position in the stream carries over from piece
// to piece.
std::string scrambled(std::string s, size_t block) {
  ScrambleState st;
  scramble_start(&st);
  for (size_t i = 0; i < s.size(); i += block)
    scramble_block(&st, reinterpret_cast<uint8_t *>(&s[i]), std::min(block, s.size() - i));
  return s;
}

TEST(Scramble, FirstLineKeptBlocksDoNotMatter) {
  // The first line is 12 bytes with its line feed, at index 11. Pieces of 1 end exactly on it,
  // pieces of 5 have it inside the third piece (bytes 10 to 14), and 1024 exceeds the 612 bytes,
  // so the text goes in one call.
  std::string text = "Version 3.1\n";
  for (int i = 0; i < 600; i++)
    text += static_cast<char>(i * 7);
  std::string whole = scrambled(text, text.size());
  EXPECT_EQ(whole.substr(0, 12), "Version 3.1\n");
  EXPECT_NE(whole.substr(12), text.substr(12));
  // Byte 1 after the line: XOR 1 and the table's entry 1.
  for (size_t block : {1u, 5u, 1024u})
    EXPECT_EQ(scrambled(text, block), whole) << block;
  EXPECT_EQ(scrambled(whole, 3), text); // the same operation undoes it
  // Scrambling starts only after a line feed, so text without one comes back unchanged.
  EXPECT_EQ(scrambled("no line feed at all", 4), "no line feed at all");
}

// 1023 letters and the line feed fill the first block exactly, so the state alone must tell the
// second call that the first line is over.
TEST(Scramble, LineFeedAtBlockEnd) {
  std::string text(1023, 'V');
  text += "\nabcdef";
  std::string s = scrambled(text, 1024);
  EXPECT_EQ(s.substr(0, 1024), text.substr(0, 1024));
  // An empty first line gives the same bytes after it, so the scrambling counts from the line feed
  // and not from the start of the text.
  EXPECT_EQ(s.substr(1024), scrambled("\nabcdef", 7).substr(1));
}

TEST(LibDir, WrittenEntriesReadBack) {
  char name[] = "/tmp/qvlibdirXXXXXX";
  int fd = mkstemp(name);
  FILE *fp = fdopen(fd, "w+b");
  LibSymbol syms[] = {
      {0, cache_string("_main")}, {6, cache_string("_printf")}, {2, cache_string("_c")}};
  LibMember a = {0, 3, 5, 1234, cache_string("a.obj"), syms, 0};
  // The entry size depends on the symbol list's size, so this comes before the directory size is
  // summed, and that sum before the header is written.
  a.symsize = (uint16_t)libdir_symListSize(syms, 3);
  LibMember b = {0, 0, 2, 99, cache_string("b.obj"), nullptr, 0};
  uint32_t dirsize = libdir_entrySize(a.name, a.symsize) + libdir_entrySize(b.name, 0);
  // Each symbol takes two bytes beyond its name's letters: 6 + 5 + 7 + 2 = 20.
  EXPECT_EQ(a.symsize, 2u * 3 + 5 + 7 + 2);
  EXPECT_EQ(libdir_entrySize(b.name, 0), 13u + 5);
  ASSERT_TRUE(libdir_writeHeader(fp, dirsize, 2));
  ASSERT_TRUE(libdir_writeEntry(fp, &a));
  ASSERT_TRUE(libdir_writeEntry(fp, &b));
  // The members' contents follow the directory in entry order: five bytes for the first, two for
  // the second.
  fwrite("12345ab", 1, 7, fp);
  rewind(fp);
  LibDir dir;
  ASSERT_EQ(libdir_read(fp, &dir), LIBDIR_OK);
  ASSERT_EQ(dir.count, 2);
  EXPECT_STREQ(dir.members[0].syms[1].name, "_printf");
  EXPECT_EQ(dir.members[0].syms[2].flag, 2);
  EXPECT_EQ(dir.members[1].time, 99u);
  // The second member starts after the 4-byte header, the directory and the first member's 5
  // bytes.
  EXPECT_EQ(dir.members[1].offset, 4u + dirsize + 5);
  libdir_free(&dir);
  fclose(fp);
  unlink(name);
  // The empty string in front makes each + append a letter; without it the chars would be added as
  // integers.
  EXPECT_EQ(std::string() + libdir_flagLetter(0) + libdir_flagLetter(2) + libdir_flagLetter(6) +
                libdir_flagLetter(1) + libdir_flagLetter(7),
            "DCU??");
}

// The classifier tells object libraries from p-code libraries.
TEST(LibDir, ClassifiedByFileid) {
  std::string bin = std::string(QV_STAGE_DIR) + "/kor/bin/qvarc";
  char dir[] = "/tmp/qvlibidXXXXXX";
  ASSERT_TRUE(mkdtemp(dir));
  std::string d = dir;
  // IDENT (orders 0 1 2 3, 0 1, machine, version 3.11), a SYM record
  // with the global "_a", END.
  std::string obj = std::string("\x10\0\x07\0\x01\x02\x03\0\x01KOR14:1\0\x03\x0b", 19);
  // The leading length counts only what follows the three-byte record head, here 10 of 13 bytes.
  // The explicit size keeps the embedded zeros, which would otherwise end the string.
  obj += std::string("\x0a\0\x04\0\0\0\0\x10\0\0_a\0", 13);
  obj += std::string("\x02\0\x06\0\0", 5);
  qvtest_writeFile(d + "/m.obj", obj);
  qvtest_writeFile(d + "/t.p1", "Version 3.1\n[v _g `i ~T0 @X0 1 e ]\n");
  EXPECT_EQ(qvtest_run({bin, "-w", "r", "a.lib", "m.obj"}, d).status, 0);
  EXPECT_EQ(qvtest_run({bin, "r", "a.lpp", "t.p1"}, d).status, 0);
  EXPECT_EQ(fileid((d + "/a.lib").c_str()) & 0xF010, 0x4010u);
  EXPECT_EQ(fileid((d + "/a.lpp").c_str()) & 0xF010, 0x2010u);
  system(("rm -rf " + d).c_str());
}

} // namespace

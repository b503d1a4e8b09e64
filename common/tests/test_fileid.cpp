// File identification over a table of small files, the extension
// helpers, object-record byte orders and body cursor, and the library
// directory reader on broken directories.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "fileid.h"
#include "libdir.h"
#include "metadata.h"
#include "metadata_bytes.h"
#include "objrec.h"
#include "outfile.h"

#include <sys/stat.h>
#include <unistd.h>

typedef std::string Bytes;

// Frames a record: body length in two bytes, low byte first, then the type, then the body. The
// length leaves out the three header bytes, so rec(6, "x") is 01 00 06 78. Bodies must stay below
// 65536 bytes.
static Bytes rec(int type, const Bytes &body) {
  Bytes r;
  r += (char)(body.size() & 0xff);
  r += (char)(body.size() >> 8);
  r += (char)type;
  return r + body;
}

// The explicit length keeps the zero bytes. The first body is 4 + 2 bytes of byte order, as
// objrec_identOrder reads them, and the 6 bytes of "KOR18" with its zero, 12 in all.
static const Bytes kObject =
    rec(7, Bytes("\0\1\2\3\0\1KOR18\0", 12)) + rec(4, Bytes(12, '\0')) + rec(6, "x");
static const Bytes kPcode =
    "Version 4.0 TAL-ZEN Software Intermediate Code\n[v _x `i ~T0 @X0 0 e ]\n";

// Builds a bare 52-byte ELF header, the size for 32-bit files, with no sections. Byte 4 is the
// class, 1 for 32-bit and 2 for 64-bit, and byte 5 set to 1 means low byte first, which is how the
// machine number goes into bytes 18 and 19.
static Bytes elf(int machine, int cls = 1) {
  Bytes e(52, '\0');
  // The literal is split because E is a hex digit and would otherwise be read as part of the \x7f
  // escape.
  e.replace(0, 4,
            "\x7f"
            "ELF");
  e[4] = (char)cls;
  e[5] = 1;
  e[18] = (char)(machine & 0xff);
  e[19] = (char)(machine >> 8);
  return e;
}

// Uses the writer's own output for an empty Metadata, so the rows below need not know its layout.
static Bytes metadataBytes() {
  Metadata *md = md_new();
  Bytes b = metadata_bytes(md);
  md_destroy(md);
  return b;
}

static void le16(Bytes &b, unsigned v) {
  b += (char)(v & 0xff);
  b += (char)(v >> 8);
}

static void le32(Bytes &b, uint32_t v) {
  for (int i = 0; i < 4; i++)
    b += (char)(v >> (8 * i));
}

// A library of members {name, body}, each with one symbol.
static Bytes library(const std::vector<std::pair<std::string, Bytes>> &members) {
  Bytes dir;
  for (auto &m : members) {
    // The symbol bytes of the entry: one byte ahead of the name, then "_a" with its zero, 1 + 3 =
    // 4. The second number is the symbol count.
    le16(dir, 3 + 1);
    le16(dir, 1);
    le32(dir, (uint32_t)m.second.size());
    le32(dir, 0x5f000000);
    // Adding the character '\0' to the string appends a real zero byte, which ends the name.
    dir += m.first + '\0';
    dir += '\x10';
    dir += "_" + m.first.substr(0, 1) + '\0';
  }
  Bytes lib;
  // The header holds the directory's size, so the directory is built first and put behind it. Both
  // header numbers have 16 bits.
  le16(lib, (unsigned)dir.size());
  le16(lib, (unsigned)members.size());
  lib += dir;
  // The bodies follow in directory order without gaps, so a member's position is the sum of the
  // sizes before it.
  for (auto &m : members)
    lib += m.second;
  return lib;
}

// Gives each test its own directory. Paths are built from it, so the current directory stays
// unchanged.
class FileId : public testing::Test {
protected:
  std::string dir;
  void SetUp() override {
    // mkdtemp writes the chosen name over the X characters, hence an array and not a pointer to a
    // literal.
    char d[] = "/tmp/qvfidXXXXXX";
    ASSERT_NE(mkdtemp(d), nullptr);
    dir = d;
  }
  void TearDown() override { EXPECT_EQ(system(("rm -rf " + dir).c_str()), 0); }
  std::string file(const std::string &name, const Bytes &content) {
    std::string p = dir + "/" + name;
    // The temporary stream is closed at the end of the statement, so the content is on disk before
    // the path is returned.
    std::ofstream(p, std::ios::binary) << content;
    return p;
  }
};

TEST_F(FileId, KindsOfATableOfFiles) {
  const Bytes md = metadataBytes();
  // The same bytes appear under several names to separate the extension's part from the content's.
  // An object in ob.o gives 0x10020, an empty .o file 0x20020. A missing file adds 0x1000 to the
  // kind of its extension, 0x203 becoming 0x1203. A library with both member kinds has both bits,
  // 0x4010 and 0x2010 giving 0x6010.
  struct {
    const char *name;
    Bytes content;
    bool exists;
    // Kinds need more than 32 bits; the one for metadata is 0x10000000000500.
    FileKind kind;
  } rows[] = {
      {"main.c", "int x;\n", true, 0x203},
      {"gone.c", "", false, 0x1203},
      {"gone.obj", "", false, 0x21020},
      {"gone", "", false, 0x1000},
      {"a.s", "", true, 0x800209},
      {"b.S", "", true, 0x400000020D},
      {"c.sx", "", true, 0x400000020D},
      {"d.as", "", true, 0x200209},
      {"e.h", "", true, 0x8000000000A00},
      {"f.hex", ":00000001FF\n", true, 0x1000280},
      {"g.xml", "<?xml version=\"1.0\"?>\n<a/>\n", true, 0x100000000200},
      {"pc.o", kPcode, true, 0x20060},
      {"ob.o", kObject, true, 0x10020},
      {"empty.o", "", true, 0x20020},
      {"ob.obj", kObject, true, 0x10020},
      {"OB.OBJ", kObject, true, 0x20020}, // the content test needs the exact extension
      {"noend.obj", rec(7, Bytes(6, '\0')), true, 0x20020},
      {"pc.p1", kPcode, true, 0x40240},
      {"short.p1", "Version 4.0 TAL-ZEN", true, 0},
      {"elf.p1", elf(204), true, 0x400002000180},
      {"md.p1", md, true, 0x10000000000500},
      {"prog.dat", md, true, 0x10000000000500},
      {"other.dat", "1 2 3\n", true, 0},
      {"kor.elf", elf(204), true, 0x400002000180},
      {"olm.elf", elf(83), true, 0x800002000180},
      {"arm", elf(40), true, 0x4000002000180},
      {"odd", elf(999), true, 0x2000180},
      {"elf64", elf(204, 2), true, 0},
      {"mdfile", md, true, 0x10000000000500},
      {"objs.lib", library({{"a.obj", kObject}, {"b.obj", kObject}}), true, 0x4010},
      {"pcode.lpp", library({{"a.p1", kPcode}}), true, 0x2010},
      {"pcode.lib", library({{"a.p1", kPcode}}), true, 0x2010},
      {"objs.a", library({{"a.o", kObject}}), true, 0x4010},
      {"both.a", library({{"a.o", kObject}, {"b.p1", kPcode}}), true, 0x6010},
      {"junk.a", "!<arch>\nnot ours", true, 0x8010},
      {"none.a", library({}), true, 0x8010},
  };
  for (auto &r : rows) {
    // For a missing file only the path is formed, and nothing is created.
    std::string p = r.exists ? file(r.name, r.content) : dir + "/" + r.name;
    EXPECT_EQ(fileid(p.c_str()), r.kind) << r.name;
  }
}

// A dot in a directory name is no extension: only the last path
// component counts, for the kind table and for valid_ext alike.
TEST_F(FileId, ExtensionFromTheLastPathComponentOnly) {
  ASSERT_EQ(mkdir((dir + "/src.c").c_str(), 0777), 0);
  ASSERT_EQ(mkdir((dir + "/objs.obj").c_str(), 0777), 0);
  // Taking the last dot of the whole path would read "c/README" as the extension. The last two
  // rows show that a proper extension still counts inside such directories.
  struct {
    const char *name;
    Bytes content;
    FileKind kind;
  } rows[] = {
      {"src.c/README", "plain text\n", 0},
      {"objs.obj/plain", kObject, 0},
      {"src.c/start.s", "", 0x800209},
      {"objs.obj/a.obj", kObject, 0x10020},
  };
  for (auto &r : rows)
    EXPECT_EQ(fileid(file(r.name, r.content).c_str()), r.kind) << r.name;
  EXPECT_EQ(valid_ext("objs.obj/plain", "obj:o"), nullptr);
  // The content is a valid object, but without an extension of its own the file is not taken for
  // one.
  EXPECT_EQ(fileid_is_obj((dir + "/objs.obj/plain").c_str()), false);
}

TEST_F(FileId, AssemblyAndCPredicates) {
  for (const char *n : {"x.s", "x.S", "x.sx", "x.as", "x.asm"})
    EXPECT_TRUE(fileid_is_asm(file(n, "").c_str())) << n;
  EXPECT_FALSE(fileid_is_asm(file("x.inc", "").c_str()));
  EXPECT_FALSE(fileid_is_asm(file("x.c", "").c_str()));
  EXPECT_TRUE(fileid_is_c(file("y.c", "").c_str()));
  EXPECT_TRUE(fileid_is_c(file("y.usb", "").c_str()));
  EXPECT_TRUE(fileid_isKind(0x10020, 0x10000));
  // All bits of the mask must be set: 0x10020 has 0x10000 but not bit 0, so 0x10001 fails.
  EXPECT_FALSE(fileid_isKind(0x10020, 0x10001));
  // 0x203 contains the value 2, which is bit 1.
  EXPECT_TRUE(fileid_testKindBit1(0x203));
}

TEST(FileIdExt, ValidExt) {
  // Extensions in the list may be separated by semicolon, colon or comma. The match is on the
  // whole extension and minds case, so "ob" and "OBJ" both fail against "obj:o".
  EXPECT_STREQ(valid_ext("a/b.obj", "lib;obj:o"), "obj");
  EXPECT_STREQ(valid_ext("x.o", "obj,o"), "o");
  EXPECT_EQ(valid_ext("x.OBJ", "obj:o"), nullptr);
  EXPECT_EQ(valid_ext("x.", "obj:o"), nullptr);
  EXPECT_EQ(valid_ext("x", "obj:o"), nullptr);
  EXPECT_EQ(valid_ext("x.ob", "obj:o"), nullptr);
}

TEST(ObjRec, IdentOrdersAndNumbers) {
  ObjByteOrder bo;
  // The default order puts the low byte first: 12 34 56 78 reads as 0x78563412.
  objrec_defaultOrder(&bo);
  const uint8_t n[4] = {0x12, 0x34, 0x56, 0x78};
  EXPECT_EQ(objrec_get32(&bo, n), 0x78563412u);
  EXPECT_EQ(objrec_get16(&bo, n), 0x3412u);
  // Four positions for 32-bit numbers and two for 16-bit ones, both reversed, so the same bytes
  // now read as 0x12345678 and 0x1234.
  const uint8_t big[6] = {3, 2, 1, 0, 1, 0};
  ASSERT_TRUE(objrec_identOrder(big, 6, &bo));
  EXPECT_EQ(objrec_get32(&bo, n), 0x12345678u);
  EXPECT_EQ(objrec_get16(&bo, n), 0x1234u);
  // In turn: one byte too short, a position given twice, a position above 3, and the same position
  // twice in the 16-bit pair.
  struct {
    uint8_t b[6];
    unsigned len;
  } bad[] = {{{0, 1, 2, 3, 0, 1}, 5},
             {{0, 0, 2, 3, 0, 1}, 6},
             {{0, 1, 2, 4, 0, 1}, 6},
             {{0, 1, 2, 3, 1, 1}, 6}};
  for (auto &b : bad)
    EXPECT_FALSE(objrec_identOrder(b.b, b.len, &bo)) << (int)b.b[1];
  EXPECT_EQ(objrec_get32(&bo, n), 0x12345678u); // left as it was
}

// Reads past the body, and names without their zero byte, make the
// cursor bad instead of running on.
TEST(ObjRec, CursorStaysInsideBody) {
  const uint8_t body[] = {0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 'a', 'b', 0, 'c', 'd'};
  ObjCursor c;
  // A null byte order means low byte first. The numbers take bytes 0 to 5, "ab" and its zero take
  // 6 to 8, and "cd" is left at the end.
  objcur_init(&c, body, sizeof body, nullptr);
  EXPECT_EQ(objcur_u32(&c), 0x04030201u);
  EXPECT_EQ(objcur_u16(&c), 0x0605u);
  EXPECT_STREQ(objcur_name(&c), "ab");
  EXPECT_TRUE(objcur_more(&c));
  EXPECT_STREQ(objcur_name(&c), ""); // "cd" has no zero inside the body
  EXPECT_TRUE(c.bad);
  EXPECT_FALSE(objcur_more(&c));
  // Three bytes cannot supply a 32-bit number. Once the cursor is bad, even a single byte reads as
  // 0 although the body still has some.
  objcur_init(&c, body, 3, nullptr);
  EXPECT_EQ(objcur_u32(&c), 0u);
  EXPECT_TRUE(c.bad);
  EXPECT_EQ(objcur_u8(&c), 0u);
}

TEST_F(FileId, LibraryDirectoryChecks) {
  Bytes good = library({{"a.obj", kObject}, {"b.obj", kObject}});
  FILE *f = fopen(file("good.lib", good).c_str(), "rb");
  LibDir d;
  ASSERT_EQ(libdir_read(f, &d), LIBDIR_OK);
  fclose(f);
  ASSERT_EQ(d.count, 2);
  EXPECT_STREQ(d.members[1].name, "b.obj");
  // The first body starts behind the 4 header bytes and the directory; the second follows it
  // directly.
  EXPECT_EQ(d.members[1].offset, 4u + d.dirsize + kObject.size());
  EXPECT_STREQ(d.members[0].syms[0].name, "_a");
  // The members are freed here because the same variable is filled again by the failing reads
  // below.
  libdir_free(&d);

  // Returns a copy with one byte changed. Bytes 0 and 1 hold the directory size, 2 and 3 the
  // member count; the first entry starts at 4 with its symbol size and has its symbol count at 6.
  auto patched = [&](size_t at, char v) {
    Bytes b = good;
    b[at] = v;
    return b;
  };
  struct {
    const char *what;
    Bytes lib;
    int code;
  } rows[] = {
      {"short header", good.substr(0, 3), LIBDIR_SHORT},
      {"short directory", good.substr(0, 20), LIBDIR_SHORT},
      {"count beyond directory", patched(2, '\x7f'), LIBDIR_BADENTRY},
      {"one member fewer", patched(2, 1), LIBDIR_BADSIZE},
      {"name runs past directory",
       [&] {
         Bytes b = good;
         // An entry has 12 fixed bytes before its name, so 14 leaves only "a." of "a.obj" and no
         // zero. The count is cut to 1 to match.
         b[0] = 12 + 2; // the directory ends inside the first name
         b[1] = 0;
         b[2] = 1;
         return b;
       }(),
       LIBDIR_BADENTRY},
      {"symbols beyond directory", patched(6, '\x7f'), LIBDIR_BADENTRY},
      {"empty name",
       [&] {
         Bytes b = good;
         // Behind the 4 header bytes and the 12 fixed ones lies the first character of the name; a
         // zero there makes the name empty.
         b[4 + 12] = 0;
         return b;
       }(),
       LIBDIR_BADENTRY},
      {"body past end", good.substr(0, good.size() - 1), LIBDIR_BADBODY},
  };
  for (auto &r : rows) {
    FILE *g = fopen(file("bad.lib", r.lib).c_str(), "rb");
    EXPECT_EQ(libdir_read(g, &d), r.code) << r.what;
    // A failed read leaves no member array behind, so the loop has nothing to free between rows.
    EXPECT_EQ(d.members, nullptr) << r.what;
    fclose(g);
    EXPECT_EQ(fileid_is_library((dir + "/bad.lib").c_str()), 0) << r.what;
  }
}

TEST_F(FileId, CopyAndAppend) {
  std::string a = file("a.txt", "first\n"), b = file("b.txt", "second\n");
  EXPECT_FALSE(copyfile(a.c_str(), a.c_str()));
  EXPECT_FALSE(copyfile((dir + "/none").c_str(), b.c_str()));
  // The target comes first and the source second, the reverse of copyfile.
  EXPECT_TRUE(appendfile(b.c_str(), a.c_str()));
  std::stringstream s;
  s << std::ifstream(b).rdbuf();
  EXPECT_EQ(s.str(), "second\nfirst\n");
  // The copy is shorter than what the target held, so the old contents must be cut off, not just
  // overwritten from the start.
  EXPECT_TRUE(copyfile(a.c_str(), b.c_str()));
  std::stringstream t;
  t << std::ifstream(b).rdbuf();
  EXPECT_EQ(t.str(), "first\n");
  EXPECT_FALSE(copyfile(a.c_str(), (dir + "/no/dir/x").c_str()));
}

// An output file replaces its target only when committed, keeps the
// target's mode, and leaves no temp file behind either way.
TEST_F(FileId, OutFileAllOrNothing) {
  std::string t = file("target", "old\n");
  // 0750 is not a mode a newly created file would normally have, so finding it later shows it was
  // carried over.
  chmod(t.c_str(), 0750);
  OutFile *of = outfile_open(t.c_str(), "w");
  ASSERT_NE(of, nullptr);
  fputs("half", of->fp);
  // The half-written text never reaches the target, which still reads "old" below.
  outfile_abandon(of);
  std::stringstream s;
  s << std::ifstream(t).rdbuf();
  EXPECT_EQ(s.str(), "old\n");
  of = outfile_open(t.c_str(), "w");
  fputs("new\n", of->fp);
  ASSERT_TRUE(outfile_commit(of));
  std::stringstream n;
  n << std::ifstream(t).rdbuf();
  EXPECT_EQ(n.str(), "new\n");
  struct stat st;
  ASSERT_EQ(stat(t.c_str(), &st), 0);
  // The mask drops the file type and keeps the permission, set-id and sticky bits.
  EXPECT_EQ(st.st_mode & 07777, 0750u);
  // ls -A also lists names that start with a dot, so a hidden temp file would raise the count
  // above 1.
  EXPECT_EQ(system(("test $(ls -A " + dir + " | wc -l) = 1").c_str()), 0);
  EXPECT_EQ(outfile_open((dir + "/no/dir/x").c_str(), "w"), nullptr);
}

// A link as target keeps being a link to the new contents; a pipe as
// target is written into, never replaced by a regular file.
TEST_F(FileId, OutFileThroughLinksAndIntoPipes) {
  // The target gets a directory of its own, so counting its files below is not disturbed by the
  // link.
  ASSERT_EQ(mkdir((dir + "/real").c_str(), 0777), 0);
  std::string t = file("real/data", "old\n"), link = dir + "/link";
  ASSERT_EQ(symlink(t.c_str(), link.c_str()), 0);
  OutFile *of = outfile_open(link.c_str(), "w");
  ASSERT_NE(of, nullptr);
  fputs("new\n", of->fp);
  ASSERT_TRUE(outfile_commit(of));
  struct stat st;
  // lstat looks at the link itself; stat would follow it and report the regular file.
  ASSERT_EQ(lstat(link.c_str(), &st), 0);
  EXPECT_TRUE(S_ISLNK(st.st_mode));
  std::stringstream s;
  s << std::ifstream(t).rdbuf();
  EXPECT_EQ(s.str(), "new\n");
  EXPECT_EQ(system(("test $(ls -A " + dir + "/real | wc -l) = 1").c_str()), 0);

  std::string fifo = dir + "/pipe";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  // The reader has to be started first, because opening a pipe for writing blocks until someone
  // opens it for reading.
  FILE *reader = popen(("cat " + fifo).c_str(), "r");
  ASSERT_NE(reader, nullptr);
  of = outfile_open(fifo.c_str(), "w");
  ASSERT_NE(of, nullptr);
  fputs("through\n", of->fp);
  EXPECT_TRUE(outfile_commit(of));
  std::string got;
  // The loop ends once the writing side is closed, which the commit has done by now.
  for (int c; (c = fgetc(reader)) != EOF;)
    got += (char)c;
  pclose(reader);
  EXPECT_EQ(got, "through\n");
  ASSERT_EQ(lstat(fifo.c_str(), &st), 0);
  EXPECT_TRUE(S_ISFIFO(st.st_mode));
}

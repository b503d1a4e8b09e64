// SHA-1 and SHA-256: the FIPS 180 test vectors, agreement with sha1sum
// and sha256sum on files around the padding boundaries, incremental
// updates, and the hexadecimal forms.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>

#include "sha.h"

// Returns a std::string copy, so a digest stays valid whatever later calls do with the text from
// sha1_hex().
static std::string hex1(const std::string &m) {
  Sha1Context c;
  uint8_t d[20];
  sha1_init(&c);
  sha1_update(&c, m.data(), m.size());
  sha1_final(&c, d);
  return sha1_hex(d);
}

static std::string hex256(const std::string &m) {
  Sha256Context c;
  uint8_t d[32];
  sha256_init(&c);
  sha256_update(&c, m.data(), m.size());
  sha256_final(&c, d);
  return sha256_hex(d);
}

TEST(Sha, Fips180Vectors) {
  // The third message has 56 bytes: with the padding byte and the 8-byte length it no longer fits
  // in one 64-byte block and needs a second. The last one runs through many full blocks.
  struct {
    std::string msg;
    const char *sha1, *sha256;
  } rows[] = {
      {"", "da39a3ee5e6b4b0d3255bfef95601890afd80709",
       "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
      {"abc", "a9993e364706816aba3e25717850c26c9cd0d89d",
       "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
      {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
       "84983e441c3bd26ebaae4aa1f95129e5e54670f1",
       "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
      {std::string(1000000, 'a'), "34aa973cd4c4daa4f61eeb2bdbad27316534016f",
       "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
  };
  for (auto &r : rows) {
    EXPECT_EQ(hex1(r.msg), r.sha1) << r.msg.size();
    EXPECT_EQ(hex256(r.msg), r.sha256) << r.msg.size();
  }
}

// Splitting the input anywhere gives the same digest as one update.
TEST(Sha, IncrementalEqualsWhole) {
  std::string m;
  for (int i = 0; i < 300; i++)
    m += (char)(i * 7 + 3);
  // Cuts at 55 and 56 surround the padding limit, 63 to 65 and 128 the block edges, and 0 makes
  // the first update empty.
  for (size_t cut : {0u, 1u, 55u, 56u, 63u, 64u, 65u, 128u, 299u}) {
    Sha256Context c;
    uint8_t d[32];
    sha256_init(&c);
    sha256_update(&c, m.data(), cut);
    sha256_update(&c, m.data() + cut, m.size() - cut);
    sha256_final(&c, d);
    EXPECT_EQ(sha256_hex(d), hex256(m)) << cut;
    Sha1Context c1;
    uint8_t d1[20];
    sha1_init(&c1);
    sha1_update(&c1, m.data(), cut);
    sha1_update(&c1, m.data() + cut, m.size() - cut);
    sha1_final(&c1, d1);
    EXPECT_EQ(sha1_hex(d1), hex1(m)) << cut;
  }
}

// Returns the first word of the output, as the tools print the digest followed by the file name.
// If the command cannot run or prints nothing, the result is empty and the comparison fails.
static std::string tool(const std::string &cmd) {
  FILE *p = popen(cmd.c_str(), "r");
  char buf[256] = {};
  if (p) {
    if (!fgets(buf, sizeof buf, p)) buf[0] = 0;
    pclose(p);
  }
  std::string s = buf;
  return s.substr(0, s.find(' '));
}

// Files of sizes around the 55/56/64-byte padding limits and the 16384-
// byte read pieces, judged by the system's own tools.
TEST(Sha, FilesAgreeWithCoreutils) {
  // A writable array, because mkstemp() replaces the X characters in place.
  char path[] = "/tmp/qvshaXXXXXX";
  int fd = mkstemp(path);
  ASSERT_GE(fd, 0);
  close(fd);
  for (size_t n :
       {0u, 1u, 55u, 56u, 57u, 63u, 64u, 65u, 119u, 120u, 128u, 16383u, 16384u, 16385u, 40000u}) {
    FILE *f = fopen(path, "wb");
    // The bytes depend on n as well as on the position, so files of different sizes differ from
    // the start and a digest left over from an earlier round cannot match.
    for (size_t i = 0; i < n; i++)
      fputc((int)((i * 131 + n) & 0xff), f);
    fclose(f);
    EXPECT_EQ(sha256_fileHex(path), tool(std::string("sha256sum ") + path)) << n;
    EXPECT_EQ(sha1_fileHex(path), tool(std::string("sha1sum ") + path)) << n;
  }
  unlink(path);
}

// The stream form reads from the current position of the descriptor.
TEST(Sha, StreamFromCurrentPosition) {
  FILE *f = tmpfile();
  fputs("skipabc", f);
  // The text is still in the stdio buffer; without the flush the descriptor would see an empty
  // file. The seek then skips "skip", so the digest must be that of "abc".
  fflush(f);
  lseek(fileno(f), 4, SEEK_SET);
  uint8_t *d = sha1_stream(f);
  EXPECT_STREQ(sha1_hex(d), "a9993e364706816aba3e25717850c26c9cd0d89d");
  // The digest is allocated for the caller, who frees it.
  free(d);
  fclose(f);
}

TEST(Sha, UnhexAndMatches) {
  // Upper and lower case digits are mixed on input; the output is always lower case.
  const char *h = "BA7816BF8F01CFEA414140DE5DAE2223b00361a396177a9cb410ff61f20015ad";
  uint8_t *d = sha256_unhex(h);
  ASSERT_NE(d, nullptr);
  EXPECT_STREQ(sha256_hex(d), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
  free(d);
  uint8_t *d1 = sha1_unhex("a9993e364706816aba3e25717850c26c9cd0d89d");
  ASSERT_NE(d1, nullptr);
  EXPECT_STREQ(sha1_hex(d1), "a9993e364706816aba3e25717850c26c9cd0d89d");
  free(d1);
  // Empty, too short, a character that is no hex digit, and 41 digits, one too many: each gives
  // null instead of a partial digest.
  for (const char *bad : {"", "abc", "g9993e364706816aba3e25717850c26c9cd0d89d",
                          "a9993e364706816aba3e25717850c26c9cd0d89d0"})
    EXPECT_EQ(sha1_unhex(bad), nullptr) << bad;

  // A file that cannot be opened, or a null digest, simply does not match, whereas sha256_file()
  // ends the program for such a file.
  EXPECT_FALSE(sha256_fileMatches(h, "/nonexistent/qv/file"));
  EXPECT_FALSE(sha256_fileMatches(nullptr, "/etc/hostname"));
}

TEST(ShaDeathTest, UnopenableFileIsFatal) {
  // The exit happens in a child process; both the status and the message on standard error are
  // checked.
  EXPECT_EXIT(sha256_file("/nonexistent/qv/file"), testing::ExitedWithCode(1),
              "!! Cannot open file \"/nonexistent/qv/file\"");
}

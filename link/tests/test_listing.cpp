// Listing patches: link addresses written into an assembler listing from
// its relocatable listing, and the cases where the listing is left alone.
#include <sys/stat.h>
#include <unistd.h>

#include "link_fixture.h"

namespace {

// SetUp leaves a.obj and a.rlf in the test directory but no a.lst, so each test decides what
// stands at that name before it links. The object's kind 16 record is what ties the two listing
// names to it; no option of the link names them.
class Listing : public LinkTest {
protected:
  void SetUp() override {
    LinkTest::SetUp();
    ObjBuilder o;
    o.ident().psect("text", 0x10, "CODE", 1);
    o.sym("_main", 3, 0x10).text(0, {1, 2, 3, 4});
    o.rec(16).str("a.rlf").str("a.lst");
    o.end();
    write("a.obj", o.bytes());
    ObjBuilder rlf;
    rlf.ident();
    rlf.rec(17).raw({' ', ' '});
    rlf.rec(18).u32(0).u8(0).u8(0x32).u8(4).u8(0x20).str("_main").u8(0);
    rlf.rec(17).raw({' ', 'g', 'o', 't', 'o', '\n'});
    rlf.end();
    write("a.rlf", rlf.bytes());
  }
};

// The code address is filled in between two pieces of literal text. _main lies 3 into text and
// text is linked at 10h, so the listing shows 0013.
TEST_F(Listing, LinkAddressesAreWrittenIn) {
  write("a.lst", "old listing\n");
  // The mode is set before the link so that the check at the end can tell whether a rewritten
  // listing keeps it.
  chmod(path("a.lst").c_str(), 0640);
  RunResult r = link({"-Ptext=10h", "a.obj"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(read("a.lst"), "  0013 goto\n");
  struct stat st;
  ASSERT_EQ(stat(path("a.lst").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u);
}

TEST_F(Listing, MissingOrLinkedListingIsLeftAlone) {
  RunResult r = link({"-Ptext=10h", "a.obj"});
  EXPECT_NE(r.err.find("(524) unable to open list file \"a.lst\""), std::string::npos) << r.err;
  EXPECT_EQ(access(path("a.lst").c_str(), F_OK), -1);
  write("target.txt", "kept\n");
  // The second link finds a symbolic link at the listing's name. It must give the same message,
  // leave the target's text as it was and still end with status 0.
  ASSERT_EQ(symlink("target.txt", path("a.lst").c_str()), 0);
  r = link({"-Ptext=10h", "a.obj"});
  EXPECT_NE(r.err.find("(524)"), std::string::npos) << r.err;
  EXPECT_EQ(read("target.txt"), "kept\n");
  EXPECT_EQ(r.status, 0);
}

} // namespace

// Host services: paths, the quicksort's order of equal elements, binary
// streams, temp files, child processes and their statuses.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "alert.h"
#include "osdep.h"
#include "run_program.h"
#include "vector.h"

namespace {

// Takes over a malloc'ed string and frees it. Null becomes "(null)", so the tables can tell a null
// result from an empty one: the directory of "/x" is "", that of "a.tar.gz" is null.
std::string take(char *s) {
  std::string r = s ? s : "(null)";
  free(s);
  return r;
}

TEST(Paths, NormaliseJoinAndParts) {
  // In the first row the doubled slash and the "." vanish, ".." cancels c, and the last slash
  // goes, leaving a/b/d. A lone "a/" or "c:/" keeps its slash, ".." cannot climb above the root, a
  // leading "./" stays, and names that merely begin with dots are ordinary.
  struct {
    const char *in, *out;
  } norm[] = {
      {"a//b/./c/../d/", "a/b/d"},
      {"/../x", "/x"},
      {"x/.", "x"},
      {"c:/", "c:/"},
      {"a/", "a/"},
      {"/", "/"},
      {"a/..b/.c", "a/..b/.c"},
      {"./x/../y", "./y"},
  };
  for (auto &c : norm)
    EXPECT_EQ(take(osdep_pathNormalise(c.in)), c.out) << c.in;

  // Separators on both sides of the joint collapse into one. An empty part gives null, not the
  // other part.
  EXPECT_EQ(take(osdep_pathJoin("a/", "/b")), "a/b");
  EXPECT_EQ(take(osdep_pathJoin("", "b")), "(null)");
  EXPECT_EQ(take(osdep_pathJoinHost(OSDEP_HOST_BACKSLASH, "a\\", "b")), "a\\b");

  // noExt keeps the dot and bare drops it. Only the last dot of the base name counts, so
  // "a.tar.gz" gives ".gz", and a dot in a directory name starts no extension.
  struct {
    const char *path, *noExt, *bare, *ext, *dir;
  } parts[] = {
      {"a/b.c", "b.", "b", ".c", "a"},
      {"dir.d/file", "file", "file", "", "dir.d"},
      {"a.tar.gz", "a.tar.", "a.tar", ".gz", "(null)"},
      {"/x", "x", "x", "", ""},
      {"dir.v2/file", "file", "file", "", "dir.v2"},
  };
  for (auto &c : parts) {
    EXPECT_EQ(take(osdep_basenameNoExt(c.path)), c.noExt) << c.path;
    EXPECT_EQ(take(osdep_basenameBare(c.path)), c.bare) << c.path;
    EXPECT_STREQ(osdep_extension(c.path), c.ext) << c.path;
    EXPECT_EQ(take(osdep_dirname(c.path)), c.dir) << c.path;
  }
}

TEST(Paths, AbsPathRelativeToTheWorkingDirectory) {
  std::string dir = qvtest_tempDir();
  std::string other = dir + "b"; // a sibling sharing the prefix
  ASSERT_EQ(chdir(dir.c_str()), 0);
  // Paths are built from the directory the system reports, not from dir, as the two could differ
  // if a symbolic link were on the way.
  char *cwd = osdep_getcwd();
  std::string c = cwd;
  free(cwd);
  EXPECT_EQ(take(osdep_absPath((c + "/x/y.c").c_str())), "x/y.c");
  EXPECT_EQ(take(osdep_absPath(c.c_str())), ".");
  // A bare prefix comparison would take the sibling for a path inside the directory; the match has
  // to end at a separator.
  EXPECT_EQ(take(osdep_absPath((c + "b/x").c_str())), c + "b/x");
  EXPECT_EQ(take(osdep_fullPath("p/../q")), c + "/q");
  // Leaves the directory before it is deleted.
  EXPECT_EQ(chdir("/"), 0);
  qvtest_removeTree(dir);
}

// The tag takes no part in the comparison; it shows which of several equal keys ended up where.
struct Item {
  int key;
  char tag;
};

// Subtraction does for the small keys used here; keys very far apart would overflow int.
int byKey(const void *a, const void *b) {
  return static_cast<const Item *>(a)->key - static_cast<const Item *>(b)->key;
}

std::string tags(const Item *v, int n) {
  std::string s;
  for (int i = 0; i < n; i++)
    s += v[i].tag;
  return s;
}

TEST(Sorting, QuicksortOrderOfEqualKeys) {
  // Worked by hand from the partition steps: the middle element is the
  // pivot, equal keys are swapped across it, so equal keys come out in
  // an order a stable sort would not give.
  Item three[] = {{1, 'a'}, {1, 'b'}, {0, 'c'}};
  osdep_qsort(three, 3, sizeof(Item), byKey);
  EXPECT_EQ(tags(three, 3), "cba");
  // Pivot b, key 1: a and d are swapped, giving dbca. The right part, c and a with equal keys, is
  // then swapped as well, giving dbac. A stable sort would give bdac.
  Item four[] = {{2, 'a'}, {1, 'b'}, {2, 'c'}, {1, 'd'}};
  osdep_qsort(four, 4, sizeof(Item), byKey);
  EXPECT_EQ(tags(four, 4), "dbac");

  // Large elements go through an allocated pivot buffer.
  struct Big {
    int key;
    char pad[1000];
  };
  // Static, because 50 elements of about 1000 bytes would take some 50 KB of stack.
  static Big big[50];
  // 37 and 50 have no common factor, so the keys 0, 37, 24, 11 and so on run through 0 to 49 once
  // each, and after sorting element i must have key i.
  for (int i = 0; i < 50; i++)
    big[i].key = (i * 37) % 50;
  osdep_qsort(big, 50, sizeof(Big), byKey);
  for (int i = 0; i < 50; i++)
    EXPECT_EQ(big[i].key, i);
}

// The search passes the key first, the element second and a size third, unlike the two-argument
// comparison of the sort.
int findInt(const void *key, const void *elem, size_t) {
  return *static_cast<const int *>(key) - *static_cast<const int *>(elem);
}

TEST(Sorting, BinarySearch) {
  int v[] = {1, 3, 5, 7, 9};
  for (int k : {1, 5, 9}) {
    auto *p = static_cast<int *>(osdep_bsearch(&k, v, 5, sizeof(int), findInt));
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(*p, k);
  }
  // Lies between two elements, so the search has to end by running out of range.
  int k = 4;
  EXPECT_EQ(osdep_bsearch(&k, v, 5, sizeof(int), findInt), nullptr);
}

TEST(BinaryStreams, ByteOrders) {
  FILE *f = tmpfile();
  osdep_writeLEU16(f, 0x1234);
  osdep_writeBEU32(f, 0x01020304);
  osdep_writeLEU64(f, 0x1122334455667788ull);
  osdep_writeU8(f, 0xAB);
  rewind(f);
  // 2 + 4 + 8 + 1 bytes, one group for each write above.
  uint8_t raw[15];
  ASSERT_EQ(fread(raw, 1, 15, f), 15u);
  const uint8_t want[] = {0x34, 0x12, 1,    2,    3,    4,    0x88, 0x77,
                          0x66, 0x55, 0x44, 0x33, 0x22, 0x11, 0xAB};
  EXPECT_EQ(memcmp(raw, want, 15), 0);
  // Reads the same groups back in the opposite byte order: 34 12 read as big-endian is 0x3412, and
  // 01 02 03 04 read as little-endian is 0x04030201.
  rewind(f);
  uint16_t be16;
  uint32_t le32;
  uint64_t be64;
  uint8_t u8;
  EXPECT_EQ(osdep_readBEU16(f, &be16), 1);
  EXPECT_EQ(be16, 0x3412);
  EXPECT_EQ(osdep_readLEU32(f, &le32), 1);
  EXPECT_EQ(le32, 0x04030201u);
  EXPECT_EQ(osdep_readBEU64(f, &be64), 1);
  EXPECT_EQ(be64, 0x8877665544332211ull);
  EXPECT_EQ(osdep_readU8(f, &u8), 1);
  EXPECT_EQ(osdep_readU8(f, &u8), 0); // end of the stream
  fclose(f);
}

TEST(Files, MkdirsRemoveTreeAndTests) {
  std::string dir = qvtest_tempDir();
  std::string deep = dir + "/a/b/c";
  EXPECT_EQ(osdep_mkdirs(deep.c_str()), 0);
  EXPECT_TRUE(osdep_isDir(deep.c_str()));
  qvtest_writeFile(deep + "/f", "x");
  // The last component exists as a plain file, so no directory can be made there.
  EXPECT_EQ(osdep_mkdirs((deep + "/f").c_str()), 1);
  EXPECT_TRUE(osdep_isReadable((deep + "/f").c_str()));
  // A link to a directory outside the tree: removal has to delete the link itself and not descend
  // through it.
  EXPECT_EQ(symlink("/etc", (dir + "/a/link").c_str()), 0);
  // A plain file is refused as the root of a removal; only directories are accepted.
  EXPECT_EQ(osdep_removeTree((deep + "/f").c_str()), -1);
  EXPECT_EQ(osdep_removeTree(dir.c_str()), 0);
  EXPECT_FALSE(osdep_exists(dir.c_str()));
  EXPECT_TRUE(osdep_exists("/etc/passwd")); // the link was not followed
}

TEST(TempFiles, NamesAndExclusiveCreation) {
  std::string f = take(osdep_tempFileSuffix(".cmd"));
  EXPECT_EQ(f.rfind("/tmp/qvX", 0), 0u) << f;
  // The prefix, six generated characters and the four of ".cmd": 8 + 6 + 4 = 18.
  EXPECT_EQ(f.size(), strlen("/tmp/qvX") + 6 + 4);
  EXPECT_EQ(f.substr(f.size() - 4), ".cmd");
  std::string d = take(osdep_tempDir());
  struct stat st;
  ASSERT_EQ(stat(d.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  // A forked child that ends through exit() removes only its own files.
  pid_t pid = fork();
  // The child inherits the parent's list of temporary files, and exit(), unlike _exit(), runs the
  // exit handlers. The checks after waitpid() show that those handlers left the parent's file and
  // directory alone.
  if (pid == 0) {
    char *own = osdep_tempFile();
    printf("%s\n", own);
    fflush(stdout);
    exit(osdep_exists(own) ? 0 : 1);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  EXPECT_EQ(status, 0);
  EXPECT_TRUE(osdep_exists(f.c_str()));
  EXPECT_TRUE(osdep_exists(d.c_str()));
  osdep_removeTemps();
  EXPECT_FALSE(osdep_exists(f.c_str()));
  EXPECT_FALSE(osdep_exists(d.c_str()));
}

TEST(TempFiles, RemovedAtExitAfterFatalAndSignalsKeptOnRequest) {
  // A signal is turned into an ordinary exit with the signal number as status, which is why the
  // signal column stays 0. Signals 11, 6 and 8 also print a message. An empty errText matches any
  // output, so those rows check nothing about the text.
  struct {
    const char *how;
    int status, signal;
    bool kept;
    const char *errText;
  } cases[] = {
      {"exit", 0, 0, false, "cleanup(0)"},
      {"fatal", 1, 0, false, "cleanup(1)"},
      {"signal:15", 15, 0, false, ""},
      {"signal:1", 1, 0, false, ""},
      {"signal:20", 20, 0, false, ""},
      {"signal:11", 11, 0, false,
       "\n\nAn unexpected problem has been encountered and the program must quit; contact Torvane "
       "support with details\n\n"},
      {"signal:6", 6, 0, false, "An unexpected problem has been encountered"},
      {"signal:8", 8, 0, false, "An unexpected problem has been encountered"},
      {"keep", 0, 0, true, "cleanup(0)"},
  };
  for (auto &c : cases) {
    RunResult r = qvtest_run({QV_PROBE, "temps", c.how});
    EXPECT_EQ(r.status, c.status) << c.how;
    EXPECT_EQ(r.signal, c.signal) << c.how;
    EXPECT_NE(r.err.find(c.errText), std::string::npos) << c.how << ": " << r.err;
    std::string file = r.out.substr(0, r.out.find('\n'));
    // The probe prints the file on one line and the directory on the next. For "F\nD\n" this
    // starts behind the first newline and takes the characters up to the second, giving "D".
    std::string dir =
        r.out.substr(file.size() + 1, r.out.find('\n', file.size() + 1) - file.size() - 1);
    // Without this, empty output would pass the checks that the files are gone.
    ASSERT_EQ(file.rfind("/tmp/qv", 0), 0u) << c.how;
    EXPECT_EQ(osdep_exists(file.c_str()), c.kept) << c.how;
    EXPECT_EQ(osdep_exists(dir.c_str()), c.kept) << c.how;
    // The probe left its files on request, so the test has to delete them.
    if (c.kept) {
      unlink(file.c_str());
      qvtest_removeTree(dir);
    }
  }
}

TEST(Processes, SpawnStatuses) {
  // argv holds pointers to non-const char, so the strings are writable arrays, and each script is
  // copied into a std::string below.
  char sh[] = "/bin/sh", dashc[] = "-c";
  struct {
    const char *script;
    int status;
    const char *err;
  } cases[] = {
      {"exit 0", 0, ""},
      {"exit 3", 3, ""},
      {"kill -9 $$", OSDEP_SPAWN_SIGNALLED(9), "/bin/sh: signal 9 \n"},
  };
  for (auto &c : cases) {
    std::string script = c.script;
    char *argv[] = {sh, dashc, script.data(), nullptr};
    // The shell is killed before it can print anything, so the signal line expected here is
    // written by osdep_spawn() itself.
    testing::internal::CaptureStderr();
    int st = osdep_spawn("/bin/sh", argv);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(st, c.status) << c.script;
    EXPECT_EQ(err, c.err) << c.script;
  }
  char missing[] = "/nonexistent/program";
  char *argv[] = {missing, nullptr};
  // A program that cannot be started gives -1, distinct from any exit code of a child.
  EXPECT_EQ(osdep_spawn(missing, argv), -1);
}

TEST(Processes, PopenCapturesOutputOnlyAndStatus) {
  struct {
    const char *script;
    const char *out;
    const char *err;
    int status;
  } cases[] = {
      {"echo out; echo err >&2; exit 4", "out\n", "err\n", 4},
      {"echo before; kill -9 $$", "before\n", "/bin/sh: signal 9 \n", OSDEP_SPAWN_SIGNALLED(9)},
  };
  for (auto &c : cases) {
    testing::internal::CaptureStderr();
    FILE *f = osdep_popen("/bin/sh", "-c", c.script, nullptr);
    // Capturing stops before the output is read or the stream closed, yet the signal line is
    // already expected. osdep_popen() must therefore have seen the child end before it returns;
    // osdep_pclose() only hands over the status.
    std::string err = testing::internal::GetCapturedStderr();
    ASSERT_NE(f, nullptr) << c.script;
    char buf[64] = {0};
    size_t n = fread(buf, 1, sizeof buf - 1, f);
    EXPECT_EQ(std::string(buf, n), c.out) << c.script;
    EXPECT_EQ(err, c.err) << c.script;
    EXPECT_EQ(osdep_pclose(f), c.status) << c.script;
  }
  EXPECT_EQ(osdep_pclose(nullptr), -1);
  EXPECT_EQ(osdep_popen("/nonexistent/program", nullptr), nullptr);
}

TEST(Host, CoresFromTheEnvironment) {
  // The figure without regard to the variable, used below as the answer for values that are zero
  // or not a number.
  uint32_t online = osdep_numCores(0);
  EXPECT_GE(online, 1u);
  struct {
    const char *value;
    uint32_t want;
  } cases[] = {{"3", 3}, {"0", online}, {"many", online}};
  for (auto &c : cases) {
    setenv("bamboo_capability_Cores", c.value, 1);
    EXPECT_EQ(osdep_numCores(1), c.want) << c.value;
  }
  // The environment belongs to the whole process, so the variable is removed again for later
  // tests.
  unsetenv("bamboo_capability_Cores");
  EXPECT_EQ(osdep_maxCmdLine(), 65535u);
  std::string host = take(osdep_hostname());
  EXPECT_FALSE(host.empty());
}

} // namespace

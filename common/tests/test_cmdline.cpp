// Argument expansion, the command-file writer and its reader, and starting
// tools through command files.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "alert.h"
#include "cmdline.h"
#include "fileutils.h"
#include "osdep.h"
#include "run_program.h"
#include "vector.h"

namespace {

// Copies each element, read as a C string, so the result stays usable after the vector is
// destroyed.
std::vector<std::string> toStrings(Vector *v) {
  std::vector<std::string> r;
  for (uint32_t i = 0; i < vec_size(v); i++)
    r.push_back(static_cast<const char *>(vec_elementAt(v, i)));
  return r;
}

// Takes the words by value because the argument list is built from pointers into them and needs
// writable characters. The first word is the program name, which does not come back in the result.
std::vector<std::string> expand(std::vector<std::string> args) {
  std::vector<char *> argv;
  // The loop variable has to be a reference: pointers into per-iteration copies would dangle
  // before the call.
  for (std::string &a : args)
    argv.push_back(a.data());
  Vector *v = cmdline_expandArgs(static_cast<int>(argv.size()), argv.data(), nullptr);
  std::vector<std::string> r = toStrings(v);
  vec_destroy(v);
  return r;
}

using Words = std::vector<std::string>;

// Makes a fresh temp directory the current one, so that bare names such as "f" or "@self" are
// looked up there.
struct InTempDir : ::testing::Test {
  std::string dir;
  void SetUp() override {
    dir = qvtest_tempDir();
    ASSERT_EQ(chdir(dir.c_str()), 0);
  }
  void TearDown() override {
    // The directory is left before it is removed, so the process does not go on with a deleted
    // current directory.
    if (chdir("/") != 0) perror("chdir");
    qvtest_removeTree(dir);
  }
};

using Expansion = InTempDir;

TEST_F(Expansion, ArgumentFilesInPlaceAndRecursively) {
  qvtest_writeFile("f", "x y\n");
  qvtest_writeFile("outer", "o1 @inner\no2\n");
  qvtest_writeFile("inner", "i1 \"i 2\"\n");
  // Reading the file turns the four backslashes into two. Unescaping the word again would leave
  // one, and the "@esc" row would then differ.
  qvtest_writeFile("esc", "p\\\\\\\\q a\\ b\n"); // p\\\\q a\ b
  // A lone "@", a missing file and a directory stay ordinary words, and empty arguments vanish. A
  // backslash is dropped before a blank, a quote or another backslash, but kept before n.
  struct {
    Words in, out;
  } cases[] = {
      {{"a", "@f", "b"}, {"a", "x", "y", "b"}},
      {{"@", "@missing", "@."}, {"@", "@missing", "@."}},
      {{"a\\ b", "a\\nb", "\\\"q\\'", "\\\\"}, {"a b", "a\\nb", "\"q'", "\\"}},
      {{"", "x", ""}, {"x"}},
      {{"@outer", "z"}, {"o1", "i1", "i 2", "o2", "z"}},
      {{"@f", "@f"}, {"x", "y", "x", "y"}},
      // Words of a file are not unescaped a second time.
      {{"@esc"}, {"p\\\\q", "a b"}},
  };
  for (auto &c : cases) {
    Words in = c.in;
    in.insert(in.begin(), "/usr/bin/prog");
    EXPECT_EQ(expand(in), c.out) << c.in[0];
  }
  // The expansion stores the program name with its directory cut off, here from /usr/bin/prog.
  EXPECT_STREQ(cmdline_progName(), "prog");
}

TEST_F(Expansion, DeveloperOptionIsActedOnAndKept) {
  // The flag belongs to the process, so this holds only while no earlier expansion has set it.
  EXPECT_FALSE(cmdline_debugSeen());
  EXPECT_EQ(expand({"prog", "--qvdebug=alerts", "x"}), (Words{"--qvdebug=alerts", "x"}));
  EXPECT_TRUE(cmdline_debugSeen());
  EXPECT_TRUE(osdep_exists("qv8-1.out"));
}

TEST_F(Expansion, SelfIncludingFilesAreRefused) {
  qvtest_writeFile("self", "a @self\n");
  qvtest_writeFile("ping", "@pong\n");
  qvtest_writeFile("pong", "@ping\n");
  // EXPECT_EXIT makes the call in a child process, so the exit ends only that child; the pattern
  // is matched against the child's stderr.
  EXPECT_EXIT(expand({"prog", "@self"}), testing::ExitedWithCode(1),
              "can't open command file \"self\": Too many levels of symbolic links");
  EXPECT_EXIT(expand({"prog", "@ping"}), testing::ExitedWithCode(1),
              "can't open command file \"ping\"");
  // A chain of distinct files is cut at a fixed depth; a short one is read.
  for (int i = 0; i < 40; i++)
    qvtest_writeFile("c" + std::to_string(i), "@c" + std::to_string(i + 1) + "\n");
  qvtest_writeFile("c40", "end\n");
  EXPECT_EQ(expand({"prog", "@c30"}), Words{"end"});
  // From c0 the files c0 to c31 are read, 32 levels, and the next one is refused. From c30 only
  // the eleven files up to c40 are needed.
  EXPECT_EXIT(expand({"prog", "@c0"}), testing::ExitedWithCode(1),
              "can't open command file \"c32\"");
}

// Arguments that a command file must carry through unchanged.
const Words kHardArgs = {
    "plain",      "with blank",
    "tab\there",  "line\nfeed",
    "cr\rhere",   "it's",
    "say \"hi\"", "back\\slash",
    "\\ ",        "\\\t",
    "\\\n",       "\\\r",
    "\\'",        "\\\"",
    "\\\\",       "",
    "trailing\\", "\xc3\xbcml\xff\x80",
    "  lead",     "'",
    "\"",         "a\"b'c\\d e",
    "@notafile",  "--qvdebug",
    "\n",         "crlf\r\n",
    "\"\n\"",
};

TEST_F(Expansion, CommandFileWriterAndReaderAreInverses) {
  FILE *f = fopen("cmd", "w");
  for (const std::string &a : kHardArgs)
    ASSERT_TRUE(cmdline_writeArg(f, a.c_str()));
  // Closing flushes the stream; reading the file before that could miss buffered text.
  fclose(f);
  std::string text = qvtest_readFile("cmd");
  // Two backslashes, then the empty argument as an empty line.
  EXPECT_NE(text.find("\n\\\\\\\\\n\ntrailing\\\\\n"), std::string::npos) << text;
  Words fromText, fromStdin;
  char **w = read_args(text.c_str(), "prog");
  EXPECT_STREQ(w[0], "prog");
  // Slot 0 holds the program name and is part of the count, so the arguments run from 1 to count -
  // 1 and a null pointer stands at the count itself.
  for (int i = 1; i < read_args_count(); i++)
    fromText.push_back(w[i]);
  EXPECT_EQ(w[read_args_count()], nullptr);
  // With a null text the reader takes its input from stdin, which is therefore pointed at the same
  // file. The words of the first reading are copied by now and do not depend on what the second
  // call does.
  ASSERT_NE(freopen("cmd", "r", stdin), nullptr);
  w = read_args(nullptr, "prog");
  for (int i = 1; i < read_args_count(); i++)
    fromStdin.push_back(w[i]);
  EXPECT_EQ(fromText, kHardArgs);
  EXPECT_EQ(fromStdin, kHardArgs);
}

TEST(ReadArgs, SplittingRules) {
  // Each single blank ends a word, so two in a row give an empty one, but an empty text gives no
  // word. Inside one kind of quotes the other kind is plain text.
  struct {
    const char *text;
    Words words;
  } cases[] = {
      {"a  b", {"a", "", "b"}},
      {"a\\ b 'c d' \"e f\"", {"a b", "c d", "e f"}},
      {"\"it's\" 'say \"x\"'", {"it's", "say \"x\""}},
      {"a\\nb \\\\ \\q", {"a\\nb", "\\", "\\q"}},
      {"a\tb", {"a", "b"}},
      {"x\n\ny", {"x", "", "y"}},
      {"", {}},
  };
  for (auto &c : cases) {
    char **w = read_args(c.text, nullptr);
    EXPECT_STREQ(w[0], "");
    Words got;
    for (int i = 1; i < read_args_count(); i++)
      got.push_back(w[i]);
    EXPECT_EQ(got, c.words) << c.text;
  }
}

TEST(ReadArgs, OverlongWordIsCutWithError917) {
  // Of the 3000 characters 2047 are kept, and the rest of the line is skipped. "dropped" is
  // therefore no word although a blank precedes it, and reading resumes with "next".
  std::string text = std::string(3000, 'x') + " dropped\nnext";
  testing::internal::CaptureStderr();
  char **w = read_args(text.c_str(), "p");
  std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("(917) argument too long"), std::string::npos);
  ASSERT_EQ(read_args_count(), 3);
  EXPECT_EQ(strlen(w[1]), 2047u);
  EXPECT_STREQ(w[2], "next");
}

TEST(ObjectRecords, FramesAreChecked) {
  struct {
    // Explicit lengths keep the zero bytes. In the first row 02 00 is the body length, low byte
    // first, 06 the type, and AA BB the body.
    std::string bytes;
    bool ok;
  } cases[] = {
      {std::string("\x02\x00\x06\xAA\xBB", 5), true},
      {std::string("\x00\x00\x00", 3), false},     // type 0
      {std::string("\x00\x00\x18", 3), false},     // type 24
      {std::string("\x01\x02\x01", 3), false},     // body of 513
      {std::string("\x04\x00\x01\xAA", 4), false}, // short body
  };
  for (auto &c : cases) {
    FILE *f = fmemopen(c.bytes.data(), c.bytes.size(), "rb");
    EXPECT_EQ(getrec(f) != 0, c.ok);
    fclose(f);
  }
  // Length 6 takes in the literal's own final zero, which ends the second string.
  std::string bytes("ab\0cd", 6);
  FILE *f = fmemopen(bytes.data(), bytes.size(), "rb");
  EXPECT_STREQ(getString(f), "ab");
  EXPECT_STREQ(getString(f), "cd");
  fclose(f);
}

Vector *vectorOf(const Words &w) {
  // Each element gets its own heap copy, since the words passed in are often temporaries.
  Vector *v = vec_newDefault();
  for (const std::string &s : w)
    vec_add(v, strdup(s.c_str()));
  return v;
}

TEST(Spawn, CommandFileAboveTheLimitAndEchoModes) {
  // 100 words of 700 characters: a command line of over 70000.
  std::string word(699, 'x'), expectOut = "\n[args]\n", expectFile = "args\n";
  Words args = {QV_PROBE, "args"};
  for (int i = 0; i < 100; i++) {
    // The last character cycles through 0 to 9, so a lost or swapped neighbour changes the output.
    args.push_back(word + char('0' + i % 10));
    expectOut += "[" + args.back() + "]\n";
    expectFile += args.back() + "\n";
  }
  args.push_back("with blank");
  args.push_back("q\"uote");
  expectOut += "[with blank]\n[q\"uote]\n";
  expectFile += "\"with\\ blank\"\nq\\\"uote\n";
  Vector *v = vectorOf(args);
  // Capturing works on the file descriptor, so it also catches what the started program prints.
  testing::internal::CaptureStdout();
  int st = cmdline_spawn(v, CMDLINE_CMDFILE_AUTO, 1);
  std::string out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(st, 0);
  std::string echo = std::string(QV_PROBE) + " @/tmp/qvX";
  // Searching backwards from position 0 is a prefix test. The offsets below count from this
  // prefix, so the test stops if it is absent.
  ASSERT_EQ(out.rfind(echo, 0), 0u) << out.substr(0, 200);
  EXPECT_EQ(out.substr(echo.size() + 6, 7), ".cmd [ ");
  EXPECT_NE(out.find(expectOut), std::string::npos);
  // "/tmp/qvX" has 8 characters, so stepping back 8 and taking 8 + 6 + 4 gives the whole path. The
  // command file has to outlast the spawn to be read here.
  std::string cmdFile = out.substr(echo.size() - 8, 8 + 6 + 4);
  EXPECT_EQ(qvtest_readFile(cmdFile), expectFile);

  // Short lines go directly, unless a command file is asked for.
  Vector *s = vectorOf({QV_PROBE, "args", "a b"});
  testing::internal::CaptureStdout();
  // The echo joins the words with plain blanks, yet "a b" still reaches the program as one
  // argument.
  EXPECT_EQ(cmdline_spawn(s, CMDLINE_CMDFILE_AUTO, 1), 0);
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            std::string(QV_PROBE) + " args a b\n[args]\n[a b]\n");
  testing::internal::CaptureStdout();
  EXPECT_EQ(cmdline_spawn(s, CMDLINE_CMDFILE_ALWAYS, 0), 0);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "[args]\n[a b]\n");

  // Echo below 0 discards the program's output; the status comes back.
  Vector *noisy = vectorOf({QV_PROBE, "noisy"});
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  EXPECT_EQ(cmdline_spawn(noisy, CMDLINE_CMDFILE_NEVER, -1), 5);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

TEST(Spawn, FailuresGiveStatuses) {
  Vector *empty = vec_newDefault();
  testing::internal::CaptureStderr();
  // A command without even a program name is refused with status 1, while a program that cannot be
  // started gives -1.
  EXPECT_EQ(cmdline_spawn(empty, 0, 0), 1);
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            ": fatal error: no input files\nprogram terminated.\n");
  Vector *missing = vectorOf({"/nonexistent/tool", "x"});
  EXPECT_EQ(cmdline_spawn(missing, 0, 0), -1);
}

// Callback for cmdline_driver: receives the expanded arguments and returns the command to start,
// here the probe with those arguments appended.
Vector *forwardToProbe(Vector *args) {
  Vector *v = vectorOf({QV_PROBE, "args"});
  vec_addAll(v, args);
  return v;
}

TEST(Spawn, CommonMainOfTheDrivers) {
  char prog[] = "drv", a[] = "a\\ b", b[] = "c";
  char *argv[] = {prog, a, b, nullptr};
  int echo = 0;
  testing::internal::CaptureStdout();
  // The escaped blank is resolved before the callback sees the arguments, and "drv" is not among
  // them.
  EXPECT_EQ(cmdline_driver(3, argv, forwardToProbe, CMDLINE_CMDFILE_ALWAYS, &echo), 0);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "[args]\n[a b]\n[c]\n");
}

} // namespace

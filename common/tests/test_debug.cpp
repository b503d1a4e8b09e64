// Developer tracing: the trace file's layout, the option passed on to
// children, developer assertions and the zip package.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "alert.h"
#include "debug.h"
#include "osdep.h"
#include "run_program.h"
#include "vector.h"

namespace {

// Gives each test an empty current directory, so trace numbering starts at qv8-1.out and package
// files do not collide.
struct InTempDir : ::testing::Test {
  std::string dir;
  void SetUp() override {
    char buf[4096];
    dir = qvtest_tempDir();
    ASSERT_EQ(chdir(dir.c_str()), 0);
    // getcwd returns the path with symbolic links resolved, so later comparisons with full paths
    // use that spelling rather than the one from qvtest_tempDir.
    dir = getcwd(buf, sizeof buf);
  }
  void TearDown() override {
    if (chdir("/") != 0) perror("chdir");
    qvtest_removeTree(dir);
  }
};

using Tracing = InTempDir;

TEST_F(Tracing, TraceFileLayout) {
  testing::internal::CaptureStderr();
  db_parseOption("--qvdebug=on");
  ASSERT_TRUE(db_isOpen());
  EXPECT_STREQ(db_outPath(), "qv8-1.out");
  // The trace shows only the last part of the source path, alert.c:358, and the entry indents what
  // follows until the matching exit.
  db_enter("src/alert.c", 358, "alert_vnum", "%u", 12u);
  // Each line of a multi-line text gets its own file and line prefix and the same indent.
  db_tracef("x.c", 1, "first %d\nsecond", 1);
  db_exit("x.c", 2, "alert_vnum", "%s", "ok");
  // The indent is already at its minimum, so the line is still written but a warning goes to
  // stderr. A null format leaves out the "->" part.
  db_exit("x.c", 3, "alert_vnum", nullptr); // no matching entry
  unsigned char bytes[] = {'A', 'B', 0, 'C', 'D'};
  // Three bytes fit into one row of 16, so they share the line with the heading. The zero byte
  // appears as a dot in the text column.
  db_hexdump("buf", bytes, 3, 16, 1, "h.c", 4);
  // Five bytes at two per row give three rows starting at offsets 0, 2 and 4, whose addresses are
  // a, b and c below. The last row is padded to keep the text column aligned.
  db_hexdump("buf", bytes, 5, 2, 1, "h.c", 5);
  db_hexdump("none", bytes, 0, 2, 0, "h.c", 6);
  db_tracef("x.c", 7, "%s", "");
  // Tracing is already set up, so a further option is ignored with a warning.
  db_parseOption("--qvdebug=alerts");
  std::string err = testing::internal::GetCapturedStderr();
  char a[32], b[32], c[32];
  snprintf(a, sizeof a, "%p", static_cast<void *>(bytes));
  snprintf(b, sizeof b, "%p", static_cast<void *>(bytes + 2));
  snprintf(c, sizeof c, "%p", static_cast<void *>(bytes + 4));
  std::string want = std::string() +
                     "alert.c:358         > ENTER alert_vnum(12)\n"
                     "x.c:1               >     first 1\n"
                     "x.c:1               >     second\n"
                     "x.c:2               > EXIT alert_vnum() -> ok\n"
                     "x.c:3               > EXIT alert_vnum()\n"
                     "h.c:4               > Hexdump: buf (" +
                     a +
                     ") | 41 42 00 | A B .\n"
                     "h.c:5               > Hexdump: buf (" +
                     a +
                     ")\n"
                     "h.c:5               > " +
                     a +
                     " | 41 42 | A B\n"
                     "h.c:5               > " +
                     b +
                     " | 00 43 | . C\n"
                     "h.c:5               > " +
                     c +
                     " | 44    | D\n"
                     "h.c:6               > Hexdump: none (" +
                     a +
                     ") zero bytes\n"
                     "x.c:7               > \n";
  // The trace is read while it is still open, so the lines have to be in the file without waiting
  // for a close.
  EXPECT_EQ(qvtest_readFile(dir + "/qv8-1.out"), want);
  EXPECT_EQ(err, "QVDEBUG (warning): min debug-out indent level reached\n"
                 "QVDEBUG (warning): Ignoring extra --qvdebug options\n");
}

TEST_F(Tracing, ArgumentsOfTheProgram) {
  db_parseOption("--qvdebug=on");
  char prog[] = "prog", arg[] = "a b";
  char *argv[] = {prog, arg};
  db_argvVector(2, argv);
  // A count of 0 is traced as "None" even though the array is not null. The APP heading is written
  // once, ahead of the first list.
  db_argvVector(0, argv);
  EXPECT_EQ(qvtest_readFile("qv8-1.out"), "\nAPP: QV8\nARGS: prog a b\nARGS: None\n");
}

TEST_F(Tracing, DiagnosticsAreMirrored) {
  db_parseOption("--qvdebug=alerts");
  // The capture only keeps the messages off the console; the trace file is what gets compared.
  testing::internal::CaptureStderr();
  alert_num(908, 3);
  alert_raw("raw %s", "line");
  testing::internal::GetCapturedStderr();
  EXPECT_EQ(qvtest_readFile("qv8-1.out"), "ALERT> (908) exit status = 3\nALERT> raw line\n");
}

TEST_F(Tracing, OptionStringsForChildren) {
  db_parseOption("--qvdebug=default");
  // The number counts per tool name: a second request for qvgen18 gives num:2, while qvasm18
  // starts at 1 again.
  EXPECT_STREQ(db_optionString(DBC_DRIVER, "qvgen18"), "--qvdebug=default,on,num:1");
  EXPECT_STREQ(db_optionString(DBC_DRIVER, "qvgen18"), "--qvdebug=default,on,num:2");
  EXPECT_STREQ(db_optionString(DBC_DRIVER, "qvasm18"), "--qvdebug=default,on,num:1");
}

TEST_F(Tracing, EverySubOptionPassedOn) {
  testing::internal::CaptureStderr();
  // An unknown sub-option is reported and skipped, and those after it still count. Argument names
  // such as ERROR are matched without regard to case.
  std::string opt = "--qvdebug=on,out:+" + dir +
                    ",zip:pkg.zip,alerts,assert:ERROR,"
                    "debug:korc18:qvgen,adt,bogus,num:3";
  db_parseOption(opt.c_str());
  std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(err, "QVDEBUG (warning): unknown option \"bogus\"\n");
  std::string out = dir + "/qv8-1.out"; // "num" comes after "out"
  EXPECT_EQ(std::string(db_outPath()), out);
  EXPECT_EQ(db_assertMode, DB_ASSERT_ERROR);
  // The child korc18 gets the debug list without its own name, and the zip name gains a "+", which
  // keeps an existing package. The number is the child's own count, not the 3 given above.
  EXPECT_EQ(std::string(db_optionString(DBC_QV8, "korc18")),
            "--qvdebug=default,on,out:+" + out +
                ",zip:+pkg.zip,alerts,assert:error,debug:qvgen,adt,num:1");
  // Asked for as DBC_DRIVER, qvgen gets no debug part at all.
  EXPECT_EQ(std::string(db_optionString(DBC_DRIVER, "qvgen")),
            "--qvdebug=default,on,out:+" + out + ",zip:+pkg.zip,alerts,assert:error,adt,num:1");
}

TEST_F(Tracing, NoOptionForChildrenWithoutTracing) {
  EXPECT_EQ(db_optionString(DBC_DRIVER, "qvgen18"), nullptr);
  testing::internal::CaptureStderr();
  // A bad argument leaves the assertion mode as it was and opens no trace file.
  db_parseOption("--qvdebug=assert:maybe");
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "QVDEBUG (warning): unknown argument (maybe) given to assert option\n");
  EXPECT_EQ(db_assertMode, DB_ASSERT_IGNORE);
  EXPECT_FALSE(db_isOpen());
}

TEST(Assertions, ModesGiveTheirMessages) {
  std::string lines;
  // The lambda captures nothing, so it reaches the local string through a static pointer.
  static std::string *sink = &lines;
  alert_setOutputHook([](const char *l) { *sink += l; });
  // Being volatile, the variable is really compared at run time instead of being folded to a
  // constant.
  volatile int one = 1;
  DB_ASSERT(one == 2); // ignore mode: nothing
  EXPECT_EQ(lines, "");
  db_parseOption("--qvdebug=assert:warning");
  DB_ASSERT(one == 2);
  // The mode is a plain global and can be switched without another option.
  db_assertMode = DB_ASSERT_ERROR;
  DB_ASSERT(one == 3);
  EXPECT_NE(lines.find("(1501) assertion failure: one == 2 ("), std::string::npos) << lines;
  EXPECT_NE(lines.find(" (warning)\n"), std::string::npos);
  EXPECT_NE(lines.find("(1502) assertion failure: one == 3 ("), std::string::npos) << lines;
  // Of the two messages only the one in error mode counts as an error; the warning does not.
  EXPECT_EQ(alert_errorCount(), 1u);
  // The hook goes before the fatal case because EXPECT_EXIT matches stderr, and because the string
  // it writes to dies with this test.
  alert_setOutputHook(nullptr);
  db_assertMode = DB_ASSERT_FATAL;
  EXPECT_EXIT(DB_ASSERT(one == 4), testing::ExitedWithCode(1),
              "\\(1503\\) assertion failure: one == 4");
}

using Package = InTempDir;

TEST_F(Package, CollectedFilesWithCommentsInTheZip) {
  qvtest_writeFile("qv8_package.zip", "old");
  qvtest_writeFile("rel.txt", "relative\n");
  std::string abs = dir + "/abs.txt";
  qvtest_writeFile(abs, "absolute\n");
  testing::internal::CaptureStderr();
  // Without a name the package is qv8_package.zip, which exists already and so draws the warning.
  db_parseOption("--qvdebug=on,zip");
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "QVDEBUG (warning): Package zip \"qv8_package.zip\" already exists and will be "
            "over-written\n");
  db_zipAddAs("rel.txt", "the relative one");
  // An absolute path is stored below SYSTEM_ROOT, whereas a relative one keeps its name.
  db_zipAdd(abs.c_str());
  // A file that does not exist is left out: the 3 files listed are rel.txt, abs.txt and the trace.
  db_zipAdd("missing.txt");
  db_tracef("x.c", 1, "traced");
  // The package is listed only after this call. It then also holds the trace file, which no call
  // here added by name.
  db_zipFinish();

  RunResult r = qvtest_run({"/usr/bin/unzip", "-l", dir + "/qv8_package.zip"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find(" rel.txt\nthe relative one\n"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find(" SYSTEM_ROOT" + abs + "\n"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find(" qv8-1.out\n"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("3 files"), std::string::npos) << r.out;
  r = qvtest_run({"/usr/bin/unzip", "-v", dir + "/qv8_package.zip"});
  // Defl:N is unzip's mark for normal deflate, so the entries are compressed and not merely
  // stored.
  EXPECT_NE(r.out.find("Defl:N"), std::string::npos) << r.out;
  r = qvtest_run({"/usr/bin/unzip", "-p", dir + "/qv8_package.zip", "rel.txt"});
  EXPECT_EQ(r.out, "relative\n");
}

TEST_F(Package, PlusKeepsAnExistingPackage) {
  qvtest_writeFile("a.txt", "a\n");
  qvtest_writeFile("b.txt", "b\n");
  db_parseOption("--qvdebug=zip:+pkg.zip");
  db_zipAdd("a.txt");
  // The second file must join the first in the package and not replace it. Both are listed without
  // a call to db_zipFinish.
  db_zipAdd("b.txt");
  RunResult r = qvtest_run({"/usr/bin/unzip", "-l", dir + "/pkg.zip"});
  EXPECT_NE(r.out.find(" a.txt\n"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find(" b.txt\n"), std::string::npos) << r.out;
  // Tracing is off here, so the option for children carries the zip part alone.
  EXPECT_STREQ(db_optionString(DBC_DRIVER, "qvgen"), "--qvdebug=zip:+pkg.zip");
}

TEST(Debugger, ProgramsOutsideTheDebugSetRunNormally) {
  // The name given does not match sh, so the program is started directly and its exit status comes
  // back.
  db_parseOption("--qvdebug=debug:someoneelse");
  Vector *v = vec_newDefault();
  vec_add(v, "/bin/sh");
  vec_add(v, "-c");
  vec_add(v, "exit 6");
  EXPECT_EQ(db_runDebugger("/bin/sh", v, 0), 6);
}

TEST(Debugger, MissingDebuggerWarnsAndRunsTheProgram) {
  // With the debugger installed the call below would start it, so the warning could not be
  // expected.
  if (osdep_exists("/usr/bin/lldb")) GTEST_SKIP() << "a debugger is installed";
  db_parseOption("--qvdebug=debug:SH"); // names match without regard to case
  Vector *v = vec_newDefault();
  vec_add(v, "/bin/sh");
  vec_add(v, "-c");
  vec_add(v, "exit 7");
  testing::internal::CaptureStderr();
  // The set is matched against sh, the last part of /bin/sh. When the debugger is missing, the
  // program still runs and its status 7 is returned.
  EXPECT_EQ(db_runDebugger("/bin/sh", v, 0), 7);
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "QVDEBUG (warning): Debugger \"/usr/bin/lldb\" is not available\n");
}

} // namespace

// Child processes: captured output, exit statuses and failures.
#include <gtest/gtest.h>

#include <chrono>

#include "pa/PAException.h"
#include "pa/PARunner.h"
#include "pa/Settings.h"

using namespace pa;

static int Sh(const std::string &script, std::vector<char> &out, std::vector<char> &err) {
  return PARunner().Run({"sh", "-c", script}, out, err);
}

TEST(Runner, StatusesAndCapturedTexts) {
  struct Case {
    std::string script;
    int status;
    std::string out, err;
  };
  // A zero byte ends each captured text, so an empty stream still yields one byte. None is added
  // when the output already ends in one: the printf case stays at 4 bytes.
  const Case cases[] = {
      {"exit 3", 3, std::string(1, '\0'), std::string(1, '\0')},
      {"exit 255", 255, std::string(1, '\0'), std::string(1, '\0')},
      {"printf 'abc\\0'", 0, std::string("abc\0", 4), std::string(1, '\0')},
      {"echo out; echo err >&2", 0, std::string("out\n\0", 5), std::string("err\n\0", 5)},
  };
  for (const Case &c : cases) {
    // The old contents must be replaced, not appended to.
    std::vector<char> out{'x'}, err{'y'};
    EXPECT_EQ(Sh(c.script, out, err), c.status) << c.script;
    EXPECT_EQ(std::string(out.begin(), out.end()), c.out) << c.script;
    EXPECT_EQ(std::string(err.begin(), err.end()), c.err) << c.script;
  }
}

TEST(Runner, LargeOutputOnBothStreams) {
  std::vector<char> out, err;
  // The child alternates 64 KiB blocks on the two streams, 1 MiB on each. Reading one stream to
  // its end before the other would leave the child blocked on a full pipe, and both sides would
  // hang.
  EXPECT_EQ(Sh("i=0; while [ $i -lt 16 ]; do head -c 65536 /dev/zero | tr '\\0' a; "
               "head -c 65536 /dev/zero | tr '\\0' b >&2; i=$((i+1)); done",
               out, err),
            0);
  EXPECT_EQ(out.size(), 16u * 65536 + 1);
  EXPECT_EQ(err.size(), 16u * 65536 + 1);
  EXPECT_EQ(out[0], 'a');
  EXPECT_EQ(err[100], 'b');
}

TEST(Runner, MissingProgram) {
  std::vector<char> out, err;
  // A program that cannot be started gives status 1 and a report in the captured standard output,
  // not an exception. The report must appear exactly once.
  EXPECT_EQ(PARunner().Run({"/nonexistent/program"}, out, err), 1);
  std::string text = out.data();
  EXPECT_NE(text.find("src/pa/PARunner@"), std::string::npos) << text;
  size_t first = text.find("execvp() failed");
  ASSERT_NE(first, std::string::npos);
  EXPECT_EQ(text.find("execvp() failed", first + 1), std::string::npos);
}

TEST(Runner, KilledChild) {
  for (bool v : {false, true}) {
    verbose = v;
    std::vector<char> out, err;
    testing::internal::CaptureStdout();
    try {
      // The shell kills itself, so there is no exit status to return and Wait throws.
      Sh("kill -9 $$", out, err);
      ADD_FAILURE();
    } catch (const PAException &e) {
      EXPECT_STREQ(e.what(), "_cwait() failed");
      EXPECT_STREQ(e.function, "Wait");
    }
    // The capture has to end in each round, because gtest allows only one at a time.
    EXPECT_EQ(testing::internal::GetCapturedStdout(), v ? "Child signaled\n" : "");
  }
  verbose = false;
}

TEST(Runner, StderrHeldOpenPastTheTimeout) {
  int64_t saved = runnerStderrTimeoutNs;
  runnerStderrTimeoutNs = 100'000'000; // 0.1 s
  auto t0 = std::chrono::steady_clock::now();
  std::vector<char> out, err;
  try {
    // Closing stdout at once leaves stderr open for about 1 s, well past the 0.1 s limit.
    Sh("exec 1>&-; sleep 1; echo late >&2", out, err);
    ADD_FAILURE();
  } catch (const PAException &e) {
    EXPECT_STREQ(e.what(), "Reading stderr of child process failed");
  }
  // The failure waits for the child to close its stderr.
  EXPECT_GE(std::chrono::steady_clock::now() - t0, std::chrono::milliseconds(900));
  runnerStderrTimeoutNs = saved;
}

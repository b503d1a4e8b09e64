/*
 * Reads lines from temporary streams and checks their text, length and buffer size, with null at
 * the end of the input. The caller frees each line it gets.
 */
#include <gtest/gtest.h>

#include <string>

#include "linereader.h"

static FILE *withText(const std::string &text) {
  FILE *f = tmpfile();
  fwrite(text.data(), 1, text.size(), f);
  rewind(f);
  return f;
}

TEST(LineReader, LinesOfAnyLength) {
  struct Case {
    std::string text;
    std::string line;
    // The buffer grows in steps of 150 and needs room for the terminator. 149 characters without a
    // newline fill it, so it grows to 300 before the end is seen.
    int64_t size;
  } cases[] = {
      {"abc\nnext\n", "abc\n", 150},
      {std::string(149, 'x'), std::string(149, 'x'), 300},
      {std::string(400, 'y') + "\n", std::string(400, 'y') + "\n", 450},
      {std::string(148, 'z') + "\n", std::string(148, 'z') + "\n", 150},
  };
  for (const Case &c : cases) {
    FILE *f = withText(c.text);
    int64_t len = -1, size = -1;
    char *line = getLineLen(f, &len, &size);
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line, c.line);
    EXPECT_EQ(len, int64_t(c.line.size()));
    EXPECT_EQ(size, c.size);
    free(line);
    if (c.text == c.line) {
      EXPECT_EQ(getLine(f), nullptr);
    }
    fclose(f);
  }
  FILE *f = withText("");
  EXPECT_EQ(getLine(f), nullptr);
  fclose(f);
}

TEST(LineReader, CopyOfAnInternedLine) {
  FILE *f = withText("first\nlast");
  char *out = nullptr;
  char *line = readLineCopy(f, &out);
  // Both are the same pointer, so one free is enough.
  EXPECT_EQ(line, out);
  EXPECT_STREQ(line, "first\n");
  free(line);
  int64_t len = 0;
  line = getLineAndLen(f, &len);
  EXPECT_STREQ(line, "last");
  EXPECT_EQ(len, 4);
  free(line);
  out = nullptr;
  EXPECT_EQ(readLineCopy(f, &out), nullptr);
  EXPECT_EQ(out, nullptr);
  fclose(f);
}

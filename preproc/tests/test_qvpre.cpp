// Unit tests of the qvpre stages: a source text is read as a file level,
// run through the line loop, and the written text compared without its
// line markers.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "pre.h"

namespace {

std::string preprocess(const std::string &src) {
  static bool ready;
  if (!ready) {
    qvpre_initLexer();
    qvpre_set.sigLen = 31;
    qvpre_allocIdent(31);
    qvpre_diagInit(1, stderr);
    qvpre_definePredefined();
    ready = true;
  }
  FILE *in = fmemopen((void *)src.data(), src.size(), "r");
  char *buf = nullptr;
  size_t len = 0;
  qvpre_out = open_memstream(&buf, &len);
  qvpre_pushFile("u.c", in);
  qvpre_processLines();
  qvpre_popLevel();
  fclose(qvpre_out);
  // the text lines, markers and empty lines left out, joined by "|"
  std::string out, line;
  for (size_t i = 0; i <= len; i++) {
    if (i == len || buf[i] == '\n') {
      if (!line.empty() && !(line.size() > 2 && line[0] == '#' && line[1] == ' ' &&
                             isdigit((unsigned char)line[2]))) {
        if (!out.empty()) out += "|";
        out += line;
      }
      line.clear();
    } else {
      line += buf[i];
    }
  }
  free(buf);
  return out;
}

struct Case {
  const char *src;
  const char *want;
};

// Macro expansion: rescanning, self-reference, # and ##, argument rules.
const Case expansion[] = {
    {"#define f1(a) a+1\nf1(f1(2))\n", "2+1+1"},
    {"#define o1 o1+1\no1\n", "o1+1"},
    {"#define m1 m2\n#define m2 m1\nm1 m2\n", "m1 m2"},
    {"#define c1(a,b) a##b\nc1(x,y) c1(1,2) c1(+,+)\n", "xy 12 ++"},
    {"#define c2(a) a##10\nc2(3) c2(x)\n", "310 x10"},
    {"#define s1(x) #x\ns1(  a   b  ) s1(\"q\")\n", "\"a b\" \"\\\"q\\\"\""},
    {"#define n1 -1\n-n1\n", "- -1"},
    {"#define e1\na e1 b\n", "a b"},
    {"#define f2(a) [a]\nf2\n(1)\n", "[1]"},
    {"#define f3(a) [a]\nf3 + 1\n", "f3 + 1"},
    {"#define f4() z\nf4() f4( )\n", "z z"},
    {"#define g1 f5\n#define f5(a) <a>\ng1(7)\n", "<7>"},
    {"#define x2 3\n#define f6(a) f6(x2 * (a))\n#undef x2\n#define x2 2\nf6(f6(1))\n",
     "f6(2 * (f6(2 * (1))))"},
    {"#define str(s) # s\n#define xstr(s) str(s)\n#define INC(n) vers ## n\nxstr(INC(2).h)\n",
     "\"vers2.h\""},
    {"#define hlo \"hello\"\n#define lo lo \", world\"\n#define gl(a,b) a ## b\n#define xg(a,b) "
     "gl(a,b)\n"
     "xg(h, lo)\n",
     "\"hello\" \", world\""},
};

TEST(Qvpre, Expansion) {
  for (const Case &c : expansion)
    EXPECT_EQ(preprocess(c.src), c.want) << c.src;
}

// #if, #elif and #else choose the right branch.
const Case conditions[] = {
    {"#if 1|2^3\nT\n#else\nF\n#endif\n", "T"},
    {"#if 1?0:1?2:3\nT\n#else\nF\n#endif\n", "F"},
    {"#if 0\n#elif 2>1\nB\n#else\nC\n#endif\n", "B"},
    {"#ifdef __STDC__\nS\n#endif\n", "S"},
    {"#if 0\n#if garbage(\n#endif\n#else\nE\n#endif\n", "E"},
    {"#if (-9223372036854775807-1)/-1<0\nT\n#endif\n", "T"},
};

TEST(Qvpre, Conditions) {
  for (const Case &c : conditions)
    EXPECT_EQ(preprocess(c.src), c.want) << c.src;
}

} // namespace

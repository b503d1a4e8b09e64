// Macros and repetition blocks, seen in the ops the expanded text makes.
#include "front_fixture.h"
#include <gtest/gtest.h>

// Parses whole sources with macros and repeat blocks and compares the ops that result, written by
// parse_ops as words such as "db1:3". An "endm" word stands for each macro or repeat body read, so
// nested blocks show more than one. A MsgCapture opened before the parse collects the diagnostics,
// and a row without an expected message must stay silent.
struct MacroCase {
  const char *source;
  const char *ops;
  unsigned message; // expected diagnostic, 0 for none
};

TEST(Macro, Expansions) {
  // "<1,2>" passes a comma inside one argument and "!," passes a bare comma, code 44. "&&" leaves
  // one "&", so 3&6 gives 2. Parameters are replaced inside single quotes but not double ones: "a"
  // stays 97 although the argument is 7. An empty item ends an IRP list, hence one round for
  // "a,,c". REPT -1 runs its body once, with message 799.
  static const MacroCase cases[] = {
      {"m macro a,b\n movlw a+b\n endm\n m 1,2\n", "endm movlw:3", 0},
      {"n macro a,b\n db a\n db b\n endm\n n <1,2>,3\n", "endm db1:1,2 db1:3", 0},
      {"n macro a,b\n db 'a'\n db b\n endm\n n !,,3\n", "endm db1:44 db1:3", 0},
      {"m macro a,b\n db 1,b\n endm\n m 1;2\n", "endm db1:1", 876},
      {"m macro a\n lab&a: nop\n endm\n m x\n", "endm label:labx nop", 0},
      {"m macro a,b\n db a&&b\n endm\n m 3,6\n", "endm db1:2", 0},
      {"m macro\n db @0+1\n endm\n m 4\n", "endm db1:5", 0},
      {"m macro a\n db a ;; gone\n endm\n m 7 ; call comment\n", "endm db1:7", 0},
      {"m macro a\n db \"a\"\n endm\n m 7\n", "endm db1:97", 0},
      {"m macro a, b\n db a, b\n endm\n m 1,2,3\n m 5\n", "endm db1:1,2 db1:5", 876},
      {"m macro x\n local l\nl: db x\n endm\n m 1\n m 2\n",
       "endm label:??0000 db1:1 label:??0001 db1:2", 0},
      {"irp x, 1, 2 ,3\n db x\n endm\n", "endm db1:1 db1:2 db1:3", 0},
      {"irp x,a,,c\n db 1\n endm\n", "endm db1:1", 0},
      {"irpc c,ab\n db 'c'\n endm\n", "endm db1:97 db1:98", 0},
      {"rept 3\n db 1\n endm\n", "endm db1:1 db1:1 db1:1", 0},
      {"rept 0\n db 1\n endm\n db 2\n", "endm db1:2", 0},
      {"rept -1\n db 1\n endm\n", "endm db1:1", 799},
      {"m macro\n rept 2\n db 1\n endm\n endm\n m\n", "endm endm db1:1 db1:1", 0},
      {"m macro a\n db a\n endm\n m 1,\n", "endm db1:1", 0},
      {"m macro 1, b\n db b\n endm\n m 5, 6\n", "endm db1:5", 876},
      {"m macro\n db 1\n", "endm", 791},
      {"r macro\n r\n endm\n r\n db 9\n", "endm db1:9", 773},
      {"m macro a\n db a\n endm\nm equ\n", "endm", 843},
      {"n macro a\n m macro b\n db a+b\n endm\n endm\n n 1\n m 2\n", "endm endm db1:3", 0},
      // An empty expansion still ends the line of its call.
      {"m macro\n endm\n nop m\n nop\n", "endm nop nop", 0},
      // A name given twice is entered (and removed) once: the later role wins.
      {"m macro a\n local a\n db 1\n endm\n m 5\n", "endm db1:1", 798},
      {"m macro a,a\n db a\n endm\n m 1,2\n", "endm db1:2", 0},
  };
  for (const MacroCase &c : cases) {
    MsgCapture msgs;
    EXPECT_EQ(parse_ops(c.source), c.ops) << c.source;
    if (c.message)
      EXPECT_TRUE(msgs.has(c.message)) << c.source << msgs.text();
    else
      EXPECT_EQ(msgs.text(), "") << c.source;
  }
}

TEST(Macro, LocalCounterRunsOnAcrossMacros) {
  // Two calls of a, then b with a LOCAL of its own: three consecutive names.
  std::string ops = parse_ops("a macro\n local x\nx: nop\n endm\nb macro\n local y\ny: nop\n endm\n"
                              " a\n a\n b\n");
  size_t p = ops.find("label:??");
  ASSERT_NE(p, std::string::npos) << ops;
  int first = std::stoi(ops.substr(p + 8, 4));
  char expect[128];
  snprintf(expect, sizeof expect, "label:??%04d nop label:??%04d nop label:??%04d nop", first,
           first + 1, first + 2);
  EXPECT_NE(ops.find(expect), std::string::npos) << ops;
}

TEST(Macro, DeepNestingStopsOnce) {
  MsgCapture msgs;
  parse_ops("r macro\n db 1\n r\n endm\n r\n");
  // The macro calls itself without end. The limit must report once, not again for each open level.
  EXPECT_EQ(msgs.count(773), 1) << msgs.text();
}

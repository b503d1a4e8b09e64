// The symbol-file reader: symbol lines in their forms, psect bounds in
// either order, psect membership, vectors, redefinitions, functions,
// iterators and whole long lines.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "../../common/tests/run_program.h"
#include "alert.h"
#include "symt.h"
#include "vector.h"

namespace {

// Output caught by capture piles up here. It is global because the hook is handed only the line,
// with no context pointer. A test that wants an exact match clears it first.
std::string raw;
void capture(const char *line) {
  raw += line;
}

class Symtab : public ::testing::Test {
protected:
  std::string dir;
  void SetUp() override {
    dir = qvtest_tempDir();
    raw.clear();
    alert_setOutputHook(capture);
    symt_init();
  }
  void TearDown() override {
    symt_init();
    symt_free();
    alert_setOutputHook(nullptr);
    qvtest_removeTree(dir);
  }
  // Starts each table afresh, so a loop can load several files without the symbols of one showing
  // up in the next. A failed ASSERT here returns from load alone, not from the calling test.
  void load(const std::string &text) {
    std::string f = dir + "/t.sym";
    qvtest_writeFile(f, text);
    symt_init();
    ASSERT_EQ(symt_read(f.c_str()), 1);
  }
};

// Numbers are hexadecimal: in "_b 100 -1A CODE 2" the adjustment is kept in 64-bit two's
// complement, 0xFFFFFFFFFFFFFFE6. A left-out adjustment reads back as 0 and a left-out class as
// null.
TEST_F(Symtab, SymbolLineForms) {
  struct Case {
    const char *line, *name;
    uint64_t value, adj;
    const char *cls;
    uint32_t space;
  } cases[] = {
      {"_a 12\n", "_a", 0x12, 0, nullptr, 0},
      {"_b 100 -1A CODE 2\n", "_b", 0x100, (uint64_t)-0x1A, "CODE", 2},
      {"_c 20 text0 1\n", "_c", 0x20, 0, "text0", 1},
      {"_d\t30 10 ABS 0\r\n", "_d", 0x30, 0x10, "ABS", 0},
  };
  for (const Case &c : cases) {
    load(c.line);
    EXPECT_TRUE(symt_has(c.name)) << c.line;
    EXPECT_EQ(symt_lookup(c.name), c.value) << c.line;
    EXPECT_EQ(symt_adjustment(c.name), c.adj) << c.line;
    if (c.cls)
      EXPECT_STREQ(symt_class(c.name), c.cls) << c.line;
    else
      EXPECT_EQ(symt_class(c.name), nullptr) << c.line;
  }
  load("_x 1 2 RAM 7\n");
  // A missing name also gives 0, so symt_has is needed to tell it from a symbol whose value is 0.
  EXPECT_EQ(symt_lookup("nosuch"), 0u);
  EXPECT_EQ(symt_count(), 1u);
}

TEST_F(Symtab, PsectBoundsAndMembership) {
  for (const char *text : {"__Lfoo 100 0 CODE 0\n__Hfoo 140 0 CODE 0\n_in 140 0 CODE 0\n",
                           "__Hfoo 140 0 CODE 0\n__Lfoo 100 0 CODE 0\n_in 140 0 CODE 0\n"}) {
    load(std::string(text) + "__Bfoo 80 0 CODE 0\n");
    // 0x140 - 0x100: the high bound is exclusive, and the size comes out the same whichever bound
    // is read first.
    EXPECT_EQ(symt_psect_size("foo"), 0x40u) << text;
    EXPECT_EQ(symt_psect_low("foo"), 0x100u);
    EXPECT_EQ(symt_psect_base("foo"), 0x80u);
    EXPECT_STREQ(symt_psect_class("foo"), "CODE");
    // _in lies at 0x140, right on the high bound. The symbol still counts as a member of foo,
    // though the bare address 0x140 is outside it.
    EXPECT_STREQ(symt_symbol_psect("_in"), "foo");
    EXPECT_FALSE(symt_in_psect(0x140, "foo"));
    EXPECT_TRUE(symt_in_psect(0x13F, "foo"));
    EXPECT_EQ(symt_psect_compare("_in", "foo"), 0);
    EXPECT_LT(symt_psect_compare("_in", "bar"), 0);
  }
  load("__Lfoo 100\n__Lfoo 110\n__Hbar 10\n__Hbar 20\n");
  EXPECT_NE(raw.find("Error (process_line): symbol (__Lfoo) redefined in file"), std::string::npos)
      << raw;
  // The first definition stands: the second __Lfoo is reported and its 0x110 dropped.
  EXPECT_EQ(symt_psect_low("foo"), 0x100u);
}

TEST_F(Symtab, VectorsFunctionsAndIterators) {
  load("vector_1C 1C\n_main 100 0 CODE 0\n__end_of_main 120 0 CODE 0\n"
       "__end_of_lone 120 0 CODE 0\n__Ltext 100 0 CODE 0\n__Htext 200 0 CODE 0\n"
       "%segments\ntext 100 1FF CODE 200 0\n%locals\n_local 5\n");
  EXPECT_TRUE(symt_has_vector(0x1C));
  EXPECT_FALSE(symt_has_vector(0x18));
  EXPECT_TRUE(symt_has_any_vector_in(0x18, 0x20));
  EXPECT_FALSE(symt_has_any_vector_in(0x20, 0x18));
  EXPECT_NE(raw.find("Error (symt_has_any_vector_in): lo (20) must be <= hi (18)"),
            std::string::npos);
  EXPECT_FALSE(symt_has("_local"));
  ASSERT_EQ(symt_function_count(), 2u);
  Vector *f = symtab_getFunctionList();
  const symt_function *m = (const symt_function *)vec_elementAt(f, 0);
  const symt_function *l = (const symt_function *)vec_elementAt(f, 1);
  EXPECT_STREQ(m->name, "_main");
  EXPECT_EQ(m->size, 0x20u);
  // Only __end_of_lone exists, so the start counts as 0 and the size is the whole 0x120.
  EXPECT_EQ(l->size, 0x120u);
  EXPECT_EQ(symt_functions_size(), 0x140u);
  Vector *segs = symt_get_segments();
  ASSERT_EQ(vec_size(segs), 1u);
  // Segment bounds are inclusive, unlike psect bounds: 0x1FF - 0x100 + 1 = 0x100.
  EXPECT_EQ(((symt_segment *)vec_elementAt(segs, 0))->size, 0x100u);
  EXPECT_EQ(((symt_segment *)vec_elementAt(segs, 0))->fileaddr, 0x200u);

  // The psect filter: the symbols of "text" (its bounds included).
  symt_set_psect_filter("text");
  // Command 0 rewinds and 1 fetches the next item, with null at the end.
  symt_iterate(0);
  std::set<std::string> names;
  while (const char *n = symt_iterate(1))
    names.insert(n);
  EXPECT_EQ(names, (std::set<std::string>{"_main", "__end_of_main", "__end_of_lone", "__Ltext",
                                          "__Htext"}));
  EXPECT_EQ(symt_iter_state(), 2);
  symt_set_psect_filter(nullptr);
  symt_psect_iterate(0);
  const symt_psect *p = symt_psect_iterate(1);
  ASSERT_NE(p, nullptr);
  EXPECT_STREQ(p->name, "text");
  EXPECT_EQ(symt_psect_iterate(1), nullptr);
  raw.clear();
  EXPECT_EQ(symt_iterate(2), nullptr);
  EXPECT_EQ(raw, "Unknown iterator command (2)\n");
}

// If a fixed-size buffer split the long line, its tail would parse as a further line and upset the
// value or the count of 2.
TEST_F(Symtab, LongLineIsReadWhole) {
  std::string name = "_" + std::string(3000, 'n');
  load(name + " 42 0 CODE 0\n_next 7\n");
  EXPECT_EQ(symt_lookup(name.c_str()), 0x42u);
  EXPECT_EQ(symt_count(), 2u);
}

} // namespace

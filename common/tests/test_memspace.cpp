// Memory spaces, classes and address ranges.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "memspace.h"
#include "vector.h"

namespace {

using Pairs = std::vector<std::pair<uint32_t, uint32_t>>;

// Walks the list by next and copies the bounds; the nodes stay the caller's, and a null list gives
// an empty vector. Comparing vectors pins the order and the splits as well as the addresses
// covered.
Pairs pairs(const discrete_range *r) {
  Pairs out;
  for (; r; r = r->next)
    out.push_back({r->lo, r->hi});
  return out;
}

// Grows the list from null through add_discrete_range, which unites overlapping ranges but leaves
// touching ones apart, so disjoint fixture pairs come back as given. The caller owns the nodes.
discrete_range *list(const Pairs &p) {
  discrete_range *l = nullptr;
  for (auto &x : p)
    add_discrete_range(&l, x.first, x.second);
  return l;
}

// Builds a one-class fixture: a byte-unit space called RAM that holds class cls. The template t
// dies on return while the list lives on through spaces; the tests release class and space
// together with free_space_list.
mem_class *newClass(mem_space **spaces, const char *cls) {
  mem_space t = {};
  t.name = "RAM";
  t.unit = UNIT_BYTE;
  return add_class(add_memory_space(spaces, &t), cls, UNIT_BYTE, 0, 0, 0);
}

} // namespace

// Each row: a list, one range added, join or not, the list that results.
TEST(RangeList, InsertAndMerge) {
  // With join 0 a new range unites with those it overlaps; with join 1 it may also unite with one
  // that merely touches it. Adding 11..30 to 10..12 and 14..15 takes the lowest start and the
  // highest end, 10..30. The rows ending at 0xFFFFFFFF matter because hi + 1 wraps to 0 there.
  struct Case {
    Pairs before;
    uint32_t lo, hi;
    int join;
    Pairs after;
  } cases[] = {
      {{{0x0, 0xF}}, 0x10, 0x1F, 0, {{0x0, 0xF}, {0x10, 0x1F}}},
      {{{0x0, 0xF}}, 0x10, 0x1F, 1, {{0x0, 0x1F}}},
      {{{0x10, 0x1F}}, 0x0, 0xF, 1, {{0x0, 0x1F}}},
      {{{0x0, 0xF}, {0x20, 0x2F}}, 0x8, 0x24, 0, {{0x0, 0x2F}}},
      {{{0x0, 0x9}, {0x20, 0x29}}, 10, 19, 1, {{0, 19}, {0x20, 0x29}}},
      {{{20, 29}}, 10, 19, 1, {{10, 29}}},
      {{{0, 9}, {10, 19}}, 10, 19, 1, {{0, 9}, {10, 19}}},   // inside: nothing changes
      {{{5, 12}, {20, 29}}, 10, 19, 1, {{5, 19}, {20, 29}}}, // united with an earlier one
      {{{0, 3}, {10, 12}, {14, 15}, {40, 50}}, 11, 30, 0, {{0, 3}, {10, 30}, {40, 50}}},
      {{}, 0, 0xFFFFFFFF, 1, {{0, 0xFFFFFFFF}}},
      {{{0, 0xFFFFFFFE}}, 0xFFFFFFFF, 0xFFFFFFFF, 1, {{0, 0xFFFFFFFF}}},
  };
  for (const auto &c : cases) {
    discrete_range *l = list(c.before);
    merge_discrete_range(&l, c.lo, c.hi, c.join);
    EXPECT_EQ(pairs(l), c.after) << c.lo << ".." << c.hi << " join " << c.join;
    free_range_list(l);
  }
}

TEST(RangeList, PagedSubtractIntersect) {
  discrete_range *l = nullptr;
  // The range is cut at multiples of 0x100, and the last argument 0 keeps the touching pieces as
  // separate nodes.
  add_paged_range(&l, 0x0, 0x2FF, 0x100, 0);
  EXPECT_EQ(pairs(l), (Pairs{{0, 0xFF}, {0x100, 0x1FF}, {0x200, 0x2FF}}));
  // 0x80..0x180 overlaps the first two pages, so all three become 0..0x1FF. The page at 0x200
  // merely touches the result and stays on its own.
  add_discrete_range(&l, 0x80, 0x180);
  EXPECT_EQ(pairs(l), (Pairs{{0, 0x1FF}, {0x200, 0x2FF}}));
  free_range_list(l);
  l = nullptr;
  add_paged_range(&l, 0x1F0, 0x20F, 0x100, 1); // joined at once: one node
  EXPECT_EQ(pairs(l), (Pairs{{0x1F0, 0x20F}}));
  add_paged_range(&l, 0x300, 0x2FF, 0x100, 0); // empty: nothing
  EXPECT_EQ(pairs(l), (Pairs{{0x1F0, 0x20F}}));
  // The pieces are 0x180..0x1FF, 0x200..0x2FF and 0x300..0x3FF. The first two overlap the existing
  // 0x1F0..0x20F and melt into 0x180..0x2FF; the third only touches that, so it remains separate.
  add_paged_range(&l, 0x180, 0x3FF, 0x100, 0); // pieces overlapping what is there unite with it
  EXPECT_EQ(pairs(l), (Pairs{{0x180, 0x2FF}, {0x300, 0x3FF}}));
  free_range_list(l);
  l = nullptr;
  // The start is not on a page boundary, so the first piece is the short 0x10..0xFF and later
  // pieces begin at multiples of 0x100.
  add_paged_range(&l, 0x10, 0xFFFFFF, 0x100, 0); // 65536 pieces, in linear time
  Pairs pages = pairs(l);
  // Must be an ASSERT: front() and back() below are undefined on an empty vector.
  ASSERT_EQ(pages.size(), 0x10000u);
  EXPECT_EQ(pages.front(), (std::pair<uint32_t, uint32_t>{0x10, 0xFF}));
  EXPECT_EQ(pages.back(), (std::pair<uint32_t, uint32_t>{0xFFFF00, 0xFFFFFF}));
  free_range_list(l);

  discrete_range *a = list({{0x0, 0xFF}}), *b = list({{0x10, 0x1F}, {0x80, 0xFF}});
  // Taking 0x10..0x1F out of 0..0xFF leaves a hole, and taking out 0x80..0xFF trims the end, so
  // one range becomes two.
  discrete_range *d = range_list_subtract(a, b);
  EXPECT_EQ(pairs(d), (Pairs{{0, 0xF}, {0x20, 0x7F}}));
  discrete_range *x = range_list_intersect(a, b);
  EXPECT_EQ(pairs(x), pairs(b));
  // Subtracting nothing yields a list equal to a but with its own nodes, which is why both a and c
  // are freed below.
  discrete_range *c = range_list_subtract(a, nullptr);
  EXPECT_EQ(pairs(c), pairs(a));
  EXPECT_EQ(range_list_subtract(nullptr, b), nullptr);
  EXPECT_TRUE(range_contains(d, 0x7F) && !range_contains(d, 0x80));
  // Both ends count: 0..0xF is 0x10 addresses and 0x20..0x7F is 0x60, together 0x70. The call also
  // consumes the list, so d is absent from the free loop at the end.
  EXPECT_EQ(range_list_size_free(d), 0x70u);
  // Checks the top of the 32-bit space, where the address after hi cannot be represented; the
  // remainder must end at 0xFFFFFF00 - 1.
  discrete_range *whole = list({{0, 0xFFFFFFFF}});
  discrete_range *top = list({{0xFFFFFF00, 0xFFFFFFFF}});
  discrete_range *rest = range_list_subtract(whole, top);
  EXPECT_EQ(pairs(rest), (Pairs{{0, 0xFFFFFEFF}}));
  for (auto *p : {a, b, x, c, whole, top, rest})
    free_range_list(p);
}

// A 0x prefix or h suffix means hex, o or q octal, and d or no suffix decimal, so 37o is 3 * 8 + 7
// = 31. "1F" fails because F needs a hex marker, "8q" because 8 is no octal digit, and "0x"
// because no digits follow.
TEST(MemClass, GetnumRadixRules) {
  struct Case {
    const char *text;
    int fails;
    uint32_t value;
    const char *rest;
  } cases[] = {
      {"0x1F", 0, 31, ""}, {"1Fh", 0, 31, ""}, {"37o", 0, 31, ""},   {"37Q-", 0, 31, "-"},
      {"31", 0, 31, ""},   {"31d", 0, 31, ""}, {"31D,", 0, 31, ","}, {"0FFh-", 0, 255, "-"},
      {"1F", 1, 0, ""},    {"8q", 1, 0, ""},   {"FF", 1, 0, ""},     {"Z", 1, 0, ""},
      {"d", 1, 0, ""},     {"0x", 1, 0, ""},
  };
  for (const auto &c : cases) {
    // getnum advances this cursor past the number and its suffix, leaving a separator such as - or
    // , for the caller to read.
    const char *p = c.text;
    uint32_t v = 0;
    EXPECT_EQ(getnum(&p, &v), c.fails) << c.text;
    if (!c.fails) {
      EXPECT_EQ(v, c.value) << c.text;
      EXPECT_STREQ(p, c.rest) << c.text;
    } else {
      // Compares pointers, not text: a failed parse must leave the cursor where it was.
      EXPECT_EQ(p, c.text) << c.text;
    }
  }
}

// A repeat count lays copies end to end: 0-0FFhx4 steps by the range's size, 0x100, up to 0x3FF.
// Copies that would run past 0xFFFFFFFF are dropped, and a count of 0 gives no range. The value
// after / goes to load_offset, and a third - value goes to overrun.
TEST(MemClass, ClassSpecifications) {
  struct Case {
    const char *spec;
    Pairs ranges;
    uint32_t load, overrun;
  } cases[] = {
      {"BANK0=20h-6Fh", {{0x20, 0x6F}}, 0, 0},
      {"RAM=0-0FFhx4", {{0, 0xFF}, {0x100, 0x1FF}, {0x200, 0x2FF}, {0x300, 0x3FF}}, 0, 0},
      {"RAM=0-0FFh/1000h", {{0, 0xFF}}, 0x1000, 0},
      {"RAM=0-0FFh*0", {}, 0, 0},
      {"CODE=0-7FFh-10h,800h-0FFFh", {{0, 0x7FF}, {0x800, 0xFFF}}, 0, 0},
      {"CODE=0-7FFh-10h", {{0, 0x7FF}}, 0, 0x10},
      {"TOP=0FFFFFF00h-0FFFFFFFFhx3", {{0xFFFFFF00, 0xFFFFFFFF}}, 0, 0}, // no copies past 4G
      {"TOP=0FFFFFE00h-0FFFFFEFFhx0FFFFh",
       {{0xFFFFFE00, 0xFFFFFEFF}, {0xFFFFFF00, 0xFFFFFFFF}},
       0,
       0},
      {"LOW=10h-1Fh,0-0Fhx2", {{0, 0xF}, {0x10, 0x1F}}, 0, 0}, // the copy is already there
  };
  for (const auto &c : cases) {
    mem_space *spaces = nullptr;
    // The class is named X while the specs name others: the parse fills the class it is handed,
    // whatever stands before the =.
    mem_class *k = newClass(&spaces, "X");
    parse_class_spec(k, c.spec);
    EXPECT_EQ(pairs(k->ranges), c.ranges) << c.spec;
    EXPECT_EQ(k->load_offset, c.load) << c.spec;
    // An overrun on an earlier range does not outlast a later range without one: 0-7FFh-10h alone
    // leaves 0x10, but followed by ,800h-0FFFh it leaves 0.
    EXPECT_EQ(k->overrun, c.overrun) << c.spec;
    free_space_list(spaces);
  }
  // The largest repeat count: one node per copy, made in linear time.
  mem_space *spaces = nullptr;
  mem_class *k = newClass(&spaces, "BITS");
  // A one-address range repeated 0x10000 times fills 0..0xFFFF with nodes that touch but are not
  // joined; a count of 10001h is refused in the error test.
  parse_class_spec(k, "BITS=0-0hx10000h");
  Pairs got = pairs(k->ranges);
  ASSERT_EQ(got.size(), 0x10000u);
  EXPECT_EQ(got.back(), (std::pair<uint32_t, uint32_t>{0xFFFF, 0xFFFF}));
  free_space_list(spaces);
}

// The number in each message tells which part of the spec failed. 0-FF fails as a high address
// because FF lacks its h, and 100h-0FFh because the end lies below the start. A comma may follow a
// range but not a load address.
TEST(MemClass, ClassSpecificationErrors) {
  struct Case {
    const char *spec;
    const char *regex;
  } cases[] = {
      {"RAM", "\\(442\\) missing address in -A spec"},
      {"RAM=", "\\(442\\) missing address"},
      {"RAM=0-0FFh,", "\\(442\\) missing address"},
      {"RAM=Z-0FFh", "\\(443\\) bad low address \"RAM=Z-0FFh\" in -A spec"},
      {"RAM=0+0FFh", "\\(444\\) expected \"-\" in -A spec"},
      {"RAM=0-FF", "\\(445\\) bad high address \"RAM=0-FF\""},
      {"RAM=100h-0FFh", "\\(445\\) bad high address"},
      {"RAM=0-0FFh-Z", "\\(446\\) bad overrun address"},
      {"RAM=0-0FFh/Z", "\\(447\\) bad load address"},
      {"RAM=0-0FFhxZ", "\\(448\\) bad repeat count"},
      {"RAM=0-0hx10001h", "\\(448\\) bad repeat count \"RAM=0-0hx10001h\""},
      {"RAM=0-0FFh;", "\\(449\\) syntax error in -A spec: ;"},
      {"RAM=0-0FFh/10h,", "\\(449\\) syntax error in -A spec: ,"},
  };
  for (const auto &c : cases) {
    mem_space *spaces = nullptr;
    mem_class *k = newClass(&spaces, "X");
    // EXPECT_EXIT runs the parse in a child process, so its exit(1) does not end the test, and the
    // parent's class is untouched and can still be freed. The pattern is matched against the
    // child's stderr.
    EXPECT_EXIT(parse_class_spec(k, c.spec), ::testing::ExitedWithCode(1), c.regex) << c.spec;
    free_space_list(spaces);
  }
}

TEST(MemClass, SpaceClassSpecAndLinkerSpec) {
  mem_space *spaces = nullptr;
  // The form is number:name:flags@class spec. The second call names the same space, so it adds a
  // class there, while 0:CODE appends a new space.
  parse_space_class_spec("1:RAM:3@BANK0=20h-6Fh", &spaces);
  parse_space_class_spec("1:RAM:3@BANK1=0A0h-0EFh", &spaces);
  parse_space_class_spec("0:CODE:2@CODE=0-7FFhx4", &spaces);
  ASSERT_NE(spaces, nullptr);
  EXPECT_STREQ(spaces->name, "RAM");
  EXPECT_EQ(spaces->number, 1u);
  ASSERT_NE(spaces->next, nullptr);
  EXPECT_EQ(spaces->next->next, nullptr);
  mem_class *b0 = find_class(spaces, "BANK0");
  ASSERT_NE(b0, nullptr);
  EXPECT_EQ(b0->flags, 3u);
  EXPECT_EQ(b0->space, spaces);
  // Space names are matched without regard to case, class names exactly: "code" finds the space
  // CODE, but "bank0" does not find BANK0.
  EXPECT_EQ(find_memory_space(spaces, "code"), spaces->next);
  EXPECT_EQ(find_class_any(spaces, "CODE"), spaces->next->classes);
  EXPECT_EQ(find_class(spaces, "bank0"), nullptr);
  // The last argument selects a space by number. Four copies of 0x800 end at 0x1FFF, so 0x2000 is
  // the first address outside CODE. UINT32_MAX below searches every space.
  EXPECT_TRUE(spaces_contain_addr(0xA0, spaces, 1) && !spaces_contain_addr(0x2000, spaces, 0));
  EXPECT_TRUE(spaces_contain_addr(0x100, spaces, UINT32_MAX));

  EXPECT_STREQ(class_linker_spec(b0, "-A", "BANK0"), "-ABANK0=020h-06Fh");
  // The offset is added to the start of a range to form its load address: 0x20 + 0x100 prints as
  // 0120h.
  b0->load_offset = 0x100;
  EXPECT_STREQ(class_linker_spec(b0, "", "BANK0"), "BANK0=020h-06Fh/0120h");
  mem_class *code = find_class_any(spaces, "CODE");
  EXPECT_STREQ(class_linker_spec(code, nullptr, "CODE"), "CODE=00h-07FFhx4");
  // Used addresses drop out of the text. With the first of the four blocks gone, the remaining
  // equal, touching blocks fold into x3, and the detached 0x3000 range is listed separately.
  class_add_range(code, RANGE_USED, 0x0, 0x7FF, 0);
  class_add_range(code, RANGE_ALL, 0x3000, 0x30FF, 0);
  EXPECT_STREQ(class_linker_spec(code, nullptr, "CODE"), "CODE=0800h-0FFFhx3,03000h-030FFh");
  code->load_offset = 0x10;
  EXPECT_STREQ(class_linker_spec(code, nullptr, "CODE"),
               "CODE=0800h-0FFFh/0810hx3,03000h-030FFh/03010h");
  code->load_offset = 0;
  // With an overrun a range is written as start, start + overrun - 1, end, so 0x800 gives
  // 0800h-080Fh-0FFFh, and blocks are listed one by one instead of folded with x.
  code->overrun = 0x10;
  EXPECT_STREQ(
      class_linker_spec(code, nullptr, "CODE"),
      "CODE=0800h-080Fh-0FFFh,01000h-0100Fh-017FFh,01800h-0180Fh-01FFFh,03000h-0300Fh-030FFh");
  class_add_range(code, RANGE_USED, 0, 0xFFFFFFFF, 0);
  EXPECT_STREQ(class_linker_spec(code, nullptr, "CODE"), "");
  // The flags field between the name and the @ is missing, which is a syntax error that exits,
  // hence the child process.
  EXPECT_EXIT(parse_space_class_spec("1:RAM@X=0-1", &spaces), ::testing::ExitedWithCode(1),
              "\\(449\\)");
  free_space_list(spaces);
}

TEST(MemClass, AllocationAndFreeSpace) {
  mem_space *spaces = nullptr;
  mem_class *c = newClass(&spaces, "RAM");
  mem_class *other = add_class(spaces, "OVERLAY", UNIT_BYTE, 0, 0, 0);
  class_add_range(c, RANGE_ALL, 0x20, 0x2F, 0);
  class_add_range(c, RANGE_ALL, 0x40, 0x7F, 0);
  // The free blocks are 0x20..0x2F and 0x40..0x7F. from_top chooses the end of the chosen block,
  // not the highest block: 8 units from the top give 0x28..0x2F. A size of 0x30 fits only the
  // second block, whose top part is 0x50..0x7F.
  struct Case {
    uint32_t size;
    int from_top;
    uint32_t lo, hi;
  } cases[] = {
      {0x10, 0, 0x20, 0x2F}, {0x8, 0, 0x20, 0x27}, {0x8, 1, 0x28, 0x2F}, {0x30, 1, 0x50, 0x7F}};
  for (const auto &k : cases) {
    discrete_range *r = class_alloc_top(spaces, c, k.size, ALLOC_PROBE, k.from_top);
    ASSERT_NE(r, nullptr);
    free_range_list(r);
    r = class_alloc_top(nullptr, c, k.size, ALLOC_USE, k.from_top); // no space: nothing is marked
    EXPECT_EQ(pairs(r), (Pairs{{k.lo, k.hi}})) << k.size << " top " << k.from_top;
    free_range_list(r);
  }
  EXPECT_EQ(c->used, nullptr);
  discrete_range *r = class_alloc(spaces, c, 0x10, ALLOC_RESERVE);
  EXPECT_EQ(pairs(r), (Pairs{{0x20, 0x2F}}));
  free_range_list(r);
  EXPECT_EQ(pairs(other->reserved), (Pairs{{0x20, 0x2F}})); // every class of the space
  // 0x50 units are free in total, but the longest single block is 0x40, so 0x41 cannot be placed
  // and the result is null.
  EXPECT_EQ(class_alloc(spaces, c, 0x41, ALLOC_USE), nullptr);
  discrete_range *s = class_smallest_free(c);
  EXPECT_EQ(pairs(s), (Pairs{{0x40, 0x7F}})); // the reserved block is not free for allocation
  free_range_list(s);
  EXPECT_EQ(class_free_size(c), 0x50u); // but is free space of the class
  // Committing turns reserved ranges into used ones, so 0x20..0x2F now stops counting as free and
  // the lowest free address moves to 0x40.
  space_commit_reserved(spaces);
  EXPECT_EQ(c->reserved, nullptr);
  EXPECT_EQ(pairs(c->used), (Pairs{{0x20, 0x2F}}));
  EXPECT_EQ(class_free_bottom(c), 0x40u);
  EXPECT_EQ(class_free_top(c), 0x7Fu);
  EXPECT_EQ(class_largest_free(c)->lo, 0x40u);
  discrete_range probe = {0x48, 0x4F, nullptr};
  EXPECT_TRUE(class_contains_range(&probe, c));
  // 0x28..0x4F crosses the gap 0x30..0x3F, so the class does not contain it although both ends lie
  // inside its ranges.
  probe.lo = 0x28;
  EXPECT_FALSE(class_contains_range(&probe, c));
  EXPECT_EXIT(class_alloc(spaces, c, 1, 0), ::testing::ExitedWithCode(1),
              "\\(1314\\) illegal action");
  // Copies own their lists.
  mem_space *copy = space_list_copy(spaces);
  class_clear_ranges(copy->classes);
  EXPECT_EQ(class_top(c), 0x7Fu);
  free_space_list(copy);
  class_replicate_range(other, RANGE_ALL, 0, 0, 0x10); // no top yet: nothing
  EXPECT_EQ(other->ranges, nullptr);
  class_add_range(other, RANGE_ALL, 0x100, 0x13F, 0);
  // Copies of 0..0xF are placed every 0x40 up to the class's top, 0x13F. The copy at 0x100 falls
  // inside the existing 0x100..0x13F and adds no node.
  class_replicate_range(other, RANGE_ALL, 0x0, 0xF, 0x40);
  EXPECT_EQ(pairs(other->ranges),
            (Pairs{{0x0, 0xF}, {0x40, 0x4F}, {0x80, 0x8F}, {0xC0, 0xCF}, {0x100, 0x13F}}));
  free_space_list(spaces);
}

TEST(MemClass, PsectsAndUsedSize) {
  mem_space *spaces = nullptr;
  mem_class *c = newClass(&spaces, "CODE");
  add_psect(c, "text0", 2, "code", 0x100, 0x100, 0x20);
  add_psect(c, "text1", 2, nullptr, 0x000, 0x000, 0x10); // takes the group of text0
  add_psect(c, "data", 2, nullptr, 0x110, 0x110, 0x20);  // overlaps text0 by 0x10
  // Size 0 updates the entry already there, so the list still holds one text1 until the next call
  // adds a sized one.
  add_psect(c, "text1", 0, nullptr, 0, 0, 0);            // an update without a size
  add_psect(c, "text1", 2, nullptr, 0x200, 0x200, 0x8);  // both sized: a second entry
  add_psect(c, "bits", 1, nullptr, 0x300, 0x300, 0x40);
  EXPECT_STREQ(find_psect(c, "text1")->group, "code");
  EXPECT_EQ(find_psect(c, "data")->group, nullptr);
  EXPECT_EQ(find_psect_prefix(c, "text0_extra"), 2u);
  // text7 is not in the list; it gets the group of the entries that share its name apart from the
  // digit.
  EXPECT_STREQ(find_psect_group(c->psects, "text7"), "code");
  // The numbers match the third argument of add_psect, and a null name ends the table. Sizes are
  // summed without converting units, so 0x40 bits add 0x40 to the total.
  unit_name units[] = {{"unit", 0}, {"bit", 1}, {"byte", 2}, {nullptr, 0}};
  // 0x10 + 0x20 + (0x20 - 0x10 overlap) + 0x8 bytes, and 0x40 bits.
  EXPECT_EQ(class_used_size(c, units), 0x10u + 0x20 + 0x10 + 0x8 + 0x40);
  // The list is kept by ascending address, not in order of insertion: text1 at 0 comes before
  // text0 at 0x100.
  const char *order[] = {"text1", "text0", "data", "text1", "bits"};
  int i = 0;
  for (psect_entry *p = c->psects; p; p = p->next)
    EXPECT_STREQ(p->name, order[i++]);
  sort_psects(c, PSECT_BY_SIZE);
  EXPECT_EQ(c->psects->size, 0x8u);
  free_space_list(spaces);
}

TEST(MemClass, UnitsFlagsAndSymbols) {
  // Conversions to a larger unit round up: 9 bits need 2 bytes and 9 bytes need 5 words. UNIT_NONE
  // leaves the count as it is.
  EXPECT_EQ(convert_units(9, UNIT_BIT, UNIT_BYTE), 2u);
  EXPECT_EQ(convert_units(9, UNIT_BYTE, UNIT_WORD), 5u);
  EXPECT_EQ(convert_units(3, UNIT_WORD, UNIT_BIT), 48u);
  EXPECT_EQ(convert_units(3, UNIT_NONE, UNIT_BIT), 3u);
  EXPECT_STREQ(space_flags_string(0xB), "wxf");
  EXPECT_STREQ(space_flags_string(0), "");
  // Letters may come in any order, while space_flags_string writes them in a fixed one. Letters it
  // does not know add nothing.
  EXPECT_EQ(space_flags_parse("fx"), 0xAu);
  EXPECT_EQ(space_flags_parse("zz"), 0u);
  EXPECT_DOUBLE_EQ(percent_of(1, 4), 25.0);
  EXPECT_DOUBLE_EQ(percent_of(1, 0), 0.0);
  discrete_range *l = list({{0x20, 0x6F}, {0xA0, 0xEF}});
  // The symbols go to stdout, so the text must be captured. Addresses print in decimal, and the
  // __H symbol is one past the end: 0x6F + 1 = 112.
  testing::internal::CaptureStdout();
  emit_range_symbols(l, "bank");
  std::string out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(out,
            "\tGLOBAL\t__Lbank0\n__Lbank0\tEQU\t32\n\tGLOBAL\t__Hbank0\n__Hbank0\tEQU\t112\n"
            "\tGLOBAL\t__Lbank1\n__Lbank1\tEQU\t160\n\tGLOBAL\t__Hbank1\n__Hbank1\tEQU\t240\n");
  free_range_list(l);
}

TEST(MemClass, SpaceAndClassLists) {
  mem_space *spaces = nullptr;
  parse_space_class_spec("1:RAM:1@BANK0=20h-6Fh", &spaces);
  parse_space_class_spec("1:RAM:1@BANK1=0A0h-0EFh", &spaces);
  parse_space_class_spec("1:RAM:1@COMMON=70h-7Fh", &spaces);
  parse_space_class_spec("0:CODE:2@CODE=0-7FFh", &spaces);
  mem_space *ram = spaces, *code = spaces->next;
  Vector *found = vec_newDefault();
  // Matches by prefix, so BANK0 and BANK1 are collected but COMMON is not. Destroying the vector
  // leaves the classes themselves alive in their space.
  match_classes(spaces, "BANK", found);
  EXPECT_EQ(vec_size(found), 2u);
  vec_destroy(found);
  mem_class *b1 = find_class(ram, "BANK1");
  // Moves the range starting at 0xA0 to 0x120, a shift of 0x80, so 0xEF becomes 0x16F. The class
  // itself is changed, as the intersection below shows.
  EXPECT_EQ(pairs(remap_class_range(b1, 0xA0, 0x120, 0)), (Pairs{{0x120, 0x16F}}));
  EXPECT_EQ(remap_class_range(b1, 0xA0, 0, 0), nullptr);
  mem_class other = {};
  other.ranges = list({{0x100, 0x13F}});
  other.used = list({{0x100, 0x10F}});
  // 0x120..0x16F cut by 0x100..0x13F leaves 0x120..0x13F, while the used list is taken over from
  // other. other keeps its own nodes, which are freed here by hand since it belongs to no space.
  class_intersect_ranges(b1, &other, 1);
  EXPECT_EQ(pairs(b1->ranges), (Pairs{{0x120, 0x13F}}));
  EXPECT_EQ(pairs(b1->used), (Pairs{{0x100, 0x10F}}));
  free_range_list(other.ranges);
  free_range_list(other.used);
  EXPECT_EQ(class_free_size(b1), 0x20u);
  space_add_range(ram, RANGE_RESERVED, 0x20, 0x2F, 0);
  space_clear_reserved(ram);
  EXPECT_EQ(find_class(ram, "BANK0")->reserved, nullptr);
  // BANK0 has 0x50 free, the narrowed BANK1 0x20 and COMMON 0x10. The reservation was cleared, so
  // it takes nothing away.
  EXPECT_EQ(space_free_size(ram), 0x50u + 0x20 + 0x10);
  // Unlinks the class without freeing it, so b1 must be released separately.
  remove_class(ram, b1);
  EXPECT_EQ(find_class(ram, "BANK1"), nullptr);
  free_class_list(b1);
  mem_space *copy = space_list_copy(code); // the CODE space alone
  replace_memory_space(&spaces, code, copy);
  EXPECT_EQ(spaces->next, copy);
  // The copied class must point back to the copied space, not to the one it was copied from.
  EXPECT_EQ(find_class(copy, "CODE")->space, copy);
  space_clear_ranges(copy);
  EXPECT_TRUE(copy->cleared);
  EXPECT_EQ(class_top(find_class(copy, "CODE")), 0u);
  // Empties the space but keeps its node in the list; removing that node afterwards makes the copy
  // the new head.
  space_free_classes(ram);
  EXPECT_EQ(ram->classes, nullptr);
  remove_memory_space(&spaces, ram);
  EXPECT_EQ(spaces, copy);
  free_space_list(spaces);
}

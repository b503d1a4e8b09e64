// The shared memory model of the chip modules, on hand-made spaces.
#include <gtest/gtest.h>

#include "chipmem.h"
#include "driver.h"
#include "memspace.h"
#include "strcache.h"

namespace {

TEST(MemClass, AbsolutePsectsAreUsedInEveryClassOfTheirSpace) {
  mem_space code = {}, data = {};
  code.name = cache_string("code");
  data.name = cache_string("data");
  data.number = 1;
  // Goes into the global driver_spaces because reserve_absolute_psect takes no list and looks its
  // class up there.
  mem_space *c = add_memory_space(&driver_spaces, &code);
  mem_space *d = add_memory_space(&driver_spaces, &data);
  mem_class *a = add_class(c, cache_string("CODE"), UNIT_BYTE, 0, 0, 0);
  mem_class *b = add_class(c, cache_string("CONST"), UNIT_BYTE, 0, 0, 0);
  mem_class *ram = add_class(d, cache_string("RAM"), UNIT_BYTE, 0, 0, 0);
  for (mem_class *k : {a, b, ram})
    class_add_range(k, RANGE_ALL, 0, 0xFFF, 0);
  // One reservation marks CODE and CONST alike: 0x100 with length 0x10 becomes the inclusive range
  // 0x100 to 0x10F. Length 0 still returns 1 but adds no range, as the null next below shows; an
  // unknown class returns 0.
  EXPECT_EQ(reserve_absolute_psect("vec", "CODE", 0x100, 0x10), 1);
  EXPECT_EQ(reserve_absolute_psect("none", "CODE", 0x200, 0), 1);
  EXPECT_EQ(reserve_absolute_psect("x", "NOCLASS", 0x300, 4), 0);
  for (mem_class *k : {a, b}) {
    ASSERT_TRUE(k->used) << k->name;
    EXPECT_EQ(k->used->lo, 0x100u);
    EXPECT_EQ(k->used->hi, 0x10Fu);
    EXPECT_FALSE(k->used->next);
  }
  EXPECT_FALSE(ram->used);
}

} // namespace

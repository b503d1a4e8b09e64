// The front end's hand-over to the legacy utility, through a test double.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontend.h"
#include "strcache.h"
#include "vector.h"

static std::vector<std::string> received;

static int legacyDouble(int count, char **vector) {
  received.assign(vector, vector + count);
  return 7;
}

TEST(QvmergeFrontEnd, LegacyGetsTheOtherArgumentsInOrder) {
  qvmerge_legacyHook = legacyDouble;
  Vector *args = vec_new(4);
  for (const char *a : {"in.hex", "--LEGACY", "-O", "out.hex"})
    vec_add(args, cache_string(a));
  EXPECT_EQ(qvmerge_frontEnd(args, "qvmerge"), 7);
  EXPECT_EQ(received, (std::vector<std::string>{"qvmerge", "in.hex", "-O", "out.hex"}));
  vec_destroy(args);
}

// The 18-series predicates over the shared program model: an id the
// 18-series table has no test for is fatal 689, named by the table's name
// or, above the table, by its number.
#include "cg.h"
#include "hooks18.h"
#include <gtest/gtest.h>

namespace {

TEST(Pred18Core, AnIdWithoutATestIsFatal689) {
  cg_node node{};
  struct {
    uint32_t id;
    const char *message;
  } rows[] = {{300, "\\(689\\).*300"}, {293, "\\(689\\).*293"}};
  for (const auto &r : rows)
    EXPECT_EXIT(pred18_eval(&node, r.id), testing::ExitedWithCode(1), r.message) << r.id;
}

TEST(Pred18Core, SharedIdsMapByNameAndOwnOnesAreMarked) {
  // every id of the table maps to a shared test or to one of the 18-series
  uint32_t own = 0;
  for (uint32_t id = 1; id <= 292; id++)
    if (pred18_sharedId(id) & PRED18_OWN) own++;
  EXPECT_GT(own, 0u);
  EXPECT_LT(own, 292u);
  EXPECT_EQ(pred18_sharedId(300), PRED18_OWN | 300u);
}

} // namespace

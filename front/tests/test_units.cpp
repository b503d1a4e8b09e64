// Pieces of the drivers tested in-process: p-code files named ".qvfront",
// device and pack classification, and the option lookup rules.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "../../common/tests/run_program.h"
#include "fileid.h"
#include "options.h"

namespace {

// Classification goes by content, not by extension: both files end in ".qvfront", yet the one
// opening with the p-code header gets a nonzero id while the one holding C text gets 0 and is
// refused.
TEST(Units, QvfrontFilesArePcode) {
  std::string dir = qvtest_tempDir();
  std::string good = dir + "/a.qvfront", plain = dir + "/b.qvfront";
  qvtest_writeFile(good, "Version 4.0 TAL-ZEN Software Intermediate Code\n\"1 x.c\n");
  qvtest_writeFile(plain, "int x;\n");
  EXPECT_EQ(fileid(good.c_str()), 0x40240u);
  EXPECT_TRUE(fileid_is_qvfront(good.c_str()));
  EXPECT_EQ(fileid(plain.c_str()), 0u);
  EXPECT_FALSE(fileid_is_qvfront(plain.c_str()));
  qvtest_removeTree(dir);
}

// Each pair fixes one spelling rule: a part number may come with or without its family letters,
// case does not matter, and the bare "18lt5050" works without "-mcpu=". An unknown part, or
// "-mcpu" with no value, yields FAM_NONE.
TEST(Units, DeviceClassification) {
  const struct {
    const char *arg;
    int family;
  } cases[] = {
      {"-mcpu=18t404", FAM_KOR18}, {"-mcpu=KOR18T404", FAM_KOR18},
      {"-mcpu=16t202", FAM_KOR},   {"-mcpu=kor10t161", FAM_KOR},
      {"-mcpu=12t272", FAM_KOR},   {"-mcpu=AZQ201", FAM_OLM},
      {"-mmcu=olm1", FAM_OLM},     {"-mcpu=zelk9", FAM_OLM},
      {"-mcpu=qn3", FAM_KOR},      {"-mcpu=DWK5", FAM_KOR},
      {"-mcpu=zz99", FAM_NONE},    {"-mcpu=19t1", FAM_NONE},
      {"18lt5050", FAM_KOR18},     {"-mcpu", FAM_NONE},
  };
  for (const auto &c : cases)
    EXPECT_EQ(option_DeviceType(c.arg), c.family) << c.arg;

  // The family comes from a subdirectory of the given pack: "kor" gives FAM_KOR, "olm" gives
  // FAM_OLM. The parent directory has them one level too deep and so gives FAM_NONE.
  std::string dir = qvtest_tempDir();
  mkdir((dir + "/kp").c_str(), 0777);
  mkdir((dir + "/kp/kor").c_str(), 0777);
  mkdir((dir + "/op").c_str(), 0777);
  mkdir((dir + "/op/olm").c_str(), 0777);
  EXPECT_EQ(option_DFPType(("-mdfp=" + dir + "/kp").c_str()), FAM_KOR);
  EXPECT_EQ(option_DFPType(("-mdfp=" + dir + "/op").c_str()), FAM_OLM);
  EXPECT_EQ(option_DFPType(("-mdfp=" + dir).c_str()), FAM_NONE);
  qvtest_removeTree(dir);
}

TEST(Units, LookupRules) {
  options_initialize(gcc_options, OPT_CC, nullptr);
  HashTable *t = options_lookupTable();
  const struct {
    const char *arg, *tool, *row; // row null: none
  } cases[] = {
      {"-mcpu=18t404", nullptr, "-mcpu"},
      {"-Wl,-Map=m.map", nullptr, "-Wl"},
      {"-DNAME=1", nullptr, "-D"},
      {"-Iinc", nullptr, "-I"},
      {"-O2", nullptr, "-O2"},
      {"-V", nullptr, "-v"},
      {"-xc", nullptr, "-x"},
      {"-MFd.d", nullptr, "-M"},
      {"-Map=m.map", "LKR", "-Map"},
      {"--foo", "LKR", nullptr},
      {"-Map", nullptr, "-M"},       // the linker's row is found only in its list
      {"-misa=x", nullptr, nullptr}, // not a row of qv8-cc
      {"-q", nullptr, nullptr},
  };
  for (const auto &c : cases) {
    const gcc_option *r = option_lookup(t, c.arg, c.tool);
    if (!c.row) {
      EXPECT_EQ(r, nullptr) << c.arg;
    } else {
      // ASSERT leaves the test on a null row; with EXPECT the next line would read through the
      // null pointer.
      ASSERT_NE(r, nullptr) << c.arg;
      EXPECT_STREQ(r->name, c.row) << c.arg;
    }
  }
  size_t rows = 0;
  // The table ends at a row whose name is null. Adding or removing a row means changing the count
  // below.
  for (const gcc_option *r = gcc_options; r->name; r++)
    rows++;
  EXPECT_EQ(rows, 150u);
}

} // namespace

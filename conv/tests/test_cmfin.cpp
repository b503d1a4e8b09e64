// CMF input: a CMF file written by the CMF module's writer (the linker's
// own writer) is read into the converter's model.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "alert.h"
#include "cmf.h"
#include "cmfin.h"
#include "conv.h"
#include "model.h"
#include "sets.h"

namespace {

void spaces() {
  qvcv_model_init();
  qvcv_settings_init();
  set_add(qvcv_opt.code_spaces, reinterpret_cast<void *>(uintptr_t(0)));
  set_add(qvcv_opt.data_spaces, reinterpret_cast<void *>(uintptr_t(1)));
}

// prog.obj and start.obj in a code space (delta 2) and a data space; a
// function split across a parent and a child psect; a labelled and an
// unlabelled DABS; lines of main.c, util.c and start.as.
std::string writeFixture() {
  cmf_load(nullptr);
  cmf_add_psect({"prog.obj", "text0", "CODE", 0, 0x100, 0x100, 0x20, 2, 2, nullptr, nullptr});
  cmf_add_psect({"prog.obj", "text0_1", "CODE", 0, 0x120, 0x120, 0x10, 2, 2, nullptr, nullptr});
  cmf_add_psect({"start.obj", "init", "CODE", 0, 0x0, 0x0, 0x4, 2, 2, nullptr, nullptr});
  cmf_add_psect({"prog.obj", "bss", "BANK0", 1, 0x20, 0x20, 0x10, 1, 1, nullptr, nullptr});
  cmf_add_psect({"start.obj", "text0", "CODE", 0, 0x140, 0x140, 0x8, 2, 2, nullptr, nullptr});
  cmf_add_segment({"code", 0, 0x0, 0x0, 0x200, 2});
  cmf_add_segment({"bank0", 1, 0x20, 0x20, 0x10, 1});
  cmf_add_symbol({"_main", 0x100, 0, "CODE", 0, "text0", "main.c"});
  cmf_add_symbol({"__end_of_main", 0x130, 0, "CODE", 0, "text0_1", "main.c"});
  cmf_add_symbol({"_count", 0x20, 0, "BANK0", 1, "bss", "main.c"});
  cmf_add_symbol({"_port", 0x6, 0, "ABS", 1, "-", "main.c"});
  cmf_add_symbol({"_other", 0x44, 0, "ABS", 1, "-", "main.c"});
  cmf_add_split("text0", "text0_1");
  cmf_add_dabs({"_port", 1, 0x6, 1});
  cmf_add_dabs({"-", 1, 0x50, 2});
  cmf_add_dabs({"-", 1, 0x58, 0});
  cmf_add_line({"prog.obj", "main.c", 10, 0x100, "text0", "CODE"});
  cmf_add_line({"prog.obj", "main.c", 11, 0x104, "text0", "CODE"});
  cmf_add_line({"prog.obj", "util.c", 3, 0x121, "text0_1", "CODE"});
  cmf_add_line({"start.obj", "start.as", 5, 0x0, "init", "CODE"});
  cmf_add_line({"start.obj", "start.as", 6, 0x2, "nowhere", "CODE"});
  char name[] = "/tmp/qvconvcmfXXXXXX";
  int fd = mkstemp(name);
  close(fd);
  cmf_write(name);
  return name;
}

} // namespace

TEST(CmfInput, FixtureIntoModel) {
  std::string path = writeFixture();
  spaces();
  FILE *f = fopen(path.c_str(), "r");
  ASSERT_NE(f, nullptr);
  ASSERT_TRUE(qvcv_cmf_identify(f));
  ASSERT_TRUE(process_cmf_segments(f, path.c_str()));
  fclose(f);
  unlink(path.c_str());

  qvcv_psect *text = find_psect("text0");
  ASSERT_NE(text, nullptr);
  ASSERT_EQ(vec_size(text->ps_ranges), 2u); // two objects contribute
  auto *r0 = static_cast<qvcv_psect_range *>(vec_elementAt(text->ps_ranges, 0));
  auto *r1 = static_cast<qvcv_psect_range *>(vec_elementAt(text->ps_ranges, 1));
  std::set<std::string> objects{r0->pr_object, r1->pr_object};
  EXPECT_EQ(objects, (std::set<std::string>{"prog.obj", "start.obj"}));
  EXPECT_EQ(text->ps_split_next, find_psect("text0_1"));
  EXPECT_EQ(find_psect("text0_1")->ps_split_prev, text);

  // segments: code and bank0 and the DABS segment of the sized unnamed
  // record and the labelled one
  std::vector<std::string> names;
  for (uint32_t i = 1; i <= segment_count(); i++)
    names.push_back(segment_at(i)->seg_name);
  EXPECT_NE(std::find(names.begin(), names.end(), "code"), names.end());
  EXPECT_NE(std::find(names.begin(), names.end(), "dabs$_port"), names.end());
  EXPECT_NE(std::find(names.begin(), names.end(), "dabs$0"), names.end());
  EXPECT_EQ(std::find(names.begin(), names.end(), "dabs$1"), names.end()); // size 0
  qvcv_segment *code = find_segment("code");
  // regrouped: exactly the bytes of its psect ranges (4 + 0x20 + 0x10 + 8 units)
  EXPECT_EQ(code->seg_size, 120u);

  qvcv_symbol *m = find_symbol("_main");
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->sym_psect, text);
  EXPECT_EQ(m->sym_value, 0x80u); // divided by the psect's delta
  EXPECT_EQ(find_symbol("_port")->sym_flags, unsigned(SYM_ABS | SYM_DABS));
  EXPECT_EQ(find_symbol("_other")->sym_flags, unsigned(SYM_ABS));
  EXPECT_EQ(find_symbol("_other")->sym_segment, 0u); // no fake absolute segment

  // lines: the entry of an unknown psect is dropped; the odd address stays
  // while no 18-series machine is chosen
  std::vector<std::pair<uint64_t, uint64_t>> lines;
  for (uint32_t i = 0; i < vec_size(qvcv_model.lines); i++) {
    auto *l = static_cast<qvcv_line *>(vec_elementAt(qvcv_model.lines, i));
    lines.push_back({l->ln_line, l->ln_low});
    EXPECT_EQ(l->ln_kind, 2u);
  }
  std::sort(lines.begin(), lines.end());
  EXPECT_EQ(lines, (std::vector<std::pair<uint64_t, uint64_t>>{
                       {3, 0x121}, {5, 0x0}, {10, 0x100}, {11, 0x104}}));
  EXPECT_NE(find_module("util.c"), nullptr);
  EXPECT_NE(find_module("start.as"), nullptr);
}

TEST(CmfInput, RejectedFileAnswersFalse) {
  spaces();
  char name[] = "/tmp/qvconvcmfXXXXXX";
  int fd = mkstemp(name);
  const char text[] = "%CMF\n%PSECTS\n";
  ASSERT_EQ(write(fd, text, sizeof text - 1), ssize_t(sizeof text - 1));
  close(fd);
  FILE *f = fopen(name, "r");
  testing::internal::CaptureStderr();
  EXPECT_FALSE(process_cmf_segments(f, name));
  std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("(1437) CMF error"), std::string::npos) << err;
  fclose(f);
  unlink(name);
}

// Extraspecials over the shared program model: E65, the parameter base of
// a call, for a call through a pointer that can only hold an absolute
// address.
#include "../capture18.h"
#include "cg.h"
#include "code.h"
#include "hooks18.h"
#include "ptrgraph.h"
#include <cstdio>
#include <gtest/gtest.h>
#include <string>

namespace {

// The text E65 writes for a call of f, and the messages it raises.
std::string e65(cg_symbol *f, std::string *msgs) {
  Capture18 cap;
  FILE *sink = tmpfile();
  asm_setSink(sink, "e65");
  asm_setMuted(false);
  cg_node id{}, call{};
  id.t_op = ID;
  id.t_sym = f;
  call.t_op = CALL;
  call.t_left = &id;
  EXPECT_TRUE(eseq18_run(&call, 65, nullptr, 0));
  asm_newline();
  asm_flush();
  std::string text;
  rewind(sink);
  for (int c; (c = fgetc(sink)) != EOF;)
    text += (char)c;
  asm_setSink(nullptr, nullptr);
  fclose(sink);
  *msgs = cap.take();
  return text;
}

TEST(Eseq18Core, TheParameterBaseOfACallThroughAnAbsolutePointer) {
  bool completed = pointGraphCompleted;
  pointGraphCompleted = true;
  cg_symbol area{}, fake{}, f{};
  area.s_basename = "?_f";
  fake.s_basename = "?Fake";
  struct {
    cg_symbol *area;
    uint64_t flags, address;
    const char *text;
    size_t errors;
  } rows[] = {
      {&area, 0, 0, "?_f\n", 0},
      {&fake, SF_ABSADDR | SF_DYNABSADDR, 0x1234, "?0x1234\n", 0},
      {&fake, SF_ABSADDR | SF_DYNABSADDR, 0, "\n", 1},
      {&fake, SF_ABSADDR, 0, "?Fake\n", 0},
  };
  for (const auto &r : rows) {
    f = cg_symbol{};
    f.s_area = r.area;
    f.s_flags = r.flags;
    f.s_absaddr = r.address;
    std::string msgs;
    EXPECT_EQ(e65(&f, &msgs), r.text) << r.text;
    size_t n = 0;
    for (size_t p = msgs.find("(1410)"); p != std::string::npos; p = msgs.find("(1410)", p + 1))
      n++;
    EXPECT_EQ(n, r.errors) << msgs;
  }
  pointGraphCompleted = completed;
}

} // namespace

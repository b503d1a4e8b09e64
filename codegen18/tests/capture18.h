// Collects the messages the modules raise, for a test.
#pragma once
#include <climits>
#include <string>

#include "alert.h"

struct Capture18 {
  static std::string &text() {
    static std::string t;
    return t;
  }
  static void hook(const char *line) { text() += line; }
  Capture18() {
    text().clear();
    set_maxerrors(~0u); // the tables raise many errors on purpose
    alert_setOutputHook(hook);
  }
  ~Capture18() { alert_setOutputHook(nullptr); }
  // Everything collected since the last call.
  std::string take() {
    std::string t = text();
    text().clear();
    return t;
  }
};

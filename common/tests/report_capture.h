// Captures what the containers' master-list reports write, for a test.
#pragma once
#include <cstdio>
#include <string>

#include "adt.h"

struct ReportCapture {
  FILE *f = tmpfile();
  ReportCapture() { adt_setReportStream(f); }
  ~ReportCapture() {
    adt_setReportStream(nullptr);
    fclose(f);
  }
  // Everything written so far.
  std::string text() {
    fflush(f);
    rewind(f);
    std::string all;
    char buf[512];
    while (fgets(buf, sizeof buf, f))
      all += buf;
    return all;
  }
};

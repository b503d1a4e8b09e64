// The build state that outlives every step of main: the saved output
// descriptors, the stage timer, the exit path and the banner.
#include <sys/time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "alert.h"
#include "chip.h"
#include "debug.h"
#include "driver.h"
#include "install.h"
#include "outfile.h"
#include "strcache.h"
#include "vector.h"

// Holds the driver's shared state and the services used across a whole run. The stage timer stays
// idle until stage_start creates its list; from then on stage_begin charges elapsed time to the
// stage being left. cleanup is the common way out and settles the final exit status, and the
// banner prints at most once.
int custom_format, c99_preflag;
uint64_t start_ms;
uint32_t failed_passes;
int saved_stdout = -1, saved_stderr = -1;
Metadata *driver_md;
Vector *driver_args;
const char *include_slot[5];

const char *driver_prog = "korc18";

const char *alert_appName(void) {
  return driver_prog;
}

// Seconds are widened to 64 bits before the multiplication, so it cannot overflow a narrower time
// type. 12 s and 345678 us give 12345.
uint64_t nowMs(void) {
  struct timeval tv;
  gettimeofday(&tv, nullptr);
  return static_cast<uint64_t>(tv.tv_sec) * 1000 + static_cast<uint64_t>(tv.tv_usec) / 1000;
}

// ---------------------------------------------------------------- stage timer

struct Stage {
  const char *name;
  uint64_t ms;
};
// Null means timing is off, which stage_begin and stage_active both test.
static Vector *g_stages;
static Stage *g_current;
static uint64_t g_entered;

// Leaves the current stage and enters the named one; null only leaves. Entering A at 100 ms, B at
// 250 and A again at 400 adds 150 to A and 150 to B, and A then goes on in its old entry.
void stage_begin(const char *name) {
  if (!g_stages) return;
  if (g_current && name && !strcmp(g_current->name, name)) return;
  uint64_t now = nowMs() - start_ms;
  if (g_current) g_current->ms += now - g_entered;
  g_entered = now;
  g_current = nullptr;
  if (!name) return;
  for (uint32_t i = 0; i < vec_size(g_stages); i++) {
    Stage *s = static_cast<Stage *>(vec_elementAt(g_stages, i));
    if (!strcmp(s->name, name)) g_current = s;
  }
  if (!g_current) {
    g_current = static_cast<Stage *>(xmalloc(sizeof(Stage)));
    g_current->name = cache_string(name);
    vec_add(g_stages, g_current);
  }
}

void stage_printTimes(void) {
  // Closes the open stage first, so its time up to now is counted.
  stage_begin(nullptr);
  printf("Compilation stage times:\n");
  int width = 0;
  for (uint32_t i = 0; i < vec_size(g_stages); i++) {
    int n = static_cast<int>(strlen(static_cast<Stage *>(vec_elementAt(g_stages, i))->name));
    if (n > width) width = n;
  }
  for (uint32_t i = 0; i < vec_size(g_stages); i++) {
    Stage *s = static_cast<Stage *>(vec_elementAt(g_stages, i));
    printf("%-*s%9.2f\n", width, s->name, static_cast<double>(s->ms) / 1000.0);
  }
  // Measured from start_ms, so it also includes time spent outside any stage.
  printf("%-*s%9.2f secs\n", width, "TOTAL", static_cast<double>(nowMs() - start_ms) / 1000.0);
  fflush(stdout);
}

// ---------------------------------------------------------------- exit

void cleanup(int status) {
  static int leaving;
  // A second entry, for example from an exit handler, leaves at once without repeating the
  // clean-up, and never with status 0.
  if (leaving++) _exit(status ? status : 1);
  // A success status is turned into 1 if a pass failed or an error was reported.
  if (status == 0 && (failed_passes || alert_errorsOccurred())) status = 1;
  fflush(stdout);
  fflush(stderr);
  temp_removeAll();
  chip_exit();
  db_zipFinish();
  exit(status);
}

void stage_start(void) {
  if (!g_stages) g_stages = vec_newDefault();
}

bool stage_active(void) {
  return g_stages != nullptr;
}

// ---------------------------------------------------------------- banner

void driver_checkOutput(const char *path) {
  if (!dl.inputs) return;
  outfile_checkInputs(path, reinterpret_cast<const char *const *>(dl.inputs->data),
                      vec_size(dl.inputs));
}

void print_banner(void) {
  static int printed;
  if (printed++) return;
  printf("QV8 C Compiler for the KOR family (%s) V%s\n", driver_prog, reg_version());
  printf("Build date: Jul  3 2022\n");
  const char *pv = reg_mkpath(REG_DAT, "parts.version");
  // The version line is optional: without a path or a readable file it is left out.
  if (FILE *f = pv ? fopen(pv, "r") : nullptr) {
    char buf[256];
    size_t n = fread(buf, 1, sizeof buf - 1, f);
    fclose(f);
    buf[n] = 0;
    size_t w = 0;
    // Cuts the text at the first blank or control character, so a trailing newline is not printed.
    while (w < n && buf[w] > ' ')
      w++;
    buf[w] = 0;
    printf("Part Support Version: %s\n", buf);
  }
  printf("Copyright (C) 2022 Torvane Systems. All rights reserved.\n");
  fflush(stdout);
}

// ---------------------------------------------------------------- helpers

// Elapsed-time measurement.
#include "osd_timer.h"

#include <cstdlib>
#include <ctime>

#include "alert.h"
#include "dbtrace.h"
#include "strcache.h"

// Times a piece of work by reading two clocks at start and at stop, and works out the difference
// when asked. Start has to come before stop, and the two flags make an unfinished measurement read
// as zero. Stop sets its flag before tracing, because the trace line formats the elapsed time
// through that same check.
static long long osd_timer_read(clockid_t clock, long long unit) {
  struct timespec ts;
  if (clock_gettime(clock, &ts) != 0) return 0;
  return (long long)ts.tv_sec * (1000000000LL / unit) + ts.tv_nsec / unit;
}

OsdTimer *osd_timer_new(void) {
  OsdTimer *t = (OsdTimer *)xmalloc(sizeof *t);
  *t = OsdTimer{};
  return t;
}

void osd_timer_start(OsdTimer *t) {
  t->cpuStart = osd_timer_read(CLOCK_PROCESS_CPUTIME_ID, 1);
  t->wallStart = osd_timer_read(CLOCK_REALTIME, 1000);
  t->started = true;
  t->stopped = false;
}

void osd_timer_stop(OsdTimer *t) {
  if (!t->started) {
    DB_TRACEF("timer has not been started!");
    return;
  }
  t->cpuStop = osd_timer_read(CLOCK_PROCESS_CPUTIME_ID, 1);
  t->wallStop = osd_timer_read(CLOCK_REALTIME, 1000);
  t->stopped = true;
  DB_TRACEF("stopping timer - elapsed time was %s seconds", osd_timer_elapsedString(t));
}

long double osd_timer_elapsed(const OsdTimer *t) {
  if (!t || !t->started || !t->stopped) return 0;
  // 1234567 microseconds become 1234 ms, giving 1.234; 900 microseconds become 0, so CPU time
  // decides.
  long long ms = (t->wallStop - t->wallStart) / 1000;
  if (ms != 0) return (long double)ms / 1000;
  return (long double)(t->cpuStop - t->cpuStart) / 1e9L;
}

const char *osd_timer_elapsedString(const OsdTimer *t) {
  return cache_sprintf("%.2Lf", osd_timer_elapsed(t));
}

// Elapsed-time measurement of a piece of work: the process CPU-time clock
// (nanoseconds) and the wall clock (microseconds), read at start and stop.
#pragma once

struct OsdTimer {
  long long cpuStart, cpuStop;   // nanoseconds of process CPU time
  long long wallStart, wallStop; // microseconds of wall-clock time
  bool started, stopped;
};

// A new stopped timer (the caller frees it with free).
OsdTimer *osd_timer_new(void);
void osd_timer_start(OsdTimer *t);
// Ignored (with a trace line) when the timer was never started.
void osd_timer_stop(OsdTimer *t);
// Seconds between start and stop: the wall-clock difference in whole
// milliseconds, or the CPU-time difference when that is below one
// millisecond; 0 unless the timer was started and stopped.
long double osd_timer_elapsed(const OsdTimer *t);
// The elapsed time as "%.2Lf" (an interned string).
const char *osd_timer_elapsedString(const OsdTimer *t);

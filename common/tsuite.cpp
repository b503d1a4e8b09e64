// Test-suite engine and its reports.
#include "tsuite.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

#include "alert.h"
#include "osdep.h"
#include "outfile.h"
#include "strcache.h"
#include "vector.h"

// Runs registered test cases in order, shows their progress and turns the recorded results into a
// text or JUnit report. Cases are made and added to a suite first; tsuite_run then calls each case
// that has a function, and the case reports trouble through tsuite_addTestFailFL. That call sets
// failType, which the run and both reports read as the mark of failure. Display mode, print
// function and shown length are file-wide state, so only one run at a time can use them. The
// reports read the timers and counters a run leaves behind, so they come after it.
static int g_displayMode;
static TsuitePrint g_print;
static unsigned g_suiteCount, g_caseCount;

void tsuite_setDisplayMode(int mode) {
  g_displayMode = mode;
}

static void tsuite_stdout(const char *text) {
  fputs(text, stdout);
  // Progress texts often end without a newline, so an unflushed terminal line could stay invisible
  // until the case had ended.
  fflush(stdout);
}

static void tsuite_show(const char *text) {
  if (g_displayMode != TSUITE_DISPLAY_NONE) (g_print ? g_print : tsuite_stdout)(text);
}

Tsuite *tsuite_new(const char *name) {
  Tsuite *s = (Tsuite *)xmalloc(sizeof *s);
  *s = Tsuite{};
  // Named suites count too, so an unnamed suite made third is called "test suite 3".
  g_suiteCount++;
  s->name = name ? cache_string(name) : cache_sprintf("test suite %u", g_suiteCount);
  s->host = cache_adopt(osdep_hostname());
  s->cases = vec_newDefault();
  return s;
}

TsuiteCase *tsuite_newtest(const char *group, const char *name, TsuiteRun run, void *data) {
  TsuiteCase *tc = (TsuiteCase *)xmalloc(sizeof *tc);
  *tc = TsuiteCase{};
  g_caseCount++;
  tc->group = cache_string(group ? group : "");
  tc->name = name ? cache_string(name) : cache_sprintf("test case %u", g_caseCount);
  tc->run = run;
  tc->data = data;
  return tc;
}

int tsuite_addtest(Tsuite *suite, TsuiteCase *tc) {
  if (!suite || !tc || !suite->cases) return -1;
  vec_add(suite->cases, tc);
  return (int)++suite->tests;
}

static const char *tsuite_join(const char *old, const char *text) {
  if (!text) return old;
  // An empty old text is replaced, not extended, so the first message gets no leading newline; "a"
  // followed by "b" becomes two lines.
  return old && *old ? cache_sprintf("%s\n%s", old, text) : cache_string(text);
}

// May be called several times for one case: file and line are those of the latest failure, the
// type stays that of the first, and messages and output pile up line by line.
void tsuite_addTestFailFL(const char *file, int line, TsuiteCase *tc, const char *type,
                          const char *message, const char *output) {
  if (!tc) return;
  tc->failFile = cache_string(file ? file : "");
  tc->failLine = line;
  // A null type is stored as an empty string, because a non-null failType is what marks the case
  // as failed.
  if (!tc->failType) tc->failType = cache_string(type ? type : "");
  tc->failMessage = tsuite_join(tc->failMessage, message);
  tc->failOutput = tsuite_join(tc->failOutput, output);
}

void tsuite_addTestDetail(TsuiteCase *tc, const char *text) {
  if (tc && text) tc->details = cache_concat(tc->details ? tc->details : "", text);
}

// ---- running ----

// What stands on the current line after the group: its length is what an
// erase takes back.
static size_t g_shownLen;

static void tsuite_erase(void) {
  if (g_displayMode == TSUITE_DISPLAY_BATCH) {
    tsuite_show("\n");
  } else if (g_displayMode != TSUITE_DISPLAY_NONE) {
    std::string e;
    // Backspace, blank, backspace wipes one column, so a shown length of 5 takes five such
    // triples.
    for (size_t i = 0; i < g_shownLen; i++)
      e += "\b \b";
    tsuite_show(e.c_str());
  }
  g_shownLen = 0;
}

static void tsuite_showName(const char *text) {
  tsuite_show(text);
  g_shownLen += strlen(text);
}

static void tsuite_finishGroup(bool failed) {
  tsuite_erase();
  tsuite_show(failed ? "fail\n" : "pass\n");
}

// Seconds of an empty loop, the yardstick of the time estimate.
static long double tsuite_referenceTime(void) {
  OsdTimer *t = osd_timer_new();
  osd_timer_start(t);
  // The empty volatile asm statement keeps the compiler from dropping a loop that has no effect of
  // its own.
  for (unsigned i = 0; i < 268435455u; i++)
    __asm__ volatile("");
  osd_timer_stop(t);
  long double r = osd_timer_elapsed(t);
  free(t);
  return r;
}

int tsuite_run(Tsuite *suite, TsuitePrint print) {
  if (!suite || !suite->cases || vec_size(suite->cases) == 0) return -1;
  g_print = print;
  // Only the verbose display shows the estimate.
  long double reference = g_displayMode == TSUITE_DISPLAY_VERBOSE ? tsuite_referenceTime() : 0;
  tsuite_show(cache_sprintf("Starting test suite: %s, %u test(s):\n", suite->name, suite->tests));
  const char *group = nullptr, *shown = nullptr;
  bool groupFailed = false;
  uint32_t done = 0, n = vec_size(suite->cases);
  long double estimate = 0, percent = 0;
  g_shownLen = 0;
  for (uint32_t i = 0; i < n; i++) {
    TsuiteCase *tc = (TsuiteCase *)vec_elementAt(suite->cases, i);
    // Only neighbouring cases form a group: the order A, A, B, A prints three group lines, the
    // last A as a group of its own.
    if (!group || strcmp(group, tc->group) != 0) {
      if (group) tsuite_finishGroup(groupFailed);
      tsuite_show(cache_sprintf("[%15s] ", tc->group));
      tsuite_showName(tc->name);
      group = tc->group;
      shown = tc->name;
      groupFailed = false;
    }
    // A case without a function is counted as skipped and gets no timer; if it opens a group, its
    // name is already on the line.
    if (!tc->run) {
      suite->skipped++;
      continue;
    }
    // The group header has already shown the name of its first case, so only a different name
    // needs an erase and a redraw.
    if (strcmp(shown, tc->name) != 0) {
      tsuite_erase();
      tsuite_showName(tc->name);
      shown = tc->name;
      if (g_displayMode == TSUITE_DISPLAY_VERBOSE) {
        long secs = (long)estimate;
        // An estimate of 3725 seconds shows as 1hrs 2mins 5secs. Going through tsuite_showName
        // adds the suffix to the length that the next erase takes back.
        tsuite_showName(cache_sprintf(" - %.2f%% complete, ETA %ldhrs %ldmins %ldsecs",
                                      (double)percent, secs / 3600, secs / 60 % 60, secs % 60));
      }
    }
    tc->print = tsuite_show;
    tc->timer = osd_timer_new();
    osd_timer_start(tc->timer);
    tc->run(tc);
    osd_timer_stop(tc->timer);
    suite->time += osd_timer_elapsed(tc->timer);
    done++;
    percent = (long double)done / suite->tests * 100;
    // Average time so far plus a share of the reference that shrinks as percent nears 100, times
    // the cases left. With 6 seconds spent on 2 of 5 cases, the average part alone gives 3 * 3 = 9
    // seconds.
    estimate = (suite->time / done + (100 - percent) / 100 * (reference / 0.41L * 0.7L)) *
               (suite->tests - done);
    if (tc->failType) {
      suite->failed++;
      groupFailed = true;
    }
  }
  // No further case follows to close the last group, so it is closed here.
  tsuite_finishGroup(groupFailed);
  tsuite_show(cache_sprintf("Complete. Total tests: %u; %u failed\n", suite->tests, suite->failed));
  return (int)suite->failed;
}

// ---- reports ----

// Length of the UTF-8 sequence at p that XML 1.0 allows, or 0.
static size_t tsuite_validChar(const unsigned char *p) {
  unsigned c = p[0];
  if (c < 0x80) return c >= 0x20 || c == '\t' || c == '\n' || c == '\r';
  size_t len = c >= 0xC2 && c <= 0xDF   ? 2
               : c >= 0xE0 && c <= 0xEF ? 3
               : c >= 0xF0 && c <= 0xF4 ? 4
                                        : 0;
  if (!len) return 0;
  // Keeps the payload bits of the lead byte: 5, 4 or 3 of them for lengths 2, 3 and 4. The bytes
  // E2 82 AC give 2, then 0x82, then 0x20AC.
  unsigned long v = c & (0x3F >> (len - 1));
  for (size_t i = 1; i < len; i++) {
    // The closing zero byte of the string fails this test too, so a sequence cut off at the end is
    // not read past it.
    if ((p[i] & 0xC0) != 0x80) return 0;
    v = v << 6 | (p[i] & 0x3F);
  }
  static const unsigned long kMin[] = {0, 0, 0x80, 0x800, 0x10000};
  // Refuses overlong forms, surrogates and two noncharacters: E0 80 80 decodes to 0, below the
  // minimum of 0x800 for three bytes.
  if (v < kMin[len] || v > 0x10FFFF || (v >= 0xD800 && v <= 0xDFFF) || v == 0xFFFE || v == 0xFFFF)
    return 0;
  return len;
}

// s with every character XML cannot carry as U+FFFD; with escape, the five
// markup characters as entities.
static std::string tsuite_clean(const char *s, bool escape) {
  std::string r;
  for (const unsigned char *p = (const unsigned char *)(s ? s : ""); *p;) {
    size_t len = tsuite_validChar(p);
    if (!len) {
      r += "\xEF\xBF\xBD";
      // Advances by one byte only, so each byte of a bad sequence gets its own replacement: the
      // surrogate ED A0 80 becomes three.
      p++;
      continue;
    }
    const char *ent = nullptr;
    if (escape) switch (*p) {
      case '&':
        ent = "&amp;";
        break;
      case '<':
        ent = "&lt;";
        break;
      case '>':
        ent = "&gt;";
        break;
      case '"':
        ent = "&quot;";
        break;
      case '\'':
        ent = "&apos;";
        break;
      }
    if (ent)
      r += ent;
    else
      r.append((const char *)p, len);
    p += len;
  }
  return r;
}

const char *tsuite_xmlText(const char *s) {
  return cache_string(tsuite_clean(s, true).c_str());
}

// CDATA text: a "]]>" inside is split across two sections.
static std::string tsuite_cdata(const char *s) {
  std::string t = tsuite_clean(s, false), r;
  // In the last round q is npos and the second half of the condition lets the tail through. A
  // terminator between "a" and "b" is cut after its two brackets: they end one section, and the
  // greater-than sign starts the next, so no section contains the whole terminator.
  for (size_t p = 0, q; (q = t.find("]]>", p)) != std::string::npos || p < t.size(); p = q + 3) {
    if (q == std::string::npos) {
      r += t.substr(p);
      break;
    }
    r += t.substr(p, q - p) + "]]]]><![CDATA[>";
  }
  return r;
}

int tsuite_writeJUnit(Tsuite *suite, const char *path) {
  if (!suite || !suite->cases || vec_size(suite->cases) == 0 || !path) return -1;
  OutFile *out = outfile_open(path, "w");
  if (!out) return -1;
  FILE *f = out->fp;
  char stamp[32];
  time_t now = time(nullptr);
  struct tm tm;
  strftime(stamp, sizeof stamp, "%Y-%m-%dT%H:%M:%SZ", gmtime_r(&now, &tm));
  fprintf(f, "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n");
  fprintf(f,
          "<testsuite name=\"%s\" timestamp=\"%s\" hostname=\"%s\" errors=\"0\" tests=\"%u\" "
          "failures=\"%u\" "
          "time=\"%.2Lf\">\n",
          tsuite_xmlText(suite->name), stamp, tsuite_xmlText(suite->host), suite->tests,
          suite->failed, suite->time);
  uint32_t n = vec_size(suite->cases);
  for (uint32_t i = 0; i < n; i++) {
    TsuiteCase *tc = (TsuiteCase *)vec_elementAt(suite->cases, i);
    fprintf(f, "\t<testcase time=\"%s\" name=\"%s\">\n", osd_timer_elapsedString(tc->timer),
            tsuite_xmlText(tc->name));
    if (tc->failType)
      fprintf(f, "\t\t<failure type=\"%s\" message=\"%s\"><![CDATA[\n%s]]></failure>\n",
              tsuite_xmlText(tc->failType), tsuite_xmlText(tc->failMessage),
              tsuite_cdata(tc->failOutput).c_str());
    if (tc->details)
      fprintf(f, "\t\t<system-out>\n%s\n\t\t</system-out>\n", tsuite_xmlText(tc->details));
    fprintf(f, "\t</testcase>\n");
  }
  fprintf(f, "</testsuite>\n");
  return outfile_commit(out) ? (int)n : -1;
}

static void tsuite_writeText(Tsuite *suite, FILE *f) {
  fprintf(f, "Test suite %s results. Total tests: %u; %u failed\n\n", suite->name, suite->tests,
          suite->failed);
  fprintf(f, "%-15s %-70s %-7s %s\n", "GROUP", "TEST NAME", "RESULT", "TIME");
  for (uint32_t i = 0; suite->cases && i < vec_size(suite->cases); i++) {
    TsuiteCase *tc = (TsuiteCase *)vec_elementAt(suite->cases, i);
    fprintf(f, "%-15s %-70s %-7s (%s)\n", tc->group, tc->name, tc->failType ? "fail" : "pass",
            osd_timer_elapsedString(tc->timer));
    if (!tc->failType) continue;
    fprintf(f, "----------%s:%s----------\n", tc->group, tc->name);
    fprintf(f, "==> type: %s\n", tc->failType);
    if (tc->failMessage && *tc->failMessage) fprintf(f, "==> message: %s\n", tc->failMessage);
    if (tc->details && *tc->details) fprintf(f, "==> details: %s\n", tc->details);
    if (tc->failOutput && *tc->failOutput)
      fprintf(f, "<------Output-Start------>\n%s\n<------Output-End-------->\n", tc->failOutput);
    fprintf(f, "\n");
  }
}

int tsuite_failDetails(Tsuite *suite, const char *path) {
  if (!suite) return 0;
  OutFile *out = path ? outfile_open(path, "w") : nullptr;
  tsuite_writeText(suite, out ? out->fp : stderr);
  // When the commit fails, the whole report is written again, this time to standard error.
  if (out && !outfile_commit(out)) tsuite_writeText(suite, stderr);
  return (int)suite->failed;
}

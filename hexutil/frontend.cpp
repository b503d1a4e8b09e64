// The qvmerge front end.
#include "frontend.h"

#include <cstdlib>
#include <cstring>
#include <strings.h>

#include "alert.h"
#include "ihex/qvmerge.h"
#include "install.h"
#include "legacy.h"
#include "strcache.h"
#include "vector.h"

qvmerge_legacyFunc qvmerge_legacyHook = legacy_main;

// Row order matters to rowFor, which takes the first match. The usage and example texts are printf
// formats, so a literal percent sign in them would have to be doubled.
static const FrontOption frontOptions[] = {
    {"-W", "%slevel[!]", "Adjust the sensitivity of warnings, add '!' to stop on warnings", "%s9!"},
    {"+", "%s<argument>",
     "Prepend an argument with '+' to use forced storage ie. Any overlapping data will be "
     "overwritten",
     "%sinput.hex +-SERIAL=1234@1000"},
    {"--EDF", "%s=path", "Specify path and filename of the message description file",
     "%s=\"c:\\program files\\Torvane\\qv8\\v1.43\\en_msgs.txt\""},
    {"--EMAX", "%s=number", "Set the maximum number of error messages before exiting", "%s=8"},
    {"--MSGDISABLE", "%s=message_number[[:(on|off)][,message_number ...]]",
     "Specify a comma-seperated list of messages (advisories, warnings, or errors) to disable",
     "%s=962,168:off"},
    {"--DISL", "see --MSGDISABLE", "synonym of --MSGDISABLE", "see --MSGDISABLE"},
    {"--VER", "%s", "Print version information and quit", "%s"},
};
enum { FRONT_ROWS = sizeof frontOptions / sizeof frontOptions[0] };

const FrontOption *qvmerge_frontOption(const char *name) {
  for (const FrontOption &o : frontOptions)
    if (strcasecmp(o.name, name) == 0) return &o;
  return nullptr;
}

// A row's name without its leading "," and "-" characters.
static const char *bare(const char *name) {
  while (*name == ',' || *name == '-')
    name++;
  return name;
}

// The first row whose bare name the text begins with (without regard to
// case), or null.
static const FrontOption *rowFor(const char *text) {
  // The row's bare name must be a prefix of the text, not the reverse: "emax=8" finds "--EMAX",
  // but "em" does not. The one-letter name "W" matches whatever begins with "w".
  for (const FrontOption &o : frontOptions) {
    const char *b = bare(o.name);
    if (strncasecmp(text, b, strlen(b)) == 0) return &o;
  }
  return nullptr;
}

static void printRow(const FrontOption *o) {
  qvmerge_printUsageBlock(o->name, o->help, o->usage, o->example);
}

// Reports the argument, then shows the usage of the option it seems to mean. Skipping two
// characters drops the "--", so "--edf" looks up "edf"; the length test keeps very short arguments
// out of the lookup.
static void malformed(const char *arg) {
  alert_num(1600, arg, "malformed option");
  const FrontOption *o = strlen(arg) > 2 ? rowFor(arg + 2) : nullptr;
  if (o) printRow(o);
}

static bool startsWith(const char *s, const char *prefix) {
  return strncasecmp(s, prefix, strlen(prefix)) == 0;
}

// The value after "name=", or null when there is no "=" or nothing after it.
static const char *valueOf(const char *arg, const char *name) {
  // The caller must already have matched the name, or this would point past the end of a shorter
  // argument. "--emax=8" gives "8"; "--emax=" and "--emaxx=8" give null.
  const char *p = arg + strlen(name);
  return *p == '=' && p[1] ? p + 1 : nullptr;
}

static void printHelp(void) {
  reg_printBanner();
  alert_num(1032);
  alert_num(1033);
  for (const FrontOption &o : frontOptions)
    alert_raw("  %-*s : %s\n", 9, o.name, o.help);
}

// Works in two passes. The first looks for "--legacy" anywhere and, if found, hands the whole run
// over; the second acts on the message options itself and collects what is left for the engine.
int qvmerge_frontEnd(Vector *args, const char *progName) {
  uint32_t n = vec_size(args);
  for (uint32_t i = 0; i < n; i++) {
    const char *a = (const char *)vec_elementAt(args, i);
    if (strcasecmp(a, "--legacy") != 0) continue;
    // The program name and every other argument, in order.
    char **v = (char **)xmalloc((n + 1) * sizeof(char *));
    int count = 0;
    v[count++] = (char *)progName;
    // Drops just the switch itself: {"a.hex", "--legacy", "-O"} becomes program name, "a.hex",
    // "-O" with a count of 3. The strings stay owned by their source; only the array is freed.
    for (uint32_t k = 0; k < n; k++)
      if (k != i) v[count++] = (char *)vec_elementAt(args, k);
    int status = qvmerge_legacyHook(count, v);
    free(v);
    return status;
  }

  alert_setLocation(nullptr, nullptr, nullptr, nullptr);
  Vector *engine = vec_new(n ? n : 1);
  int level = 0;
  // A help request runs nothing else: rows the front end printed itself
  // leave the engine idle unless it has a help request of its own.
  bool helped = false, engineHelp = false;
  for (uint32_t i = 0; i < n; i++) {
    const char *a = (const char *)vec_elementAt(args, i);
    if (startsWith(a, "--edf")) {
      const char *path = valueOf(a, "--edf");
      if (!path)
        malformed(a);
      else if (!open_edf(path))
        alert_num(1600, a, "could not open error description file");
    } else if (startsWith(a, "--qvdebug=")) {
      // Handled while the arguments were collected.
    } else if (strcasecmp(a, "--ver") == 0) {
      // Quits at once, so later arguments are not looked at and the engine does not run.
      reg_printBanner();
      return 0;
    } else if (strcasecmp(a, "-help") == 0 || strcasecmp(a, "-help=") == 0) {
      printHelp();
      vec_add(engine, a);
      engineHelp = true;
    } else if (startsWith(a, "-help=")) {
      // Leading hyphens are skipped because rowFor compares bare names: "-help=--EDF" and
      // "-help=edf" reach the same row.
      const char *p = a + 6;
      while (*p == '-')
        p++;
      const FrontOption *o = rowFor(p);
      if (o) {
        printRow(o);
        helped = true;
      } else {
        vec_add(engine, a);
        engineHelp = true;
      }
    } else if (startsWith(a, "--disl") || startsWith(a, "--msgdisable")) {
      // The two spellings differ in length, so valueOf must be told which one matched to find the
      // "=".
      const char *list = valueOf(a, startsWith(a, "--disl") ? "--disl" : "--msgdisable");
      if (list)
        alert_parseDisableList(list);
      else
        malformed(a);
    } else if (startsWith(a, "--emax")) {
      const char *num = valueOf(a, "--emax");
      if (num)
        set_maxerrors((unsigned)strtoul(num, nullptr, 10));
      else
        malformed(a);
    } else if (startsWith(a, "-w")) {
      // "!" stops on warnings: they count as errors.
      if (strchr(a + 2, '!')) alert_setWarningsAsErrors(1);
      // strtol yields 0 both for "0" and for no number, so the first character decides: "-w0" is a
      // level, "-wx" gets message 168.
      long v = strtol(a + 2, nullptr, 10);
      if (v == 0 && a[2] != '0') {
        alert_num(168, a);
      } else {
        // Levels are held to -9..9, so "-w12" counts as 9. The last valid one wins, because the
        // level is applied after the loop.
        level = v > 9 ? 9 : v < -9 ? -9 : (int)v;
      }
    } else if (startsWith(a, "-e")) {
      alert_setFormatMode(1);
    } else {
      vec_add(engine, a);
    }
  }
  alert_setWarnLevel(level);
  if (helped && !engineHelp) {
    vec_destroy(engine);
    return alert_errorsOccurred() ? 1 : 0;
  }
  // The vector can go as soon as the engine has taken the arguments. A failure here, or an error
  // counted earlier, stops the run before any merging.
  bool added = qvmerge_addArgVector(engine);
  vec_destroy(engine);
  if (!added || alert_errorsOccurred()) return 1;
  bool ok = qvmerge_run(1);
  return ok && !alert_errorsOccurred() ? 0 : 1;
}

// Reporting messages: numbered diagnostics from the message catalogue,
// explicit and raw lines, the error limit, warning levels, per-number
// overrides, and the zeroed allocator that reports exhaustion through them.
//
// What a program supplies
// -----------------------
// Every program of the toolchain links this library and differs only in two
// things, both of which the library defines as weak defaults that a program
// overrides simply by defining the same function itself:
//
//   void cleanup(int status);        // the program's own exit function; the
//                                    // library calls cleanup(1) after a fatal
//                                    // message and at the error limit, and
//                                    // relies on it never returning.  The
//                                    // default finishes the debug package
//                                    // (db_zipFinish) and calls exit(status),
//                                    // which removes the registered temp files.
//   const char *alert_appName(void); // the application name printed for "%a"
//                                    // and used by the developer tracing
//                                    // ("driver", "assembler", ...); the
//                                    // default is "qv8".
//
// Unit tests and small tools that define neither still link and behave
// sensibly.  A program's own cleanup should end with exit(status) (never
// return) so that the exit handlers run.
//
// Output goes to standard error unless an output hook is set; every entry
// point saves errno first so that "%m" names the failure that preceded it.
#pragma once
#include <cstdarg>
#include <cstddef>
#include <cstdint>

#define QV_PRINTF(f, a) __attribute__((format(printf, f, a)))

// ---- supplied by the program (weak defaults in the library) ----
[[noreturn]] void cleanup(int status);
const char *alert_appName(void);

// ---- numbered messages: 1 printed, 0 suppressed; a fatal does not return --
int alert_num(unsigned num, ...);
int alert_vnum(unsigned num, va_list ap);
int alert_numNoLine(unsigned num, ...);
int alert_vnumNoLine(unsigned num, va_list ap);
int alert_numNoLocation(unsigned num, ...);
int alert_numOnce(unsigned num, ...);
int alert_vnumOnce(unsigned num, va_list ap);
int alert_numOnceNoLine(unsigned num, ...);
int alert_vnumOnceNoLine(unsigned num, va_list ap);

// ---- explicit messages: type string "F"/"E"/"M" (any case) or a level ----
int alert_numText(unsigned num, const char *type, const char *fmt, ...) QV_PRINTF(3, 4);
int alert_typeText(const char *type, const char *fmt, ...) QV_PRINTF(2, 3);

// ---- raw lines: no layout, number, counting or threshold ----
void alert_raw(const char *fmt, ...) QV_PRINTF(1, 2);
void alert_vraw(const char *fmt, va_list ap) QV_PRINTF(1, 0);
// Builds one raw line from pieces: the first starts with a tab, last != 0
// ends and prints the line.
void alert_rawPart(int last, const char *fmt, ...) QV_PRINTF(2, 3);

// ---- settings ----
void alert_init(void);
// Templates: the environment variable wins over the argument here...
void alert_setFormats(const char *err, const char *warn, const char *msg);
// ...and the argument wins over the environment variable here.
void alert_setFormatsArgs(const char *err, const char *warn, const char *msg);
const char *alert_getErrFormat(void);
const char *alert_getWarnFormat(void);
const char *alert_getMsgFormat(void);
void alert_setFormatMode(int on);
unsigned set_maxerrors(unsigned limit); // returns the previous limit
int alert_setWarnLevel(int level);      // returns the previous level
void alert_setWarningsAsErrors(int on);
int alert_errorsOccurred(void);
unsigned alert_errorCount(void);
unsigned alert_warningCount(void);
// Location context.  The line number and the two text positions are read
// through the pointers each time a message is formatted, so a reader can
// set them once and keep advancing.  An empty file name counts as none;
// null pointers mean no line or no column (column = *cursor - *lineStart).
void alert_setLocation(const char *file, const unsigned *line, const char *const *lineStart,
                       const char *const *cursor);
// The location context as last set (for a caller that reports at another
// position for one message and then puts the reader's context back).
void alert_getLocation(const char **file, const unsigned **line, const char *const **lineStart,
                       const char *const **cursor);

typedef void (*AlertOutputHook)(const char *line);
typedef void (*AlertPreHook)(void);
void alert_setOutputHook(AlertOutputHook hook);
AlertOutputHook alert_getOutputHook(void);
void alert_setPreHook(AlertPreHook hook);
AlertPreHook alert_getPreHook(void);

// ---- per-number overrides ----
// Operation 0..5 sets number's value in the top map, 6 pushes a copy of the
// top map, 7 pops it (never the last), 8 suppresses every message and
// warning, 9 every non-fatal message, 10 clears the top map.
enum {
  ALERT_OV_NONE = 0,
  ALERT_OV_HIDE = 1,     // messages and warnings hidden
  ALERT_OV_HIDE_ALL = 2, // anything but a fatal hidden
  ALERT_OV_ERR2WARN = 3, // an error becomes a warning at the current level
  ALERT_OV_WARN2ERR = 4, // a warning becomes an error
  ALERT_OV_OFF = 5,      // as 2 (the ":off" of a disable list)
  ALERT_OV_PUSH = 6,
  ALERT_OV_POP = 7,
  ALERT_OV_ALL_MSGS = 8,
  ALERT_OV_ALL_NONFATAL = 9,
  ALERT_OV_CLEAR = 10,
};
void alert_override(unsigned num, unsigned op);
unsigned alert_getOverride(unsigned num);
// "1234,567:off" style list; "0..." suppresses every message and warning.
void alert_parseDisableList(const char *list);

// ---- allocation and strings ----
// A zeroed block of count bytes; failure is the fatal message 296.
void *xmalloc(uint32_t count);
char *xstrdup(const char *s);
char *xstrcat(const char *a, const char *b);
char *xstrcat_free(char *a, const char *b);
char *xsprintf(const char *fmt, ...) QV_PRINTF(1, 2);
char *xvsprintf(const char *fmt, va_list ap) QV_PRINTF(1, 0);

// ---- catalogue entry points of the message catalogue (see msgcat.h) ----
int open_edf(const char *path);
int open_edf_dir(const char *dir);
void open_edf_lang(int lang);

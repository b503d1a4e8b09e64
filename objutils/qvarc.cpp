// qvarc: the librarian. Creates and edits libraries of object and p-code
// modules, lists their modules and symbols, and extracts members.
//
// Every change writes a complete new directory and body stream to a temp
// file; only when both passes succeeded is the library replaced, through a
// second temp file beside it that is renamed over it. The librarian prints
// its own messages and reports through exit statuses 0 to 6.
#include <cerrno>
#include <csignal>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <sys/stat.h>
#include <unistd.h>

#include "alert.h"
#include "args.h"
#include "cmode.h"
#include "debug.h"
#include "fileid.h"
#include "fileutils.h"
#include "install.h"
#include "libdir.h"
#include "linereader.h"
#include "objrec.h"
#include "osdep.h"
#include "outfile.h"
#include "scramble.h"
#include "strcache.h"

// Runs one library key per call: main sets the options, lib_open checks the directory entry by
// entry, and a handler picked by key_index does the work. The handlers share one walk,
// lib_walkdir, which loads an entry into cur and passes it to a callback that may use the symbol
// list and body or leave them to be skipped. Keys that change the library walk it once for the
// directory and again for the bodies, writing to the temp file, and lib_finish then puts the
// header in front. Both passes must choose the same modules in the same order, because a body is
// found only by the sizes of the bodies before it. Failures leave through die and cleanup, so a
// handler that returns has done its work.
enum {
  ST_OK = 0,
  ST_NOSUCH = 1,
  ST_OPEN = 2,
  ST_SEEK = 3,
  ST_SIGNAL = 4,
  ST_DELETE = 5,
  ST_FATAL = 6,
};

static const char kUsage[] =
    "Usage: qvarc [-w][-pwidth] key [subkeys symbol] file.lib [modules ...]";
static const char kKeys[] =
    "Keys: r(eplace), d(elete), (e)x(tract), m(odules), s(ymbols), (re)o(rder)";
static const char kPcodeExt[] = ".p1";
// Copy block size and also the size of the name buffers. read_name stores up to its limit plus one
// byte, so this must stay above both LIBDIR_MAXMODNAME and LIBDIR_MAXSYMNAME.
constexpr uint32_t BLOCK = 1024;

// ---- run settings ----
static int opt_basename, opt_quiet, opt_nowarn, opt_unscramble = 1;
static int16_t opt_width = 80;
// Indexes both the letters "rdxmso" in main and kKeyHandlers. Value 0 is key r, the one key that
// may start from a library that does not exist.
static unsigned key_index;
static const char *lib_name;
static bool lib_pcode;
static uint32_t lib_time;
// Counts listed names that the library does not hold. lib_rewind ends a deletion on it before the
// library is touched; for the other keys main turns it into the exit status.
static uint16_t err_count;

// The module list.
static char **mod_names;
// Runs parallel to mod_names. The directory walk sets it through lib_findmodule, and lib_unmatched
// reads it afterwards, so that call must come after the walk.
static bool *mod_matched;
// Set by lib_writeent in the directory pass and read by lib_insert_module in the body pass, so the
// bytes copied agree with the size already written in the entry.
static uint32_t *mod_sizes;
static uint32_t mod_count;

// Library state while a key runs.
static FILE *dir_fp, *body_fp, *tmp_fp;
static bool lib_exists;
// The bodies start at file offset 4 + lib_dirsize: the header, then the directory as measured by
// lib_open.
static uint32_t lib_count, lib_dirsize;
static char *tmp_name;
// Totals for the new header, wider than its fields so that lib_finish can see a directory or count
// that has grown too large.
static uint64_t new_dirsize, new_count;

struct Entry {
  uint16_t symsize, nsyms;
  uint32_t size, time;
  char name[BLOCK];
  // A callback sets these when it has consumed the symbol list or the body. lib_walkdir seeks over
  // whatever is not marked, so a callback that reads without setting its flag would put the walk
  // out of step.
  bool syms_done, body_done;
};
static Entry cur;

// Symbols of the module being scanned.
static LibSymbol *scan_syms;
// Number of valid entries in scan_syms. The array is allocated once and reused; the names in it
// belong to the module scanned last.
static uint32_t scan_nsyms;

// Byte orders of the first IDENT record of the run.
static ObjByteOrder run_order;
// Stays set across module files, so objects with different byte orders cannot be added in the same
// run.
static bool run_order_seen;

// Paths removed by the signal handler: the temp file and the library's
// replacement while it is being written.
static char sig_paths[2][4096];

const char *alert_appName(void) {
  return "librarian";
}

// The common way out, for success and failure alike. The temp file is passed to db_zipAdd while it
// still exists, then closed and removed; it does not return to the caller.
void cleanup(int status) {
  if (tmp_name) db_zipAdd(tmp_name);
  if (tmp_fp) fclose(tmp_fp);
  tmp_fp = nullptr;
  if (tmp_name) remove(tmp_name);
  db_zipFinish();
  exit(status);
}

// ---- messages ----
[[noreturn]] static void die(int status, const char *fmt, ...) QV_PRINTF(2, 3);
static void die(int status, const char *fmt, ...) {
  va_list ap;
  va_start(ap, fmt);
  vfprintf(stderr, fmt, ap);
  va_end(ap);
  fputc('\n', stderr);
  cleanup(status);
}

[[noreturn]] static void bad_format(const char *file, const char *detail) {
  die(ST_FATAL, "Bad object code format: %s: %s", file, detail);
}

static void warn(const char *fmt, ...) QV_PRINTF(1, 2);
static void warn(const char *fmt, ...) {
  if (opt_nowarn || opt_quiet) return;
  va_list ap;
  va_start(ap, fmt);
  vfprintf(stderr, fmt, ap);
  va_end(ap);
  fputs(" (warning)\n", stderr);
}

// The -q option silences the message but the name is still counted, so the exit status tells of
// it. The unused position makes the signature fit lib_unmatched.
static void no_such_module(const char *name, uint32_t) {
  if (!opt_quiet) fprintf(stderr, "no such module: %s\n", name);
  err_count++;
}

// Runs inside a signal handler, so it keeps away from stdio and the heap: the paths lie ready in
// fixed arrays, and _exit skips the buffer flushing that exit would do.
static void on_signal(int) {
  for (auto &p : sig_paths)
    if (p[0]) unlink(p);
  osdep_removeTempsFromHandler();
  _exit(ST_SIGNAL);
}

// A null path empties the slot. A path that does not fit also leaves it empty, since unlinking a
// cut-off name could remove some other file.
static void set_sig_path(int slot, const char *path) {
  sig_paths[slot][0] = 0;
  if (path && strlen(path) < sizeof sig_paths[slot]) strcpy(sig_paths[slot], path);
}

// ---- names ----
static bool has_suffix(const char *s, const char *suffix) {
  size_t n = strlen(s), m = strlen(suffix);
  return n >= m && strcmp(s + n - m, suffix) == 0;
}

// Looks at the last dot only: "a.p1" is p-code, "a.p1.old" is not.
static bool is_pcode_name(const char *name) {
  const char *dot = strrchr(name, '.');
  return dot && strcmp(dot, kPcodeExt) == 0;
}

// A stored name chooses where key x writes: refuse one that could reach
// outside the working directory.
static bool unsafe_member_name(const char *name) {
  if (!*name || name[0] == '/') return true;
  // Goes through the name one path component at a time, so "a/../b" is refused while "a..b"
  // passes: the two dots must be the whole component.
  for (const char *p = name; *p;) {
    const char *e = strchr(p, '/');
    size_t n = e ? (size_t)(e - p) : strlen(p);
    if (n == 2 && p[0] == '.' && p[1] == '.') return true;
    if (!e) break;
    p = e + 1;
  }
  return false;
}

// ---- module list ----
static void lib_setmodules(uint32_t count, char **names) {
  mod_count = count;
  mod_names = names;
  // At least one element is requested, so an empty list does not ask for zero bytes.
  mod_matched = (bool *)xmalloc((count ? count : 1) * (uint32_t)sizeof(bool));
  mod_sizes = (uint32_t *)xmalloc((count ? count : 1) * (uint32_t)sizeof(uint32_t));
}

static const char *list_name(uint32_t i) {
  // Stored names are base names when -i was given, so the list must be compared in the same form.
  // main clears the option for keys other than r.
  return opt_basename ? osdep_basename(mod_names[i]) : mod_names[i];
}

// Position + 1 of the last list name equal to name (0: none), marked
// matched; 1 for every name when the list is empty.
static uint32_t lib_findmodule(const char *name, bool mark = true) {
  // With no list the result 1 means "selected" and is not a position. Callers that index mod_names
  // with the result test mod_count first.
  if (!mod_count) return 1;
  // Searching from the end makes the last duplicate win: for the list "a b a", the name "a" gives
  // 3 and the first "a" is left unmatched.
  for (uint32_t i = mod_count; i-- > 0;)
    if (strcmp(list_name(i), name) == 0) {
      if (mark) mod_matched[i] = true;
      return i + 1;
    }
  return 0;
}

// Calls back in command-line order, which is therefore the order in which key r appends new
// modules.
static void lib_unmatched(void (*fn)(const char *, uint32_t)) {
  for (uint32_t i = 0; i < mod_count; i++)
    if (!mod_matched[i]) fn(mod_names[i], i);
}

// ---- directory reading ----
static void seek_to(FILE *fp, long off, int whence) {
  if (fseek(fp, off, whence) != 0) die(ST_SEEK, "Seek error on %s", lib_name);
}

// Builds a value from n little-endian bytes, n at most 4, starting at the highest: 34 12 gives
// 0x1234.
static uint32_t le(const uint8_t *p, int n) {
  uint32_t v = 0;
  for (int i = n; i-- > 0;)
    v = v << 8 | p[i];
  return v;
}

// Reads a zero-ended name of at most max bytes into buf; -1 at end of
// file, -2 when too long.
static int read_name(FILE *fp, char *buf, size_t max) {
  for (size_t n = 0;; n++) {
    int c = fgetc(fp);
    if (c == EOF) return -1;
    // The test comes after the read, so a name of exactly max bytes still gets its zero stored at
    // buf[max]. The buffer must hold max + 1 bytes.
    if (n > max) return -2;
    buf[n] = (char)c;
    if (!c) return 0;
  }
}

// Reads the fixed part and name of the next entry into cur; false at a
// short read (too long a name is a format error).
static bool read_entry(FILE *fp) {
  uint8_t fixed[LIBDIR_ENTRYFIXED];
  // The fixed part holds the symbol list size at offset 0, the symbol count at 2, the body size at
  // 4 and the time at 8. On success the stream stands at the first symbol.
  if (fread(fixed, 1, sizeof fixed, fp) != sizeof fixed) return false;
  cur.symsize = (uint16_t)le(fixed, 2);
  cur.nsyms = (uint16_t)le(fixed + 2, 2);
  cur.size = le(fixed + 4, 4);
  cur.time = le(fixed + 8, 4);
  int r = read_name(fp, cur.name, LIBDIR_MAXMODNAME);
  if (r == -2) bad_format(lib_name, "module name too long");
  return r == 0;
}

// Visits the entries in file order. dir_fp must stand at the first entry and body_fp, when open,
// at the first body; keeping both in step is what pairs an entry with its body. A new library has
// a count of 0, so its null dir_fp is not used.
static void lib_walkdir(void (*fn)(const char *, uint32_t)) {
  for (uint32_t i = 0; i < lib_count; i++) {
    if (!read_entry(dir_fp)) bad_format(lib_name, "unexpected end of file");
    cur.syms_done = cur.body_done = false;
    fn(cur.name, cur.time);
    if (!cur.syms_done) seek_to(dir_fp, cur.symsize, SEEK_CUR);
    // body_fp is null while keys m and s list and while key x checks names; those walks read the
    // directory alone.
    if (body_fp && !cur.body_done) seek_to(body_fp, (long)cur.size, SEEK_CUR);
  }
}

// Feeds the symbols of cur to fn, which may be done once per entry, straight after the name was
// read. The name passed lies in a static buffer that the next symbol overwrites.
static void lib_readent(void (*fn)(const char *, uint8_t)) {
  static char name[BLOCK];
  for (uint32_t i = 0; i < cur.nsyms; i++) {
    // Each symbol is a flag byte followed by its zero-ended name.
    int flag = fgetc(dir_fp);
    int r = flag == EOF ? -1 : read_name(dir_fp, name, LIBDIR_MAXSYMNAME);
    if (r == -2) bad_format(lib_name, "symbol name too long");
    if (r) bad_format(lib_name, "unexpected end of file");
    fn(name, (uint8_t)flag);
  }
  cur.syms_done = true;
}

// Decides whether the library holds p-code, then walks the whole directory before a key runs, so
// that later walks can trust the recorded sizes when they seek.
static void lib_open(const char *name, int argc, char **argv) {
  lib_name = name;
  if (has_suffix(name, ".lpp"))
    lib_pcode = true;
  else if (has_suffix(name, ".a")) {
    // A .a name does not tell the kind, so a .p1 file on the command line decides it, or else the
    // contents of the existing library. argv here is the whole command line, hence the test for
    // options.
    for (int i = 0; i < argc && !lib_pcode; i++)
      if (argv[i][0] != '-' && is_pcode_name(argv[i])) lib_pcode = true;
    if (!lib_pcode && osdep_exists(name) && fileid_is_library(name) == 2) lib_pcode = true;
  }
  dir_fp = fopen(name, "rb");
  if (!dir_fp) {
    // Only a library that does not exist starts empty: one that exists
    // but cannot be read would lose its modules in the rewrite.
    if (key_index != 0 || errno != ENOENT) die(ST_OPEN, "Can't open %s", name);
    if (!has_suffix(name, ".lpp") && !has_suffix(name, ".a") && !has_suffix(name, ".lib"))
      warn("library file names should have .lib, .lpp or .a extension: %s", name);
  } else {
    lib_exists = true;
    uint8_t head[4];
    if (fread(head, 1, 4, dir_fp) != 4) bad_format(name, "unexpected end of file");
    // The count is taken from bytes 2 and 3. The first two bytes are not used here; the directory
    // size comes from the walk below.
    lib_count = le(head + 2, 2);
    alert_setLocation(name, nullptr, nullptr, nullptr);
    uint64_t size = 0;
    static char sym[BLOCK];
    for (uint32_t i = 0; i < lib_count; i++) {
      long start = ftell(dir_fp);
      if (!read_entry(dir_fp)) alert_num(300);
      for (uint32_t k = 0; k < cur.nsyms; k++) {
        int r = fgetc(dir_fp) == EOF ? -1 : read_name(dir_fp, sym, LIBDIR_MAXSYMNAME);
        if (r == -2) bad_format(name, "symbol name too long");
        if (r) alert_num(300);
      }
      // The symbol list walked must be the size the entry records, or the
      // later walks, which seek over it, would land inside another entry.
      uint64_t walked = (uint64_t)(ftell(dir_fp) - start);
      if (walked != libdir_entrySize(cur.name, cur.symsize))
        bad_format(name, "bad directory entry");
      size += walked;
    }
    // Sum of the entry sizes walked, without the 4 header bytes.
    lib_dirsize = (uint32_t)size;
    // Back to the first entry, where lib_walkdir expects the stream.
    seek_to(dir_fp, 4, SEEK_SET);
  }
  // One time for the whole run: modules written together carry the same stamp, and key m then
  // prints their date once.
  lib_time = (uint32_t)time(nullptr);
}

// ---- streams ----
static void lib_openbodies(void) {
  // A second stream on the same file lets the bodies advance independently of the directory. A
  // library that does not exist leaves it null.
  if (!lib_exists) return;
  body_fp = fopen(lib_name, "rb");
  if (!body_fp) die(ST_OPEN, "Can't open %s", lib_name);
  seek_to(body_fp, 4 + (long)lib_dirsize, SEEK_SET);
}

static void lib_opentemp(void) {
  tmp_name = osdep_tempFile();
  if (!tmp_name) die(ST_OPEN, "Can't open %s", "temp file");
  // Registered before the file is opened, so a signal arriving in between finds the path.
  set_sig_path(0, tmp_name);
  // Opened for update, because lib_finish reads back what the two passes wrote.
  tmp_fp = fopen(tmp_name, "w+b");
  if (!tmp_fp) die(ST_OPEN, "Can't open %s", tmp_name);
}

static void lib_rewind(void) {
  // Stands between the directory pass and the body pass: a name that key d could not find ends the
  // run here with the library unchanged.
  if (err_count) cleanup(ST_DELETE);
  if (!lib_exists) return;
  seek_to(dir_fp, 4, SEEK_SET);
  seek_to(body_fp, 4 + (long)lib_dirsize, SEEK_SET);
}

static void tmp_write(const void *p, size_t n) {
  if (n && fwrite(p, 1, n, tmp_fp) != n) die(ST_FATAL, "Write error on %s file", "temp");
}

// Copies n bytes of the library to the temp file, in blocks.
static void copy_to_temp(FILE *from, uint32_t n) {
  uint8_t buf[BLOCK];
  for (uint32_t left = n; left;) {
    size_t k = left < BLOCK ? left : BLOCK;
    // The sizes come from the directory, so a short read means that the library ends before its
    // entries say it does.
    if (fread(buf, 1, k, from) != k) bad_format(lib_name, "unexpected end of file");
    tmp_write(buf, k);
    left -= (uint32_t)k;
  }
}

// dir_fp must stand just after the name of cur. The sizes, time and symbols are kept, and the
// entry is added to the totals for the new header.
static void lib_copyent(void) {
  // The fixed part and name; the symbol list is copied as it stands.
  LibMember m = {cur.symsize, cur.nsyms, cur.size, cur.time, cur.name, nullptr, 0};
  if (!libdir_writeEntry(tmp_fp, &m)) die(ST_FATAL, "Write error on %s file", "temp");
  copy_to_temp(dir_fp, cur.symsize);
  new_dirsize += libdir_entrySize(cur.name, cur.symsize);
  new_count++;
  cur.syms_done = true;
}

// The bytes go over as stored, so a scrambled p-code body stays scrambled and needs no second
// treatment.
static void lib_copybody(void) {
  copy_to_temp(body_fp, cur.size);
  cur.body_done = true;
}

// ---- module scanners ----
static void scan_reset(void) {
  // Frees the names of the previous module but keeps the table, which has room for LIBDIR_MAXSYMS
  // symbols.
  for (uint32_t i = 0; i < scan_nsyms; i++)
    free((void *)scan_syms[i].name);
  scan_nsyms = 0;
  if (!scan_syms) scan_syms = (LibSymbol *)xmalloc(LIBDIR_MAXSYMS * (uint32_t)sizeof(LibSymbol));
}

static void scan_enter(const char *file, const char *name, uint8_t flag) {
  if (strlen(name) > LIBDIR_MAXSYMNAME) bad_format(file, "symbol name too long");
  if (scan_nsyms >= LIBDIR_MAXSYMS) die(ST_FATAL, "Too many symbols in %s", file);
  // Copied, because the caller's name lies in a record buffer or text line that is soon
  // overwritten or freed.
  scan_syms[scan_nsyms].name = xstrdup(name);
  scan_syms[scan_nsyms].flag = flag;
  scan_nsyms++;
}

static void check_ident(const char *file, const uint8_t *body, unsigned len) {
  ObjByteOrder bo;
  // The first six bytes give the byte orders: four for 32-bit values and two for 16-bit ones.
  if (len < 6) bad_format(file, "incomplete ident record");
  if (!objrec_identOrder(body, len, &bo)) bad_format(file, "bad byte orders in ident record");
  if (!run_order_seen) {
    run_order = bo;
    run_order_seen = true;
  } else if (memcmp(&bo, &run_order, sizeof bo) != 0) {
    bad_format(file, "ident records do not match");
  }
}

static uint32_t scan_pcode_syms(const char *file);

// Enters the module's symbols into scan_syms and returns its length up to and including the END
// record. Bytes after END are not counted, so they do not get into the library.
static uint32_t scan_objsyms(const char *file) {
  if (is_pcode_name(file)) return scan_pcode_syms(file);
  FILE *fp = fopen(file, "rb");
  if (!fp) die(ST_OPEN, "Can't open %s", file);
  scan_reset();
  // Records ahead of the first IDENT are read in the default order.
  if (!run_order_seen) objrec_defaultOrder(&run_order);
  uint32_t size = 0;
  bool defined = false;
  uint8_t body[OBJREC_WRITEMAX];
  for (;;) {
    uint8_t head[3];
    if (fread(head, 1, 3, fp) != 3) bad_format(file, "no end record found");
    // A record starts with a two-byte length, low byte first, and its kind: 10 00 01 is kind 1
    // with a 16-byte body, adding 19 to the size.
    unsigned len = head[0] | head[1] << 8, kind = head[2];
    if (kind < 1 || kind > 23) bad_format(file, cache_sprintf("unknown record type: %u", kind));
    if (len > OBJREC_WRITEMAX) bad_format(file, cache_sprintf("record too long: %d+%u", 3, len));
    size += 3 + len;
    if (kind == OBJREC_END) break;
    bool whole = kind == OBJREC_IDENT || kind == OBJREC_DABS || kind == OBJREC_SYM;
    if (!whole) {
      // A seek beyond the end of a file can succeed, so a cut-off record may first be noticed when
      // the next header cannot be read.
      if (fseek(fp, len, SEEK_CUR) != 0) bad_format(file, "incomplete record");
      continue;
    }
    const char *incomplete = kind == OBJREC_IDENT  ? "incomplete ident record"
                             : kind == OBJREC_DABS ? "incomplete dabs record"
                                                   : "incomplete symbol record";
    if (fread(body, 1, len, fp) != len) bad_format(file, incomplete);
    if (kind == OBJREC_IDENT) {
      check_ident(file, body, len);
      continue;
    }
    ObjCursor c;
    objcur_init(&c, body, len, &run_order);
    while (objcur_more(&c)) {
      if (kind == OBJREC_DABS) {
        // The byte and the two 32-bit values are read only to bring the cursor to the name.
        objcur_u8(&c);
        objcur_u32(&c);
        objcur_u32(&c);
        const char *name = objcur_name(&c);
        if (c.bad) bad_format(file, incomplete);
        if (*name) {
          scan_enter(file, name, LIBSYM_DEFINED);
          defined = true;
        }
        continue;
      }
      objcur_u32(&c);
      unsigned flags = objcur_u16(&c);
      objcur_name(&c);
      const char *name = objcur_name(&c);
      if (c.bad) bad_format(file, incomplete);
      // Bit 0x10 must be set, and the low four bits must be 0, 2 or LIBSYM_UNDEFINED. For example,
      // 0x12 masked with 0x0D gives 0, so the symbol is entered with flag 2.
      unsigned k = flags & 0x0F;
      if ((flags & 0x10) && ((flags & 0x0D) == 0 || k == LIBSYM_UNDEFINED)) {
        scan_enter(file, name, (uint8_t)k);
        if (k != LIBSYM_UNDEFINED) defined = true;
      }
    }
  }
  fclose(fp);
  if (!defined) warn("module %s defines no symbols", file);
  return size;
}

// Finds external names in p-code text by the words of its "[v" and "[i" lines. Unlike an object,
// the module is stored to the end of the file, so the returned size is the file's.
static uint32_t scan_pcode_syms(const char *file) {
  FILE *fp = fopen(file, "rb");
  if (!fp) die(ST_OPEN, "Can't open %s", file);
  scan_reset();
  // An external name whose marker starts with 0, waiting for an "[i" line that proves it is
  // defined here. A later candidate replaces it; one left over at the end is dropped.
  char *pending = nullptr;
  for (char *line; (line = getLine(fp)) != nullptr; free(line)) {
    // Zero filled, so a word missing from the line reads as null in the tests below.
    const char *w[9] = {};
    int n = 0;
    for (char *save = nullptr, *t = strtok_r(line, " \t\n", &save); t && n < 9;
         t = strtok_r(nullptr, " \t\n", &save))
      w[n++] = t;
    if (n >= 4 && strcmp(w[0], "[v") == 0) {
      // "[v name `type ['] [~attributes] [@Xsection] count class ...": the
      // optional words may be left out, so the count (the marker) is the
      // first word after them; a count "-> N `type" has its marker N and
      // the class word after the type.
      int mi = 3;
      // In "[v _a `i ~T0 @X0 1 e", mi moves from 3 over the two optional words to 5, so the marker
      // is "1" and the class is "e": the symbol is defined at once.
      if (w[mi] && strcmp(w[mi], "'") == 0) mi++;
      if (w[mi] && w[mi][0] == '~') mi++;
      if (w[mi] && w[mi][0] == '@' && w[mi][1] == 'X') mi++;
      int ci = mi + 1;
      // With "-> 1 `i e" starting at word 3, mi becomes 4, the "1", and ci becomes 6, the "e".
      if (w[mi] && strcmp(w[mi], "->") == 0) mi++, ci = mi + 2;
      // The optional words can push either index past the nine words kept, hence the bounds tests.
      const char *marker = mi < 9 ? w[mi] : nullptr, *after = ci < 9 ? w[ci] : nullptr;
      if (!marker) continue;
      bool ext = after && (after[0] == 'e' || after[0] == 'E');
      if (marker[0] == '0' && w[1][0] != '$') {
        if (ext) {
          free(pending);
          // Copied because w points into line, which the loop frees at the end of each round.
          pending = xstrdup(w[1]);
        }
      } else if (ext) {
        scan_enter(file, w[1], LIBSYM_DEFINED);
        free(pending);
        pending = nullptr;
      }
    } else if (pending && n >= 2 && strcmp(w[0], "[i") == 0 && strcmp(w[1], pending) == 0) {
      scan_enter(file, pending, LIBSYM_DEFINED);
      free(pending);
      pending = nullptr;
    }
  }
  free(pending);
  if (fseek(fp, 0, SEEK_END) != 0) die(ST_SEEK, "Seek error on %s", file);
  long size = ftell(fp);
  fclose(fp);
  if (!scan_nsyms) warn("module %s defines no symbols", file);
  return (uint32_t)size;
}

// ---- writing entries and bodies ----
static void lib_writeent(const char *, uint32_t pos) {
  const char *file = mod_names[pos];
  // Done in the directory pass, since an entry needs the size and symbols before its body is
  // written.
  mod_sizes[pos] = scan_objsyms(file);
  const char *name = opt_basename ? osdep_basename(file) : file;
  if (strlen(name) > LIBDIR_MAXMODNAME) bad_format(file, "module name too long");
  uint32_t symsize = libdir_symListSize(scan_syms, scan_nsyms);
  // Checked before the value is narrowed to 16 bits in the entry.
  if (symsize > LIBDIR_MAXFIELD) die(ST_FATAL, "Symbol list too long in %s", file);
  LibMember m = {
      (uint16_t)symsize, (uint16_t)scan_nsyms, mod_sizes[pos], lib_time, name, scan_syms, 0};
  if (!libdir_writeEntry(tmp_fp, &m)) die(ST_FATAL, "Write error on %s file", "temp");
  new_dirsize += libdir_entrySize(name, symsize);
  new_count++;
}

static void lib_insert_module(const char *, uint32_t pos) {
  const char *file = mod_names[pos];
  bool scramble = lib_pcode && !fileid_is_obj(file);
  FILE *fp = fopen(file, "rb");
  if (!fp) die(ST_OPEN, "Can't open %s", file);
  ScrambleState st;
  // The state runs on from block to block but starts afresh for each module, so key x can
  // unscramble a single member without reading the others.
  scramble_start(&st);
  uint8_t buf[BLOCK];
  for (uint32_t left = mod_sizes[pos]; left;) {
    size_t k = left < BLOCK ? left : BLOCK;
    size_t got = fread(buf, 1, k, fp);
    // The file was measured in the first pass. If it has become shorter since, the run stops
    // before the library is replaced.
    if (got != k) bad_format(file, "unexpected end of file");
    if (scramble) scramble_block(&st, buf, got);
    tmp_write(buf, got);
    left -= (uint32_t)got;
  }
  fclose(fp);
}

// body_fp must stand at the body of cur, as lib_walkdir leaves it. The same scramble_block call
// undoes the scrambling, and object members, known by their suffix, are left as they are.
static void lib_extract_module(const char *name) {
  bool unscramble =
      lib_pcode && opt_unscramble && !has_suffix(name, ".obj") && !has_suffix(name, ".o");
  // A member never replaces the library it comes from, and a symbolic
  // link at its name is replaced, not followed.
  outfile_checkInputs(name, &lib_name, 1);
  struct stat st_link;
  if (lstat(name, &st_link) == 0 && S_ISLNK(st_link.st_mode) && unlink(name) != 0)
    die(ST_OPEN, "Can't open %s", name);
  OutFile *of = outfile_open(name, "wb");
  if (!of) die(ST_OPEN, "Can't open %s", name);
  set_sig_path(1, of->tmp);
  ScrambleState st;
  scramble_start(&st);
  uint8_t buf[BLOCK];
  for (uint32_t left = cur.size; left;) {
    size_t k = left < BLOCK ? left : BLOCK;
    if (fread(buf, 1, k, body_fp) != k) {
      // cleanup does not know about this output, so it has to be abandoned before leaving.
      outfile_abandon(of);
      bad_format(lib_name, "unexpected end of file");
    }
    if (unscramble) scramble_block(&st, buf, k);
    if (fwrite(buf, 1, k, of->fp) != k) {
      outfile_abandon(of);
      die(ST_FATAL, "Write error on %s file", "output");
    }
    left -= (uint32_t)k;
  }
  if (!outfile_commit(of)) die(ST_FATAL, "Write error on %s file", "output");
  set_sig_path(1, nullptr);
  cur.body_done = true;
}

// Writes the header and the temp file's contents over the library,
// through a temp file beside it: on any failure the library stays whole.
static void lib_finish(void) {
  // These limits are tested before the library's replacement is opened, so an oversized result
  // costs nothing but the temp file.
  if (new_count > LIBDIR_MAXFIELD) die(ST_FATAL, "Too many modules in %s", lib_name);
  if (new_dirsize > LIBDIR_MAXFIELD) die(ST_FATAL, "Directory too large in %s", lib_name);
  if (fflush(tmp_fp) != 0) die(ST_FATAL, "Write error on %s file", "temp");
  if (dir_fp) fclose(dir_fp);
  if (body_fp) fclose(body_fp);
  dir_fp = body_fp = nullptr;
  // Besides going to the start, this is the positioning step C requires between writing and
  // reading the same stream.
  rewind(tmp_fp);
  OutFile *of = outfile_open(lib_name, "wb");
  if (!of) die(ST_OPEN, "Can't open %s", lib_name);
  set_sig_path(1, of->tmp);
  const char *failed = nullptr;
  // The header needs totals that are known only after the directory pass, which is why the
  // contents waited in the temp file.
  if (!libdir_writeHeader(of->fp, (uint32_t)new_dirsize, (uint32_t)new_count)) failed = "output";
  uint8_t buf[BLOCK];
  while (!failed) {
    size_t k = fread(buf, 1, BLOCK, tmp_fp);
    if (k == 0) {
      // A zero count means end of file or a read error; without this test an error would commit a
      // shortened library.
      if (ferror(tmp_fp)) failed = "temp";
      break;
    }
    if (fwrite(buf, 1, k, of->fp) != k) failed = "output";
  }
  if (failed) {
    outfile_abandon(of);
    die(ST_FATAL, "Write error on %s file", failed);
  }
  if (!outfile_commit(of)) die(ST_FATAL, "Write error on %s file", "output");
  set_sig_path(1, nullptr);
}

// ---- keys ----
static void replace_dir(const char *name, uint32_t) {
  // A replaced module keeps its place in the directory. The mod_count test makes an empty list
  // copy everything instead of indexing a list that has no names.
  uint32_t pos = mod_count ? lib_findmodule(name) : 0;
  if (pos)
    lib_writeent(name, pos - 1);
  else
    lib_copyent();
}

// Makes the same choice as replace_dir for the same entry, which keeps the bodies in directory
// order.
static void replace_body(const char *name, uint32_t) {
  uint32_t pos = mod_count ? lib_findmodule(name) : 0;
  if (pos)
    lib_insert_module(name, pos - 1);
  else
    lib_copybody();
}

static int key_replace(const char *, const char *) {
  lib_openbodies();
  lib_opentemp();
  lib_walkdir(replace_dir);
  // Names that matched no entry are new modules and go after the existing ones; the body pass
  // appends them in the same place.
  lib_unmatched(lib_writeent);
  lib_rewind();
  lib_walkdir(replace_body);
  lib_unmatched(lib_insert_module);
  lib_finish();
  return 0;
}

static void delete_dir(const char *name, uint32_t) {
  if (!lib_findmodule(name)) lib_copyent();
}

static void delete_body(const char *name, uint32_t) {
  if (!lib_findmodule(name)) lib_copybody();
}

static int key_delete(const char *, const char *) {
  // An empty list selects every module in lib_findmodule, so without this test a bare key d would
  // empty the library.
  if (!mod_count) die(ST_FATAL, "delete what ?");
  lib_openbodies();
  lib_opentemp();
  lib_walkdir(delete_dir);
  // Must come before lib_rewind, which acts on the count this raises.
  lib_unmatched(no_such_module);
  lib_rewind();
  lib_walkdir(delete_body);
  lib_finish();
  return 0;
}

static void extract_check(const char *name, uint32_t) {
  // Looks the name up without marking it, so that the marks come from the extraction itself.
  if (lib_findmodule(name, false) && unsafe_member_name(name))
    die(ST_FATAL, "Unsafe member name: %s", name);
}

static void extract_one(const char *name, uint32_t) {
  if (!lib_findmodule(name)) return;
  char *dir = osdep_dirname(name);
  if (dir && *dir && strcmp(dir, ".") != 0) osdep_mkdirs(dir);
  free(dir);
  lib_extract_module(name);
}

static int key_extract(const char *, const char *) {
  // Every name to be written is checked before anything is written.
  lib_walkdir(extract_check);
  // The check consumed the directory, so it is rewound. body_fp is opened only now, which leaves
  // it at the first body for the second walk.
  seek_to(dir_fp, 4, SEEK_SET);
  lib_openbodies();
  lib_walkdir(extract_one);
  lib_unmatched(no_such_module);
  return 0;
}

static const char *m_symbol;
static bool m_defined, m_undefined, m_hit;
static uint8_t m_flag;
static uint32_t m_last_time;

// A symbol also matches with one leading underscore: "main" finds "_main". When several symbols
// match, the flag of the last one is printed.
static void modules_sym(const char *name, uint8_t flag) {
  bool counts = flag == 0 ? m_defined : m_undefined;
  if (counts &&
      (strcmp(name, m_symbol) == 0 || (name[0] == '_' && strcmp(name + 1, m_symbol) == 0))) {
    m_hit = true;
    m_flag = flag;
  }
}

static void modules_one(const char *name, uint32_t ts) {
  if (!lib_findmodule(name)) return;
  if (m_symbol) {
    m_hit = false;
    lib_readent(modules_sym);
    if (!m_hit) return;
  }
  // The date is printed only when it differs from the last one shown, so a run of modules with the
  // same time shares one heading. A time of 0 prints none.
  if (ts && ts != m_last_time) {
    time_t t = (time_t)ts;
    fputs(ctime(&t), stdout);
    m_last_time = ts;
  }
  printf("%*s%s\n", 16, "", name);
  if (m_symbol) printf("%*s %c\n", 16, "", libdir_flagLetter(m_flag));
}

// The subkeys d and u can be combined and choose which symbols count; main has already taken the
// symbol argument that goes with them.
static int key_modules(const char *subkeys, const char *symbol) {
  for (const char *p = subkeys; *p; p++) {
    if (*p == 'd')
      m_defined = true;
    else if (*p == 'u')
      m_undefined = true;
    else
      die(ST_FATAL, "Subkeys: d(defined) u(ndefined)");
  }
  if (*subkeys) m_symbol = symbol;
  lib_walkdir(modules_one);
  return 0;
}

static int s_perline, s_online;

static void symbols_sym(const char *name, uint8_t flag) {
  // The margin for a new line is printed when its first symbol arrives, so a module that exactly
  // fills its last line leaves no stray margin behind.
  if (s_online == s_perline) {
    printf("%*s", 16, "");
    s_online = 0;
  }
  printf("%c %s", libdir_flagLetter(flag), name);
  s_online++;
  fputs(s_online < s_perline ? "  " : "\n", stdout);
}

static void symbols_one(const char *name, uint32_t) {
  if (!lib_findmodule(name)) return;
  puts(name);
  printf("%*s", 16, "");
  s_online = 0;
  lib_readent(symbols_sym);
  // The line holds symbols and is not full, or holds none at all (the
  // module defines nothing): end it.
  if (s_online < s_perline) putchar('\n');
}

static int key_symbols(const char *, const char *) {
  // A symbol is allowed 36 columns after 32 are set aside: width 80 gives 48 / 36 = 1 per line,
  // width 140 gives 3. Narrow widths are raised to 1.
  s_perline = (opt_width - 32) / 36;
  if (s_perline <= 0) s_perline = 1;
  lib_walkdir(symbols_one);
  lib_unmatched(no_such_module);
  return 0;
}

static uint32_t o_pass;
static bool o_bodies;

static void reorder_one(const char *name, uint32_t) {
  // Pass p takes the module at list position p, and the last pass takes those not listed. With the
  // list "b a" and the library "a b c", the passes copy b, then a, then c.
  uint32_t pos = mod_count ? lib_findmodule(name) : 0;
  bool take = o_pass < mod_count ? pos == o_pass + 1 : pos == 0;
  if (!take) return;
  if (o_bodies)
    lib_copybody();
  else
    lib_copyent();
}

static int key_reorder(const char *, const char *) {
  lib_openbodies();
  lib_opentemp();
  // Finishes all directory passes before the first body pass, because the new file holds the
  // complete directory ahead of the bodies. Each pass walks the library from its start, hence the
  // rewind.
  for (int phase = 0; phase < 2; phase++) {
    o_bodies = phase == 1;
    for (o_pass = 0; o_pass <= mod_count; o_pass++) {
      lib_walkdir(reorder_one);
      lib_rewind();
    }
  }
  lib_finish();
  return 0;
}

typedef int (*KeyHandler)(const char *subkeys, const char *symbol);
// The order must follow the letters in main's "rdxmso".
static const KeyHandler kKeyHandlers[] = {key_replace, key_delete,  key_extract,
                                          key_modules, key_symbols, key_reorder};

// ---- command line ----
[[noreturn]] static void usage(void) {
  die(ST_FATAL, "%s", kUsage);
}

static void option_letters(const char *p) {
  // Letters can be joined, as in -iq, in either case. The letters w and p end the argument: what
  // follows w is ignored, and what follows p must be a number.
  for (; *p; p++) {
    switch (*p | 0x20) {
    case 'i':
      opt_basename = 1;
      break;
    case 'q':
      opt_quiet = 1;
      break;
    case 'u':
      opt_unscramble = !opt_unscramble;
      break;
    case 'w':
      opt_nowarn = 1;
      return;
    case 'p': {
      if (p[1] < '0' || p[1] > '9') usage();
      char *end;
      long v = strtol(p + 1, &end, 10);
      if (*end) usage();
      opt_width = (int16_t)v;
      return;
    }
    default:
      usage();
    }
  }
}

static void signals_install(void) {
  static const int sigs[] = {SIGHUP, SIGINT, SIGTERM};
  bool ignored[3];
  for (int i = 0; i < 3; i++) {
    struct sigaction old;
    sigaction(sigs[i], nullptr, &old);
    // Read before osdep_installSignals can change it: a signal that was ignored when the program
    // started, as under nohup, stays ignored.
    ignored[i] = old.sa_handler == SIG_IGN;
  }
  osdep_installSignals();
  for (int i = 0; i < 3; i++) {
    struct sigaction sa;
    memset(&sa, 0, sizeof sa);
    sa.sa_handler = ignored[i] ? SIG_IGN : on_signal;
    sigemptyset(&sa.sa_mask);
    sigaction(sigs[i], &sa, nullptr);
  }
}

int main(int argc, char **argv) {
  signals_install();
  alert_init();
  objutils_args(&argc, &argv, "qvarc");
  fclose(stdin);

  int i = 1;
  for (; i < argc && argv[i][0] == '-'; i++) {
    const char *a = argv[i];
    if (strcmp(a, "--ver") == 0) {
      alert_setPreHook(nullptr);
      db_setAppName("librarian");
      reg_printBanner();
      cleanup(ST_OK);
    }
    // Accepted so that a shared set of options can be passed, but they change nothing here.
    if (strncmp(a, "--edf=", 6) == 0 || strncmp(a, "--emax=", 7) == 0 ||
        strncmp(a, "--msgdisable=", 13) == 0)
      continue;
    if (strncmp(a, "--cmode=", 8) == 0) {
      cmode_parse(a + 8);
      continue;
    }
    if (strncmp(a, "--qvdebug=", 10) == 0) {
      db_parseOption(a);
      continue;
    }
    option_letters(a + (a[1] == '-' ? 2 : 1));
  }
  if (i >= argc) usage();
  const char *keyarg = argv[i++];
  const char *keys = "rdxmso";
  const char *k = strchr(keys, keyarg[0] | 0x20);
  if (!keyarg[0] || !k) die(ST_FATAL, "%s", kKeys);
  key_index = (unsigned)(k - keys);
  // Keys that look up stored names compare them in full, so -i is dropped for them.
  if (key_index != 0) opt_basename = 0;
  const char *subkeys = keyarg + 1;
  const char *symbol = nullptr;
  // Letters after the key call for one more argument: in "md main x.lib" the symbol is "main" and
  // the library comes next.
  if (*subkeys) {
    if (i >= argc) usage();
    symbol = argv[i++];
  }
  if (i >= argc) usage();
  const char *library = argv[i++];
  lib_open(library, argc - 1, argv + 1);
  lib_setmodules((uint32_t)(argc - i), argv + i);
  // Key r reads the named module files: none of them may be the library.
  if (key_index == 0)
    for (int k = i; k < argc; k++)
      outfile_checkInputs(library, (const char *const *)&argv[k], 1);
  kKeyHandlers[key_index](subkeys, symbol);
  // The listings of keys m and s go to standard output.
  if (fflush(stdout) != 0 || ferror(stdout)) die(ST_FATAL, "Write error on %s file", "output");
  cleanup(err_count ? ST_NOSUCH : ST_OK);
}

// File identification and the file copy helpers.
//
// The tests that look into a file report nothing: a file that cannot be
// opened or read simply fails the test, and the kind then follows from
// the extension alone.
#include "fileid.h"

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <strings.h>

#include "alert.h"
#include "debug.h"
#include "libdir.h"
#include "metadata.h"
#include "objrec.h"
#include "osdep.h"
#include "outfile.h"
#include "strcache.h"

// All bits of mask must be set in kind, so a mask of several bits means "and", not "or", and a
// mask of 0 matches any kind.
bool fileid_isKind(FileKind kind, FileKind mask) {
  return (kind & mask) == mask;
}
bool fileid_testKindBit1(FileKind kind) {
  return (kind & FK_C) != 0;
}

// The mask keeps FK_SOURCE, FK_CPP, FK_ASM, FK_TEXT and the four assembler kind bits. FK_MISSING
// falls outside it, so a missing "x.s" still counts as assembler. An "inc" file is reduced to
// 0x209, without a kind bit, and fails.
bool fileid_is_asm_fid(FileKind kind) {
  FileKind k = kind & 0x4000E0020Dull;
  return k == 0x200209 || k == 0x400209 || k == 0x800209 || k == 0x400000020Dull;
}

bool fileid_is_asm(const char *name) {
  return fileid_is_asm_fid(fileid(name));
}
// Besides "c", the "usb" row carries FK_C. Preprocessed "i" and "pre" files do not: their low bits
// are 0x205.
bool fileid_is_c(const char *name) {
  return (fileid(name) & FK_C) != 0;
}

// The text after the last "." of the name's last path component, or
// null: a dot in a directory name ("dir.v2/file") is no extension.
static const char *fileid_ext(const char *name) {
  // A name ending in "." gives an empty string rather than null, so callers test for both.
  const char *dot = osdep_extension(name);
  return *dot ? dot + 1 : nullptr;
}

// The comparison respects case, and the lengths must agree before the text is compared, so "o"
// never matches the entry "obj".
const char *valid_ext(const char *name, const char *list) {
  const char *ext = fileid_ext(name);
  if (!ext || !*ext || !list) return nullptr;
  size_t n = strlen(ext);
  for (const char *p = list; *p;) {
    size_t len = strcspn(p, ",;:");
    if (len == n && strncmp(p, ext, n) == 0) return cache_strn(p, (uint32_t)len);
    p += len;
    if (*p) p++;
  }
  return nullptr;
}

// ---- content tests ---------------------------------------------------------

bool fileid_is_qvfront_fp(FILE *fp) {
  static const char word[] = "Version";
  static const char text[] = "TAL-ZEN Software Intermediate Code";
  char buf[60];
  size_t n = fread(buf, 1, sizeof buf, fp);
  // 42 is the 7 bytes of "Version", at least one separator and the 34 bytes of text. With a
  // 60-byte buffer, at most 19 non-letters may stand between the two.
  if (n < 42 || memcmp(buf, word, 7) != 0) return false;
  size_t i = 7;
  while (i < n && !isalpha((unsigned char)buf[i]))
    i++;
  return n - i >= sizeof text - 1 && memcmp(buf + i, text, sizeof text - 1) == 0;
}

static bool fileid_withFile(const char *name, bool (*test)(FILE *)) {
  FILE *fp = fopen(name, "rb");
  if (!fp) return false;
  bool ok = test(fp);
  fclose(fp);
  return ok;
}

// ".qvfront" is the front end's own name for its p-code output, read by
// the same rule as ".p1".
bool fileid_is_qvfront(const char *name) {
  return valid_ext(name, "p1:o:qvfront") && fileid_withFile(name, fileid_is_qvfront_fp);
}

// Every record must be whole and well framed; reaching END makes it an
// object. Each record consumes at least its frame, so the loop ends with
// the data.
bool fileid_is_obj_fp(FILE *fp) {
  // Reading starts at the stream's current position, which lets fileid_is_library test a member in
  // place. getrec keeps its record in static storage, so each call here overwrites the previous
  // record.
  while (getrec(fp))
    if (getrec_type() == OBJREC_END) return true;
  return false;
}

bool fileid_is_obj(const char *name) {
  return valid_ext(name, "obj:o") && fileid_withFile(name, fileid_is_obj_fp);
}

// Bit 1 of the result records an object module and bit 2 a p-code module. The scan stops once both
// are found, as further members cannot change the answer.
int fileid_is_library(const char *name) {
  if (!valid_ext(name, "lib:lpp:a")) return 0;
  FILE *fp = fopen(name, "rb");
  if (!fp) return 0;
  LibDir dir;
  int kinds = 0;
  if (libdir_read(fp, &dir) == LIBDIR_OK) {
    for (uint32_t i = 0; i < dir.count && kinds != 3; i++) {
      long at = (long)dir.members[i].offset;
      if (fseek(fp, at, SEEK_SET) != 0) break;
      if (fileid_is_obj_fp(fp)) {
        // The object test has already consumed part of the member, so the stream must return to
        // its start before the p-code test.
        kinds |= 1;
      } else if (fseek(fp, at, SEEK_SET) == 0 && fileid_is_qvfront_fp(fp)) {
        kinds |= 2;
      }
    }
    libdir_free(&dir);
  }
  fclose(fp);
  return kinds;
}

bool fileid_is_metadata(const char *name) {
  FILE *fp = name ? fopen(name, "rb") : nullptr;
  if (!fp) return false;
  Metadata *md = md_new();
  bool ok = md && md_read(md, fp);
  md_destroy(md);
  fclose(fp);
  return ok;
}

FileKind which_elf(const char *name) {
  FILE *fp = name ? fopen(name, "rb") : nullptr;
  if (!fp) return 0;
  uint8_t h[52];
  size_t n = fread(h, 1, sizeof h, fp);
  fclose(fp);
  // The magic is split into two literals because a hex escape takes every hex digit that follows,
  // and "E" is one. Byte 4 is the ELF class, where 1 means 32-bit; the header of that class is 52
  // bytes long.
  if (n != sizeof h ||
      memcmp(h,
             "\x7f"
             "ELF",
             4) != 0 ||
      h[4] != 1)
    return 0;
  // The machine number is stored low byte first: 40 then 0 gives 40, hence FK_ELF_ARM. An unlisted
  // machine still counts as ELF, with just the general bits of 0x2000180.
  unsigned machine = h[18] | h[19] << 8;
  FileKind kind = 0x2000180;
  switch (machine) {
  case 204:
    kind |= FK_ELF_KOR;
    break;
  case 83:
    kind |= FK_ELF_OLM;
    break;
  case 118:
    kind |= FK_ELF_DSKOR;
    break;
  case 8:
    kind |= FK_ELF_MIPS;
    break;
  case 40:
    kind |= FK_ELF_ARM;
    break;
  }
  return kind;
}

bool fileid_is_elf(const char *name) {
  return which_elf(name) != 0;
}

// Goes by content alone and ignores the extension; 0 means that neither test recognised the file.
FileKind scan(const char *name) {
  FileKind k = which_elf(name);
  if (k) return k;
  return fileid_is_metadata(name) ? 0x10000000000500ull : 0;
}

// ---- by extension ---------------------------------------------------------

enum FidTest { FID_NONE, FID_A, FID_LIB, FID_LPP, FID_O, FID_OBJ, FID_DAT, FID_ELF, FID_P1 };

// kind is used only with FID_NONE. Rows with another test hold 0 there, and fileid_byContent works
// out their kind.
struct FidRow {
  const char *ext;
  FileKind kind;
  FidTest test;
  bool exact; // compared with case ("s" and "S" only)
};

// "s" and "S" need exact rows because they differ in kind: 0x20D in "S" includes FK_CPP, 0x209 in
// "s" does not.
static const FidRow fid_rows[] = {
    {"a", 0, FID_A, false},
    {"as", 0x200209, FID_NONE, false},
    {"asm", 0x400209, FID_NONE, false},
    {"c", 0x203, FID_NONE, false},
    {"cfgmap", 0x20000600, FID_NONE, false},
    {"cfgdata", 0x40000600, FID_NONE, false},
    {"cmf", 0x80000600, FID_NONE, false},
    {"cof", 0x4000180, FID_NONE, false},
    {"crf", 0x8000000500ull, FID_NONE, false},
    {"dep", 0x400000600ull, FID_NONE, false},
    {"dmp", 0x40000000600ull, FID_NONE, false},
    {"dat", 0, FID_DAT, false},
    {"elf", 0, FID_ELF, false},
    {"hex", 0x1000280, FID_NONE, false},
    {"hxl", 0x2000000600ull, FID_NONE, false},
    {"h", 0x8000000000A00ull, FID_NONE, false},
    {"i", 0x100205, FID_NONE, false},
    {"inc", 0x800000209ull, FID_NONE, false},
    {"ini", 0x10000600, FID_NONE, false},
    {"lib", 0, FID_LIB, false},
    {"lkr", 0x8000600, FID_NONE, false},
    {"lpp", 0, FID_LPP, false},
    {"lst", 0x10000000600ull, FID_NONE, false},
    {"map", 0x1000000600ull, FID_NONE, false},
    {"o", 0, FID_O, false},
    {"obj", 0, FID_OBJ, false},
    {"pre", 0x80205, FID_NONE, false},
    {"p1", 0, FID_P1, false},
    {"rlf", 0x20000000500ull, FID_NONE, false},
    {"s", 0x800209, FID_NONE, true},
    {"S", 0x400000020Dull, FID_NONE, true},
    {"sx", 0x400000020Dull, FID_NONE, false},
    {"sym", 0x100000600ull, FID_NONE, false},
    {"sdb", 0x200000600ull, FID_NONE, false},
    {"usb", 0x80000000203ull, FID_NONE, false},
    {"xml", 0x100000000200ull, FID_NONE, false},
    {"qv8app", 0x200000000180ull, FID_NONE, false},
    {"qvfront", 0, FID_P1, false},
};

static FileKind fileid_byContent(const FidRow *row, const char *name) {
  switch (row->test) {
  case FID_NONE:
    return row->kind;
  case FID_A: {
    // Indexed by the result of fileid_is_library: nothing recognised, objects only, p-code only,
    // both.
    static const FileKind a[4] = {0x8010, 0x4010, 0x2010, 0x6010};
    return a[fileid_is_library(name)];
  }
  case FID_LIB:
    // Without clear evidence the extension decides: an unreadable or mixed "lib" counts as an
    // object library, while the same content named "lpp" counts as p-code.
    return fileid_is_library(name) == 2 ? 0x2010 : 0x4010;
  case FID_LPP:
    return fileid_is_library(name) == 1 ? 0x4010 : 0x2010;
  case FID_O:
    // P-code is tested first, since "o" may hold either form; 0x20060 marks an object-file name
    // with p-code inside.
    if (fileid_is_qvfront(name)) return 0x20060;
    return fileid_is_obj(name) ? 0x10020 : 0x20020;
  case FID_OBJ:
    return fileid_is_obj(name) ? 0x10020 : 0x20020;
  case FID_DAT:
    return fileid_is_metadata(name) ? 0x10000000000500ull : scan(name);
  case FID_ELF:
    return which_elf(name);
  case FID_P1:
    return fileid_is_qvfront(name) ? 0x40240 : scan(name);
  }
  return 0;
}

FileKind fileid(const char *name) {
  if (!name) return 0;
  // FK_MISSING is added to the kind, not put in its place: an absent "main.c" gives 0x203 | 0x1000
  // = 0x1203.
  FileKind missing = osdep_exists(name) ? 0 : (FileKind)FK_MISSING;
  const char *ext = fileid_ext(name);
  if (ext && *ext) {
    int group = tolower((unsigned char)ext[0]);
    for (const FidRow &row : fid_rows) {
      // A cheap first-letter filter; both cases are tried because the "S" row is stored in upper
      // case.
      if (row.ext[0] != group && row.ext[0] != toupper(group)) continue;
      bool same = row.exact ? strcmp(row.ext, ext) == 0 : strcasecmp(row.ext, ext) == 0;
      if (same) return fileid_byContent(&row, name) | missing;
    }
  }
  return scan(name) | missing;
}

// ---- copying ---------------------------------------------------------------------

bool copyfile_helper(const char *source, const char *destination, bool append) {
  // Appending a file to itself would keep reading back what it had just written.
  if (!source || !destination || strcmp(source, destination) == 0) {
    DB_TRACEF("copyfile: refused \"%s\" to \"%s\"", source ? source : "",
              destination ? destination : "");
    return false;
  }
  FILE *in = fopen(source, "rb");
  if (!in) {
    DB_TRACEF("copyfile: cannot open \"%s\"", source);
    return false;
  }
  // A copy over a file is made whole beside it and renamed into place.
  OutFile *of = nullptr;
  FILE *out = append                                   ? fopen(destination, "ab")
              : (of = outfile_open(destination, "wb")) ? of->fp
                                                       : nullptr;
  if (!out) {
    DB_TRACEF("copyfile: cannot open \"%s\"", destination);
    fclose(in);
    return false;
  }
  bool ok = true;
  char buf[1024];
  size_t n;
  while (ok && (n = fread(buf, 1, sizeof buf, in)) > 0)
    ok = fwrite(buf, 1, n, out) == n;
  // fread returns 0 at the end of the data and on an error alike, so ferror must tell them apart
  // before the stream is closed.
  ok = !ferror(in) && ok;
  // fclose stands first so that it runs even after a failure.
  ok = fclose(in) == 0 && ok;
  if (of) {
    if (ok)
      ok = outfile_commit(of);
    else
      outfile_abandon(of);
  } else {
    // Closing flushes buffered data, so a full disk may show only here. A failed append leaves the
    // bytes already written in place.
    ok = fclose(out) == 0 && ok;
  }
  if (!ok) DB_TRACEF("copyfile: failed \"%s\" to \"%s\"", source, destination);
  return ok;
}

bool copyfile(const char *source, const char *destination) {
  return copyfile_helper(source, destination, false);
}
// The destination comes first here, the reverse of copyfile.
bool appendfile(const char *destination, const char *source) {
  return copyfile_helper(source, destination, true);
}

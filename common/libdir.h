// The library header and directory: a 16-bit directory size and member
// count, then one entry per member (symbol-list size, symbol count,
// member size, time stamp, name, and per symbol a flag byte and a name),
// with the member bodies after the directory in entry order. All numbers
// little-endian.
#pragma once
#include <cstdint>
#include <cstdio>

struct LibSymbol {
  uint8_t flag;
  const char *name; // interned
};

struct LibMember {
  uint16_t symsize; // symbol-list size as recorded
  uint16_t nsyms;
  uint32_t size; // body size
  uint32_t time;
  const char *name; // interned, never empty
  LibSymbol *syms;  // nsyms entries
  uint64_t offset;  // body offset from the start of the library
};

struct LibDir {
  uint16_t dirsize;
  uint16_t count;
  LibMember *members; // count entries
};

enum {
  LIBDIR_OK = 0,
  LIBDIR_SHORT,    // the file ends inside the header or directory
  LIBDIR_BADENTRY, // an entry or name runs past the directory, or a name is empty
  LIBDIR_BADSIZE,  // the entries do not fill the directory exactly
  LIBDIR_BADBODY,  // a member body runs past the end of the file
};

// Reads the header and directory from the stream's current position
// (the start of the library). On failure dir is left empty.
int libdir_read(FILE *fp, LibDir *dir);
void libdir_free(LibDir *dir);
const char *libdir_strerror(int code);

// ---- writing ----
// The librarian's limits on what it reads and writes: a module name of at
// most 1011 bytes (an entry's fixed part and name share a 1024-byte
// buffer), a symbol name of at most 1023 bytes, and at most 8000 symbols
// for one module. The 16-bit fields bound the module count, the
// directory size and a symbol list at 65535.
enum {
  LIBDIR_ENTRYFIXED = 12,
  LIBDIR_MAXMODNAME = 1011,
  LIBDIR_MAXSYMNAME = 1023,
  LIBDIR_MAXSYMS = 8000,
  LIBDIR_MAXFIELD = 65535,
};

// Symbol flags the librarian records: defined, common, undefined.
enum { LIBSYM_DEFINED = 0, LIBSYM_COMMON = 2, LIBSYM_UNDEFINED = 6 };

// The listing letter of a symbol flag: 'D', 'C', 'U', or '?'.
char libdir_flagLetter(uint8_t flag);

// Bytes of one entry: its fixed part, name and zero, and symbol list.
uint32_t libdir_entrySize(const char *name, uint32_t symsize);
// Symbol-list size of nsyms symbols: a flag byte, the name and its zero each.
uint32_t libdir_symListSize(const LibSymbol *syms, uint32_t nsyms);

// Writes the 4-byte header (each count as its low 16 bits). False on a
// write error.
bool libdir_writeHeader(FILE *fp, uint32_t dirsize, uint32_t count);
// Writes one entry: symsize, nsyms, size, time (each as its field's
// width), name and zero, then every symbol's flag, name and zero. The
// caller checks the limits above first. With syms null only the fixed
// part and the name are written (a copier then copies the symbol list).
// False on a write error.
bool libdir_writeEntry(FILE *fp, const LibMember *m);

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
  const char *name;          // interned
};

struct LibMember {
  uint16_t symsize;          // symbol-list size as recorded
  uint16_t nsyms;
  uint32_t size;             // body size
  uint32_t time;
  const char *name;          // interned, never empty
  LibSymbol *syms;           // nsyms entries
  uint64_t offset;           // body offset from the start of the library
};

struct LibDir {
  uint16_t dirsize;
  uint16_t count;
  LibMember *members;        // count entries
};

enum {
  LIBDIR_OK = 0,
  LIBDIR_SHORT,      // the file ends inside the header or directory
  LIBDIR_BADENTRY,   // an entry or name runs past the directory, or a name is empty
  LIBDIR_BADSIZE,    // the entries do not fill the directory exactly
  LIBDIR_BADBODY,    // a member body runs past the end of the file
};

// Reads the header and directory from the stream's current position
// (the start of the library). On failure dir is left empty.
int libdir_read(FILE *fp, LibDir *dir);
void libdir_free(LibDir *dir);
const char *libdir_strerror(int code);

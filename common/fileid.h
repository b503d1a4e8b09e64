// File identification: the kind of a file from its extension, confirmed
// or found by looking into it (p-code first line, object records, library
// directory, ELF header, program-metadata file), and the file copy
// helpers. Record and string reading live in fileutils.h.
#pragma once
#include <cstdint>
#include <cstdio>

#include "fileutils.h"

typedef uint64_t FileKind;

// Class bits.
enum : uint64_t {
  FK_SOURCE = 0x1, // input of a compile or assemble step
  FK_C = 0x2,
  FK_CPP = 0x4, // touched by the C preprocessor
  FK_ASM = 0x8,
  FK_LIBRARY = 0x10,
  FK_OBJNAME = 0x20, // object-file name (link or code-generator input)
  FK_PCODE = 0x40,
  FK_IMAGE = 0x80, // output or debug image
  FK_BINARY = 0x100,
  FK_TEXT = 0x200,
  FK_AUX = 0x400, // auxiliary file of the build
  FK_HEADER = 0x800,
  FK_MISSING = 0x1000,
  FK_LIB_PCODE = 0x2000,
  FK_LIB_OBJ = 0x4000,
  FK_LIB_EMPTY = 0x8000, // ".a" in which no module was recognised
  FK_OBJ_CHECKED = 0x10000,
  FK_NOT_OBJ = 0x20000, // object-file name whose content is no object
  FK_PCODE_CHECKED = 0x40000,
};

// One bit per particular kind.
#define FK_PRE 0x80000ull
#define FK_I 0x100000ull
#define FK_AS 0x200000ull
#define FK_ASMX 0x400000ull
#define FK_S 0x800000ull
#define FK_HEX 0x1000000ull
#define FK_ELF 0x2000000ull
#define FK_COF 0x4000000ull
#define FK_LKR 0x8000000ull
#define FK_INI 0x10000000ull
#define FK_CFGMAP 0x20000000ull
#define FK_CFGDATA 0x40000000ull
#define FK_CMF 0x80000000ull
#define FK_SYM 0x100000000ull
#define FK_SDB 0x200000000ull
#define FK_DEP 0x400000000ull
#define FK_INC 0x800000000ull
#define FK_MAP 0x1000000000ull
#define FK_HXL 0x2000000000ull
#define FK_SX 0x4000000000ull // "S" and "sx"
#define FK_CRF 0x8000000000ull
#define FK_LST 0x10000000000ull
#define FK_RLF 0x20000000000ull
#define FK_DMP 0x40000000000ull
#define FK_USB 0x80000000000ull
#define FK_XML 0x100000000000ull
#define FK_QV8APP 0x200000000000ull
#define FK_ELF_KOR 0x400000000000ull
#define FK_ELF_OLM 0x800000000000ull
#define FK_ELF_DSKOR 0x1000000000000ull
#define FK_ELF_MIPS 0x2000000000000ull
#define FK_ELF_ARM 0x4000000000000ull
#define FK_H 0x8000000000000ull
#define FK_METADATA 0x10000000000000ull

FileKind fileid(const char *name);
bool fileid_isKind(FileKind kind, FileKind mask);
bool fileid_testKindBit1(FileKind kind);
bool fileid_is_asm_fid(FileKind kind);
bool fileid_is_asm(const char *name);
bool fileid_is_c(const char *name);
FileKind scan(const char *name);

// The entry of list (separated by ",", ";" or ":") equal to the name's
// extension, interned; null when there is none.
const char *valid_ext(const char *name, const char *list);

bool fileid_is_qvfront_fp(FILE *fp);
bool fileid_is_qvfront(const char *name);
bool fileid_is_obj_fp(FILE *fp);
bool fileid_is_obj(const char *name);
// 0 no readable library, 1 object modules only, 2 p-code only, 3 both.
int fileid_is_library(const char *name);
bool fileid_is_metadata(const char *name);
FileKind which_elf(const char *name);
bool fileid_is_elf(const char *name);

// Copy source over destination (written whole, then renamed into place),
// or append source to destination.
bool copyfile(const char *source, const char *destination);
bool appendfile(const char *destination, const char *source);
bool copyfile_helper(const char *source, const char *destination, bool append);

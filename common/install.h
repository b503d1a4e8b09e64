// Installation tree: the compiler tree found from the executable's own path
// (<install>/<version>/kor/bin/<program>), the directories of each path
// type below it, their overrides, the C standard library subdirectory, the
// product version and the version banner.  Results are interned strings.
#pragma once

// Path types of reg_path_mods and reg_mkpath.
enum {
  REG_TREE = 0,
  REG_BIN = 1,
  REG_LIB = 2,
  REG_HELP = 3,
  REG_INCLUDE = 4,
  REG_DAT = 5,
  REG_SOURCES = 6,
  REG_RESOURCES = 7,
  REG_DOCS = 8,
  REG_STDINCLUDE = 10,
};

// Tree directories: 0 installation, 1 version directory, 2..9 the version
// directory joined with bin, docs, include, etc, kor, olm, vasmox, kor-as.
const char *qvinstdir(unsigned n);
int qvinstdir_set(const char *path);
const char *reg_path_mods(unsigned type);
const char *reg_mkpath(unsigned type, const char *name);
int reg_set_path(unsigned type, const char *dir);
void reg_set_c_stdlib(const char *name);
const char *reg_get_c_stdlib(void);
const char *reg_version(void);
void reg_printBanner(void);
int reg_setup(const char *dir);

// The configuration-bit database of one device: its configuration
// registers (words), the settings (bit fields) of each register, the named
// values of each setting, and conditional messages that fire when settings
// take certain values.
//
// One database per process, read from one "<chip>.cfgdata" file on the
// first query after cfg_init.  The file is text, one record a line:
//   CWORD:address:mask:default[:names]     a register; the current register
//   CSETTING:mask:names:description        a setting of the current register
//   CVALUE:value:names:description         a value of the current setting,
//                                          given in register position
//   CMSG:setting=value,...:message number  a message issued when all the
//                                          listed settings have those values
// Numbers are hexadecimal (the message number decimal); names are
// comma-separated, the first canonical.  A bad line is an error naming the
// file and the line, and reading goes on.
//
// Settings and registers are programmed with conflict checks: a setting
// keeps its first choice, and a different later one is error 1389.
#pragma once
#include <cstdint>
#include <cstdio>

struct Vector;
struct HashTable;
struct cfg_setting;
struct cfg_value;

// States of settings and registers.
enum {
  CFG_NAMED = 0,  // setting: set to a named value; register: through its settings
  CFG_NUMBER = 1, // setting: set to a number; register: as a whole, with a literal
  CFG_UNPROG = 2, // not programmed (the start)
};

struct cfg_reg {
  uint64_t address;
  uint64_t mask;     // bits that exist
  uint64_t defvalue; // value of the unprogrammed register
  uint64_t value;    // current value; starts as defvalue
  HashTable *settab; // every name of every setting
  Vector *settings;  // cfg_setting, file order
  uint32_t state;
  Vector *names; // may be null
  const char *usedname;
  uint8_t specified; // the program specified the register
};

struct cfg_setting {
  Vector *names;
  const char *usedname;
  const char *description;
  uint64_t mask;     // the field's bits in register position
  HashTable *valtab; // every name of every value
  Vector *values;    // cfg_value, file order
  uint32_t state;
  cfg_reg *reg;
  cfg_value *chosen; // state CFG_NAMED
  uint64_t number;   // state CFG_NUMBER: the field number
};

struct cfg_value {
  Vector *names;
  const char *usedname;
  const char *description;
  uint64_t value; // in register position
  cfg_setting *setting;
};

struct cfg_msg {
  uint32_t msgno;
  Vector *settings; // cfg_setting
  Vector *values;   // cfg_value, parallel to the settings
  uint8_t issued;
  uint32_t matched;
};

typedef void (*cfg_config_cb)(const char *name, const char *value);

// ---- the database ----
void cfg_init(const char *filename);
void cfg_disable(void);
int cfg_is_enabled(void);
void cfg_load(void);
void cfg_read(FILE *f);
int cfg_is_ready(void);
uint32_t cfg_num_regs(void);
void cfg_rewind(void);
cfg_reg *cfg_next_reg(void);
void cfg_sort_regs(void);

// ---- lookups ----
cfg_reg *cfg_find_reg_by_addr(uint64_t address);
cfg_reg *cfg_find_reg_by_name(const char *name);
cfg_setting *cfg_find_setting(const char *name);
cfg_value *cfg_find_value_by_name(cfg_setting *s, const char *name);
cfg_value *cfg_find_value_by_field(cfg_setting *s, uint64_t n);
uint32_t cfg_num_settings(const cfg_reg *r);
Vector *cfg_get_settings(const cfg_reg *r);
uint32_t cfg_num_values(const cfg_setting *s);
const char *cfg_get_reg_name(const cfg_reg *r);
const char *cfg_get_setting_name(const cfg_setting *s);
const char *cfg_get_value_name(const cfg_value *v);
void cfg_set_reg_usedname(cfg_reg *r, const char *name);
void cfg_set_setting_usedname(cfg_setting *s, const char *name);
void cfg_set_value_usedname(cfg_value *v, const char *name);

// ---- field arithmetic ----
uint64_t cfg_setting_field_value(const cfg_setting *s, uint64_t v);
uint64_t cfg_field_to_reg(const cfg_setting *s, uint64_t n);
uint64_t cfg_clip_field(const cfg_setting *s, uint64_t n);
uint64_t cfg_get_setting_value(const cfg_setting *s);
// The whole text as an unsigned number ("0x" hexadecimal, a leading "0"
// octal, else decimal); true only when all of it was taken.
int cfg_parse_number(const char *text, uint64_t *result);

// ---- programming ----
cfg_setting *cfg_set(const char *name, const char *text);
int cfg_set_setting_by_value_name(cfg_setting *s, const char *name);
int cfg_set_setting_value(cfg_setting *s, uint64_t n);
int cfg_set_reg_value(cfg_reg *r, uint64_t v);
int cfg_set_reg_by_text(cfg_reg *r, const char *text);
// kind CFG_NAMED programs the value, kind CFG_NUMBER the field number n.
int cfg_program_setting(cfg_setting *s, int kind, cfg_value *value, uint64_t n);

// ---- pragmas and messages ----
// Lexes and parses the words of one configuration pragma and calls
// cb(name, value) for each name=value pair.
void cfg_parse_pragma(Vector *words, cfg_config_cb config_cb);
void cfg_emit_msgs(cfg_reg *r);
void cfg_ignore_msgs(int flag);
// The name the assemblers use for cfg_ignore_msgs.
inline void cfg_set_ignore_cmsgs(int flag) {
  cfg_ignore_msgs(flag);
}

// The toolchain version text, "2.40".
const char *compiler_version_string(void);

// qvconv: the run-wide settings, the table of file formats and the
// progress lines shared by the converter's readers, writers and driver.
//
// The settings are process-wide: the command line (driver.cpp) sets them
// before any input is read, and readers and writers only consult them.
// Every format works on the stream it is given; a reader answers false
// when part of its input could not be read (the driver counts an error
// for it and goes on with the next input).
#pragma once
#include <cstdint>
#include <cstdio>

struct Set;
struct HashTable;

struct qvcv_format {
  bool (*identify)(FILE *in);                 // may read; rewound before each test
  bool (*read)(FILE *in, const char *name);   // adds the file to the model
  bool (*write)(FILE *out, const char *name); // writes the whole model
  bool (*dump)(FILE *in);                     // prints the file to stdout
  const char *long_name;
  const char *key;
  const char *extension;
  bool binary;
};

enum { QVCV_FORMAT_COUNT = 7 };
// The seven formats, in order of identification; numbers are 1-based.
extern const qvcv_format qvcv_formats[QVCV_FORMAT_COUNT];

struct qvcv_settings {
  int verbose_level;
  bool dump_inputs, check_only, fake_globals, fake_blocks;
  unsigned input_format; // 0: identify every input
  bool big_endian, strip_underscore, strip_extensions;
  const char *processor_name;
  const char *processor_words[128];
  unsigned processor_word_count;
  bool standard_dwarf, dwarf_enabled;
  uint8_t dwarf_addr_size;
  unsigned dwarf_use_ranges, dwarf_use_loclists;
  HashTable *psect_flags; // psect name -> flag mask (as a pointer value)
  bool psect_flags_given;
  uint32_t code_delta;
  Set *code_spaces, *data_spaces, *eeprom_spaces;
  bool fake_abs;
  uint32_t fake_abs_segment;
  unsigned current_format;
};
extern qvcv_settings qvcv_opt;

// Resets the settings to their start values and makes their tables.
void qvcv_settings_init(void);

// With verbose_level set: "==> " and the text as one line on stderr.
void verbose_msg(const char *fmt, ...) __attribute__((format(printf, 1, 2)));

// The 1-based number of the format with that key or an unambiguous
// prefix of it; fatal 602, 603 or 604 otherwise.
unsigned find_format(const char *key);

// When set (the fuzz harness), cleanup calls it instead of ending the
// process; it must not return (it unwinds to the harness).
extern void (*qvcv_unwind)(int status);

// The converter's main: returns the exit status.
int qvcv_main(int argc, char **argv);

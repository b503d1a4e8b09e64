// The chip-specific steps of one driver build.  Each build links exactly
// one chip module (korc18: the 18-series module; korc: the baseline and
// mid-range module); the shared driver code calls these hooks at fixed
// points.  A hook with nothing to do is an empty function.
#pragma once
#include <cstdint>

struct arglist_t;
struct chipinfo_t;
struct Vector;

// Tool names of the code generator and the assembler (tool rows 3 and 4).
extern const char *const chip_codegen_tool;
extern const char *const chip_assembler_tool;

// The type letter a qualifier row gives the front end for a keyword: the
// letters are those the build's code generator reads (the mid-range one
// reads bank0 as 'P' and __rom as 'B'; its 'W' is "control"). `letter` is
// the shared row's letter, returned where the build keeps it.
char chip_qualifier_letter(const char *kw, char letter);

// Option defaults of this build, before the options are read.
void chip_option_defaults(void);
// Adjustments once the options and the chip are known; prepares memory.
void chip_post_options(void);
// Builds the memory model of the selected chip (classes, regions, the
// recorded memory options, reservations), once; nothing without a chip.
// --memmap calls it early, with the options read so far.
void chip_prepare_memory(void);
// The plain chip list: its header line (without the line feed), whether a
// chip is listed, and a chip's line on the standard output.
const char *chip_list_header(void);
bool chip_list_filter(const chipinfo_t *c);
void chip_list_line(const chipinfo_t *c);
// Chip-reader hooks.
void chip_number_hook(chipinfo_t *ci, int index, uint64_t value);
void chip_range_hook(chipinfo_t *ci, int index, uint32_t lo, uint32_t hi);
// Predefined macros and size options of one preprocessor run (tool 1 qvpre,
// 12 clang).
void chip_predefined_macros(const char *source, arglist_t *l, uint32_t tool);
// Pass arguments.
void front_end_chip_args(arglist_t *l);
void codegen_chip_args(arglist_t *l);
void assembler_chip_args(arglist_t *l);
// Libraries of the code generator: the chip's own names, in order; the
// run-time library names (complete base names, without directory or
// extension).
Vector *chip_libraries(void);
const char *chip_intlib_name(void);
const char *chip_stdlib_name(void);
Vector *chip_extra_libraries(void);
// Run-time sources of the driver-specific modules (stage 0 before code
// generation, 1 after the metadata run): full paths in the installation's
// sources directory, none of them a library member.  A new Vector.
Vector *runtime_extra_sources(int stage);
// After a code-generator run has written the metadata: the program's errata
// needs join --errata, and its use of setjmp is recorded.
void merge_metadata_errata(void);
// The fill word used when none is given.
const char *default_fill_word(void);
// The chip-specific exit step.
void chip_exit(void);

// Shared by the chip modules (defaults.cpp): the option defaults of the
// driver, and a run-time library name completed with the dialect, the
// double and float sizes and the optimisation goal.
void driver_option_defaults(void);
const char *runtime_library_name(const char *base);
// Whether a --float or --double value means 32 bits.
bool driver_float32(uint64_t v);
// Unless C99: a minimal-mode or --opt=local build has a 24-bit float and a
// 32-bit double.
void driver_minimal_sizes(void);
// The name macros of the chip and its alias.
void driver_name_macros(arglist_t *l);
// The size options of qvpre (tool 1) and, with cmacros, the compiler and
// size macros.
void driver_size_macros(arglist_t *l, uint32_t tool);

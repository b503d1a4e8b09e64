// The memory model of the selected chip, built by the chip module of the
// build (chip18.cpp or chip14.cpp) once the options and the chip are known:
// memory classes with their split sizes, the physical regions that the
// --rom, --ram, --serial, --checksum and --codeoffset ranges are matched
// against, and the placement options of the linker.  The chip module
// describes its classes and regions; the matching, the reservations and the
// clean-up are shared (memclass.cpp).  Spaces and classes live in
// driver_spaces until exit.
#pragma once
#include <cstdint>
#include <cstdio>
#include <initializer_list>

struct arglist_t;
struct mem_class;
struct mem_space;
struct Vector;

// Physical region kinds, in the numbering of the class table.
enum : int {
  RG_ACCESS = 1, // access RAM, or the common RAM of a banked chip
  RG_SFR = 2,
  RG_PROGRAM = 3, // the current program range
  RG_EEPROM = 4,
  RG_CONFIG = 5,
  RG_IDLOC = 6,
  RG_DATAEXT = 7,
  RG_PROGEXT = 8,
  RG_DEVID = 9,
  RG_GPR = 10,    // + bank number
  RG_ANYGPR = -1, // in a class's list: every GPR bank
};

// ---- building (chip modules) ----
// Starts a model whose program range is lo..hi (none: the requested range
// counts as program memory).
void memclass_begin(uint32_t progLo, uint32_t progHi, bool progDefined);
// The space of that name (made when missing) with these attributes.
mem_space *memclass_space(const char *name, uint32_t number, const char *desc, uint32_t unit,
                          bool data);
void memclass_addClass(mem_space *s, const char *name, uint64_t flags, uint32_t split,
                       std::initializer_list<int> kinds);
// Regions are matched in the order they are added.
void memclass_addRegion(int kind, uint32_t space, uint32_t lo, uint32_t hi);
// The classes CONFIG, IDLOC and EEDATA in their spaces, and the first
// program-space regions (configuration words, ID locations, EEPROM).
void memclass_storage(mem_space *config, mem_space *idloc, mem_space *eedata);
// Adds lo..hi of space 0 (program) or 1 (data) to the ranges of the classes
// of each matching region; error 1411 (program) or fatal 1054 (data) when no
// region matches.
void memclass_add(uint32_t space, uint32_t lo, uint32_t hi);
// Marks lo..hi used; in the program space the configuration words, the ID
// locations and the device ID stay free.
void memclass_remove(uint32_t space, uint32_t lo, uint32_t hi);
// Applies the recorded --codeoffset values (before the default memory).
void memclass_codeOffsets(void);
// Applies the recorded + and - ranges, in their order.
void memclass_replayRanges(void);
// Whether --rom (0) or --ram (1) replaced the chip's ranges.
bool memclass_cleared(uint32_t space);
// The chip's default program memory, configuration words, ID locations and
// EEPROM, unless --rom replaced them (a replaced region whose own space has
// no free memory still gets the chip's range).
void memclass_defaultProgram(mem_space *config, mem_space *idloc, mem_space *eedata);
// Adds lo..hi to a list of the named class, with its split size.
void memclass_use(const char *cls, uint32_t lo, uint32_t hi, int list);
// Removes a class from its space and from the class table.
void memclass_drop(mem_space *s, mem_class *c);
// Removes the classes without ranges, then each listed space left without a
// class (its pointer becomes null).
void memclass_finish(std::initializer_list<mem_space **> spaces);
bool memclass_finished(void);
uint32_t memclass_split(const mem_class *c);

// An absolute psect of an object: its addresses become used in every class
// of its class's space (no split).  1 when the class is known, else 0.
int reserve_absolute_psect(const char *name, const char *cls, uint32_t addr, uint32_t size);

// ---- queries ----
// The class of that name in the class table, or null.
mem_class *chip_find_class(const char *name);
// The code offset set by --codeoffset (0 by default).
uint64_t chip_code_offset(void);
// Vector layout of the start-up code: bit 0 low-priority routine, bit 1
// high-priority routine, bit 2 vector table.
extern uint32_t chip_vector_layout;

// ---- chip module steps ----
// Psect descriptions of the memory summary.
void chip_summary_classes(void);
// Placement options of the linker; run 1 pre-link, 0 final link.
void chip_linker_placement(arglist_t *l, int run);
// After the link: hides classes and spaces the summary leaves out.
void chip_hide_unused_memory(void);
// The chip-specific body of the start-up code; run 1 pre-link, 0 final.
void chip_startup_body(FILE *f, int run);
// Options placing stacks, heap and absolute text psects.
void chip_linker_text_options(arglist_t *l, int run);
// A -L library name as the linker gets it (a bare name may take a prefix).
const char *chip_linker_library_name(const char *name);
// The product tag of the linker's version argument.
extern const char *const chip_product_tag;
// Address units in one word of a word-unit space: 2 where the build's
// addresses count bytes (18-series), 1 where they count words (baseline
// and mid-range program memory). The memory summary divides by it.
extern const unsigned chip_word_units;
// Chip arguments of the hex engine (strings appended to a Vector) and of
// qvconv, for an output-format bit.
void chip_hex_args(Vector *args);
void chip_conv_args(arglist_t *l, uint64_t format);

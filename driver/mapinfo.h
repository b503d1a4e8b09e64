// The linker's map file read back into the memory model, and the reports
// printed from that model: the psect usage map, the memory class usage,
// the memory summary, the hex usage map of the hex log and the digests of
// the hex file; the summary dispatch to the screen and to summary files,
// the XML summary and the module information report.
//
// Text goes to the given stream, or with none to the message layer's raw
// output.  Lines of every file read here are read whole, of any length.
// Malformed maps give warnings (162 with the line, then 1284 to 1288 or
// 1520) and reading goes on.
#pragma once
#include <cstdint>
#include <cstdio>

struct mem_space;
struct unit_name;

// Unit names indexed by a class's unit ("unit", "bit", "byte", "word"),
// with the divisor of each (word classes are shown in words).
extern const unit_name mapinfo_units[];
uint32_t mapinfo_divisor(uint32_t unit);

void mapinfo_printf(FILE *f, const char *fmt, ...) __attribute__((format(printf, 2, 3)));
void mapinfo_setSuppressed(bool on);
// Blocks of width copies of fill, "|" between blocks; the widths end with 0.
void mapinfo_rule(FILE *f, char fill, const char *sep, ...);
void mapinfo_blankRule(FILE *f, char fill, const char *sep, ...);
// Rewinds; the first line whose text after blanks and tabs begins with
// prefix and contains text (when given); interned, or null.
const char *mapinfo_findLine(FILE *f, const char *prefix, const char *text);
unsigned mapinfo_column(const char *line, const char *word); // 0 when none
const char *mapinfo_field(const char *line, unsigned n);     // from 1; null when none

void mapinfo_read(FILE *map, mem_space **spaces);
void mapinfo_psectUsage(FILE *f, mem_space *spaces);
void mapinfo_classUsage(FILE *f, mem_space *spaces);
void mapinfo_memoryUsage(FILE *f, mem_space *spaces);
void mapinfo_hexUsage(FILE *f, FILE *log);
void mapinfo_hexSha1(FILE *f, FILE *hex);
void mapinfo_hexSha256(FILE *f, FILE *hex);
// (class, lo, hi, delta) for every unused range of the loaded CMF model.
void mapinfo_forEachUnused(void (*cb)(const char *cls, uint64_t lo, uint64_t hi, uint32_t delta));
// The program size in units recorded by the last summary ("Program space").
uint64_t mapinfo_programSize(void);

// The screen part and, with "file", "xml" or "xmlfull", the summary files
// (<stem>.pum, .mcu, .mum, .hum in the output directory and memory.xml).
// failed: a pass failed (only the psect map is printed then).
void print_summary(mem_space *spaces, uint64_t summary, bool failed);
// memory.xml (or --summarydir) from the space list; error 892 when it
// cannot be created.
void memxml_write(mem_space *spaces, uint64_t summary);
// Appends the module information to the map stream and closes it.
void module_report(FILE *map, const char *function_data_file);

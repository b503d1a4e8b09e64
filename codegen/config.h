// Configuration records and the float-constant pool.
//
// config_pragma hands the words of a configuration record to the
// configuration-bit database (one configSet per name/value pair); the
// settings stay there until configWrite writes them, in the driver's form
// (equated symbols) or the assembler's (config directives).  The float
// pool numbers floating constants: equal size, qualifiers and bit pattern
// share one entry, so -0.0 has its own and equal NaNs share one.
#pragma once
#include <cstdint>
#include <cstdio>

struct Vector;
struct cg_node;

void config_pragma(Vector *tokens);
void configSet(const char *what, const char *with);
// Step "configuration words" of the program data: form 2 is the
// assembler's directives, any other the driver's symbols.
void configWrite(FILE *out, int form);
// Names the database file for the chip when no --cfgdata= was given.
void configSelect(const char *cfgdataFile, bool disabled, const char *chipDb, const char *chipName);

uint32_t floatConstFind(const cg_node *n);
uint32_t floatConstCount(void);
double floatConstValue(uint32_t n); // entry n, from 1

// The toolchain's COFF debug file: identification, reading into the
// model, writing the model, and the dump.
//
// Layout: 20-byte file header (magic bytes 0x40 0x12), 18-byte optional
// header describing the processor, 40-byte section headers, section data,
// 16-byte line-number entries, 20-byte symbol entries, string table; all
// little-endian.  The writer emits the model's sections, labels, assembly
// source files and their lines; the symbolic-debug tree (types, blocks,
// functions, bit variables) is not written yet, as the symbolic-debug
// reader is not built.
#pragma once
#include <cstdio>

bool tcoff_identify(FILE *in);
bool tcoff_read(FILE *in, const char *name);
bool tcoff_write(FILE *out, const char *name);
bool tcoff_dump(FILE *in);

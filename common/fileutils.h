// File helpers that go with file identification: splitting argument text
// into words, and reading the records and strings of binary files.
#pragma once
#include <cstdint>
#include <cstdio>

// Splits text, or the lines of standard input when text is null, into
// words.  Returns a null-terminated array whose first word is progName (""
// when null); the array and its words are reused by the next call, so a
// caller copies what it keeps.  An over-long word is error 917.
char **read_args(const char *text, const char *progName);
// Word count of the last read_args array, the program name included.
int read_args_count(void);

// Reads one object record (16-bit little-endian body length, type 1..23,
// body of at most 512 bytes).  True when a whole valid record was read.
int getrec(FILE *f);
// Type, length and body of the record getrec read last.
unsigned getrec_type(void);
unsigned getrec_length(void);
const uint8_t *getrec_body(void);

// Bytes up to and including a zero byte (end of file also ends the string),
// interned; null when longer than 31,999 bytes.
const char *getString(FILE *f);

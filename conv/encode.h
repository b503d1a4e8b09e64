// Small encoding routines shared by the converter's readers and writers:
// byte-order accessors chosen by the big_endian setting at every call,
// hexadecimal digit parsers, and LEB128 encoders and decoders.
#pragma once
#include <cstdint>

uint8_t get8(const uint8_t *p);
uint16_t get16(const uint8_t *p);
uint32_t get32(const uint8_t *p);
uint64_t get64(const uint8_t *p);
// Each returns the pointer just past the bytes written.
uint8_t *put8(uint8_t *p, uint8_t v);
uint8_t *put16(uint8_t *p, uint16_t v);
uint8_t *put32(uint8_t *p, uint32_t v);
uint8_t *put64(uint8_t *p, uint64_t v);

// Two hexadecimal digits, high first: 0-255, or 65535 when either is not a
// digit.  Reads at most two characters and stops at a terminating NUL.
unsigned hex_byte(const char *text);
// Four digits: 0-65535; a bad first pair gives 0xFFFF00 + the second pair,
// a bad second pair stands as 65535, so a result above 65535 marks bad input.
unsigned hex_word(const char *text);

// LEB128: the writers advance *p and return the bytes written; the
// readers advance *p past one value.
unsigned put_uleb(uint8_t **p, uint64_t v);
unsigned put_sleb(uint8_t **p, int64_t v);
uint64_t get_uleb(const uint8_t **p);
int64_t get_sleb(const uint8_t **p);

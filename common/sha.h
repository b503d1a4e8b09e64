// Message digests: SHA-1 and SHA-256 over buffers, streams and named
// files, and their lower-case hexadecimal text.
#pragma once
#include <cstdint>
#include <cstdio>

struct Sha256Context {
  uint8_t block[64]; // bytes of the block being filled
  uint32_t used;     // bytes now in block
  uint64_t bits;     // message bits in completed blocks
  uint32_t h[8];     // hash words
};

struct Sha1Context {
  uint8_t block[64];
  uint32_t used;
  uint64_t bits;
  uint32_t h[5];
};

void sha1_init(Sha1Context *ctx);
void sha1_update(Sha1Context *ctx, const void *data, size_t len);
void sha1_final(Sha1Context *ctx, uint8_t out[20]);

void sha256_init(Sha256Context *ctx);
void sha256_update(Sha256Context *ctx, const void *data, size_t len);
void sha256_final(Sha256Context *ctx, uint8_t out[32]);

// New digest (caller frees) of everything readable from the stream's
// descriptor from its current position.
uint8_t *sha1_stream(FILE *fp);
uint8_t *sha256_stream(FILE *fp);

// Digest of a named file; a file that cannot be opened is fatal.
uint8_t *sha1_file(const char *name);
uint8_t *sha256_file(const char *name);
const char *sha1_fileHex(const char *name);
const char *sha256_fileHex(const char *name);

// Interned lower-case hexadecimal text of a digest.
const char *sha1_hex(const uint8_t digest[20]);
const char *sha256_hex(const uint8_t digest[32]);

// New digest from 40 or 64 hexadecimal digits (either case); null when
// the text is not exactly that many digits.
uint8_t *sha1_unhex(const char *text);
uint8_t *sha256_unhex(const char *text);

// True when the file exists and its SHA-256 text equals the expected one.
bool sha256_fileMatches(const char *expected, const char *name);

// "!! " and the formatted text on standard error, then exit status 1.
[[noreturn]] void fatal_cannot_open(const char *fmt, ...) __attribute__((format(printf, 1, 2)));

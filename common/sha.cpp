// SHA-1 and SHA-256 as FIPS 180-4 defines them. Both share one block
// buffer discipline: bytes gather in a 64-byte block, each full block is
// compressed at once, and the final step appends 0x80, zeros and the
// 64-bit big-endian bit length.
#include "sha.h"

#include <cerrno>
#include <cstdarg>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

#include "alert.h"
#include "osdep.h"
#include "strcache.h"

// Hashes byte strings with SHA-1 or SHA-256 and turns digests into hexadecimal text and back. A
// caller runs init, then updates, then final on one context; the update and padding templates do
// the buffering for both digests and take the block function as a template argument, so only the
// compression differs. The stream functions run that sequence over a descriptor, the file
// functions open and close a file around them, and the hex functions intern the text. Final leaves
// the context used up, so it needs init before another message. Digests returned by pointer come
// from xmalloc and belong to the caller.
static inline uint32_t rotl(uint32_t x, int n) {
  return (x << n) | (x >> (32 - n));
}
// Needs n from 1 to 31, as rotl does: with n of 0 the other shift would be by 32, which is
// undefined for a 32-bit value. For example, rotr(1, 7) is 1 << 25.
static inline uint32_t rotr(uint32_t x, int n) {
  return (x >> n) | (x << (32 - n));
}

// The casts come before the shifts because a byte promotes to int, and a top byte of 0x80 or more
// shifted by 24 would not fit one.
static uint32_t load_be32(const uint8_t *p) {
  return (uint32_t)p[0] << 24 | (uint32_t)p[1] << 16 | (uint32_t)p[2] << 8 | p[3];
}

static void store_be32(uint8_t *p, uint32_t v) {
  p[0] = (uint8_t)(v >> 24);
  p[1] = (uint8_t)(v >> 16);
  p[2] = (uint8_t)(v >> 8);
  p[3] = (uint8_t)v;
}

// ---- SHA-1 ----------------------------------------------------------

static void sha1_block(Sha1Context *ctx, const uint8_t *blk) {
  uint32_t w[80];
  for (int i = 0; i < 16; i++)
    w[i] = load_be32(blk + 4 * i);
  for (int i = 16; i < 80; i++)
    w[i] = rotl(w[i - 3] ^ w[i - 8] ^ w[i - 14] ^ w[i - 16], 1);
  uint32_t a = ctx->h[0], b = ctx->h[1], c = ctx->h[2], d = ctx->h[3], e = ctx->h[4];
  for (int i = 0; i < 80; i++) {
    uint32_t f, k;
    if (i < 20) {
      f = (b & c) | (~b & d);
      k = 0x5a827999;
    } else if (i < 40) {
      f = b ^ c ^ d;
      k = 0x6ed9eba1;
    } else if (i < 60) {
      f = (b & c) | (b & d) | (c & d);
      k = 0x8f1bbcdc;
    } else {
      f = b ^ c ^ d;
      k = 0xca62c1d6;
    }
    // t needs the old values of all five words, so it is computed before they move. The moves then
    // run from e back to a, so that each word takes its neighbour's value before that is
    // overwritten.
    uint32_t t = rotl(a, 5) + f + e + k + w[i];
    e = d;
    d = c;
    c = rotl(b, 30);
    b = a;
    a = t;
  }
  // The words from before the block are added in, modulo 2^32, which chains each block to all
  // those before it.
  ctx->h[0] += a;
  ctx->h[1] += b;
  ctx->h[2] += c;
  ctx->h[3] += d;
  ctx->h[4] += e;
  // Only whole blocks are counted here; sha_pad adds the bytes still waiting in the buffer.
  ctx->bits += 512;
}

void sha1_init(Sha1Context *ctx) {
  memset(ctx, 0, sizeof *ctx);
  ctx->h[0] = 0x67452301;
  ctx->h[1] = 0xefcdab89;
  ctx->h[2] = 0x98badcfe;
  ctx->h[3] = 0x10325476;
  ctx->h[4] = 0xc3d2e1f0;
}

// Block filling shared by both digests: bytes gather in the block, and
// each full block is compressed at once.
template <typename Ctx, void (*Block)(Ctx *, const uint8_t *)>
static void sha_update(Ctx *ctx, const void *data, size_t len) {
  const uint8_t *p = (const uint8_t *)data;
  while (len > 0) {
    // Takes what fits in the block or what is left, whichever is less. With used at 60 and len at
    // 10, the first pass copies 4 bytes and compresses, and the second leaves 6 in the buffer.
    size_t n = 64 - ctx->used;
    if (n > len) n = len;
    memcpy(ctx->block + ctx->used, p, n);
    ctx->used += (uint32_t)n;
    p += n;
    len -= n;
    // Emptying a full block at once keeps used below 64 between calls, and sha_pad relies on that
    // to have room for its 0x80 byte.
    if (ctx->used == 64) {
      Block(ctx, ctx->block);
      ctx->used = 0;
    }
  }
}

void sha1_update(Sha1Context *ctx, const void *data, size_t len) {
  sha_update<Sha1Context, sha1_block>(ctx, data, len);
}

// Padding shared by both digests: the message length is the bits of the
// completed blocks plus those still in the buffer.
template <typename Ctx, void (*Block)(Ctx *, const uint8_t *)> static void sha_pad(Ctx *ctx) {
  // Taken before any padding, because the 0x80 byte changes used and Block adds 512 to bits. A
  // 3-byte message gives 0 + 3 * 8 = 24.
  uint64_t total = ctx->bits + (uint64_t)ctx->used * 8;
  ctx->block[ctx->used++] = 0x80;
  // The length needs the last 8 bytes of a block. A 55-byte message has used at 56 here and fits
  // in one block; a 56-byte one has 57, so this block is filled with zeros and the length goes
  // into another.
  if (ctx->used > 56) {
    memset(ctx->block + ctx->used, 0, 64 - ctx->used);
    Block(ctx, ctx->block);
    ctx->used = 0;
  }
  memset(ctx->block + ctx->used, 0, 56 - ctx->used);
  // Writes the highest byte first: i = 0 shifts by 56 and i = 7 by 0, so a total of 24 bits ends
  // in the byte 0x18.
  for (int i = 0; i < 8; i++)
    ctx->block[56 + i] = (uint8_t)(total >> (56 - 8 * i));
  Block(ctx, ctx->block);
  ctx->used = 0;
}

void sha1_final(Sha1Context *ctx, uint8_t out[20]) {
  sha_pad<Sha1Context, sha1_block>(ctx);
  for (int i = 0; i < 5; i++)
    store_be32(out + 4 * i, ctx->h[i]);
}

// ---- SHA-256 --------------------------------------------------------

static const uint32_t sha256_k[64] = {
    0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4, 0xab1c5ed5,
    0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe, 0x9bdc06a7, 0xc19bf174,
    0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc, 0x2de92c6f, 0x4a7484aa, 0x5cb0a9dc, 0x76f988da,
    0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7, 0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967,
    0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13, 0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85,
    0xa2bfe8a1, 0xa81a664b, 0xc24b8b70, 0xc76c51a3, 0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070,
    0x19a4c116, 0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3,
    0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7, 0xc67178f2};

static void sha256_block(Sha256Context *ctx, const uint8_t *blk) {
  uint32_t w[64];
  for (int i = 0; i < 16; i++)
    w[i] = load_be32(blk + 4 * i);
  // Extends the 16 message words to 64. The last shift in s0 and s1 is a plain shift, not a
  // rotation, so its low bits drop out.
  for (int i = 16; i < 64; i++) {
    uint32_t s0 = rotr(w[i - 15], 7) ^ rotr(w[i - 15], 18) ^ (w[i - 15] >> 3);
    uint32_t s1 = rotr(w[i - 2], 17) ^ rotr(w[i - 2], 19) ^ (w[i - 2] >> 10);
    w[i] = w[i - 16] + s0 + w[i - 7] + s1;
  }
  uint32_t a = ctx->h[0], b = ctx->h[1], c = ctx->h[2], d = ctx->h[3];
  uint32_t e = ctx->h[4], f = ctx->h[5], g = ctx->h[6], h = ctx->h[7];
  for (int i = 0; i < 64; i++) {
    uint32_t S1 = rotr(e, 6) ^ rotr(e, 11) ^ rotr(e, 25);
    uint32_t ch = (e & f) ^ (~e & g);
    uint32_t t1 = h + S1 + ch + sha256_k[i] + w[i];
    uint32_t S0 = rotr(a, 2) ^ rotr(a, 13) ^ rotr(a, 22);
    uint32_t maj = (a & b) ^ (a & c) ^ (b & c);
    uint32_t t2 = S0 + maj;
    h = g;
    g = f;
    f = e;
    // As in SHA-1, the order matters: t1 and t2 already hold what they need of the old words, and
    // d must be read here before the next line replaces it.
    e = d + t1;
    d = c;
    c = b;
    b = a;
    a = t1 + t2;
  }
  ctx->h[0] += a;
  ctx->h[1] += b;
  ctx->h[2] += c;
  ctx->h[3] += d;
  ctx->h[4] += e;
  ctx->h[5] += f;
  ctx->h[6] += g;
  ctx->h[7] += h;
  ctx->bits += 512;
}

void sha256_init(Sha256Context *ctx) {
  static const uint32_t iv[8] = {0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a,
                                 0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19};
  // Also sets used and bits to 0, the state of an empty message.
  memset(ctx, 0, sizeof *ctx);
  memcpy(ctx->h, iv, sizeof iv);
}

void sha256_update(Sha256Context *ctx, const void *data, size_t len) {
  sha_update<Sha256Context, sha256_block>(ctx, data, len);
}

void sha256_final(Sha256Context *ctx, uint8_t out[32]) {
  sha_pad<Sha256Context, sha256_block>(ctx);
  for (int i = 0; i < 8; i++)
    store_be32(out + 4 * i, ctx->h[i]);
}

// ---- streams and files ------------------------------------------------

enum { SHA_PIECE = 16384 };

// Reads the descriptor behind the stream in fixed pieces; a read error
// ends the input as the end of the file does.
template <typename Ctx, void (*Update)(Ctx *, const void *, size_t)>
static void sha_feed(Ctx *ctx, FILE *fp) {
  // Static, so calls for the same digest share one buffer and must not overlap, for instance on
  // two threads.
  static uint8_t piece[SHA_PIECE];
  // Reading the descriptor goes past the stream's own buffer, so bytes that stdio has already read
  // ahead are not hashed.
  int fd = fileno(fp);
  for (;;) {
    ssize_t n = read(fd, piece, sizeof piece);
    // A read interrupted by a signal before it got data is tried again rather than taken as the
    // end.
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    Update(ctx, piece, (size_t)n);
  }
}

uint8_t *sha1_stream(FILE *fp) {
  Sha1Context ctx;
  sha1_init(&ctx);
  sha_feed<Sha1Context, sha1_update>(&ctx, fp);
  uint8_t *out = (uint8_t *)xmalloc(20);
  sha1_final(&ctx, out);
  return out;
}

uint8_t *sha256_stream(FILE *fp) {
  Sha256Context ctx;
  sha256_init(&ctx);
  sha_feed<Sha256Context, sha256_update>(&ctx, fp);
  uint8_t *out = (uint8_t *)xmalloc(32);
  sha256_final(&ctx, out);
  return out;
}

static FILE *sha_open(const char *name) {
  FILE *fp = name ? fopen(name, "rb") : nullptr;
  // A null name takes the same path as a failed open and is shown as empty text. The call does not
  // return, so callers get a stream that is never null.
  if (!fp) fatal_cannot_open("Cannot open file \"%s\"", name ? name : "");
  return fp;
}

uint8_t *sha1_file(const char *name) {
  FILE *fp = sha_open(name);
  uint8_t *d = sha1_stream(fp);
  fclose(fp);
  return d;
}

uint8_t *sha256_file(const char *name) {
  FILE *fp = sha_open(name);
  uint8_t *d = sha256_stream(fp);
  fclose(fp);
  return d;
}

static const char *sha_hex(const uint8_t *d, int n) {
  static const char digits[] = "0123456789abcdef";
  // Sized for the longer digest: 2 * 32 digits and the terminator. A larger n would overrun it.
  char text[65];
  for (int i = 0; i < n; i++) {
    // The high four bits come first, so byte 0xa5 becomes "a5".
    text[2 * i] = digits[d[i] >> 4];
    text[2 * i + 1] = digits[d[i] & 15];
  }
  text[2 * n] = 0;
  // Interning gives the caller a pointer that outlives this local array, and callers must not free
  // it.
  return cache_string(text);
}

const char *sha1_hex(const uint8_t digest[20]) {
  return sha_hex(digest, 20);
}
const char *sha256_hex(const uint8_t digest[32]) {
  return sha_hex(digest, 32);
}

const char *sha1_fileHex(const char *name) {
  uint8_t *d = sha1_file(name);
  const char *s = sha1_hex(d);
  // The text is held by the string cache, so the binary digest can go.
  free(d);
  return s;
}

const char *sha256_fileHex(const char *name) {
  uint8_t *d = sha256_file(name);
  const char *s = sha256_hex(d);
  free(d);
  return s;
}

// Gives 0 to 15, or -1 for a character that is not a hexadecimal digit, which sha_unhex tests for
// before it combines the digits.
static int hexval(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The text must be exactly 2n digits: a short or non-hexadecimal text
// would otherwise give a digest that matches nothing by accident.
static uint8_t *sha_unhex(const char *text, int n) {
  if (!text || strlen(text) != (size_t)(2 * n)) return nullptr;
  uint8_t *d = (uint8_t *)xmalloc((uint32_t)n);
  for (int i = 0; i < n; i++) {
    int hi = hexval(text[2 * i]), lo = hexval(text[2 * i + 1]);
    if (hi < 0 || lo < 0) {
      free(d);
      return nullptr;
    }
    // Reverses sha_hex: 'a' and '5' give 10 << 4 | 5, which is 0xa5.
    d[i] = (uint8_t)(hi << 4 | lo);
  }
  return d;
}

uint8_t *sha1_unhex(const char *text) {
  return sha_unhex(text, 20);
}
uint8_t *sha256_unhex(const char *text) {
  return sha_unhex(text, 32);
}

bool sha256_fileMatches(const char *expected, const char *name) {
  // Testing for the file first makes a missing one a plain false; without it sha_open would end
  // the program. A file that exists but cannot be opened is still fatal.
  if (!expected || !name || !osdep_exists(name)) return false;
  // The comparison is exact and the computed text is lower case, so an expected digest in
  // upper-case letters does not match.
  return strcmp(sha256_fileHex(name), expected) == 0;
}

void fatal_cannot_open(const char *fmt, ...) {
  va_list ap;
  va_start(ap, fmt);
  fputs("!! ", stderr);
  vfprintf(stderr, fmt, ap);
  fputc('\n', stderr);
  va_end(ap);
  // The function is declared noreturn, so cleanup must end the process.
  cleanup(1);
}

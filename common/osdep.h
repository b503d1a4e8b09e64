// Host services: fatal signals, the executable's own path, temp files and
// directories removed at exit, path strings, file tests, child processes,
// host facts, the toolchain's quicksort and binary search, 32-bit character
// strings, and fixed-width binary readers and writers.  Strings returned
// are the caller's (allocated with xmalloc) unless said otherwise.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstdio>

struct Vector;

// ---- signals ----
void osdep_installSignals(void);
void osdep_signalHandler(int sig);

// ---- process and host facts ----
char *osdep_exePath(void);
char *osdep_getcwd(void);
int osdep_setenv(const char *name, const char *value);
int64_t osdep_time(int64_t *out);
uint32_t osdep_numCores(int useEnv);
char *osdep_hostname(void);
uint32_t osdep_hostId(void);
const char *osdep_osName(void);
uint32_t osdep_maxCmdLine(void);

// Bit of a host code whose paths use a backslash separator.
#define OSDEP_HOST_BACKSLASH 0x10000u

// ---- temp files and directories ----
char *osdep_tempFile(void);
char *osdep_tempFileSuffix(const char *suffix);
char *osdep_tempDir(void);
// Registers a file that this program created itself (exclusively) for
// removal at exit.
void osdep_registerTempFile(const char *path);
// Registers a directory that this program created itself (mkdtemp) for
// removal, with everything below it, at exit and on a fatal signal.
void osdep_registerTempDir(const char *path);
void osdep_keepTemps(int keep);
void osdep_removeTemps(void);
// The same removal with system calls only, for a program's own signal
// handler (which then ends the program itself).
void osdep_removeTempsFromHandler(void);
int osdep_removeTree(const char *dir);

// ---- paths ----
char *osdep_pathJoin(const char *dir, const char *name);
char *osdep_pathJoinHost(uint32_t host, const char *dir, const char *name);
char *osdep_pathNormalise(const char *path);
char *osdep_fullPath(const char *path);
char *osdep_absPath(const char *path);
int osdep_isAbsPath(const char *path);
const char *osdep_basename(const char *path); // points into path
char *osdep_basenameDup(const char *path);
char *osdep_basenameNoExt(const char *path);   // "a/b.c" -> "b."
char *osdep_basenameBare(const char *path);    // "a/b.c" -> "b"
const char *osdep_extension(const char *path); // points into path, or ""
char *osdep_dirname(const char *path);

// ---- files and directories ----
int osdep_exists(const char *path);
int osdep_isDir(const char *path);
int osdep_isReadable(const char *path);
int osdep_mkdirs(const char *path);

// ---- strings ----
char *osdep_strlower(char *s);
char *osdep_strupper(char *s);
typedef int32_t osdep_wchar;
osdep_wchar *osdep_wstrcpy(osdep_wchar *dst, const osdep_wchar *src);
osdep_wchar *osdep_wstrdup(const osdep_wchar *s);
size_t osdep_wstrlen(const osdep_wchar *s);
int osdep_wstrcmp(const osdep_wchar *a, const osdep_wchar *b);
osdep_wchar *osdep_wstrlower(osdep_wchar *s);

// ---- sorting and searching ----
void osdep_qsort(void *base, size_t count, size_t size, int (*compare)(const void *, const void *));
void *osdep_bsearch(const void *key, const void *base, size_t count, size_t size,
                    int (*compare)(const void *key, const void *elem, size_t index));

// ---- processes ----
// Status of a child that died from signal sig (after the "<path>: signal N"
// line), as a shell reports it: non-zero, so that passing it on as a
// program's own exit status still says failure; -1 is kept for a program
// that could not be started.
#define OSDEP_SPAWN_SIGNALLED(sig) (128 + (sig))
int osdep_spawn(const char *path, char *const argv[]);
// Runs args[0] with the argument vector args (never through a shell), waits
// for it, and returns its captured standard output as a stream to read,
// or null when it could not be started.  The child's standard error is
// not captured: it stays this program's.  Takes ownership of args and
// destroys it (not its strings), also on failure.  osdep_pclose gives the
// child's status with the osdep_spawn convention (OSDEP_SPAWN_SIGNALLED(n)
// after the "<path>: signal N" line on standard error).
FILE *osdep_popen_vecCommand(Vector *args);
// The same with the arguments as a null-terminated list after path.
FILE *osdep_popen(const char *path, ...);
// Closes a stream of osdep_popen*: the child's status, or -1 for any other
// stream.
int osdep_pclose(FILE *f);

// ---- binary streams ----
int osdep_readU8(FILE *f, uint8_t *v);
int osdep_readLEU16(FILE *f, uint16_t *v);
int osdep_readBEU16(FILE *f, uint16_t *v);
int osdep_readLEU32(FILE *f, uint32_t *v);
int osdep_readBEU32(FILE *f, uint32_t *v);
int osdep_readLEU64(FILE *f, uint64_t *v);
int osdep_readBEU64(FILE *f, uint64_t *v);
int osdep_writeU8(FILE *f, uint8_t v);
int osdep_writeLEU16(FILE *f, uint16_t v);
int osdep_writeBEU16(FILE *f, uint16_t v);
int osdep_writeLEU32(FILE *f, uint32_t v);
int osdep_writeBEU32(FILE *f, uint32_t v);
int osdep_writeLEU64(FILE *f, uint64_t v);
int osdep_writeBEU64(FILE *f, uint64_t v);

// Output files that appear whole or not at all: the writer fills a temp
// file beside the target and renames it over the target only once every
// byte was written and the file closed cleanly, so a failed run never
// leaves a half-written file where a good one stood.
#pragma once
#include <cstdio>

struct OutFile {
  FILE *fp;   // the temp file being written
  char *path; // the target
  char *tmp;  // the temp file's name, in the target's directory; null
              // when the target is written directly
};

// A new temp file for path, opened with mode ("w", "wb", "w+" or "w+b");
// null (errno set) when it cannot be made. A target that is a symbolic
// link is replaced at the file it names, so the link stays. A target that
// exists but is no regular file (a device such as /dev/null, a pipe) is
// opened and written directly: renaming over it would replace it.
OutFile *outfile_open(const char *path, const char *mode);

// Closes the temp file and renames it over the target; false (the temp
// file removed, the target untouched) when a write, the close or the
// rename failed. Frees the OutFile either way.
bool outfile_commit(OutFile *of);

// Closes and removes the temp file; the target stays as it was.
void outfile_abandon(OutFile *of);

// ---- outputs that would replace an input ----
// True when paths a and b name one file: by device and inode when both
// exist (so links, "./" and relative spellings match), else by their
// resolved absolute paths.
bool outfile_sameFile(const char *a, const char *b);

// Every program calls this for each output it will write, before any
// output is opened: when out names the same file as one of the count
// inputs, fatal 398 ("output file can't be also an input file") is
// reported with out as its location and the program ends (exit 1), the
// input untouched. Null entries and null out are skipped.
void outfile_checkInputs(const char *out, const char *const *inputs, size_t count);

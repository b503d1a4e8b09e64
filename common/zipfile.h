// Small adapter over the zip library for the debug package: start a zip on
// a new file or from an existing package, add a file from disk with a
// comment at compression level 6, finalise and close.
#pragma once

struct ZipFile;

// Begins a new, empty package at path (replacing nothing: the caller removes
// an old one first).  Null on failure.
ZipFile *zipfile_create(const char *path);
// Opens an existing package for appending.  Null when it cannot be read.
ZipFile *zipfile_openAppend(const char *path);
// Adds the file src under name, with a comment (may be null).  0 on failure.
int zipfile_addFile(ZipFile *z, const char *name, const char *src, const char *comment);
// Writes the archive out and frees z.  0 on failure (z is freed all the same).
int zipfile_close(ZipFile *z);
// Frees z without writing anything.
void zipfile_discard(ZipFile *z);

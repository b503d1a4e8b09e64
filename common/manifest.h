// Hash lists and package manifests: the SHA-256 digest of every file
// below a directory, as lines "<digest> *<name>" (the format of
// sha256sum in binary mode) or as an XML package manifest with a time
// stamp; and the checks of files against them.
#pragma once
#include <cstdint>

#include "vector.h"

struct ManifestEntry {
  const char *name; // interned path
  const char *hash; // interned 64-digit SHA-256 text
};

// Appends one new ManifestEntry per regular file below dir (a link to one
// counts as that file), named prefix joined to the path below dir with the
// host's separator. Named pipes, devices and sockets are passed over, so
// that the walk never blocks on one. Symbolic links to directories are not
// followed, so a link loop cannot trap the walk.
void process_dir(uint32_t host, Vector *files, const char *dir, const char *prefix);

// Writes the hash list of the files below dir (each named dir joined to its
// path below dir) to output, whole or not at all; false when it cannot be
// written. The tree is walked before output is opened, so the output's
// temporary file never shows in the list.
bool manifest_write(uint32_t host, const char *dir, const char *output);
// The same, leaving out the file exclude names (matched as a file, so any
// spelling of its path or a link to it is left out; null or a missing file
// leaves out nothing): a list written inside the tree it lists does not
// list its own earlier copy.
bool manifest_writeExcluding(uint32_t host, const char *dir, const char *output,
                             const char *exclude);
bool manifest_writeDefault(const char *dir, const char *output);
// New vector of ManifestEntry (each freed with free), or null.
Vector *manifest_read(const char *file, const char *base);
bool manifest_checkList(const char *dir, const char *file);

// extra: XmlAttribute * given to the content element after datestamp;
// they are copied, the caller keeps its own.
void manifest_writeXml(uint32_t host, const char *dir, const char *outdir, Vector *extra);
void manifest_writeXmlDefault(const char *dir, const char *outdir, Vector *extra);
const char *manifest_fileName(void);
int manifest_compareDatestamps(const void *a, const void *b);
bool manifest_verify(Vector *entries);
bool manifest_checkInstall(const char *instdir, const char *manifestDir);

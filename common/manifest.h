// Hash lists and package manifests: the SHA-256 digest of every file
// below a directory, as lines "<digest> *<name>" (the format of
// sha256sum in binary mode) or as an XML package manifest with a time
// stamp; and the checks of files against them.
#pragma once
#include <cstdint>

#include "vector.h"

struct ManifestEntry {
  const char *name;   // interned path
  const char *hash;   // interned 64-digit SHA-256 text
};

// Appends one new ManifestEntry per file below dir, named prefix joined
// to the path below dir with the host's separator. Symbolic links to
// directories are not followed, so a link loop cannot trap the walk.
void process_dir(uint32_t host, Vector *files, const char *dir, const char *prefix);

bool manifest_write(uint32_t host, const char *dir, const char *output);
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

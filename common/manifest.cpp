// Hash lists and package manifests.
#include "manifest.h"

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include "adt.h"
#include "alert.h"
#include "hash.h"
#include "osdep.h"
#include "outfile.h"
#include "sha.h"
#include "strcache.h"
#include "xml.h"

static char manifest_sep(uint32_t host) {
  return host & OSDEP_HOST_BACKSLASH ? '\\' : '/';
}

// p and n joined by one separator: a trailing one of p and a leading one
// of n are dropped.
static const char *manifest_join(const char *p, const char *n, char sep) {
  if (!p || !*p) return cache_string(n);
  size_t pl = strlen(p);
  if (p[pl - 1] == sep) pl--;
  if (*n == sep) n++;
  return cache_sprintf("%.*s%c%s", (int)pl, p, sep, n);
}

static ManifestEntry *manifest_entry(const char *name, const char *hash) {
  ManifestEntry *e = (ManifestEntry *)xmalloc(sizeof *e);
  e->name = name;
  e->hash = hash;
  return e;
}

// A file left out of a walk, by identity, so that any spelling of its
// path (and any link to it) matches.
struct ManifestSkip {
  bool any;
  dev_t dev;
  ino_t ino;
};

static ManifestSkip manifest_skipOf(const char *path) {
  struct stat st;
  ManifestSkip k = {};
  if (path && stat(path, &st) == 0) k = {true, st.st_dev, st.st_ino};
  return k;
}

// Only regular files are hashed: a named pipe, device or socket could
// block the walk or change under it, and is no installed content.
static void manifest_walk(uint32_t host, Vector *files, const char *dir, const char *prefix,
                          const ManifestSkip *skip) {
  DIR *d = opendir(dir);
  if (!d) return;
  char sep = manifest_sep(host);
  struct dirent *de;
  while ((de = readdir(d)) != nullptr) {
    if (strcmp(de->d_name, ".") == 0 || strcmp(de->d_name, "..") == 0) continue;
    const char *path = manifest_join(dir, de->d_name, '/');
    const char *name = manifest_join(prefix, de->d_name, sep);
    struct stat st;
    if (lstat(path, &st) != 0) continue;
    if (S_ISDIR(st.st_mode)) {
      manifest_walk(host, files, path, name, skip);
      continue;
    }
    // A link to a directory is left alone; a link to a file is hashed
    // as that file.
    if (S_ISLNK(st.st_mode) && stat(path, &st) != 0) continue;
    if (!S_ISREG(st.st_mode)) continue;
    if (skip->any && st.st_dev == skip->dev && st.st_ino == skip->ino) continue;
    vec_add(files, manifest_entry(name, sha256_fileHex(path)));
  }
  closedir(d);
}

void process_dir(uint32_t host, Vector *files, const char *dir, const char *prefix) {
  ADT_ASSERT(files != NULL);
  ADT_ASSERT(dir != NULL);
  ManifestSkip none = {};
  manifest_walk(host, files, dir, prefix, &none);
}

static void manifest_freeEntries(Vector *v) {
  for (uint32_t i = 0; i < vec_size(v); i++)
    free(vec_elementAt(v, i));
  vec_destroy(v);
}

bool manifest_writeExcluding(uint32_t host, const char *dir, const char *output,
                             const char *exclude) {
  // The tree is walked before the output's temp file exists beside it.
  ManifestSkip skip = manifest_skipOf(exclude);
  Vector *v = vec_newDefault();
  manifest_walk(host, v, dir, dir, &skip);
  OutFile *out = outfile_open(output, "w");
  if (out) {
    for (uint32_t i = 0; i < vec_size(v); i++) {
      ManifestEntry *e = (ManifestEntry *)vec_elementAt(v, i);
      fprintf(out->fp, "%s *%s\n", e->hash, e->name);
    }
  }
  manifest_freeEntries(v);
  return out && outfile_commit(out);
}

bool manifest_write(uint32_t host, const char *dir, const char *output) {
  return manifest_writeExcluding(host, dir, output, nullptr);
}

bool manifest_writeDefault(const char *dir, const char *output) {
  return manifest_write(osdep_hostId(), dir, output);
}

Vector *manifest_read(const char *file, const char *base) {
  FILE *fp = file ? fopen(file, "r") : nullptr;
  if (!fp) return nullptr;
  Vector *v = vec_newDefault();
  const char *line;
  bool ok = true;
  while (ok && (line = cache_getLine(fp)) != nullptr) {
    const char *blank = strchr(line, ' ');
    if (!blank) {
      ok = false;
      break;
    }
    const char *hash = cache_strn(line, (uint32_t)(blank - line));
    const char *name = cache_trim(blank + 1);
    if (*name == '*') name = cache_string(name + 1);
    if (base) name = cache_pathJoin(base, name);
    vec_add(v, manifest_entry(name, hash));
  }
  fclose(fp);
  if (!ok || vec_size(v) == 0) {
    manifest_freeEntries(v);
    return nullptr;
  }
  return v;
}

// Runs check with the working directory changed to dir (when given) and
// changes back afterwards; false when the change fails.
static bool manifest_inDir(const char *dir, bool (*check)(Vector *), Vector *v) {
  char *cwd = nullptr;
  if (dir) {
    cwd = osdep_getcwd();
    if (!cwd || chdir(dir) != 0) {
      free(cwd);
      return false;
    }
  }
  bool ok = check(v);
  if (cwd) {
    if (chdir(cwd) != 0) ok = false;
    free(cwd);
  }
  return ok;
}

// Stops at the first entry that fails.
static bool manifest_checkEntries(Vector *v) {
  for (uint32_t i = 0; i < vec_size(v); i++) {
    ManifestEntry *e = (ManifestEntry *)vec_elementAt(v, i);
    if (!sha256_fileMatches(e->hash, e->name)) return false;
  }
  return true;
}

bool manifest_checkList(const char *dir, const char *file) {
  Vector *v = manifest_read(file, nullptr);
  if (!v) return false;
  bool ok = manifest_inDir(dir, manifest_checkEntries, v);
  manifest_freeEntries(v);
  return ok;
}

static XmlElement *xml_child(XmlElement *parent, const char *name) {
  XmlElement *e = uxml_newElement(name);
  uxml_addChild(parent, e);
  return e;
}

static void xml_attr(XmlElement *e, const char *name, const char *value) {
  XmlAttribute *a = uxml_newAttr(name);
  uxml_setAttrValue(a, value);
  uxml_addAttr(e, a);
}

static const char *manifest_nameAt(long t) {
  return cache_sprintf("qip%ld.xml", t);
}

const char *manifest_fileName(void) {
  return manifest_nameAt((long)time(nullptr));
}

void manifest_writeXml(uint32_t host, const char *dir, const char *outdir, Vector *extra) {
  long now = (long)time(nullptr);
  Vector *v = vec_newDefault();
  process_dir(host, v, dir, dir);
  XmlElement *root = uxml_newElement("package");
  XmlElement *content = xml_child(root, "content");
  xml_attr(content, "datestamp", cache_sprintf("%ld", now));
  for (uint32_t i = 0; i < vec_size(extra); i++) {
    XmlAttribute *a = (XmlAttribute *)vec_elementAt(extra, i);
    xml_attr(content, uxml_getAttrName(a), uxml_getAttrValue(a));
  }
  for (uint32_t i = 0; i < vec_size(v); i++) {
    ManifestEntry *e = (ManifestEntry *)vec_elementAt(v, i);
    XmlElement *f = xml_child(content, "file");
    xml_attr(f, "name", e->name);
    uxml_setText(xml_child(f, "hash"), e->hash);
  }
  manifest_freeEntries(v);
  const char *path = cache_pathJoin(outdir, manifest_nameAt(now));
  OutFile *out = outfile_open(path, "w+");
  bool ok = out && uxml_write(root, out->fp);
  uxml_freeTree(root);
  if (out && !ok) outfile_abandon(out);
  if (!ok || !outfile_commit(out)) fatal_cannot_open("Cannot open file \"%s\"", path);
}

void manifest_writeXmlDefault(const char *dir, const char *outdir, Vector *extra) {
  manifest_writeXml(osdep_hostId(), dir, outdir, extra);
}

// The datestamp of a manifest: that of the root's first content child;
// -1 without one, or when it carries no datestamp.
static long manifest_datestamp(const XmlElement *root) {
  const XmlElement *content = uxml_findChild(root, "content");
  const XmlAttribute *a = content ? uxml_findAttr(content, "datestamp") : nullptr;
  return a ? strtol(uxml_getAttrValue(a), nullptr, 10) : -1;
}

int manifest_compareDatestamps(const void *a, const void *b) {
  long da = manifest_datestamp(*(XmlElement *const *)a);
  long db = manifest_datestamp(*(XmlElement *const *)b);
  return da > db ? -1 : da < db ? 1 : 0;
}

// The entries of one manifest, or null when it is not made only of
// content, file (with a name) and hash elements.
static Vector *manifest_entries(const XmlElement *root) {
  Vector *v = vec_newDefault();
  for (uint32_t i = 0; i < vec_size(root->children); i++) {
    XmlElement *content = (XmlElement *)vec_elementAt(root->children, i);
    if (strcmp(content->name, "content") != 0) goto bad;
    for (uint32_t j = 0; j < vec_size(content->children); j++) {
      XmlElement *file = (XmlElement *)vec_elementAt(content->children, j);
      XmlAttribute *name = uxml_findAttr(file, "name");
      if (strcmp(file->name, "file") != 0 || !name) goto bad;
      for (uint32_t k = 0; k < vec_size(file->children); k++) {
        XmlElement *hash = (XmlElement *)vec_elementAt(file->children, k);
        if (strcmp(hash->name, "hash") != 0) goto bad;
        vec_add(v, manifest_entry(cache_string(name->value), cache_string(hash->text)));
      }
    }
  }
  return v;
bad:
  manifest_freeEntries(v);
  return nullptr;
}

// Every entry is examined, so that each file is checked even after a
// mismatch.
bool manifest_verify(Vector *entries) {
  if (!entries) return false;
  bool ok = true;
  for (uint32_t i = 0; i < vec_size(entries); i++) {
    ManifestEntry *e = (ManifestEntry *)vec_elementAt(entries, i);
    if (!e->name || !*e->name || !osdep_exists(e->name) || !sha256_fileMatches(e->hash, e->name))
      ok = false;
  }
  return ok;
}

static bool manifest_isManifestName(const char *n) {
  size_t len = strlen(n);
  return len >= 6 && strncasecmp(n, "qip", 3) == 0 && strcasecmp(n + len - 3, "xml") == 0;
}

bool manifest_checkInstall(const char *instdir, const char *manifestDir) {
  Vector *trees = vec_newDefault();
  DIR *d = manifestDir ? opendir(manifestDir) : nullptr;
  if (d) {
    struct dirent *de;
    while ((de = readdir(d)) != nullptr) {
      if (!manifest_isManifestName(de->d_name)) continue;
      const char *path = cache_pathJoin(manifestDir, de->d_name);
      FILE *fp = fopen(path, "r");
      if (!fp) fatal_cannot_open("Cannot open file \"%s\"", path);
      XmlElement *root = uxml_read(fp);
      fclose(fp);
      if (root) vec_add(trees, root); // a malformed manifest is ignored
    }
    closedir(d);
  }
  if (vec_size(trees) == 0) {
    vec_destroy(trees);
    return false;
  }
  vec_sort(trees, manifest_compareDatestamps);

  // Newest first; a name that a newer manifest gave is not taken again.
  HashTable *seen = hash_new(7000, hash_strHash, hash_strCmp);
  Vector *all = vec_newDefault();
  for (uint32_t i = 0; i < vec_size(trees); i++) {
    Vector *v = manifest_entries((XmlElement *)vec_elementAt(trees, i));
    if (!v) continue;
    uint32_t first = vec_size(all);
    for (uint32_t k = 0; k < vec_size(v); k++) {
      ManifestEntry *e = (ManifestEntry *)vec_elementAt(v, k);
      if (hash_haskey(seen, e->name))
        free(e);
      else
        vec_add(all, e);
    }
    for (uint32_t k = first; k < vec_size(all); k++) {
      ManifestEntry *e = (ManifestEntry *)vec_elementAt(all, k);
      hash_insert(seen, e->name, e);
    }
    vec_destroy(v);
  }
  hash_destroy(seen);
  for (uint32_t i = 0; i < vec_size(trees); i++)
    uxml_freeTree((XmlElement *)vec_elementAt(trees, i));
  vec_destroy(trees);

  bool ok = manifest_inDir(instdir, manifest_verify, all);
  manifest_freeEntries(all);
  return ok;
}

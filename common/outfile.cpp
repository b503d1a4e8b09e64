// Temp-and-rename output files.
#include "outfile.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

#include "alert.h"
#include "osdep.h"

// A target that is no regular file, written in place.
static OutFile *outfile_direct(const char *path, const char *mode) {
  FILE *fp = fopen(path, mode);
  if (!fp) return nullptr;
  OutFile *of = (OutFile *)xmalloc(sizeof *of);
  of->fp = fp;
  of->path = xstrdup(path);
  of->tmp = nullptr;
  return of;
}

// The file a symbolic link finally names, followed link by link (a link
// relative to its own directory), whether that file exists or not; null
// when path is no link. Gives up after 40 links, as the system does.
static char *outfile_linkTarget(const char *path) {
  struct stat st;
  if (lstat(path, &st) != 0 || !S_ISLNK(st.st_mode)) return nullptr;
  char *cur = xstrdup(path);
  for (int hops = 0; hops < 40 && lstat(cur, &st) == 0 && S_ISLNK(st.st_mode); hops++) {
    char buf[4096];
    ssize_t n = readlink(cur, buf, sizeof buf - 1);
    if (n <= 0) break;
    buf[n] = 0;
    char *next;
    if (buf[0] == '/') {
      next = xstrdup(buf);
    } else {
      char *dir = osdep_dirname(cur);
      if (dir && *dir)
        next = osdep_pathJoin(dir, buf);
      else
        next = dir ? xstrcat("/", buf) : xstrdup(buf); // "/name" or "name"
      free(dir);
    }
    free(cur);
    cur = next;
  }
  return cur;
}

OutFile *outfile_open(const char *path, const char *mode) {
  if (!path || !*path || !mode) {
    errno = EINVAL;
    return nullptr;
  }
  struct stat target;
  if (stat(path, &target) == 0 && !S_ISREG(target.st_mode)) return outfile_direct(path, mode);
  // Through a link, the file it names is the one replaced (made, when the
  // link names no file yet).
  char *real = outfile_linkTarget(path);
  if (real) path = real;
  // "<dir>/.<name>.XXXXXX": same directory, so the rename cannot cross
  // file systems; the leading dot keeps it out of plain listings.
  const char *slash = strrchr(path, '/');
  size_t dirlen = slash ? (size_t)(slash - path + 1) : 0;
  size_t len = strlen(path);
  char *tmp = (char *)xmalloc((uint32_t)(len + 10));
  memcpy(tmp, path, dirlen);
  snprintf(tmp + dirlen, len + 10 - dirlen, ".%s.XXXXXX", path + dirlen);
  int fd = mkstemp(tmp);
  if (fd < 0) {
    int e = errno;
    free(tmp);
    free(real);
    errno = e;
    return nullptr;
  }
  // A run that ends early (a fatal message, a signal) removes it.
  osdep_registerTempFile(tmp);
  // mkstemp makes the file private; give it the target's own mode, or
  // the one a plain fopen would have given a new target.
  struct stat st;
  if (stat(path, &st) == 0 && S_ISREG(st.st_mode)) {
    fchmod(fd, st.st_mode & 07777);
  } else {
    mode_t mask = umask(0);
    umask(mask);
    fchmod(fd, 0666 & ~mask);
  }
  FILE *fp = fdopen(fd, mode);
  if (!fp) {
    int e = errno;
    close(fd);
    unlink(tmp);
    free(tmp);
    free(real);
    errno = e;
    return nullptr;
  }
  OutFile *of = (OutFile *)xmalloc(sizeof *of);
  of->fp = fp;
  of->path = xstrdup(path);
  of->tmp = tmp;
  free(real);
  return of;
}

static void outfile_free(OutFile *of) {
  free(of->path);
  free(of->tmp);
  free(of);
}

bool outfile_commit(OutFile *of) {
  if (!of) return false;
  bool ok = !ferror(of->fp);
  ok = (fclose(of->fp) == 0) && ok;
  if (!of->tmp) {
    outfile_free(of);
    return ok;
  }
  if (ok) ok = rename(of->tmp, of->path) == 0;
  if (!ok) {
    int e = errno;
    unlink(of->tmp);
    errno = e;
  }
  outfile_free(of);
  return ok;
}

void outfile_abandon(OutFile *of) {
  if (!of) return;
  fclose(of->fp);
  if (of->tmp) unlink(of->tmp);
  outfile_free(of);
}

bool outfile_sameFile(const char *a, const char *b) {
  if (!a || !b || !*a || !*b) return false;
  struct stat sa, sb;
  bool ha = stat(a, &sa) == 0, hb = stat(b, &sb) == 0;
  if (ha && hb) return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
  if (ha != hb) return false;
  // Neither exists yet: compare the spellings once resolved.
  char *fa = osdep_fullPath(a), *fb = osdep_fullPath(b);
  bool same = fa && fb && strcmp(fa, fb) == 0;
  free(fa);
  free(fb);
  return same;
}

void outfile_checkInputs(const char *out, const char *const *inputs, size_t count) {
  if (!out) return;
  for (size_t i = 0; i < count; i++) {
    if (!outfile_sameFile(out, inputs[i])) continue;
    alert_setLocation(out, nullptr, nullptr, nullptr);
    alert_num(398);
  }
}

// Device lists and sibling programs.  See devices.h.
#include "devices.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <initializer_list>
#include <unistd.h>

#include "alert.h"
#include "install.h"
#include "options.h"
#include "osdep.h"
#include "strcache.h"
#include "vector.h"
#include "xml.h"

// Points descriptor 2 at a temporary file, so that stderr output of this process and of programs
// it starts lands there. saved keeps the real stderr for stderr_sinkClose. After false there is
// nothing left for the caller to close.
bool stderr_sinkOpen(StderrSink *sink) {
  char *name = osdep_tempFile();
  sink->fd = name ? open(name, O_WRONLY | O_TRUNC | O_NOFOLLOW | O_CLOEXEC) : -1;
  free(name);
  if (sink->fd < 0) return false;
  // Text buffered so far belongs to the real stderr, so it must go out before the switch.
  fflush(stderr);
  sink->saved = dup(2);
  if (sink->saved < 0 || dup2(sink->fd, 2) < 0) {
    stderr_sinkClose(sink);
    return false;
  }
  return true;
}

void stderr_sinkClose(StderrSink *sink) {
  // Text buffered during the redirection must reach the sink before the real stderr is put back.
  fflush(stderr);
  if (sink->saved >= 0) {
    dup2(sink->saved, 2);
    close(sink->saved);
  }
  if (sink->fd >= 0) close(sink->fd);
  // With both at -1, a second call closes nothing.
  sink->saved = sink->fd = -1;
}

// ---------------------------------------------------------------------------
// Programs.

static const char *inTree(unsigned tree, const char *name) {
  const char *dir = qvinstdir(tree);
  return dir ? cache_pathJoin(cache_pathJoin(dir, "bin"), name) : nullptr;
}

// Tries the tree's own directory, then the shared one, and returns the first path that exists. A
// directory that is null is passed over. Only TREE_OLM gets "bin" added to its own directory.
const char *devices_findProgram(int tree, const char *name) {
  const char *own = tree == TREE_KOR ? reg_path_mods(REG_BIN) : qvinstdir(7);
  if (own && tree == TREE_OLM) own = cache_pathJoin(own, "bin");
  const char *bin = qvinstdir(2);
  for (const char *dir : {own, bin}) {
    const char *p = dir ? cache_pathJoin(dir, name) : nullptr;
    if (p && osdep_exists(p)) return p;
  }
  return nullptr;
}

// A miss raises 2045 but still returns null, so callers must test the result.
const char *devices_requireProgram(int tree, const char *name) {
  const char *p = devices_findProgram(tree, name);
  if (!p) alert_num(2045, name);
  return p;
}

// The olm-gcc, korc and korc18 paths are checked for existence. Those for qv8-cc and kor-as are
// only put together, so a non-null result does not prove that the program is there.
const char *getDriverPath(int program) {
  switch (program) {
  case DRV_OLM_GCC:
    return devices_findProgram(TREE_OLM, "olm-gcc");
  case DRV_KORC:
  case DRV_KORC18: {
    const char *p = inTree(6, program == DRV_KORC ? "korc" : "korc18");
    if (!p) return nullptr;
    if (osdep_exists(p)) return p;
    // Second try with a "d" added, so korc becomes korcd.
    p = cache_sprintf("%sd", p);
    return osdep_exists(p) ? p : nullptr;
  }
  case DRV_QV8CC: {
    const char *bin = qvinstdir(2);
    return bin ? cache_pathJoin(bin, "qv8-cc") : nullptr;
  }
  case DRV_KORAS:
    return inTree(9, "kor-as");
  }
  return nullptr;
}

// ---------------------------------------------------------------------------
// Lists.

static bool wanted(int mask, const char *name) {
  switch (option_DeviceType(name)) {
  case FAM_KOR18:
    return mask & DEV_KOR18;
  case FAM_OLM:
    return mask & DEV_OLM;
  case FAM_KOR:
    return mask & DEV_KOR;
  }
  return false;
}

// Walks root, families and devices, and tests each attribute value as a device name; wanted drops
// those outside the requested families. Null means the file could not be opened or read, while an
// empty list means that nothing matched.
Vector *getDeviceListFromXML(int mask, const char *file) {
  FILE *f = fopen(file, "rb");
  if (!f) return nullptr;
  XmlElement *root = uxml_read(f);
  fclose(f);
  if (!root) return nullptr;
  Vector *list = vec_newDefault();
  Vector *families = uxml_children(root);
  for (uint32_t i = 0; i < vec_size(families); i++) {
    Vector *devices = uxml_children(static_cast<XmlElement *>(vec_elementAt(families, i)));
    for (uint32_t j = 0; j < vec_size(devices); j++) {
      Vector *attrs = uxml_attributes(static_cast<XmlElement *>(vec_elementAt(devices, j)));
      for (uint32_t k = 0; k < vec_size(attrs); k++) {
        const char *v = uxml_getAttrValue(static_cast<XmlAttribute *>(vec_elementAt(attrs, k)));
        const char *name = cache_toLower(v ? v : "");
        if (wanted(mask, name)) vec_add(list, name);
      }
      vec_destroy(attrs);
    }
    vec_destroy(devices);
  }
  vec_destroy(families);
  uxml_freeTree(root);
  return list;
}

Vector *getDeviceList(int mask) {
  const char *bin = qvinstdir(2);
  const char *file = bin ? cache_pathJoin(bin, "deviceSupport.xml") : nullptr;
  if (file && osdep_exists(file)) {
    // An empty list counts as an answer; null leads on to the warning and the drivers.
    if (Vector *list = getDeviceListFromXML(mask, file)) return list;
    alert_raw("::: warning: deviceSupport.xml could not be read. Supported device list may be "
              "inaccurate");
  } else {
    alert_raw("::: warning: deviceSupport.xml missing. Supported device list may be inaccurate");
  }
  return getDeviceListFromDrivers(mask);
}

// Destroys from after copying its entries, so the caller must not use it again. Null, as from a
// driver that could not be run, adds nothing.
static void appendList(Vector *to, Vector *from) {
  if (!from) return;
  vec_addAll(to, from);
  vec_destroy(from);
}

// The sink is open while the drivers run, which keeps their error output off the real stderr. Null
// means that the sink could not be opened.
Vector *getDeviceListFromDrivers(int mask) {
  StderrSink sink;
  if (!stderr_sinkOpen(&sink)) return nullptr;
  Vector *list = vec_newDefault();
  if (mask & DEV_KOR) appendList(list, getKORDeviceList_helper(DRV_KORC));
  if (mask & DEV_KOR18) appendList(list, getKORDeviceList_helper(DRV_KORC18));
  if (mask & DEV_OLM) appendList(list, getOLMDeviceList());
  stderr_sinkClose(&sink);
  return list;
}

static FILE *askProgram(int program, const char *option) {
  const char *path = getDriverPath(program);
  return path ? osdep_popen(path, option, nullptr) : nullptr;
}

Vector *getKORDeviceList_helper(int program) {
  FILE *p = askProgram(program, "--chipinforaw");
  if (!p) return nullptr;
  Vector *list = vec_newDefault();
  while (const char *line = cache_getLine(p)) {
    line = cache_stripLineEnd(line);
    // Cuts at the last colon, so "a:b:c" gives "a:b"; a line without one is taken whole.
    const char *colon = strrchr(line, ':');
    const char *name = colon ? cache_strn(line, static_cast<size_t>(colon - line)) : line;
    if (*name) vec_add(list, cache_toLower(name));
  }
  osdep_pclose(p);
  return list;
}

Vector *getOLMDeviceList(void) {
  FILE *p = askProgram(DRV_OLM_GCC, "--target-help");
  if (!p) return nullptr;
  Vector *list = vec_newDefault();
  bool names = false;
  while (const char *line = cache_getLine(p)) {
    if (!names) {
      // The heading only switches names on, so words are collected from the line after it until
      // one starting with "Linker".
      names = cache_hasPrefix(line, "Known MCU names");
      continue;
    }
    if (cache_hasPrefix(line, "Linker")) break;
    Vector *words = cache_split(line, " \t\r\n");
    for (uint32_t i = 0; i < vec_size(words); i++) {
      const char *w = static_cast<const char *>(vec_elementAt(words, i));
      if (strcmp(w, "olm1") != 0) vec_add(list, cache_toLower(w));
    }
    vec_destroy(words);
  }
  osdep_pclose(p);
  return list;
}

void devices_print(Vector *list) {
  // Testing list here makes a null list, which the functions above can return, print nothing.
  for (uint32_t i = 0; list && i < vec_size(list); i++)
    printf("%s\n", static_cast<const char *>(vec_elementAt(list, i)));
}

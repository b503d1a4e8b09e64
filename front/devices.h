// Device lists and sibling programs of the installation.  The device list
// comes from "deviceSupport.xml" in the version directory's bin; when that
// file is missing or unreadable, the compiler drivers (--chipinforaw) and
// the OLM compiler (--target-help) are asked.  Lists are new Vectors of
// interned lower-case names, in the order found, owned by the caller.
#pragma once

struct Vector;

// Family mask of the lists.
enum { DEV_KOR = 0x1, DEV_KOR18 = 0x2, DEV_OLM = 0x4, DEV_KOR_ANY = 0x3, DEV_ALL = 0x7 };

// Program numbers of getDriverPath.
enum { DRV_OLM_GCC = 1, DRV_KORC = 2, DRV_KORC18 = 3, DRV_QV8CC = 5, DRV_KORAS = 7 };

// The program's path (interned): olm-gcc, korc and korc18 (or their "d"
// builds) only when they exist (olm-gcc in the OLM tree's bin, else the
// version directory's bin); qv8-cc and kor-as always.  Null when the
// installation is not found.
const char *getDriverPath(int program);

// Trees a sibling program is looked for in.
enum { TREE_KOR, TREE_OLM };
// The program in the KOR compiler tree's bin (the OLM tree's bin), else in
// the version directory's bin; null when in neither.
const char *devices_findProgram(int tree, const char *name);
// The same, or fatal 2045 naming the program.
const char *devices_requireProgram(int tree, const char *name);

Vector *getDeviceList(int mask);
Vector *getDeviceListFromXML(int mask, const char *file);
Vector *getDeviceListFromDrivers(int mask);
Vector *getKORDeviceList_helper(int program);
Vector *getOLMDeviceList(void);
// Prints each name of the list on a line of its own.
void devices_print(Vector *list);

// Standard error pointed at a temp file while other programs are asked,
// so that their complaints never reach the user.
struct StderrSink {
  int saved = -1;
  int fd = -1;
};
bool stderr_sinkOpen(StderrSink *sink);
void stderr_sinkClose(StderrSink *sink);

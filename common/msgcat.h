// Message catalogue: the built-in catalogue text, message files beside the
// installation, the executable or in the working directory, their choice
// and merging with the built-in rows, the languages, and the lookup that
// hands the reporting layer one message's record.
//
// Texts taken from a message file are printf formats the programs call
// with their own arguments, so a row's text replaces the built-in one only
// when its conversions match the built-in row's exactly (and never with
// "%n"); otherwise the built-in text stays.
#pragma once
#include <cstdint>
#include <cstdio>

struct Vector;

// Message types.
enum {
  MSG_UNKNOWN = 0, // a row whose type letter was not recognised
  MSG_FATAL = 1,
  MSG_MESSAGE = 2,
  MSG_ERROR = 3,
  MSG_WARNING = 4,
  MSG_SUPPRESSED = 5, // only in looked-up copies, after an override
};

struct MsgRecord {
  uint32_t type;
  uint32_t number;
  const char *text; // interned, never freed
  int32_t level;    // warning level; 0 for the other types
};

// Language ids.
enum { LANG_GERMAN = 7, LANG_ENGLISH = 9, LANG_FRENCH = 12, LANG_OTHER = 255 };

// The built-in catalogue: its text and build stamp.
extern const char msgcat_builtinText[];
extern const uint32_t msgcat_builtinLength;
extern const int64_t msgcat_buildStamp; // 20220703182018

uint32_t findMsgFiles(const char *dir, int lang, Vector *out);
uint64_t getMsgFileVersion(const char *path);
int msgFileCompare(const char *a, const char *b);
const char *msg_filename(int lang);
// Reads rows into table (a Vector indexed by number); with a base table a
// number the base holds gets the base's record.
void alert_readMsgFile(FILE *f, Vector *table, Vector *base);
Vector *alert_loadMsgFile(const char *path);
// The path of the built-in catalogue file (written on first need), or null.
const char *alert_builtinMsgFile(void);
int alert_langFromName(const char *name);
const char *alert_langCode(int lang);
int alert_defaultLang(void);
void alert_langHook(void);
// A fresh record (the caller frees it) with the current override applied.
MsgRecord *alert_lookup(uint32_t num);
int alert_isValidNumber(int32_t n);
const char *alert_msgFileName(void);
// Whether two printf texts take the same sequence of arguments; false when
// either holds "%n" or a conversion this check does not know.
int msgcat_formatsMatch(const char *a, const char *b);

// Used by the reporting layer: the first-use state, loading the default
// language, the type table (for the override operations over all numbers)
// and applying the current override to a looked-up copy.
int msgcat_initialised(void);
void msgcat_markInitialised(void);
void msgcat_loadDefault(void);
Vector *msgcat_typeTable(void);
void alert_applyOverride(MsgRecord *r);

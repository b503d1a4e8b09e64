// P-code input streams and the word reader.
//
// A stream hands out the bytes of a p-code file, of a library member (a
// bounded, scrambled region of a library file) or of a string in memory.
// Words are runs of bytes other than 9..13 and blank; a word has no length
// limit below LEX_MAXWORD (a longer one is reported once and skipped).
// Source-line markers ("<line> [file]) are consumed by the reader and set
// the current position.  The word buffer is shared by every stream: a word
// returned stays valid until the next read.
#pragma once
#include <cstdint>
#include <cstdio>

enum : uint32_t { LEX_MAXWORD = 65535 };

struct ScrambleState;

struct pc_stream {
  FILE *file;              // null for a string stream
  const char *text;        // next byte of a string stream
  int64_t remaining;       // bytes left in the file; -1 unbounded; 0 at end
  bool scrambled;          // member bytes are scrambled
  ScrambleState *scramble; // unscrambling state of a member (owned by the creator)
  void *context;           // rewrite context tree, when the stream has one
  const char *name;        // the input read (a p-code file, a library), for messages
                           // about the stream as a whole; null when none
};

// The end-of-input marker returned instead of a word.
#define LEX_EOF ((const char *)~(uintptr_t)0)

const char *lexReadWord(pc_stream *s);
const char *lexGetWord(pc_stream *s);
void lexPushBack(const char *word);
const char *lexEscapeName(const char *word);
// True when a word holds a byte of 128 or more (lexEscapeName changes it).
bool lexNeedsEscape(const char *word);
const char *lexGetEscapedWord(pc_stream *s);
// A word the record needs: null (714 once) at end of input.
const char *needWord(pc_stream *s);
const char *needEscapedWord(pc_stream *s);
// Skips blanks and requires the next word to be exactly "]" (714 otherwise).
bool lexExpect(pc_stream *s, char c);
// Reads the rest of the current line; the caller frees the result.
char *strmReadLine(pc_stream *s);
// Reads the version line of a file stream raw (up to and including the
// first line feed); returns false at end of input.  The text (at most 79
// bytes kept) goes to line.
bool lexReadVersionLine(pc_stream *s, char line[80]);
// Byte-level access for the record parser (skipping to "]").
int lexGetByte(pc_stream *s);

int tokenLookup(const char *word);

// The current source position kept by the reader.
extern const char *lex_curFile;
extern uint32_t lex_curLine;
// Called when a marker names a new source file.
extern void (*lex_fileHook)(const char *name);
// Resets the reader (push-back, buffer) for a fresh run.
void lexReset(void);

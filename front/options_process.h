// The translation step of qv8-cc, and the pieces kor-as shares with it.
#pragma once
#include <cstdint>

struct Vector;

// qv8-cc's options_process for cmdline_driver: the child's argument vector.
Vector *options_process(Vector *args);

// Default handler for arguments without a row: notes what kind of source
// a KOR input is, and passes every argument on unchanged.
int argHandler(int family, const char *arg, Vector *out, Vector *args, uint32_t index);

// The head of a KOR child's vector (qv8's path, "--qv8cc", "-q" unless in
// version mode, "--opt=none") with the message layouts set; its tail (the
// three format options not given with -Xqv8).
void options_startKor(Vector *result, bool version);
void options_endKor(Vector *result);
// Ends the program with status 1 when the translation counted an error.
void options_stopOnErrors(void);

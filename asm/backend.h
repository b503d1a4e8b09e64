// The back end of one assembly, top to bottom: the sizing pass over every
// psect, then each psect encoded into the object writer's record buffers,
// then the end of the object.  The passes never call back up: sizing knows
// nothing of encoding, the encoder writes into the writer's buffers, and
// the writer is a sink that calls neither.
#pragma once
#include <cstdio>

// Sizes, encodes and writes the whole object to out (the caller opens and
// closes it); false after a write error (804).
bool backend_write_object(FILE *out);

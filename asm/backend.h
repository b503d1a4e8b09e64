// The back end of one assembly, top to bottom: the sizing pass over every
// psect, then the listing (each op's text and its words in listing mode),
// then each psect encoded into the object writer's record buffers and the
// end of the object; or, with "-A", the program as assembly text.  The
// passes never call back up: sizing knows nothing of encoding, the encoder
// writes into the writer's buffers, and the writer is a sink that calls
// neither.
#pragma once
#include <cstdio>

// Sizes every psect (after the optimiser, before any output); with split,
// psects larger than a page are split first (not for the "-A" text).
void backend_size(bool split);
// Encodes and writes the whole object to out (the caller opens and closes
// it); false after a write error (804).
bool backend_write_object(FILE *out);
// Writes the listing to lst and, when rlf is not null, the relocatable
// listing to rlf (names recorded for the object's LISTRELOC record).
void backend_write_listing(FILE *lst, FILE *rlf, const char *lst_name, const char *rlf_name);
// Writes the program as assembly text to out.
void backend_write_text(FILE *out);

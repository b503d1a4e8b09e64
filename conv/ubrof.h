// UBROF object files: recognised and dumped as readable text (never read
// into the model or written), with their CRC records checked.
#pragma once
#include <cstdio>

bool qvcv_ubrof_identify(FILE *in);
bool qvcv_ubrof_dump(FILE *in);

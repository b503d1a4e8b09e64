// Whole text lines for the converter's text readers.
#pragma once
#include <cstdio>
#include <string>

// The next line, of any length, without its newline and a carriage return
// before it; false at end of input.
bool qvcv_readLine(FILE *in, std::string &line);

// Formatted appends to the texts the 18-series builders return.
#pragma once
#include <string>

// Appends the formatted text (at most 1023 characters) to s.
void text18_add(std::string &s, const char *fmt, ...) __attribute__((format(printf, 2, 3)));

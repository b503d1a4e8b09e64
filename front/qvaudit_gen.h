// Writing an installation's hash list: every file below a tree as
// "<digest> *./<path>" lines (the binary-mode layout of sha256sum), with the
// hash list's own file left out when it lies inside the tree, so that a list
// written there once still checks after it is written again.
#pragma once
#include <cstdint>

// Hashes the tree below dir into manifest (written whole or not at all);
// host is the host code of the path separator (OSDEP_HOST_BACKSLASH for
// DOS-style names). The working directory is changed into dir for the walk
// and back. False when dir cannot be entered or the list not written.
bool audit_writeManifest(uint32_t host, const char *dir, const char *manifest);

// A hash-list name that stays inside the tree it is read against: not
// empty, not absolute, no ".." component.
bool audit_safeName(const char *name);

// True when name is a safe hash-list name of a regular file (never a
// device or pipe, whose reading could block) whose SHA-256 text is digest.
bool audit_fileMatches(const char *digest, const char *name);

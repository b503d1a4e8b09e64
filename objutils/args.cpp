// Argument sources shared by qvarc, dump and qvimage.
#include "args.h"

#include <cstdio>

#include "alert.h"
#include "fileutils.h"

void objutils_args(int *argc, char ***argv, const char *prog) {
  if (!(*argc == 1 || (*argc == 2 && (*argv)[1][0] == '@'))) return;
  if (*argc == 2 && !freopen((*argv)[1] + 1, "r", stdin)) alert_num(141, "command", (*argv)[1] + 1);
  char **words = read_args(nullptr, prog);
  int n = read_args_count();
  // read_args reuses its array: keep a copy.
  char **copy = (char **)xmalloc((uint32_t)sizeof(char *) * (uint32_t)(n + 1));
  for (int i = 0; i < n; i++)
    copy[i] = xstrdup(words[i]);
  *argc = n;
  *argv = copy;
}

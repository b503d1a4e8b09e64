/* Uses total between its extern declaration and its initialised definition. */
extern long total;
int unused_decl(int);
void add(int v) { total += v; }
long total = 5;

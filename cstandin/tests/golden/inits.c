/* Static initialisers: partly filled arrays, strings, an address, structs, a union. */
int a[4] = {1, 2};
char s[] = "ab";
char *msg = "hi";
int *second = &a[1];
struct pt { int x, y; } pts[2] = {{1, 2}, {3}};
union num { int i; char c; } one = {5};

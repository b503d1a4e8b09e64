/* a call with the wrong argument count still expands */
#define two(a, b) a + b
#define one(a) [a]
int x = two(1);
int y = one(1, 2);

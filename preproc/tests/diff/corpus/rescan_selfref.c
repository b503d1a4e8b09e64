/* rescanning and self-reference */
#define foo foo + 1
#define x y
#define y x
#define f(a) a + f(a)
#define g(a) a
int i = foo;
/* Each name stops at its own reappearance, so this stays x + y. */
int j = x + y;
int k = f(2);
int l = g(g)(3);
#define AFTERX(x) X_ ## x
#define XAFTERX(x) AFTERX(x)
#define TABLESIZE 1024
#define BUFSIZE TABLESIZE
int s1 = AFTERX(BUFSIZE);
/* The extra level expands BUFSIZE before ## applies: X_1024, not X_BUFSIZE. */
int s2 = XAFTERX(BUFSIZE);

/* the # operator */
#define s(x) #x
#define xs(x) s(x)
#define V 42
char *a = s(  spaced   out  words  );
char *b = s("quoted");
char *c = s('c');
/* xs expands V before # applies, giving "42" rather than "V". */
char *d = xs(V);
char *e = s(a+b);
char *f = s();

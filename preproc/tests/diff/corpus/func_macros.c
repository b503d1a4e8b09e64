/* function-like macros: nested parentheses, commas, empty arguments */
#define max(a, b) ((a) > (b) ? (a) : (b))
#define first(a, b) a
#define call(f, x) f(x)
#define id(x) x
int m = max(f(1, 2), (3, 4));
int n = first((a, b), c);
int o = call(id, 5) + call(id, (1)) ;
int p = id(id(id(7)));
int q = id() + 1;
int r = id ( 8 );

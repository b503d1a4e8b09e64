/* tokens-only: carriage returns before newlines, also in splices */
#define SUM 1 + \
 2
int a = SUM;
char *s = "x\
y";
int b; /* a
 */ int c;

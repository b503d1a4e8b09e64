/* tokens-only: line splices join lines */
#define LONG 1 + \
 2 + \
 3
int a = LONG;
int ver\
ylong = 4;
#def\
ine SPL 5
int s = SPL;

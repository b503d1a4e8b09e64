/* -Iinc __LINE__ and __FILE__, also inside macros and includes */
int a = __LINE__;
char *b = __FILE__;
#define L __LINE__
#define F __FILE__
int c = L;
char *d = F;
#include "lf.h"
int e = __LINE__;

/* #line takes its rest raw */
#define N 50
#line N
int a = __LINE__;

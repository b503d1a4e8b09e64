/* comment starts inside literals of skipped lines */
#if 0
char *s = "/*";
#else
int a;
#endif
int b; /* real */ int c;
#if 0
char *t = "*/ /*", u = '/';
#endif
int d;

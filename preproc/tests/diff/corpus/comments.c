/* comments between tokens and across lines */
int a/**/b;
int c /* one */ d;
int g = 1 /* x */ + /* y */ 2;
char *h = "/* not a comment */";
/* ** / * */ int i;

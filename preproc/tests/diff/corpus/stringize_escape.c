/* # puts a backslash before every " and \ */
#define s(x) #x
char *a = s(\n);
char *b = s(a\b);

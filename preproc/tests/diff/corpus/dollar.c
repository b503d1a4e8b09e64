/* $ in names */
#define $x 1
#define a$b 2
int y = $x + a$b;

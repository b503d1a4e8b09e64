/* tokens-only: a comment spanning lines keeps the rest of its line together */
int e /* several
 lines */ f;
int g;
/*
 * block
 */
int h;

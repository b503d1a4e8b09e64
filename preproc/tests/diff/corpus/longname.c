/* 31 significant characters in names */
#define abcdefghijklmnopqrstuvwxyz01234_one 1
#define abcdefghijklmnopqrstuvwxyz01234_two 2
int abcdefghijklmnopqrstuvwxyz0123456789 = abcdefghijklmnopqrstuvwxyz01234_one;

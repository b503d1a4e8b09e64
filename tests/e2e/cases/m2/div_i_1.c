/* / of int (written by gencases.py) */
int x, y;
int r, e;
unsigned char cnt;
/* Case ids start at 1, so a zero in first means that no case has failed yet. */
unsigned int fails, first, id;
/* Compares the globals r and e, so a case must set id and e before it calls a t_ function, which
   fills r and then comes here. */
void check(void) {
  if (r != e) {
    fails++;
    /* Keeps the earliest failing id: if cases 12 and 14 both mismatch, fails ends at 2 and first
       stays 12. */
    if (first == 0)
      first = id;
  }
}
void t_op(void) {
  r = x / y;
  check();
}
/* Divides in place on a global; x is copied to r first so that the operand itself is left
   unchanged. */
void t_as(void) {
  r = x;
  r /= y;
  check();
}
/* Does the in-place division on an automatic variable, then copies it to r because check reads
   only globals. */
void t_loc(void) {
  int l;
  l = x;
  l /= y;
  r = l;
  check();
}
/* Both operands arrive by value, so a /= b changes the local copy and x keeps its value. */
int t_par(int a, int b) {
  a /= b;
  return a;
}
void t_pa(void) {
  r = t_par(x, y);
  check();
}
void t_k0(void) {
  r = x / 0;
  check();
}
void t_k1(void) {
  r = x / 1;
  check();
}
void t_k2(void) {
  r = x / 2;
  check();
}
void t_k8(void) {
  r = x / 8;
  check();
}
void t_k3(void) {
  r = x / 3;
  check();
}
void t_k10(void) {
  r = x / 10;
  check();
}
void t_k255(void) {
  r = x / 255;
  check();
}
void t_km1(void) {
  r = x / -1;
  check();
}
void t_km2(void) {
  r = x / -2;
  check();
}
void t_km8(void) {
  r = x / -8;
  check();
}
void t_km3(void) {
  r = x / -3;
  check();
}
void main(void) {
  /* 1: 0 / 0 = 0 */
  id = 1;
  x = 0;
  y = 0;
  /* C does not define division by zero; this case pins the result to 0. */
  e = 0;
  t_as();
  /* 2: 0 / 1 = 0 */
  id = 2;
  x = 0;
  y = 1;
  e = 0;
  t_loc();
  /* 3: 0 / 2 = 0 */
  id = 3;
  x = 0;
  y = 2;
  e = 0;
  t_pa();
  /* 4: 0 / -1 = 0 */
  id = 4;
  x = 0;
  y = -1;
  e = 0;
  t_op();
  /* 5: 0 / -2 = 0 */
  id = 5;
  x = 0;
  y = -2;
  e = 0;
  t_as();
  /* 6: 0 / 3 = 0 */
  id = 6;
  x = 0;
  y = 3;
  e = 0;
  t_loc();
  /* 7: 0 / 255 = 0 */
  id = 7;
  x = 0;
  y = 255;
  e = 0;
  t_pa();
  /* 8: 0 / -128 = 0 */
  id = 8;
  x = 0;
  y = -128;
  e = 0;
  t_op();
  /* 9: 0 / 7 = 0 */
  id = 9;
  x = 0;
  y = 7;
  e = 0;
  t_as();
  /* 10: 0 / 256 = 0 */
  id = 10;
  x = 0;
  y = 256;
  e = 0;
  t_loc();
  /* 11: 1 / 0 = 0 */
  id = 11;
  x = 1;
  y = 0;
  e = 0;
  t_pa();
  /* 12: 1 / 1 = 1 */
  id = 12;
  x = 1;
  y = 1;
  e = 1;
  t_op();
  /* 13: 1 / 2 = 0 */
  id = 13;
  x = 1;
  y = 2;
  e = 0;
  t_as();
  /* 14: 1 / -1 = -1 */
  id = 14;
  x = 1;
  y = -1;
  e = -1;
  t_loc();
  /* 15: 1 / -2 = 0 */
  id = 15;
  x = 1;
  y = -2;
  e = 0;
  t_pa();
  /* 16: 1 / 3 = 0 */
  id = 16;
  x = 1;
  y = 3;
  e = 0;
  t_op();
  /* 17: 1 / 255 = 0 */
  id = 17;
  x = 1;
  y = 255;
  e = 0;
  t_as();
  /* 18: 1 / -128 = 0 */
  id = 18;
  x = 1;
  y = -128;
  e = 0;
  t_loc();
  /* 19: 1 / 7 = 0 */
  id = 19;
  x = 1;
  y = 7;
  e = 0;
  t_pa();
  /* 20: 1 / 256 = 0 */
  id = 20;
  x = 1;
  y = 256;
  e = 0;
  t_op();
  /* 21: -1 / 0 = 0 */
  id = 21;
  x = -1;
  y = 0;
  e = 0;
  t_as();
  /* 22: -1 / 1 = -1 */
  id = 22;
  x = -1;
  y = 1;
  e = -1;
  t_loc();
  /* 23: -1 / 2 = 0 */
  id = 23;
  x = -1;
  y = 2;
  /* Division truncates toward zero, so -0.5 becomes 0; a plain arithmetic right shift of -1 would
     leave -1. */
  e = 0;
  t_pa();
  /* 24: -1 / -1 = 1 */
  id = 24;
  x = -1;
  y = -1;
  e = 1;
  t_op();
  /* 25: -1 / -2 = 0 */
  id = 25;
  x = -1;
  y = -2;
  e = 0;
  t_as();
  /* 26: -1 / 3 = 0 */
  id = 26;
  x = -1;
  y = 3;
  e = 0;
  t_loc();
  /* 27: -1 / 255 = 0 */
  id = 27;
  x = -1;
  y = 255;
  e = 0;
  t_pa();
  /* 28: -1 / -128 = 0 */
  id = 28;
  x = -1;
  y = -128;
  e = 0;
  t_op();
  /* 29: -1 / 7 = 0 */
  id = 29;
  x = -1;
  y = 7;
  e = 0;
  t_as();
  /* 30: -1 / 256 = 0 */
  id = 30;
  x = -1;
  y = 256;
  e = 0;
  t_loc();
  /* 31: (int)(-32767 - 1) / 0 = 0 */
  id = 31;
  x = (int)(-32767 - 1);
  y = 0;
  e = 0;
  t_pa();
  /* 32: (int)(-32767 - 1) / 1 = (int)(-32767 - 1) */
  id = 32;
  /* The lowest 16-bit int is spelled as -32767 - 1 because the literal 32768 does not fit that
     type. */
  x = (int)(-32767 - 1);
  y = 1;
  e = (int)(-32767 - 1);
  t_op();
}
/* EXPECT _fails:2 = 0 */
/* EXPECT _first:2 = 0 */

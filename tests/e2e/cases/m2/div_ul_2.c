/* / of unsigned long (written by gencases.py) */
unsigned long x, y;
unsigned long r, e;
unsigned char cnt;
unsigned int fails, first, id;
void check(void) {
  if (r != e) {
    fails++;
    if (first == 0)
      first = id;
  }
}
void t_op(void) {
  r = x / y;
  check();
}
void t_as(void) {
  r = x;
  r /= y;
  check();
}
void t_loc(void) {
  unsigned long l;
  l = x;
  l /= y;
  r = l;
  check();
}
unsigned long t_par(unsigned long a, unsigned long b) {
  a /= b;
  return a;
}
void t_pa(void) {
  r = t_par(x, y);
  check();
}
void t_k0(void) {
  r = x / 0x0UL;
  check();
}
void t_k1(void) {
  r = x / 0x1UL;
  check();
}
void t_k2(void) {
  r = x / 0x2UL;
  check();
}
void t_k8(void) {
  r = x / 0x8UL;
  check();
}
void t_k3(void) {
  r = x / 0x3UL;
  check();
}
void t_k10(void) {
  r = x / 0xAUL;
  check();
}
void t_k255(void) {
  r = x / 0xFFUL;
  check();
}
void t_k2147483648(void) {
  r = x / 0x80000000UL;
  check();
}
void main(void) {
  /* 1: 0x80UL / 0x2UL = 0x40UL */
  id = 1;
  x = 0x80UL;
  y = 0x2UL;
  e = 0x40UL;
  t_as();
  /* 2: 0x80UL / 0xFFFFFFFFUL = 0x0UL */
  id = 2;
  x = 0x80UL;
  y = 0xFFFFFFFFUL;
  e = 0x0UL;
  t_loc();
  /* 3: 0x80UL / 0xFFFFFFFEUL = 0x0UL */
  id = 3;
  x = 0x80UL;
  y = 0xFFFFFFFEUL;
  e = 0x0UL;
  t_pa();
  /* 4: 0x80UL / 0x3UL = 0x2AUL */
  id = 4;
  x = 0x80UL;
  y = 0x3UL;
  e = 0x2AUL;
  t_op();
  /* 5: 0x80UL / 0xFFUL = 0x0UL */
  id = 5;
  x = 0x80UL;
  y = 0xFFUL;
  e = 0x0UL;
  t_as();
  /* 6: 0x80UL / 0xFFFFFF80UL = 0x0UL */
  id = 6;
  x = 0x80UL;
  y = 0xFFFFFF80UL;
  e = 0x0UL;
  t_loc();
  /* 7: 0x80UL / 0x7UL = 0x12UL */
  id = 7;
  x = 0x80UL;
  y = 0x7UL;
  e = 0x12UL;
  t_pa();
  /* 8: 0x80UL / 0x100UL = 0x0UL */
  id = 8;
  x = 0x80UL;
  y = 0x100UL;
  e = 0x0UL;
  t_op();
  /* 9: 0x1234UL / 0x0UL = 0x0UL */
  id = 9;
  x = 0x1234UL;
  y = 0x0UL;
  e = 0x0UL;
  t_as();
  /* 10: 0x1234UL / 0x1UL = 0x1234UL */
  id = 10;
  x = 0x1234UL;
  y = 0x1UL;
  e = 0x1234UL;
  t_loc();
  /* 11: 0x1234UL / 0x2UL = 0x91AUL */
  id = 11;
  x = 0x1234UL;
  y = 0x2UL;
  e = 0x91AUL;
  t_pa();
  /* 12: 0x1234UL / 0xFFFFFFFFUL = 0x0UL */
  id = 12;
  x = 0x1234UL;
  y = 0xFFFFFFFFUL;
  e = 0x0UL;
  t_op();
  /* 13: 0x1234UL / 0xFFFFFFFEUL = 0x0UL */
  id = 13;
  x = 0x1234UL;
  y = 0xFFFFFFFEUL;
  e = 0x0UL;
  t_as();
  /* 14: 0x1234UL / 0x3UL = 0x611UL */
  id = 14;
  x = 0x1234UL;
  y = 0x3UL;
  e = 0x611UL;
  t_loc();
  /* 15: 0x1234UL / 0xFFUL = 0x12UL */
  id = 15;
  x = 0x1234UL;
  y = 0xFFUL;
  e = 0x12UL;
  t_pa();
  /* 16: 0x1234UL / 0xFFFFFF80UL = 0x0UL */
  id = 16;
  x = 0x1234UL;
  y = 0xFFFFFF80UL;
  e = 0x0UL;
  t_op();
  /* 17: 0x1234UL / 0x7UL = 0x299UL */
  id = 17;
  x = 0x1234UL;
  y = 0x7UL;
  e = 0x299UL;
  t_as();
  /* 18: 0x1234UL / 0x100UL = 0x12UL */
  id = 18;
  x = 0x1234UL;
  y = 0x100UL;
  e = 0x12UL;
  t_loc();
  /* 19: 0x91DC720FUL / 0xAE9DD97BUL = 0x0UL */
  id = 19;
  x = 0x91DC720FUL;
  y = 0xAE9DD97BUL;
  e = 0x0UL;
  t_pa();
  /* 20: 0xB7F01652UL / 0x5CACUL = 0x1FC1DUL */
  id = 20;
  x = 0xB7F01652UL;
  y = 0x5CACUL;
  e = 0x1FC1DUL;
  t_op();
  /* 21: 0xFB8BF2CBUL / 0xDA7EUL = 0x126BAUL */
  id = 21;
  x = 0xFB8BF2CBUL;
  y = 0xDA7EUL;
  e = 0x126BAUL;
  t_as();
  /* 22: 0x96F9D06EUL / 0xEB55846DUL = 0x0UL */
  id = 22;
  x = 0x96F9D06EUL;
  y = 0xEB55846DUL;
  e = 0x0UL;
  t_loc();
  /* 23: 0x31504EB7UL / 0xF2883E0BUL = 0x0UL */
  id = 23;
  x = 0x31504EB7UL;
  y = 0xF2883E0BUL;
  e = 0x0UL;
  t_pa();
  /* 24: 0x44EDC7B8UL / 0x3UL = 0x16F9ED3DUL */
  id = 24;
  x = 0x44EDC7B8UL;
  y = 0x3UL;
  e = 0x16F9ED3DUL;
  t_op();
  /* 25: 0x6C0F819EUL / 0x7DUL = 0xDD4EDCUL */
  id = 25;
  x = 0x6C0F819EUL;
  y = 0x7DUL;
  e = 0xDD4EDCUL;
  t_as();
  /* 26: 0x1368E4A9UL / 0x3B68UL = 0x53A4UL */
  id = 26;
  x = 0x1368E4A9UL;
  y = 0x3B68UL;
  e = 0x53A4UL;
  t_loc();
  /* 27: 0xFFFFFFFFUL / 0x0UL */
  id = 27;
  x = 0xFFFFFFFFUL;
  e = 0x0UL;
  t_k0();
  /* 28: 0xFFFFFFFFUL / 0x0UL */
  id = 28;
  x = 0xFFFFFFFFUL;
  e = 0x0UL;
  t_k0();
  /* 29: 0x1234567UL / 0x0UL */
  id = 29;
  x = 0x1234567UL;
  e = 0x0UL;
  t_k0();
  /* 30: 0xFFFFFFFFUL / 0x1UL */
  id = 30;
  x = 0xFFFFFFFFUL;
  e = 0xFFFFFFFFUL;
  t_k1();
  /* 31: 0xFFFFFFFFUL / 0x1UL */
  id = 31;
  x = 0xFFFFFFFFUL;
  e = 0xFFFFFFFFUL;
  t_k1();
  /* 32: 0x1234567UL / 0x1UL */
  id = 32;
  x = 0x1234567UL;
  e = 0x1234567UL;
  t_k1();
}
/* EXPECT _fails:2 = 0 */
/* EXPECT _first:2 = 0 */

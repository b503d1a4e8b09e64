/* / of unsigned long long (written by gencases.py) */
/* OPTIONS qvgen: --ll=3 */
unsigned long long x, y;
unsigned long long r, e;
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
  unsigned long long l;
  l = x;
  l /= y;
  r = l;
  check();
}
unsigned long long t_par(unsigned long long a, unsigned long long b) {
  a /= b;
  return a;
}
void t_pa(void) {
  r = t_par(x, y);
  check();
}
void t_k0(void) {
  r = x / 0x0ULL;
  check();
}
void t_k1(void) {
  r = x / 0x1ULL;
  check();
}
void t_k2(void) {
  r = x / 0x2ULL;
  check();
}
void t_k8(void) {
  r = x / 0x8ULL;
  check();
}
void t_k3(void) {
  r = x / 0x3ULL;
  check();
}
void t_k10(void) {
  r = x / 0xAULL;
  check();
}
void t_k255(void) {
  r = x / 0xFFULL;
  check();
}
void t_k9223372036854775808(void) {
  r = x / 0x8000000000000000ULL;
  check();
}
void main(void) {
  /* 1: 0x80ULL / 0x2ULL = 0x40ULL */
  id = 1;
  x = 0x80ULL;
  y = 0x2ULL;
  e = 0x40ULL;
  t_as();
  /* 2: 0x80ULL / 0xFFFFFFFFFFFFFFFFULL = 0x0ULL */
  id = 2;
  x = 0x80ULL;
  y = 0xFFFFFFFFFFFFFFFFULL;
  e = 0x0ULL;
  t_loc();
  /* 3: 0x80ULL / 0xFFFFFFFFFFFFFFFEULL = 0x0ULL */
  id = 3;
  x = 0x80ULL;
  y = 0xFFFFFFFFFFFFFFFEULL;
  e = 0x0ULL;
  t_pa();
  /* 4: 0x80ULL / 0x3ULL = 0x2AULL */
  id = 4;
  x = 0x80ULL;
  y = 0x3ULL;
  e = 0x2AULL;
  t_op();
  /* 5: 0x80ULL / 0xFFULL = 0x0ULL */
  id = 5;
  x = 0x80ULL;
  y = 0xFFULL;
  e = 0x0ULL;
  t_as();
  /* 6: 0x80ULL / 0xFFFFFFFFFFFFFF80ULL = 0x0ULL */
  id = 6;
  x = 0x80ULL;
  y = 0xFFFFFFFFFFFFFF80ULL;
  e = 0x0ULL;
  t_loc();
  /* 7: 0x80ULL / 0x7ULL = 0x12ULL */
  id = 7;
  x = 0x80ULL;
  y = 0x7ULL;
  e = 0x12ULL;
  t_pa();
  /* 8: 0x80ULL / 0x100ULL = 0x0ULL */
  id = 8;
  x = 0x80ULL;
  y = 0x100ULL;
  e = 0x0ULL;
  t_op();
  /* 9: 0x1234ULL / 0x0ULL = 0x0ULL */
  id = 9;
  x = 0x1234ULL;
  y = 0x0ULL;
  e = 0x0ULL;
  t_as();
  /* 10: 0x1234ULL / 0x1ULL = 0x1234ULL */
  id = 10;
  x = 0x1234ULL;
  y = 0x1ULL;
  e = 0x1234ULL;
  t_loc();
  /* 11: 0x1234ULL / 0x2ULL = 0x91AULL */
  id = 11;
  x = 0x1234ULL;
  y = 0x2ULL;
  e = 0x91AULL;
  t_pa();
  /* 12: 0x1234ULL / 0xFFFFFFFFFFFFFFFFULL = 0x0ULL */
  id = 12;
  x = 0x1234ULL;
  y = 0xFFFFFFFFFFFFFFFFULL;
  e = 0x0ULL;
  t_op();
  /* 13: 0x1234ULL / 0xFFFFFFFFFFFFFFFEULL = 0x0ULL */
  id = 13;
  x = 0x1234ULL;
  y = 0xFFFFFFFFFFFFFFFEULL;
  e = 0x0ULL;
  t_as();
  /* 14: 0x1234ULL / 0x3ULL = 0x611ULL */
  id = 14;
  x = 0x1234ULL;
  y = 0x3ULL;
  e = 0x611ULL;
  t_loc();
  /* 15: 0x1234ULL / 0xFFULL = 0x12ULL */
  id = 15;
  x = 0x1234ULL;
  y = 0xFFULL;
  e = 0x12ULL;
  t_pa();
  /* 16: 0x1234ULL / 0xFFFFFFFFFFFFFF80ULL = 0x0ULL */
  id = 16;
  x = 0x1234ULL;
  y = 0xFFFFFFFFFFFFFF80ULL;
  e = 0x0ULL;
  t_op();
  /* 17: 0x1234ULL / 0x7ULL = 0x299ULL */
  id = 17;
  x = 0x1234ULL;
  y = 0x7ULL;
  e = 0x299ULL;
  t_as();
  /* 18: 0x1234ULL / 0x100ULL = 0x12ULL */
  id = 18;
  x = 0x1234ULL;
  y = 0x100ULL;
  e = 0x12ULL;
  t_loc();
  /* 19: 0x65D3E198FF9264FFULL / 0x70F5FAFEFB2114C0ULL = 0x0ULL */
  id = 19;
  x = 0x65D3E198FF9264FFULL;
  y = 0x70F5FAFEFB2114C0ULL;
  e = 0x0ULL;
  t_pa();
  /* 20: 0xCE400E5A3ECCB44DULL / 0x9A6A1942E46AF459ULL = 0x1ULL */
  id = 20;
  x = 0xCE400E5A3ECCB44DULL;
  y = 0x9A6A1942E46AF459ULL;
  e = 0x1ULL;
  t_op();
  /* 21: 0xDED773C7AB935923ULL / 0x727B5109ULL = 0x1F24F865DULL */
  id = 21;
  x = 0xDED773C7AB935923ULL;
  y = 0x727B5109ULL;
  e = 0x1F24F865DULL;
  t_as();
  /* 22: 0xD4CD6C70C8AE360CULL / 0xCBCD2231ULL = 0x10B4E7A31ULL */
  id = 22;
  x = 0xD4CD6C70C8AE360CULL;
  y = 0xCBCD2231ULL;
  e = 0x10B4E7A31ULL;
  t_loc();
  /* 23: 0x844593C913939704ULL / 0x788EDB0FULL = 0x118DFA958ULL */
  id = 23;
  x = 0x844593C913939704ULL;
  y = 0x788EDB0FULL;
  e = 0x118DFA958ULL;
  t_pa();
  /* 24: 0xB4A6FBE14DAFAB5EULL / 0xF0D35D22ULL = 0xC008FE82ULL */
  id = 24;
  x = 0xB4A6FBE14DAFAB5EULL;
  y = 0xF0D35D22ULL;
  e = 0xC008FE82ULL;
  t_op();
  /* 25: 0x3130708515FF90EEULL / 0xAEULL = 0x485ECEBDEB6659ULL */
  id = 25;
  x = 0x3130708515FF90EEULL;
  y = 0xAEULL;
  e = 0x485ECEBDEB6659ULL;
  t_as();
  /* 26: 0x738C3585440CC2D6ULL / 0xB8FE1AC7ULL = 0x9FE64079ULL */
  id = 26;
  x = 0x738C3585440CC2D6ULL;
  y = 0xB8FE1AC7ULL;
  e = 0x9FE64079ULL;
  t_loc();
  /* 27: 0xFFFFFFFFFFFFFFFFULL / 0x0ULL */
  id = 27;
  x = 0xFFFFFFFFFFFFFFFFULL;
  e = 0x0ULL;
  t_k0();
  /* 28: 0xFFFFFFFFFFFFFFFFULL / 0x0ULL */
  id = 28;
  x = 0xFFFFFFFFFFFFFFFFULL;
  e = 0x0ULL;
  t_k0();
  /* 29: 0x1234567ULL / 0x0ULL */
  id = 29;
  x = 0x1234567ULL;
  e = 0x0ULL;
  t_k0();
  /* 30: 0xFFFFFFFFFFFFFFFFULL / 0x1ULL */
  id = 30;
  x = 0xFFFFFFFFFFFFFFFFULL;
  e = 0xFFFFFFFFFFFFFFFFULL;
  t_k1();
  /* 31: 0xFFFFFFFFFFFFFFFFULL / 0x1ULL */
  id = 31;
  x = 0xFFFFFFFFFFFFFFFFULL;
  e = 0xFFFFFFFFFFFFFFFFULL;
  t_k1();
  /* 32: 0x1234567ULL / 0x1ULL */
  id = 32;
  x = 0x1234567ULL;
  e = 0x1234567ULL;
  t_k1();
}
/* EXPECT _fails:2 = 0 */
/* EXPECT _first:2 = 0 */

/* Products, quotients and remainders stored into eeprom objects of 1, 2
   and 4 bytes of both signs (x *= y, x /= y, x %= y) read the object
   through its helper: the rewrite into x = x op y once read the copy of
   x as if it lay in RAM, at the EEPROM address (and a store into a
   signed object of 2 or 4 bytes was refused).  The EEPROM is expected at
   the end. */
/* OPTIONS qvfront: -QE_,0,eeprom */
eeprom unsigned char ub @ 0x20;
eeprom signed char sb @ 0x21;
eeprom unsigned int uw @ 0x22;
eeprom unsigned int sw @ 0x24;
eeprom unsigned long ul @ 0x28;
eeprom unsigned long sl @ 0x2C;
eeprom int iw @ 0x30;
eeprom long il @ 0x32;
int m2 = -5;
long n2 = 1000;
int r7;
long r8;
unsigned char k = 7;
unsigned int m = 5;
unsigned long n = 1000;
unsigned char r1, r2;
unsigned int r3;
unsigned int r4;
unsigned long r5;
unsigned long r6;
void main(void) {
  ub = 200;
  ub %= k;      /* 4 */
  sb = -100;
  sb /= k;      /* -14 */
  uw = 1234;
  uw *= k;      /* 8638 */
  sw = 3000;
  sw /= m;      /* 600 */
  ul = 100000UL;
  ul *= k;      /* 700000 */
  sl = 123456UL;
  sl %= n;      /* 456 */
  iw = 3000;
  iw /= m2;     /* -600 */
  il = -123456L;
  il %= n2;     /* -456 */
  r7 = (iw *= 2);
  r8 = il;
  r1 = ub;
  r2 = sb;
  r3 = uw;
  r4 = sw;
  r5 = ul;
  r6 = sl;
}
/* EXPECT _r1 = 4 */
/* EXPECT _r2 = -14 */
/* EXPECT _r3:2 = 8638 */
/* EXPECT _r4:2 = 600 */
/* EXPECT _r5:4 = 700000 */
/* EXPECT _r6:4 = 456 */
/* EXPECT _r7:2 = -1200 */
/* EXPECT _r8:4 = -456 */
/* EXPECT eeprom:0x20:2 = 0xF204 */
/* EXPECT eeprom:0x30:2 = -1200 */
/* EXPECT eeprom:0x32:4 = -456 */
/* EXPECT eeprom:0x22:4 = 0x025821BE */
/* EXPECT eeprom:0x28:4 = 700000 */
/* EXPECT eeprom:0x2C:4 = 456 */

/* The eeprom helpers called by their C names: every width written and read
   back at the first and last EEPROM addresses and inside, block copies
   both ways, and 200 timer interrupts spread over the run, most of them
   raised while a helper has interrupts disabled: no write is lost, and the
   EEPROM holds exactly the bytes written. */
/* OPTIONS qvfront: -QI_,0,interrupt */
/* OPTIONS qvgen: --ll=3 */
extern unsigned char __eetoc(unsigned char a);
extern unsigned char __ctoee(unsigned char a, unsigned char v);
extern unsigned int __eetoi(unsigned int a);
extern unsigned int __itoee(unsigned char a, unsigned int v);
extern unsigned long __eetol(unsigned long a);
extern unsigned long __ltoee(unsigned char a, unsigned long v);
extern unsigned long long __eetoo(unsigned long long a);
extern unsigned long long __otoee(unsigned char a, unsigned long long v);
extern void __memcpyee(unsigned char d, unsigned char *s, unsigned char n);
extern void __eecpymem(unsigned char *d, unsigned char s, unsigned char n);

volatile unsigned char INTCON @ 0x0B;
unsigned char ticks, many, rc, c0, c1, c2;
unsigned int ri, i0, i1, i2;
unsigned long rl, l0, l1, l2;
unsigned long long ro, o0, o1, o2;
unsigned char blk[5] = {0xA1, 0xB2, 0xC3, 0xD4, 0xE5}, back[5], *p;

void interrupt isr(void)
{
  INTCON = INTCON & 0xFB;
  ticks = ticks + 1;
}

void main(void)
{
  INTCON = 0xA0;
  o2 = __otoee(0xF8, 0x0123456789ABCDEFull);
  o2 = __eetoo(0xF8);
  l2 = __ltoee(0xFC, 0x89ABCDEFul);
  l2 = __eetol(0xFC);
  i2 = __itoee(0xFE, 0xBEEF);
  i2 = __eetoi(0xFE);
  rc = __ctoee(0xFF, 0x22);
  c2 = __eetoc(0xFF);
  __ctoee(0x00, 0x11);
  __itoee(0x01, 0x7E81);
  __ltoee(0x03, 0xDEADBEEFul);
  ri = __itoee(0x9C, 0x1234);
  rl = __ltoee(0xB1, 0x00C0FFEEul);
  ro = __otoee(0xC3, 0xFEDCBA9876543210ull);
  p = blk;
  __memcpyee(0x40, p, 5);
  c0 = __eetoc(0x00);
  i0 = __eetoi(0x01);
  l0 = __eetol(0x03);
  c1 = __eetoc(0x77);
  i1 = __eetoi(0x9C);
  l1 = __eetol(0xB1);
  o1 = __eetoo(0xC3);
  o0 = __eetoo(0x03);
  p = back;
  __eecpymem(p, 0x40, 5);
  INTCON = 0;
  many = ticks > 20;
}
/* OPTIONS ksim: --irq-at 150 --irq-at 427 --irq-at 704 --irq-at 981 --irq-at 1258 --irq-at 1535 --irq-at 1812 --irq-at 2089 --irq-at 2366 --irq-at 2643 --irq-at 2920 --irq-at 3197 --irq-at 3474 --irq-at 3751 --irq-at 4028 --irq-at 4305 --irq-at 4582 --irq-at 4859 --irq-at 5136 --irq-at 5413 */
/* OPTIONS ksim: --irq-at 5690 --irq-at 5967 --irq-at 6244 --irq-at 6521 --irq-at 6798 --irq-at 7075 --irq-at 7352 --irq-at 7629 --irq-at 7906 --irq-at 8183 --irq-at 8460 --irq-at 8737 --irq-at 9014 --irq-at 9291 --irq-at 9568 --irq-at 9845 --irq-at 10122 --irq-at 10399 --irq-at 10676 --irq-at 10953 */
/* OPTIONS ksim: --irq-at 11230 --irq-at 11507 --irq-at 11784 --irq-at 12061 --irq-at 12338 --irq-at 12615 --irq-at 12892 --irq-at 13169 --irq-at 13446 --irq-at 13723 --irq-at 14000 --irq-at 14277 --irq-at 14554 --irq-at 14831 --irq-at 15108 --irq-at 15385 --irq-at 15662 --irq-at 15939 --irq-at 16216 --irq-at 16493 */
/* OPTIONS ksim: --irq-at 16770 --irq-at 17047 --irq-at 17324 --irq-at 17601 --irq-at 17878 --irq-at 18155 --irq-at 18432 --irq-at 18709 --irq-at 18986 --irq-at 19263 --irq-at 19540 --irq-at 19817 --irq-at 20094 --irq-at 20371 --irq-at 20648 --irq-at 20925 --irq-at 21202 --irq-at 21479 --irq-at 21756 --irq-at 22033 */
/* OPTIONS ksim: --irq-at 22310 --irq-at 22587 --irq-at 22864 --irq-at 23141 --irq-at 23418 --irq-at 23695 --irq-at 23972 --irq-at 24249 --irq-at 24526 --irq-at 24803 --irq-at 25080 --irq-at 25357 --irq-at 25634 --irq-at 25911 --irq-at 26188 --irq-at 26465 --irq-at 26742 --irq-at 27019 --irq-at 27296 --irq-at 27573 */
/* OPTIONS ksim: --irq-at 27850 --irq-at 28127 --irq-at 28404 --irq-at 28681 --irq-at 28958 --irq-at 29235 --irq-at 29512 --irq-at 29789 --irq-at 30066 --irq-at 30343 --irq-at 30620 --irq-at 30897 --irq-at 31174 --irq-at 31451 --irq-at 31728 --irq-at 32005 --irq-at 32282 --irq-at 32559 --irq-at 32836 --irq-at 33113 */
/* OPTIONS ksim: --irq-at 33390 --irq-at 33667 --irq-at 33944 --irq-at 34221 --irq-at 34498 --irq-at 34775 --irq-at 35052 --irq-at 35329 --irq-at 35606 --irq-at 35883 --irq-at 36160 --irq-at 36437 --irq-at 36714 --irq-at 36991 --irq-at 37268 --irq-at 37545 --irq-at 37822 --irq-at 38099 --irq-at 38376 --irq-at 38653 */
/* OPTIONS ksim: --irq-at 38930 --irq-at 39207 --irq-at 39484 --irq-at 39761 --irq-at 40038 --irq-at 40315 --irq-at 40592 --irq-at 40869 --irq-at 41146 --irq-at 41423 --irq-at 41700 --irq-at 41977 --irq-at 42254 --irq-at 42531 --irq-at 42808 --irq-at 43085 --irq-at 43362 --irq-at 43639 --irq-at 43916 --irq-at 44193 */
/* OPTIONS ksim: --irq-at 44470 --irq-at 44747 --irq-at 45024 --irq-at 45301 --irq-at 45578 --irq-at 45855 --irq-at 46132 --irq-at 46409 --irq-at 46686 --irq-at 46963 --irq-at 47240 --irq-at 47517 --irq-at 47794 --irq-at 48071 --irq-at 48348 --irq-at 48625 --irq-at 48902 --irq-at 49179 --irq-at 49456 --irq-at 49733 */
/* OPTIONS ksim: --irq-at 50010 --irq-at 50287 --irq-at 50564 --irq-at 50841 --irq-at 51118 --irq-at 51395 --irq-at 51672 --irq-at 51949 --irq-at 52226 --irq-at 52503 --irq-at 52780 --irq-at 53057 --irq-at 53334 --irq-at 53611 --irq-at 53888 --irq-at 54165 --irq-at 54442 --irq-at 54719 --irq-at 54996 --irq-at 55273 */
/* EXPECT _o2:8 = 0x0123456789ABCDEF */
/* EXPECT _l2:4 = 0x89ABCDEF */
/* EXPECT _i2:2 = 0xBEEF */
/* EXPECT _rc:1 = 0x22 */
/* EXPECT _c2:1 = 0x22 */
/* EXPECT _c0:1 = 0x11 */
/* EXPECT _i0:2 = 0x7E81 */
/* EXPECT _l0:4 = 0xDEADBEEF */
/* EXPECT _c1:1 = 0xFF */
/* EXPECT _ri:2 = 0x1234 */
/* EXPECT _i1:2 = 0x1234 */
/* EXPECT _rl:4 = 0x00C0FFEE */
/* EXPECT _l1:4 = 0x00C0FFEE */
/* EXPECT _ro:8 = 0xFEDCBA9876543210 */
/* EXPECT _o1:8 = 0xFEDCBA9876543210 */
/* EXPECT _o0:8 = 0xFFFFFFFFDEADBEEF */
/* EXPECT _back:5 = 0xE5D4C3B2A1 */
/* EXPECT _many:1 = 1 */
/* EXPECT eeprom:0:7 = 0xDEADBEEF7E8111 */
/* EXPECT eeprom:7:1 = 0xFF */
/* EXPECT eeprom:0x40:5 = 0xE5D4C3B2A1 */
/* EXPECT eeprom:0x3F:1 = 0xFF */
/* EXPECT eeprom:0x45:1 = 0xFF */
/* EXPECT eeprom:0x9B:4 = 0xFF1234FF */
/* EXPECT eeprom:0xB0:6 = 0xFF00C0FFEEFF */
/* EXPECT eeprom:0xC3:8 = 0xFEDCBA9876543210 */
/* EXPECT eeprom:0xCB:1 = 0xFF */
/* EXPECT eeprom:0xF7:1 = 0xFF */
/* EXPECT eeprom:0xF8:8 = 0x22EFCDEF89ABCDEF */

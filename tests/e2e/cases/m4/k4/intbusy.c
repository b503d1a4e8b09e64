/* A busy interrupt function beside main's kernels. The interrupt function
   counts, walks a string, runs a switch on a computed selector, multiplies
   and divides longs and calls a word function that main also calls; main
   repeats a CRC-16, a sum of squares, a variable shift, a long quotient
   and a walk over an array of structures until the 200th interrupt has
   been handled. The function and the long helpers get their level-1
   copies (i1_mix, i1___lmul, i1___lldiv; their labels are expected). For 200
   interrupts spread over main's run (the first after main has enabled
   them, each next 10007 cycles after the one before: the handler is
   shorter), main's results are those of a run
   without interrupts, the counter is the number of interrupts taken and
   the interrupt function's own results are exact. */
/* OPTIONS qvfront: -QI_,0,interrupt */
volatile unsigned char INTCON @ 0x0B;
const char name[] = "level one";
unsigned char ticks, ilen, isw;
unsigned long il = 1000003, ip, iq;
unsigned int isum;
unsigned int crc, msum;
unsigned long sum, acc, ml = 7654321, mq;
struct pt {
  unsigned char x;
  unsigned int y;
} pts[3];

unsigned int mix(unsigned int a, unsigned int b)
{
  return (a + b) ^ 0x5A5A;
}

void interrupt isr(void)
{
  const char *p;
  INTCON = INTCON & 0xFB;
  ticks = ticks + 1;
  ilen = 0;
  for (p = name; *p; p++)
    ilen = ilen + 1;
  switch (ticks & 3) {
  case 0: isw = isw + 1; break;
  case 1: isw = isw + 3; break;
  case 2: isw = isw + 7; break;
  default: isw = isw + 15; break;
  }
  ip = il * ticks;
  iq = ip / 7;
  isum = mix(isum, ticks);
}

void main(void)
{
  unsigned char i, j;
  struct pt *q;
  INTCON = 0xA0;
  do {
    crc = 0xFFFF;
    for (j = 0; j < 4; j++) {
      crc ^= (unsigned char)(j + 0x31);
      for (i = 8; i; i--) {
        if (crc & 1)
          crc = (crc >> 1) ^ 0xA001;
        else
          crc >>= 1;
      }
    }
    sum = 0;
    for (i = 20; i; i--)
      sum += (unsigned long)i * i;
    acc = 0;
    for (i = 0; i != 32; i++)
      acc ^= ml >> i;
    mq = ml / 9;
    for (i = 0; i < 3; i++) {
      pts[i].x = i * 3;
      pts[i].y = mix(i, 100);
    }
    msum = 0;
    for (q = pts; q != pts + 3; q++)
      msum += q->x + q->y;
  } while (ticks < 200);
  INTCON = 0;
}
/* OPTIONS ksim: --irq-at 5000 --irq-at 15007 --irq-at 25014 --irq-at 35021 --irq-at 45028 --irq-at 55035 --irq-at 65042 --irq-at 75049 --irq-at 85056 --irq-at 95063 --irq-at 105070 --irq-at 115077 --irq-at 125084 --irq-at 135091 --irq-at 145098 --irq-at 155105 --irq-at 165112 --irq-at 175119 --irq-at 185126 --irq-at 195133 */
/* OPTIONS ksim: --irq-at 205140 --irq-at 215147 --irq-at 225154 --irq-at 235161 --irq-at 245168 --irq-at 255175 --irq-at 265182 --irq-at 275189 --irq-at 285196 --irq-at 295203 --irq-at 305210 --irq-at 315217 --irq-at 325224 --irq-at 335231 --irq-at 345238 --irq-at 355245 --irq-at 365252 --irq-at 375259 --irq-at 385266 --irq-at 395273 */
/* OPTIONS ksim: --irq-at 405280 --irq-at 415287 --irq-at 425294 --irq-at 435301 --irq-at 445308 --irq-at 455315 --irq-at 465322 --irq-at 475329 --irq-at 485336 --irq-at 495343 --irq-at 505350 --irq-at 515357 --irq-at 525364 --irq-at 535371 --irq-at 545378 --irq-at 555385 --irq-at 565392 --irq-at 575399 --irq-at 585406 --irq-at 595413 */
/* OPTIONS ksim: --irq-at 605420 --irq-at 615427 --irq-at 625434 --irq-at 635441 --irq-at 645448 --irq-at 655455 --irq-at 665462 --irq-at 675469 --irq-at 685476 --irq-at 695483 --irq-at 705490 --irq-at 715497 --irq-at 725504 --irq-at 735511 --irq-at 745518 --irq-at 755525 --irq-at 765532 --irq-at 775539 --irq-at 785546 --irq-at 795553 */
/* OPTIONS ksim: --irq-at 805560 --irq-at 815567 --irq-at 825574 --irq-at 835581 --irq-at 845588 --irq-at 855595 --irq-at 865602 --irq-at 875609 --irq-at 885616 --irq-at 895623 --irq-at 905630 --irq-at 915637 --irq-at 925644 --irq-at 935651 --irq-at 945658 --irq-at 955665 --irq-at 965672 --irq-at 975679 --irq-at 985686 --irq-at 995693 */
/* OPTIONS ksim: --irq-at 1005700 --irq-at 1015707 --irq-at 1025714 --irq-at 1035721 --irq-at 1045728 --irq-at 1055735 --irq-at 1065742 --irq-at 1075749 --irq-at 1085756 --irq-at 1095763 --irq-at 1105770 --irq-at 1115777 --irq-at 1125784 --irq-at 1135791 --irq-at 1145798 --irq-at 1155805 --irq-at 1165812 --irq-at 1175819 --irq-at 1185826 --irq-at 1195833 */
/* OPTIONS ksim: --irq-at 1205840 --irq-at 1215847 --irq-at 1225854 --irq-at 1235861 --irq-at 1245868 --irq-at 1255875 --irq-at 1265882 --irq-at 1275889 --irq-at 1285896 --irq-at 1295903 --irq-at 1305910 --irq-at 1315917 --irq-at 1325924 --irq-at 1335931 --irq-at 1345938 --irq-at 1355945 --irq-at 1365952 --irq-at 1375959 --irq-at 1385966 --irq-at 1395973 */
/* OPTIONS ksim: --irq-at 1405980 --irq-at 1415987 --irq-at 1425994 --irq-at 1436001 --irq-at 1446008 --irq-at 1456015 --irq-at 1466022 --irq-at 1476029 --irq-at 1486036 --irq-at 1496043 --irq-at 1506050 --irq-at 1516057 --irq-at 1526064 --irq-at 1536071 --irq-at 1546078 --irq-at 1556085 --irq-at 1566092 --irq-at 1576099 --irq-at 1586106 --irq-at 1596113 */
/* OPTIONS ksim: --irq-at 1606120 --irq-at 1616127 --irq-at 1626134 --irq-at 1636141 --irq-at 1646148 --irq-at 1656155 --irq-at 1666162 --irq-at 1676169 --irq-at 1686176 --irq-at 1696183 --irq-at 1706190 --irq-at 1716197 --irq-at 1726204 --irq-at 1736211 --irq-at 1746218 --irq-at 1756225 --irq-at 1766232 --irq-at 1776239 --irq-at 1786246 --irq-at 1796253 */
/* OPTIONS ksim: --irq-at 1806260 --irq-at 1816267 --irq-at 1826274 --irq-at 1836281 --irq-at 1846288 --irq-at 1856295 --irq-at 1866302 --irq-at 1876309 --irq-at 1886316 --irq-at 1896323 --irq-at 1906330 --irq-at 1916337 --irq-at 1926344 --irq-at 1936351 --irq-at 1946358 --irq-at 1956365 --irq-at 1966372 --irq-at 1976379 --irq-at 1986386 --irq-at 1996393 */
/* EXPECT _crc:2 = 0x30BA */
/* EXPECT _sum:4 = 2870 */
/* EXPECT _acc:4 = 0x588D21 */
/* EXPECT _mq:4 = 850480 */
/* EXPECT _msum:2 = 0x0EC2 */
/* EXPECT _ticks:1 = 200 */
/* EXPECT _ilen:1 = 9 */
/* EXPECT _isw:1 = 20 */
/* EXPECT _ip:4 = 200000600 */
/* EXPECT _iq:4 = 28571514 */
/* EXPECT _isum:2 = 0x6674 */
/* EXPECT label:i1_mix */
/* EXPECT label:i1___lmul */
/* EXPECT label:i1___lldiv */

/* Floating point, float 3 bytes and double 4 bytes: a table of
   + - * / on volatile operands, expected from the
   host's IEEE single (rounded to 3 bytes for a 3-byte type), and
   constant expressions that the -OG9S cells fold to the same values.
   Written by genfloat.py beside it: edit the script, not this file. */
/* OPTIONS qvgen: -MIEEE_DBL --ll=3 */
volatile float a, b;
float r0;
float r1;
float r2;
float r3;
float r4;
float r5;
float r6;
float r7;
float r8;
float r9;
float r10;
float r11;
float r12;
float r13;
float r14;
float r15;
float r16;
float r17;
float r18;
float r19;
float r20;
float r21;
float r22;
float r23;
float r24;
float r25;
float r26;
float r27;
float r28;
float r29;
float r30;
float r31;

void main(void) {
  a = 1.5;
  b = 2.25;
  r0 = a + b;
  r1 = a - b;
  r2 = a * b;
  r3 = a / b;
  a = -3.0;
  b = 0.5;
  r4 = a + b;
  r5 = a - b;
  r6 = a * b;
  r7 = a / b;
  a = 0.0;
  b = -0.0;
  r8 = a + b;
  r9 = a - b;
  r10 = a * b;
  r11 = a / b;
  a = -0.0;
  b = -0.0;
  r12 = a + b;
  r13 = a - b;
  r14 = a * b;
  r15 = a / b;
  a = 1.0;
  b = 1e-07;
  r16 = a + b;
  r17 = a - b;
  r18 = a * b;
  r19 = a / b;
  a = 3.0;
  b = 7.0;
  r20 = a + b;
  r21 = a - b;
  r22 = a * b;
  r23 = a / b;
  a = 1e+30;
  b = 10000000000.0;
  r24 = a + b;
  r25 = a - b;
  r26 = a * b;
  r27 = a / b;
  a = 1e+38;
  b = 10.0;
  r28 = a + b;
  r29 = a - b;
  r30 = a * b;
  r31 = a / b;
}
/* EXPECT _r0:3 = 0x407000 */
/* EXPECT _r1:3 = 0xBF4000 */
/* EXPECT _r2:3 = 0x405800 */
/* EXPECT _r3:3 = 0x3F2AAB */
/* EXPECT _r4:3 = 0xC02000 */
/* EXPECT _r5:3 = 0xC06000 */
/* EXPECT _r6:3 = 0xBFC000 */
/* EXPECT _r7:3 = 0xC0C000 */
/* EXPECT _r8:3 = 0x0 */
/* EXPECT _r9:3 = 0x0 */
/* EXPECT _r10:3 = 0x800000 */
/* EXPECT _r11:3 = 0x7FC000 */
/* EXPECT _r12:3 = 0x800000 */
/* EXPECT _r13:3 = 0x0 */
/* EXPECT _r14:3 = 0x0 */
/* EXPECT _r15:3 = 0x7FC000 */
/* EXPECT _r16:3 = 0x3F8000 */
/* EXPECT _r17:3 = 0x3F8000 */
/* EXPECT _r18:3 = 0x33D6C0 */
/* EXPECT _r19:3 = 0x4B1896 */
/* EXPECT _r20:3 = 0x412000 */
/* EXPECT _r21:3 = 0xC08000 */
/* EXPECT _r22:3 = 0x41A800 */
/* EXPECT _r23:3 = 0x3EDB6E */
/* EXPECT _r24:3 = 0x7149F3 */
/* EXPECT _r25:3 = 0x7149F3 */
/* EXPECT _r26:3 = 0x7F8000 */
/* EXPECT _r27:3 = 0x60AD79 */
/* EXPECT _r28:3 = 0x7E9677 */
/* EXPECT _r29:3 = 0x7E9677 */
/* EXPECT _r30:3 = 0x7F8000 */
/* EXPECT _r31:3 = 0x7CF0BE */

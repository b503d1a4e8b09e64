/* Floating point, float 4 bytes and double 4 bytes: a table of
   + - * / on volatile operands, expected from the
   host's IEEE single (rounded to 3 bytes for a 3-byte type), and
   constant expressions that the -OG9S cells fold to the same values.
   Written by genfloat.py beside it: edit the script, not this file. */
/* OPTIONS qvgen: -MIEEE_FLT -MIEEE_DBL --ll=3 */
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
/* EXPECT _r0:4 = 0x40700000 */
/* EXPECT _r1:4 = 0xBF400000 */
/* EXPECT _r2:4 = 0x40580000 */
/* EXPECT _r3:4 = 0x3F2AAAAB */
/* EXPECT _r4:4 = 0xC0200000 */
/* EXPECT _r5:4 = 0xC0600000 */
/* EXPECT _r6:4 = 0xBFC00000 */
/* EXPECT _r7:4 = 0xC0C00000 */
/* EXPECT _r8:4 = 0x0 */
/* EXPECT _r9:4 = 0x0 */
/* EXPECT _r10:4 = 0x80000000 */
/* EXPECT _r11:4 = 0x7FC00000 */
/* EXPECT _r12:4 = 0x80000000 */
/* EXPECT _r13:4 = 0x0 */
/* EXPECT _r14:4 = 0x0 */
/* EXPECT _r15:4 = 0x7FC00000 */
/* EXPECT _r16:4 = 0x3F800001 */
/* EXPECT _r17:4 = 0x3F7FFFFE */
/* EXPECT _r18:4 = 0x33D6BF95 */
/* EXPECT _r19:4 = 0x4B189680 */
/* EXPECT _r20:4 = 0x41200000 */
/* EXPECT _r21:4 = 0xC0800000 */
/* EXPECT _r22:4 = 0x41A80000 */
/* EXPECT _r23:4 = 0x3EDB6DB7 */
/* EXPECT _r24:4 = 0x7149F2CA */
/* EXPECT _r25:4 = 0x7149F2CA */
/* EXPECT _r26:4 = 0x7F800000 */
/* EXPECT _r27:4 = 0x60AD78EC */
/* EXPECT _r28:4 = 0x7E967699 */
/* EXPECT _r29:4 = 0x7E967699 */
/* EXPECT _r30:4 = 0x7F800000 */
/* EXPECT _r31:4 = 0x7CF0BDC2 */

/* Floating point, float 3 bytes and double 3 bytes: a table of
   + - * / on volatile operands, expected from the
   host's IEEE single (rounded to 3 bytes for a 3-byte type), and
   constant expressions that the -OG9S cells fold to the same values.
   Written by genfloat.py beside it: edit the script, not this file. */
/* OPTIONS qvgen: --ll=3 */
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

void main(void) {
  a = 1.17549435e-38;
  b = 0.5;
  r0 = a + b;
  r1 = a - b;
  r2 = a * b;
  r3 = a / b;
  a = 5e-39;
  b = 4.0;
  r4 = a + b;
  r5 = a - b;
  r6 = a * b;
  r7 = a / b;
  a = 0.1;
  b = 0.2;
  r8 = a + b;
  r9 = a - b;
  r10 = a * b;
  r11 = a / b;
  a = 123456.0;
  b = -0.001;
  r12 = a + b;
  r13 = a - b;
  r14 = a * b;
  r15 = a / b;
  a = -7.75;
  b = -2.0;
  r16 = a + b;
  r17 = a - b;
  r18 = a * b;
  r19 = a / b;
  a = 16777217.0;
  b = 1.0;
  r20 = a + b;
  r21 = a - b;
  r22 = a * b;
  r23 = a / b;
  a = 65535.0;
  b = 65537.0;
  r24 = a + b;
  r25 = a - b;
  r26 = a * b;
  r27 = a / b;
}
/* EXPECT _r0:3 = 0x3F0000 */
/* EXPECT _r1:3 = 0xBF0000 */
/* EXPECT _r2:3 = 0x4000 */
/* EXPECT _r3:3 = 0x10000 */
/* EXPECT _r4:3 = 0x408000 */
/* EXPECT _r5:3 = 0xC08000 */
/* EXPECT _r6:3 = 0xD9C8 */
/* EXPECT _r7:3 = 0xD9D */
/* EXPECT _r8:3 = 0x3E999A */
/* EXPECT _r9:3 = 0xBDCCCD */
/* EXPECT _r10:3 = 0x3CA3D7 */
/* EXPECT _r11:3 = 0x3F0000 */
/* EXPECT _r12:3 = 0x47F120 */
/* EXPECT _r13:3 = 0x47F120 */
/* EXPECT _r14:3 = 0xC2F6E9 */
/* EXPECT _r15:3 = 0xCCEB7A */
/* EXPECT _r16:3 = 0xC11C00 */
/* EXPECT _r17:3 = 0xC0B800 */
/* EXPECT _r18:3 = 0x417800 */
/* EXPECT _r19:3 = 0x407800 */
/* EXPECT _r20:3 = 0x4B8000 */
/* EXPECT _r21:3 = 0x4B8000 */
/* EXPECT _r22:3 = 0x4B8000 */
/* EXPECT _r23:3 = 0x4B8000 */
/* EXPECT _r24:3 = 0x480000 */
/* EXPECT _r25:3 = 0xC04000 */
/* EXPECT _r26:3 = 0x4F8001 */
/* EXPECT _r27:3 = 0x3F7FFD */

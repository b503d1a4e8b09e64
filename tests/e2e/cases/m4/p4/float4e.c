/* Floating point, float 4 bytes and double 4 bytes: a table of
   + - * / of seeded random operands on volatile operands, expected from the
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
  a = 1433829376.0;
  b = 14.920166015625;
  r0 = a + b;
  r1 = a - b;
  r2 = a * b;
  r3 = a / b;
  a = -0.08948135375976562;
  b = -4560388096.0;
  r4 = a + b;
  r5 = a - b;
  r6 = a * b;
  r7 = a / b;
  a = 115.544921875;
  b = 64.55078125;
  r8 = a + b;
  r9 = a - b;
  r10 = a * b;
  r11 = a / b;
  a = -6.41375663690269e-09;
  b = 221.5703125;
  r12 = a + b;
  r13 = a - b;
  r14 = a * b;
  r15 = a / b;
  a = -13.400634765625;
  b = 5.95665738956086e-11;
  r16 = a + b;
  r17 = a - b;
  r18 = a * b;
  r19 = a / b;
  a = 2.15728759765625;
  b = 9.31298828125;
  r20 = a + b;
  r21 = a - b;
  r22 = a * b;
  r23 = a / b;
  a = -3871488.0;
  b = 1.20508047984913e-09;
  r24 = a + b;
  r25 = a - b;
  r26 = a * b;
  r27 = a / b;
  a = 9251323904.0;
  b = -929398784.0;
  r28 = a + b;
  r29 = a - b;
  r30 = a * b;
  r31 = a / b;
}
/* EXPECT _r0:4 = 0x4EAAED00 */
/* EXPECT _r1:4 = 0x4EAAED00 */
/* EXPECT _r2:4 = 0x509F63DB */
/* EXPECT _r3:4 = 0x4CB74BE0 */
/* EXPECT _r4:4 = 0xCF87E900 */
/* EXPECT _r5:4 = 0x4F87E900 */
/* EXPECT _r6:4 = 0x4DC29532 */
/* EXPECT _r7:4 = 0x2DAC978B */
/* EXPECT _r8:4 = 0x43341880 */
/* EXPECT _r9:4 = 0x424BFA00 */
/* EXPECT _r10:4 = 0x45E9141F */
/* EXPECT _r11:4 = 0x3FE51E39 */
/* EXPECT _r12:4 = 0x435D9200 */
/* EXPECT _r13:4 = 0xC35D9200 */
/* EXPECT _r14:4 = 0xB5BEBC8F */
/* EXPECT _r15:4 = 0xADFE9E73 */
/* EXPECT _r16:4 = 0xC1566900 */
/* EXPECT _r17:4 = 0xC1566900 */
/* EXPECT _r18:4 = 0xB05B6A70 */
/* EXPECT _r19:4 = 0xD25184CC */
/* EXPECT _r20:4 = 0x41378640 */
/* EXPECT _r21:4 = 0xC0E4FB80 */
/* EXPECT _r22:4 = 0x41A0B9F2 */
/* EXPECT _r23:4 = 0x3E6D33CC */
/* EXPECT _r24:4 = 0xCA6C4C00 */
/* EXPECT _r25:4 = 0xCA6C4C00 */
/* EXPECT _r26:4 = 0xBB98E0AC */
/* EXPECT _r27:4 = 0xD9369E0B */
/* EXPECT _r28:4 = 0x4FF80340 */
/* EXPECT _r29:4 = 0x5017B460 */
/* EXPECT _r30:4 = 0xDEEEA5AB */
/* EXPECT _r31:4 = 0xC11F43F9 */

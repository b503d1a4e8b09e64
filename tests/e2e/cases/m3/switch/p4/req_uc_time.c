/* switch over unsigned char: 256 cases, under the requests time (written by genswitch.py) */
unsigned char sel;
unsigned char sub, res, e, req, firstreq;
/* id has to be wider than a char, since the last step of main is numbered 256. 0 in first means no
   mismatch, and the globals begin at zero without any code here. */
unsigned int fails, first, id;
/* Compares the switch result with the one that ref calculates. If sel 37 ran the branch of 36, res
   would be 255 against an e of 6, so fails would become 1, first 38 and firstreq 1. */
void check(void) {
  if (res != e) {
    fails++;
    /* Once first is nonzero it is never written again, so later mismatches raise fails but don't
       replace the earliest step. */
    if (first == 0) {
      first = id;
      firstreq = req;
    }
  }
}
void f_time(void) {
  /* Wipes the result of the preceding pass, so a switch that stores nothing can't pass on an old
     value. */
  res = 0xEE;
#pragma switch time
  /* The labels cover 0 to 255, all values of an 8-bit selector, so no default is needed. Each
     result is 7 * label + 3 reduced to 8 bits. As 7 is odd, no two labels share a result, and
     entering a wrong branch changes res. */
  switch (sel) {
  case 0U:
    res = 3;
    break;
  case 1U:
    res = 10;
    break;
  case 2U:
    res = 17;
    break;
  case 3U:
    res = 24;
    break;
  case 4U:
    res = 31;
    break;
  case 5U:
    res = 38;
    break;
  case 6U:
    res = 45;
    break;
  case 7U:
    res = 52;
    break;
  case 8U:
    res = 59;
    break;
  case 9U:
    res = 66;
    break;
  case 10U:
    res = 73;
    break;
  case 11U:
    res = 80;
    break;
  case 12U:
    res = 87;
    break;
  case 13U:
    res = 94;
    break;
  case 14U:
    res = 101;
    break;
  case 15U:
    res = 108;
    break;
  case 16U:
    res = 115;
    break;
  case 17U:
    res = 122;
    break;
  case 18U:
    res = 129;
    break;
  case 19U:
    res = 136;
    break;
  case 20U:
    res = 143;
    break;
  case 21U:
    res = 150;
    break;
  case 22U:
    res = 157;
    break;
  case 23U:
    res = 164;
    break;
  case 24U:
    res = 171;
    break;
  case 25U:
    res = 178;
    break;
  case 26U:
    res = 185;
    break;
  case 27U:
    res = 192;
    break;
  case 28U:
    res = 199;
    break;
  case 29U:
    res = 206;
    break;
  case 30U:
    res = 213;
    break;
  case 31U:
    res = 220;
    break;
  case 32U:
    res = 227;
    break;
  case 33U:
    res = 234;
    break;
  case 34U:
    res = 241;
    break;
  case 35U:
    res = 248;
    break;
  /* The last result before the first wrap: 7 * 36 + 3 = 255 just fits in 8 bits. */
  case 36U:
    res = 255;
    break;
  /* 7 * 37 + 3 = 262 is too large for an unsigned char, so the stored result is 262 - 256 = 6. The
     same reduction applies to all labels from here on. */
  case 37U:
    res = 6;
    break;
  case 38U:
    res = 13;
    break;
  case 39U:
    res = 20;
    break;
  case 40U:
    res = 27;
    break;
  case 41U:
    res = 34;
    break;
  case 42U:
    res = 41;
    break;
  case 43U:
    res = 48;
    break;
  case 44U:
    res = 55;
    break;
  case 45U:
    res = 62;
    break;
  case 46U:
    res = 69;
    break;
  case 47U:
    res = 76;
    break;
  case 48U:
    res = 83;
    break;
  case 49U:
    res = 90;
    break;
  case 50U:
    res = 97;
    break;
  case 51U:
    res = 104;
    break;
  case 52U:
    res = 111;
    break;
  case 53U:
    res = 118;
    break;
  case 54U:
    res = 125;
    break;
  case 55U:
    res = 132;
    break;
  case 56U:
    res = 139;
    break;
  case 57U:
    res = 146;
    break;
  case 58U:
    res = 153;
    break;
  case 59U:
    res = 160;
    break;
  case 60U:
    res = 167;
    break;
  case 61U:
    res = 174;
    break;
  case 62U:
    res = 181;
    break;
  case 63U:
    res = 188;
    break;
  case 64U:
    res = 195;
    break;
  case 65U:
    res = 202;
    break;
  case 66U:
    res = 209;
    break;
  case 67U:
    res = 216;
    break;
  case 68U:
    res = 223;
    break;
  case 69U:
    res = 230;
    break;
  case 70U:
    res = 237;
    break;
  case 71U:
    res = 244;
    break;
  case 72U:
    res = 251;
    break;
  /* Second wrap: 7 * 73 + 3 = 514, and 514 - 2 * 256 = 2. */
  case 73U:
    res = 2;
    break;
  case 74U:
    res = 9;
    break;
  case 75U:
    res = 16;
    break;
  case 76U:
    res = 23;
    break;
  case 77U:
    res = 30;
    break;
  case 78U:
    res = 37;
    break;
  case 79U:
    res = 44;
    break;
  case 80U:
    res = 51;
    break;
  case 81U:
    res = 58;
    break;
  case 82U:
    res = 65;
    break;
  case 83U:
    res = 72;
    break;
  case 84U:
    res = 79;
    break;
  case 85U:
    res = 86;
    break;
  case 86U:
    res = 93;
    break;
  case 87U:
    res = 100;
    break;
  case 88U:
    res = 107;
    break;
  case 89U:
    res = 114;
    break;
  case 90U:
    res = 121;
    break;
  case 91U:
    res = 128;
    break;
  case 92U:
    res = 135;
    break;
  case 93U:
    res = 142;
    break;
  case 94U:
    res = 149;
    break;
  case 95U:
    res = 156;
    break;
  case 96U:
    res = 163;
    break;
  case 97U:
    res = 170;
    break;
  case 98U:
    res = 177;
    break;
  case 99U:
    res = 184;
    break;
  case 100U:
    res = 191;
    break;
  case 101U:
    res = 198;
    break;
  case 102U:
    res = 205;
    break;
  case 103U:
    res = 212;
    break;
  case 104U:
    res = 219;
    break;
  case 105U:
    res = 226;
    break;
  case 106U:
    res = 233;
    break;
  case 107U:
    res = 240;
    break;
  case 108U:
    res = 247;
    break;
  case 109U:
    res = 254;
    break;
  case 110U:
    res = 5;
    break;
  case 111U:
    res = 12;
    break;
  case 112U:
    res = 19;
    break;
  case 113U:
    res = 26;
    break;
  case 114U:
    res = 33;
    break;
  case 115U:
    res = 40;
    break;
  case 116U:
    res = 47;
    break;
  case 117U:
    res = 54;
    break;
  case 118U:
    res = 61;
    break;
  case 119U:
    res = 68;
    break;
  case 120U:
    res = 75;
    break;
  case 121U:
    res = 82;
    break;
  case 122U:
    res = 89;
    break;
  case 123U:
    res = 96;
    break;
  case 124U:
    res = 103;
    break;
  case 125U:
    res = 110;
    break;
  case 126U:
    res = 117;
    break;
  case 127U:
    res = 124;
    break;
  /* From this label on the top bit of the selector is set, so a signed reading would make 128 into
     -128. The result still follows the rule: 7 * 128 + 3 = 899, and 899 - 3 * 256 = 131. */
  case 128U:
    res = 131;
    break;
  case 129U:
    res = 138;
    break;
  case 130U:
    res = 145;
    break;
  case 131U:
    res = 152;
    break;
  case 132U:
    res = 159;
    break;
  case 133U:
    res = 166;
    break;
  case 134U:
    res = 173;
    break;
  case 135U:
    res = 180;
    break;
  case 136U:
    res = 187;
    break;
  case 137U:
    res = 194;
    break;
  case 138U:
    res = 201;
    break;
  case 139U:
    res = 208;
    break;
  case 140U:
    res = 215;
    break;
  case 141U:
    res = 222;
    break;
  case 142U:
    res = 229;
    break;
  case 143U:
    res = 236;
    break;
  case 144U:
    res = 243;
    break;
  case 145U:
    res = 250;
    break;
  case 146U:
    res = 1;
    break;
  case 147U:
    res = 8;
    break;
  case 148U:
    res = 15;
    break;
  case 149U:
    res = 22;
    break;
  case 150U:
    res = 29;
    break;
  case 151U:
    res = 36;
    break;
  case 152U:
    res = 43;
    break;
  case 153U:
    res = 50;
    break;
  case 154U:
    res = 57;
    break;
  case 155U:
    res = 64;
    break;
  case 156U:
    res = 71;
    break;
  case 157U:
    res = 78;
    break;
  case 158U:
    res = 85;
    break;
  case 159U:
    res = 92;
    break;
  case 160U:
    res = 99;
    break;
  case 161U:
    res = 106;
    break;
  case 162U:
    res = 113;
    break;
  case 163U:
    res = 120;
    break;
  case 164U:
    res = 127;
    break;
  case 165U:
    res = 134;
    break;
  case 166U:
    res = 141;
    break;
  case 167U:
    res = 148;
    break;
  case 168U:
    res = 155;
    break;
  case 169U:
    res = 162;
    break;
  case 170U:
    res = 169;
    break;
  case 171U:
    res = 176;
    break;
  case 172U:
    res = 183;
    break;
  case 173U:
    res = 190;
    break;
  case 174U:
    res = 197;
    break;
  case 175U:
    res = 204;
    break;
  case 176U:
    res = 211;
    break;
  case 177U:
    res = 218;
    break;
  case 178U:
    res = 225;
    break;
  case 179U:
    res = 232;
    break;
  case 180U:
    res = 239;
    break;
  case 181U:
    res = 246;
    break;
  case 182U:
    res = 253;
    break;
  case 183U:
    res = 4;
    break;
  case 184U:
    res = 11;
    break;
  case 185U:
    res = 18;
    break;
  case 186U:
    res = 25;
    break;
  case 187U:
    res = 32;
    break;
  case 188U:
    res = 39;
    break;
  case 189U:
    res = 46;
    break;
  case 190U:
    res = 53;
    break;
  case 191U:
    res = 60;
    break;
  case 192U:
    res = 67;
    break;
  case 193U:
    res = 74;
    break;
  case 194U:
    res = 81;
    break;
  case 195U:
    res = 88;
    break;
  case 196U:
    res = 95;
    break;
  case 197U:
    res = 102;
    break;
  case 198U:
    res = 109;
    break;
  case 199U:
    res = 116;
    break;
  case 200U:
    res = 123;
    break;
  case 201U:
    res = 130;
    break;
  case 202U:
    res = 137;
    break;
  case 203U:
    res = 144;
    break;
  case 204U:
    res = 151;
    break;
  case 205U:
    res = 158;
    break;
  case 206U:
    res = 165;
    break;
  case 207U:
    res = 172;
    break;
  case 208U:
    res = 179;
    break;
  case 209U:
    res = 186;
    break;
  case 210U:
    res = 193;
    break;
  case 211U:
    res = 200;
    break;
  case 212U:
    res = 207;
    break;
  case 213U:
    res = 214;
    break;
  case 214U:
    res = 221;
    break;
  case 215U:
    res = 228;
    break;
  case 216U:
    res = 235;
    break;
  case 217U:
    res = 242;
    break;
  case 218U:
    res = 249;
    break;
  /* 7 * 219 + 3 = 1536 is exactly 6 * 256, so the result is 0. This is the sixth and last wrap. */
  case 219U:
    res = 0;
    break;
  case 220U:
    res = 7;
    break;
  case 221U:
    res = 14;
    break;
  case 222U:
    res = 21;
    break;
  case 223U:
    res = 28;
    break;
  case 224U:
    res = 35;
    break;
  case 225U:
    res = 42;
    break;
  case 226U:
    res = 49;
    break;
  case 227U:
    res = 56;
    break;
  case 228U:
    res = 63;
    break;
  case 229U:
    res = 70;
    break;
  case 230U:
    res = 77;
    break;
  case 231U:
    res = 84;
    break;
  case 232U:
    res = 91;
    break;
  case 233U:
    res = 98;
    break;
  case 234U:
    res = 105;
    break;
  case 235U:
    res = 112;
    break;
  case 236U:
    res = 119;
    break;
  case 237U:
    res = 126;
    break;
  case 238U:
    res = 133;
    break;
  case 239U:
    res = 140;
    break;
  case 240U:
    res = 147;
    break;
  case 241U:
    res = 154;
    break;
  case 242U:
    res = 161;
    break;
  case 243U:
    res = 168;
    break;
  case 244U:
    res = 175;
    break;
  case 245U:
    res = 182;
    break;
  case 246U:
    res = 189;
    break;
  case 247U:
    res = 196;
    break;
  case 248U:
    res = 203;
    break;
  case 249U:
    res = 210;
    break;
  case 250U:
    res = 217;
    break;
  case 251U:
    res = 224;
    break;
  case 252U:
    res = 231;
    break;
  /* 7 * 253 + 3 = 1774, and 1774 - 6 * 256 = 238, the same number as the 0xEE preset. */
  case 253U:
    res = 238;
    break;
  case 254U:
    res = 245;
    break;
  /* The top of the range: 7 * 255 + 3 = 1788, which leaves 252 after removing 6 * 256. */
  case 255U:
    res = 252;
    break;
  }
}
void run(void) {
  f_time();
  /* check copies req on the first mismatch, so it must be set by then; with one request it is
     always 1. */
  req = 1;
  check();
}
/* Calculates the expected result from sel without a switch, so the answer under test and its
   reference come from different code. It reads the global sel, which main must therefore set
   first. */
unsigned char ref(void) {
  /* Shifting by 3 gives 8 * sel, and taking sel away leaves 7 * sel. The sum is done in int and
     reaches at most 2040 - 255 + 3 = 1788, so it fits even 16 bits; the cast then keeps the low 8.
     For sel 37 that is 296 - 37 + 3 = 262, or 6. */
  return (unsigned char)((sel << 3) - sel + 3);
}
void main(void) {
  /* An unsigned char makes the loop end by itself: after 255 the increment wraps to 0. The test
     has to stand at the bottom, because v is also 0 at the start and a test at the top would skip
     the whole loop. */
  unsigned char v = 0;
  do {
    sel = (unsigned char)v;
    /* The addition is done in int, so v = 255 gives 256 and not 0. The offset of 1 also keeps the
       first step, for selector 0, from using the id that check treats as no failure. */
    id = v + 1;
    /* Must come after sel is stored and before run, since ref reads sel and check reads e. In the
       other order the expected value would belong to the previous selector. */
    e = ref();
    run();
    v++;
  } while (v != 0);
}
/* EXPECT _fails:2 = 0 */
/* EXPECT _first:2 = 0 */
/* EXPECT _firstreq:1 = 0 */
/* EXPECT nomessage:1380@gen = 17 */

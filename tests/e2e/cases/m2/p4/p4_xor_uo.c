/* ^ of unsigned long long (written by gencases.py) */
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
  r = x ^ y;
  check();
}
void main(void) {
  /* 1: 0x0ULL ^ 0x1ULL = 0x1ULL */
  id = 1;
  x = 0x0ULL;
  y = 0x1ULL;
  e = 0x1ULL;
  t_op();
  /* 2: 0x0ULL ^ 0x0ULL = 0x0ULL */
  id = 2;
  x = 0x0ULL;
  y = 0x0ULL;
  e = 0x0ULL;
  t_op();
  /* 3: 0x80ULL ^ 0x0ULL = 0x80ULL */
  id = 3;
  x = 0x80ULL;
  y = 0x0ULL;
  e = 0x80ULL;
  t_op();
  /* 4: 0x7FULL ^ 0x80ULL = 0xFFULL */
  id = 4;
  x = 0x7FULL;
  y = 0x80ULL;
  e = 0xFFULL;
  t_op();
  /* 5: 0x2ULL ^ 0x0ULL = 0x2ULL */
  id = 5;
  x = 0x2ULL;
  y = 0x0ULL;
  e = 0x2ULL;
  t_op();
  /* 6: 0x1ULL ^ 0x7FULL = 0x7EULL */
  id = 6;
  x = 0x1ULL;
  y = 0x7FULL;
  e = 0x7EULL;
  t_op();
  /* 7: 0xFFFFFFFFFFFFFFFFULL ^ 0x0ULL = 0xFFFFFFFFFFFFFFFFULL */
  id = 7;
  x = 0xFFFFFFFFFFFFFFFFULL;
  y = 0x0ULL;
  e = 0xFFFFFFFFFFFFFFFFULL;
  t_op();
  /* 8: 0x7FULL ^ 0x0ULL = 0x7FULL */
  id = 8;
  x = 0x7FULL;
  y = 0x0ULL;
  e = 0x7FULL;
  t_op();
  /* 9: 0x0ULL ^ 0xFFFFFFFFFFFFFFFFULL = 0xFFFFFFFFFFFFFFFFULL */
  id = 9;
  x = 0x0ULL;
  y = 0xFFFFFFFFFFFFFFFFULL;
  e = 0xFFFFFFFFFFFFFFFFULL;
  t_op();
  /* 10: 0x7FULL ^ 0xFFFFFFFFFFFFFFFFULL = 0xFFFFFFFFFFFFFF80ULL */
  id = 10;
  x = 0x7FULL;
  y = 0xFFFFFFFFFFFFFFFFULL;
  e = 0xFFFFFFFFFFFFFF80ULL;
  t_op();
  /* 11: 0x80ULL ^ 0x80ULL = 0x0ULL */
  id = 11;
  x = 0x80ULL;
  y = 0x80ULL;
  e = 0x0ULL;
  t_op();
  /* 12: 0x1ULL ^ 0x80ULL = 0x81ULL */
  id = 12;
  x = 0x1ULL;
  y = 0x80ULL;
  e = 0x81ULL;
  t_op();
  /* 13: 0x1ULL ^ 0xFFFFFFFFFFFFFFFFULL = 0xFFFFFFFFFFFFFFFEULL */
  id = 13;
  x = 0x1ULL;
  y = 0xFFFFFFFFFFFFFFFFULL;
  e = 0xFFFFFFFFFFFFFFFEULL;
  t_op();
  /* 14: 0x80ULL ^ 0x7FULL = 0xFFULL */
  id = 14;
  x = 0x80ULL;
  y = 0x7FULL;
  e = 0xFFULL;
  t_op();
  /* 15: 0x1ULL ^ 0x0ULL = 0x1ULL */
  id = 15;
  x = 0x1ULL;
  y = 0x0ULL;
  e = 0x1ULL;
  t_op();
  /* 16: 0x0ULL ^ 0x7FULL = 0x7FULL */
  id = 16;
  x = 0x0ULL;
  y = 0x7FULL;
  e = 0x7FULL;
  t_op();
  /* 17: 0xE252948746BD5F43ULL ^ 0xCFBCB34AFF6C6DB4ULL = 0x2DEE27CDB9D132F7ULL */
  id = 17;
  x = 0xE252948746BD5F43ULL;
  y = 0xCFBCB34AFF6C6DB4ULL;
  e = 0x2DEE27CDB9D132F7ULL;
  t_op();
  /* 18: 0xD38633A0F49BEDFAULL ^ 0x5992F30ABDF248F0ULL = 0x8A14C0AA4969A50AULL */
  id = 18;
  x = 0xD38633A0F49BEDFAULL;
  y = 0x5992F30ABDF248F0ULL;
  e = 0x8A14C0AA4969A50AULL;
  t_op();
  /* 19: 0x148AF1C5EF5841F0ULL ^ 0xDFEDBA43D962C5F7ULL = 0xCB674B86363A8407ULL */
  id = 19;
  x = 0x148AF1C5EF5841F0ULL;
  y = 0xDFEDBA43D962C5F7ULL;
  e = 0xCB674B86363A8407ULL;
  t_op();
  /* 20: 0x5C93EEB5D2793692ULL ^ 0x20B88660C0EDC4DULL = 0x5E9866D3DE77EADFULL */
  id = 20;
  x = 0x5C93EEB5D2793692ULL;
  y = 0x20B88660C0EDC4DULL;
  e = 0x5E9866D3DE77EADFULL;
  t_op();
  /* 21: 0x9F77C5FB707C9A69ULL ^ 0xBE4C63D70D52F7AEULL = 0x213BA62C7D2E6DC7ULL */
  id = 21;
  x = 0x9F77C5FB707C9A69ULL;
  y = 0xBE4C63D70D52F7AEULL;
  e = 0x213BA62C7D2E6DC7ULL;
  t_op();
  /* 22: 0xE467C285C3F5FD75ULL ^ 0xCE840EF286E5E6F5ULL = 0x2AE3CC7745101B80ULL */
  id = 22;
  x = 0xE467C285C3F5FD75ULL;
  y = 0xCE840EF286E5E6F5ULL;
  e = 0x2AE3CC7745101B80ULL;
  t_op();
  /* 23: 0x1CBF8ACB3FD214AEULL ^ 0x8A913DA292924D8DULL = 0x962EB769AD405923ULL */
  id = 23;
  x = 0x1CBF8ACB3FD214AEULL;
  y = 0x8A913DA292924D8DULL;
  e = 0x962EB769AD405923ULL;
  t_op();
  /* 24: 0x26543813C0803E48ULL ^ 0xCF23FE47CD264C17ULL = 0xE977C6540DA6725FULL */
  id = 24;
  x = 0x26543813C0803E48ULL;
  y = 0xCF23FE47CD264C17ULL;
  e = 0xE977C6540DA6725FULL;
  t_op();
}
/* EXPECT _fails:2 = 0 */
/* EXPECT _first:2 = 0 */

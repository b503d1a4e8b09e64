/* - of unsigned long long (written by gencases.py) */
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
  r = x - y;
  check();
}
void main(void) {
  /* 1: 0x80ULL - 0x1ULL = 0x7FULL */
  id = 1;
  x = 0x80ULL;
  y = 0x1ULL;
  e = 0x7FULL;
  t_op();
  /* 2: 0xFFFFFFFFFFFFFFFFULL - 0x80ULL = 0xFFFFFFFFFFFFFF7FULL */
  id = 2;
  x = 0xFFFFFFFFFFFFFFFFULL;
  y = 0x80ULL;
  e = 0xFFFFFFFFFFFFFF7FULL;
  t_op();
  /* 3: 0x7FULL - 0x7FULL = 0x0ULL */
  id = 3;
  x = 0x7FULL;
  y = 0x7FULL;
  e = 0x0ULL;
  t_op();
  /* 4: 0x2ULL - 0x1ULL = 0x1ULL */
  id = 4;
  x = 0x2ULL;
  y = 0x1ULL;
  e = 0x1ULL;
  t_op();
  /* 5: 0x0ULL - 0x0ULL = 0x0ULL */
  id = 5;
  x = 0x0ULL;
  y = 0x0ULL;
  e = 0x0ULL;
  t_op();
  /* 6: 0x1ULL - 0x80ULL = 0xFFFFFFFFFFFFFF81ULL */
  id = 6;
  x = 0x1ULL;
  y = 0x80ULL;
  e = 0xFFFFFFFFFFFFFF81ULL;
  t_op();
  /* 7: 0x0ULL - 0x2ULL = 0xFFFFFFFFFFFFFFFEULL */
  id = 7;
  x = 0x0ULL;
  y = 0x2ULL;
  e = 0xFFFFFFFFFFFFFFFEULL;
  t_op();
  /* 8: 0x80ULL - 0x7FULL = 0x1ULL */
  id = 8;
  x = 0x80ULL;
  y = 0x7FULL;
  e = 0x1ULL;
  t_op();
  /* 9: 0x1ULL - 0x0ULL = 0x1ULL */
  id = 9;
  x = 0x1ULL;
  y = 0x0ULL;
  e = 0x1ULL;
  t_op();
  /* 10: 0x1ULL - 0x7FULL = 0xFFFFFFFFFFFFFF82ULL */
  id = 10;
  x = 0x1ULL;
  y = 0x7FULL;
  e = 0xFFFFFFFFFFFFFF82ULL;
  t_op();
  /* 11: 0x80ULL - 0x80ULL = 0x0ULL */
  id = 11;
  x = 0x80ULL;
  y = 0x80ULL;
  e = 0x0ULL;
  t_op();
  /* 12: 0x80ULL - 0xFFFFFFFFFFFFFFFFULL = 0x81ULL */
  id = 12;
  x = 0x80ULL;
  y = 0xFFFFFFFFFFFFFFFFULL;
  e = 0x81ULL;
  t_op();
  /* 13: 0x2ULL - 0x80ULL = 0xFFFFFFFFFFFFFF82ULL */
  id = 13;
  x = 0x2ULL;
  y = 0x80ULL;
  e = 0xFFFFFFFFFFFFFF82ULL;
  t_op();
  /* 14: 0x0ULL - 0x7FULL = 0xFFFFFFFFFFFFFF81ULL */
  id = 14;
  x = 0x0ULL;
  y = 0x7FULL;
  e = 0xFFFFFFFFFFFFFF81ULL;
  t_op();
  /* 15: 0x1ULL - 0x1ULL = 0x0ULL */
  id = 15;
  x = 0x1ULL;
  y = 0x1ULL;
  e = 0x0ULL;
  t_op();
  /* 16: 0x7FULL - 0x80ULL = 0xFFFFFFFFFFFFFFFFULL */
  id = 16;
  x = 0x7FULL;
  y = 0x80ULL;
  e = 0xFFFFFFFFFFFFFFFFULL;
  t_op();
  /* 17: 0xFB7A2F3990D4F00AULL - 0x213BF4936FAABF0AULL = 0xDA3E3AA6212A3100ULL */
  id = 17;
  x = 0xFB7A2F3990D4F00AULL;
  y = 0x213BF4936FAABF0AULL;
  e = 0xDA3E3AA6212A3100ULL;
  t_op();
  /* 18: 0xBDE9FE355D62C899ULL - 0x9A0B7B5B9B963EECULL = 0x23DE82D9C1CC89ADULL */
  id = 18;
  x = 0xBDE9FE355D62C899ULL;
  y = 0x9A0B7B5B9B963EECULL;
  e = 0x23DE82D9C1CC89ADULL;
  t_op();
  /* 19: 0xB920E4878979343DULL - 0x13D1C69445828316ULL = 0xA54F1DF343F6B127ULL */
  id = 19;
  x = 0xB920E4878979343DULL;
  y = 0x13D1C69445828316ULL;
  e = 0xA54F1DF343F6B127ULL;
  t_op();
  /* 20: 0x1BC236E4D10F7A74ULL - 0xE8A8D2A746CE5AULL = 0x1AD98E1229C8AC1AULL */
  id = 20;
  x = 0x1BC236E4D10F7A74ULL;
  y = 0xE8A8D2A746CE5AULL;
  e = 0x1AD98E1229C8AC1AULL;
  t_op();
  /* 21: 0x2DE7898516F4D4C9ULL - 0x93D76BA40D2980F0ULL = 0x9A101DE109CB53D9ULL */
  id = 21;
  x = 0x2DE7898516F4D4C9ULL;
  y = 0x93D76BA40D2980F0ULL;
  e = 0x9A101DE109CB53D9ULL;
  t_op();
  /* 22: 0xF4A078887B5D1C5DULL - 0x7DBB38D084D47607ULL = 0x76E53FB7F688A656ULL */
  id = 22;
  x = 0xF4A078887B5D1C5DULL;
  y = 0x7DBB38D084D47607ULL;
  e = 0x76E53FB7F688A656ULL;
  t_op();
  /* 23: 0xC4C3BE3BB4AC2669ULL - 0x41D75A6B2863F22ULL = 0xC0A648950225E747ULL */
  id = 23;
  x = 0xC4C3BE3BB4AC2669ULL;
  y = 0x41D75A6B2863F22ULL;
  e = 0xC0A648950225E747ULL;
  t_op();
  /* 24: 0x6FEBAF2B3616265ULL - 0x5F0E1C401F90C6CBULL = 0xA7F09EB293D09B9AULL */
  id = 24;
  x = 0x6FEBAF2B3616265ULL;
  y = 0x5F0E1C401F90C6CBULL;
  e = 0xA7F09EB293D09B9AULL;
  t_op();
}
/* EXPECT _fails:2 = 0 */
/* EXPECT _first:2 = 0 */

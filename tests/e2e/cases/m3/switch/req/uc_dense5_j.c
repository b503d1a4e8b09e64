/* switch over unsigned char: 5 cases, default, under the requests jumptable (written by genswitch.py) */
unsigned char sel;
unsigned char sub, res, e, req, firstreq;
unsigned int fails, first, id;
void check(void) {
  if (res != e) {
    fails++;
    if (first == 0) {
      first = id;
      firstreq = req;
    }
  }
}
void f_jumptable(void) {
  res = 0xEE;
#pragma switch jumptable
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
  default:
    res = 0xFF;
    break;
  }
}
void run(void) {
  f_jumptable();
  req = 1;
  check();
}
unsigned char ref(void) {
  if (sel == 0U)
    return 3;
  if (sel == 1U)
    return 10;
  if (sel == 2U)
    return 17;
  if (sel == 3U)
    return 24;
  if (sel == 4U)
    return 31;
  return 0xFF;
}
void main(void) {
  unsigned char v = 0;
  do {
    sel = (unsigned char)v;
    id = v + 1;
    e = ref();
    run();
    v++;
  } while (v != 0);
}
/* EXPECT _fails:2 = 0 */
/* EXPECT _first:2 = 0 */
/* EXPECT _firstreq:1 = 0 */
/* EXPECT nomessage:1380@gen = 17 */
/* EXPECT nomessage:1380@gen-OG9S = 17 */

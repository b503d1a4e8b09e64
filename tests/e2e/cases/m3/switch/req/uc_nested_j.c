/* switch over unsigned char: 3 cases, default, under the requests jumptable (written by genswitch.py) */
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
  case 1U:
    switch (sub) {
    case 1:
      res = 0x41;
      break;
    case 2:
      res = 0x42;
      break;
    }
    break;
  case 9U:
    res = 10;
    break;
  case 40U:
    res = 17;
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
  if (sel == 1U) {
    if (sub == 1)
      return 0x41;
    if (sub == 2)
      return 0x42;
    return 0xEE;
  }
  if (sel == 9U)
    return 10;
  if (sel == 40U)
    return 17;
  return 0xFF;
}
void main(void) {
  unsigned char v = 0;
  do {
    sel = (unsigned char)v;
    id = v + 1;
    for (sub = 0; sub < 4; sub++) {
      e = ref();
      run();
    }
    v++;
  } while (v != 0);
}
/* EXPECT _fails:2 = 0 */
/* EXPECT _first:2 = 0 */
/* EXPECT _firstreq:1 = 0 */
/* EXPECT nomessage:1380@gen = 17 */
/* EXPECT nomessage:1380@gen-OG9S = 17 */

/* switch over unsigned char: 5 cases, under the requests jumptable (written by genswitch.py) */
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
  case 10U:
    res = 3;
    break;
  case 11U:
    res = 10;
    break;
  case 12U:
    res = 17;
    break;
  case 13U:
    res = 24;
    break;
  case 14U:
    res = 31;
    break;
  }
}
void run(void) {
  f_jumptable();
  req = 1;
  check();
}
unsigned char ref(void) {
  if (sel == 10U)
    return 3;
  if (sel == 11U)
    return 10;
  if (sel == 12U)
    return 17;
  if (sel == 13U)
    return 24;
  if (sel == 14U)
    return 31;
  return 0xEE;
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

/* switch over signed char: 1 cases, default, under the requests rangetable, spacedrange, locatedrange (written by genswitch.py) */
signed char sel;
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
void f_rangetable(void) {
  res = 0xEE;
#pragma switch rangetable
  switch (sel) {
  case 5:
    res = 3;
    break;
  default:
    res = 0xFF;
    break;
  }
}
void f_spacedrange(void) {
  res = 0xEE;
#pragma switch spacedrange
  switch (sel) {
  case 5:
    res = 3;
    break;
  default:
    res = 0xFF;
    break;
  }
}
void f_locatedrange(void) {
  res = 0xEE;
#pragma switch locatedrange
  switch (sel) {
  case 5:
    res = 3;
    break;
  default:
    res = 0xFF;
    break;
  }
}
void run(void) {
  f_rangetable();
  req = 1;
  check();
  f_spacedrange();
  req = 2;
  check();
  f_locatedrange();
  req = 3;
  check();
}
unsigned char ref(void) {
  if (sel == 5)
    return 3;
  return 0xFF;
}
void main(void) {
  unsigned char v = 0;
  do {
    sel = (signed char)v;
    id = v + 1;
    e = ref();
    run();
    v++;
  } while (v != 0);
}
/* EXPECT _fails:2 = 0 */
/* EXPECT _first:2 = 0 */
/* EXPECT _firstreq:1 = 0 */
/* EXPECT nomessage:1380@gen = 17,29,41 */
/* EXPECT nomessage:1380@gen-OG9S = 17,29,41 */

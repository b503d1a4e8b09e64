/* The first switch returns 10 or sets v; the second is empty. */
int pick(int v) {
  switch (v) {
  case 1:
    return 10;
  case -2:
    v = 3;
    break;
  default:
    v = 7;
  }
  switch (v) {
  }
  return v;
}

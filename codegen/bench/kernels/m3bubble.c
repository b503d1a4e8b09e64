/* A bubble sort of a byte array through pointers. */
unsigned char v[8] = {7, 3, 9, 1, 8, 2, 6, 5};
void kernel(void) {
  unsigned char n, done, t;
  unsigned char *p;
  for (n = 7; n; n--) {
    done = 1;
    for (p = v; p < v + n; p++)
      if (p[0] > p[1]) {
        t = p[0];
        p[0] = p[1];
        p[1] = t;
        done = 0;
      }
    if (done)
      break;
  }
}
void main(void) { kernel(); }

/* Writes a 3-bit field, reads a 1-bit one, then follows next. */
struct flags {
  unsigned ready : 1;
  unsigned mode : 3;
  unsigned char count;
  struct flags *next;
};

void set(struct flags *p) {
  p->mode = 5;
  p->count = p->ready + 1;
  p = p->next;
}

/* A function called three times and defined nowhere: qvgen writes one
   call-graph line for it and exits 0; the link fails with 499. */
unsigned char r;
void e(void);
void main(void) { e(); e(); e(); r = 1; }
/* EXPECT _r = 1 */

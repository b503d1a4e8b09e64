/* A search request gives warning 1380 where the expectations say it must
   not (-OG9S keeps the request) and must (plain qvgen drops it). */
unsigned char s = 2, r;
void main(void) {
#pragma switch search
  switch (s) {
  case 2:
    r = 1;
    break;
  }
}
/* EXPECT _r = 1 */
/* EXPECT message:1380@gen = 6 */
/* EXPECT nomessage:1380@gen-OG9S = 6 */

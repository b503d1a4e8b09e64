#pragma config FOSC=HS, A=B

int pick(int v) {
#pragma switch space
  switch (v) {
  case 3:
    return 1;
  }
  return 0;
}

/* The main job's C program: two initialised globals added into a third. */
unsigned char a = 3, b = 4, r;

void main(void) {
  r = a + b;
}

/* object-like macros, nested and redefined identically */
#define ONE 1
#define TWO (ONE + ONE)
#define FOUR (TWO * TWO)
#define EMPTY
int a = FOUR;
int b = EMPTY ONE EMPTY;
#define TWO (ONE + ONE)
#undef ONE
int c = TWO;

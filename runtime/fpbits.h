/* The bit patterns of the floating types, low byte first in memory. A
   4-byte double is an IEEE single; a 3-byte float is the top three bytes
   of one, rounded from a single by adding 80h and dropping the low byte
   (the carry runs into the exponent). The helpers compute on singles
   (fpadd.c and the others) and the 3-byte ones round the result. */
extern unsigned long __fppack(int exp, unsigned long ssig);
extern unsigned long __fpadd(unsigned long a, unsigned long b);
extern unsigned long __fpmul(unsigned long a, unsigned long b);
extern unsigned long __fpdiv(unsigned long a, unsigned long b);
extern unsigned char __fpcmp(unsigned long a, unsigned long b);
extern unsigned long __fptol(unsigned long a);
extern unsigned long long __fptoo(unsigned long a);
extern unsigned long __fpfroml(unsigned char neg, unsigned long m);
extern unsigned long __fpfromo(unsigned char neg, unsigned long long m);

/* A floating value and its single: a 3-byte float is the low three bytes
   of the union (its single, with a low byte below it, is l << 8), a
   double the whole of it. One union serves both widths, so that every
   module defines the same structure. */
union fp_bits {
  unsigned long l;
  float f;
  double d;
};

/* The helpers of both widths are written once: compiled with -DFT_WIDTH
   FTYPE is float and its helpers ___ft..., else double and ___fl....
   FSET(u, v) makes u the single of value v; FROUND(u) rounds single u
   to the type's width (adding 80h for a 3-byte float), FVAL(u) is then
   its value; FSIGN is the number of a value's sign byte. */
#ifdef FT_WIDTH
#define FTYPE float
#define FUNION union fp_bits
#define FSET(u, v)                                                                                 \
  (u).f = (v);                                                                                     \
  (u).l <<= 8
#define FROUND(u) ((u).l = ((u).l + 0x80) >> 8)
#define FVAL(u) ((u).f)
#define FSIGN 2
#else
#define FTYPE double
#define FUNION union fp_bits
#define FSET(u, v) (u).d = (v)
#define FROUND(u) ((void)0)
#define FVAL(u) ((u).d)
#define FSIGN 3
#endif

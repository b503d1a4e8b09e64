/* Interrupt code with a C body: the interrupt function counts and calls a
   word function that main also calls (its level-1 copy i1_mix), while
   main walks a string, runs a switch, multiplies and divides longs and
   calls the same function. For 200 interrupts spread over main's run
   (each raised after the handler of the one before has returned), main's
   results are those of a run without interrupts and the counter is 200:
   main repeats its work until the last interrupt has been handled. */
/* OPTIONS qvfront: -QI_,0,interrupt */
volatile unsigned char INTCON @ 0x0B;
const char msg[] = "interrupt";
unsigned char ticks, mlen, msw, k;
unsigned long ml = 7654321, mq, mp;
unsigned int isum, msum, i;

unsigned int mix(unsigned int a, unsigned int b)
{
  return (a + b) ^ 0x5A5A;
}

unsigned char sel(unsigned char v)
{
  switch (v) {
  case 0: return 11;
  case 1: return 22;
  case 2: return 33;
  case 5: return 55;
  default: return 99;
  }
}

void interrupt isr(void)
{
  INTCON = INTCON & 0xFB;
  ticks = ticks + 1;
  isum = mix(isum, ticks);
}

void main(void)
{
  const char *p;
  INTCON = 0xA0;
  while (ticks < 200) {
   msw = 0;
   msum = 0;
   for (i = 0; i < 40; i++) {
    mlen = 0;
    for (p = msg; *p; p++)
      mlen = mlen + 1;
    k = i & 7;
    msw = msw + sel(k);
    mp = ml * 5;
    mq = ml / 9;
    msum = mix(msum, i);
   }
  }
  INTCON = 0;
}
/* OPTIONS ksim: --irq-at 300 --irq-at 1297 --irq-at 2294 --irq-at 3291 --irq-at 4288 --irq-at 5285 --irq-at 6282 --irq-at 7279 --irq-at 8276 --irq-at 9273 --irq-at 10270 --irq-at 11267 --irq-at 12264 --irq-at 13261 --irq-at 14258 --irq-at 15255 --irq-at 16252 --irq-at 17249 --irq-at 18246 --irq-at 19243 */
/* OPTIONS ksim: --irq-at 20240 --irq-at 21237 --irq-at 22234 --irq-at 23231 --irq-at 24228 --irq-at 25225 --irq-at 26222 --irq-at 27219 --irq-at 28216 --irq-at 29213 --irq-at 30210 --irq-at 31207 --irq-at 32204 --irq-at 33201 --irq-at 34198 --irq-at 35195 --irq-at 36192 --irq-at 37189 --irq-at 38186 --irq-at 39183 */
/* OPTIONS ksim: --irq-at 40180 --irq-at 41177 --irq-at 42174 --irq-at 43171 --irq-at 44168 --irq-at 45165 --irq-at 46162 --irq-at 47159 --irq-at 48156 --irq-at 49153 --irq-at 50150 --irq-at 51147 --irq-at 52144 --irq-at 53141 --irq-at 54138 --irq-at 55135 --irq-at 56132 --irq-at 57129 --irq-at 58126 --irq-at 59123 */
/* OPTIONS ksim: --irq-at 60120 --irq-at 61117 --irq-at 62114 --irq-at 63111 --irq-at 64108 --irq-at 65105 --irq-at 66102 --irq-at 67099 --irq-at 68096 --irq-at 69093 --irq-at 70090 --irq-at 71087 --irq-at 72084 --irq-at 73081 --irq-at 74078 --irq-at 75075 --irq-at 76072 --irq-at 77069 --irq-at 78066 --irq-at 79063 */
/* OPTIONS ksim: --irq-at 80060 --irq-at 81057 --irq-at 82054 --irq-at 83051 --irq-at 84048 --irq-at 85045 --irq-at 86042 --irq-at 87039 --irq-at 88036 --irq-at 89033 --irq-at 90030 --irq-at 91027 --irq-at 92024 --irq-at 93021 --irq-at 94018 --irq-at 95015 --irq-at 96012 --irq-at 97009 --irq-at 98006 --irq-at 99003 */
/* OPTIONS ksim: --irq-at 100000 --irq-at 100997 --irq-at 101994 --irq-at 102991 --irq-at 103988 --irq-at 104985 --irq-at 105982 --irq-at 106979 --irq-at 107976 --irq-at 108973 --irq-at 109970 --irq-at 110967 --irq-at 111964 --irq-at 112961 --irq-at 113958 --irq-at 114955 --irq-at 115952 --irq-at 116949 --irq-at 117946 --irq-at 118943 */
/* OPTIONS ksim: --irq-at 119940 --irq-at 120937 --irq-at 121934 --irq-at 122931 --irq-at 123928 --irq-at 124925 --irq-at 125922 --irq-at 126919 --irq-at 127916 --irq-at 128913 --irq-at 129910 --irq-at 130907 --irq-at 131904 --irq-at 132901 --irq-at 133898 --irq-at 134895 --irq-at 135892 --irq-at 136889 --irq-at 137886 --irq-at 138883 */
/* OPTIONS ksim: --irq-at 139880 --irq-at 140877 --irq-at 141874 --irq-at 142871 --irq-at 143868 --irq-at 144865 --irq-at 145862 --irq-at 146859 --irq-at 147856 --irq-at 148853 --irq-at 149850 --irq-at 150847 --irq-at 151844 --irq-at 152841 --irq-at 153838 --irq-at 154835 --irq-at 155832 --irq-at 156829 --irq-at 157826 --irq-at 158823 */
/* OPTIONS ksim: --irq-at 159820 --irq-at 160817 --irq-at 161814 --irq-at 162811 --irq-at 163808 --irq-at 164805 --irq-at 165802 --irq-at 166799 --irq-at 167796 --irq-at 168793 --irq-at 169790 --irq-at 170787 --irq-at 171784 --irq-at 172781 --irq-at 173778 --irq-at 174775 --irq-at 175772 --irq-at 176769 --irq-at 177766 --irq-at 178763 */
/* OPTIONS ksim: --irq-at 179760 --irq-at 180757 --irq-at 181754 --irq-at 182751 --irq-at 183748 --irq-at 184745 --irq-at 185742 --irq-at 186739 --irq-at 187736 --irq-at 188733 --irq-at 189730 --irq-at 190727 --irq-at 191724 --irq-at 192721 --irq-at 193718 --irq-at 194715 --irq-at 195712 --irq-at 196709 --irq-at 197706 --irq-at 198703 */
/* EXPECT _mlen:1 = 9 */
/* EXPECT _msw:1 = 25 */
/* EXPECT _msum:2 = 0x037C */
/* EXPECT _mp:4 = 38271605 */
/* EXPECT _mq:4 = 850480 */
/* EXPECT _ticks:1 = 200 */
/* EXPECT _isum:2 = 0x6674 */
/* EXPECT label:i1_mix */

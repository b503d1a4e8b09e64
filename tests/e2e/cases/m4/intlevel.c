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
/* OPTIONS ksim: --irq-at 300 --irq-at 5299 --irq-at 10298 --irq-at 15297 --irq-at 20296 --irq-at 25295 --irq-at 30294 --irq-at 35293 --irq-at 40292 --irq-at 45291 --irq-at 50290 --irq-at 55289 --irq-at 60288 --irq-at 65287 --irq-at 70286 --irq-at 75285 --irq-at 80284 --irq-at 85283 --irq-at 90282 --irq-at 95281 */
/* OPTIONS ksim: --irq-at 100280 --irq-at 105279 --irq-at 110278 --irq-at 115277 --irq-at 120276 --irq-at 125275 --irq-at 130274 --irq-at 135273 --irq-at 140272 --irq-at 145271 --irq-at 150270 --irq-at 155269 --irq-at 160268 --irq-at 165267 --irq-at 170266 --irq-at 175265 --irq-at 180264 --irq-at 185263 --irq-at 190262 --irq-at 195261 */
/* OPTIONS ksim: --irq-at 200260 --irq-at 205259 --irq-at 210258 --irq-at 215257 --irq-at 220256 --irq-at 225255 --irq-at 230254 --irq-at 235253 --irq-at 240252 --irq-at 245251 --irq-at 250250 --irq-at 255249 --irq-at 260248 --irq-at 265247 --irq-at 270246 --irq-at 275245 --irq-at 280244 --irq-at 285243 --irq-at 290242 --irq-at 295241 */
/* OPTIONS ksim: --irq-at 300240 --irq-at 305239 --irq-at 310238 --irq-at 315237 --irq-at 320236 --irq-at 325235 --irq-at 330234 --irq-at 335233 --irq-at 340232 --irq-at 345231 --irq-at 350230 --irq-at 355229 --irq-at 360228 --irq-at 365227 --irq-at 370226 --irq-at 375225 --irq-at 380224 --irq-at 385223 --irq-at 390222 --irq-at 395221 */
/* OPTIONS ksim: --irq-at 400220 --irq-at 405219 --irq-at 410218 --irq-at 415217 --irq-at 420216 --irq-at 425215 --irq-at 430214 --irq-at 435213 --irq-at 440212 --irq-at 445211 --irq-at 450210 --irq-at 455209 --irq-at 460208 --irq-at 465207 --irq-at 470206 --irq-at 475205 --irq-at 480204 --irq-at 485203 --irq-at 490202 --irq-at 495201 */
/* OPTIONS ksim: --irq-at 500200 --irq-at 505199 --irq-at 510198 --irq-at 515197 --irq-at 520196 --irq-at 525195 --irq-at 530194 --irq-at 535193 --irq-at 540192 --irq-at 545191 --irq-at 550190 --irq-at 555189 --irq-at 560188 --irq-at 565187 --irq-at 570186 --irq-at 575185 --irq-at 580184 --irq-at 585183 --irq-at 590182 --irq-at 595181 */
/* OPTIONS ksim: --irq-at 600180 --irq-at 605179 --irq-at 610178 --irq-at 615177 --irq-at 620176 --irq-at 625175 --irq-at 630174 --irq-at 635173 --irq-at 640172 --irq-at 645171 --irq-at 650170 --irq-at 655169 --irq-at 660168 --irq-at 665167 --irq-at 670166 --irq-at 675165 --irq-at 680164 --irq-at 685163 --irq-at 690162 --irq-at 695161 */
/* OPTIONS ksim: --irq-at 700160 --irq-at 705159 --irq-at 710158 --irq-at 715157 --irq-at 720156 --irq-at 725155 --irq-at 730154 --irq-at 735153 --irq-at 740152 --irq-at 745151 --irq-at 750150 --irq-at 755149 --irq-at 760148 --irq-at 765147 --irq-at 770146 --irq-at 775145 --irq-at 780144 --irq-at 785143 --irq-at 790142 --irq-at 795141 */
/* OPTIONS ksim: --irq-at 800140 --irq-at 805139 --irq-at 810138 --irq-at 815137 --irq-at 820136 --irq-at 825135 --irq-at 830134 --irq-at 835133 --irq-at 840132 --irq-at 845131 --irq-at 850130 --irq-at 855129 --irq-at 860128 --irq-at 865127 --irq-at 870126 --irq-at 875125 --irq-at 880124 --irq-at 885123 --irq-at 890122 --irq-at 895121 */
/* OPTIONS ksim: --irq-at 900120 --irq-at 905119 --irq-at 910118 --irq-at 915117 --irq-at 920116 --irq-at 925115 --irq-at 930114 --irq-at 935113 --irq-at 940112 --irq-at 945111 --irq-at 950110 --irq-at 955109 --irq-at 960108 --irq-at 965107 --irq-at 970106 --irq-at 975105 --irq-at 980104 --irq-at 985103 --irq-at 990102 --irq-at 995101 */
/* EXPECT _mlen:1 = 9 */
/* EXPECT _msw:1 = 25 */
/* EXPECT _msum:2 = 0x037C */
/* EXPECT _mp:4 = 38271605 */
/* EXPECT _mq:4 = 850480 */
/* EXPECT _ticks:1 = 200 */
/* EXPECT _isum:2 = 0x6674 */

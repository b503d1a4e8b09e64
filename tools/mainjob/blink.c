/* Sample program of the main job: toggles a port bit in a loop. */
#include "blink.h"

#if defined(_KOR14) || defined(BLINK_DEFAULT_PORT)
#define LED_PORT PORTB
#endif

void main(void)
{
    unsigned char n = BLINK_COUNT;
    while (n--)
        LED_PORT ^= LED_MASK;
}

/*
 * Gives the blink sample its loop count, bit mask and port.
 */
#ifndef BLINK_H
#define BLINK_H
#define BLINK_DEFAULT_PORT 1
#define BLINK_COUNT 10
#define LED_MASK (1 << 3)
extern volatile unsigned char PORTB;
#endif

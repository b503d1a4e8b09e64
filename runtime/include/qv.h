/*
 * qv.h: the toolchain's main header for C programs of every KOR core.
 * The driver predefines the chip's macros (_KOR12, _KOR14, _KOR18, the
 * chip name, _ROMSIZE, _EEPROMSIZE ...); this header adds the usual
 * spellings of the built-ins and of the single instructions a program
 * asks for. The front end declares the built-ins themselves (_nop,
 * _delay, _delaywdt, _delay3, __builtin_software_breakpoint); the
 * special-function registers come from the chip's register names, which
 * the code generator includes in every assembly file.
 */
#ifndef _QV_H_
#define _QV_H_

/* One instruction each. */
#define NOP() _nop()
#define CLRWDT() asm("clrwdt")
#define SLEEP() asm("sleep")

/* Delays in real time need the oscillator frequency in hertz (one
 * instruction cycle is four oscillator periods); the count is a constant. */
#ifdef _XTAL_FREQ
#define __delay_us(x) _delay((unsigned long)(x) * (_XTAL_FREQ / 4000000UL))
#define __delay_ms(x) _delay((unsigned long)(x) * (_XTAL_FREQ / 4000UL))
#endif

#endif /* _QV_H_ */

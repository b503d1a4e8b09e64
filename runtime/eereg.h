/* The data EEPROM registers of the mid-range chips (register interface
   EEREG_INT) and the unlock the write helpers run; runtime/EEPROM.md fixes
   the protocol. The EEPROM control bits: RD 0x01, WR 0x02, WREN 0x04,
   EEPGD 0x80; GIE is INTCON bit 7. */
static volatile unsigned char INTCON __at(0x0B);
static volatile unsigned char EEDATA __at(0x10C);
static volatile unsigned char EEADR __at(0x10D);
static volatile unsigned char EECON1 __at(0x18C);

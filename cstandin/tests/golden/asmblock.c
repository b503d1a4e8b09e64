/* The whole body is a single instruction in a #asm block. */
void wait(void) {
#asm
 movlw 5
#endasm
}

/* the extra directives */
#info note
#advisory take care
#asm
 nop
#endasm
int x;

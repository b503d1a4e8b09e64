; cells: 0x20 0x21 0x22
	psect	text,abs,ovrld,class=CODE,delta=2
	org	0
	global	_main
_main:
l0:
	movf	0x20,w
	andlw	0x0F
	andlw	0x0F
	movwf	0x21
	iorlw	0
	movwf	0x22
	movlw	9
	xorlw	0
	movwf	0x20
	clrf	0x21
done:	goto	done

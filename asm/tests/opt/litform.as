; cells: 0x20 0x21 0x22
	psect	text,abs,ovrld,class=CODE,delta=2
	org	0
	global	_main
_main:
l0:
	movlw	0x5A
	movwf	0x22
	movf	0x22,w
	movwf	0x20
	movlw	0x0F
	andwf	0x20,w
	movwf	0x21
done:	goto	done

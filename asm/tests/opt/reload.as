; cells: 0x20 0x21 0x22 0x23
	psect	text,abs,ovrld,class=CODE,delta=2
	org	0
	global	_main
_main:
l0:
	movlw	5
	movwf	0x20
	movlw	5
	movwf	0x21
	movlw	3
	sublw	10
	movwf	0x22
	clrf	0x23
	bcf	3,0
done:	goto	done

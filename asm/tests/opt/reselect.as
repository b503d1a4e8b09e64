; chips: K14P
; cells: 0x20 0x21
	psect	text,abs,ovrld,class=CODE,delta=2
	org	0
	global	_main
_main:
l0:
	bsf	3,5
	bcf	3,5
	movlw	1
	movwf	0x20
	clrf	3
	bsf	3,5
	bcf	3,5
	btfsc	3,2
	bsf	3,5
	bcf	3,5
	movlw	2
	movwf	0x21
done:	goto	done

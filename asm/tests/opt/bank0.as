; chips: K14P
; The function starts its own relocatable psect (the simulator loads only
; absolute psects, so no cells are compared); _main's clears stay.
	psect	ftext,class=CODE,delta=2
	global	_f
_f:
	movlw	4
	bcf	3,5
	bcf	3,6
l1:
	movwf	0x20
	return
	psect	mtext,class=CODE,delta=2
	global	_main
_main:
l2:
	bcf	3,5
	bcf	3,6
	fcall	_f
	bcf	3,6 ;carry unused
	bcf	3,5
	return

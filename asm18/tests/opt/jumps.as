; cells: 0x60 0x61 0x62
STATUS	equ	0xFD8
	psect	text,abs,class=CODE,delta=1
	org	0
	clrf	0x60
	clrf	0x61
	movlw	1
	movwf	0x62
	btfsc	0x62,0
	goto	L1
	bsf	0x60,2
L1:	goto	L2
	nop
	bsf	0x60,3
L2:	goto	L3
L3:	movf	0x62,w
	btfsc	STATUS,2
	goto	L4
	bsf	0x61,1
L4:	goto	done
	bsf	0x61,7
done:	bra	$

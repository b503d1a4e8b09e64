; cells: 0x60 0x61
	psect	text,abs,class=CODE,delta=1
	org	0
	clrf	0x60
	clrf	0x61
	btfsc	0x60,0
	goto	LB
LA:	movlw	1
	addwf	0x61,f
	goto	M
LB:	movlw	1
	addwf	0x61,f
	goto	M
M:	incf	0x60,f
	bra	$

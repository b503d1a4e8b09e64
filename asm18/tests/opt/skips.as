; cells: 0x60 0x61 0x62
	psect	text,abs,class=CODE,delta=1
	org	0
	clrf	0x60
	clrf	0x61
	movlw	5
	movwf	0x62
	call	sub
	call	sub
	bz	T1
	incf	0x61,f
T1:	bra	$
sub:	incf	0x60,f
	btfsc	0x60,0
	return
	incf	0x62,f
	return
fin:	goto	fin2
fin2:	goto	fin3
fin3:	goto	fin

; cells: 0x60 0x61 0x62 0x63
	psect	text,abs,class=CODE,delta=1
	org	0
	movlw	1
	call	tab
	movwf	0x60
	movlw	7
	movwf	0x61
	movlw	7		;# kept as written
	movwf	0x62
	call	h
	movlw	1
	movwf	0x63
	movlw	0x7F
	addwf	0x63,w
	bov	ov
	bra	$
ov:	movwf	0x63
	bra	$
tab:	rlncf	0xFE8,w,c
	addwf	0xFF9,f,c
	retlw	0x11
	retlw	0x22
h:	call	k,f
	return
k:	bcf	3,5
	return	f

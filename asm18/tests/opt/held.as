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
	call	isr1
	call	isr2
	call	h2
	movlw	2
	movwf	0x63
	decf	0x63,f
	btfss	0xFD8,2		; the carry decf leaves is read: no decfsz
	incf	0x62,f
	rlcf	0x60,f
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
isr1:	goto	int_fun1	; the code leaves by a bra: stays where it is
isr2:	incf	0x61,f		; not after a transfer: stays
int_fun2:
	incf	0x62,f
	goto	out1
out1:	return
int_fun1:
	incf	0x61,f
	bra	out1
	return
save1:	return
h2:	call	k2
	bcf	3,5		; between the call and the return: stays a call
	return
k2:	incf	0x61,f
	return

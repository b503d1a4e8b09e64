; cells: 0x60 0x61 0x62 0x63 0x64 0x65
	psect	text,abs,class=CODE,delta=1
	org	0
	movlw	0x05
	movwf	0x60
	clrf	0x61
	clrf	0x62
	clrf	0x63
	clrf	0x64
	clrf	0x65
	call	same_return
	movwf	0x61
	btfsc	0x60,0		; two jumps to one place: no test
	goto	a1
	goto	a1
a1:	incf	0x62,f
	btfsc	0x60,1		; goto over a goto: the opposite test
	goto	a2
	goto	a3
a2:	incf	0x63,f
a3:	btfsc	0x60,2		; two tests into one goto
	goto	a4
	btfsc	0x60,3
	goto	a4
	incf	0x64,f
a4:	call	ret_after
	movwf	0x65
	bra	$
same_return:
	btfsc	0x60,4		; both ways return with bit 4 clear
	retlw	7
	bcf	0x60,4
	retlw	7
r1:	retlw	2
ret_after:
	btfsc	0x60,0		; a return after the goto: tested first
	goto	r1
	retlw	1

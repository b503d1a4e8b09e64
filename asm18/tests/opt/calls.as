; cells: 0x60 0x61 0x62 0x63
; W before a call is dead when the callee writes it before reading it.
	psect	text,abs,class=CODE,delta=1
	org	0
	movlw	5		; fa writes W first: gone
	call	fa
	movwf	0x60
	movlw	6		; gb reads W: kept
	rcall	gb
	movlw	7		; a fast return restores W: kept
	call	hc,f
	movwf	0x62
	movlw	0
	movwf	0x6F
	bra	$
fa:	movlw	9
	return
gb:	movwf	0x61
	return
hc:	movlw	1
	movwf	0x63
	return	f

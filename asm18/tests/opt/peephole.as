; cells: 0x60 0x61 0x62 0x63 0x64
STATUS	equ	0xFD8
	psect	text,abs,class=CODE,delta=1
	org	0
	movlw	5
	movwf	0x60
	movlw	5		; W holds 5 already
	movwf	0x61
	movf	0x61,w
	movwf	0x61		; W is a copy of 0x61
	call	fn
	movwf	0x62
	call	g
	movwf	0x63
	movlw	3
	movwf	0x64
loop:	incf	0x63,f
	decf	0x64,f
	btfss	STATUS,2
	bra	loop
	bra	$
fn:	movlw	9
	return
g:	call	fn
	return

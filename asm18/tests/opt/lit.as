; cells: 0x60 0x61 0x62 0x63 0x64 0x65
; Literal ops that change nothing go when their flags are dead or already
; describe W; a repeated iorlw or andlw loses its first copy.
	psect	text,abs,class=CODE,delta=1
	org	0
	movlw	0x80
	movwf	0x62
	movf	0x62,w
	movwf	0x60
	iorlw	0		; Z and N describe W already: gone
	bn	neg
	clrf	0x61
neg:	movf	0x62,w
	bsf	0xFE8,0		; W changed under the flags: kept
	iorlw	0
	bnz	nz
	clrf	0x63
nz:	movwf	0x64
	iorlw	0x0F
	iorlw	0x0F		; the first copy goes
	andlw	0x3C
lab:	andlw	0x3C
	movwf	0x63
	movlw	0
	iorwf	0x62,w		; W 0: movf
	movwf	0x65
	movlw	1
	addwf	0x61,w		; W 1: incf
	movwf	0x61
	movlw	0
	movwf	0x6F
	bra	$

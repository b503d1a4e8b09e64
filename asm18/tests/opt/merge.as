; cells: 0x60 0x61 0x62 0x63 0x64 0x65 0x66 0x67 0x68 0x69 0x6A 0x6B
; Both ways of a test set one register: the way the skip passes runs first,
; the jump's way after the test.  Inputs: 0x68 = 0x05 (bit 0 set, bit 1 clear).
	psect	text,abs,class=CODE,delta=1
	org	0
	movlw	5
	movwf	0x68
	clrf	0x60
	setf	0x61
	btfss	0x68,0
	goto	a1
	bcf	0x60,3
	bra	a2
a1:	bsf	0x60,3
a2:	btfss	0x68,1
	goto	b1
	bsf	0x61,6
	bra	b2
b1:	bcf	0x61,6
b2:	btfsc	0x68,0
	goto	c1
	movlw	7
	goto	c2
c1:	movlw	9
c2:	movwf	0x62
	btfsc	0x68,1
	goto	d1
	movwf	0x63
	goto	d2
d1:	clrf	0x63
d2:	btfsc	0x68,0
	goto	e1
	swapf	0x64,f
	goto	e2
e1:	setf	0x64
e2:	btfss	0x68,0
	goto	f1
	lfsr	0,0x65
	goto	f2
f1:	lfsr	0,0x66
f2:	movlw	0x3C
	movwf	0xFEE		; postinc0
	btfsc	0x68,0
	goto	g1
	movwf	0x67
	goto	g2
g1:	negf	0x67		; reads the register: not merged
g2:	btfss	0x68,0
	goto	h1
	bcf	0x68,0		; the tested bit: not merged
	bra	h2
h1:	bsf	0x68,0
h2:	movlw	0
	movwf	0x6F
	bra	$

; cells: 0x20 0x21 0x22 0x23 0x24 0x25 0x26
; The skip rules of the tracking walk: an empty jump goes with its skip,
; a skip over a jump over a retlw or a return guards that op itself, a
; load of W moves in front of the skip, the ops both paths begin with
; move in front of the test.
	psect	text,abs,ovrld,class=CODE,delta=2
	org	0
	global	_main
_main:
l0:
	movlw	1
	movwf	0x20
	clrf	0x21
	clrf	0x22
	clrf	0x23
	clrf	0x24
	clrf	0x25
	clrf	0x26
	btfsc	0x20,0
	goto	e1
e1:
	call	sub1
	movwf	0x21
	call	sub2
	btfsc	0x20,0
	goto	m1
	movf	0x20,w
	addwf	0x26,f
m1:
	movlw	2
	addwf	0x24,f
	movf	0x20,f
	btfss	3,2
	goto	h1
	movlw	4
	movwf	0x22
	incf	0x23,f
	goto	h2
h1:	movlw	4
	movwf	0x22
	incf	0x24,f
h2:
done:	goto	done
sub1:	btfsc	0x20,0
	goto	r1
	retlw	3
r1:	retlw	5
sub2:	btfsc	0x20,1
	return
	incf	0x25,f
	return

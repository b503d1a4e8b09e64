; cells: 0x20 0x21 0x22 0x23 0x24
; The block rules of the jump sweep: complementary tests share one jump,
; a loop's test moves to its top, a block reached only by a jump moves to
; that jump, and a sequence repeated before a later identical jump
; becomes a jump to the later copy.
	psect	text,abs,ovrld,class=CODE,delta=2
	org	0
	global	_main
_main:
l0:
	movlw	5
	movwf	0x20
	clrf	0x21
	clrf	0x22
	clrf	0x23
	movlw	3
	movwf	0x24
	btfsc	0x20,0
	goto	c1
	goto	c2
c0:	incf	0x22,f
	btfss	0x20,0
	goto	c2
c1:	incf	0x21,f
c2:	incf	0x23,f
	goto	r2
r1:	incf	0x21,f
	decf	0x24,f
r2:	movf	0x24,f
	btfsc	3,2
	goto	r3
	goto	r1
r3:	goto	b1
b2:	incf	0x22,f
	goto	b3
b1:	incf	0x23,f
	btfsc	0x20,0
	goto	b2
	goto	b3
b3:	btfsc	0x20,1
	goto	y1
	movlw	1
	addwf	0x22,f
	goto	x9
y1:	incf	0x21,f
	movlw	1
	addwf	0x22,f
	goto	x9
	incf	0x23,f
x9:	incf	0x24,f
done:	goto	done

; cells: 0x20 0x21 0x22 0x23 0x24
; The skip rules of the jump sweep: a test whose other path ends the
; same way goes, two jumps to one place share the test, a second test of
; the same bit takes the jump's place, a jump to a bit op that writes
; what the test found goes past it, a bank selection moves in front of a
; test of a register in every bank where the jump's target selects the
; bank again, and stays where it does not.
	psect	text,abs,ovrld,class=CODE,delta=2
	org	0
	global	_main
_main:
l0:
	movlw	5
	movwf	0x20
	movlw	0x0A
	movwf	0x21
	clrf	0x22
	clrf	0x23
	clrf	0x24
	call	s1
	btfsc	0x20,1
	goto	k2
	goto	k2
	incf	0x22,f
k2:	incf	0x23,f
	btfsc	0x20,0
	goto	k3
	btfss	0x20,2
	goto	k3
	incf	0x22,f
k3:	btfsc	0x20,0
	goto	k5
	incf	0x23,f
	btfss	0x20,0
	incf	0x24,f
k5:	btfss	0x21,3
	goto	k7
	incf	0x22,f
	incf	0x22,f
k7:	bcf	0x21,3
	incf	0x24,f
	bsf	3,0
	btfsc	3,0
	goto	k8
	bsf	3,5
	incf	0x22,f
k8:	bsf	3,5
	bcf	3,5
	movlw	0x55
	btfsc	3,0
	goto	k9
	bsf	3,5
	movwf	0x20
k9:	movwf	0x21
	bcf	3,5
done:	goto	done
s1:	btfsc	0x20,0
	return
	bcf	0x20,0
	return

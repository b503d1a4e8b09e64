; chips: K14E
; options: --opt=space
; Three-instruction runs are shorter than a call: unchanged
; (relocatable psects, so no cells: the simulator loads absolute ones).
	psect	atext,class=CODE,delta=2,merge=1
	callstack 4
	global	_a
_a:
l0:
	movlw	1
	movwf	0x20
	movwf	0x21
	incf	0x22,f
	return
	psect	btext,class=CODE,delta=2,merge=1
	callstack 4
	global	_b
_b:
l1:
	movlw	1
	movwf	0x20
	movwf	0x21
	incf	0x23,f
	return

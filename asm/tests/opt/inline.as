; The callee is a relocatable psect (no cells: the simulator loads only
; absolute psects).  Its body replaces the call; the psect is emptied.
	psect	ftext,class=CODE,delta=2,merge=1
	global	_f
_f:
	fcall	_g
	movwf	0x20
	fcall	_h
	return
__end_of_f:
	psect	gtext,class=CODE,delta=2,merge=1,inline
	global	_g
_g:
	movlw	5
	return
__end_of_g:
	psect	htext,class=CODE,delta=2,merge=1,inline
	global	_h
_h:
	btfsc	3,0
	retlw	1
	retlw	2
__end_of_h:

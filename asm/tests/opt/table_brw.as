; chips: K14E
; cells: 0x20 0x21
	psect	text,abs,ovrld,class=CODE,delta=2
	org	0
	global	_main
_main:
l0:
	movlw	1
	call	pick
	movwf	0x20
	movlw	2
	call	pick
	movwf	0x21
done:	goto	done
pick:	brw
	retlw	7
	retlw	7
	retlw	9

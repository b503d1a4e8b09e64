; chips: K14E
; cells: 0x20
	psect	text,abs,ovrld,class=CODE,delta=2
	org	0
	global	_main
_main:
l0:
	pagesel	sub
	pagesel	done
	call	sub
	movwf	0x20
done:	goto	done
sub:	retlw	3

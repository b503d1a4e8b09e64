; chips: K14P
; cells: 0x20 0x21
; A return after a movlw and a bank selection becomes a retlw behind the
; selection; a store of W between them keeps the movlw.
	psect	text,abs,ovrld,class=CODE,delta=2
	org	0
	global	_main
_main:
l0:
	call	sub
	movwf	0x20
	call	sub2
	movwf	0x21
done:	goto	done
sub:	movlw	5
	bcf	3,5
	return
sub2:	movlw	1
	movwf	3
	return

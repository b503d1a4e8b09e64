; cells: 0x20 0x21 0x22 0x23
; Switch padding: a padding jump after a table jump to the same place
; makes that entry a nop; after a jump to one op and then the padding
; jump's target, the entry takes that op, which goes from its place.
	psect	text,abs,ovrld,class=CODE,delta=2
	org	0
	global	_main
_main:
l0:
	movlw	0
	call	tab
	movwf	0x20
	movlw	1
	call	tab
	movwf	0x21
	movlw	2
	call	tab
	movwf	0x22
	movlw	3
	call	tab
	movwf	0x23
done:	goto	done
tab:	addwf	2,f
	goto	t0
	goto	t1
	goto	t1 ;switch padding
	goto	t2
	goto	t3 ;switch padding
t0:	retlw	10
t1:	retlw	20
t2:	movlw	7
	goto	t3
t3:	addlw	1
	return

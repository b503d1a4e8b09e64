; cells: 0x20 0x21 0x22 0x23 0x24
; Guards that hold the newer rules back: a protected identity, a volatile
; dead load, a movlw that may not pass a protected op, a test whose jump is
; protected, a block holding a protected op, a table's padding entry.
	psect	text,abs,ovrld,class=CODE,delta=2
	org	0
	global	_main
_main:
l0:
	movlw	7
	movwf	0x20
	clrf	0x21
	clrf	0x22
	clrf	0x23
	movlw	0
	iorwf	0x20,f ;#
	movf	0x20,w ;volatile
	movlw	3
	clrf	0x24 ;#
	movlw	4
	movwf	0x23
	btfsc	0x20,0
	goto	k1 ;#
	goto	k1
k1:	goto	b1
b2:	incf	0x22,f
	goto	b3
b1:	incf	0x21,f ;#
	goto	b2
b3:	movlw	1
	call	tab
	addwf	0x24,f
done:	goto	done
tab:	addwf	2,f
	goto	t0
	goto	t0 ;switch padding ;#
t0:	retlw	9

; cells: 0x30 0x31 0x32
; Known FSR values: a store of the value FSR already holds goes, also
; after an increment; a store through INDF keeps what FSR holds.
	psect	text,abs,ovrld,class=CODE,delta=2
	org	0
	global	_main
_main:
l0:
	movlw	0x30
	movwf	4
	movlw	7
	movwf	0
	movlw	0x30
	movwf	4
	incf	0,f
	incf	4,f
	clrf	0
	movlw	0x31
	movwf	4
	incf	0,f
	incf	4,f
	clrf	0
	movlw	0x32
	movwf	4
	decf	0,f
done:	goto	done

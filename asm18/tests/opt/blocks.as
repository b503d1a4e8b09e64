; cells: 0x60 0x61 0x62 0x63 0x64 0x65
; Tails merged with the code falling into the target and with another
; jump to the same target; the interrupt function's code moved to the one
; goto that reaches it.  Input: 0x68 = 0x01.
	psect	text,abs,class=CODE,delta=1
	org	0
	movlw	1
	movwf	0x68
	clrf	0x60
	clrf	0x61
	btfss	0x68,0
	goto	other
	incf	0x60,f		; the same two ops fall into done
	incf	0x61,f
	goto	done
other:	decf	0x62,f
	incf	0x60,f
	incf	0x61,f
done:	call	isr
	btfsc	0x68,1
	goto	m2
	incf	0x63,f
	rlncf	0x64,f
	goto	tail
m2:	decf	0x65,f
	incf	0x63,f
m3:	rlncf	0x64,f
	goto	tail
tail:	movlw	0
	movwf	0x6F
	bra	$
isr:	goto	int_entry
	return
int_entry:
int_func:
	incf	0x65,f
k	set	0x11
	movlw	k
	movwf	0x62
	return
save_regs:
	return

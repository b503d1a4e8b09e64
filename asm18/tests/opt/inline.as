; cells: 0x60 0x61 0x62 0x63
	psect	text0,class=CODE,delta=1
_main:	clrf	0x60
	clrf	0x61
	call	_six
	call	_eight
	call	_sw
	call	_req
	movwf	0x62
	call	_bad
	bra	$
__end_of_main:
	psect	text12,class=CODE,delta=1
_six:	incf	0x60,f
	incf	0x60,f
	return
__end_of_six:
	psect	text13,class=CODE,delta=1
_eight:	incf	0x61,f
	incf	0x61,f
	incf	0x61,f
	return
__end_of_eight:
	psect	swtext1,class=CODE,delta=1
_sw:	incf	0x63,f
	return
__end_of_sw:
	psect	text14,class=CODE,delta=1,inline
_req:	retlw	3
__end_of_req:
	psect	text15,class=CODE,delta=1,inline
_bad:	rcall	_six
	return
__end_of_bad:

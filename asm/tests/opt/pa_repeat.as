; chips: K14E
; options: --opt=space
; cells: 0x20 0x21 0x24
; A run repeated back to back: copies that overlap an earlier copy are
; left, the others call one procedure.
	psect	text,abs,ovrld,class=CODE,delta=2,split=1
	org	0
	callstack 4
	global	_main
_main:
l0:
	clrf	0x20
	clrf	0x21
	incf	0x20,f
	incf	0x21,f
	addwf	0x20,f
	incf	0x20,f
	incf	0x20,f
	incf	0x21,f
	addwf	0x20,f
	incf	0x20,f
	incf	0x20,f
	incf	0x21,f
	addwf	0x20,f
	incf	0x20,f
	incf	0x20,f
	incf	0x21,f
	addwf	0x20,f
	incf	0x20,f
	incf	0x20,f
	incf	0x21,f
	addwf	0x20,f
	incf	0x20,f
	incf	0x20,f
	incf	0x21,f
	addwf	0x20,f
	incf	0x20,f
	movwf	0x24
done:	goto	done

; cells: 0x60 0x61 0x62 0x63 0x64 0x65 0x66 0x67 0x68 0x69 0x6A
; The carry as the walk knows it: set by bcf/bsf STATUS,0 and by an add
; of W = 0, unknown after other writes of C, under a skip and at labels.
	psect	text,abs,class=CODE,delta=1
	org	0
	movlw	0x91
	movwf	0x60
	movwf	0x61
	movwf	0x62
	movwf	0x63
	movwf	0x64
	movwf	0x65
	movwf	0x66
	movwf	0x67
	movwf	0x68
	movwf	0x69
	movlw	0x85
	bcf	0xFD8,0
	addwfc	0x60,f		; carry 0: addwf
	movlw	0x85
	bcf	0xFD8,0
	negf	0x69
	addwfc	0x61,f		; negf wrote the carry: kept
	movlw	0x85
	btfsc	0x69,0
	bcf	0xFD8,0
	addwfc	0x62,f		; cleared under a skip: kept
	movlw	0
	subwf	0x63,f		; f - 0: only the carry (1)
	addwfc	0x64,f		; carry 1: kept
	movlw	0
	addwf	0x65,f		; f + 0: only the carry (0)
	addwfc	0x66,f		; carry 0 and W 0: nothing
	iorwf	0x67,f		; W 0: nothing
	movlw	0xFF
	andwf	0x68,f		; W 0FFh: nothing
	movlw	0
	andwf	0x69,f		; W 0: clrf
	rlcf	0x6A,f		; reads the carry the adds left
	bra	$

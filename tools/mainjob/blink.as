; Sample program of the main job: counts down and toggles PORTB bit 3.
	psect text,class=CODE,delta=2
	global _main,_done
count	equ 0x20
_main:	movlw 10
	movwf count
1:	movlw 8
	xorwf 6,f
	decfsz count,f
	goto 1b
_done:	goto _done
	end _main

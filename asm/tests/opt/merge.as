; chips: K14P
; Two mergeable code psects that call each other become one, and their
; calls then need no page selection (relocatable psects, so no cells: the
; simulator loads absolute ones).
	psect	ta,class=CODE,delta=2,merge=1
	global	_a
_a:	fcall	_b
	return
	psect	tb,class=CODE,delta=2,merge=1
	global	_b
_b:	fcall	_a
	return

/* a stray ) in #if is passed over */
#if 1 )
one
#endif

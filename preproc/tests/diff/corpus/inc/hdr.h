/* Leaves a different word from the other hdr.h, so output shows which was found. */
in_inc

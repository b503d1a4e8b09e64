/*
 * The quoted name is sought beside this header first, not beside the main file.
 */
#include "leaf.h"
nested

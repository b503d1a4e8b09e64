/* backslashes and the lower-case form in include names */
#include "sub\leaf.h"
#include "LEAF.H"

// Token kinds: the parser's terminal symbols, which are also the kinds of
// the ops built from statements (an op made from "addwf" has kind
// TK_ADDWF).  bison generates the enumeration from grammar.y.
#pragma once
#include "grammar.tab.h"

/* -Iinc: quoted includes beside the includer first, angle ones only in the list */
#include "hdr.h"
#include <hdr.h>
#include "sub/nested.h"
#define HNAME "hdr.h"
#include HNAME
after

/* #pragma lines pass through */
#pragma once_more
#pragma pack(1)
int x;

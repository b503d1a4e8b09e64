/* macros in #pragma lines are expanded */
#define BAR 3
#pragma p BAR

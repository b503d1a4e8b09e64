/* Expands __LINE__ and __FILE__ within an include, where both refer to this header. */
int inc_line = __LINE__;
char *inc_file = __FILE__;

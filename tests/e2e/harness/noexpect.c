/* A case without expectations is refused before anything runs. */
void main(void) {}

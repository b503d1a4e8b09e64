/* An empty high-priority interrupt function in the __interrupt attribute form. */
void __interrupt(high_priority) isr(void) {}

/* Sample program of the main job: integer C the front end translates. */
unsigned char total;

static unsigned char step(unsigned char n)
{
    return (unsigned char)(n * 3 + 1);
}

void main(void)
{
    unsigned char i;
    total = 0;
    for (i = 0; i < 10; i++)
        total += step(i);
}

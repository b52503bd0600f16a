/*
 * Hands the beep on to what Services() returns.
 */
#include "Beep.h"

#include "Services.h"

void Beep()
{
    Services().Beep();
}

/*
 * Narrows a long double result to double, refusing NaNs and any result that becomes infinite.
 */
#include "FloatCheck.h"

#include "Errors.h"

#include <cmath>

double CheckFloat(long double value)
{
    if (std::isnan(value))
        throw EInvalidOp();
    const double rounded = static_cast<double>(value);
    if (std::isinf(rounded))
        throw EOverflow();
    return rounded;
}

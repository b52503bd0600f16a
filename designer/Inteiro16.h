#pragma once
// A figure as a 16-bit integer (the glare-stop count of the record, the preview's zoom
// position): its whole part, saturated at the ends of the range instead of wrapping round
// to the other end; not a number gives 0.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

inline std::int16_t Inteiro16(double valor)
{
    if (std::isnan(valor))
        return 0;
    constexpr double minimo = std::numeric_limits<std::int16_t>::min();
    constexpr double maximo = std::numeric_limits<std::int16_t>::max();
    return static_cast<std::int16_t>(std::clamp(std::trunc(valor), minimo, maximo));
}

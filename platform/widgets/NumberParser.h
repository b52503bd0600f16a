#pragma once
// The numeric field's reading of its text, in the regional settings: thousands separators
// are dropped, and a '.' or ',' that is not the thousands separator is the decimal one.

#include <QString>

enum class TNumberReading { Ok, Invalid, Overflow };

// The number of a text: an empty text or a lone "-" reads 0; a number beyond the range of
// a double is an overflow; anything else that is no number is invalid.
TNumberReading ReadNumber(const QString& input, double& number);

// Whether typing can still make a number of the text (sign, digits, one decimal
// separator, exponent), with at most that many decimals.
bool IsNumberPrefix(const QString& input, int decimals);

#pragma once
// A computation never carries an infinity or a NaN into the figures: CheckFloat rounds
// a result to a double and raises the invalid-operation error for a NaN and the overflow
// error for a result beyond the range of a double.

double CheckFloat(long double value);

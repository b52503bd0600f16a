#pragma once
// The original ran with the FPU's overflow and invalid-operation exceptions unmasked:
// a computation that leaves the range of a double stops with an error instead of
// carrying an infinity or a NaN into the figures. CheckFloat gives that behaviour.

double CheckFloat(long double value);

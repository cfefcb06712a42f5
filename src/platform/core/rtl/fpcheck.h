#pragma once
// Checked float operations: where the original platform trapped, these throw its errors
// (EZeroDivide "Floating point division by zero", EInvalidOp "Invalid floating point
// operation", EOverflow "Floating point overflow").

namespace rtl {

float CheckedDiv(float a, float b);
double CheckedDiv(double a, double b);
float CheckedSqrt(float x);
double CheckedSqrt(double x);
double CheckedLn(double x);
double CheckedPow(double base, double exponent);

// A float turned into an integer by truncation toward zero (non-finite or out of range raises
// EInvalidOp).
int Trunc(double x);
// Smallest integer not below / largest not above x, same checks.
int Ceil(double x);
int Floor(double x);

// Raise the platform's error for a value that a trapping unit would have refused (NaN: invalid
// operation; infinity: overflow). Returns the value unchanged otherwise.
float CheckFinite(float x);
double CheckFinite(double x);

}  // namespace rtl

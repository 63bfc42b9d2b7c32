#pragma once
// Conversions of numbers from outside the program (entity fields, script arguments,
// settings) to integers: every value gives a defined result.

// a_Value truncated toward zero into the int range; 0 for no number (NaN).
int WexToInt(double a_Value);

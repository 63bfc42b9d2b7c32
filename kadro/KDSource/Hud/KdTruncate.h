#pragma once
// Floats from settings files and scripts as whole numbers, without undefined conversions.

// A float as the whole number toward zero; not a number gives 0, and values beyond the
// int range give its ends.
int KdTruncate(float a_Value);

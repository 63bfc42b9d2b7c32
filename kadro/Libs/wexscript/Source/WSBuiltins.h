#pragma once
// The runtime's built-in functions: random numbers, clock and time, console input
// and output, and text functions.

#include "Wex-Script"

// Fills the built-in table once (when it is empty).
void CWSRegisterBuiltins();
// The table, filled.
const CWSLinkTable& CWSGetBuiltinTable();
// For tests: forgets the table.
void CWSResetBuiltins();

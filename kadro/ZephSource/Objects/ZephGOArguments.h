#pragma once
// The argument list of named commands: script values in the order the sender wrote
// them, and its text form for the traces of commands.

#include "Wex-Script"

#include <string>

// One value: an integer as "%i", a double as "%e", a string as its text, any other kind
// as "???".
std::string ZephWSValueToString(const CWSVnt& a_Value);
// The values separated by ", ": an integer as "%i", a double as "%e", any other kind as
// "???"; the empty list gives the empty text.
std::string ZephWSArgumentsToString(const CWSArgs& a_Arguments);

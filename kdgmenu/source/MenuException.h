#pragma once
// The text an exception shows the user: an EHarlowe's user text, any other
// exception's message.

#include "vcl/SysUtils.h"

#include <string>

// "Onherkenbare exceptie" without an exception.
std::string TranslateMenuException(const vcl::Exception* a_Exception);

#pragma once
// The exception for internal limits that must never be reached.

#include "vcl/SysUtils.h"

#include <string>

// Message: "Fatal error: " + a_Message.
class EFatalError : public vcl::Exception
{
public:
    explicit EFatalError(const std::string& a_Message);
};

[[noreturn]] void RaiseFatalError(const std::string& a_Message);

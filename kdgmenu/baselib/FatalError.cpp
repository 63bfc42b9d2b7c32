/*
 * Puts one fixed prefix before each message, so callers pass only the detail text.
 */
#include "FatalError.h"

namespace
{
constexpr const char* RS_FATAL_ERROR = "Fatal error";
} // namespace

EFatalError::EFatalError(const std::string& a_Message)
    : vcl::Exception(std::string(RS_FATAL_ERROR) + ": " + a_Message)
{
}

void RaiseFatalError(const std::string& a_Message)
{
    throw EFatalError(a_Message);
}

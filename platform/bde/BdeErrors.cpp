/*
 * Builds an engine error with one entry; code 0x2601 gives category 0x26.
 */
#include "bde/BdeErrors.h"

namespace bde
{
EDBEngineError::EDBEngineError(uint16_t a_ErrorCode, const std::string& a_Message) : vcl::Exception(a_Message)
{
    m_Errors.push_back({static_cast<uint8_t>(a_ErrorCode >> 8), a_ErrorCode, a_Message});
}
} // namespace bde

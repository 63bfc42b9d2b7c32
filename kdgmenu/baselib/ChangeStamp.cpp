/*
 * Hands out rising stamps from one process-wide counter; the limit is tested before the increment,
 * as signed overflow is undefined.
 */
#include "ChangeStamp.h"

#include "vcl/SysUtils.h"

#include <limits>

namespace
{
int32_t MODULE_ChangeStamp = 0;
} // namespace

int32_t GetNextChangeStamp()
{
    if (MODULE_ChangeStamp == std::numeric_limits<int32_t>::max())
    {
        throw vcl::EIntOverflow("Integer overflow");
    }
    return ++MODULE_ChangeStamp;
}

void ResetChangeStamp(int32_t a_Last)
{
    MODULE_ChangeStamp = a_Last;
}

/*
 * Reads a count from an ini file and forces it into 0 through the caller's maximum, reporting a
 * data error when the stored value lay outside.
 */
#include "ZephCountSetting.h"

#include "WexFormat.h"
#include "WexSetting.h"
#include "ZephApplication.h"

int ZephReadCountSetting(const std::string& a_Key, const std::string& a_Section,
                         const std::string& a_IniFileName, int a_Max)
{
    const int count = CWexSetting(a_Key, a_Section, 0, a_IniFileName).GetInt();
    if (count >= 0 && count <= a_Max)
        return count;
    CZephApplication::ReportDataError(
        __FILE__, __LINE__,
        WexFormat("Count out of range ( 0 <= value: [%d] <= max: %d ) for setting "
                  "%s, in section %s, in file %s",
                  count, a_Max, a_Key.c_str(), a_Section.c_str(), a_IniFileName.c_str()));
    // With a_Max 8, a stored -3 gives 0 and a stored 12 gives 8.
    return count < 0 ? 0 : a_Max;
}

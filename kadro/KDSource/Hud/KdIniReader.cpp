/*
 * Reads typed values from one section of one settings file, building a new setting object for each
 * call and caching nothing. Whole numbers are range-checked here, while floats pass their range on
 * to the setting class.
 */
#include "KdIniReader.h"

#include "WexFloatSetting.h"
#include "WexFormat.h"
#include "ZephApplication.h"

#include <utility>

CKdIniReader::CKdIniReader(std::string a_IniFileName, std::string a_Section)
    : m_IniFileName(std::move(a_IniFileName)), m_Section(std::move(a_Section))
{
}

int CKdIniReader::ReadInt(const std::string& a_Key, int a_Default, int a_Min, int a_Max) const
{
    // This setting is given no range, so the check follows here, with both ends allowed; a default
    // outside the range would be clamped too.
    const int value = CWexSetting(a_Key, m_Section, a_Default, m_IniFileName).GetInt();
    if (value >= a_Min && value <= a_Max)
        return value;
    CZephApplication::ReportDataError(__FILE__, __LINE__,
                                      WexFormat("Value out of range ( min: %d <= value: [%d] <= max: %d ) "
                                                "for setting %s, in section %s, in file %s",
                                                a_Min, value, a_Max, a_Key.c_str(), m_Section.c_str(),
                                                m_IniFileName.c_str()));
    // Reading goes on with the nearest bound: for a range of 0 to 4096, 5000 gives 4096 and -3
    // gives 0.
    return value < a_Min ? a_Min : a_Max;
}

float CKdIniReader::ReadFloat(const std::string& a_Key, float a_Default, float a_Min, float a_Max) const
{
    return CWexFloatSetting(a_Key, m_Section, a_Default, a_Min, a_Max, m_IniFileName).GetFloat();
}

std::string CKdIniReader::ReadText(const std::string& a_Key, const std::string& a_Default) const
{
    return CWexSetting(a_Key, m_Section, a_Default, m_IniFileName).GetValue();
}

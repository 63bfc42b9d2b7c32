/*
 * Sets up a float setting in a fixed order: the default is stored as text before the INI file is
 * read. Text is then judged in two steps, by whether it parses as a number and by whether that
 * number lies in the range.
 */
#include "WexFloatSetting.h"

#include "WexAssert.h"
#include "WexFormat.h"
#include "ZephApplication.h"

CWexFloatSetting::CWexFloatSetting(const std::string& a_Name, const std::string& a_Section, float a_Default,
                                   float a_Min, float a_Max, const std::string& a_IniFileName)
    : m_Min(a_Min), m_Max(a_Max)
{
    // Done first because the assertion message below reads the name, section and file back through
    // the getters.
    Init(a_Name, a_Section, a_IniFileName);
    // Written as a negated chain so that a NaN default fails it too, as does a minimum above the
    // maximum.
    if (!(a_Min <= a_Default && a_Default <= a_Max))
        WEXASSERT_MSG(false,
                  WexFormat("CWexFloatSetting(): invalid range [%f <= %f <= %f] for setting [%s], section [%s], file [%s]",
                            static_cast<double>(a_Min), static_cast<double>(a_Default), static_cast<double>(a_Max),
                            GetName().c_str(), GetSection().c_str(), GetIniFileName().c_str()));
    SetValue(WexFormat("%f", static_cast<double>(a_Default)));
    ReadFromIniFile(GetIniFileName());
}

bool CWexFloatSetting::CheckValue()
{
    const float value = GetFloat();
    if (value >= m_Min && value <= m_Max)
        return true;
    // Copied before SetValue replaces it, so that the report shows the refused text.
    const std::string uncorrected = GetValue();
    // With a range of 0 to 1, 1.5 becomes "1.000000"; a NaN is not below the minimum and so
    // becomes the maximum.
    SetValue(WexFormat("%f", static_cast<double>(value < m_Min ? m_Min : m_Max)));
    CZephApplication::ReportDataError(__FILE__, __LINE__,
                                      WexFormat("Value out of range ( min: %f <= value: [%s] <= max: %f ) "
                                                "for setting %s, in section %s, in file %s",
                                                static_cast<double>(m_Min), uncorrected.c_str(),
                                                static_cast<double>(m_Max), GetName().c_str(),
                                                GetSection().c_str(), GetIniFileName().c_str()));
    return false;
}

bool CWexFloatSetting::IsValidText(const std::string& a_Text)
{
    bool failed = false;
    StringToFloat(a_Text, failed);
    if (!failed)
        return true;
    CZephApplication::ReportDataError(
        __FILE__, __LINE__,
        WexFormat("Invalid floating point number for setting %s, in section %s, in file %s",
                  GetName().c_str(), GetSection().c_str(), GetIniFileName().c_str()));
    return false;
}

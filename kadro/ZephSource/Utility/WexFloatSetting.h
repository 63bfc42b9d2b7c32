#pragma once
// A float setting with a range: a text that is no number is refused, a value outside
// the range is clamped into it. Both are reported as data errors.

#include "WexSetting.h"

class CWexFloatSetting : public CWexSetting
{
public:
    CWexFloatSetting(const std::string& a_Name, const std::string& a_Section, float a_Default, float a_Min,
                     float a_Max, const std::string& a_IniFileName = std::string());

    float GetMin() const { return m_Min; }
    float GetMax() const { return m_Max; }

protected:
    bool CheckValue() override;
    bool IsValidText(const std::string& a_Text) override;

private:
    float m_Min;
    float m_Max;
};

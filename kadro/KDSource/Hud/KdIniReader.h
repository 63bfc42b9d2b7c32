#pragma once
// CKdIniReader: one section of a settings file read through short-lived settings, each
// of which writes a missing key back with its default. Numbers outside their range are
// clamped into it and reported as data errors.

#include <string>

class CKdIniReader
{
public:
    CKdIniReader(std::string a_IniFileName, std::string a_Section);

    // The setting's own conversion: a text that is no number reads as 0.
    int ReadInt(const std::string& a_Key, int a_Default, int a_Min, int a_Max) const;
    // A text that is no number keeps the default.
    float ReadFloat(const std::string& a_Key, float a_Default, float a_Min, float a_Max) const;
    std::string ReadText(const std::string& a_Key, const std::string& a_Default) const;

private:
    std::string m_IniFileName;
    std::string m_Section;
};

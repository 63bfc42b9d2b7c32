#pragma once
// A claim on the keyboard and mouse. The main window decides through its active
// handle who gets input: while an exclusive handle is the active one, every other
// handle gets none.

#include "WexObject.h"

#include <string>

class CWexInputHandle : public CWexObject
{
public:
    CWexInputHandle(const std::string& a_Name, bool a_Exclusive) : m_Name(a_Name), m_Exclusive(a_Exclusive) {}

    const std::string& GetName() const { return m_Name; }
    bool IsExclusive() const { return m_Exclusive; }

private:
    std::string m_Name;
    bool m_Exclusive;
};

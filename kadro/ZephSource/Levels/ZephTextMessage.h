#pragma once
// One short text message of the game, kept by value in the game's list in the order of
// arrival until it has been drawn once and has aged out.

#include "WexObject.h"

#include "win32/Types.h"

#include <string>
#include <utility>

class CZephTextMessage : public CWexObject
{
public:
    // a_Time: the system time in ms when the message was added.
    CZephTextMessage(std::string a_Text, DWORD a_Time) : m_Text(std::move(a_Text)), m_Time(a_Time) {}

    const std::string& GetText() const { return m_Text; }
    DWORD GetTime() const { return m_Time; }
    bool GetShown() const { return m_Shown; }
    void SetShown() { m_Shown = true; }

private:
    std::string m_Text;
    DWORD m_Time;
    bool m_Shown = false;
};

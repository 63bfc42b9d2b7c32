#pragma once
// One entry of the debug-key table: a key with the modifiers it needs, the line that
// the key listing shows and the command it fires, either a free function or an
// operation of the application object.

#include "win32/Time.h"

#include <string>

class CZephApplication;

// Takes the reply text, which it may replace; true when the command was carried out.
using ZephDebugKeyHandler = bool (*)(std::string& a_Reply);
using ZephDebugKeyMemberHandler = bool (CZephApplication::*)(std::string& a_Reply);

// Which of SHIFT and CONTROL must be held for an entry to fire.
enum EZephDebugKeyModifierMode
{
    DKM_ANY = 0,     // SHIFT and CONTROL are ignored
    DKM_NONE = 1,    // neither is down
    DKM_SHIFT = 2,   // SHIFT is down, CONTROL is not tested
    DKM_CONTROL = 3, // CONTROL is down, SHIFT is not tested
};

class CZephDebugKey
{
public:
    // Milliseconds between the firings of a held auto-repeat key.
    static constexpr int REPEAT_TIME = 100;

    CZephDebugKey(int a_Key, int a_ModifierMode, const std::string& a_Description,
                  ZephDebugKeyHandler a_Handler, bool a_AutoRepeat);
    CZephDebugKey(int a_Key, int a_ModifierMode, const std::string& a_Description,
                  ZephDebugKeyMemberHandler a_MemberHandler, bool a_AutoRepeat);

    // Whether the modifiers that are down satisfy the entry's mode.
    bool ModifiersMatch(bool a_ShiftDown, bool a_ControlDown) const;
    // Whether the entry fires now that its key is down and its modifiers match: once
    // per press, and every REPEAT_TIME while an auto-repeat key is held.
    bool ShouldFire() const;
    // Carries out the command for the application and notes the firing.
    bool Fire(CZephApplication& a_Application, std::string& a_Reply);

    int m_Key;
    bool m_Released = true;
    int m_ModifierMode;
    std::string m_Description;
    int m_LastFireTime = -1;
    bool m_AutoRepeat;
    ZephDebugKeyHandler m_Handler;
    ZephDebugKeyMemberHandler m_MemberHandler;
};

// The timer that times the repeat of held keys; null puts timeGetTime back.
void ZephSetDebugKeyTimer(DWORD (*a_Time)());
DWORD ZephDebugKeyTime();

// Tests: the key listing starts anew and the repeat is timed by timeGetTime again.
void ZephResetDebugKeysForTests();

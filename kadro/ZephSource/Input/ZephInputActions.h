#pragma once
// The named input actions of the game program. The game never asks for a key: it
// asks whether an action ("Jump", "Menu", ...) is active. Each action holds the key
// combinations bound to it; a combination belongs to at most one action. The actions
// and the key names are published in the game settings file, the default bindings
// are read from it, and the current player's own bindings from the player file.

#include "WexObject.h"
#include "ZephInputAction.h"

#include "win32/Time.h"

#include <string>

class CWexInputHandle;

class CZephInputActions : public CWexObject
{
public:
    using TimeFunc = DWORD (*)();

    // m_InputActionState
    static constexpr int IAS_LOADED_NOTHING = 0;
    static constexpr int IAS_LOADED_DEFAULTS = 1;
    static constexpr int IAS_LOADED_PLAYER = 2;

    // A held action with repeat fires again once more than this has been held.
    static constexpr int REPEAT_DELAY = 300;

    // Reads the actions and the default bindings, publishing both. The timer drives
    // the repeat; tests hand in their own.
    explicit CZephInputActions(TimeFunc a_Time = timeGetTime);
    ~CZephInputActions() override;

    CZephInputActions(const CZephInputActions&) = delete;
    CZephInputActions& operator=(const CZephInputActions&) = delete;

    // The default bindings with the current player's "KeyBinds" on top; a later call
    // starts again from the defaults.
    void LoadKeyBinds();

    // Whether the action of this name (any letter case) is down for the handle, or the
    // extra key (-1 for none). With repeat, a held action fires on its first frame and
    // then each time more than REPEAT_DELAY ms have been held.
    bool IsActionActive(const std::string& a_Name, const CWexInputHandle* a_Handle, bool a_Repeat,
                        int a_ExtraKey = -1);
    // Any letter case.
    bool HasAction(const std::string& a_Name) const { return FindAction(a_Name) != -1; }
    // The action's combinations as shown to the player.
    std::string GetActionKeyText(const std::string& a_Name) const;

    int GetInputActionState() const { return m_InputActionState; }
    int GetActionCount() const { return m_Actions.Count(); }
    const CZephInputAction& GetAction(int a_ActionNr) const { return m_Actions[a_ActionNr]; }

    // The key-name table: one for the process, read from the game settings file on
    // first use (the built-in table when the file has none) and kept to the end.
    static const CWexList<CZephKeyName>& GetKeyNames();
    // Any letter case; an unknown name asserts and gives -1.
    static int KeyNameToCode(const std::string& a_Name);
    // The first row of the name (any letter case); null, without an assertion, when
    // there is none.
    static const CZephKeyName* FindKeyName(const std::string& a_Name);
    // The first name of the code; an unknown code asserts and gives "".
    static std::string KeyCodeToName(int a_Code);
    // The name replaced by its game text where the player sees a word of his language.
    static std::string GetKeyDisplayName(const std::string& a_Name);

    // Texts: key names joined by "+" make a combination, combinations joined by ","
    // the bindings of an action. Reading also takes blanks between key names, and a
    // run of separators counts as one.
    static CWexList<CZephKeyCombination> SplitBindings(const std::string& a_Text);
    static CZephKeyCombination ParseBinding(const std::string& a_Text);
    static std::string GetBindingText(const CZephKeyCombination& a_Combination, bool a_Display);
    static std::string GetKeyText(const CZephInputAction& a_Action, bool a_Display);

    static bool HasSameKeys(const CZephKeyCombination& a_First, const CZephKeyCombination& a_Second);
    // a_First has fewer keys than a_Second and every one of them is in a_Second.
    static bool IsProperSubset(const CZephKeyCombination& a_First, const CZephKeyCombination& a_Second);

    // Tests: the key-name table is read again on its next use.
    static void ResetKeyNamesForTests();

private:
    // Key names.
    static void LoadKeyNames(CWexList<CZephKeyName>& a_KeyNames);
    static void CreateDefaultKeyNames(CWexList<CZephKeyName>& a_KeyNames);

    // The actions and their built-in defaults.
    void CreateDefaultActions();
    void SetDefaultBindings();
    // -1 when no action has the name (any letter case).
    int FindAction(const std::string& a_Name) const;

    // Settings files.
    void LoadActions();
    void SaveActions() const;
    static void SaveKeys();
    void LoadDefaults();
    void LoadBindings(const std::string& a_IniFileName, const std::string& a_Section);

    // Binding and unbinding: a combination belongs to at most one action.
    static bool RemoveBinding(CZephInputAction& a_Action, const CZephKeyCombination& a_Combination);
    bool UnbindEverywhere(const CZephKeyCombination& a_Combination);
    bool UnbindText(const std::string& a_Text);
    // Stops at the first empty combination.
    void AddBindings(CZephInputAction& a_Action, const CWexList<CZephKeyCombination>& a_Combinations);
    void AddBindingsFromText(CZephInputAction& a_Action, const std::string& a_Text);
    static void ClearBindings(CZephInputAction& a_Action);
    void ClearAllBindings();
    void ComputeSupersedes();

    // The polled state.
    static bool IsKeyDown(int a_Code, const CWexInputHandle* a_Handle);
    static bool AreAllKeysDown(const CZephKeyCombination& a_Combination, const CWexInputHandle* a_Handle);
    bool IsSuperseded(const CZephInputAction& a_Action, int a_BindingNr,
                      const CWexInputHandle* a_Handle) const;
    bool IsActionDown(const CZephInputAction& a_Action, const CWexInputHandle* a_Handle) const;
    bool TestAction(CZephInputAction& a_Action, const CWexInputHandle* a_Handle, bool a_Repeat,
                    int a_ExtraKey);

    CWexList<CZephInputAction> m_Actions;
    int m_InputActionState = IAS_LOADED_NOTHING;
    TimeFunc m_Time;
};

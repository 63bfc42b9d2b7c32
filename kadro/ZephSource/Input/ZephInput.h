#pragma once
// The input object: the one place where the game asks whether an action is pressed and
// how the player steered this frame. It owns the action table, holds the claim on
// keyboard and mouse that the main window grants, and keeps the current player's mouse
// and keyboard preferences. The game's subclass gives the queries their bodies; the
// base answers every query with false.

#include "WexObject.h"
#include "ZephInputActions.h"

#include "Engine/kyVec3d.h"

#include <string>

class CWexInputHandle;

class CZephInput : public CWexObject
{
public:
    // Builds the action table with its default bindings. The timer drives the actions'
    // repeat; tests hand in their own.
    explicit CZephInput(CZephInputActions::TimeFunc a_Time = timeGetTime);
    // Leaves the input handle alone: the owner releases it first.
    ~CZephInput() override;

    CZephInput(const CZephInput&) = delete;
    CZephInput& operator=(const CZephInput&) = delete;

    // Creates the input handle on the first call and reads the player's settings.
    // Needs the application's game, since the player file follows the current player.
    void Init();
    // Gives the input handle back to the main window; nothing when there is none.
    void ReleaseInputHandle();

    // This frame's steering; a_Moving tells whether there is any.
    virtual kyVec3d ReadMovement(bool& a_Moving) = 0;
    // This frame's mouse movement and buttons, as the game reads them.
    virtual void GetMouseMove(int& a_DX, int& a_DY, int& a_Buttons) = 0;

    // An extra key is a virtual-key code that counts as the action, or -1 for none.
    virtual bool IsFirePressed() { return false; }
    virtual bool IsJumpPressed() { return false; }
    virtual bool IsSpareAction1Pressed() { return false; }
    virtual bool IsSpareAction2Pressed(int /*a_ExtraKey*/) { return false; }
    virtual bool IsSpareAction3Pressed() { return false; }
    virtual bool IsSpareAction4Pressed() { return false; }
    virtual bool IsSpareAction5Pressed() { return false; }
    virtual bool IsScoresPressed() { return false; }
    virtual bool IsSizeUpPressed() { return false; }
    virtual bool IsSizeDownPressed() { return false; }
    virtual bool IsToggleConsolePressedFor(const CWexInputHandle* /*a_Handle*/, int /*a_ExtraKey*/)
    {
        return false;
    }
    virtual bool IsToggleConsolePressed() { return false; }
    virtual bool IsMenuPressed(int /*a_ExtraKey*/) { return false; }
    virtual bool IsPausePressed(int /*a_ExtraKey*/) { return false; }
    virtual bool IsQuitPressed() { return false; }
    // Returns whether fast keys are now on.
    virtual bool ToggleFastKeys() { return false; }

    bool IsMouseAllowed() const { return m_MouseAllowed; }
    bool IsMouseInverse() const { return m_MouseInverse; }
    bool IsMouseLook() const { return m_MouseLook; }
    bool IsAlwaysRun() const { return m_AlwaysRun; }
    // Scaled to 0 .. 1.
    float GetMouseSensitivity() const { return m_MouseSensitivity; }
    float GetXLookSensitivity() const { return m_XLookSensitivity; }
    float GetYLookSensitivity() const { return m_YLookSensitivity; }

    // The current player's bindings on top of the defaults.
    void LoadKeyBinds();
    // Any letter case.
    bool HasAction(const std::string& a_ActionName) const { return m_InputActions.HasAction(a_ActionName); }
    // The action's bindings as shown to the player.
    std::string GetActionKeyText(const std::string& a_ActionName) const;

    // Asserts that Init has run.
    CWexInputHandle* GetInputHandle() const;

protected:
    CZephInputActions& GetInputActions() { return m_InputActions; }

private:
    void ReadSettings();

    CZephInputActions m_InputActions;
    CWexInputHandle* m_InputHandle = nullptr;
    // Raw setting values until Init scales them.
    float m_MouseSensitivity = 50.0f;
    bool m_MouseInverse = false;
    bool m_MouseLook = true;
    bool m_MouseAllowed = true;
    float m_XLookSensitivity = 50.0f;
    float m_YLookSensitivity = 50.0f;
    bool m_AlwaysRun = true;
};

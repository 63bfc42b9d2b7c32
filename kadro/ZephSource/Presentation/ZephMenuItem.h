#pragma once
// One line of an in-game menu: a label that reacts to the window messages the cursor
// hands it and draws itself on the running line of the menu. The menu that holds an
// item owns it. This file also holds the two simplest kinds: a line that cannot be
// selected and a command that chooses an action code.

#include "WexObject.h"
#include "WexRC.h"
#include "ZephBitmap.h"
#include "ZephFont.h"

#include "Engine/kyRGBA.h"
#include "win32/Message.h"

#include <string>

class CZephMenu;
class CZephMenuCursor;

class CZephMenuItem : public CWexObject
{
public:
    using FontPointer = CWexRCPointer<CZephFont>;
    using BitmapPointer = CWexRCPointer<CZephBitmap>;

    CZephMenuItem(const std::string& a_Text, const std::string& a_HelpText, int a_SoundType);
    ~CZephMenuItem() override = default;
    CZephMenuItem(const CZephMenuItem&) = delete;
    CZephMenuItem& operator=(const CZephMenuItem&) = delete;

    // Whether the message was used; the plain line uses none.
    virtual bool DoHandleKey(const MSG& a_Message, CZephMenuCursor& a_Cursor);
    // Draws the line at (a_X, a_Y) with the thin outline and moves the pen: y down by the
    // font's line height, x right by the label's width. a_Bitmap holds the slider
    // pictures and may be null.
    virtual void DoRender(float& a_X, float& a_Y, const FontPointer& a_Font, bool a_Selected, kyRGBA a_Colour,
                          kyRGBA a_SelectedColour, const BitmapPointer& a_Bitmap);

    const std::string& GetText() const { return m_Text; }
    const std::string& GetHelpText() const { return m_HelpText; }
    // Null until a menu holds the item.
    CZephMenu* GetParentMenu() const { return m_ParentMenu; }
    // Only enabled lines can be selected.
    bool IsEnabled() const { return m_Enabled; }
    int GetSoundType() const { return m_SoundType; }
    // The item's own menu sound.
    void PlaySound() const;

protected:
    void SetEnabled(bool a_Enabled) { m_Enabled = a_Enabled; }

private:
    friend class CZephMenu;

    std::string m_Text;
    std::string m_HelpText;
    CZephMenu* m_ParentMenu = nullptr;
    bool m_Enabled = true;
    int m_SoundType;
};

// A line of text only, never selected.
class CZephMenuItemDummy : public CZephMenuItem
{
public:
    CZephMenuItemDummy(const std::string& a_Text, const std::string& a_HelpText);
};

// A command: Enter chooses its action code and closes all menus, or only its own.
class CZephMenuItemSelectable : public CZephMenuItem
{
public:
    CZephMenuItemSelectable(const std::string& a_Text, const std::string& a_HelpText, int a_Action,
                            int a_SoundType, bool a_CloseAll);

    bool DoHandleKey(const MSG& a_Message, CZephMenuCursor& a_Cursor) override;

    int GetAction() const { return m_Action; }
    bool GetCloseAll() const { return m_CloseAll; }

private:
    int m_Action;
    bool m_CloseAll;
};

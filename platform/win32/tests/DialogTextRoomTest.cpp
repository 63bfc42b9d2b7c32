// The captions of the platform's own windows fit their room in the dialog face, in
// English and in Dutch: the message box's buttons, the help window's Close, the open
// dialog's labels and buttons.
#include "TempGameFolder.h"
#include "win32/DialogDrawing.h"
#include "win32/GdiText.h"
#include "win32/HelpWindow.h"
#include "win32/MessageBox.h"
#include "win32/MessageBoxWindow.h"
#include "win32/OpenFileWindow.h"
#include "win32/WindowSystem.h"

#include "dinput/DirectInput.h"
#include "host/HeadlessHost.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using win32::dialogdraw::Caption;

// The captions whose text in the dialog face is wider or higher than their room, with
// both sizes.
std::vector<std::string> Overflowing(const std::vector<Caption>& a_Captions)
{
    // Text extents depend on the font selected into the device context, so a memory context with
    // the dialog font measures without any window.
    HDC dc = CreateCompatibleDC(nullptr);
    HFONT font = win32::dialogdraw::CreateDialogFont();
    const HGDIOBJ oldFont = SelectObject(dc, font);
    std::vector<std::string> overflowing;
    for (const Caption& caption : a_Captions)
    {
        SIZE text{};
        GetTextExtentPoint32A(dc, caption.Text.c_str(), static_cast<int>(caption.Text.size()), &text);
        const long width = caption.Room.right - caption.Room.left;
        const long height = caption.Room.bottom - caption.Room.top;
        // A text exactly as large as its room still fits: in a room from 10 to 85, a width of 75
        // passes and 76 is reported.
        if (text.cx > width || text.cy > height)
            overflowing.push_back(caption.Text + ": " + std::to_string(text.cx) + " x " +
                                  std::to_string(text.cy) + " in " + std::to_string(width) + " x " +
                                  std::to_string(height));
    }
    // The old font goes back first, because GDI objects must not be deleted while they are
    // selected into a context.
    SelectObject(dc, oldFont);
    DeleteObject(font);
    DeleteDC(dc);
    return overflowing;
}

// Gives each test a fresh headless host, a reset window system and, through the base class, a game
// folder in which the test can write its settings.
class DialogTextRoomTest : public testing_support::GameFolderTest
{
protected:
    void SetUp() override
    {
        m_Host = &host::UseFreshHeadlessHost();
        win32::ResetWindowSystem();
    }

    void TearDown() override
    {
        // The observer goes first, so that no frame drawn during the resets can call into a test
        // that has ended.
        m_Host->SetFrameObserver(nullptr);
        win32::ResetWindowSystem();
        host::ResetHost();
    }

    // The captions of the box of that type as it shows.
    std::vector<Caption> MessageBoxCaptionsOf(UINT a_Type)
    {
        std::vector<Caption> captions;
        bool seen = false;
        // The box exists only while RunMessageBoxWindow is running, so its captions are read from
        // inside a frame. The observer then posts Return, down and up, to end the box and let the
        // call return.
        m_Host->SetFrameObserver(
            [&](const host::HeadlessHost::Frame&)
            {
                // Later frames are ignored, so the captions come from the first frame and the key
                // is posted once per box.
                if (seen)
                    return;
                seen = true;
                captions = win32::msgbox::MessageBoxCaptions(FindWindowA("KadroMessageBox", nullptr));
                m_Host->PostKey(DIK_RETURN, true);
                m_Host->PostKey(DIK_RETURN, false);
            });
        win32::msgbox::RunMessageBoxWindow(
            win32::msgbox::MakeRequest(nullptr, "Kan het bestand niet openen.", "Kadro", a_Type));
        // The lambda holds references to the locals captions and seen, so it must be detached
        // before this method returns.
        m_Host->SetFrameObserver(nullptr);
        EXPECT_TRUE(seen);
        return captions;
    }

    host::HeadlessHost* m_Host = nullptr;
};

TEST_F(DialogTextRoomTest, EveryCaptionOfThePlatformsWindowsHasRoomForItsTextInBothLanguages)
{
    for (const char* language : {"EN", "NL"})
    {
        SCOPED_TRACE(language);
        // The language is written before the windows of that round are made, so their captions
        // follow it.
        m_Game.WriteFile("Settings/GAME.INI", std::string("[General]\r\nLanguage=") + language + "\r\n");
        std::vector<Caption> captions;
        for (UINT type : {MB_OKCANCEL, MB_ABORTRETRYIGNORE, MB_YESNOCANCEL, MB_RETRYCANCEL})
        {
            const std::vector<Caption> buttons = MessageBoxCaptionsOf(type);
            // An empty list would pass the overflow check unnoticed; each of these box types has
            // two or three buttons.
            EXPECT_GE(buttons.size(), 2u) << type;
            captions.insert(captions.end(), buttons.begin(), buttons.end());
        }
        captions.push_back(win32::help::HelpCloseCaption());
        const std::vector<Caption> open = win32::openfile::OpenFileCaptions();
        captions.insert(captions.end(), open.begin(), open.end());
        // Comparing with an empty list, not a count, makes a failure print the captions that
        // overflow along with their sizes.
        EXPECT_EQ(Overflowing(captions), std::vector<std::string>{});
    }
}
} // namespace

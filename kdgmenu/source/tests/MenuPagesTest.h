#pragma once
// Fixture of the options, key configuration and high-score tests: a whole menu run
// resumed after a quick play, with player Anna in slot 0, named keys, the texts these
// pages show, and a driver that plays the user in steps. A step may open a modal
// dialog; the later steps then run inside the dialog's own message loop.

#include "MenuRunTest.h"
#include "MenuShot.h"

#include "Data.h"
#include "MainForm.h"

#include "win32/KeyboardLayout.h"
#include "win32/Shell.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class MenuPagesTest : public MenuRunTest
{
protected:
    // Virtual-key codes of the named keys.
    static constexpr int KEY_SHIFT = 16;
    static constexpr int KEY_CONTROL = 17;
    static constexpr int KEY_SPACE = 32;
    static constexpr int KEY_LEFT = 37;
    static constexpr int KEY_UP = 38;
    static constexpr int KEY_RIGHT = 39;
    static constexpr int KEY_DOWN = 40;
    // Z has no name in the list.
    static constexpr int KEY_UNNAMED = 'Z';
    static constexpr int KEY_ESCAPE = 27;

    // The large dialog background's size.
    static constexpr int EDIT_WIDTH = 784;
    static constexpr int EDIT_HEIGHT = 584;

    // Ticks of 20 ms that a step may wait to become ready.
    static constexpr int MAX_IDLE_TICKS = 500;

    struct Step
    {
        // Null: at once.
        std::function<bool()> Ready;
        std::function<void()> Do;
    };

    void SetUp() override
    {
        MenuRunTest::SetUp();
        win32::ResetShell();
        WriteSettings("0=0\r\n");
        m_Folder.WriteFile("Settings/static.ini",
                           "[DEFAULTSETTINGS]\r\nUP=38\r\nDown=40\r\nLeft=37\r\nRight=39\r\nExtra1=17\r\n"
                           "Extra2=16\r\nExtra3=32\r\nControlType=1\r\nMUSICVOLUME=60\r\nFXVOLUME=70\r\n");
        WritePictures();
        m_Player->SetPlayerName("Anna");
        m_Player->FNewGame = false;
        TControls& keys = m_Player->FSettings.FControls;
        keys.FUp = KEY_UP;
        keys.FDown = KEY_DOWN;
        keys.FLeft = KEY_LEFT;
        keys.FRight = KEY_RIGHT;
        keys.FExtra1 = KEY_CONTROL;
        keys.FExtra2 = KEY_SHIFT;
        keys.FExtra3 = 'A';
        keys.FControlType = CONTROL_KEYBOARD;
        m_Player->FSettings.FSoundVolume = 50;
        m_Player->FSettings.FMusicVolume = 40;
        m_Player->FSettings.FResolution = 1;
    }

    void TearDown() override
    {
        win32::ResetShell();
        MenuRunTest::TearDown();
    }

    // The dialog backgrounds, the pages' pictures and the states of the skins these
    // pages use, each in a colour of its own; pressed and checked states lighter.
    void WritePictures() const
    {
        const auto picture = [this](const std::string& a_Name, int a_Width, int a_Height, uint8_t a_Shade)
        {
            const uint8_t bgr[3] = {a_Shade, uint8_t(a_Shade / 2), uint8_t(255 - a_Shade)};
            m_Folder.WriteFile("MenuGfx/" + a_Name + ".tga", OpaqueTarga(a_Width, a_Height, bgr));
        };
        picture("EditBgnd", EDIT_WIDTH, EDIT_HEIGHT, 90);
        picture("MessBgnd", 480, 240, 60);
        picture("06150000", 208, 400, 140);
        picture("00120000", 228, 120, 140);
        picture("0x120000", 200, 29, 30);
        uint8_t shade = 20;
        for (const char* option : {"06010000", "06020000", "06030000", "06160000", "06170000", "06180000"})
            picture(option, 100, 50, shade += 30);
        const struct
        {
            const char* Base;
            int Width;
            int Height;
        } skins[] = {{"0004", 175, 67}, {"0006", 175, 67}, {"0217", 175, 67}, {"0216", 175, 67},
                     {"0016", 37, 29},  {"keyn", 50, 50},  {"keyl", 96, 50},  {"karl", 50, 50},
                     {"karu", 50, 50},  {"karr", 50, 50},  {"kard", 50, 50}};
        for (const auto& skin : skins)
        {
            picture(std::string(skin.Base) + "0000", skin.Width, skin.Height, 200);
            picture(std::string(skin.Base) + "0001", skin.Width, skin.Height, 220);
            picture(std::string(skin.Base) + "0002", skin.Width, skin.Height, 250);
            picture(std::string(skin.Base) + "0003", skin.Width, skin.Height, 128);
        }
        m_Folder.WriteFile("MenuGfx/HighScor.bmp", BmpFile(800, 600, 0x303060));
    }

    // settings\menu.ini resumed after quick play for slot 0, with a_HighScores as
    // [HIGHSCORES] lines.
    void WriteSettings(const std::string& a_HighScores) const
    {
        std::string keys = "[InputKeys]\r\nNrKeys=14\r\nKey1=Left,37\r\nKey2=Up,38\r\nKey3=Right,39\r\n"
                           "Key4=Down,40\r\nKey5=Space,32\r\nKey6=Ctrl,17\r\nKey7=Shift,16\r\n";
        for (int i = 0; i < 7; ++i)
            keys += "Key" + std::to_string(8 + i) + "=" + std::string(1, char('A' + i)) + "," +
                    std::to_string('A' + i) + "\r\n";
        std::string texts = "[MenuStrings]\r\n";
        for (int n = 1; n <= 80; ++n)
            texts += std::to_string(n) + "=T" + std::to_string(n) + "\r\n";
        m_Folder.WriteFile("settings/menu.ini", "[GENERAL]\r\nPREVSTATE=1\r\nCURRENTPLAYER=0\r\n"
                                                "[FORMAT]\r\nTIME=hh:nn\r\n[HIGHSCORES]\r\n" +
                                                    a_HighScores + keys + texts);
    }

    // Runs the menu with Anna's save game; once the main screen shows, a_Steps run one
    // per tick when ready, then the main form is closed.
    void RunSteps(std::vector<Step> a_Steps)
    {
        m_Player->SaveToFile(SaveGameFileName(0));
        a_Steps.push_back({nullptr, [] { PostMessageA(frmMain->Handle(), WM_CLOSE, 0, 0); }});
        size_t next = 0;
        int idle = 0;
        Run({"/DEFAULT"},
            [&]
            {
                if (next < a_Steps.size() && ++idle > MAX_IDLE_TICKS)
                {
                    ADD_FAILURE() << "step " << next << " never became ready\n"
                                  << m_DebugOutput << ErrorLines();
                    next = a_Steps.size();
                    PostMessageA(frmMain->Handle(), WM_CLOSE, 0, 0);
                }
                if (MainScreen() == nullptr && next == 0)
                    return;
                if (next >= a_Steps.size() || (a_Steps[next].Ready && !a_Steps[next].Ready()))
                    return;
                idle = 0;
                a_Steps[next++].Do();
            });
        EXPECT_EQ(next, a_Steps.size()) << "steps run\n" << m_DebugOutput << ErrorLines();
    }

    // The trace's error lines, one text.
    std::string ErrorLines() const
    {
        std::string text;
        for (const std::string& line : TraceLines())
            if (line.find(" E ") != std::string::npos)
                text += line + "\n";
        return text;
    }

    // A key pressed and released, as the keyboard reports it.
    static void PressKey(int a_VirtualKey)
    {
        auto& headless = static_cast<host::HeadlessHost&>(host::GetHost());
        const int scanCode = win32::keyboard::ScanCodeFromVirtualKey(a_VirtualKey);
        headless.PostKey(scanCode, true);
        headless.PostKey(scanCode, false);
    }

    // A click in the middle of a control.
    static void ClickOn(const vcl::TControl& a_Control)
    {
        const POINT origin = a_Control.ClientOrigin();
        ClickAt(origin.x + a_Control.Width() / 2, origin.y + a_Control.Height() / 2);
    }

    // Voices played since the last call, in order.
    std::vector<std::string> NewVoices()
    {
        std::vector<std::string> voices;
        const std::vector<std::string> lines = TraceLines();
        const std::string marker = "PlayWaveFromFile  ( _";
        for (size_t i = m_TraceSeen; i < lines.size(); ++i)
            if (const size_t at = lines[i].find(marker); at != std::string::npos)
            {
                const size_t start = at + marker.size();
                voices.push_back(lines[i].substr(start, lines[i].find(" )", start) - start));
            }
        m_TraceSeen = lines.size();
        return voices;
    }

    // The shot of the composed screen, when KDGMENU_SHOT_DIR asks for one.
    static void Shot(const std::string& a_Name)
    {
        EXPECT_TRUE(menu_testing::SaveShot(Frame(), SCREEN_WIDTH, SCREEN_HEIGHT, a_Name));
    }

    // The player as the menu keeps it while it runs.
    static TSaveGame& Player() { return *Data->SaveGame(); }
    // The player as the menu saved it when it ended.
    static std::unique_ptr<TSaveGame> SavedPlayer()
    {
        auto saved = std::make_unique<TSaveGame>();
        saved->LoadFromFile(SaveGameFileName(0));
        return saved;
    }

    // Owned apart: a data object may throw from its destructor.
    std::unique_ptr<TSaveGame> m_Player = std::make_unique<TSaveGame>();
    size_t m_TraceSeen = 0;
};

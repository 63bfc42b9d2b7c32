#pragma once
// Fixture of whole menu runs on the headless host: a program folder with the settings,
// the agent's context file, the main screen's pictures and three short movies; the
// display offers 800 x 600. A driver called every 20 ms from the program's own message
// loops plays the user.

#include "MenuResourceTest.h"

#include "AviWriter.h"
#include "MainScreen.h"
#include "MenuProgram.h"
#include "MenuUtils.h"
#include "SaveGame.h"

#include "vcl/IniFiles.h"
#include "win32/Message.h"
#include "win32/WindowCompositor.h"

#include <filesystem>
#include <functional>

class MenuRunTest : public MenuResourceTest
{
public:
    static constexpr int SCREEN_WIDTH = 800;
    static constexpr int SCREEN_HEIGHT = 600;

protected:
    using Driver = std::function<void()>;
    // Colours of the pictures (blue, green, red).
    static constexpr uint8_t TILE[3] = {0x20, 0xC0, 0x40};
    static constexpr uint8_t HELP_DISABLED[3] = {0x80, 0x80, 0x80};
    static constexpr uint8_t BUTTON[3] = {0x90, 0x30, 0x30};

    void SetUp() override
    {
        MenuResourceTest::SetUp();
        win32::SetDisplayModes({{1024, 768, 32, 60}, {800, 600, 32, 60}});
        WriteProgramFolder();
    }

    void TearDown() override
    {
        MODULE_Driver = nullptr;
        MenuResourceTest::TearDown();
    }

    // A fresh host, window system, application and display, as a new start of the
    // program finds them; the folder stays.
    void NextRun()
    {
        host::UseFreshHeadlessHost();
        ResetMenu();
        SetDebugFileName(".\\MenuTrac.log");
        win32::SetDisplayModes({{1024, 768, 32, 60}, {800, 600, 32, 60}});
        m_DebugOutput.clear();
    }

    // Every file the main screen's run needs; the trace removed.
    void WriteProgramFolder()
    {
        // The current player, so that the main screen asks for no name.
        WriteSaveGame(0, "Joost");
        std::filesystem::remove(m_Folder.HostPath("MenuTrac.log"));
        m_Folder.WriteFile("debug.ini", "[GENERAL]\r\ndebug=1\r\n");
        m_Folder.WriteFile("Agent/Kadro.ghc", "GLOBAL CONST TFRMMAINSCREEN = 1\r\n");
        WriteMenuIni("PREVSTATE=0\r\nCURRENTPLAYER=0\r\n");
        m_Folder.WriteFile("Settings/static.ini", "[DEFAULTSETTINGS]\r\nUP=38\r\nMUSICVOLUME=60\r\n");
        m_Folder.WriteFile("Settings/PlayerDef.ini", "[General]\r\nPlayerName=\r\n");
        m_Folder.WriteFile("Settings/Game.ini", "[Level1]\r\nNrSubLevels=5\r\n");
        m_Folder.WriteFile("MenuGfx/zwart.tga", TargaFile(800, 600, 0, 0, 0));
        m_Folder.WriteFile("MenuGfx/00030000.tga", OpaqueTarga(128, 60, TILE));
        m_Folder.WriteFile("MenuGfx/MainScre.bmp", BmpFile(800, 600, 0x402010));
        for (const char* base : {"0222", "0216", "0212", "0213"})
        {
            for (const char* state : {"0000", "0001", "0002"})
                m_Folder.WriteFile(std::string("MenuGfx/") + base + state + ".tga",
                                   OpaqueTarga(175, 67, BUTTON));
            m_Folder.WriteFile(std::string("MenuGfx/") + base + "0003.tga",
                               OpaqueTarga(175, 67, HELP_DISABLED));
        }
        for (const char* movie : {"Leader", "Intro", "Outro"})
            m_Folder.WriteFile(std::string(movie) + ".avi", MovieFile());
    }

    // [GENERAL] with a_General, then the movies (a key of a_General comes first and
    // counts), and the standard buttons' texts.
    void WriteMenuIni(const std::string& a_General) const
    {
        m_Folder.WriteFile("settings/menu.ini",
                           "[GENERAL]\r\n" + a_General +
                               "LEADERAVI=Movies\\Leader.avi\r\nINTROAVI=Intro.avi\r\nOUTROAVI=Outro.avi\r\n"
                               "[FORMAT]\r\nTIME=hh:nn\r\n[HIGHSCORES]\r\n0=500\r\nname0=Anna\r\n"
                               "[InputKeys]\r\nNrKeys=1\r\nKey1=Up,38\r\n"
                               "[MenuStrings]\r\n40=Stoppen\r\n41=Help\r\n47=Volgende\r\n48=Vorige\r\n");
    }

    // A 32-bit Targa of one colour (blue, green, red), alpha 255 throughout.
    static std::string OpaqueTarga(int a_Width, int a_Height, const uint8_t a_Bgr[3])
    {
        TTarga targa;
        targa.SetSize(a_Width, a_Height, 32);
        for (int y = 0; y < a_Height; ++y)
            for (int x = 0; x < a_Width; ++x)
            {
                uint8_t* pixel = targa.ScanLine(y) + 4 * x;
                pixel[0] = a_Bgr[0];
                pixel[1] = a_Bgr[1];
                pixel[2] = a_Bgr[2];
                pixel[3] = 0xFF;
            }
        vcl::TMemoryStream stream;
        targa.SaveToStream(stream);
        return std::string(stream.Bytes().begin(), stream.Bytes().end());
    }

    // Three 16 x 8 frames at 100 frames per second.
    static std::string MovieFile()
    {
        movies::Movie movie;
        movie.Width = 16;
        movie.Height = 8;
        movie.FramesPerSecond = 100;
        for (int frame = 0; frame < 3; ++frame)
            movie.Frames.emplace_back(16 * 3 * 8, static_cast<uint8_t>(40 * frame));
        const std::vector<uint8_t> bytes = movies::Write(movie);
        return std::string(bytes.begin(), bytes.end());
    }

    // Runs the program with a_Words; a_Driver runs every 20 ms until the program ends.
    void Run(const std::vector<std::string>& a_Words, Driver a_Driver)
    {
        std::vector<std::string> commandLine{"kdgmenu"};
        commandLine.insert(commandLine.end(), a_Words.begin(), a_Words.end());
        vcl::SetCommandLine(commandLine);
        MODULE_Driver = std::move(a_Driver);
        const UINT_PTR timer = SetTimer(nullptr, 0, 20, &MenuRunTest::Tick);
        RunMenuProgram();
        KillTimer(nullptr, timer);
        MODULE_Driver = nullptr;
        SetDebugFileName(".\\MenuTrac.log"); // the program cleared it
    }

    // A save game of a player who has not started an adventure yet.
    static void WriteSaveGame(int a_Slot, const std::string& a_Name)
    {
        TSaveGame game;
        game.SetPlayerName(a_Name);
        game.FSlot = a_Slot;
        game.FNewGame = false;
        game.SaveToFile(SaveGameFileName(a_Slot));
    }

    // The main screen once it shows; null before.
    static TfrmMainScreen* MainScreen()
    {
        auto* screen =
            dynamic_cast<TfrmMainScreen*>(TSingletonForm::FindSingletonForm(typeid(TfrmMainScreen)));
        return screen != nullptr && screen->Showing() ? screen : nullptr;
    }

    // The composed screen.
    static std::vector<uint32_t> Frame()
    {
        std::vector<uint32_t> frame;
        win32::compositor::Compose(frame, SCREEN_WIDTH, SCREEN_HEIGHT, 0, 0);
        return frame;
    }

    static void ClickAt(int a_X, int a_Y)
    {
        auto& headless = static_cast<host::HeadlessHost&>(host::GetHost());
        headless.PostMouseMove(a_X, a_Y);
        headless.PostMouseButton(host::MouseButton::Left, true);
        headless.PostMouseButton(host::MouseButton::Left, false);
    }

    std::string General(const std::string& a_Key) const
    {
        vcl::TIniFile file("settings\\menu.ini");
        return file.ReadString("GENERAL", a_Key, "-");
    }

private:
    static void Tick(HWND, UINT, UINT_PTR, DWORD)
    {
        if (MODULE_Driver)
            MODULE_Driver();
    }

    static inline Driver MODULE_Driver;
};

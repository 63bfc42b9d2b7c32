#pragma once
// Whole menu runs on the road to a game: the installed settings of a run folder, a
// picture for every button definition so that posted clicks hit them, the dialogs'
// backgrounds and the screens' own; helpers that find what shows and click on it.

#include "MenuRunTest.h"

#include "HandOverFiles.h"

#include "vcl/Forms.h"

#include <filesystem>

class RoadTest : public MenuRunTest
{
protected:
    void SetUp() override
    {
        MenuRunTest::SetUp();
        std::filesystem::remove_all(m_Folder.HostPath("settings"));
        testing_support::WriteInstalledSettings(m_Folder);
        std::filesystem::remove(m_Folder.HostPath(SaveGameFileName(0)));
        struct Picture
        {
            const char* Base;
            int Width;
            int Height;
        };
        static constexpr Picture PICTURES[] = {
            {"0004", 175, 67}, {"0216", 175, 67}, {"0217", 175, 67}, {"0006", 175, 67}, {"0219", 175, 67},
            {"0223", 175, 67}, {"0212", 175, 67}, {"0213", 175, 67}, {"0222", 175, 67}, {"0400", 120, 80},
            {"0401", 120, 80}, {"0402", 120, 80}, {"0403", 120, 80}, {"0404", 120, 80}, {"0700", 120, 80},
            {"1000", 120, 80}, {"1001", 120, 80}, {"1002", 120, 80}, {"1003", 120, 80}, {"1004", 120, 80},
            {"0300", 100, 50}, {"0301", 100, 50}, {"0302", 100, 50}, {"1101", 100, 50}, {"1102", 100, 50},
            {"1103", 100, 50}};
        for (const Picture& picture : PICTURES)
            for (const char* state : {"0000", "0001", "0002", "0003"})
                m_Folder.WriteFile(std::string("MenuGfx/") + picture.Base + state + ".tga",
                                   OpaqueTarga(picture.Width, picture.Height, BUTTON));
        m_Folder.WriteFile("MenuGfx/MessBgnd.tga", OpaqueTarga(448, 311, TILE));
        m_Folder.WriteFile("MenuGfx/EditBgnd.tga", OpaqueTarga(732, 539, TILE));
        for (const char* screen : {"QuickPla", "Difficul", "StartGam"})
            m_Folder.WriteFile(std::string("MenuGfx/") + screen + ".bmp", BmpFile(800, 600, 0x204010));
    }

    // [GENERAL] of the installed menu.ini with a_Key set to a_Value.
    void SetGeneral(const std::string& a_Key, const std::string& a_Value) const
    {
        vcl::TIniFile("Settings\\menu.ini").WriteString("GENERAL", a_Key, a_Value);
    }

    // The showing form of class T; null when none shows.
    template <class T> static T* Showing()
    {
        for (int i = 0; i < vcl::Screen().FormCount(); ++i)
        {
            if (auto* form = dynamic_cast<T*>(vcl::Screen().Forms(i)); form != nullptr && form->Showing())
                return form;
        }
        return nullptr;
    }

    // A click in the middle of a_Control, posted to the host.
    static void ClickOn(const vcl::TControl* a_Control)
    {
        const POINT origin = a_Control->ClientOrigin();
        ClickAt(origin.x + a_Control->Width() / 2, origin.y + a_Control->Height() / 2);
    }

    static std::string IniValue(const std::string& a_File, const std::string& a_Section,
                                const std::string& a_Key)
    {
        return vcl::TIniFile(a_File).ReadString(a_Section, a_Key, "-");
    }
};

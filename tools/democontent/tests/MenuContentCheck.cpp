// Checks a run folder written by democontent through the menu's own readers: the
// settings load, every picture is a Targa with alpha at its definition's size, the
// archive holds the key pictures, the sounds and movies load. Run in the folder to check.

#include "AgentHelp.h"
#include "CoolBug.h"
#include "DataResourceMgr.h"
#include "FormAgent.h"
#include "FormBalloon.h"
#include "MenuIni.h"
#include "MenuUtils.h"
#include "Static.h"
#include "Targa.h"
#include "WexLinkLabel.h"
#include "WexWave.h"

#include "DemoMenuVoices.h"

#include "App.h"
#include "Finalize.h"

#include "vcl/IniFiles.h"
#include "win32/Avi.h"
#include "win32/GameFolder.h"
#include "win32/Help.h"
#include "win32/HelpFile.h"
#include "win32/HelpWindow.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <string>

namespace
{
struct Picture
{
    std::string Name;
    int Width;
    int Height;
};

// One of each size of the images and definitions, and every state of one button.
const Picture PICTURES[] = {
    {"MessBgnd", 448, 311}, {"00030000", 128, 60}, {"06180000", 100, 50}, {"00040000", 175, 67},
    {"00040001", 175, 67},  {"00040002", 175, 67}, {"00040003", 175, 67}, {"x0060003", 175, 40},
    {"07000000", 120, 80},  {"10040002", 120, 80}, {"03020001", 100, 50}, {"Hdr0000", 276, 45},
    {"00160003", 37, 29},   {"11030000", 100, 50},
};

// The menu's readers trace into the folder checked.
class MenuContent : public ::testing::Test
{
protected:
    void SetUp() override
    {
        win32::SetGameFolder(std::filesystem::current_path());
        SetDebugFileName(".\\MenuTrac.log");
    }
    void TearDown() override { FinalizeDebug(); }
};

TEST_F(MenuContent, SettingsLoadThroughTheMenusReaders)
{
    TMenuIni menuIni;
    EXPECT_NO_THROW(menuIni.LoadFromFile("Settings/menu.ini"));
    EXPECT_EQ(menuIni.FCurrentPlayer, -1) << "a first start has no player";
    EXPECT_EQ(menuIni.FPrevious, PREVIOUS_NONE);
    TStatic defaults;
    EXPECT_NO_THROW(defaults.LoadFromIniFile("Settings/static.ini"));
    EXPECT_EQ(defaults.Settings().FControls.FUp, 38);

    vcl::TIniFile file("Settings/menu.ini");
    for (int n = 1; n <= 80; ++n)
        EXPECT_NE(file.ReadString("MenuStrings", std::to_string(n), ""), "") << n;
    EXPECT_EQ(file.ReadString("MenuStrings", "81", "none"), "none");
    // The request dialog's texts: the quit question, and the delete question that names
    // the player once.
    EXPECT_EQ(file.ReadString("MenuStrings", "15", ""), "Wil je stoppen?");
    EXPECT_EQ(file.ReadString("MenuStrings", "4", ""), "Wil je %s verwijderen?");
    for (int n = 1; n <= 7; ++n)
    {
        EXPECT_NE(file.ReadString("OrdinalWords", std::to_string(n), ""), "") << n;
        EXPECT_NE(file.ReadString("OrdinalNumbers", std::to_string(n), ""), "") << n;
    }
    EXPECT_EQ(file.ReadString("GENERAL", "INTROAVI", ""), "Intro.avi");
    const int keyCount = file.ReadInteger("InputKeys", "NrKeys", 0);
    EXPECT_GT(keyCount, 50);
    EXPECT_EQ(file.ReadString("InputKeys", "Key" + std::to_string(keyCount), ""), "Period,190");
    EXPECT_EQ(vcl::TIniFile("Settings/GAME.INI").ReadInteger("Level1", "NrSubLevels", 0), 5);
    EXPECT_EQ(vcl::TIniFile("Settings/PlayerDef.ini").ReadString("KeyBinds", "Fire", ""), "Control");
}

// Each text fits its place: the format texts take as many texts as the screens give
// them, the proposed name fits the name edit, the dialogs' buttons say what they do.
TEST_F(MenuContent, TheMenuTextsFitWhereTheScreensShowThem)
{
    vcl::TIniFile file("Settings/menu.ini");
    const auto text = [&](int a_Entry)
    { return file.ReadString("MenuStrings", std::to_string(a_Entry), ""); };
    const auto arguments = [](const std::string& a_Text)
    {
        size_t count = 0;
        for (size_t at = a_Text.find('%'); at != std::string::npos; at = a_Text.find('%', at + 2))
            count += a_Text.compare(at, 2, "%s") == 0 ? 1 : 100;
        return count;
    };
    for (int n = 1; n <= 80; ++n)
    {
        const size_t expected = n == 3 || n == 9 || n == 12 ? 2 : n == 4 || n == 5 || n == 7 ? 1 : 0;
        EXPECT_EQ(arguments(text(n)), expected) << n << ": " << text(n);
    }
    EXPECT_LE(text(8).size(), 12u) << "the name edit takes 12 characters";
    EXPECT_EQ(text(58), "OK");
    EXPECT_EQ(text(59), "Annuleren") << "the dialogs' Cancel";
    EXPECT_EQ(text(60), "Ja") << "the answers to a question";
    EXPECT_EQ(text(61), "Nee");
    EXPECT_EQ(text(41), "Help");
}

TEST_F(MenuContent, PicturesAreTargasWithAlphaAtTheirSize)
{
    for (const Picture& picture : PICTURES)
    {
        TTarga targa;
        ASSERT_NO_THROW(targa.LoadFromFile("MenuGfx/" + picture.Name + ".tga")) << picture.Name;
        EXPECT_EQ(targa.Width(), picture.Width) << picture.Name;
        EXPECT_EQ(targa.Height(), picture.Height) << picture.Name;
        EXPECT_EQ(targa.BitCount(), 32) << picture.Name;
        EXPECT_EQ(targa.Pixel(0, 0) >> 24, 0u) << picture.Name;
        EXPECT_GT(targa.Pixel(picture.Width / 2, picture.Height / 2) >> 24, 0u) << picture.Name;
    }
    TTarga overlay;
    overlay.LoadFromFile("MenuGfx/zwart.tga");
    EXPECT_EQ(overlay.Width(), 800);
    EXPECT_EQ(overlay.Height(), 600);
    EXPECT_EQ(overlay.Pixel(0, 0), 0xA0000000u);
    EXPECT_EQ(overlay.Pixel(400, 300), 0xA0000000u);

    TTarga up;
    TTarga down;
    up.LoadFromFile("MenuGfx/02160000.tga");
    down.LoadFromFile("MenuGfx/02160002.tga");
    EXPECT_NE(up.Pixel(80, 30), down.Pixel(80, 30));
}

// Each choice shows a picture of its own: the devices, display modes, difficulties and
// levels of a group all differ, by more than a state's shading, and the title tile is no
// bare panel; every state of a drawn button keeps its drawing.
TEST_F(MenuContent, EachChoiceShowsItsOwnPicture)
{
    const auto load = [](const std::string& a_Name)
    {
        auto targa = std::make_unique<TTarga>();
        targa->LoadFromFile("MenuGfx/" + a_Name + ".tga");
        return targa;
    };
    // The mean difference of the colour channels of two pictures of one size.
    const auto difference = [](const std::unique_ptr<TTarga>& a_One, const std::unique_ptr<TTarga>& a_Other)
    {
        const TTarga& one = *a_One;
        const TTarga& other = *a_Other;
        double sum = 0;
        for (int y = 0; y < one.Height(); ++y)
            for (int x = 0; x < one.Width(); ++x)
                for (int shift = 0; shift < 24; shift += 8)
                    sum += std::abs(int((one.Pixel(x, y) >> shift) & 0xFF) -
                                    int((other.Pixel(x, y) >> shift) & 0xFF));
        return sum / (3.0 * one.Width() * one.Height());
    };
    const std::vector<std::vector<std::string>> groups = {
        {"06010000", "06020000", "06030000", "06160000", "06170000", "06180000"},
        {"11020000", "11030000", "11010000", "03000000", "03010000", "03020000"},
        {"04000000", "04010000", "04020000", "04030000", "04040000", "07000000"},
        {"10000000", "10010000", "10020000", "10030000", "10040000"},
    };
    for (const std::vector<std::string>& group : groups)
        for (size_t one = 0; one < group.size(); ++one)
            for (size_t other = one + 1; other < group.size(); ++other)
                EXPECT_GT(difference(load(group[one]), load(group[other])), 3.0)
                    << group[one] << " " << group[other];
    EXPECT_GT(difference(load("10000000"), load("04000000")), 2.0) << "the current level is marked";
    EXPECT_LT(difference(load("10020000"), load("10020001")), difference(load("10020000"), load("10030000")))
        << "hovering keeps the level's picture";
    const std::unique_ptr<TTarga> tilePicture = load("00030000");
    const TTarga& tile = *tilePicture;
    std::set<uint32_t> colours;
    for (int y = 0; y < tile.Height(); ++y)
        for (int x = 0; x < tile.Width(); ++x)
            colours.insert(tile.Pixel(x, y) & 0xFFFFFFu);
    // The slate and its frame alone have fewer; the gold lettering adds its shades.
    std::set<uint32_t> panel;
    const std::unique_ptr<TTarga> plainPicture = load("00120000");
    const TTarga& plain = *plainPicture;
    for (int y = 0; y < plain.Height(); ++y)
        for (int x = 0; x < plain.Width(); ++x)
            panel.insert(plain.Pixel(x, y) & 0xFFFFFFu);
    size_t lettering = 0;
    for (const uint32_t colour : colours)
        lettering += panel.count(colour) == 0;
    EXPECT_GT(lettering, 10u) << "the title tile's lettering";
}

TEST_F(MenuContent, TheArchiveHoldsTheKeyPictures)
{
    TResourceManager archive(".\\MenuRcs");
    for (const char* name : {"keyn0000.tga", "keyl0003.tga", "karu0001.tga"})
    {
        ASSERT_TRUE(archive.EntryExists(name)) << name;
        TTarga targa;
        archive.GetTarga(name, &targa);
        EXPECT_EQ(targa.Height(), 50) << name;
    }
    // An arrow key shows its arrow: dark where a plain key is light.
    TTarga up;
    TTarga plain;
    archive.GetTarga("karu0000.tga", &up);
    archive.GetTarga("keyn0000.tga", &plain);
    EXPECT_LT(up.Pixel(25, 20) & 0xFFu, 64u) << "the arrow's head";
    EXPECT_GT(plain.Pixel(25, 20) & 0xFFu, 160u) << "the key's face";
    EXPECT_GT(up.Pixel(10, 40) & 0xFFu, 160u) << "beside the arrow";
}

// Every voice is a spoken wave: 16-bit mono, long enough for its words and short enough
// for a click, heard (not silent) from its start to its end and not clipped, and no two
// voices the same.
TEST_F(MenuContent, EveryVoiceIsAWaveThatIsHeard)
{
    std::vector<std::string> names = {"MenuMuz"};
    for (const democontent::SMenuVoice& voice : democontent::MenuVoices())
        names.push_back(voice.m_Name);
    std::set<std::vector<uint8_t>> samples;
    for (const std::string& name : names)
    {
        TWexWave wave;
        ASSERT_NO_THROW(wave.LoadFromFile("Sound/" + name + ".WAV")) << name;
        ASSERT_NE(wave.WaveFormat(), nullptr) << name;
        ASSERT_EQ(wave.WaveFormat()->nChannels, 1) << name;
        ASSERT_EQ(wave.WaveFormat()->wBitsPerSample, 16) << name;
        const size_t count = wave.DataSize() / 2;
        const double seconds = double(count) / wave.WaveFormat()->nSamplesPerSec;
        EXPECT_GE(seconds, 0.25) << name;
        EXPECT_LE(seconds, 8.0) << name;
        double energy = 0;
        size_t clipped = 0, firstHeard = count, lastHeard = 0;
        for (size_t i = 0; i < count; ++i)
        {
            const auto value = int16_t(wave.SampleData()[2 * i] | wave.SampleData()[2 * i + 1] << 8);
            energy += double(value) * value;
            clipped += value == INT16_MAX || value == INT16_MIN;
            if (std::abs(value) > 200)
                firstHeard = std::min(firstHeard, i), lastHeard = i;
        }
        EXPECT_GT(std::sqrt(energy / double(std::max<size_t>(1, count))), 300.0) << name << " is too quiet";
        EXPECT_LT(clipped, count / 1000 + 1) << name << " is clipped";
        // The menu waits for some voices: they start at once and end with their sound.
        const double rate = wave.WaveFormat()->nSamplesPerSec;
        EXPECT_LT(double(firstHeard) / rate, 0.1) << name << " starts with silence";
        EXPECT_LT(double(count - lastHeard) / rate, 0.1) << name << " ends with silence";
        EXPECT_TRUE(
            samples.insert(std::vector<uint8_t>(wave.SampleData(), wave.SampleData() + wave.DataSize()))
                .second)
            << name << " sounds like another voice";
    }
}

// The movies are the game's own pictures: a few seconds each, every frame there, and a
// frame in the middle of many colours (a colour bar has two).
TEST_F(MenuContent, MoviesLastAFewSecondsOfManyColours)
{
    AVIFileInit();
    for (const char* name : {".\\Leader.avi", ".\\Intro.avi", ".\\Outro.avi"})
    {
        PAVIFILE file = nullptr;
        ASSERT_EQ(AVIFileOpenA(&file, name, OF_READ, nullptr), AVIERR_OK) << name;
        PAVISTREAM video = nullptr;
        ASSERT_EQ(AVIFileGetStream(file, &video, streamtypeVIDEO, 0), AVIERR_OK) << name;
        AVISTREAMINFOA info{};
        ASSERT_EQ(AVIStreamInfoA(video, &info, sizeof(info)), AVIERR_OK);
        const double seconds = double(info.dwLength) * info.dwScale / info.dwRate;
        EXPECT_GE(seconds, 2.0) << name;
        EXPECT_LE(seconds, 6.0) << name;
        const PGETFRAME frames = AVIStreamGetFrameOpen(video, nullptr);
        ASSERT_NE(frames, nullptr) << name;
        EXPECT_NE(AVIStreamGetFrame(frames, LONG(info.dwLength) - 1), nullptr) << name;
        const auto* middle = static_cast<const uint8_t*>(AVIStreamGetFrame(frames, LONG(info.dwLength) / 2));
        ASSERT_NE(middle, nullptr) << name;
        BITMAPINFOHEADER header{};
        std::memcpy(&header, middle, sizeof(header));
        const size_t table = header.biBitCount <= 8 ? (header.biClrUsed ? header.biClrUsed : 256u) * 4 : 0;
        const size_t bytes =
            size_t((header.biWidth * header.biBitCount / 8 + 3) / 4 * 4) * size_t(header.biHeight);
        const std::set<uint8_t> values(middle + header.biSize + table,
                                       middle + header.biSize + table + bytes);
        EXPECT_GT(values.size(), 64u) << name << " shows no picture";
        AVIStreamGetFrameClose(frames);
        AVIStreamRelease(video);
        AVIFileRelease(file);
    }
    AVIFileExit();
}
} // namespace

TEST_F(MenuContent, TheAgentsBalloonsLinkToHelpTopicsOfItsFiles)
{
    CreateApp();
    SetHelpContextFile(".\\Agent\\Kadro.ghc");
    TfrmAgent* agent = GetAgent();
    agent->SetDatabaseFile(".\\Agent\\Kadro.adb");
    agent->SetHelpFile(".\\Agent\\Kadro.HLP");
    const int mainScreen = GetContextId("TfrmMainScreen");
    EXPECT_NE(mainScreen, 0);
    agent->PushContext(mainScreen, false);
    std::vector<TWexLinkLabel*> links;
    for (int index = 0; index < agent->Balloon()->ControlCount(); ++index)
        if (auto* link = dynamic_cast<TWexLinkLabel*>(agent->Balloon()->Controls(index)))
            links.push_back(link);
    ASSERT_EQ(links.size(), 3u);
    EXPECT_NE(agent->Balloon()->BlnCaption(), "Waar kan ik je mee helpen?");
    links[0]->Click();
    ASSERT_EQ(win32::HelpCalls().size(), 1u);
    EXPECT_EQ(win32::HelpCalls()[0].Data, static_cast<UINT_PTR>(GetHelpContext("HELP_START")));
    EXPECT_NE(win32::HelpCalls()[0].Data, 0u);
    ASSERT_NE(win32::help::HelpWindow(), nullptr);
    char title[128] = {};
    GetWindowTextA(win32::help::HelpWindow(), title, sizeof(title));
    EXPECT_STREQ(title, "Een spel beginnen");
    // The topic names the button the screens show for going on.
    const auto agentHelp = win32::help::ReadHelpFile(".\\Agent\\Kadro.HLP");
    ASSERT_TRUE(agentHelp.has_value());
    const win32::help::Topic* start = agentHelp->Find(static_cast<uint32_t>(GetHelpContext("HELP_START")));
    ASSERT_NE(start, nullptr);
    const std::string next = vcl::TIniFile("Settings/menu.ini").ReadString("MenuStrings", "47", "");
    EXPECT_NE(start->Text.find("klik dan op " + next + "."), std::string::npos) << start->Text;
    win32::ClearHelpCalls();
    TFinalizationList::Finalize();
}

namespace
{
std::string FileText(const char* a_Name)
{
    std::ifstream file(a_Name, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}
} // namespace

// Every name of the help-context file has a topic with a title and a text, and the
// menu's own help file has the name dialog's topic.
TEST_F(MenuContent, EveryHelpContextHasItsTopic)
{
    THelpContextList contexts;
    ReadHelpContexts(contexts, FileText("Agent/Kadro.ghc"));
    ASSERT_FALSE(contexts.empty());
    const auto agentHelp = win32::help::ReadHelpFile(".\\Agent\\Kadro.HLP");
    ASSERT_TRUE(agentHelp.has_value());
    for (const auto& [name, number] : contexts)
    {
        const win32::help::Topic* topic = agentHelp->Find(static_cast<uint32_t>(number));
        ASSERT_NE(topic, nullptr) << name;
        EXPECT_FALSE(topic->Title.empty()) << name;
        EXPECT_FALSE(topic->Text.empty()) << name;
    }
    const auto menuHelp = win32::help::ReadHelpFile(".\\Menu.hlp");
    ASSERT_TRUE(menuHelp.has_value());
    EXPECT_NE(menuHelp->Find(20), nullptr);
}

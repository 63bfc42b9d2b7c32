// A start without a current player asks for a name at once; a name typed with accented
// letters is stored, shown and handed to the game; closing the program at that prompt
// makes no player; listing the players leaves the running music alone.

#include "RoadTest.h"

#include "Data.h"
#include "DataSound.h"
#include "DifficultyScreen.h"
#include "FormException2.h"
#include "PlayerDialog.h"
#include "PlayerNameDialog.h"
#include "StartGameScreen.h"

#include "crt/CodePage.h"
#include "host/HeadlessHost.h"

namespace
{
using PlayerNameTest = RoadTest;

host::HeadlessHost& Headless()
{
    return static_cast<host::HeadlessHost&>(host::GetHost());
}

TEST_F(PlayerNameTest, AFreshStartAsksForANameAndTypedAccentsReachTheGame)
{
    const std::string typed = "Zo\xC3\xAB Ren\xC3\xA9"
                              "e"; // "Zoë Renée" as the keyboard makes it
    const std::string name = crt::Utf8ToCp1252(typed);
    Headless().SetDeliversText(true);
    enum
    {
        ASKED,
        TYPED,
        NAMED,
        DIFFICULTY,
        START,
        DONE
    } step = ASKED;
    Run({"/DEFAULT"},
        [&]
        {
            EXPECT_EQ(Showing<TfrmException2>(), nullptr) << "no error for a start without a player";
            TfrmPlayerName* dialog = Showing<TfrmPlayerName>();
            switch (step)
            {
            case ASKED:
                if (dialog != nullptr)
                {
                    EXPECT_FALSE(dialog->btnReqCancel->Visible());
                    EXPECT_EQ(dialog->txtPlayerName->Text(), "Speler");
                    Headless().PostText(typed);
                    step = TYPED;
                }
                break;
            case TYPED:
                ASSERT_NE(dialog, nullptr);
                if (dialog->txtPlayerName->Text() == name)
                {
                    ClickOn(dialog->btnReqOk);
                    step = NAMED;
                }
                break;
            case NAMED:
                if (TfrmMainScreen* screen = MainScreen(); screen != nullptr && dialog == nullptr)
                {
                    EXPECT_EQ(Data->SaveGame()->GetPlayerName(), name);
                    EXPECT_NE(screen->lblTextBlock->Caption().find(name), std::string::npos);
                    ClickOn(screen->BtnNext);
                    step = DIFFICULTY;
                }
                break;
            case DIFFICULTY:
                if (TfrmDifficulty* screen = Showing<TfrmDifficulty>())
                {
                    EXPECT_NE(screen->lblDifficulty->Caption().find(name), std::string::npos);
                    ClickOn(screen->BtnNext);
                    step = START;
                }
                break;
            case START:
                if (TfrmStartGame* screen = Showing<TfrmStartGame>())
                {
                    EXPECT_EQ(screen->lblPlayerInfo->Caption(), name);
                    ClickOn(screen->BtnNext);
                    step = DONE;
                }
                break;
            case DONE:
                break;
            }
        });
    EXPECT_EQ(step, DONE);
    EXPECT_EQ(TraceCount("Unable to load: .\\SaveGame"), 0);
    TSaveGame saved;
    saved.ReadFromFile(SaveGameFileName(0));
    EXPECT_EQ(saved.GetPlayerName(), name);
    EXPECT_EQ(IniValue("Settings\\Player1.ini", "General", "PlayerName"), name);
    EXPECT_EQ(General("EXITCODE"), "40");
    EXPECT_EQ(General("CURRENTPLAYER"), "0");
}

TEST_F(PlayerNameTest, ClosingTheProgramAtTheForcedNamePromptMakesNoPlayer)
{
    bool closed = false;
    Run({"/DEFAULT"},
        [&]
        {
            if (!closed && Showing<TfrmPlayerName>() != nullptr)
            {
                Headless().PostClose();
                closed = true;
            }
        });
    EXPECT_TRUE(closed);
    for (int slot = 0; slot < PLAYER_SLOT_COUNT; ++slot)
        EXPECT_FALSE(m_Folder.Exists(SaveGameFileName(slot))) << slot;
    EXPECT_EQ(General("CURRENTPLAYER"), "-1");
    EXPECT_EQ(General("EXITCODE"), "255");
}

// Keyboard only: Return in the edit leaves the prompt open (OK is neither focused nor a
// default button), Tab puts the focus on OK, and Return there takes the typed name.
TEST_F(PlayerNameTest, TheKeyboardConfirmsTheNameWithTabToOkThenReturn)
{
    constexpr int TAB_SCAN_CODE = 0x0F;
    constexpr int RETURN_SCAN_CODE = 0x1C;
    constexpr int FRAMES_TO_SETTLE = 10;
    constexpr int MAX_FRAMES = 500;
    const auto press = [](int a_ScanCode)
    {
        Headless().PostKey(a_ScanCode, true);
        Headless().PostKey(a_ScanCode, false);
    };
    Headless().SetDeliversText(true);
    enum
    {
        ASKED,
        TYPED,
        RETURN_IN_EDIT,
        TABBED,
        CONFIRMED,
        NAMED
    } step = ASKED;
    int frames = 0;
    int settled = 0;
    Run({"/DEFAULT"},
        [&]
        {
            if (step != NAMED && ++frames == MAX_FRAMES)
            {
                ADD_FAILURE() << "stuck at step " << step;
                Data->Exit();
                return;
            }
            TfrmPlayerName* dialog = Showing<TfrmPlayerName>();
            switch (step)
            {
            case ASKED:
                if (dialog != nullptr)
                {
                    Headless().PostText("Ida");
                    step = TYPED;
                }
                break;
            case TYPED:
                if (dialog != nullptr && dialog->txtPlayerName->Text() == "Ida")
                {
                    press(RETURN_SCAN_CODE);
                    step = RETURN_IN_EDIT;
                }
                break;
            case RETURN_IN_EDIT:
                EXPECT_NE(dialog, nullptr) << "Return in the edit closed the prompt";
                if (++settled == FRAMES_TO_SETTLE)
                {
                    press(TAB_SCAN_CODE);
                    step = TABBED;
                }
                break;
            case TABBED:
                if (dialog != nullptr && dialog->btnReqOk->Focused())
                {
                    press(RETURN_SCAN_CODE);
                    step = CONFIRMED;
                }
                break;
            case CONFIRMED:
                if (MainScreen() != nullptr && dialog == nullptr)
                {
                    step = NAMED;
                    Data->Exit();
                }
                break;
            case NAMED:
                break;
            }
        });
    EXPECT_EQ(step, NAMED);
    TSaveGame saved;
    saved.ReadFromFile(SaveGameFileName(0));
    EXPECT_EQ(saved.GetPlayerName(), "Ida");
    EXPECT_EQ(General("CURRENTPLAYER"), "0");
}

// The music buffer's volume in hundredths of a decibel; 1 without music.
LONG MusicVolume()
{
    LONG volume = 1;
    if (LPDIRECTSOUNDBUFFER music = Data->SoundManager()->MusicBuffer())
        music->GetVolume(&volume);
    return volume;
}

TEST_F(PlayerNameTest, ListingThePlayersLeavesTheRunningMusicAtTheCurrentPlayersVolume)
{
    const auto writePlayer = [](int a_Slot, const char* a_Name, int32_t a_MusicVolume)
    {
        TSaveGame game;
        game.SetPlayerName(a_Name);
        game.FSlot = a_Slot;
        game.FNewGame = false;
        game.FSettings.SetMusicVolume(a_MusicVolume);
        game.SaveToFile(SaveGameFileName(a_Slot));
    };
    writePlayer(0, "Anna", 30);
    writePlayer(4, "Bob", 90);
    SetGeneral("CURRENTPLAYER", "0");
    m_Folder.WriteFile("Sound/MenuMuz.WAV", WaveFile(2000));
    LONG before = 1;
    LONG listed = 1;
    Run({"/DEFAULT"},
        [&]
        {
            if (listed != 1)
                return;
            if (TfrmPlayer* list = Showing<TfrmPlayer>())
            {
                EXPECT_EQ(list->Player[1]->Caption(), "Bob");
                listed = MusicVolume();
                Data->Exit();
            }
            else if (TfrmMainScreen* screen = MainScreen(); screen != nullptr && before == 1)
            {
                before = MusicVolume();
                ClickOn(screen->btnPlayer);
            }
        });
    ASSERT_NE(before, 1) << "the music played";
    EXPECT_EQ(listed, before) << "the other player's volume was not applied";
}
} // namespace

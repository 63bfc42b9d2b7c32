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

// Each test runs the menu through Run, which calls the test's callback again and again until the
// program ends. The callback looks at which form is showing, checks it and sends text, keys or
// clicks; their effect shows up in a later call, so progress is kept in locals captured by
// reference. Once Run has returned, the checks read what is left behind: save files, ini values
// and the trace. Headless gives the posting functions and needs the current host to be a
// HeadlessHost, since its cast is not checked.
host::HeadlessHost& Headless()
{
    return static_cast<host::HeadlessHost&>(host::GetHost());
}

TEST_F(PlayerNameTest, AFreshStartAsksForANameAndTypedAccentsReachTheGame)
{
    // The literal is split because a hex escape takes in every hex digit that follows: unsplit,
    // the last e would be read as part of \xA9.
    const std::string typed = "Zo\xC3\xAB Ren\xC3\xA9"
                              "e"; // "Zoë Renée" as the keyboard makes it
    // The keyboard text is UTF-8, 11 bytes here; the program keeps code page 1252, 9 bytes, so
    // every later comparison uses name and not typed.
    const std::string name = crt::Utf8ToCp1252(typed);
    Headless().SetDeliversText(true);
    // A step moves on only when its form has shown, so a call that comes too early just waits for
    // the next one.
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
                    // The prompt starts with a suggested name. TYPED waits for exactly the typed
                    // name, so the text must replace "Speler", not be added to it.
                    EXPECT_EQ(dialog->txtPlayerName->Text(), "Speler");
                    Headless().PostText(typed);
                    step = TYPED;
                }
                break;
            case TYPED:
                // A failed ASSERT returns from this call of the callback only, which keeps the
                // next line from using a null dialog.
                ASSERT_NE(dialog, nullptr);
                if (dialog->txtPlayerName->Text() == name)
                {
                    ClickOn(dialog->btnReqOk);
                    step = NAMED;
                }
                break;
            case NAMED:
                // The main screen can exist while the prompt is still up, so the step also waits
                // for the prompt to go.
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
                    // The callback's last act: it asks for no exit, so leaving the menu is up to
                    // this click.
                    ClickOn(screen->BtnNext);
                    step = DONE;
                }
                break;
            case DONE:
                break;
            }
        });
    // Without this check a run in which an expected form never came up would skip that form's
    // checks unnoticed.
    EXPECT_EQ(step, DONE);
    EXPECT_EQ(TraceCount("Unable to load: .\\SaveGame"), 0);
    // A fresh object read from disk shows that the name was saved, not just held in the program's
    // memory.
    TSaveGame saved;
    saved.ReadFromFile(SaveGameFileName(0));
    EXPECT_EQ(saved.GetPlayerName(), name);
    EXPECT_EQ(IniValue("Settings\\Player1.ini", "General", "PlayerName"), name);
    EXPECT_EQ(General("EXITCODE"), "40");
    EXPECT_EQ(General("CURRENTPLAYER"), "0");
}

TEST_F(PlayerNameTest, ClosingTheProgramAtTheForcedNamePromptMakesNoPlayer)
{
    // The prompt may still show in later calls; the flag keeps the close request to one.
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
    // Shows that the prompt came up; a program that ended without it would leave no player either.
    EXPECT_TRUE(closed);
    for (int slot = 0; slot < PLAYER_SLOT_COUNT; ++slot)
        EXPECT_FALSE(m_Folder.Exists(SaveGameFileName(slot))) << slot;
    EXPECT_EQ(General("CURRENTPLAYER"), "-1");
    EXPECT_EQ(General("EXITCODE"), "255");
}

// Hardware scan codes, as PostKey is given here, not virtual-key codes (Tab would be 0x09, Return
// 0x0D).
constexpr int TAB_SCAN_CODE = 0x0F;
constexpr int RETURN_SCAN_CODE = 0x1C;

// Keyboard only: types "Ida" into the forced name prompt, then presses a_Keys one by one
// while the prompt shows; the name must be taken with the last of them.
class PlayerNameKeysTest : public RoadTest
{
protected:
    void ConfirmNameWithKeys(const std::vector<int>& a_Keys);
};

// Goes through three phases, at most one action per call: post the text, press the keys with
// pauses between them, then see the main screen without the prompt and exit. The saved name is
// checked after the run.
void PlayerNameKeysTest::ConfirmNameWithKeys(const std::vector<int>& a_Keys)
{
    constexpr int FRAMES_TO_SETTLE = 10;
    constexpr int MAX_FRAMES = 500;
    Headless().SetDeliversText(true);
    bool typed = false;
    bool named = false;
    size_t pressed = 0;
    int frames = 0;
    int settled = 0;
    Run({"/DEFAULT"},
        [&]
        {
            // Counting stops once the name is taken, and the test for equality makes the failure
            // and the exit happen once, at call 500.
            if (!named && ++frames == MAX_FRAMES)
            {
                ADD_FAILURE() << "stuck after " << pressed << " keys";
                Data->Exit();
                return;
            }
            TfrmPlayerName* dialog = Showing<TfrmPlayerName>();
            if (!typed)
            {
                if (dialog != nullptr)
                    Headless().PostText("Ida");
                typed = dialog != nullptr;
                return;
            }
            if (dialog == nullptr)
            {
                if (!named && MainScreen() != nullptr)
                {
                    named = true;
                    // Catches a key that closes the prompt too soon: with Tab and Return, a prompt
                    // closed by Tab gives 1 against 2.
                    EXPECT_EQ(pressed, a_Keys.size()) << "closed before the last key";
                    Data->Exit();
                }
                return;
            }
            // Calls count towards settling only while the edit holds the whole name. The tenth
            // such call presses a key and the count starts again, so two keys are ten calls apart.
            // The last condition keeps a_Keys[pressed] in range while the prompt is still closing.
            if (dialog->txtPlayerName->Text() != "Ida" || ++settled < FRAMES_TO_SETTLE ||
                pressed == a_Keys.size())
                return;
            // Only a Return that follows another key must find OK focused; as the first key it is
            // pressed from the edit.
            if (a_Keys[pressed] == RETURN_SCAN_CODE && pressed > 0)
            {
                EXPECT_TRUE(dialog->btnReqOk->Focused());
            }
            Headless().PostKey(a_Keys[pressed], true);
            Headless().PostKey(a_Keys[pressed], false);
            ++pressed;
            settled = 0;
        });
    EXPECT_TRUE(named);
    TSaveGame saved;
    saved.ReadFromFile(SaveGameFileName(0));
    EXPECT_EQ(saved.GetPlayerName(), "Ida");
}

// OK is the name dialog's default button: Return confirms the typed name from the edit.
TEST_F(PlayerNameKeysTest, ReturnInTheEditConfirmsTheName)
{
    ConfirmNameWithKeys({RETURN_SCAN_CODE});
    EXPECT_EQ(General("CURRENTPLAYER"), "0");
}

TEST_F(PlayerNameKeysTest, TabToOkThenReturnConfirmsTheName)
{
    ConfirmNameWithKeys({TAB_SCAN_CODE, RETURN_SCAN_CODE});
    EXPECT_EQ(General("CURRENTPLAYER"), "0");
}

// The music buffer's volume in hundredths of a decibel; 1 without music.
LONG MusicVolume()
{
    // DirectSound volumes run from -10000 to 0, so 1 cannot be mistaken for a real one.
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
    // The two volumes differ, so applying Bob's while the list is filled would change what is
    // measured.
    writePlayer(0, "Anna", 30);
    writePlayer(4, "Bob", 90);
    // With a current player the start goes to the main screen without asking for a name.
    SetGeneral("CURRENTPLAYER", "0");
    m_Folder.WriteFile("Sound/MenuMuz.WAV", WaveFile(2000));
    // Here 1 also means not measured yet. The callback measures before and clicks until it gets a
    // real volume, then does nothing more once listed has one.
    LONG before = 1;
    LONG listed = 1;
    Run({"/DEFAULT"},
        [&]
        {
            if (listed != 1)
                return;
            if (TfrmPlayer* list = Showing<TfrmPlayer>())
            {
                // Bob is saved in slot 4 but stands in row 1: the list closes the gap of the empty
                // slots.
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
    // Without music both values would stay 1 and the comparison below would pass without proving
    // anything.
    ASSERT_NE(before, 1) << "the music played";
    EXPECT_EQ(listed, before) << "the other player's volume was not applied";
}
} // namespace

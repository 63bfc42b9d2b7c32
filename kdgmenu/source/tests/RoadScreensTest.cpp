// The screens on the road and the player dialogs, driven by posted clicks: going back
// makes each screen anew, quick play opens the levels reached, and the player list
// packs, checks, deletes and creates players.

#include "RoadTest.h"

#include "DifficultyScreen.h"
#include "MainForm.h"
#include "PlayerDialog.h"
#include "PlayerNameDialog.h"
#include "QuickPlayScreen.h"
#include "ReqMessage.h"
#include "StartGameScreen.h"

#include <utility>

namespace
{
using RoadScreensTest = RoadTest;

// Checks which quick play levels open, then drives whole menu runs through the road screens and
// the player dialogs. Each run test prepares save games and the CURRENTPLAYER setting first,
// because the menu reads them when it starts. The callback given to Run is entered repeatedly and
// works as a state machine: the local step says which form is awaited, and a state checks that
// form, posts clicks and moves on. Posted clicks take effect after the callback has returned, so
// their result is checked in a later state. After the run, step must be DONE, or the checks in
// unreached states would be silently skipped.
TEST(QuickPlayLevels, TheAdventuresLevelOpensUpToTheFourthTheFifthOnlyWithTheFlag)
{
    struct Case
    {
        int AdventureLevel;
        bool Gloam;
        const char* Open; // levels 1 to 5
    };
    // Level 3 opens the indexes 0 to 3, hence 11110, and level 4 adds nothing to that. The fifth
    // needs level 5 or the flag, and the flag opens all five even at level 0. At -1 without the
    // flag nothing is open.
    const Case cases[] = {{0, false, "10000"}, {3, false, "11110"}, {4, false, "11110"},
                          {5, false, "11111"}, {0, true, "11111"},  {-1, false, "00000"}};
    for (const Case& c : cases)
    {
        std::string open;
        for (int i = 0; i < TfrmQuickPlay::LEVEL_COUNT; ++i)
            open += QuickPlayLevelOpen(i, c.AdventureLevel, c.Gloam) ? '1' : '0';
        EXPECT_EQ(open, c.Open) << c.AdventureLevel << (c.Gloam ? " with GLOAM" : "");
    }
}

TEST_F(RoadScreensTest, PreviousThreeTimesMakesEachScreenAnewBackToTheMainScreen)
{
    TSaveGame bob;
    bob.SetPlayerName("Bob");
    // The two levels differ on purpose: the adventure's 3 decides which buttons are enabled, quick
    // play's 1 which button is checked.
    bob.FNewGame = false;
    bob.FAdventure.FLevel = 3;
    bob.FQuickPlay.FLevel = 1;
    bob.SaveToFile(SaveGameFileName(0));
    SetGeneral("CURRENTPLAYER", "0");
    enum
    {
        MAIN,
        QUICK_PLAY,
        DIFFICULTY,
        START,
        BACK_TO_DIFFICULTY,
        BACK_TO_QUICK_PLAY,
        BACK_TO_MAIN,
        DONE
    } step = MAIN;
    Run({"/DEFAULT"},
        [&]
        {
            // A state whose screen is not showing yet does nothing, and the next call of the
            // callback tries again. This is why no waiting or timing is needed here.
            switch (step)
            {
            case MAIN:
                if (TfrmMainScreen* screen = MainScreen())
                {
                    EXPECT_TRUE(screen->BtnAvontuur->GetChecked()) << "mode 0 becomes the adventure";
                    EXPECT_FALSE(screen->BtnPrevious->Visible());
                    // The choice is posted before Next, so the mode is set by the time Next is
                    // handled. The step moves on at once, which keeps a later call from posting
                    // the same clicks twice.
                    ClickOn(screen->BtnQuickPlay);
                    ClickOn(screen->BtnNext);
                    step = QUICK_PLAY;
                }
                break;
            case QUICK_PLAY:
                if (TfrmQuickPlay* screen = Showing<TfrmQuickPlay>())
                {
                    std::string enabled;
                    for (const TGDIRadioButton* level : screen->btnLevel)
                        enabled += level->Enabled() ? '1' : '0';
                    EXPECT_EQ(enabled, "11110") << "the adventure at level index 3";
                    // Index 1 comes from the quick play level in the save game, not from the
                    // adventure's level 3.
                    EXPECT_TRUE(screen->btnLevel[1]->GetChecked());
                    ClickOn(screen->btnLevel[3]);
                    ClickOn(screen->BtnNext);
                    step = DIFFICULTY;
                }
                break;
            case DIFFICULTY:
                if (TfrmDifficulty* screen = Showing<TfrmDifficulty>())
                {
                    ClickOn(screen->BtnHardD);
                    ClickOn(screen->BtnNext);
                    step = START;
                }
                break;
            case START:
                if (TfrmStartGame* screen = Showing<TfrmStartGame>())
                {
                    EXPECT_EQ(screen->lblTitle->Caption(), "Start spel - Snel spelen");
                    // The buttons count from 0 and the captions from 1, so btnLevel[3] reads Level
                    // 4.
                    EXPECT_EQ(screen->lblLevelName->Caption(), "Level 4");
                    EXPECT_EQ(screen->lblDifficulty->Caption(), "Moeilijk");
                    ClickOn(screen->BtnPrevious);
                    step = BACK_TO_DIFFICULTY;
                }
                break;
            case BACK_TO_DIFFICULTY:
                if (TfrmDifficulty* screen = Showing<TfrmDifficulty>())
                {
                    EXPECT_TRUE(screen->BtnHardD->GetChecked()) << "the choice lives in the save game";
                    ClickOn(screen->BtnPrevious);
                    step = BACK_TO_QUICK_PLAY;
                }
                break;
            case BACK_TO_QUICK_PLAY:
                if (TfrmQuickPlay* screen = Showing<TfrmQuickPlay>())
                {
                    // The form is a new one, so the checked button shows that the level picked
                    // earlier replaced the 1 of the prepared save game.
                    EXPECT_TRUE(screen->btnLevel[3]->GetChecked());
                    ClickOn(screen->BtnPrevious);
                    step = BACK_TO_MAIN;
                }
                break;
            case BACK_TO_MAIN:
                if (TfrmMainScreen* screen = MainScreen())
                {
                    EXPECT_TRUE(screen->BtnQuickPlay->GetChecked());
                    EXPECT_FALSE(screen->BtnPrevious->Visible());
                    // Closing the main form ends the run; Run then returns and the checks below
                    // can start.
                    PostMessageA(frmMain->Handle(), WM_CLOSE, 0, 0);
                    step = DONE;
                }
                break;
            case DONE:
                break;
            }
        });
    EXPECT_EQ(step, DONE);
    // Main, quick play and difficulty are each made once on the way out and once on the way back,
    // the start screen once. A count of 1 for the first three would mean that a form had been kept
    // and shown again.
    EXPECT_EQ(TraceCount("TfrmMainScreen.FormCreate (baseform)"), 2);
    EXPECT_EQ(TraceCount("TfrmQuickPlay.FormCreate (baseform)"), 2);
    EXPECT_EQ(TraceCount("TfrmDifficulty.FormCreate (baseform)"), 2);
    EXPECT_EQ(TraceCount("TfrmStartGame.FormCreate (baseform)"), 1);
    EXPECT_EQ(TraceCount("TfrmQuickPlay.FormDestroy (baseform)"), 2);
}

TEST_F(RoadScreensTest, ThePlayerListPacksChecksDeletesAndCreatesPlayers)
{
    // The gaps between slots 0, 3 and 6 are deliberate: they tell a button's place in the list
    // from the slot of its save game.
    for (const auto& [slot, name] : {std::pair{0, "Anna"}, std::pair{3, "Bob"}, std::pair{6, "Cor"}})
        WriteSaveGame(slot, name);
    SetGeneral("CURRENTPLAYER", "3");
    enum
    {
        MAIN,
        LIST,
        NEW_NAME,
        NEW_CANCELLED,
        DELETE_ASKED,
        DELETED,
        ONLY_ONE,
        LAST_DELETE_ASKED,
        FORCED_NAME,
        NEW_LISTED,
        DONE
    } step = MAIN;
    Run({"/DEFAULT"},
        [&]
        {
            // Looked up afresh on each call, because the dialogs open and close between calls and
            // a kept pointer could outlive its form.
            TfrmPlayer* list = Showing<TfrmPlayer>();
            TfrmPlayerName* nameDialog = Showing<TfrmPlayerName>();
            TfrmReqMessage* request = Showing<TfrmReqMessage>();
            switch (step)
            {
            case MAIN:
                if (TfrmMainScreen* screen = MainScreen())
                {
                    ClickOn(screen->btnPlayer);
                    step = LIST;
                }
                break;
            case LIST:
                if (list != nullptr)
                {
                    // Slots 0, 3 and 6 fill the buttons 0, 1 and 2. The current slot 3 is
                    // therefore checked at button 1, and the five buttons left over are disabled.
                    const char* names[] = {"Anna", "Bob", "Cor", "", "", "", "", ""};
                    for (int i = 0; i < TfrmPlayer::BUTTON_COUNT; ++i)
                    {
                        EXPECT_EQ(list->Player[i]->Caption(), names[i]) << i;
                        EXPECT_EQ(list->Player[i]->Enabled(), i < 3) << i;
                        EXPECT_EQ(list->Player[i]->GetChecked(), i == 1) << i;
                    }
                    EXPECT_FALSE(list->btnReqCancel->Visible());
                    ClickOn(list->btnNew);
                    step = NEW_NAME;
                }
                break;
            case NEW_NAME:
                if (nameDialog != nullptr)
                {
                    EXPECT_TRUE(nameDialog->btnReqCancel->Visible());
                    ClickOn(nameDialog->btnReqCancel);
                    step = NEW_CANCELLED;
                }
                break;
            case NEW_CANCELLED:
                // Both conditions are needed: the name dialog must be gone and the list showing
                // again before the list is checked.
                if (nameDialog == nullptr && list != nullptr)
                {
                    EXPECT_EQ(list->Player[3]->Caption(), "") << "Cancel made no player";
                    // Slot 1 is the first gap, so a new player's file could turn up here. It also
                    // shows that packing the list does not renumber files: Bob sits on button 1
                    // but his save game does not move to slot 1.
                    EXPECT_FALSE(m_Folder.Exists("SaveGame1.KDR"));
                    // Delete with nothing checked does nothing.
                    list->Player[1]->SetChecked(false);
                    // Calls the handler directly instead of posting a click, so the next line can
                    // already check that no request appeared.
                    list->btnDeleteClick(list->btnDelete);
                    EXPECT_EQ(Showing<TfrmReqMessage>(), nullptr);
                    // Checks Anna again before Delete, since the button for Bob was unchecked just
                    // above.
                    ClickOn(list->Player[0]);
                    ClickOn(list->btnDelete);
                    step = DELETE_ASKED;
                }
                break;
            case DELETE_ASKED:
                if (request != nullptr)
                {
                    ClickOn(request->btnReqOk);
                    step = DELETED;
                }
                break;
            case DELETED:
                if (request == nullptr && list != nullptr)
                {
                    EXPECT_FALSE(m_Folder.Exists("SaveGame0.KDR"));
                    // With slot 0 gone, slots 3 and 6 move up to the buttons 0 and 1. Cor in slot
                    // 6 is the highest one left, hence the check on button 1.
                    EXPECT_EQ(list->Player[0]->Caption(), "Bob");
                    EXPECT_TRUE(list->Player[1]->GetChecked()) << "the highest slot left is current";
                    // Two more deletions leave no player.
                    ClickOn(list->Player[0]);
                    ClickOn(list->btnDelete);
                    step = ONLY_ONE;
                }
                break;
            case ONLY_ONE:
                // Pressing OK does not advance the step. The state waits until the second button
                // has lost its caption, which shows that Bob is gone and that Cor has moved up to
                // the first.
                if (request != nullptr)
                    ClickOn(request->btnReqOk);
                else if (list != nullptr && list->Player[1]->Caption().empty())
                {
                    EXPECT_EQ(list->Player[0]->Caption(), "Cor");
                    ClickOn(list->Player[0]);
                    ClickOn(list->btnDelete);
                    step = LAST_DELETE_ASKED;
                }
                break;
            case LAST_DELETE_ASKED:
                if (request != nullptr)
                {
                    // Confirms deleting the last player. The list cannot stay without one, so the
                    // next form awaited is the name dialog.
                    ClickOn(request->btnReqOk);
                    step = FORCED_NAME;
                }
                break;
            case FORCED_NAME:
                if (nameDialog != nullptr)
                {
                    // Without any player there is nothing to go back to, so the dialog offers no
                    // Cancel, unlike when it was opened with New.
                    EXPECT_FALSE(nameDialog->btnReqCancel->Visible());
                    nameDialog->txtPlayerName->SetText("Dirk");
                    ClickOn(nameDialog->btnReqOk);
                    step = NEW_LISTED;
                }
                break;
            case NEW_LISTED:
                // The caption is part of the condition so that the checks wait for a list that
                // already holds the new player.
                if (nameDialog == nullptr && list != nullptr && list->Player[0]->Caption() == "Dirk")
                {
                    EXPECT_TRUE(m_Folder.Exists("SaveGame0.KDR")) << "the new player takes slot 0";
                    EXPECT_TRUE(list->Player[0]->GetChecked());
                    ClickOn(list->btnReqOk);
                    step = DONE;
                }
                break;
            case DONE:
                // The close is posted once the list has gone and the main screen shows, so that OK
                // has been handled and the new current player is stored before the run ends.
                if (list == nullptr && MainScreen() != nullptr)
                    PostMessageA(frmMain->Handle(), WM_CLOSE, 0, 0);
                break;
            }
        });
    EXPECT_EQ(step, DONE);
    EXPECT_EQ(General("CURRENTPLAYER"), "0");
}

// Deleting another player moves the current slot to the highest one left; a menu closed
// before OK then must not write the loaded player's save game into that slot.
TEST_F(RoadScreensTest, DeletingAnotherPlayerAndClosingBeforeOkLeavesTheOtherSaveGames)
{
    for (const auto& [slot, name] : {std::pair{0, "Anna"}, std::pair{1, "Bob"}, std::pair{2, "Cor"}})
        WriteSaveGame(slot, name);
    SetGeneral("CURRENTPLAYER", "0");
    // The bytes are taken before the run, to be compared with the files it leaves behind.
    const auto anna = m_Folder.ReadFile(SaveGameFileName(0));
    const auto bob = m_Folder.ReadFile(SaveGameFileName(1));
    enum
    {
        MAIN,
        LIST,
        DELETE_ASKED,
        DELETED,
        DONE
    } step = MAIN;
    Run({"/DEFAULT"},
        [&]
        {
            TfrmPlayer* list = Showing<TfrmPlayer>();
            TfrmReqMessage* request = Showing<TfrmReqMessage>();
            switch (step)
            {
            case MAIN:
                if (TfrmMainScreen* screen = MainScreen())
                {
                    ClickOn(screen->btnPlayer);
                    step = LIST;
                }
                break;
            case LIST:
                if (list != nullptr)
                {
                    // Deletes Cor while Anna in slot 0 is the loaded player, so the loaded player
                    // and the current slot come apart.
                    ClickOn(list->Player[2]);
                    ClickOn(list->btnDelete);
                    step = DELETE_ASKED;
                }
                break;
            case DELETE_ASKED:
                if (request != nullptr)
                {
                    ClickOn(request->btnReqOk);
                    step = DELETED;
                }
                break;
            case DELETED:
                if (request == nullptr && list != nullptr)
                {
                    // Of slots 0 and 1 the highest is 1, so Bob's slot is current while Anna's
                    // game is still loaded. Closing now, without OK in the list, is the moment at
                    // which a save could go to the wrong slot.
                    EXPECT_TRUE(list->Player[1]->GetChecked()) << "Bob's slot is current";
                    PostMessageA(frmMain->Handle(), WM_CLOSE, 0, 0);
                    step = DONE;
                }
                break;
            case DONE:
                break;
            }
        });
    EXPECT_EQ(step, DONE);
    EXPECT_FALSE(m_Folder.Exists(SaveGameFileName(2)));
    // Comparing whole files catches any rewrite that changes them, not just a swapped name.
    EXPECT_EQ(m_Folder.ReadFile(SaveGameFileName(0)), anna);
    EXPECT_EQ(m_Folder.ReadFile(SaveGameFileName(1)), bob) << "Bob's save game is his own";
}
} // namespace

// The in-game menu's lines and cursor at work: value steps, choices, selection, back
// and the wait while a slow setting is applied.
#include "ZephMenuTest.h"

#include "WexAssert.h"
#include "ZephInput.h"
#include "ZephMenuItemKey.h"
#include "ZephMenuItemList.h"
#include "ZephMenuItemSlider.h"
#include "ZephMenuSound.h"
#include "ZephSoundSystem.h"

#include "dsound/DirectSound.h"
#include "Sound/kySoundDef.h"

#include <gtest/gtest.h>

namespace
{
using namespace zeph_menu_test;

using SetCalls = std::vector<std::pair<int, int>>;

class ZephMenuTest : public CZephMenuTest
{
};

TEST_F(ZephMenuTest, SliderStepsStopAtTheEndsWhileEnterWraps)
{
    if (!Start())
        return;
    struct StepCase
    {
        int Start;
        MSG Message;
        bool Used;
        int Value;
    };
    // With a maximum of 4, Right at 4 and Left at 0 stay put but still count as used, while Enter
    // at 4 goes round to 0. VK_OEM_MINUS is refused as a key-down because the main minus key acts
    // through its character; accepting both would step twice.
    const StepCase cases[] = {
        {4, KeyDown(VK_RIGHT), true, 4},
        {4, KeyDown(VK_RETURN), true, 0},
        {0, KeyDown(VK_LEFT), true, 0},
        {2, KeyDown(VK_ADD), true, 3},
        {2, KeyDown(VK_SUBTRACT), true, 1},
        {2, KeyDown(VK_NUMPAD6), true, 3},
        {2, KeyDown(VK_NUMPAD4), true, 1},
        {2, Char('+'), true, 3},
        {2, Char('-'), true, 1},
        {2, KeyDown('A'), false, 2},
        {2, Char('x'), false, 2},
        {2, KeyDown(VK_OEM_MINUS), false, 2},
    };
    for (const StepCase& test : cases)
    {
        SCOPED_TRACE(testing::Message() << "from " << test.Start << " message " << test.Message.message << "/"
                                        << test.Message.wParam);
        // This also empties the record of setter calls, so each case sees only its own.
        Setting() = SSetting{test.Start, true, {}};
        CZephMenuItemSlider slider("Volume", "", GetSetting, SetSetting, 4, ZEPH_MENU_SOUND_NONE);
        EXPECT_EQ(slider.GetValue(), test.Start);
        EXPECT_EQ(slider.DoHandleKey(test.Message, *m_Cursor), test.Used);
        EXPECT_EQ(slider.GetValue(), test.Value);
        // A used key calls the setter once with the value and the maximum, even when the value
        // stayed at an end; a refused key does not call it. The extra parentheses keep the commas
        // in the braces from splitting the macro's arguments.
        EXPECT_EQ(Setting().SetCalls, (test.Used ? SetCalls{{test.Value, 4}} : SetCalls{}));
    }
}

TEST_F(ZephMenuTest, PlainListsStopAtTheirEndsAndSelectableListsWrap)
{
    if (!Start())
        return;
    const CZephMenuItemList::ValueList values{"Laag", "Midden", "Hoog"};
    struct ListCase
    {
        bool Selectable;
        int Start;
        int Key;
        int Value;
    };
    // Three texts give the values 0 to 2. A plain list goes round only with Enter, from 2 to 0; a
    // selectable one also goes round with the arrows, from 2 to 0 and from 0 to 2.
    const ListCase cases[] = {
        {false, 2, VK_RIGHT, 2}, {false, 0, VK_LEFT, 0}, {false, 2, VK_RETURN, 0},
        {true, 2, VK_RIGHT, 0},  {true, 0, VK_LEFT, 2},  {true, 1, VK_RETURN, 2},
    };
    for (const ListCase& test : cases)
    {
        SCOPED_TRACE(testing::Message() << test.Selectable << " from " << test.Start << " key " << test.Key);
        Setting() = SSetting{test.Start, true, {}};
        std::unique_ptr<CZephMenuItemList> list;
        // The final false makes Enter step through this list like a plain one instead of choosing.
        if (test.Selectable)
            list = std::make_unique<CZephMenuItemSelectableList>("Effecten", "", GetSetting, SetSetting,
                                                                 values, 7, ZEPH_MENU_SOUND_NONE, false);
        else
            list = std::make_unique<CZephMenuItemList>("Effecten", "", GetSetting, SetSetting, values,
                                                       ZEPH_MENU_SOUND_NONE);
        EXPECT_EQ(list->GetMaxValue(), 2);
        EXPECT_EQ(list->GetWrap(), test.Selectable);
        EXPECT_TRUE(list->DoHandleKey(KeyDown(test.Key), *m_Cursor));
        EXPECT_EQ(list->GetValue(), test.Value);
        // The setter's second number is the highest index, 2, and not the number of texts.
        EXPECT_EQ(Setting().SetCalls, (SetCalls{{test.Value, 2}}));
    }
    // No step may leave the list's code 7 behind, since stepping is not choosing.
    EXPECT_EQ(m_Cursor->GetMenuCode(), 0);
}

TEST_F(ZephMenuTest, ASelectOnEnterListBrowsesThenChoosesAndClosesAllMenus)
{
    if (!Start(true))
        return;
    CZephSoundSystem& sounds = *m_Engine->GetSoundSystem();
    ASSERT_TRUE(sounds.IsInitialized());
    CZephMenu root("", "", "Menu", ZEPH_MENU_SOUND_NONE);
    auto* options = new CZephMenu("Opties...", "", "Opties", ZEPH_MENU_SOUND_NONE);
    root.AddItem(options);
    // Set before the list is built, because the list takes both its value and its saved value from
    // the setting at that moment.
    Setting().Value = 1;
    auto* list =
        new CZephMenuItemSelectableList("Niveau", "[Enter] = Kiezen.", GetSetting, SetSetting,
                                        {"Makkelijk", "Normaal", "Moeilijk"}, 12, ZEPH_MENU_SOUND_NONE, true);
    options->AddItem(list);
    EXPECT_EQ(list->GetParentMenu(), options);
    EXPECT_EQ(list->GetSavedValue(), 1);

    Open(root);
    // The only line of the root is the submenu, so Enter opens it and puts it on top.
    EXPECT_TRUE(m_Cursor->HandleKey(KeyDown(VK_RETURN)));
    EXPECT_EQ(m_Cursor->GetTopMenu(), options);
    EXPECT_TRUE(m_Cursor->HandleKey(KeyDown(VK_RIGHT)));
    EXPECT_TRUE(m_Cursor->HandleKey(KeyDown(VK_RIGHT)));
    EXPECT_TRUE(m_Cursor->HandleKey(Char('-')));
    // Browsing applies each value at once: from 1 Right gives 2, Right again goes round to 0, and
    // minus goes round to 2.
    EXPECT_EQ(Setting().SetCalls, (SetCalls{{2, 2}, {0, 2}, {2, 2}}));
    // The menus and the list were made with no sound, so browsing has been silent and the count
    // below starts from zero.
    EXPECT_EQ(sounds.GetSoundCount(), 0);

    // Choosing hands over the list's code 12 and closes both menus. It makes no fourth setter
    // call, as the last browsing step already applied the value.
    EXPECT_TRUE(m_Cursor->HandleKey(KeyDown(VK_RETURN)));
    EXPECT_EQ(m_Cursor->GetMenuCode(), 12);
    EXPECT_TRUE(m_Cursor->IsStackEmpty());
    EXPECT_EQ(Setting().SetCalls.size(), 3u);
    // Twice the full volume is more than the engine plays: capped, it still sounds.
    EXPECT_EQ(sounds.GetSoundCount(), 1);
    EXPECT_TRUE(sounds.GetSoundDefMgr().FindSoundDef("SluitenRequestor.wav").IsNotNull());
    EXPECT_TRUE(sounds.GetSoundDefMgr().FindSoundDef("OpenenRequestor.wav").IsNull());
    // With no menu open a key is not used, so the caller can give it to something else.
    EXPECT_FALSE(m_Cursor->HandleKey(KeyDown(VK_RETURN)));

    // Unselected, the line shows the value it was opened with again.
    EXPECT_EQ(list->GetValue(), 2);
    const CZephFont::FontPointer font = MenuFont();
    ASSERT_TRUE(m_Engine->BeginFrame());
    float x = 0.1f;
    float y = 0.2f;
    // The fourth argument says that the line is not selected, and it is this drawing that takes
    // the value from 2 back to the saved 1.
    list->DoRender(x, y, font, false, WHITE, ORANGE, CZephMenuItem::BitmapPointer());
    ASSERT_TRUE(m_Engine->EndFrame());
    EXPECT_EQ(list->GetValue(), 1);
}

// Twice the volume where the engine has room for it; where it has not, the engine
// would refuse the sound, so it plays at full volume instead.
TEST_F(ZephMenuTest, MenuSoundsPlayAtTwiceTheirVolumeUpToFull)
{
    if (!Start(true))
        return;
    CZephSoundSystem& sounds = *m_Engine->GetSoundSystem();
    ASSERT_TRUE(sounds.IsInitialized());
    struct VolumeCase
    {
        int SoundType;
        const char* File;
        float SoundVolume;
        LONG BufferVolume; // hundredths of a decibel
    };
    // A volume of 0.25 is doubled to 0.5, which the buffer reports as -1000, or -10 decibels. A
    // volume of 1 would double to 2 and is held at 1, which is 0 decibels, no attenuation.
    const VolumeCase cases[] = {
        {ZEPH_MENU_SOUND_OPEN, "OpenenRequestor.wav", 0.25f, -1000},
        {ZEPH_MENU_SOUND_STEP, "Trin.wav", 1.0f, 0},
    };
    for (const VolumeCase& test : cases)
    {
        SCOPED_TRACE(test.File);
        sounds.SetSoundVolume(test.SoundVolume);
        ZephPlayMenuSound(test.SoundType);
        const CZephSoundSystem::SoundDefPointer soundDef = sounds.GetSoundDefMgr().FindSoundDef(test.File);
        ASSERT_TRUE(soundDef.IsNotNull());
        // The volume is read from the channel that really plays the sound, so the check covers the
        // engine's conversion to decibels as well as the doubling.
        const kySoundDef* channel = kySoundDef_Find(sounds.GetSystem()->Manager, soundDef->GetDefinition());
        ASSERT_NE(channel, nullptr);
        LONG volume = 1;
        channel->Buffer->GetVolume(&volume);
        // The conversion goes through floating point, so two hundredths of a decibel are allowed
        // either way.
        EXPECT_NEAR(volume, test.BufferVolume, 2);
    }
    EXPECT_EQ(sounds.GetSoundCount(), 2);
}

TEST_F(ZephMenuTest, TheSelectionSkipsLinesThatCannotBeChosen)
{
    if (!Start())
        return;
    CZephInput* input = CZephApplication::Instance()->GetInput();
    Setting().Enabled = false;
    CZephMenu menu("", "", "Menu", ZEPH_MENU_SOUND_NONE);
    menu.AddItem(new CZephMenuItemDummy("Opties", ""));
    menu.AddItem(new CZephMenuItemSelectable("Verder spelen", "", 1, ZEPH_MENU_SOUND_NONE, true));
    menu.AddItem(new CZephMenuItemKey("Springen", "", input, "Jump"));
    menu.AddItem(new CZephMenuItemSlider("Volume", "", GetSetting, SetSetting, 10, ZEPH_MENU_SOUND_NONE));
    menu.AddItem(new CZephMenuItemSelectable("Opnieuw", "", 2, ZEPH_MENU_SOUND_NONE, true));
    EXPECT_FALSE(menu.GetItem(3)->IsEnabled());
    // A dummy and a key line have nothing to step or choose, so they leave each of these messages
    // unused.
    for (int i : {0, 2})
        for (const MSG& message : {KeyDown(VK_RETURN), KeyDown(VK_RIGHT), Char('+')})
            EXPECT_FALSE(menu.GetItem(i)->DoHandleKey(message, *m_Cursor)) << i;

    Open(menu);
    EXPECT_EQ(m_Cursor->GetSelected(), 0);
    // The first frame leaves the leading dummy line.
    m_Cursor->MoveSelection(m_Cursor->GetSelected(), true);
    EXPECT_EQ(m_Cursor->GetSelected(), 1);
    const std::pair<int, int> moves[] = {{VK_DOWN, 4}, {VK_DOWN, 1}, {VK_UP, 4}, {VK_UP, 1}};
    for (const auto& [key, selected] : moves)
    {
        EXPECT_TRUE(m_Cursor->HandleKey(KeyDown(key)));
        EXPECT_EQ(m_Cursor->GetSelected(), selected) << key;
    }

    CZephMenu empty("", "", "Leeg", ZEPH_MENU_SOUND_NONE);
    empty.AddItem(new CZephMenuItemDummy("Niets", ""));
    Open(empty);
    m_Cursor->MoveSelection(0, true);
    // When no line can be chosen the search must end after one round, and -1 then stands for no
    // selection.
    EXPECT_EQ(m_Cursor->GetSelected(), -1);
    for (int key : {VK_DOWN, VK_UP})
    {
        // The arrow keys still count as used without a selection, unlike Enter below, which has no
        // line to go to.
        EXPECT_TRUE(m_Cursor->HandleKey(KeyDown(key)));
        EXPECT_EQ(m_Cursor->GetSelected(), -1);
    }
    EXPECT_FALSE(m_Cursor->HandleKey(KeyDown(VK_RETURN)));
    CZephMenu none("", "", "Geen", ZEPH_MENU_SOUND_NONE);
    Open(none);
    // The start index 3 lies outside a menu without lines, and the move must still end at -1.
    m_Cursor->MoveSelection(3, false);
    EXPECT_EQ(m_Cursor->GetSelected(), -1);
    EXPECT_FALSE(m_Cursor->HandleKey(KeyDown(VK_RETURN)));
}

TEST_F(ZephMenuTest, BackClosesTheTopMenuAndCommandsCloseTheirOwnOrAll)
{
    if (!Start())
        return;
    CZephMenu root("", "", "Menu", ZEPH_MENU_SOUND_NONE);
    // The last argument decides what a command closes: true closes all menus, false only the menu
    // it stands in.
    root.AddItem(new CZephMenuItemSelectable("Verder spelen", "", 1, ZEPH_MENU_SOUND_NONE, true));
    auto* cheats = new CZephMenu("Cheats...", "", "Cheats", ZEPH_MENU_SOUND_NONE);
    root.AddItem(cheats);
    cheats->AddItem(new CZephMenuItemSelectable("Godmodus", "", 5, ZEPH_MENU_SOUND_NONE, false));

    Open(root);
    EXPECT_TRUE(m_Cursor->HandleKey(KeyDown(VK_DOWN)));
    EXPECT_TRUE(m_Cursor->HandleKey(KeyDown(VK_RETURN)));
    EXPECT_EQ(m_Cursor->GetStackSize(), 2);
    EXPECT_EQ(m_Cursor->GetSelected(), 0);
    // Back is the "Menu" action, whatever the message.
    MenuPressed() = true;
    // The pressed action goes before the message: VK_DOWN closes the submenu here and does not
    // move the selection.
    EXPECT_TRUE(m_Cursor->HandleKey(KeyDown(VK_DOWN)));
    // The action must be released first, or the next key would close the root as well.
    MenuPressed() = false;
    EXPECT_EQ(m_Cursor->GetTopMenu(), &root);
    // The root comes back with the line that opened the submenu selected, not with its first line.
    EXPECT_EQ(m_Cursor->GetSelected(), 1);

    // A command without close-all returns to the parent with its action set.
    EXPECT_TRUE(m_Cursor->HandleKey(KeyDown(VK_RETURN)));
    EXPECT_TRUE(m_Cursor->HandleKey(KeyDown(VK_RETURN)));
    EXPECT_EQ(m_Cursor->GetTopMenu(), &root);
    EXPECT_EQ(m_Cursor->GetMenuCode(), 5);

    // Clears the 5 left by the command; otherwise the check for 0 below could not show that going
    // back sets no code.
    m_Cursor->SetAction(0);
    MenuPressed() = true;
    // An empty message is enough, since the action alone closes the menu. As the root was the last
    // one, the stack is now empty.
    EXPECT_TRUE(m_Cursor->HandleKey(MSG{}));
    EXPECT_TRUE(m_Cursor->IsStackEmpty());
    EXPECT_EQ(m_Cursor->GetMenuCode(), 0);
    EXPECT_FALSE(m_Cursor->HandleKey(KeyDown(VK_RETURN)));

    MenuPressed() = false;
    Open(root);
    EXPECT_TRUE(m_Cursor->HandleKey(KeyDown(VK_RETURN)));
    EXPECT_TRUE(m_Cursor->IsStackEmpty());
    EXPECT_EQ(m_Cursor->GetMenuCode(), 1);
}

TEST_F(ZephMenuTest, WhileASlowSettingIsAppliedKeysAreRefusedAndTheTitleWaits)
{
    if (!Start())
        return;
    CZephMenu menu("", "", "Opties", ZEPH_MENU_SOUND_NONE);
    auto* brightness =
        new CZephMenuItemSlider("Helderheid", "", GetSetting, SetSetting, 10, ZEPH_MENU_SOUND_NONE);
    // Makes the cursor draw a waiting frame before it calls the setter, so that the player sees
    // the title change first.
    brightness->SetWaitWhileSetting(true);
    menu.AddItem(brightness);
    Open(menu);
    const CZephFont::FontPointer font = MenuFont();
    struct SFrame
    {
        bool Waiting;
        bool Used;
        std::string Title;
        size_t SetCalls;
    };
    std::vector<SFrame> frames;
    // The cursor calls this function from inside HandleKey. It records what can be seen at that
    // moment and then draws a real frame, so rendering while waiting is tested too.
    m_Cursor->SetFrameFunction(
        [&]
        {
            // Only a waiting cursor can be asked safely: a used key would step again.
            const bool waiting = m_Cursor->IsWaiting();
            // The && lets the nested key through only while the cursor waits. That key must be
            // refused, or the slow setting would be started a second time from within the first.
            const bool used = waiting && m_Cursor->HandleKey(KeyDown(VK_RIGHT));
            frames.push_back({waiting, used, m_Cursor->GetTitleText(), Setting().SetCalls.size()});
            // A failing ASSERT_TRUE returns from this function only; the test itself goes on after
            // HandleKey.
            ASSERT_TRUE(m_Engine->BeginFrame());
            m_Cursor->Render(0.1f, 0.1f, font);
            ASSERT_TRUE(m_Engine->EndFrame());
        });
    EXPECT_TRUE(m_Cursor->HandleKey(KeyDown(VK_RIGHT)));
    // One key gives two frames, one before the setter and one after it. This has to stop the test
    // if it fails, as both entries are read below.
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_TRUE(frames[0].Waiting);
    EXPECT_FALSE(frames[0].Used);
    EXPECT_EQ(frames[0].Title, "Even wachten...");
    // No setter call yet: the waiting title is on the screen before the slow work begins. The
    // second frame then counts one call and has the menu's own title back.
    EXPECT_EQ(frames[0].SetCalls, 0u);
    EXPECT_FALSE(frames[1].Waiting);
    EXPECT_EQ(frames[1].Title, "Opties");
    EXPECT_EQ(frames[1].SetCalls, 1u);
    // One step from 0 to 1 and nothing more, so the key offered during the wait was dropped and
    // not kept for later.
    EXPECT_EQ(Setting().SetCalls, (SetCalls{{1, 10}}));
    EXPECT_FALSE(m_Cursor->IsWaiting());
}

TEST_F(ZephMenuTest, MisusesFailTheirAssertions)
{
    if (!Start())
        return;
    // The second argument is the text of the failed condition, so rewording that condition in the
    // class also means changing it here. Together the four maxima fix the allowed range: 1 and 11
    // fail, 2 and 10 pass.
    EXPECT_WEXASSERT(CZephMenuItemSlider("s", "", GetSetting, SetSetting, 1, 0),
                     "m_MaxValue >= MIN_MAX_VALUE && m_MaxValue <= MAX_MAX_VALUE");
    EXPECT_WEXASSERT(CZephMenuItemSlider("s", "", GetSetting, SetSetting, 11, 0),
                     "m_MaxValue >= MIN_MAX_VALUE && m_MaxValue <= MAX_MAX_VALUE");
    EXPECT_EQ(CZephMenuItemSlider("s", "", GetSetting, SetSetting, 2, 0).GetMaxValue(), 2);
    EXPECT_EQ(CZephMenuItemSlider("s", "", GetSetting, SetSetting, 10, 0).GetMaxValue(), 10);
    EXPECT_WEXASSERT(CZephMenuItemSlider("s", "", nullptr, SetSetting, 4, 0), "m_GetValueFunc");
    EXPECT_WEXASSERT(CZephMenuItemList("l", "", GetSetting, nullptr, {"a"}, 0), "m_SetValueFunc");
    // The maximum is the number of texts less one, so an empty list gives -1 and fails, while a
    // single text gives 0 and would pass.
    EXPECT_WEXASSERT(CZephMenuItemList("l", "", GetSetting, SetSetting, {}, 0), "m_MaxValue >= 0");
    // The stored value 5 is above the slider's maximum of 4. It is refused when the slider is
    // built and not quietly lowered.
    Setting().Value = 5;
    EXPECT_WEXASSERT(CZephMenuItemSlider("s", "", GetSetting, SetSetting, 4, 0),
                     "m_Value >= 0 && m_Value <= m_MaxValue");
    EXPECT_WEXASSERT(CZephMenuItemKey("k", "", nullptr, "Jump"), "m_Input != 0");

    CZephMenu first("", "", "Eerste", 0);
    CZephMenu second("", "", "Tweede", 0);
    auto* line = new CZephMenuItemDummy("d", "");
    first.AddItem(line);
    // A line belongs to one menu at a time. The check comes before the line is added, so the
    // second menu stays empty and the first remains its only parent.
    EXPECT_WEXASSERT(second.AddItem(line), "a_Item->m_ParentMenu==0");
    EXPECT_EQ(second.GetItemCount(), 0);
    // With one line only index 0 is valid; these are the nearest values on either side.
    for (int index : {-1, 1})
        EXPECT_WEXASSERT(first.GetItem(index), "a_Index >= 0 && a_Index < GetItemCount()");

    EXPECT_WEXASSERT(m_Cursor->PopMenu(), "m_Stack.size() > 0");
    EXPECT_WEXASSERT(m_Cursor->PushMenu(nullptr), "a_Menu!=0");
    // The refused null menu must not have been put on the stack before the assertion fired.
    EXPECT_TRUE(m_Cursor->IsStackEmpty());

    for (int type : {-1, 5})
        try
        {
            // Caught by hand because the message, which names the refused type, is checked here
            // rather than the condition.
            ZephPlayMenuSound(type);
            ADD_FAILURE() << type;
        }
        catch (const CWexTestAssertion& assertion)
        {
            EXPECT_EQ(assertion.GetMessage(), "No such menu sound type '" + std::to_string(type) + "'.");
        }
    // The valid types are 0 to 4. Start was not asked for sound in this test, and playing them
    // must still get by without an assertion.
    for (int type = 0; type <= 4; ++type)
        ZephPlayMenuSound(type);
}
} // namespace

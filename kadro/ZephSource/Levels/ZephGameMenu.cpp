// The in-game menus: the tree of menus the game opens over its GAME state, run modally
// by the menu state, and what the game does with the player's choice.
#include "ZephGame.h"

#include "WexAssert.h"
#include "WexFormat.h"
#include "WexLog.h"
#include "WexTrace.h"
#include "ZephApplication.h"
#include "ZephDebugSwitches.h"
#include "ZephEngine.h"
#include "ZephGameMenuOptions.h"
#include "ZephGameState_GS_MENU.h"
#include "ZephLevel.h"
#include "ZephMenu.h"
#include "ZephMenuCursor.h"
#include "ZephMenuItemKey.h"
#include "ZephMenuItemList.h"
#include "ZephMenuItemSlider.h"
#include "ZephMenuSound.h"
#include "ZephPlayer.h"
#include "ZephPlayerGameProperties.h"
#include "ZephSubLevel.h"
#include "ZephText.h"

#include <memory>

namespace
{
// Menu codes of the selectable lines.
constexpr int MENU_CONTINUE = 0;
constexpr int MENU_QUIT = 1;
constexpr int MENU_RESTART = 2;
constexpr int MENU_NEXT_LEVEL = 3;
constexpr int MENU_GO_TO_LEVEL = 4;
constexpr int MENU_GIVE_ALL = 5;
constexpr int MENU_GIVE_ALL_BUT_KEYS = 6;

constexpr int MAX_MENU_VOLUME = 10;

const char* const MODULE_BackHelp = "[Enter] = terug naar het vorige menu.";

std::string Text(int a_Number, bool a_WithDots = false)
{
    return CZephGame::GetMenuText(a_Number, a_WithDots);
}

// A sub menu whose label is its title with "..." appended.
CZephMenu* NewMenu(int a_Title, const std::string& a_Help)
{
    return new CZephMenu(Text(a_Title, true), a_Help, Text(a_Title), 1);
}

void AddBack(CZephMenu& a_Menu, const std::string& a_Help = MODULE_BackHelp)
{
    // The back line reuses MENU_CONTINUE, so if this is the code the cursor ends with,
    // ActOnMenuCode does nothing beyond returning true.
    a_Menu.AddItem(new CZephMenuItemSelectable(Text(97, true), a_Help, MENU_CONTINUE, 2, false));
}

void AddBlank(CZephMenu& a_Menu)
{
    a_Menu.AddItem(new CZephMenuItemDummy("", ""));
}

// The pairs hold a game text number for the label and the action name given to the key item; {88,
// "Fire"} becomes a line labelled Text(88) for the action "Fire". Lines are added in the order of
// the list.
void AddKeys(CZephMenu& a_Menu, std::initializer_list<std::pair<int, const char*>> a_Keys)
{
    CZephInput* input = CZephApplication::Instance()->GetInput();
    for (const auto& [label, action] : a_Keys)
        a_Menu.AddItem(new CZephMenuItemKey(Text(label), "", input, action));
}

// Two pages of key bindings; the second opens from the first's "Volgende" line.
CZephMenu* BuildControls()
{
    // Built without NewMenu because label and title differ here: the line reads Text(78) with
    // dots, while the opened page has the title Text(79), the same as the first page.
    auto* second = new CZephMenu(Text(78, true), "Geeft het volgende scherm in het overzicht.", Text(79), 1);
    AddKeys(*second, {{85, "Menu"}, {86, "Pause"}, {87, "Quit"}});
    AddBlank(*second);
    AddBack(*second, "[Enter] = terug naar het vorige scherm.");

    CZephMenu* first = NewMenu(79, "Geeft een overzicht van de ingestelde toetsen.");
    AddKeys(*first, {{88, "Fire"},
                     {95, "Jump"},
                     {117, "Walk"},
                     {89, "MoveForward"},
                     {90, "MoveBack"},
                     {93, "TurnLeft"},
                     {94, "TurnRight"},
                     {91, "MoveLeft"},
                     {92, "MoveRight"}});
    AddBlank(*first);
    // A CZephMenu is itself a menu item, so the second page hangs in the first like an ordinary
    // line. Sub menus and items go to AddItem as raw pointers; this code keeps a unique_ptr just
    // for the main menu.
    first->AddItem(second);
    AddBack(*first);
    return first;
}

CZephMenu* BuildDisplay()
{
    CZephMenu* display = NewMenu(98, "Toont enkele opties die tijdens het spel instelbaar zijn.");
    auto* brightness = new CZephMenuItemSlider(Text(99), "Gebruik [+] en [-] voor Lichter/Donkerder",
                                               ZephGetBrightness, ZephSetBrightness, MAX_MENU_GAMMA_VALUE, 3);
    // Of the three sliders in these menus, brightness alone asks for this wait. Its wait text
    // depends on the frame function that DisplayMenu gives to the cursor.
    brightness->SetWaitWhileSetting(true);
    display->AddItem(brightness);
    display->AddItem(new CZephMenuItemSlider(Text(100), "Gebruik [+] en [-] voor Groter/Kleiner",
                                             ZephGetScreenSize, ZephSetScreenSize, MAX_MENU_SCREEN_SIZE, 3));
    AddBlank(*display);
    AddBack(*display);
    return display;
}

CZephMenu* BuildSound()
{
    CZephMenu* sound = NewMenu(101, "Toont enkele opties die tijdens het spel instelbaar zijn.");
    sound->AddItem(new CZephMenuItemSlider(Text(102), "Gebruik [+] en [-] voor Harder/Zachter", ZephGetVolume,
                                           ZephSetVolume, MAX_MENU_VOLUME, 3));
    AddBlank(*sound);
    AddBack(*sound);
    return sound;
}

// The cheats, their choices taken from the player's properties and the engine.
CZephMenu* BuildCheats(const CZephPlayerGameProperties& a_Properties,
                       const std::vector<std::string>& a_SubLevels)
{
    SZephMenuCheats& cheats = ZephGetMenuCheats();
    // The cheats structure is shared and outlives the menu. Resetting it first keeps choices and
    // change flags of a former menu from reaching ApplyMenuCheats.
    cheats = SZephMenuCheats{};
    // An index into the list of ZephGetSubLevelNames, which is also what a_SubLevels holds;
    // ActOnMenuCode uses it to look the name up again.
    cheats.GoToLevelIndex = ZephGetCurrentSubLevelIndex();
    cheats.GodMode = a_Properties.GetGodMode() ? 1 : 0;
    // The sense is inverted: enabled collision gives 0, disabled collision gives 1.
    // ApplyMenuCheats inverts it back when it sets the engine.
    cheats.FlyThroughWalls = CZephApplication::Instance()->GetEngine()->GetCollisionEnabled() ? 0 : 1;
    // The order follows the numbers in the cheats structure: Text(104) stands for 0 and Text(103)
    // for 1. Swapping them would show the opposite of the real setting.
    const CZephMenuItemList::ValueList onOff = {Text(104), Text(103)};

    CZephMenu* menu = new CZephMenu(Text(105, true), "Toont Het menu van de cheats.", Text(105), 1);
    menu->AddItem(new CZephMenuItemSelectable(Text(106), "[Enter] = het volgende level inladen.",
                                              MENU_NEXT_LEVEL, 2, true));
    menu->AddItem(new CZephMenuItemSelectableList(
        Text(107), "Level om naar toe te gaan. [Enter] = level inladen.", ZephGetGoToLevel, ZephSetGoToLevel,
        a_SubLevels, MENU_GO_TO_LEVEL, 3, true));
    menu->AddItem(new CZephMenuItemList(Text(108), "[Enter] = vlieg door muren, etc.", ZephGetFlyThroughWalls,
                                        ZephSetFlyThroughWalls, onOff, 3));
    menu->AddItem(new CZephMenuItemList(Text(109), "[Enter] = wordt onsterfelijk.", ZephGetGodMode,
                                        ZephSetGodMode, onOff, 3));
    menu->AddItem(new CZephMenuItemSelectable(Text(110), "[Enter] = krijg alle wapens, munitie, etc.",
                                              MENU_GIVE_ALL_BUT_KEYS, 2, true));
    menu->AddItem(new CZephMenuItemSelectable(
        Text(111), "[Enter] = krijg alle wapens, munitie, sleutels, etc.", MENU_GIVE_ALL, 2, true));
    if (GET_GLOBAL_SETTING_DebugSecretCommands().GetInt() != 0)
        menu->AddItem(new CZephMenuItemList(Text(112), "Bepaalt de hoeveelheid grafische details.",
                                            ZephGetEffects, ZephSetEffects,
                                            {Text(113), Text(114), Text(115), Text(116)}, 3));
    AddBlank(*menu);
    AddBack(*menu);
    return menu;
}

// The player's game properties; null without a current sub level or player.
CZephPlayerGameProperties* FindPlayerProperties(const CZephGame& a_Game)
{
    const CZephGame::SubLevelPointer& subLevel = a_Game.GetCurrentSubLevel();
    if (subLevel.IsNull())
        return nullptr;
    // The cast gives null both for a missing player and for an object that is no CZephPlayer, so
    // one test covers the two cases.
    auto* player = dynamic_cast<CZephPlayer*>(subLevel->GetPlayer());
    return player ? player->GetGameProperties() : nullptr;
}
} // namespace

// Works in stages: the refusals, a new menu tree, the modal loop of the menu state, then the
// outcome. The menu state is entered directly and not through SetCurrentState, so GS_GAME stays
// the current state underneath.
bool CZephGame::DisplayMenu()
{
    // Unlike the two refusals below, this one also fades out and tells the application to quit. It
    // stands before the state check and so applies whatever the current state is.
    if (GET_GLOBAL_SETTING_DebugSkipFonts().GetInt() != 0)
    {
        WexLogError(__FILE__, __LINE__, "CZephGame::DisplayMenu(): no fonts; can't display menu");
        FadeOutCurrentState();
        CZephApplication::Instance()->SetQuit(true);
        return false;
    }
    if (GetCurrentState() != GS_GAME)
    {
        WexLogError(__FILE__, __LINE__, "CZephGame::DisplayMenu(): menu can only be invoked during GS_GAME");
        return false;
    }
    // Fade states 1 and 3 count as fading and are refused; other values let the menu open.
    const int fadeState = GetState(GS_GAME)->GetFadeState();
    if (fadeState == 1 || fadeState == 3)
    {
        WexLogError(__FILE__, __LINE__,
                    "CZephGame::DisplayMenu(): menu cannot be invoked during fade in/out");
        return false;
    }
    auto* mState = dynamic_cast<CZephGameState_GS_MENU*>(GetGameState(GS_MENU));
    CZephMenuCursor cursor;

    // The tree is built anew on each call, so the labels come in the language set now and the
    // cheats start from the present values.
    const std::unique_ptr<CZephMenu> mainMenu(new CZephMenu("Hoofdmenu", "", Text(74), 1));
    mainMenu->AddItem(
        new CZephMenuItemSelectable(Text(75), "[Enter] = Verder spelen.", MENU_CONTINUE, 0, true));
    mainMenu->AddItem(
        new CZephMenuItemSelectable(Text(76), "[Enter] = Level opnieuw opstarten.", MENU_RESTART, 0, true));
    mainMenu->AddItem(new CZephMenuItemSelectable(Text(77), "[Enter] = Spel verlaten.", MENU_QUIT, 0, true));
    AddBlank(*mainMenu);
    mainMenu->AddItem(BuildControls());
    mainMenu->AddItem(BuildDisplay());
    mainMenu->AddItem(BuildSound());

    // Only the cheats need the player; without one the menu opens without them.
    CZephPlayerGameProperties* properties = m_CheatsEnabled ? FindPlayerProperties(*this) : nullptr;
    // Fetched once for both the list shown in the cheats menu and ActOnMenuCode, so the chosen
    // index refers to the same names in both places.
    const std::vector<std::string> subLevelNames = ZephGetSubLevelNames();
    if (properties)
        mainMenu->AddItem(BuildCheats(*properties, subLevelNames));

    ZephPlayMenuSound(1);
    // The cast above gives null when the GS_MENU object has another class; this check comes before
    // the first use of the pointer.
    WEXASSERT(mState!=0);
    cursor.SetBackdrop(m_BlackBitmapHandle);
    cursor.SetTitleFont(m_FontMenu2);
    // A slow setting shows its wait text in a frame of the menu state.
    cursor.SetFrameFunction([mState] { mState->Handle(); });
    cursor.PushMenu(mainMenu.get());
    // The cursor and the background must be set before Enter, because the state runs this menu
    // over the picture of the current state, here GS_GAME.
    mState->SetMenuCursor(&cursor);
    mState->SetBackgroundState(GetState(GetCurrentState()));
    mState->Enter();
    // Blocks until the menu state reports that it is finished. The test comes first, so a state
    // already finished after Enter runs no frame.
    while (!mState->DoIsFinished())
    {
        mState->Handle();
        mState->WaitForNextFrame();
    }
    mState->Leave();
    // The cursor is a local object while the state object lives on, so the pointer is cleared
    // before the cursor is destroyed on return.
    mState->SetMenuCursor(nullptr);
    mState->SetBackgroundState(nullptr);

    // A non-null pointer also means that BuildCheats has reset the shared cheats in this call.
    // This step comes before ActOnMenuCode, which may change the sub level and with it the player
    // whose properties these are.
    if (properties)
        ApplyMenuCheats(*properties);
    return ActOnMenuCode(cursor.GetMenuCode(), subLevelNames);
}

void CZephGame::ApplyMenuCheats(CZephPlayerGameProperties& a_Properties)
{
    const SZephMenuCheats& cheats = ZephGetMenuCheats();
    CZephEngine* engine = CZephApplication::Instance()->GetEngine();
    // An unchanged choice causes neither a setting nor a message. The message follows the value
    // read back from the properties: 43 with god mode on, 44 with it off.
    if (cheats.GodModeChanged)
    {
        a_Properties.SetGodMode(cheats.GodMode != 0);
        ZephShowMessage(a_Properties.GetGodMode() ? 43 : 44, "", false);
    }
    if (cheats.FlyThroughWallsChanged)
    {
        // Choosing 1 for flying calls SetCollision(false), and message 41 follows if the engine
        // then reports collision as disabled; choosing 0 enables it and leads to message 42.
        engine->SetCollision(cheats.FlyThroughWalls == 0);
        ZephShowMessage(engine->GetCollisionEnabled() ? 42 : 41, "", false);
    }
}

// The result is true for every code, even when a sub-level change was refused: it tells
// DisplayMenu's caller that the menu was shown, not that the choice succeeded.
bool CZephGame::ActOnMenuCode(int a_MenuCode, const std::vector<std::string>& a_SubLevelNames)
{
    switch (a_MenuCode)
    {
    case MENU_CONTINUE:
        break;
    case MENU_QUIT:
    {
        CWexTraceScope scope(__FILE__, __LINE__);
        FadeOutCurrentState();
        CZephApplication::Instance()->SetQuit(true);
        break;
    }
    case MENU_RESTART:
        // This just stores a request, which the main loop carries out later through
        // ChangeToRequestedSubLevel. The next two cases call ChangeToSubLevel at once, from within
        // the menu call.
        SetNewSubLevelName("restart");
        break;
    case MENU_NEXT_LEVEL:
        ChangeToSubLevel("next");
        break;
    case MENU_GO_TO_LEVEL:
    {
        // at() throws for an index outside the list; a negative index becomes a huge size_t and is
        // caught in the same way.
        const std::string& name = a_SubLevelNames.at(static_cast<size_t>(ZephGetMenuCheats().GoToLevelIndex));
        SubLevelPointer subLevel;
        // Searches level by level and stops at the first one that has a sub level of this name.
        for (int index = 0; index < GetLevelCount() && subLevel.IsNull(); ++index)
            subLevel = GetLevel(index)->FindSubLevelByName(name);
        WEXASSERT(subLevel.IsNotNull());
        // ChangeToSubLevel takes a keyword such as "next" or a world file, not a sub-level name,
        // hence the lookup above.
        ChangeToSubLevel(subLevel->GetWorldFileName());
        break;
    }
    case MENU_GIVE_ALL:
    case MENU_GIVE_ALL_BUT_KEYS:
        // The properties are looked up afresh; without a player the choice has no effect and
        // reports no error.
        if (CZephPlayerGameProperties* properties = FindPlayerProperties(*this))
        {
            if (a_MenuCode == MENU_GIVE_ALL)
                properties->DoGiveAll();
            else
                properties->DoGiveAllButKeys();
        }
        break;
    default:
        WEXASSERT_MSG(false, WexFormat("Unknown menuCode %i", a_MenuCode));
        break;
    }
    return true;
}

// The framework's natives of level scripts: the player, the communicator, the missions,
// on-screen messages and traces. Each tests its arguments, finds what it acts on anew
// and calls one operation; without a sub level or player it does nothing.
#include "ZephScriptNatives.h"

#include "WexFormat.h"
#include "WexSetting.h"
#include "WexSillyParser.h"
#include "WexTrace.h"
#include "ZephApplication.h"
#include "ZephCommunicator.h"
#include "ZephDebugSwitches.h"
#include "ZephFileSystem.h"
#include "ZephGame.h"
#include "ZephMissions.h"
#include "ZephPlayer.h"
#include "ZephPlayerFile.h"
#include "ZephPlayerGameProperties.h"
#include "ZephSubLevel.h"

#include <utility>

namespace
{
// Guards the trace output of DebugMessage and the mission natives. Any nonzero DebugScript value
// turns it on.
bool IsScriptTraced()
{
    return GET_GLOBAL_SETTING_DebugScript().GetInt() != 0;
}

// Any nonzero argument enables the communicator and zero disables it. An empty CWSVnt goes back to
// the script whether or not a player was found.
CWSVnt CommunicatorEnable(const CWSArgs& args)
{
    ZEPH_SCRIPT_ASSERT((args.size() == 1) && (args[0].IsInt()));
    // The counted pointer has to stay in a local variable: ZephScriptPlayer returns a raw pointer,
    // and this reference keeps the sub level alive while the player is used. The other player
    // natives follow the same pattern.
    const CWexRCPointer<CZephSubLevel> subLevel = ZephScriptSubLevel();
    if (CZephPlayer* player = ZephScriptPlayer(subLevel))
        player->GetCommunicator()->SetEnabled(args[0].GetInt() != 0);
    return CWSVnt();
}

CWSVnt CommunicatorSay(const CWSArgs& args)
{
    // The asserted text is spelled as reported.
    // clang-format off
    ZEPH_SCRIPT_ASSERT((args.size()==3) && (args[0].IsStr()) && (args[1].IsStr()) && (args[2].IsInt()));
    // clang-format on
    const CWexRCPointer<CZephSubLevel> subLevel = ZephScriptSubLevel();
    if (CZephPlayer* player = ZephScriptPlayer(subLevel))
    {
        CZephCommunicator* communicator = player->GetCommunicator();
        // The message is handed over before the request to open, so the communicator already has
        // something to say when it is asked to open.
        communicator->Say(args[0].GetStr(), args[1].GetStr(), args[2].GetInt());
        communicator->RequestOpen();
    }
    return CWSVnt();
}

// Needs no sub level or player, since the message goes to the game itself. The text passes through
// WexTokenValue first, whereas CommunicatorSay hands its strings on as they are.
CWSVnt Say(const CWSArgs& args)
{
    // The asserted text is spelled as reported.
    // clang-format off
    ZEPH_SCRIPT_ASSERT((args.size()==1) && (args[0].IsStr()));
    // clang-format on
    ZephScriptGame().DisplayMessage(WexTokenValue(args[0].GetStr()), false);
    return CWSVnt();
}

// Checks its argument even when tracing is off, so a wrong call fails in either mode. The text is
// passed as an argument of "%s", so percent signs in a script's message are not read as format
// codes.
CWSVnt DebugMessage(const CWSArgs& args)
{
    // The asserted text is spelled as reported.
    // clang-format off
    ZEPH_SCRIPT_ASSERT((args.size()==1) && (args[0].IsStr()));
    // clang-format on
    if (IsScriptTraced())
        WexTrace("%s", args[0].GetStr().c_str());
    return CWSVnt();
}

CWSVnt PlayerVisible(const CWSArgs& args)
{
    ZEPH_SCRIPT_ASSERT((args.size() == 1) && (args[0].IsInt()));
    const CWexRCPointer<CZephSubLevel> subLevel = ZephScriptSubLevel();
    if (CZephPlayer* player = ZephScriptPlayer(subLevel))
        player->SetVisible(args[0].GetInt() != 0);
    return CWSVnt();
}

// Loads a numbered series of bitmaps under one portrait name, counting from 1. The name "Bob" with
// 3 frames gives PortraitBob0001.bmp to PortraitBob0003.bmp, while a frame count of zero or less
// loads nothing. It uses the static communicator lookup and so needs no player.
CWSVnt LoadCommPortrait(const CWSArgs& args)
{
    ZEPH_SCRIPT_ASSERT((args.size() == 2) && (args[0].IsStr()) && (args[1].IsInt()));
    const std::string name = args[0].GetStr();
    const int frames = args[1].GetInt();
    for (int frame = 1; frame <= frames; ++frame)
    {
        const std::string fileName = WexFormat("Portrait%s%04d.bmp", name.c_str(), frame);
        // The name part comes from the script and may hold a path, so the finished file name is
        // tested before loading. All frames share that part; stopping at the first refusal gives
        // one warning instead of one for each frame.
        if (!ZephScriptFileNameIsBare("LoadCommPortrait", fileName))
            break;
        CZephCommunicator::GetCommunicator()->LoadPortrait(name, fileName);
    }
    return CWSVnt();
}

// Preloads the sounds of an inclusive range of numbers: 5 and 7 load three sounds, 5 and 5 load
// one. A reversed range such as 7 and 5 gives a warning and loads nothing.
CWSVnt LoadCommSounds(const CWSArgs& args)
{
    ZEPH_SCRIPT_ASSERT((args.size() == 2) && (args[0].IsInt()) && (args[1].IsInt()));
    const int first = args[0].GetInt();
    const int last = args[1].GetInt();
    if (first > last)
    {
        CZephApplication::ReportWarning(WexFormat(
            "Script::LoadCommSounds : No sounds loaded since first argument (%d) is larger then second (%d).",
            first, last));
        return CWSVnt();
    }
    CZephCommunicator* communicator = CZephCommunicator::GetCommunicator();
    for (int number = first; number <= last; ++number)
        communicator->PreloadSound(CZephCommunicator::GetSoundName(number));
    return CWSVnt();
}

// The second argument counts as true only above zero, so a negative number means false here,
// unlike in CommunicatorEnable. The fourth must arrive as a double and is narrowed to float.
CWSVnt SetCommPortraitAnim(const CWSArgs& args)
{
    ZEPH_SCRIPT_ASSERT((args.size() == 4) && (args[0].IsStr()) && (args[1].IsInt()) && (args[2].IsInt()) &&
                       (args[3].IsDbl()));
    CZephCommunicator::GetCommunicator()->SetPortraitAnimation(
        args[0].GetStr(), args[1].GetInt() > 0, args[2].GetInt(), static_cast<float>(args[3].GetDbl()));
    return CWSVnt();
}

// Sends the player through its own OnDestroy with two null arguments; the object is not deleted
// here.
CWSVnt KillPlayer(const CWSArgs& args)
{
    ZEPH_SCRIPT_ASSERT(args.size() == 0);
    const CWexRCPointer<CZephSubLevel> subLevel = ZephScriptSubLevel();
    if (CZephPlayer* player = ZephScriptPlayer(subLevel))
        player->OnDestroy(nullptr, nullptr);
    return CWSVnt();
}

// Builds the setting anew on each call from the player's ini file, with 0 as the default. The
// arguments are ignored, so any number of them is accepted.
CWSVnt GetGameType(const CWSArgs& /*args*/)
{
    return CWSVnt(
        static_cast<int32_t>(CWexSetting("GameType", "General", 0, ZephGetPlayerIniFileName()).GetInt()));
}

CWSVnt AddMission(const CWSArgs& args)
{
    ZEPH_SCRIPT_ASSERT((args.size() == 4) && (args[0].IsInt()) && (args[1].IsStr()) && (args[2].IsStr()) &&
                       (args[3].IsInt()));
    const int id = args[0].GetInt();
    const std::string message = args[1].GetStr();
    const std::string portrait = args[2].GetStr();
    const int sound = args[3].GetInt();
    if (IsScriptTraced())
        WexTrace("!!!!! AddMission( %d, %s, %s, %d )", id, message.c_str(), portrait.c_str(), sound);
    // The id given here is what the script later passes to CompleteMission and ShowMission. The
    // trace above comes first, so the log shows the call even if this step fails.
    CZephMissions::GetMissions()->AddMessage(id, message, portrait, sound);
    return CWSVnt();
}

CWSVnt CompleteMission(const CWSArgs& args)
{
    ZEPH_SCRIPT_ASSERT((args.size() == 1) && (args[0].IsInt()));
    if (IsScriptTraced())
        WexTrace("!!!!! CompleteMission( %d )", args[0].GetInt());
    CZephMissions::GetMissions()->Complete(args[0].GetInt());
    return CWSVnt();
}

CWSVnt ShowMission(const CWSArgs& args)
{
    ZEPH_SCRIPT_ASSERT((args.size() == 1) && (args[0].IsInt()));
    if (IsScriptTraced())
        WexTrace("!!!!! ShowMission( %d )", args[0].GetInt());
    // The missions receive the communicator by reference to show the message through it, so the
    // lookup must not return null. ShowMissions relies on the same.
    CZephMissions::GetMissions()->Show(*CZephCommunicator::GetCommunicator(), args[0].GetInt());
    return CWSVnt();
}

CWSVnt ShowMissions(const CWSArgs& args)
{
    ZEPH_SCRIPT_ASSERT(args.size() == 0);
    if (IsScriptTraced())
        WexTrace("!!!!! ShowMissions()");
    CZephMissions::GetMissions()->ShowAll(*CZephCommunicator::GetCommunicator());
    return CWSVnt();
}

// Returns 1 or 0 to the script. Without a sub level or player the answer is 0, which a script
// cannot tell apart from a player who lacks the item.
CWSVnt PlayerHasKeyItem(const CWSArgs& args)
{
    ZEPH_SCRIPT_ASSERT((args.size() == 1) && (args[0].IsStr()));
    const CWexRCPointer<CZephSubLevel> subLevel = ZephScriptSubLevel();
    const CZephPlayer* player = ZephScriptPlayer(subLevel);
    const bool has = player && player->GetGameProperties()->HasKeyItem(args[0].GetStr());
    return CWSVnt(static_cast<int32_t>(has ? 1 : 0));
}

CWSVnt GivePlayerKeyItem(const CWSArgs& args)
{
    ZEPH_SCRIPT_ASSERT((args.size() == 1) && (args[0].IsStr()));
    const CWexRCPointer<CZephSubLevel> subLevel = ZephScriptSubLevel();
    if (CZephPlayer* player = ZephScriptPlayer(subLevel))
        player->GetGameProperties()->GiveKeyItem(args[0].GetStr());
    return CWSVnt();
}

CWSVnt EnableWeapons(const CWSArgs& args)
{
    ZEPH_SCRIPT_ASSERT((args.size() == 1) && (args[0].IsInt()));
    const CWexRCPointer<CZephSubLevel> subLevel = ZephScriptSubLevel();
    if (CZephPlayer* player = ZephScriptPlayer(subLevel))
        player->GetGameProperties()->EnableWeapons(args[0].GetInt() != 0);
    return CWSVnt();
}

// Takes no notice of its arguments, so a call with extra ones passes, unlike KillPlayer, which
// asserts that there are none.
CWSVnt LooseAllWeapons(const CWSArgs& /*args*/)
{
    const CWexRCPointer<CZephSubLevel> subLevel = ZephScriptSubLevel();
    if (CZephPlayer* player = ZephScriptPlayer(subLevel))
        player->GetGameProperties()->LooseAllWeapons();
    return CWSVnt();
}

// Pairs script names with functions. These 18 names also stand in ZEPH_SCRIPT_NATIVES, and the
// remaining 14 of its 32 are left to the game. A new framework native needs an entry in both
// places, spelled alike, or the lookup by name will not find it.
constexpr std::pair<const char*, CWSFunctionPtr> MODULE_FrameworkNatives[] = {
    {"CommunicatorEnable", &CommunicatorEnable},
    {"CommunicatorSay", &CommunicatorSay},
    {"Say", &Say},
    {"DebugMessage", &DebugMessage},
    {"PlayerVisible", &PlayerVisible},
    {"LoadCommPortrait", &LoadCommPortrait},
    {"LoadCommSounds", &LoadCommSounds},
    {"SetCommPortraitAnim", &SetCommPortraitAnim},
    {"KillPlayer", &KillPlayer},
    {"GetGameType", &GetGameType},
    {"AddMission", &AddMission},
    {"CompleteMission", &CompleteMission},
    {"ShowMission", &ShowMission},
    {"ShowMissions", &ShowMissions},
    {"PlayerHasKeyItem", &PlayerHasKeyItem},
    {"GivePlayerKeyItem", &GivePlayerKeyItem},
    {"EnableWeapons", &EnableWeapons},
    {"LooseAllWeapons", &LooseAllWeapons},
};
} // namespace

// Walks the table from the start and compares by content and case, so "say" does not find "Say". A
// null result is a normal answer for a name that the framework does not supply.
CWSFunctionPtr ZephFindFrameworkNative(const std::string& a_Name)
{
    for (const auto& [name, function] : MODULE_FrameworkNatives)
        if (a_Name == name)
            return function;
    return nullptr;
}

// Dereferences the game without a test of its own, so natives that come through here need a game
// to exist.
CZephGame& ZephScriptGame()
{
    return *CZephApplication::Instance()->GetGame();
}

CWexRCPointer<CZephSubLevel> ZephScriptSubLevel()
{
    return ZephScriptGame().GetCurrentSubLevel();
}

CZephPlayer* ZephScriptPlayer(const CWexRCPointer<CZephSubLevel>& a_SubLevel)
{
    if (a_SubLevel.IsNull())
        return nullptr;
    // The cast also yields null when the sub level's player is null or is an object of another
    // class, so callers have just one case to test.
    return dynamic_cast<CZephPlayer*>(a_SubLevel->GetPlayer());
}

// Silent when the name passes; otherwise it warns with the native's name and the refused text. It
// only judges the name, so the caller must skip the load when it returns false.
bool ZephScriptFileNameIsBare(const char* a_Native, const std::string& a_FileName)
{
    if (ZephIsBareFileName(a_FileName))
        return true;
    CZephApplication::ReportWarning(
        WexFormat("Script::%s : '%s' is no file name of its folder; refused.", a_Native, a_FileName.c_str()));
    return false;
}

// The game's natives: each tests its arguments, finds the hero of the current sub level
// anew and calls one operation; without a sub level or hero it does nothing.
#include "KdScriptNatives.h"

#include "CharAnimActor.h"
#include "KDApplication.h"
#include "KDPlayer.h"
#include "KdPlayerProperties.h"
#include "KdTargetList.h"

#include "WexCompare.h"
#include "WexTrace.h"
#include "ZephEntityList.h"
#include "ZephEntityRecord.h"
#include "ZephScriptNatives.h"
#include "ZephSubLevel.h"

#include <utility>

namespace
{
// The spawn points of the sub levels.
const CEntityName MODULE_EffectEndPoint("EffectEndPoint");

// The record of an "EffectEndPoint" entity as far as the natives read it.
struct SKdEffectEndPointEntity
{
    // The floor point as the level stores it: KdSetSavePoint passes it on unchanged, while
    // KdShowAtSpawnPoint raises it before placing the hero.
    kyVec3d m_Origin;
    // May be null; FindSpawnPoint tests it before comparing.
    const char* m_Name;
};

// The cast gives null for a missing player and for a player of another class alike, so one test in
// the caller covers both. The result is a plain pointer: the caller keeps the sub level's counted
// reference in a local variable for as long as it uses the hero.
CKDPlayer* FindHero(const CWexRCPointer<CZephSubLevel>& a_SubLevel)
{
    return dynamic_cast<CKDPlayer*>(ZephScriptPlayer(a_SubLevel));
}

// The seconds of StartCutScene and StopCutScene: one double, else 0.
float CutSceneTime(const CWSArgs& args)
{
    // The count is tested first, so args[0] is read only when it exists. A single double 1.5 gives
    // 1.5f; no argument, two arguments or one of another type give 0 instead of failing an
    // assertion.
    return args.size() == 1 && args[0].IsDbl() ? static_cast<float>(args[0].GetDbl()) : 0.0f;
}

// The first spawn point of that name, without regard to case; null when none has it.
const SKdEffectEndPointEntity* FindSpawnPoint(CZephSubLevel& a_SubLevel, const std::string& a_Name)
{
    const int count = a_SubLevel.GetEntityCount(MODULE_EffectEndPoint);
    // Lowest index first: of several spawn points with the same name the later ones are not
    // reached. A count of 0 falls through to null.
    for (int index = 0; index < count; ++index)
    {
        const auto* entity =
            ZephGetEntityRecord<SKdEffectEndPointEntity>(a_SubLevel, MODULE_EffectEndPoint, index);
        // An entity without a record or without a name is passed over rather than ending the
        // search.
        if (entity && entity->m_Name && WexCompareNoCase(entity->m_Name, a_Name) == CR_EQUAL)
            return entity;
    }
    return nullptr;
}

CWSVnt StartCutScene(const CWSArgs& args)
{
    // The local reference stays until the native returns, so the hero is used while the sub level
    // is still held.
    const CWexRCPointer<CZephSubLevel> subLevel = ZephScriptSubLevel();
    if (CKDPlayer* hero = FindHero(subLevel))
        hero->GetCutScene().Start(CutSceneTime(args));
    return CWSVnt();
}

CWSVnt StopCutScene(const CWSArgs& args)
{
    const CWexRCPointer<CZephSubLevel> subLevel = ZephScriptSubLevel();
    if (CKDPlayer* hero = FindHero(subLevel))
        hero->GetCutScene().Stop(CutSceneTime(args));
    return CWSVnt();
}

// The script names the line without its extension. Wrong arguments meet the assertion; a name that
// is not a bare file name ends the call before the hero is looked up.
CWSVnt CutSceneSay(const CWSArgs& args)
{
    ZEPH_SCRIPT_ASSERT((args.size() == 1) && (args[0].IsStr()));
    const std::string line = args[0].GetStr();
    // ".wav" is added for this check alone: for "intro" the name tested is "intro.wav", but Say
    // receives "intro".
    if (!ZephScriptFileNameIsBare("CutSceneSay", line + ".wav"))
        return CWSVnt();
    const CWexRCPointer<CZephSubLevel> subLevel = ZephScriptSubLevel();
    if (CKDPlayer* hero = FindHero(subLevel))
        hero->GetCutScene().Say(line);
    return CWSVnt();
}

CWSVnt KdHide(const CWSArgs& /*args*/)
{
    const CWexRCPointer<CZephSubLevel> subLevel = ZephScriptSubLevel();
    if (CKDPlayer* hero = FindHero(subLevel))
        hero->GetActor()->Hide(true);
    return CWSVnt();
}

CWSVnt KdShow(const CWSArgs& /*args*/)
{
    const CWexRCPointer<CZephSubLevel> subLevel = ZephScriptSubLevel();
    if (CKDPlayer* hero = FindHero(subLevel))
        hero->GetActor()->Show();
    return CWSVnt();
}

// Takes a spawn point's name and a whole-number angle. A name that no spawn point has leaves the
// hero as he was, hidden or not, because Show is called only once the point is found.
CWSVnt KdShowAtSpawnPoint(const CWSArgs& args)
{
    try
    {
        // Inside the try block, so that an exception raised by the check itself is traced as well.
        ZEPH_SCRIPT_ASSERT((args.size() == 2) && (args[0].IsStr()) && (args[1].IsInt()));
        const std::string name = args[0].GetStr();
        const int angle = args[1].GetInt();
        const CWexRCPointer<CZephSubLevel> subLevel = ZephScriptSubLevel();
        CKDPlayer* hero = FindHero(subLevel);
        if (!hero)
            return CWSVnt();
        // The sub level can be dereferenced here because a hero was found in it; the test above
        // has to stay in front.
        if (const SKdEffectEndPointEntity* spawn = FindSpawnPoint(*subLevel, name))
        {
            // A spawn point is a floor point, as the save point taken from it: the eye
            // goes above it, as at a respawn there.
            hero->GetActor()->Show();
            hero->PlaceAt(CZephPlayer::GetRaisedPosition(spawn->m_Origin), static_cast<float>(angle));
        }
    }
    catch (...)
    {
        WexTrace("Catch Exception WSKdShowAtSpawnPoint");
        // The handler only adds the trace; the same exception goes on to the caller.
        throw;
    }
    return CWSVnt();
}

CWSVnt KdSetSavePoint(const CWSArgs& args)
{
    // Declared outside the try block so that the handler can print them. They are still empty and
    // 0 when the argument check is what failed.
    std::string name;
    int angle = 0;
    try
    {
        ZEPH_SCRIPT_ASSERT((args.size() == 2) && (args[0].IsStr()) && (args[1].IsInt()));
        name = args[0].GetStr();
        angle = args[1].GetInt();
        const CWexRCPointer<CZephSubLevel> subLevel = ZephScriptSubLevel();
        CKDPlayer* hero = FindHero(subLevel);
        if (!hero)
            return CWSVnt();
        const SKdEffectEndPointEntity* spawn = FindSpawnPoint(*subLevel, name);
        // Null when the hero carries properties of another class, which have no save point to set.
        auto* properties = dynamic_cast<CKdPlayerProperties*>(hero->GetGameProperties());
        // Both are needed: with an unknown spawn point name the earlier save point stays in force.
        if (spawn && properties)
            properties->SetSavePoint(spawn->m_Origin, static_cast<float>(angle));
    }
    catch (...)
    {
        WexTrace("Catch Exception at SavePoint! [%s][%s][%d]", MODULE_EffectEndPoint.GetName().c_str(),
                 name.c_str(), angle);
        throw;
    }
    return CWSVnt();
}

// Asks the sub level for its player directly instead of going through FindHero; a player of
// another class is still ignored by the cast.
CWSVnt KdHintMotion(const CWSArgs& args)
{
    ZEPH_SCRIPT_ASSERT((args.size() == 1) && (args[0].IsInt()));
    const CWexRCPointer<CZephSubLevel> subLevel = ZephScriptSubLevel();
    // The one native that requires a current sub level.
    if (auto* hero = dynamic_cast<CKDPlayer*>(subLevel->GetPlayer()))
        hero->SetHintMotion(args[0].GetInt());
    return CWSVnt();
}

// Unlike CutSceneSay this takes the complete file name, extension included. It plays through the
// hero's sound wrapper, whose load first stops the sound it still holds.
CWSVnt PlayWavSound(const CWSArgs& args)
{
    ZEPH_SCRIPT_ASSERT((args.size() == 1) && (args[0].IsStr()));
    const std::string fileName = args[0].GetStr();
    if (!ZephScriptFileNameIsBare("PlayWavSound", fileName))
        return CWSVnt();
    const CWexRCPointer<CZephSubLevel> subLevel = ZephScriptSubLevel();
    if (CKDPlayer* hero = FindHero(subLevel))
        hero->GetSoundWrapper().LoadAndPlay(fileName);
    return CWSVnt();
}

// Answers the script with 1 or 0; a missing hero counts as 0.
CWSVnt KdHasAllPotions(const CWSArgs& args)
{
    ZEPH_SCRIPT_ASSERT((args.size() == 1) && (args[0].IsInt()));
    const CWexRCPointer<CZephSubLevel> subLevel = ZephScriptSubLevel();
    const CKDPlayer* hero = FindHero(subLevel);
    // The hero is tested before the call, so a null pointer is not followed.
    return CWSVnt(static_cast<int32_t>(hero && hero->HasPotionsForSkill(args[0].GetInt()) ? 1 : 0));
}

// The result is 0 with or without a hero, so a script cannot tell from it whether the skill was
// enabled.
CWSVnt KdEnableSkill(const CWSArgs& args)
{
    ZEPH_SCRIPT_ASSERT((args.size() == 1) && (args[0].IsInt()));
    const CWexRCPointer<CZephSubLevel> subLevel = ZephScriptSubLevel();
    if (CKDPlayer* hero = FindHero(subLevel))
    {
        hero->EnableSkill(args[0].GetInt());
        // Uses the same wrapper as PlayWavSound, so a sample that is still playing there is cut
        // off by this one.
        hero->GetSoundWrapper().LoadAndPlay("harp1.wav");
    }
    return CWSVnt(static_cast<int32_t>(0));
}

// The game's own application with its game; a bad cast for any other application.
CKdTargetList& GameTargetList()
{
    // The results of this line and the next are dropped. The cast to a reference is made for its
    // check: it throws std::bad_cast before the target list is touched.
    static_cast<void>(dynamic_cast<CKDApplication&>(*CZephApplication::Instance()));
    static_cast<void>(CKDApplication::GetKDGame());
    return CKdTargetList::Instance();
}

// Works on the target list alone, so neither a sub level nor a hero is looked up and arguments are
// ignored.
CWSVnt FreezeEnemies(const CWSArgs& /*args*/)
{
    GameTargetList().FreezeEnemies();
    return CWSVnt();
}

CWSVnt UnFreezeEnemies(const CWSArgs& /*args*/)
{
    GameTargetList().UnFreezeEnemies();
    return CWSVnt();
}

// Works with the framework's player class, so the player need not be the game's hero; what decides
// is the class of its properties.
CWSVnt RespawnPlayer(const CWSArgs& args)
{
    ZEPH_SCRIPT_ASSERT((args.size() == 1) && (args[0].IsStr()));
    const CWexRCPointer<CZephSubLevel> subLevel = ZephScriptSubLevel();
    CZephPlayer* player = ZephScriptPlayer(subLevel);
    if (!player)
        return CWSVnt();
    // Only the game's properties know a save point; others leave the player as it is.
    if (const auto* properties = dynamic_cast<const CKdPlayerProperties*>(player->GetGameProperties()))
        player->DoKill(properties->GetSavePointPosition(), properties->GetSavePointAngle());
    return CWSVnt();
}

// Script names and their functions. A native is reachable from scripts through KdFindScriptNative
// only when it has a row here; the first row with a matching name wins.
constexpr std::pair<const char*, CWSFunctionPtr> MODULE_GameNatives[] = {
    {"StartCutScene", &StartCutScene},
    {"StopCutScene", &StopCutScene},
    {"CutSceneSay", &CutSceneSay},
    {"KdHide", &KdHide},
    {"KdShow", &KdShow},
    {"KdShowAtSpawnPoint", &KdShowAtSpawnPoint},
    {"KdSetSavePoint", &KdSetSavePoint},
    {"KdHintMotion", &KdHintMotion},
    {"PlayWavSound", &PlayWavSound},
    {"KdHasAllPotions", &KdHasAllPotions},
    {"KdEnableSkill", &KdEnableSkill},
    {"FreezeEnemies", &FreezeEnemies},
    {"UnFreezeEnemies", &UnFreezeEnemies},
    {"RespawnPlayer", &RespawnPlayer},
};
} // namespace

// Goes through the table row by row and compares exactly: "KdHide" is found, "kdhide" is not,
// although spawn point names ignore case.
CWSFunctionPtr KdFindScriptNative(const std::string& a_Name)
{
    for (const auto& [name, function] : MODULE_GameNatives)
        if (a_Name == name)
            return function;
    return nullptr;
}

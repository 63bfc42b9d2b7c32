#pragma once
// Fixture of the tests of actors: the engine wrapper started on the built Glide driver of
// the headless host (its actor-definition manager, sound system and camera), actor files
// with their settings in the game's actors folder, and the box room of the world writers
// (walls at -128 and 128 on X and Y, floor at Z 0, ceiling at 128, the lift block about
// the origin; the wall at Y -128 is the actors' floor) entered by a sub level in the
// engine. Skips its tests when the driver is not built.

#include "ZephEngineTest.h"

#include "ActorFiles.h"
#include "ZephActor.h"
#include "ZephSubLevel.h"

#include "WorldFiles.h"

#include <string>
#include <vector>

class CZephActorWorldTest : public zeph_engine_test::CZephEngineTest
{
protected:
    // The sample figure (bones "Hips", "Chest", "Head"; motions "Bend" and "Nod", 0 to 1 s)
    // as "Figure.act" without a settings file.
    void SetUp() override;
    // Leaves the room (which deletes its actors) before the engine goes.
    void TearDown() override;

    void WriteActor(const std::string& a_FileName, const std::string& a_Bytes) const;
    // The settings file of an actor name ("Figure" for "Figure.act").
    void WriteSettings(const std::string& a_Name, const std::string& a_Ini) const;

    // Enters the box room with a sun at a_SunOrigin of light 2, colour (100, 50, 25),
    // reaching everywhere, when asked.
    void EnterRoom(bool a_WithSun = false, const kyVec3d& a_SunOrigin = {0.0f, 100.0f, 64.0f});
    // Enters the box room with these entities (declarations included).
    void EnterRoomWith(const std::vector<worldfiles::Entity>& a_Entities);
    // An actor of the actor file, owned by the test until it is added to the room.
    CZephActor* NewActor(const std::string& a_Name, const std::string& a_ActorFileName = "Figure.act");
    // Added to the room at the position, which owns it from then on.
    CZephActor* AddActor(CZephActor* a_Actor, const kyVec3d& a_Position);

    // The messages that game objects reported since the last call, without the object's
    // name and class around them.
    std::vector<std::string> TakeReportedErrors();
    std::string ErrorLog() const;
    // Switches a debug switch of section "Debug" on.
    static void SwitchOn(CWexSetting& a_Switch) { a_Switch.SetValue("1"); }

    CWexRCPointer<CZephSubLevel> m_SubLevel;
    // Set in a derived fixture's constructor: the sound module goes into the game folder
    // before the engine starts, so that the engine's sound system plays.
    bool m_WithSoundModule = false;

private:
    size_t m_ErrorLogRead = 0;
};

#pragma once
// Fixture of the actor tests: the framework's fixture with actor files written into the
// game's actors folder, and the actor modules' own state reset around every test.

#include "ZephTest.h"

#include "ActorFiles.h"
#include "ZephActorSettings.h"
#include "ZephLoadUpdater.h"

#include <string>

namespace zeph_actor_test
{
// The sample figure (three bones, the motions "Bend" and "Nod", each 0 to 1 s).
inline std::string SampleActorFile()
{
    return actorfiles::WriteActor(actorfiles::SampleActor());
}

class CZephActorTest : public CZephTest
{
protected:
    void SetUp() override
    {
        CZephTest::SetUp();
        ResetActorModules();
    }

    void TearDown() override
    {
        ResetActorModules();
        CZephTest::TearDown();
    }

    static void ResetActorModules()
    {
        CZephActorSettings::ResetForTests();
        CZephLoadSteps::ResetForTests();
    }

    void WriteActor(const std::string& a_Name, const std::string& a_Bytes = SampleActorFile()) const
    {
        m_Game.WriteFile("Actors/" + a_Name, a_Bytes);
    }

    std::string ErrorLog() const { return m_Game.ReadFile("ZephError01.log").value_or(""); }
};
} // namespace zeph_actor_test

#pragma once
// Helpers for the actor tests: definitions read from actor files made by the actor
// writer, and handles that release themselves.

#include "ActorFiles.h"

#include "Actor/kyActor.h"
#include "Actor/kyPuppet.h"
#include "Engine/kyErrorLog.h"
#include "Engine/kyVFile.h"
#include "World/kyTrace.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

namespace actor_fixtures
{
constexpr float TOLERANCE = 1e-4f;

struct DefDeleter
{
    void operator()(kyActor_Def* a_Def) const { kyActor_DefDestroy(&a_Def); }
};
using Def = std::unique_ptr<kyActor_Def, DefDeleter>;

struct ActorDeleter
{
    void operator()(kyActor* a_Actor) const { kyActor_Destroy(&a_Actor); }
};
using Actor = std::unique_ptr<kyActor, ActorDeleter>;

// The definition read from an actor file's bytes, or null.
inline Def ReadDef(std::string a_Bytes)
{
    kyVFileMemoryBlock block = {a_Bytes.data(), static_cast<int32_t>(a_Bytes.size())};
    kyVFile* file = kyVFile_OpenSystem(nullptr, KYFS_MEMORY, nullptr, &block, KYFS_READONLY);
    Def def(kyActor_DefCreateFromFile(file));
    kyVFile_Close(file);
    return def;
}

inline Def SampleDef()
{
    return ReadDef(actorfiles::WriteActor(actorfiles::SampleActor()));
}

inline kyXForm3d Placed(kyVec3d a_Translation, float a_AngleZ = 0)
{
    kyXForm3d xform;
    kyXForm3d_SetZRotation(&xform, a_AngleZ);
    xform.Translation = a_Translation;
    return xform;
}

inline void ExpectNear(const kyVec3d& a_Actual, const kyVec3d& a_Expected, const std::string& a_What = "")
{
    EXPECT_NEAR(a_Actual.X, a_Expected.X, TOLERANCE) << a_What;
    EXPECT_NEAR(a_Actual.Y, a_Expected.Y, TOLERANCE) << a_What;
    EXPECT_NEAR(a_Actual.Z, a_Expected.Z, TOLERANCE) << a_What;
}

inline void ExpectBox(const kyExtBox& a_Actual, const kyExtBox& a_Expected, const std::string& a_What = "")
{
    ExpectNear(a_Actual.Min, a_Expected.Min, a_What + " min");
    ExpectNear(a_Actual.Max, a_Expected.Max, a_What + " max");
}

// The text of the newest engine error, or "" when there is none.
inline std::string LastError()
{
    const int count = kyErrorLog_GetCount();
    return count > 0 ? kyErrorLog_GetEntry(count - 1) : "";
}

// Every test starts with an empty engine error log and no puppet state.
class ActorTest : public testing::Test
{
protected:
    void SetUp() override
    {
        kyErrorLog_Reset();
        kyTrace_Reset();
    }
    void TearDown() override { kyPuppet_ResetGlobals(); }
};
} // namespace actor_fixtures

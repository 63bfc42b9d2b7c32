// Beams: the values of their types and the checked entity values, where they run in the
// room, their wobbling texture, the quad they draw, and the trip bomb whose destruction
// removes its beam.
#include "ZephEffectTest.h"

#include "ActorFiles.h"
#include "ZephEffectBeam.h"
#include "ZephEffectsTest.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{
// Gives each test the files a beam may load, a record to vary and the room to run it in. A test
// calls EnterRoom() first, then changes a copy from Entity() and passes it to AddBeam().
class ZephBeamTest : public CZephEffectTest
{
protected:
    void SetUp() override
    {
        CZephEffectTest::SetUp();
        WriteBitmaps({"beam"}, true);
        // Both actor files have the same sample content; they have to exist before a beam of type
        // 1 or 2 creates its actor.
        WriteActor("trip_bomb.act", actorfiles::WriteActor(actorfiles::SampleActor()));
        WriteActor("trip_detect.act", actorfiles::WriteActor(actorfiles::SampleActor()));
        // A trip bomb's explosion.
        ZephWriteEffectBitmaps(m_Game);
    }

    // A type 0 beam from (64, 0, 64) to m_End, (64, 0, -64) unless a test moves it.
    SZephEffectBeamEntity Entity() const
    {
        // Fields not set below are zero, which means type 0 and no sticking to a wall.
        SZephEffectBeamEntity entity{};
        entity.m_Name = "Laser";
        entity.m_Group = "Lasers";
        entity.m_Start = {64.0f, 0.0f, 64.0f};
        // Points at the fixture's member, so the pointer stays valid in each copy of the record
        // for as long as the test runs.
        entity.m_End = &m_End;
        entity.m_Enabled = 1;
        // The fourth component is not used as the alpha: the beam is expected to take 100 from
        // m_ColorAlpha.
        entity.m_Color = {10.0f, 20.0f, 30.0f, 0.0f};
        entity.m_ColorAlpha = 100;
        entity.m_Width = 6.0f;
        entity.m_DamagePerSecond = 7.0f;
        entity.m_TriggerDelay = 0.5f;
        return entity;
    }

    // Copies the record into the fixture first, because creation takes a pointer and corrects bad
    // values in place. Tests read the corrections from m_Entity, which holds those of the latest
    // beam only.
    CZephEffectBeam* AddBeam(const SZephEffectBeamEntity& a_Entity)
    {
        m_Entity = a_Entity;
        auto* beam = static_cast<CZephEffectBeam*>(CZephEffectBeam::CreateFromEntity(&m_Entity));
        m_SubLevel->AddGameObject(beam);
        return beam;
    }

    // The reports without the sound system's, which the headless room has not.
    std::vector<std::string> Reports()
    {
        // Takes the reports as it filters them, so each call returns what has come in since the
        // last one.
        std::vector<std::string> reports;
        for (const std::string& report : TakeReportedErrors())
            if (report != "Soundsystem not available")
                reports.push_back(report);
        return reports;
    }

    kyVec3d m_End{64.0f, 0.0f, -64.0f};
    SZephEffectBeamEntity m_Entity{};
};

// Puts the colour into a vector, which lets one EXPECT_EQ compare all four channels and print them
// when they differ.
std::vector<float> Values(const kyRGBA& a_Color)
{
    return {a_Color.R, a_Color.G, a_Color.B, a_Color.A};
}
} // namespace

TEST_F(ZephBeamTest, EachTypeHasItsValuesAndTypeZeroChecksTheEntitys)
{
    EnterRoom();
    struct Case
    {
        int m_Type;
        std::vector<float> m_Color;
        float m_Width;
        float m_Damage;
        int m_Delay;
        const char* m_Sound;
    };
    // Only type 0 takes its values from the record. The others ignore it: the record's delay of
    // 0.5 s gives 500 ms for type 0, but types 1 and 2 have 1000 and type 3 has 0.
    const Case cases[] = {
        {0, {10.0f, 20.0f, 30.0f, 100.0f}, 6.0f, 7.0f, 500, ""},
        {1, {255.0f, 0.0f, 0.0f, 63.0f}, 2.0f, 0.0f, 1000, "pickupweaponpart.wav"},
        {2, {0.0f, 255.0f, 255.0f, 63.0f}, 2.0f, 0.0f, 1000, "pickupweaponpart.wav"},
        {3, {0.0f, 255.0f, 0.0f, 91.0f}, 4.0f, 100000000.0f, 0, "Spark5.wav"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.m_Type);
        SZephEffectBeamEntity entity = Entity();
        entity.m_Type = c.m_Type;
        const CZephEffectBeam* beam = AddBeam(entity);
        EXPECT_EQ(Values(beam->GetColor()), c.m_Color);
        EXPECT_EQ(beam->GetWidth(), c.m_Width);
        EXPECT_EQ(beam->GetDamagePerSecond(), c.m_Damage);
        EXPECT_EQ(beam->GetTriggerDelay(), c.m_Delay);
        EXPECT_EQ(beam->GetActorName().empty(), c.m_Type != 1 && c.m_Type != 2) << "trip bombs and detectors";
        EXPECT_EQ(beam->GetFirstSound(), c.m_Sound);
        EXPECT_TRUE(Reports().empty());
    }

    // Each bad value is replaced in the beam and in the record.
    using Beam = const CZephEffectBeam&;
    using Record = const SZephEffectBeamEntity&;
    // Holds one way to spoil a good record, the field named in the report, and the check of beam
    // and record. The lambdas capture nothing, so they convert to plain function pointers.
    struct BadCase
    {
        void (*m_Spoil)(SZephEffectBeamEntity&);
        const char* m_Report;
        void (*m_Check)(Beam, Record);
    };
    const BadCase bad[] = {
        {[](SZephEffectBeamEntity& e) { e.m_Type = 7; }, "Type",
         [](Beam b, Record r)
         {
             EXPECT_EQ(b.GetType(), 0);
             EXPECT_EQ(r.m_Type, 0);
         }},
        {[](SZephEffectBeamEntity& e) { e.m_ColorAlpha = 300; }, "ColorAlpha",
         [](Beam b, Record r)
         {
             EXPECT_EQ(b.GetColor().A, 255.0f);
             EXPECT_EQ(r.m_ColorAlpha, 255);
         }},
        {[](SZephEffectBeamEntity& e) { e.m_ColorAlpha = -3; }, "ColorAlpha",
         [](Beam b, Record r)
         {
             EXPECT_EQ(b.GetColor().A, 0.0f);
             EXPECT_EQ(r.m_ColorAlpha, 0);
         }},
        {[](SZephEffectBeamEntity& e) { e.m_Width = 0.0f; }, "Width",
         [](Beam b, Record r)
         {
             EXPECT_EQ(b.GetWidth(), 1.0f);
             EXPECT_EQ(r.m_Width, 1.0f);
         }},
        {[](SZephEffectBeamEntity& e) { e.m_DamagePerSecond = -1.0f; }, "DamagePerSecond",
         [](Beam b, Record r)
         {
             EXPECT_EQ(b.GetDamagePerSecond(), 10.0f);
             EXPECT_EQ(r.m_DamagePerSecond, 10.0f);
         }},
        {[](SZephEffectBeamEntity& e) { e.m_TriggerDelay = -1.0f; }, "TriggerDelay",
         [](Beam b, Record r)
         {
             EXPECT_EQ(b.GetTriggerDelay(), 0);
             EXPECT_EQ(r.m_TriggerDelay, 0.0f);
         }},
        // Delays beyond any game time, which no whole milliseconds can hold.
        {[](SZephEffectBeamEntity& e) { e.m_TriggerDelay = 1e30f; }, "TriggerDelay",
         [](Beam b, Record r)
         {
             // The limit is 1000000 seconds, which as 1000000000 ms still fits a 32-bit int.
             EXPECT_EQ(b.GetTriggerDelay(), 1000000000);
             EXPECT_EQ(r.m_TriggerDelay, 1000000.0f);
         }},
        {[](SZephEffectBeamEntity& e) { e.m_TriggerDelay = std::numeric_limits<float>::infinity(); },
         "TriggerDelay", [](Beam b, Record) { EXPECT_EQ(b.GetTriggerDelay(), 1000000000); }},
        {[](SZephEffectBeamEntity& e) { e.m_TriggerDelay = std::nanf(""); }, "TriggerDelay",
         [](Beam b, Record r)
         {
             // NaN fails every ordinary comparison, so a plain range check could let it through;
             // it is expected to end at 0 like a negative delay.
             EXPECT_EQ(b.GetTriggerDelay(), 0);
             EXPECT_EQ(r.m_TriggerDelay, 0.0f);
         }},
    };
    for (const BadCase& c : bad)
    {
        SCOPED_TRACE(c.m_Report);
        SZephEffectBeamEntity entity = Entity();
        c.m_Spoil(entity);
        // m_Entity is passed by reference and read inside the check, after AddBeam() has run, so
        // the corrected record is seen.
        c.m_Check(*AddBeam(entity), m_Entity);
        // Exactly one report per bad value, and none for the fields that were left good.
        EXPECT_EQ(Reports(),
                  (std::vector<std::string>{std::string("CZephEffectBeam::CZephEffectBeam() : Invalid ") +
                                            c.m_Report + " value"}));
    }
    SZephEffectBeamEntity entity = Entity();
    // That is 1.5 ms, and the fraction is cut off, not rounded up to 2.
    entity.m_TriggerDelay = 0.0015f;
    EXPECT_EQ(AddBeam(entity)->GetTriggerDelay(), 1) << "whole milliseconds";
}

TEST_F(ZephBeamTest, ABeamFindsItsWallsAndItsEndPoint)
{
    EnterRoom();
    // Without an end point and without sticking it runs straight up to the ceiling.
    SZephEffectBeamEntity entity = Entity();
    entity.m_End = nullptr;
    const CZephEffectBeam* up = AddBeam(entity);
    // The start is at Y 0 and the ceiling at 128; X stays where the record put it.
    EXPECT_NEAR(up->GetEnd().Y, 128.0f, 1e-2f);
    EXPECT_EQ(up->GetEnd().X, 64.0f);
    EXPECT_EQ(up->GetDirection().Y, 1.0f);

    // Stuck to the nearest wall, at X 128, it runs along the wall's normal to X -128.
    entity.m_Start = {100.0f, 0.0f, 64.0f};
    // The wall at X 128 is 28 away, nearer than the one at Z 128, which is 64 away. The end point
    // is still null from above, so the wall's normal decides the direction.
    entity.m_StickToWall = 1;
    CZephEffectBeam* across = AddBeam(entity);
    // Sticking moves the start of the beam onto the wall, so its position is no longer the
    // record's X of 100.
    EXPECT_NEAR(across->GetPosition().X, 128.0f, 1e-2f);
    EXPECT_NEAR(across->GetDirection().X, -1.0f, 1e-5f);
    EXPECT_NEAR(across->GetEnd().X, -128.0f, 1e-2f);
    EXPECT_NEAR(across->GetEnd().Z, 64.0f, 1e-2f);
    EXPECT_TRUE(Reports().empty());
}

TEST_F(ZephBeamTest, TheTextureWobblesAndItsPhaseWrapsOnce)
{
    EnterRoom();
    SZephEffectBeamEntity entity = Entity();
    entity.m_Type = 1;
    CZephEffectBeam* beam = AddBeam(entity);
    beam->AnimateTexture(1500);
    // A phase of 500 ms.
    const float f = (std::sin(500.0f * 0.06283186f) + 1.0f) * 0.025f;
    const float g = (std::sin(500.0f * 0.09424778f) + 1.0f) * 0.025f;
    // The two vertices at U 0 use the first shift and the two at U 1 the second, so the ends
    // wobble at different rates. The floats are compared exactly, so the formulas above must keep
    // the beam's own order of operations.
    const auto& v = beam->GetVertices();
    EXPECT_EQ((std::vector<float>{v[0].U, v[0].V, v[1].U, v[1].V, v[2].U, v[2].V, v[3].U, v[3].V}),
              (std::vector<float>{0.0f, f, 0.0f, 1.0f - f, 1.0f, 1.0f - g, 1.0f, g}));
}

TEST_F(ZephBeamTest, TheBandFacesTheCameraAtItsWidth)
{
    EnterRoom();
    // The camera has to stand before the beam is drawn, since the quad is turned toward it.
    PlaceCamera({0.0f, 0.0f, 0.0f});
    CZephEffectBeam* beam = AddBeam(Entity());
    beam->OnRender();
    const std::vector<kyUserPoly> polygons = OneFramePolygons();
    ASSERT_EQ(polygons.size(), 1u);
    const kyUserPoly& quad = polygons[0];
    EXPECT_EQ(quad.NumVerts, 4);
    EXPECT_EQ(quad.Type, KY_USERPOLY_TEXTURED);
    EXPECT_EQ(quad.Flags, KY_USERPOLY_SORTED);
    // Seen from the side (the camera at X 0), the band spreads along Y.
    EXPECT_NEAR(quad.Verts[0].Z, -64.0f, 1e-3f);
    EXPECT_NEAR(quad.Verts[2].Z, 64.0f, 1e-3f);
    // The beam runs along Z and is seen along X, so its whole width of 6 shows as a difference in
    // Y.
    EXPECT_NEAR(std::abs(quad.Verts[0].Y - quad.Verts[1].Y), 6.0f, 1e-3f);
    EXPECT_NEAR(quad.Verts[0].X, 64.0f, 1e-3f);
    EXPECT_EQ(quad.Verts[0].A, 100.0f);
}

TEST_F(ZephBeamTest, DestroyingTheTripBombRemovesItsBeamEvenWhenTheBeamIsGone)
{
    EnterRoom();
    SZephEffectBeamEntity entity = Entity();
    entity.m_Type = 1;
    CZephEffectBeam* beam = AddBeam(entity);
    // Beam and bomb know each other by name: the beam keeps the actor's name and the actor has the
    // beam's name as its owner.
    auto* bomb = dynamic_cast<CZephActor*>(m_SubLevel->FindGameObject(beam->GetActorName()));
    ASSERT_NE(bomb, nullptr);
    EXPECT_EQ(bomb->GetOwnerName(), beam->GetName());
    EXPECT_EQ(bomb->GetPosition().Z, 64.0f);
    EXPECT_TRUE(bomb->GetDestroyable());
    bomb->OnDestroy(nullptr, nullptr);
    // The beam is switched off and marked for removal but not yet deleted, so the pointer can
    // still be used here.
    EXPECT_TRUE(beam->GetScheduledForDestroy());
    EXPECT_FALSE(beam->GetEnabled());

    // A second bomb whose beam left before it.
    CZephEffectBeam* second = AddBeam(entity);
    auto* orphan = dynamic_cast<CZephActor*>(m_SubLevel->FindGameObject(second->GetActorName()));
    ASSERT_NE(orphan, nullptr);
    // Removing takes the beam out of the sublevel without deleting it, so the test deletes it
    // itself. Deleting it first would leave the sublevel with a dangling pointer.
    m_SubLevel->RemoveGameObject(second);
    delete second;
    // The owner's name no longer leads to an object; the bomb has to accept that and still go
    // through its own destruction.
    orphan->OnDestroy(nullptr, nullptr);
    EXPECT_TRUE(orphan->GetScheduledForDestroy());
}

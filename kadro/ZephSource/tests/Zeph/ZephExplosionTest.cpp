// The standard explosion builds its time line by kind and size; its cells play the bang,
// flip the fireball frames, light the flash, hurt what is near and in sight, throw smoke
// and spark paths and draw the ring.
#include "ZephEffectsTest.h"

#include "WexTraceCapture.h"
#include "Zeph3DSoundCell.h"
#include "Zeph3DSpriteCell.h"
#include "ZephApplication.h"
#include "ZephBitmap.h"
#include "ZephBuiltinNames.h"
#include "ZephCamera.h"
#include "ZephCreateLightCell.h"
#include "ZephDamageCell.h"
#include "ZephDebugSwitches.h"
#include "ZephExplosionA.h"
#include "ZephFileSystem.h"
#include "ZephGame.h"
#include "ZephGlobalSettings.h"
#include "ZephLight.h"
#include "ZephRubbleCell.h"
#include "ZephShockwaveCell.h"
#include "ZephSpark.h"
#include "ZephSparkGeneratorGeneratorCell.h"
#include "ZephSparkGeneratorPath.h"
#include "ZephSpriteParticle.h"

#include "crt/Rand.h"

#include "World/kyWorld.h"

#include <gtest/gtest.h>

namespace
{
// Reach is measured from this point in the damage tests: a camera at {60, 0, 114} is 50 units off
// along Z and one at {60, 0, 180} is 116 off. Moving it changes the damage they expect.
constexpr kyVec3d MODULE_CENTRE{60.0f, 0.0f, 64.0f};

// A filter that refuses everything and counts its clones.
class CMODULE_Refuser : public CZephDamageFilter
{
public:
    // The counter is borrowed and its address is handed on to each clone, so it must still exist
    // whenever the filter or a copy of it is cloned.
    explicit CMODULE_Refuser(int* a_Clones) : m_Clones(a_Clones) {}
    bool CanDamage(CZephGO* /*a_GameObject*/) override { return false; }
    CZephDamageFilter* Clone() const override
    {
        // Clone is const, but the count lives behind the pointer and can still be raised. The
        // result is a new heap object that the caller has to own.
        ++*m_Clones;
        return new CMODULE_Refuser(m_Clones);
    }

private:
    int* m_Clones;
};

// A point that records the damage it takes.
class CMODULE_Target : public CZephGO
{
public:
    explicit CMODULE_Target(const kyVec3d& a_Position) : CZephGO("Target"), m_Position(a_Position) {}
    kyVec3d GetPosition() override { return m_Position; }
    void SetPosition(const kyVec3d& a_Position) override { m_Position = a_Position; }
    // Amounts add up over the calls, so a call that does no harm shows as an unchanged total.
    float m_Damage = 0.0f;
    CZephGO* m_Attacker = nullptr;

protected:
    void DoOnDamage(float a_Amount, CZephGO* a_Attacker, const kyVec3d* /*a_Position*/) override
    {
        m_Damage += a_Amount;
        m_Attacker = a_Attacker;
    }

private:
    kyVec3d m_Position;
};

// An animated sprite whose cells the test adds before it joins the room.
class CMODULE_Stage : public CZephAnimatedSprite
{
public:
    // Sprite and sound cells assert that they run on the object they name, so cells meant for this
    // stage must be built with exactly this name.
    CMODULE_Stage() : CZephAnimatedSprite("Stage") {}

protected:
    // Left empty so that the time line holds just the cells a test adds.
    void DoCreateAnimation() override {}
};

class ZephExplosionTest : public CZephEffectsTest
{
protected:
    // Joins the room at the centre; the animation is built.
    CZephExplosionA* AddExplosion(CZephExplosionA* a_Explosion)
    {
        // Size, kind, filter and extra sounds must be set before this helper is called, because
        // joining the room builds the time line from them. Later changes to those fields would not
        // show in the cells a test reads.
        a_Explosion->SetPosition(MODULE_CENTRE);
        a_Explosion->SetEnabled(true);
        m_SubLevel->AddGameObject(a_Explosion);
        return a_Explosion;
    }
    // Selects by dynamic_cast and keeps the order of the time line, so index 0 is the first cell
    // of that class. Asking for the base class CZephAnimationCell returns the whole time line,
    // which is how ClassNames uses it.
    template <class Cell> std::vector<Cell*> Cells(CZephAnimatedSprite& a_Sprite) const
    {
        std::vector<Cell*> cells;
        for (int i = 0; i < a_Sprite.GetAnimation().GetCellCount(); ++i)
            if (auto* cell = dynamic_cast<Cell*>(a_Sprite.GetAnimation().GetCell(i)))
                cells.push_back(cell);
        return cells;
    }
    std::vector<std::string> ClassNames(CZephAnimatedSprite& a_Sprite) const
    {
        std::vector<std::string> names;
        for (CZephAnimationCell* cell : Cells<CZephAnimationCell>(a_Sprite))
            names.emplace_back(cell->GetClassName());
        return names;
    }
    // The level is a global setting that the explosion reads while it is being built, so it has to
    // be set before AddExplosion.
    static void SetEffects(int a_Level)
    {
        GET_GLOBAL_SETTING_DisplayEffects().SetValue(std::to_string(a_Level));
    }
    // The player camera far out of reach, unless a test moves it.
    void SetUp() override
    {
        CZephEffectsTest::SetUp();
        // A skip raised in the base SetUp only leaves that function and not this one, so it is
        // tested here before the engine is touched.
        if (!IsSkipped())
            CZephEngine::Instance()->GetPlayerCamera()->SetPosition({-100.0f, 100.0f, 120.0f});
    }
};
} // namespace

TEST_F(ZephExplosionTest, DefaultExplosionBuildsItsTimeLine)
{
    CZephExplosionA* explosion = AddExplosion(new CZephExplosionA());
    // rfind from position 0 can match only at the start, which makes this a prefix test. The
    // running number after the # is left open.
    EXPECT_EQ(explosion->GetName().rfind("ExplosionA#", 0), 0u);
    // The list follows the order in which cells were added, not their start times: the second
    // damage cell starts at 400 ms and still stands before the sprite frame that starts at 0.
    const std::vector<std::string> expected = {
        "CZephDamageCell",   "CZeph3DSoundCell",  "CZephDamageCell",   "CZephCreateLightCell",
        "CZeph3DSpriteCell", "CZeph3DSpriteCell", "CZeph3DSpriteCell", "CZeph3DSpriteCell",
        "CZeph3DSpriteCell", "CZeph3DSpriteCell", "CZeph3DSpriteCell", "CZeph3DSpriteCell",
        "CZephRubbleCell"};
    EXPECT_EQ(ClassNames(*explosion), expected);

    const std::vector<CZephDamageCell*> damage = Cells<CZephDamageCell>(*explosion);
    // The default radii equal those of the size 25 rows in the next test: 7 * 25 = 175, and four
    // fifths of that is 140. The second cell, with half the damage, starts at 400 ms, just when
    // the 400 ms life of the first is over.
    EXPECT_EQ(damage[0]->GetRadius(), 175);
    EXPECT_FLOAT_EQ(damage[0]->GetDamage(), 100.0f);
    EXPECT_EQ(damage[0]->GetLifeTime(), 400);
    EXPECT_EQ(damage[1]->GetRadius(), 140);
    EXPECT_FLOAT_EQ(damage[1]->GetDamage(), 50.0f);
    EXPECT_EQ(damage[1]->GetStartTime(), 400);
    const CZeph3DSoundCell* bang = Cells<CZeph3DSoundCell>(*explosion).front();
    EXPECT_STREQ(bang->GetFileName().GetName(), "expl6.wav");
    EXPECT_FLOAT_EQ(bang->GetVolume(), 0.98f);
    const SZephDynamicLightEntity& light = Cells<CZephCreateLightCell>(*explosion).front()->GetDescription();
    EXPECT_FLOAT_EQ(light.m_ColorZ.R, 255.0f);
    EXPECT_FLOAT_EQ(light.m_ColorZ.G, 192.0f);
    EXPECT_FLOAT_EQ(light.m_ColorZ.B, 0.0f);
    EXPECT_EQ(light.m_RadiusZ, 200);
    EXPECT_EQ(light.m_RadiusA, 0);
    EXPECT_STREQ(light.m_RadiusAnimLetters, "pszzzspmea");
    // The frames are 100 ms apart, except that the last one starts at 699 and not at 700.
    const int starts[] = {0, 100, 200, 300, 400, 500, 600, 699};
    const std::vector<CZeph3DSpriteCell*> frames = Cells<CZeph3DSpriteCell>(*explosion);
    ASSERT_EQ(frames.size(), 8u);
    // File numbers count from 1, so index 0 must be Explosie01.bmp and index 7 Explosie08.bmp.
    for (size_t i = 0; i < frames.size(); ++i)
    {
        char name[32];
        std::snprintf(name, sizeof(name), "Explosie%02d.bmp", static_cast<int>(i + 1));
        EXPECT_STREQ(frames[i]->GetFileName().GetName(), name);
        EXPECT_EQ(frames[i]->GetStartTime(), starts[i]);
        ASSERT_NE(frames[i]->GetAlphaFileName(), nullptr);
    }
    // The fireball grows over its life; only the two end sizes are pinned here, not the steps
    // between them.
    EXPECT_FLOAT_EQ(frames.front()->GetSize(), 2.5f);
    EXPECT_FLOAT_EQ(frames.back()->GetSize(), 3.5f);
    const CZephRubbleCell* smoke = Cells<CZephRubbleCell>(*explosion).front();
    EXPECT_EQ(smoke->GetStartTime(), 200);
    EXPECT_EQ(smoke->GetBitmap()->GetName(), "smoke_05.bmp");
    EXPECT_EQ(smoke->GetFrameCallDelay(), 400);
}

// Each row builds a fresh explosion and reads its cells back without running it, so what is tested
// is the choice of cells and not their effect.
TEST_F(ZephExplosionTest, SizeKindAndSwitchesChooseRadiiVolumeRingAndCells)
{
    struct Row
    {
        float m_Size;
        int m_Type;
        bool m_SmokeOnly;
        int m_Radius1;
        int m_Radius2;
        int m_Light;
        float m_Volume;
        int m_RingStart;
        int m_Frames;
        int m_Smoke;
    };
    // Size scales the radii: 50 gives 7 * 50 = 350, four fifths of it = 280, and a light of 8 * 50
    // = 400. A -1 means the cell must be absent. Kind 2 has its ring at once; kind 3 has it at 400
    // ms, with six frames and no smoke. Kinds 0 and 7 come out like kind 1. Smoke only drops
    // light, ring and frames and lowers the volume, but keeps both damage cells.
    const Row rows[] = {
        {50.0f, 1, false, 350, 280, 400, 0.98f, -1, 8, 1}, {10.0f, 1, false, 70, 56, 80, 0.4f, -1, 8, 1},
        {25.0f, 2, false, 175, 140, 200, 0.98f, 0, 8, 1},  {25.0f, 3, false, 175, 140, 200, 0.98f, 400, 6, 0},
        {25.0f, 7, false, 175, 140, 200, 0.98f, -1, 8, 1}, {25.0f, 0, false, 175, 140, 200, 0.98f, -1, 8, 1},
        {25.0f, 2, true, 175, 140, -1, 0.4f, -1, 0, 1},    {25.0f, 3, true, 175, 140, -1, 0.4f, -1, 0, 0},
    };
    for (const Row& row : rows)
    {
        auto* explosion = new CZephExplosionA();
        explosion->m_SizePercentage = row.m_Size;
        explosion->m_Type = row.m_Type;
        explosion->m_SmokeOnly = row.m_SmokeOnly;
        AddExplosion(explosion);
        // Names the row in a failure message, as the same checks run for each of them.
        const std::string label = std::to_string(row.m_Type) + " " + std::to_string(row.m_Size);
        const std::vector<CZephDamageCell*> damage = Cells<CZephDamageCell>(*explosion);
        ASSERT_EQ(damage.size(), 2u) << label;
        EXPECT_EQ(damage[0]->GetRadius(), row.m_Radius1) << label;
        EXPECT_EQ(damage[1]->GetRadius(), row.m_Radius2) << label;
        EXPECT_FLOAT_EQ(Cells<CZeph3DSoundCell>(*explosion).front()->GetVolume(), row.m_Volume) << label;
        const std::vector<CZephCreateLightCell*> lights = Cells<CZephCreateLightCell>(*explosion);
        // An empty list is turned into -1 before front() is called, since front() on an empty
        // vector is undefined. The ring check below works in the same way.
        EXPECT_EQ(lights.empty() ? -1 : lights.front()->GetDescription().m_RadiusZ, row.m_Light) << label;
        const std::vector<CZephShockwaveCell*> rings = Cells<CZephShockwaveCell>(*explosion);
        EXPECT_EQ(rings.empty() ? -1 : rings.front()->GetStartTime(), row.m_RingStart) << label;
        EXPECT_EQ(static_cast<int>(Cells<CZeph3DSpriteCell>(*explosion).size()), row.m_Frames) << label;
        EXPECT_EQ(static_cast<int>(Cells<CZephRubbleCell>(*explosion).size()), row.m_Smoke) << label;
    }
}

// The electric flag is set at each level, so the level alone decides whether there is a spark
// path. The test also counts random draws, because an extra draw would shift each later random
// number of the program.
TEST_F(ZephExplosionTest, SparkPathsOnlyWithTheHighestEffectsAndOnlyThenDrawing)
{
    for (int effects : {0, 2, 3})
    {
        SetEffects(effects);
        // Seeding just before construction makes the following sequence known, so the number of
        // draws the explosion uses can be worked out afterwards.
        crt::srand(77);
        auto* explosion = new CZephExplosionA();
        explosion->m_Electric = true;
        AddExplosion(explosion);
        // This is the first number the explosion left unused. After the same seed, skipping four
        // draws at level 3 and none at levels 0 and 2 must lead to the same number.
        const int next = crt::rand();
        crt::srand(77);
        for (int i = 0; i < (effects == 3 ? 4 : 0); ++i)
            crt::rand();
        EXPECT_EQ(next, crt::rand()) << effects;
        const std::vector<CZephSparkGeneratorGeneratorCell*> paths =
            Cells<CZephSparkGeneratorGeneratorCell>(*explosion);
        // Fatal on a mismatch, because front() is called on the list below. At the lower levels
        // the list is rightly empty and the rest of the loop is skipped.
        ASSERT_EQ(paths.size(), effects == 3 ? 1u : 0u);
        if (paths.empty())
            continue;
        const kyVec3d& v = paths.front()->m_FlightVelocity;
        // The sideways speed may point either way, so its size is tested without its sign; the
        // upward speed must be positive. The upper limits are exclusive.
        EXPECT_GE(std::abs(v.X), 15.0f);
        EXPECT_LT(std::abs(v.X), 20.0f);
        EXPECT_GE(v.Y, 175.0f);
        EXPECT_LT(v.Y, 225.0f);
        EXPECT_EQ(paths.front()->GetFrameCallDelay(), 300);
        EXPECT_EQ(paths.front()->GetLifeTime(), 699);
    }
}

TEST_F(ZephExplosionTest, ExtraSoundsPrecedeAndTheFilterIsClonedPerDamageCell)
{
    int clones = 0;
    auto* explosion = new CZephExplosionA();
    explosion->SetDamageFilter(new CMODULE_Refuser(&clones));
    // The delay is given in seconds and stored in whole milliseconds: 0.25 becomes 250, while
    // 0.0009 gives 0.9 and is cut down to 0. The extra sounds come before the explosion's own
    // bang, which is the third sound.
    explosion->AddSoundCell(SOUND_EXPL6, 0.25f);
    explosion->AddSoundCell(SOUND_EXPL6, 0.0009f);
    AddExplosion(explosion);
    // One clone for each of the two damage cells. The loop below makes sure that a cell holds its
    // copy and not the explosion's own filter, so the two do not share one object.
    EXPECT_EQ(clones, 2);
    const std::vector<CZeph3DSoundCell*> sounds = Cells<CZeph3DSoundCell>(*explosion);
    ASSERT_EQ(sounds.size(), 3u);
    EXPECT_EQ(sounds[0]->GetStartTime(), 250);
    EXPECT_EQ(sounds[1]->GetStartTime(), 0);
    for (CZephDamageCell* cell : Cells<CZephDamageCell>(*explosion))
    {
        ASSERT_NE(cell->GetOwnedObject(), nullptr);
        EXPECT_NE(cell->GetOwnedObject(), explosion->GetDamageFilter());
    }
}

TEST_F(ZephExplosionTest, RunningExplosionFlipsFramesLightsUpSmokesAndEnds)
{
    CZephExplosionA* explosion = AddExplosion(new CZephExplosionA());
    // The clock does not begin at 0, which shows that cell times count from the explosion's first
    // call: 1000 here is time 0 on its time line.
    int now = 1000;
    explosion->OnFrameCall(now, 0);
    ASSERT_TRUE(explosion->HasBitmap());
    EXPECT_EQ(explosion->GetBitmap()->GetName(), "Explosie01.bmp");
    EXPECT_FLOAT_EQ(explosion->GetSize(), 2.5f);
    // Fatal if the flash is missing, as its colour and position are read through front() next.
    ASSERT_EQ(Objects<CZephLight>().size(), 1u);
    CZephLight* flash = Objects<CZephLight>().front();
    EXPECT_FLOAT_EQ(flash->GetColor().G, 192.0f);
    EXPECT_FLOAT_EQ(flash->GetPosition().X, MODULE_CENTRE.X);
    // Runs to 1300, so 300 ms have passed: frame 4, which starts at 300, is showing and frame 5,
    // which starts at 400, is still to come. The smoke cell started at 200, so particles must
    // exist by now.
    for (; now <= 1300; now += 20)
        explosion->OnFrameCall(now, 20);
    EXPECT_EQ(explosion->GetBitmap()->GetName(), "Explosie04.bmp");
    EXPECT_FALSE(Objects<CZephSpriteParticle>().empty());
    EXPECT_EQ(Objects<CZephSpriteParticle>().front()->GetBitmap()->GetName(), "smoke_05.bmp");
    // Goes on from 1320 to 1720, past the start of the last frame at 699, so the sprite has its
    // final picture and size.
    for (; now <= 1720; now += 20)
        explosion->OnFrameCall(now, 20);
    EXPECT_EQ(explosion->GetBitmap()->GetName(), "Explosie08.bmp");
    EXPECT_FLOAT_EQ(explosion->GetSize(), 3.5f);
    // The limit of 10000 turns an explosion that does not end into a failed check instead of an
    // endless loop.
    while (!explosion->GetScheduledForDestroy() && now < 10000)
    {
        explosion->OnFrameCall(now, 20);
        now += 20;
    }
    EXPECT_TRUE(explosion->GetScheduledForDestroy());
}

// Calls the cell directly instead of running its stage, so that exactly one step of 16 ms is
// applied in each row. A radius of 0 does no harm even at distance 0, and a refusing filter stops
// damage that would otherwise land.
TEST_F(ZephExplosionTest, DamageCellHurtsTheActorHoldingTheCentreByTheStepUnlessFiltered)
{
    struct Row
    {
        int m_Radius;
        bool m_Refuse;
        float m_Damage;
    };
    // 100 a second for 16 ms at distance 0.
    const Row rows[] = {{50, false, 1.6f}, {0, false, 0.0f}, {50, true, 0.0f}};
    for (const Row& row : rows)
    {
        CZephActor* actor = AddActor(NewActor("Crate"), {0.0f, -100.0f, 64.0f});
        actor->OnFrameCall(1000, 16);
        auto* stage = new CMODULE_Stage();
        // Putting the stage on the actor's centre makes the distance 0, so the full rate applies
        // without any loss over distance.
        stage->SetPosition(actor->GetCenter());
        auto cell = std::make_unique<CZephDamageCell>(0, "Stage", 100.0f);
        cell->SetRadius(row.m_Radius);
        int clones = 0;
        if (row.m_Refuse)
            cell->SetOwnedObject(new CMODULE_Refuser(&clones));
        // Taken before the move below, which leaves the unique_ptr empty and hands the cell to the
        // animation. The raw pointer is good until the stage is deleted.
        CZephDamageCell* damage = cell.get();
        stage->GetAnimation().AddCell(std::move(cell));
        stage->SetEnabled(true);
        m_SubLevel->AddGameObject(stage);
        // Read beforehand so that the check sees just the damage of this one step.
        const float before = actor->GetDamageTaken();
        damage->OnFrameCall(0, 16, stage);
        EXPECT_NEAR(actor->GetDamageTaken() - before, row.m_Damage, 1e-4f) << row.m_Radius << row.m_Refuse;
        // Both objects leave the room before they are deleted, so it keeps no pointer to them and
        // the next row starts without this actor. The casts give the braced list a single element
        // type, which the loop needs.
        for (CZephGO* object : {static_cast<CZephGO*>(stage), static_cast<CZephGO*>(actor)})
        {
            m_SubLevel->RemoveGameObject(object);
            delete object;
        }
    }
    CZephDamageCell negative(0, "Stage", 1.0f);
    EXPECT_WEXASSERT(negative.SetRadius(-1), "a_Radius >= 0");
}

// The reach is taken from the camera and not from the player object. The player stands about 88
// units from the centre, within the radius of 100, so a cell measuring from there would add harm
// in the second call as well.
TEST_F(ZephExplosionTest, DamageCellHurtsThePlayerAtTheCameraWithinReach)
{
    auto* player = new CMODULE_Target({0.0f, 0.0f, 0.0f});
    m_SubLevel->AddGameObject(player);
    m_SubLevel->SetPlayer(player);
    auto* stage = new CMODULE_Stage();
    stage->SetPosition(MODULE_CENTRE);
    m_SubLevel->AddGameObject(stage);
    CZephDamageCell cell(0, "Stage", 100.0f);
    cell.SetRadius(100);
    // The trace line is written only with this switch on, and the capture has to exist before the
    // cell runs.
    SwitchOn(GET_GLOBAL_SETTING_DebugDamage());
    CWexTraceCapture trace;
    // 50 units away: half the damage of a second's step.
    CZephEngine::Instance()->GetPlayerCamera()->SetPosition({60.0f, 0.0f, 114.0f});
    cell.OnFrameCall(0, 1000, stage);
    EXPECT_NEAR(player->m_Damage, 50.0f, 1e-3f);
    EXPECT_EQ(player->m_Attacker, stage);
    // The total is the damage of the step before the loss over distance: 100 a second for 1000 ms
    // is 100. At 50 of 100 units, half of it is left.
    EXPECT_NE(
        trace.Text().find("PlayerTotal:  100.000000 Time:  1000  Damage:  50.000000   distance:  50.000000"),
        std::string::npos)
        << trace.Text();
    // Now 116 units away and beyond the radius, so the total must stay at the 50 of the first
    // call.
    CZephEngine::Instance()->GetPlayerCamera()->SetPosition({60.0f, 0.0f, 180.0f});
    cell.OnFrameCall(0, 1000, stage);
    EXPECT_NEAR(player->m_Damage, 50.0f, 1e-3f);
    // The player is a plain pointer kept by the room besides its list of objects, so it is cleared
    // before the fixture takes the room down.
    m_SubLevel->SetPlayer(nullptr);
}

TEST_F(ZephExplosionTest, ShockwaveGrowsByAreaAndDrawsARingAndASplash)
{
    auto* stage = new CMODULE_Stage();
    auto cell = std::make_unique<CZephShockwaveCell>(0, "Stage", BITMAP_RING);
    cell->m_EndScale = 4.0f;
    // The argument is the life that is left, so 1 is the start and 0 the end. The area grows
    // evenly, not the width: halfway, the square root of (5 * 5 + 200 * 200) / 2 is about 141.5,
    // where even growth in width would give 102.5.
    EXPECT_FLOAT_EQ(cell->GetHalfSize(1.0f), 5.0f);
    EXPECT_FLOAT_EQ(cell->GetHalfSize(0.0f), 200.0f);
    EXPECT_NEAR(cell->GetHalfSize(0.5f), 141.5f, 0.1f);
    cell->SetTime(0, 3000);
    CZephShockwaveCell* ring = cell.get();
    stage->GetAnimation().AddCell(std::move(cell));
    // Standing on the floor wall at Y -128.
    stage->SetPosition({60.0f, -127.0f, 64.0f});
    m_SubLevel->AddGameObject(stage);
    const int before = PolygonCount();
    // Rendering before the first frame call must add no polygon. After that call there are two
    // more, one for the ring and one for the splash.
    ring->OnRender();
    EXPECT_EQ(PolygonCount(), before);
    ring->OnFrameCall(0, 0, stage);
    ring->OnRender();
    EXPECT_EQ(PolygonCount(), before + 2);
    // After 750 ms half of the life is left. The later call at 2000 must give exactly 0, so the
    // fraction stops there and does not turn negative.
    ring->OnFrameCall(750, 750, stage);
    EXPECT_FLOAT_EQ(ring->m_LifeSpan.GetFraction(), 0.5f);
    ring->OnFrameCall(2000, 1250, stage);
    EXPECT_FLOAT_EQ(ring->m_LifeSpan.GetFraction(), 0.0f);
}

TEST_F(ZephExplosionTest, RubbleThrowsItsCountOnTheNormalsSideFromItsBox)
{
    struct Row
    {
        int m_Min;
        int m_Max;
        int m_Low;
        int m_High;
    };
    // Limits given in the wrong order, 5 and 2, must act like 2 and 5, and 0 with 0 must throw
    // nothing.
    const Row rows[] = {{2, 5, 2, 5}, {5, 2, 2, 5}, {0, 0, 0, 0}};
    auto* stage = new CMODULE_Stage();
    m_SubLevel->AddGameObject(stage);
    for (const Row& row : rows)
    {
        CZephRubbleCell cell(0, "Stage", MODULE_CENTRE, BITMAP_SMOKE_GREEN, {0.0f, 1.0f, 0.0f});
        cell.m_CountMin = row.m_Min;
        cell.m_CountMax = row.m_Max;
        // The count is random, so the limits are tried twenty times. Rubble is thrown on each
        // call, unlike the sprite and sound cells, which act once.
        for (int firing = 0; firing < 20; ++firing)
        {
            // Pieces of earlier firings stay in the room, so the number thrown is a difference and
            // not the total.
            const size_t before = Objects<CZephSpriteParticle>().size();
            cell.OnFrameCall(0, 0, stage);
            const int thrown = static_cast<int>(Objects<CZephSpriteParticle>().size() - before);
            EXPECT_GE(thrown, row.m_Low);
            EXPECT_LE(thrown, row.m_High);
        }
    }
    for (CZephSpriteParticle* piece : Objects<CZephSpriteParticle>())
    {
        // The normal is {0, 1, 0}, so lying on its side means a Y speed that is not negative.
        EXPECT_GE(piece->m_Velocity.Y, 0.0f);
        const kyVec3d position = piece->GetPosition();
        // The tolerance is 0 because no box is set on these cells: each piece must start exactly
        // at the centre.
        EXPECT_TRUE(kyVec3d_Compare(&position, &MODULE_CENTRE, 0.0f));
        EXPECT_FLOAT_EQ(piece->m_Gravity, 9.8f);
    }
    CZephRubbleCell sized(0, "Stage", MODULE_CENTRE, BITMAP_SMOKE_GREEN, {0.0f, 1.0f, 0.0f});
    EXPECT_WEXASSERT(sized.SetSizeMin(-0.5f), "a_Size >= 0");
}

TEST_F(ZephExplosionTest, SpriteAndSoundCellsActOnceOnTheirNamedObject)
{
    auto* stage = new CMODULE_Stage();
    m_SubLevel->AddGameObject(stage);
    CZeph3DSpriteCell first(0, "Stage", BITMAP_RING, &BITMAP_RING_ALPHA);
    first.SetSize(3.0f);
    first.OnFrameCall(0, 0, stage);
    EXPECT_EQ(stage->GetBitmap()->GetName(), "Ring.bmp");
    EXPECT_FLOAT_EQ(stage->GetSize(), 3.0f);
    // The size is changed by hand between two calls of the same cell. Were the cell to act again,
    // it would put back 3 in place of 7.
    stage->SetSize(7.0f);
    first.OnFrameCall(0, 0, stage);
    EXPECT_FLOAT_EQ(stage->GetSize(), 7.0f);
    CZeph3DSpriteCell wrong(0, "Other", BITMAP_RING, nullptr);
    EXPECT_WEXASSERT(wrong.OnFrameCall(0, 0, stage), "go != 0 && go->GetName()==m_SpriteName");
    // This object has the right name but is no sprite, so the name check passes and the check of
    // its type is the one that must fail.
    CMODULE_Target target(MODULE_CENTRE);
    CZeph3DSpriteCell notSprite(0, "Target", BITMAP_RING, nullptr);
    EXPECT_WEXASSERT(notSprite.OnFrameCall(0, 0, &target), "sprite != 0");
    EXPECT_WEXASSERT(first.SetSize(-1.0f), "a_Size >= 0");
    // Zero is the lowest size allowed and must pass without an assertion.
    first.SetSize(0.0f);

    SwitchOn(GET_GLOBAL_SETTING_DebugSound());
    CWexTraceCapture trace;
    CZeph3DSoundCell bang(0, "Stage", SOUND_EXPL6);
    // The cell is called three times at the same moment, yet the file name may show up in the
    // trace once at most. The check below also accepts a trace without it.
    for (int time : {0, 0, 0})
        bang.OnFrameCall(time, 0, stage);
    const std::string text = trace.Text();
    const size_t played = text.find("expl6.wav");
    EXPECT_TRUE(played == std::string::npos || text.find("expl6.wav", played + 1) == std::string::npos)
        << text;
    CZeph3DSoundCell lost(0, "Other", SOUND_EXPL6);
    EXPECT_WEXASSERT(lost.OnFrameCall(0, 0, stage), "go != 0 && go->GetName()==m_GameObjectName");
}

TEST_F(ZephExplosionTest, CreateLightCellLightsOnceForItsDuration)
{
    auto* stage = new CMODULE_Stage();
    stage->SetPosition(MODULE_CENTRE);
    m_SubLevel->AddGameObject(stage);
    CZephCreateLightCell lasting(0, "Stage");
    // Without a duration the light must outlive any step, which is why it is still there after the
    // jump from 1000 to 900000 further down.
    lasting.SetDuration(ZEPHTIME_NONE);
    lasting.SetColor({1.0f, 2.0f, 3.0f, 255.0f});
    lasting.OnFrameCall(0, 0, stage);
    // The second call must not add another light; the count below stays at 1.
    lasting.OnFrameCall(0, 0, stage);
    ASSERT_EQ(Objects<CZephLight>().size(), 1u);
    CZephLight* light = Objects<CZephLight>().front();
    EXPECT_FLOAT_EQ(light->GetPosition().X, MODULE_CENTRE.X);
    EXPECT_FLOAT_EQ(light->GetRadius(), 300.0f);
    light->OnFrameCall(1000, 16);
    light->OnFrameCall(900000, 16);
    EXPECT_FALSE(light->GetScheduledForDestroy());
    EXPECT_WEXASSERT(lasting.SetRadiusRange(1.0f, "az", -1, 5, 0),
                     "(a_RadiusMin >= 0) && (a_RadiusMax >= 0)");
    EXPECT_WEXASSERT(lasting.SetRadius(-1), "a_Radius >= 0");
}

TEST_F(ZephExplosionTest, SparkPathsStartASegmentAtOnceAndTurnEverySegmentTime)
{
    auto* stage = new CMODULE_Stage();
    stage->SetPosition(MODULE_CENTRE);
    m_SubLevel->AddGameObject(stage);
    CZephSparkGeneratorGeneratorCell cell(0, "Stage");
    cell.m_FlightVelocity = {10.0f, 200.0f, 0.0f};
    // A single call of the cell puts a path object into the room; the path then runs on its own
    // frame calls, which the test makes by hand.
    cell.OnFrameCall(0, 0, stage);
    ASSERT_EQ(Objects<CZephSparkGeneratorPath>().size(), 1u);
    CZephSparkGeneratorPath* path = Objects<CZephSparkGeneratorPath>().front();
    EXPECT_EQ(path->GetName().rfind("GeneratorCell#", 0), 0u);
    EXPECT_TRUE(kyVec3d_Compare(&cell.GetReleasePoint(), &MODULE_CENTRE, 0.0f));
    const int polygons = PolygonCount();
    // The path itself is invisible and adds no polygon; what can be seen are the sparks it
    // releases.
    path->OnRender();
    EXPECT_EQ(PolygonCount(), polygons);

    path->OnFrameCall(1000, 16);
    EXPECT_EQ(path->GetSegmentCount(), 1);
    const size_t sparks = Objects<CZephSpark>().size();
    EXPECT_GE(sparks, 10u);
    EXPECT_LE(sparks, 20u);
    // Within 90 degrees of the flight, at its speed.
    const kyVec3d& segment = path->GetSegmentVelocity();
    // A dot product that is not negative means an angle of at most 90 degrees. The segment is a
    // reference into the path, so it is compared here, before later calls turn it.
    EXPECT_GE(kyVec3d_DotProduct(&segment, &path->m_FlightVelocity), 0.0f);
    EXPECT_NEAR(kyVec3d_Length(&segment), kyVec3d_Length(&path->m_FlightVelocity), 1e-2f);
    int now = 1000;
    while (now < 1990)
    {
        now += 10;
        path->OnFrameCall(now, 10);
    }
    // A segment of 100 to 130 ms starts at the first call after the last ended.
    EXPECT_GE(path->GetSegmentCount(), 8);
    // The calls run from 1000 to 1990. With 100 ms segments, 990 ms allow nine more starts after
    // the first, so 10; with 130 ms they allow seven more, so 8.
    EXPECT_LE(path->GetSegmentCount(), 10);
    EXPECT_FALSE(path->GetScheduledForDestroy());
    // The path is still alive 990 ms after its first call and must be finished at 1020 ms.
    path->OnFrameCall(2020, 30);
    EXPECT_TRUE(path->GetScheduledForDestroy());
}

TEST_F(ZephExplosionTest, DebugKeyEMakesAnExplosionInFrontOfTheCamera)
{
    // The room is the game's current sub level, entered as the game enters one.
    CZephGame* game = CZephApplication::Instance()->GetGame();
    // The command works on the game's current sub level, so the explosion can be found through the
    // fixture only if that is the fixture's room.
    ASSERT_EQ(game->GetCurrentSubLevel(), m_SubLevel);
    std::string reply;
    EXPECT_TRUE(ZephCmdTestExplosion(reply));
    const kyVec3d point = CZephEngine::Instance()->GetCurrentCamera()->GetPointInFront(200.0f);
    char expected[128];
    std::snprintf(expected, sizeof(expected), "Created explosion at: %f, %f, %f", point.X, point.Y, point.Z);
    EXPECT_EQ(reply, expected);
    ASSERT_EQ(Objects<CZephExplosionA>().size(), 1u);
    EXPECT_FLOAT_EQ(Objects<CZephExplosionA>().front()->GetPosition().Z, point.Z);
    // With no current sub level the command has nowhere to put an explosion and must assert
    // instead of replying.
    game->SetCurrentSubLevel(CZephGame::SubLevelPointer());
    EXPECT_WEXASSERT(ZephCmdTestExplosion(reply), "m_Pointer");
}

TEST_F(ZephExplosionTest, LightOnAWorldModelFollowsItEveryHundredMilliseconds)
{
    kyWorld* world = m_SubLevel->GetKyrrexWorld();
    kyWorld_Model* lift = kyWorld_GetModel(world, 1);
    ASSERT_NE(lift, nullptr);
    struct Row
    {
        bool m_Turn;
        kyVec3d m_Expected;
    };
    // The lift turned a quarter about Y around its pivot and raised by 10.
    kyXForm3d moved;
    kyXForm3d_SetYRotation(&moved, 1.5707964f);
    moved.Translation = {0.0f, 10.0f, 0.0f};
    kyVec3d pivot;
    kyWorld_GetModelPivot(world, lift, &pivot);
    const kyVec3d base{20.0f, 5.0f, 0.0f};
    kyVec3d fromPivot;
    // The model turns about its pivot and not about the origin, so the offset from the pivot is
    // transformed and the pivot is added back afterwards.
    kyVec3d_Subtract(&base, &pivot, &fromPivot);
    kyVec3d turned;
    kyXForm3d_Transform(&moved, &fromPivot, &turned);
    kyVec3d_Add(&turned, &pivot, &turned);
    // Without turning, the light takes over just the shift: Y 5 + 10 = 15 while X and Z stay. With
    // turning, it ends at the point worked out above.
    const Row rows[] = {{false, {20.0f, 15.0f, 0.0f}}, {true, turned}};
    for (const Row& row : rows)
    {
        kyXForm3d rest;
        kyXForm3d_SetIdentity(&rest);
        // The row before left the lift moved, so it is put back to rest before the next light
        // joins the room.
        kyWorld_SetModelXForm(world, lift, &rest);
        auto* light = new CZephLight(CZephGO::MakeNumberedName("Lamp"));
        light->SetBasePosition(base.X, base.Y, base.Z);
        light->SetTurnWithModel(row.m_Turn);
        light->SetModel(lift);
        light->SetEnabled(true);
        m_SubLevel->AddGameObject(light);
        ASSERT_EQ(light->GetAnimation().GetCellCount(), 1);
        EXPECT_STREQ(light->GetAnimation().GetCell(0)->GetClassName(), "CZephChangeLightPositionCell");
        light->OnFrameCall(1000, 16);
        EXPECT_FLOAT_EQ(light->GetPosition().X, 20.0f);
        kyWorld_SetModelXForm(world, lift, &moved);
        // Only 50 ms after the light's first call, so it must still be at its old height although
        // the lift has moved. The call at 1100 completes the 100 ms and brings it along.
        light->OnFrameCall(1050, 50);
        EXPECT_FLOAT_EQ(light->GetPosition().Y, 5.0f) << row.m_Turn;
        light->OnFrameCall(1100, 50);
        const kyVec3d position = light->GetPosition();
        EXPECT_TRUE(kyVec3d_Compare(&position, &row.m_Expected, 1e-3f))
            << row.m_Turn << " " << position.X << " " << position.Y << " " << position.Z;
    }
    // A light without a model gets no cell to follow one. It never joins the room, so the test
    // deletes it itself.
    auto* plain = new CZephLight(CZephGO::MakeNumberedName("Lamp"));
    plain->SetModel(nullptr);
    EXPECT_EQ(plain->GetAnimation().GetCellCount(), 0);
    delete plain;
}

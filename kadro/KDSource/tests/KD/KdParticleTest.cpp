// The particle record of the game's effects and the billboard helpers: alpha hold and
// fade, the path, physics and orbit modes, and the axes and corners of quads.
#include "KdParticle.h"

#include "crt/Rand.h"
#include "WexTest.h"

#include <cmath>
#include <cstdlib>
#include <numbers>

namespace
{
// Checks the plane axes and quad helpers with plain vectors, then drives single particles through
// their physics, path and orbit modes. The launch values sit in one struct, which a helper passes
// to Init and Launch before handing the particle back. The tests then call Update with a
// millisecond clock of their own, or Move where a single physics step is enough. Life, hold and
// orbit times count from the first Update, not from the launch, so a test that starts at 1000
// reads its times from there. The jitter of path particles draws on a shared random sequence,
// which must be seeded for a run to repeat.
constexpr float PI = std::numbers::pi_v<float>;
// Milliseconds per frame, used both as the clock's advance and as the step given to Update, so the
// two agree.
constexpr int FRAME = 20;

kyVec3d V(float a_X, float a_Y, float a_Z)
{
    return {a_X, a_Y, a_Z};
}

float Distance(const kyVec3d& a_A, const kyVec3d& a_B)
{
    return kyVec3d_Distance(&a_A, &a_B);
}

// Both arguments are copied into locals first, so a call passed in runs once and not once per
// component. The do-while makes the macro a single statement, and a tolerance of 0 asks for equal
// components.
#define EXPECT_VEC_NEAR(a_Actual, a_Expected, a_Tolerance)                                                   \
    do                                                                                                       \
    {                                                                                                        \
        const kyVec3d actual_ = (a_Actual);                                                                  \
        const kyVec3d expected_ = (a_Expected);                                                              \
        EXPECT_NEAR(actual_.X, expected_.X, a_Tolerance);                                                    \
        EXPECT_NEAR(actual_.Y, expected_.Y, a_Tolerance);                                                    \
        EXPECT_NEAR(actual_.Z, expected_.Z, a_Tolerance);                                                    \
    } while (false)

// The launch values an effect gives; tests change what they look at.
struct SLaunch
{
    kyVec3d Position = {};
    kyVec3d Velocity = {};
    // Seconds, while the clock given to Update runs in milliseconds; 0 means the life does not
    // end, which the orbit test relies on.
    float Life = 10.0f;
    // The tests declare the points before the particle, so the array outlives every particle that
    // follows it.
    const kyVec3d* Path = nullptr;
    int PathCount = 0;
    int Mode = CKdParticle::PM_PHYSICS;
    kyVec3d Acceleration = {};
    // Alphas are percentages here and 0 to 255 in the particle: 100 gives 255, 80 gives 204 and 20
    // gives 51.
    float AlphaStart = 100.0f;
    float AlphaEnd = 0.0f;
    float FadeTime = 1.0f;
    // With 0 the alpha does not fade over time; the start value stays until the life ends.
    float HoldTime = 0.0f;
    bool FadeWhenResting = false;
    bool Wobble = false;
    // Seconds in which the orbit radius goes from RadiusStart to RadiusEnd; with 0 it stays at
    // RadiusStart.
    float RadiusTime = 0.0f;
    float RadiusStart = 0.0f;
    float RadiusEnd = 0.0f;
    float AngularSpeed = 0.0f;
    int Axis = 1;
    kyVec3d Centre = {};
    float Tilt1 = 0.0f;
    float Tilt2 = 0.0f;
};

CKdParticle Launched(const SLaunch& a_L)
{
    CKdParticle particle;
    // The arguments are matched by position and nearly all are numbers, so two swapped values
    // would still compile. Keep this list in step with Init's parameters when either changes.
    particle.Init(a_L.Position.X, a_L.Position.Y, a_L.Position.Z, a_L.Velocity.X, a_L.Velocity.Y,
                  a_L.Velocity.Z, a_L.Life, 0.0f, a_L.Path, a_L.PathCount, a_L.Mode, a_L.Acceleration.X,
                  a_L.Acceleration.Y, a_L.Acceleration.Z, a_L.AlphaStart, a_L.AlphaEnd, a_L.FadeTime,
                  a_L.HoldTime, false, 20.0f, 20.0f, 20.0f, a_L.FadeWhenResting, a_L.Wobble, a_L.RadiusTime,
                  a_L.RadiusStart, a_L.RadiusEnd, a_L.AngularSpeed, a_L.Axis, a_L.Centre.X, a_L.Centre.Y,
                  a_L.Centre.Z, a_L.Tilt1, a_L.Tilt2, 0.0f, 0.0f);
    particle.Launch();
    return particle;
}

// Frames of FRAME ms from a_From up to and including a_To.
void RunFrames(CKdParticle& a_Particle, int a_From, int a_To)
{
    // Both ends count: 1020 to 3040 runs 102 frames. Callers that have already updated at 1000
    // start at 1020, so no moment is played twice.
    for (int now = a_From; now <= a_To; now += FRAME)
        a_Particle.Update(now, FRAME);
}

// The framework's test set-up: failed assertions throw.
class KdParticleTest : public CWexTest
{
};

TEST(KdPlaneAxes, AxesOfTypicalNormals)
{
    struct Row
    {
        kyVec3d Normal, A, B;
    };
    // In each row A cross B gives the normal back, so the rows fix the handedness as well as the
    // directions. Swapping or negating one axis would turn the quad's face away.
    const Row rows[] = {
        {V(0, 1, 0), V(1, 0, 0), V(0, 0, -1)},
        {V(0, -1, 0), V(-1, 0, 0), V(0, 0, -1)},
        {V(0, 0, 1), V(-1, 0, 0), V(0, -1, 0)},
        {V(1, 0, 0), V(0, 0, 1), V(0, -1, 0)},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(testing::Message() << row.Normal.X << " " << row.Normal.Y << " " << row.Normal.Z);
        kyVec3d a;
        kyVec3d b;
        KdGetPlaneAxes(row.Normal, a, b);
        EXPECT_VEC_NEAR(a, row.A, 1e-6f);
        EXPECT_VEC_NEAR(b, row.B, 1e-6f);
    }
}

TEST(KdPlaneAxes, AxesAreUnitAndSquareToAnyNormal)
{
    // The normals are only roughly unit length and are normalized in the loop, which is why n is a
    // copy. Here lengths and right angles are checked, not the signs that the table above pins
    // down.
    for (kyVec3d n : {V(0.05f, 0.99f, 0.05f), V(0.3f, -0.9f, 0.2f), V(-0.7f, 0.1f, 0.7f), V(0, 0, -1)})
    {
        kyVec3d_Normalize(&n);
        kyVec3d a;
        kyVec3d b;
        KdGetPlaneAxes(n, a, b);
        EXPECT_NEAR(kyVec3d_Length(&a), 1.0f, 1e-5f);
        EXPECT_NEAR(kyVec3d_Length(&b), 1.0f, 1e-5f);
        EXPECT_NEAR(kyVec3d_DotProduct(&a, &n), 0.0f, 1e-5f);
        EXPECT_NEAR(kyVec3d_DotProduct(&b, &n), 0.0f, 1e-5f);
        EXPECT_NEAR(kyVec3d_DotProduct(&a, &b), 0.0f, 1e-5f);
    }
}

TEST(KdUnitQuad, CornersAddTheTableAndTheAxes)
{
    // The test places a copy, so the shared unit quad keeps its values for other users.
    std::array<kyLVertex, 4> quad = KdUnitQuad;
    KdPlaceQuad(quad, V(10, 20, 30), V(25, 0, 0), V(0, 0, -25));
    // Each corner is the position plus the unit quad's half-unit offset, plus or minus each axis.
    // The first is 10 - 0.5 - 25 = -15.5 in X, 20 + 0.5 = 20.5 in Y and 30 - 25 = 5 in Z. The axes
    // are thus half extents, and the quad comes out 51 wide.
    const kyVec3d corners[] = {V(-15.5f, 20.5f, 5), V(35.5f, 20.5f, 5), V(35.5f, 19.5f, 55),
                               V(-15.5f, 19.5f, 55)};
    const float uv[4][2] = {{1, 0}, {0, 0}, {0, 1}, {1, 1}};
    for (int i = 0; i < 4; ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_VEC_NEAR(V(quad[i].X, quad[i].Y, quad[i].Z), corners[i], 1e-5f);
        EXPECT_EQ(quad[i].U, uv[i][0]);
        EXPECT_EQ(quad[i].V, uv[i][1]);
        EXPECT_EQ(quad[i].A, 255.0f);
    }
}

TEST_F(KdParticleTest, ResetAndLaunchState)
{
    CKdParticle particle("Spark", nullptr);
    EXPECT_FALSE(particle.m_Alive);
    EXPECT_EQ(particle.m_Mode, CKdParticle::PM_PHYSICS);
    EXPECT_EQ(particle.m_Damping, 2120.0f);
    EXPECT_EQ(particle.m_OverBounce, 2.0f);
    EXPECT_TRUE(particle.m_Hover);
    EXPECT_TRUE(particle.m_CollideActors);

    SLaunch launch;
    launch.AlphaStart = 50.0f;
    launch.Velocity = V(1, 2, 3);
    particle = Launched(launch);
    EXPECT_TRUE(particle.m_Alive);
    EXPECT_TRUE(particle.m_Moving);
    // 50 percent of 255 is 127.5, and the fraction is dropped.
    EXPECT_EQ(particle.GetAlpha(), 127);
    EXPECT_VEC_NEAR(particle.m_Velocity, V(1, 2, 3), 0.0f);

    // A living particle ignores Launch; Relaunch keeps where and how fast it is.
    particle.m_Velocity = V(7, 0, 0);
    // An alpha that no launch value here would give, so a Relaunch that set the alpha again would
    // show.
    particle.m_Alpha = 9;
    particle.Launch();
    EXPECT_EQ(particle.m_Velocity.X, 7.0f);
    // Relaunch does clear the bounces, since a count carried over would bring the particle to rest
    // too early.
    particle.m_BounceCount = 4;
    particle.Relaunch();
    EXPECT_EQ(particle.m_Velocity.X, 7.0f);
    EXPECT_EQ(particle.GetAlpha(), 9);
    EXPECT_EQ(particle.m_BounceCount, 0);

    particle.Reset();
    EXPECT_FALSE(particle.m_Alive);
    EXPECT_EQ(particle.m_Velocity.X, 0.0f);
}

TEST_F(KdParticleTest, WithoutHoldTheStartAlphaStaysForTheWholeLife)
{
    SLaunch launch;
    launch.AlphaStart = 80.0f;
    launch.Life = 2.0f;
    CKdParticle particle = Launched(launch);
    // A life of 2 s that starts at 1000 includes the frame at 3000; the particle ends with the
    // first update past it, at 3001.
    for (int now = 1000; now <= 3000; now += FRAME)
    {
        particle.Update(now, FRAME);
        ASSERT_TRUE(particle.m_Alive) << now;
        ASSERT_EQ(particle.GetAlpha(), 204) << now;
    }
    particle.Update(3001, 1);
    EXPECT_FALSE(particle.m_Alive) << "the life ends";
}

TEST_F(KdParticleTest, AfterTheHoldTheAlphaFadesAgainAndAgain)
{
    SLaunch launch;
    launch.AlphaStart = 100.0f;
    launch.AlphaEnd = 20.0f;
    launch.HoldTime = 0.9f;
    launch.FadeTime = 2.4f;
    CKdParticle particle = Launched(launch);
    struct Row
    {
        int Now;
        int Alpha;
    };
    // The hold ends after 900 ms; each fade runs 2400 ms and the next starts the frame after.
    const Row rows[] = {{1000, 255}, {1900, 255}, {1901, 255}, {3101, 153}, {4301, 51}, {4302, 51},
                        {4303, 255}, {5503, 153}, {6703, 51},  {6704, 51},  {6705, 255}};
    for (const Row& row : rows)
    {
        particle.Update(row.Now, 1);
        EXPECT_EQ(particle.GetAlpha(), row.Alpha) << row.Now;
    }
}

TEST_F(KdParticleTest, PhysicsStepAcceleratesDampsAndMoves)
{
    struct Row
    {
        float Damping;
        kyVec3d Velocity;
    };
    // 100 ms: the acceleration adds a x 3.2; a damping of 0.5 keeps 0.95 of the speed.
    const Row rows[] = {{2120.0f, V(10, -32, 0)}, {-1.0f, V(10, -32, 0)}, {0.5f, V(9.5f, -30.4f, 0)}};
    for (const Row& row : rows)
    {
        SLaunch launch;
        launch.Velocity = V(10, 0, 0);
        launch.Acceleration = V(0, -10, 0);
        launch.Position = V(1, 2, 3);
        CKdParticle particle = Launched(launch);
        particle.m_Damping = row.Damping;
        particle.Move(100);
        EXPECT_VEC_NEAR(particle.m_Velocity, row.Velocity, 1e-4f);
        // The position moves by the speed after acceleration and damping, not the one before: in
        // the first row Y goes from 2 to 2 - 32 x 0.1 = -1.2.
        EXPECT_VEC_NEAR(particle.m_Position, V(1 + row.Velocity.X * 0.1f, 2 + row.Velocity.Y * 0.1f, 3),
                        1e-4f);
    }
    CKdParticle particle = Launched(SLaunch());
    // A step of ZEPHTIME_NONE is a caller's error and must raise the assertion with this very
    // text.
    EXPECT_WEXASSERT(particle.Move(ZEPHTIME_NONE), "a_Time != ZEPHTIME_NONE");
}

TEST_F(KdParticleTest, WobbleSwingsBetweenItsLimits)
{
    SLaunch launch;
    launch.Acceleration = V(0, -10, 0);
    launch.Wobble = true;
    CKdParticle particle = Launched(launch);
    int turns = 0;
    bool up = particle.m_WobbleUp;
    for (int i = 0; i < 500; ++i)
    {
        particle.Move(FRAME);
        ASSERT_LE(std::fabs(particle.m_WobbleValue), 0.8f);
        // The comparison counts as 1 when the direction has flipped since the last step, so turns
        // is the number of reversals.
        turns += particle.m_WobbleUp != up;
        up = particle.m_WobbleUp;
    }
    EXPECT_GE(turns, 4) << "ten seconds swing back and forth";
    // Bent off the Y axis: X gains what Z gains.
    EXPECT_NEAR(particle.m_Velocity.X, particle.m_Velocity.Z, 1e-3f);
}

TEST_F(KdParticleTest, AParticleAtRestFadesOutWhenAsked)
{
    for (const bool fadeWhenResting : {false, true})
    {
        SCOPED_TRACE(fadeWhenResting);
        SLaunch launch;
        launch.FadeWhenResting = fadeWhenResting;
        launch.Velocity = V(50, 0, 0);
        CKdParticle particle = Launched(launch);
        particle.Update(1000, FRAME);
        // The count is set by hand so that the test needs no floor to bounce on. Rest begins above
        // 50, hence the pair 50 and 51.
        particle.m_BounceCount = 50;
        particle.Move(FRAME);
        EXPECT_TRUE(particle.m_Moving) << "fifty bounces are not yet rest";
        particle.m_BounceCount = 51;
        particle.Move(FRAME);
        EXPECT_FALSE(particle.m_Moving);
        // The flag compares as 0 or 1: coming to rest enters the first fade phase only if the
        // launch asked for it.
        EXPECT_EQ(particle.m_FadePhase, fadeWhenResting);
        // The life of 10 s would last until 11000, so a particle gone by 3040 was ended by its
        // fade.
        RunFrames(particle, 1020, 3040);
        EXPECT_EQ(particle.m_Alive, !fadeWhenResting) << "gone 2 s later only when fading";
        if (fadeWhenResting)
        {
            EXPECT_EQ(particle.GetAlpha(), 0);
        }
    }
}

TEST_F(KdParticleTest, PathFollowingAdvancesThroughThePoints)
{
    const kyVec3d path[] = {V(100, 0, 0), V(200, 0, 0), V(300, 0, 0)};
    SLaunch launch;
    launch.Mode = CKdParticle::PM_PATH;
    launch.Path = path;
    launch.PathCount = 3;
    CKdParticle particle = Launched(launch);
    int now = 1000;
    // The limit ends the loop after 400 frames if the particle never comes to rest, and lies
    // before the end of its life at 11000.
    while (particle.m_Moving && now < 9000)
    {
        particle.Update(now, FRAME);
        now += FRAME;
        ASSERT_LE(kyVec3d_Length(&particle.m_Velocity), 75.0f + 1e-3f);
    }
    EXPECT_EQ(particle.m_PathIndex, 2);
    // Reaching a point means coming near it, so the test allows a distance and does not expect the
    // exact spot.
    EXPECT_LT(Distance(particle.m_Position, path[2]), 60.0f);
    EXPECT_TRUE(particle.m_Alive);
}

TEST_F(KdParticleTest, APathOfOnePointBrakesThereAndHovers)
{
    const kyVec3d point = V(50, 10, 0);
    SLaunch launch;
    launch.Mode = CKdParticle::PM_PATH;
    launch.Path = &point;
    launch.PathCount = 1;
    launch.Position = point;
    launch.Velocity = V(0.4f, 0, 0);
    // The jitter draws from the program's shared sequence: seeded alike, the swarm repeats
    // whatever the C library's own generator does.
    kyVec3d swarmed[2];
    for (int run = 0; run < 2; ++run)
    {
        // Seeding comes before the launch, so that jitter drawn at the launch or in a later frame
        // repeats alike.
        crt::srand(4238);
        std::srand(static_cast<unsigned>(run + 1));
        CKdParticle particle = Launched(launch);
        particle.Update(1000, FRAME);
        EXPECT_FALSE(particle.m_Moving) << "slower than 0.5 at its last point";
        EXPECT_EQ(particle.m_PathIndex, 0);
        RunFrames(particle, 1020, 6000);
        EXPECT_TRUE(particle.m_Alive);
        EXPECT_LT(Distance(particle.m_Position, point), 60.0f) << "swarms about the point";
        swarmed[run] = particle.m_Position;
    }
    // The C library's generator was seeded with 1 and then 2, so positions equal to the last bit
    // show that it has no part in the jitter.
    EXPECT_VEC_NEAR(swarmed[1], swarmed[0], 0.0f);

    // Only the mode is named, so the path stays null with a count of 0, and the first update ends
    // the particle.
    CKdParticle pathless = Launched(SLaunch{.Mode = CKdParticle::PM_PATH});
    pathless.Update(1000, FRAME);
    EXPECT_FALSE(pathless.m_Alive) << "the path modes need a path";
}

TEST_F(KdParticleTest, OrbitRadiusShrinksThenStays)
{
    SLaunch launch;
    launch.Mode = CKdParticle::PM_ORBIT;
    launch.RadiusStart = 100.0f;
    launch.RadiusEnd = 10.0f;
    launch.RadiusTime = 6.8f;
    launch.Life = 0.0f;
    launch.AngularSpeed = 2.0f;
    launch.Centre = V(5, 6, 7);
    CKdParticle particle = Launched(launch);
    struct Row
    {
        int Now;
        float Radius;
        bool Moving;
    };
    // The radius goes down evenly over 6800 ms from 1000: at 4400 half the time has passed, giving
    // 100 - 90 / 2 = 55. At 7800 it is 10 and still counts as moving; a millisecond later it has
    // stopped shrinking, but the particle lives on.
    const Row rows[] = {{1000, 100.0f, true},
                        {4400, 55.0f, true},
                        {7800, 10.0f, true},
                        {7801, 10.0f, false},
                        {12000, 10.0f, false}};
    for (const Row& row : rows)
    {
        particle.Update(row.Now, FRAME);
        EXPECT_NEAR(Distance(particle.m_Position, launch.Centre), row.Radius, 1e-3f) << row.Now;
        EXPECT_NEAR(particle.m_Position.Y, 6.0f, 1e-4f) << "circles about Y";
        EXPECT_EQ(particle.m_Moving, row.Moving) << row.Now;
        EXPECT_TRUE(particle.m_Alive);
    }
}

TEST_F(KdParticleTest, OrbitPlanesOfTheAxesAndTilts)
{
    struct Row
    {
        int Axis;
        float Tilt1;
        float Tilt2;
        int FixedComponent;
    };
    // The orbit's centre keeps one coordinate whatever the angle.
    const Row rows[] = {{0, 0.0f, 0.0f, 0},   {1, 0.0f, 0.0f, 1},   {2, 0.0f, 0.0f, 2},
                        {2, PI / 2, 0.0f, 1}, {2, 0.0f, PI / 2, 1}, {7, 0.0f, 0.0f, 1}};
    for (const Row& row : rows)
    {
        SCOPED_TRACE(testing::Message() << row.Axis << " " << row.Tilt1 << " " << row.Tilt2);
        SLaunch launch;
        launch.Mode = CKdParticle::PM_ORBIT;
        launch.RadiusStart = 30.0f;
        launch.AngularSpeed = 3.0f;
        launch.Axis = row.Axis;
        launch.Tilt1 = row.Tilt1;
        launch.Tilt2 = row.Tilt2;
        launch.Centre = V(1, 2, 3);
        CKdParticle particle = Launched(launch);
        for (int now = 1000; now < 3000; now += 100)
        {
            particle.Update(now, 100);
            // The coordinates go into arrays so that the row's FixedComponent can pick the one to
            // compare.
            const float position[] = {particle.m_Position.X, particle.m_Position.Y, particle.m_Position.Z};
            const float centre[] = {1, 2, 3};
            ASSERT_NEAR(position[row.FixedComponent], centre[row.FixedComponent], 1e-3f) << now;
            ASSERT_NEAR(Distance(particle.m_Position, launch.Centre), 30.0f, 1e-3f) << now;
        }
    }
}
} // namespace

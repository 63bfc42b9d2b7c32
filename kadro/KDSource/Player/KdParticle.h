#pragma once
// CKdParticle: the particle record of the game's effects. Effects keep fixed arrays of
// them by value and drive and draw them; a particle computes only its position,
// velocity and alpha. It moves along a path, by physics with bounces, or around a
// centre, lives for a limited time and fades its alpha in percent between two values.
// It owns nothing: the owner (not owned) lends it its sub level for world collisions,
// and the path points are the owner's.
//
// KdGetPlaneAxes and KdUnitQuad are the billboard helpers the same effects share.

#include "ZephLifeTime.h"

#include "Engine/kyVec3d.h"
#include "World/kyUser.h"

#include <array>
#include <string>

class CZephGO;

// The two unit axes of a quad facing along a_Normal (a billboard's direction to the
// camera, or a surface normal).
void KdGetPlaneAxes(const kyVec3d& a_Normal, kyVec3d& a_A, kyVec3d& a_B);

// The corner offsets, texture corners and colour of a unit billboard; effects add its
// offsets to the centre and the axes: corner 0 - A + B, 1 + A + B, 2 + A - B, 3 - A - B.
extern const std::array<kyLVertex, 4> KdUnitQuad;

// Places the four corners of a_Quad around a_Centre as above; texture corners and
// colours are left as they are.
void KdPlaceQuad(std::array<kyLVertex, 4>& a_Quad, const kyVec3d& a_Centre, const kyVec3d& a_A,
                 const kyVec3d& a_B);

class CKdParticle
{
public:
    enum EMode
    {
        PM_PATH = 0,
        PM_PHYSICS = 1,
        PM_ORBIT = 2,
    };

    // Every member at its default (as Reset leaves it), no owner.
    CKdParticle() = default;
    // The name is not kept.
    CKdParticle(const std::string& a_Name, CZephGO* a_Owner);
    // Virtual, so that arrays of a derived particle are destroyed whole.
    virtual ~CKdParticle() = default;
    CKdParticle(const CKdParticle&) = default;
    CKdParticle& operator=(const CKdParticle&) = default;

    // Every member to its default, the four timers to no time.
    void Reset();
    void SetOwner(CZephGO* a_Owner) { m_Owner = a_Owner; }

    // Stores the launch values without launching. Times are seconds, alphas percent;
    // a_Unused is accepted and not kept.
    void Init(float a_X, float a_Y, float a_Z, float a_VX, float a_VY, float a_VZ, float a_Life,
              float a_PullSpeed, const kyVec3d* a_PathPoints, int a_PathCount, int a_Mode, float a_AX,
              float a_AY, float a_AZ, float a_AlphaStart, float a_AlphaEnd, float a_FadeTime,
              float a_HoldTime, bool a_CollideWorld, float a_SizeX, float a_SizeY, float a_SizeZ,
              bool a_FadeWhenResting, bool a_Wobble, float a_RadiusTime, float a_RadiusStart,
              float a_RadiusEnd, float a_AngularSpeed, int a_Axis, float a_CX, float a_CY, float a_CZ,
              float a_Tilt1, float a_Tilt2, float a_Unused, float a_StartAngle);
    // Starts a dead particle from its launch values; a living one is left alone.
    void Launch();
    // Starts again where it is, keeping position, velocity and alpha.
    void Relaunch();
    void StartTimers();
    // Null clears the path flag.
    void SetPath(const kyVec3d* a_Points, int a_Count);

    // One frame; times in milliseconds of the game clock.
    virtual void Update(int a_Now, int a_Elapsed);
    // One physics step; an elapsed time of ZEPHTIME_NONE fails the clock's assertion.
    virtual void Move(int a_Elapsed);
    // Debugging: the collision box of a living particle in the owner's sub level.
    virtual void RenderBox();

    int GetAlpha() const { return m_Alpha; }

    kyVec3d m_Position = {};
    kyVec3d m_Velocity = {};
    CZephLifeTime m_LifeTimer{ZEPHTIME_NONE};
    float m_PullSpeed = 0.0f;
    kyVec3d m_Pull = {};
    const kyVec3d* m_PathPoints = nullptr;
    int m_PathCount = 0;
    int m_PathIndex = 0;
    int m_Mode = PM_PHYSICS;
    bool m_HasPath = false;
    kyVec3d m_Acceleration = {};
    bool m_Alive = false;
    int m_Alpha = 0;
    bool m_FadePhase = false;
    bool m_Moving = false;
    bool m_CollideActors = true;
    float m_AlphaStart = 0.0f;
    float m_AlphaEnd = 0.0f;
    CZephLifeTime m_FadeTimer{ZEPHTIME_NONE};
    float m_Damping = 2120.0f;
    bool m_CollideWorld = false;
    CZephGO* m_Owner = nullptr;
    kyVec3d m_Size = {};
    float m_OverBounce = 2.0f;
    float m_BounceScale = 1.0f;
    int m_BounceCount = 0;
    bool m_FadeWhenResting = false;
    float m_FadeTime = 0.0f;
    float m_Life = 0.0f;
    float m_LifeMs = 0.0f;
    float m_ArrivalDistance = 0.0f;
    bool m_WobbleUp = true;
    bool m_Wobble = false;
    float m_WobbleValue = 0.0f;
    CZephLifeTime m_HoldTimer{ZEPHTIME_NONE};
    float m_HoldTime = 0.0f;
    float m_HoldTimeMs = 0.0f;
    bool m_Hover = true;
    CZephLifeTime m_RadiusTimer{ZEPHTIME_NONE};
    float m_RadiusTime = 0.0f;
    float m_RadiusTimeMs = 0.0f;
    float m_RadiusStart = 0.0f;
    float m_RadiusEnd = 0.0f;
    float m_Angle = 0.0f;
    float m_AngularSpeed = 0.0f;
    int m_Axis = 1;
    kyVec3d m_Centre = {};
    float m_Tilt1 = 0.0f;
    float m_Tilt2 = 0.0f;
    float m_StartAngle = 0.0f;
    kyVec3d m_StartVelocity = {};

protected:
    // The path modes: towards the current path point, braking after the last.
    void FollowPath(int a_Elapsed);
    // Swarming about the path's end once stopped.
    void Hover(int a_Elapsed);
    void Orbit(int a_Now, int a_Elapsed);

private:
    void UpdateFade(int a_Now);
    void BendByWobble(float a_Dt, kyVec3d& a_Acceleration);
    float WobbleStep(float a_Dt) const;
    // Pull towards a_Target, then one step with the speed limit of the path modes.
    void PullTowards(const kyVec3d& a_Target, float a_Dt, bool a_Jitter);
    // Ends the step at the world test's hit, with the velocity bounced; false on none.
    bool Collide(const kyVec3d& a_From, kyVec3d& a_To, kyVec3d& a_Velocity);
};

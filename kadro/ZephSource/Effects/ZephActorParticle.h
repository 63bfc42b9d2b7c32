#pragma once
// CZephActorParticle: an actor that flies like a thrown piece: gravity pulls it down, air
// drag slows it, it bounces off the world losing speed and spins while it flies; once it
// lies still it may lie flat, fade out and vanish. All tuning comes from section
// "Particle" of the actor's settings. The pieces of exploding actors and the actors that
// designers place are actor particles; the sub level owns them but does not list them by
// name.

#include "ZephActor.h"

#include "World/kyCollision.h"

class CZephActorParticle : public CZephActor
{
public:
    // Bounces after which a slow particle comes to rest, and that speed.
    static constexpr int REST_BOUNCES = 10;
    static constexpr float REST_SPEED = 100.0f;
    // The fade after coming to rest, in ms.
    static constexpr int FADE_TIME = 2000;

    // An empty name numbers the actor name. Idle, unlimited, without actor collision.
    CZephActorParticle(const std::string& a_Name, const std::string& a_ActorName);

    bool GetIsRegisteredByName() override { return false; }

    // Starts the flight unless it runs: with a random life time between the settings'
    // minimum and maximum, and with a random spin and orientation when the particle may
    // rotate.
    void Launch(bool a_RandomLifeTime, bool a_RandomRotation);
    // One step of flight, bounce and rest.
    void Move(int a_Elapsed);
    // Between 2.4 pi and 3 pi radians a second about each axis, either way.
    void RandomizeRotationSpeed();
    // Spins by the flight speed; a particle at rest does not.
    void ApplyRotationSpeed(int a_Elapsed) override;

    int GetBounceCount() const { return m_BounceCount; }
    bool GetIsMoving() const { return m_IsMoving; }
    bool GetIsFading() const { return m_IsFading; }
    float GetAlpha() const { return m_Alpha; }
    const CZephLifeTime& GetParticleLifeTime() const { return m_ParticleLifeTime; }

    // World units a second; set before Launch.
    kyVec3d m_Velocity{0.0f, 0.0f, 0.0f};
    // Set by the placed actors.
    bool m_CollideWithActors = false;
    bool m_UsePoseBox = false;
    float m_FadeStartPercent = 100.0f;
    float m_FadeEndPercent = 0.0f;

protected:
    // Removal at the end of life, the actor's frame, the fade, the flight.
    void DoOnFrameCall(int a_Now, int a_Elapsed) override;
    // The last collision box with "RenderBoundingBoxes", then the actor.
    void DoOnRender() override;

private:
    // The tested move to a_Target with the velocity a_Velocity: where the particle ends
    // up, with the velocity bounced on a hit.
    kyVec3d CollideOnMove(const kyVec3d& a_Target, kyVec3d& a_Velocity, float a_Seconds);
    // Off the hit surface by the elasticity, keeping the friction's share of speed and spin.
    void Bounce(const kyCollision& a_Hit, kyVec3d& a_Velocity);
    void ComeToRest();
    void UpdateFade(int a_Now);

    CZephLifeTime m_ParticleLifeTime{ZEPHTIME_NONE};
    kyVec3d m_DebugBoxMins{0.0f, 0.0f, 0.0f};
    kyVec3d m_DebugBoxMaxs{0.0f, 0.0f, 0.0f};
    kyVec3d m_DebugBoxPosition{0.0f, 0.0f, 0.0f};
    int m_BounceCount = 0;
    bool m_IsFading = false;
    bool m_IsMoving = false;
    CZephLifeTime m_FadeLifeTime{ZEPHTIME_NONE};
};

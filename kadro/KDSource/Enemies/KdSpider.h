#pragma once
// The spiders, "MovingEnemy" type 1: the first and second tiers (subtypes 1 and 2,
// "spiderg.act" and "spidery.act") touch, the third ("spiderr.act") shoots sparks from
// its head. A spider is lifted to the ceiling above its start when it enters its sub
// level and hangs there looking all around; when it notices the hero it lets itself down
// on a thread at its FallSpeed, attacks as its family does, walks back to its start way
// point and climbs up again (the states in KdSpiderStates.h). It measures the hero's
// distance across the ground, not through the height it hangs at.

#include "KdShootingEnemy.h"
#include "KdTouchingEnemy.h"

#include <string>

// FallSpeed of the kind's settings, read as a float with the whole-number default 50.
float KdReadFallSpeed(const std::string& a_SettingsName);
// The view angle of a spider hanging in its default sub-state: all around.
float KdSpiderViewAngle(const CKdEnemy& a_Spider, float a_Otherwise);

// What both spiders add to their family (CKdTouchingEnemy or CKdShootingEnemy).
template <class Family> class CKdSpider : public Family
{
public:
    CKdSpider(const std::string& a_ObjectName, const std::string& a_ActorFileName,
              CZephWayPointSystem* a_System, const SKdMovingEnemyEntity& a_Entity,
              const std::string& a_SettingsName)
        : Family(a_ObjectName, a_ActorFileName, a_System, a_Entity, a_SettingsName),
          m_FallSpeed(KdReadFallSpeed(a_SettingsName))
    {
    }

    // The ceiling and the floor above and below the start; set on entering a sub level.
    float GetCeilingHeight() const { return m_CeilingHeight; }
    float GetFloorHeight() const { return m_FloorHeight; }
    // World units a second on the thread.
    float GetFallSpeed() const { return m_FallSpeed; }

    // All around (2 pi) while hanging in the default sub-state, else the settings' angle.
    float GetViewAngle() const override { return KdSpiderViewAngle(*this, Family::GetViewAngle()); }
    // The ranges count the distance across the ground.
    void UpdateVisual(int a_Now) override { this->TestVisual(a_Now, CKdEnemy::ERangeMeasure::ACROSS_GROUND); }
    // The moving enemy's, then the heights found and the spider lifted to the ceiling.
    void DoOnEnterSubLevel(CZephGO::OwnerPointer a_SubLevel) override
    {
        Family::DoOnEnterSubLevel(a_SubLevel);
        kyVec3d position = this->GetPosition();
        m_CeilingHeight = this->FindCeiling(position).Y;
        m_FloorHeight = this->FindFloor(position).Y;
        position.Y = m_CeilingHeight;
        this->SetPosition(position);
    }
    // Idle, walk forward, hit, death and shoot; no start motion.
    bool HasMotion(int a_Type) const override
    {
        return a_Type == CKdEnemy::EM_IDLE || a_Type == CKdEnemy::EM_WALKFW || a_Type == CKdEnemy::EM_HIT ||
               a_Type == CKdEnemy::EM_DEATH || a_Type == CKdEnemy::EM_SHOOT;
    }
    // 15 times the scale to each side, the top at 20 times the y scale.
    void UpdateBodyBox() override { this->ReshapeBodyBox(HALF_WIDTH, TOP); }
    bool HasSound(int a_Event) const override
    {
        return a_Event >= CKdEnemy::ESND_IDLE && a_Event <= CKdEnemy::ESND_DEATH;
    }

private:
    static constexpr float HALF_WIDTH = 15.0f;
    static constexpr float TOP = 20.0f;

    float m_CeilingHeight = 0.0f;
    float m_FloorHeight = 0.0f;
    float m_FallSpeed;
};

class CKdTouchSpider : public CKdSpider<CKdTouchingEnemy>
{
public:
    CKdTouchSpider(const std::string& a_ObjectName, const SKdMovingEnemyEntity& a_Entity,
                   CZephWayPointSystem* a_System);

    // A CKdTouchSpiderMainState.
    void CreateMainState() override;
    // 6 for subtype 1, else 7.
    int GetEnemyKind() const override;
    void PlaySound(int a_Event) override;
};

class CKdShootSpider : public CKdSpider<CKdShootingEnemy>
{
public:
    static constexpr int KIND = 8;

    CKdShootSpider(const std::string& a_ObjectName, const SKdMovingEnemyEntity& a_Entity,
                   CZephWayPointSystem* a_System);

    // A CKdShootSpiderMainState.
    void CreateMainState() override;
    int GetEnemyKind() const override { return KIND; }
    void PlaySound(int a_Event) override;
    const char* GetGunBoneName() const override { return "BIP01 HEAD"; }
    // Projectile type 2.
    void CreateShot(const kyVec3d& a_Position, const kyVec3d& a_Direction) override;
};

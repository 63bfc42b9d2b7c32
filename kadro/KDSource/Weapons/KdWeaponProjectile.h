#pragma once
// CKdWeaponProjectile: every shot of the game, the hero's and the enemies': a camera-facing
// flip book that flies on its own, speeds up, falls, hits the world, a model or an actor,
// hurts a destroyable actor it hits and then goes, leaving an explosion for the hero's
// shots. A kind (one per projectile type 1 to 11) supplies the frames, its settings and
// its explosion; Fire is the one way to launch one. The sub level owns a projectile once
// it is added; the creator keeps only a plain pointer. It holds its frames and its
// flight sound counted. A projectile may carry a light, which its first frame adds to the
// sub level; no kind gives it one.

#include "Engine/kyRGBA.h"
#include "Zeph3DSpriteX.h"
#include "ZephBitmap.h"
#include "ZephSubLevel.h"

#include <string>
#include <vector>

class CZephExplosionA;
class CZephLight;
class CZephSound;
class CZephSoundFileName;

// Seconds as whole milliseconds, truncated toward zero and kept within a life time's
// range; NaN is 0.
int KdSecondsToMs(float a_Seconds);

class CKdWeaponProjectile : public CZeph3DSpriteX
{
public:
    using SubLevelPointer = CWexRCPointer<CZephSubLevel>;

    static constexpr int PROJECTILETYPE_COUNT = 11;
    static constexpr int TYPE_POWER_SHOT = 8;
    static constexpr int TYPE_SHOT = 9;
    static constexpr int TYPE_SUPER_SHOT = 11;
    // The hit box's half size and how far off the surface a hit is reported.
    static constexpr float HIT_BOX = 0.032f;
    static constexpr float HIT_OFFSET = 0.16f;
    // The explosion sits this far back from the hit, against the flight.
    static constexpr float EXPLOSION_BACK_OFF = 5.0f;

    // Launches a projectile of the type from the position with the direction (its start
    // velocity is the direction times the kind's initial speed) into the sub level, which
    // must not be null. a_Projectile receives it (null when none was made). Answers the
    // kind's recharge time as a life span not yet started.
    static CZephLifeTime Fire(SubLevelPointer a_SubLevel, int a_Type, kyVec3d a_Position, kyVec3d a_Direction,
                              bool a_FiredByPlayer, CKdWeaponProjectile*& a_Projectile);
    // Fire without handing the projectile back: the enemies' way.
    static CZephLifeTime Shoot(SubLevelPointer a_SubLevel, int a_Type, kyVec3d a_Position,
                               kyVec3d a_Direction, bool a_FiredByPlayer);
    // A new projectile of the type's kind named after the type, nothing loaded; null with
    // the assertion "result != NULL" for an unknown type.
    static CKdWeaponProjectile* DoCreateInstance(int a_Type);
    // The settings section of a type 1 to 11; asserts "unknown projectile type" otherwise.
    static const std::string& GetTypeName(int a_Type);
    // ".\Settings\Projectile" + "Easy", "Normal" or "Hard" + ".ini" by the game's
    // difficulty; asserts "unknown difficulty level" for any other.
    static std::string GetSettingsFileName();

    // The light colour every kind is constructed with, and its radius.
    static const kyRGBA LIGHT_COLOR;
    static constexpr float LIGHT_RADIUS = 200.0f;

    explicit CKdWeaponProjectile(const std::string& a_Name);
    ~CKdWeaponProjectile() override;

    // Sets the light's radius, then its colour (0 to 255 a channel); nothing without a
    // light. The last argument is not used.
    void SetLightColor(const kyRGBA& a_Color, float a_Radius, int a_Unused);

    using CZeph3DSprite::SetLifeTime;
    // The flight's life span, replaced.
    void SetLifeTime(CZephLifeTime a_LifeTime) { m_LifeTime = a_LifeTime; }
    const CZephLifeTime& GetFlightLifeTime() const { return m_LifeTime; }

    float GetDamage() const { return m_Damage; }
    void SetDamage(float a_Damage) { m_Damage = a_Damage; }
    bool GetFiredByPlayer() const { return m_FiredByPlayer; }
    float GetGravity() const { return m_Gravity; }
    float GetMaximumSpeed() const { return m_MaximumSpeed; }
    float GetSpeedIncreasePerSecond() const { return m_SpeedIncreasePerSecond; }
    float GetExplosionRadius() const { return m_ExplosionRadius; }
    int GetRechargeTime() const { return m_RechargeTime; }
    int GetFrameIndex() const { return m_FrameIndex; }
    int GetFrameCount() const { return static_cast<int>(m_Frames.size()); }
    const std::vector<std::string>& GetBitmapNameList() const { return m_BitmapNames; }
    // Where the last hit happened; false before any hit.
    bool GetHitPosition(kyVec3d& a_Position) const;

protected:
    // The flight: life, trail, sound, speed, gravity, animation and the hit test.
    void DoOnFrameCall(int a_Now, int a_Elapsed) override;
    // The frames join the sub level's world.
    void DoOnSubLevelChange(OwnerPointer a_Old, OwnerPointer a_New) override;

    // The first steps of every launch: the kind's frames, who fires, enabled, at the
    // position.
    void PrepareLaunch(const kyVec3d& a_Position, bool a_FiredByPlayer);
    void PlayFireSound() const;

    // Called as the projectile explodes.
    virtual void DoOnExplode(CKdWeaponProjectile* /*a_Projectile*/) {}
    // A new explosion not yet added, or null: none here.
    virtual CZephExplosionA* DoCreateExplosion() { return nullptr; }
    // A new object for the trail, or null: none here.
    virtual CZephGO* DoCreateTrailObject() { return nullptr; }
    // Played at firing and at the explosion; null for none.
    virtual const CZephSoundFileName* GetFireSoundName() const { return nullptr; }
    // Played while flying; null for none.
    virtual const CZephSoundFileName* GetFlightSoundName() const { return nullptr; }
    // Appends the frames as pairs (colour, then alpha) and sets m_FrameTime.
    virtual void GetBitmapNames(std::vector<std::string>& a_Names) = 0;
    // Reads the kind's settings and sets speed, gravity, life, damage and size.
    virtual void ApplySettings(const std::string& a_FileName, const std::string& a_Section,
                               const kyVec3d& a_Direction) = 0;

    float m_Damage = 0.0f;
    float m_ExplosionRadius = 5.0f;
    float m_Gravity = 0.0f;
    float m_MaximumSpeed = 1000.0f;
    CZephLifeTime m_FrameTime{50};
    int m_RechargeTime = 1;
    float m_SpeedIncreasePerSecond = 0.0f;

private:
    // Each complete pair becomes a frame: the colour bitmap with the alpha one attached.
    void LoadFrames(const std::vector<std::string>& a_Names);
    void StartFlightSound();
    void StopFlightSound();
    // The velocity of one step: speed-up, speed bound, then gravity.
    kyVec3d StepVelocity(float a_Dt) const;
    void Animate(int a_Now);
    // Tests the path; on a hit deals the damage, explodes and answers true.
    bool TestHit(const kyVec3d& a_From, kyVec3d& a_To);
    // The explosion (if any) at the hit, then removal.
    void Explode();

    CWexRCPointer<CZephSound> m_FlightSound;
    CZephLifeTime m_FrameTimer{50};
    std::vector<std::string> m_BitmapNames;
    std::vector<CZephBitmap::BitmapPointer> m_Frames;
    int m_FrameIndex = 0;
    bool m_FirstFrame = true;
    bool m_FiredByPlayer = true;
    CZephLight* m_Light = nullptr; // Travels with the projectile; the sub level owns it once added.
    CZephLifeTime m_LifeTime{5000};
    bool m_NoLight = false;
    CZephLifeTime m_SpawnTimer{100};
    kyVec3d m_HitPosition{0.0f, 0.0f, 0.0f};
    bool m_HasHit = false;
};

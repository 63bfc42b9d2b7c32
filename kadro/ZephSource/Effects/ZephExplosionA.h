#pragma once
// CZephExplosionA: the framework's standard explosion, an animated sprite whose whole
// effect is the time line it builds on entering its sub level: radius damage in two
// steps, the bang, a flash of light, a flip book of fireball frames on itself, rising
// smoke and, by its kind, a shock-wave ring and spark paths. The cells do the work; the
// sprite removes itself once they are all finished. It owns its damage filter and gives
// each damage cell a clone. Creators set the public members before adding it.

#include "ZephAnimatedSprite.h"
#include "ZephDamageFilter.h"

#include <memory>

class CZephSoundFileName;

class CZephExplosionA : public CZephAnimatedSprite
{
public:
    // The kinds; every other value is the standard one.
    static constexpr int TYPE_STANDARD = 1;
    static constexpr int TYPE_GREEN = 2;
    static constexpr int TYPE_ELECTRIC = 3;

    // "ExplosionA#n", standard, 25 per cent, no bitmap until the first frame fires.
    CZephExplosionA();
    ~CZephExplosionA() override;

    // Takes the filter (null: none); the one held so far is deleted.
    void SetDamageFilter(CZephDamageFilter* a_Filter) { m_DamageFilter.reset(a_Filter); }
    CZephDamageFilter* GetDamageFilter() const { return m_DamageFilter.get(); }
    // A further sound a_Delay seconds into the explosion; before it joins its sub level.
    void AddSoundCell(const CZephSoundFileName& a_FileName, float a_Delay);
    // The same, by the name of the actors that explode.
    void AddDelayedSound(const CZephSoundFileName& a_FileName, float a_Delay)
    {
        AddSoundCell(a_FileName, a_Delay);
    }

    // Spark paths, with the highest display effects.
    bool m_Electric = false;
    // No ring, light or fireball, and a quiet bang.
    bool m_SmokeOnly = false;
    int m_Type = TYPE_STANDARD;
    float m_DamagePercentage = 25.0f;
    float m_SizePercentage = 25.0f;

protected:
    // Appends the cells of the explosion's kind to the animation.
    void DoCreateAnimation() override;

private:
    void AddShockwave();
    void AddDamage(int a_StartTime, float a_Damage, int a_Radius);
    void AddSparkPaths();
    void AddFlash(int a_LightRadius);
    void AddFireball(float a_Size);
    void AddSmoke(float a_Size, float a_HalfBox);
    CZephDamageFilter* CloneDamageFilter() const;

    std::unique_ptr<CZephDamageFilter> m_DamageFilter;
};

// The debug key "E": a default explosion 200 units in front of the current camera, or at
// the origin without one, in the game's current sub level. Always true.
bool ZephCmdTestExplosion(std::string& a_Reply);

#pragma once
// The numbers that the projectile kinds read from their section of the difficulty's
// projectile settings file, once per run and class: CKdShotProperties for the enemies'
// kinds, CKdMushroomProperties with the mushroom's trail, and SKdShotSettings for the
// hero's three shots. Each class keeps one static record that lives for the whole run;
// a missing key is written back with its default by the setting itself.

#include <string>

class CKdShotProperties
{
public:
    // Not loaded; the defaults.
    CKdShotProperties() = default;
    virtual ~CKdShotProperties() = default;

    // Reads the six keys on the first call; later calls change nothing.
    virtual void Load(const std::string& a_FileName, const std::string& a_Section);
    bool IsLoaded() const { return m_Loaded; }
    // Tests: back to the defaults, not loaded.
    virtual void ResetForTests() { *this = CKdShotProperties(); }

    bool m_Loaded = false;
    float m_Damage = 5.0f;
    float m_Gravity = 5.0f;
    float m_MaximumLifeTime = 5.0f;
    float m_MinimumLifeTime = 5.0f;
    float m_InitialSpeed = 250.0f;
    float m_Size = 0.8f;

protected:
    CKdShotProperties& operator=(const CKdShotProperties&) = default;
    CKdShotProperties(const CKdShotProperties&) = default;
};

class CKdMushroomProperties : public CKdShotProperties
{
public:
    // The six keys, then the six trail keys, on the first call.
    void Load(const std::string& a_FileName, const std::string& a_Section) override;
    void ResetForTests() override { *this = CKdMushroomProperties(); }

    float m_TrailDamage = 5.0f;
    float m_TrailRed = 255.0f;
    float m_TrailGreen = 255.0f;
    float m_TrailBlue = 255.0f;
    float m_TrailAlpha = 255.0f;
    float m_TrailFadeTime = 0.35f;
};

// The nine numbers of one of the hero's shot classes, with that class's defaults.
struct SKdShotSettings
{
    // Reads the nine keys in their order on the first call.
    void Load(const std::string& a_FileName, const std::string& a_Section);

    float m_Damage = 50.0f;
    float m_ExplosionRadius = 4.0f;
    float m_Gravity = 5.0f;
    float m_MaximumLifeTime = 5.0f;
    float m_MaximumSpeed = 1000.0f;
    float m_MinimumLifeTime = 5.0f;
    float m_RechargeTime = 1.0f;
    float m_SpeedIncreasePerSecond = 100.0f;
    float m_InitialSpeed = 25.0f;
    bool m_Loaded = false;
};

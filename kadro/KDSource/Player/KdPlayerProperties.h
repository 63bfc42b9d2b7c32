#pragma once
// CKdPlayerProperties: the hero's account: health and its maximum, lives, score and
// total score, magic potions, mirror parts, skill bits, the counters of the current sub
// level and the save point. The player owns it, made through its factory slot. It
// starts from the hero tuning values; between sub levels and runs the numbers live in
// section "Player" of the player file, read when a sub level is entered and written
// when it is left.

#include "WexFloatSetting.h"
#include "WexSetting.h"
#include "ZephPlayerGameProperties.h"

#include "Engine/kyVec3d.h"

#include <array>
#include <string>

class CZephPlayer;
struct SKdHeroTuning;

class CKdPlayerProperties : public CZephPlayerGameProperties
{
public:
    // The potions' bound, whatever the potion maximum says.
    static constexpr int MAX_MAGIC_POTIONS = 100;
    // The potions a value that is no single skill bit asks for.
    static constexpr int UNKNOWN_SKILL_POTIONS = 999;

    // The player that owns the properties; the player file is that of the current player.
    explicit CKdPlayerProperties(CZephPlayer* a_Player);
    ~CKdPlayerProperties() override;

    CZephPlayer* GetPlayer() const { return m_Player; }

    void DoGiveAll() override {}
    void DoGiveAllButKeys() override {}
    // Writes the numbers into the player file; asserts the sub level.
    void Save(const SubLevelPointer& a_SubLevel) override;
    // Reads the numbers from the player file, health cut to its maximum; the magic
    // potions and the score start at 0 in every sub level. Outside the adventure the
    // skills are the sub level's standard skill. Asserts the sub level.
    void Load(const SubLevelPointer& a_SubLevel) override;
    void DoOnSubLevelChange(const SubLevelPointer&, const SubLevelPointer&) override {}
    void DoOnRender() override {}

    // Health grows up to the maximum; damage takes it down to 0 and is refused (false)
    // in god mode unless forced.
    bool AddHealth(float a_Amount, int a_Unused, bool a_Force) override;
    bool IsDead() const override { return m_Health <= 0.0f; }
    float GetHealth() const override { return m_Health; }
    void RestoreHealth() override { SetHealth(m_MaxHealth); }
    void EnableWeapons(bool) override {}
    void LooseAllWeapons() override {}

    // Cut to the maximum.
    void SetHealth(float a_Health);
    float GetMaxHealth() const { return m_MaxHealth; }
    // Up to "LimitMaxHealth"; a negative amount is refused. The health stays.
    bool AddMaxHealth(float a_Amount);

    // Counters. A gain is cut at the counter's bound, a loss stops at its floor.
    // False when the lives ran out: they are -1 then.
    bool AddLives(int a_Amount);
    bool AddScore(int a_Amount);
    bool AddTotalScore(int a_Amount);
    bool AddMoneyBags(int a_Amount);
    // Always false.
    bool AddEnemiesKilled(int a_Amount);
    // At most MAX_MAGIC_POTIONS.
    bool AddMagicPotions(int a_Amount);
    // At most the mirror-part maximum.
    bool AddMirrorParts(int a_Amount);
    // Cut into 0 .. "LimitMaxPotions".
    void SetMaxPotions(int a_Amount);
    int GetLives() const { return m_Lives; }
    int GetScore() const { return m_Score; }
    int GetTotalScore() const { return m_TotalScore; }
    int GetMoneyBags() const { return m_MoneyBags; }
    int GetEnemiesKilled() const { return m_EnemiesKilled; }
    int GetMagicPotions() const { return m_MagicPotions; }
    int GetMaxPotions() const { return m_MaxPotions; }
    int GetMirrorParts() const { return m_MirrorParts; }
    int GetMaxMirrorParts() const { return m_MaxMirrorParts; }

    // The potions reach what the skill of that bit needs.
    bool HasPotionsForSkillBit(int a_SkillBit) const;

    // The facing is a clock direction, kept as given.
    void SetSavePoint(const kyVec3d& a_Position, float a_Facing);
    const kyVec3d& GetSavePointPosition() const { return m_SavePointPosition; }
    float GetSavePointAngle() const { return m_SavePointAngle; }

private:
    CKdPlayerProperties(CZephPlayer* a_Player, const SKdHeroTuning& a_Tuning,
                        const std::string& a_PlayerIniFileName);

    // Hands the numbers to the bound settings, health as a whole number.
    void StoreInSettings();
    // In the order they are written.
    std::array<CWexSetting*, 8> GetBoundSettings();

    CZephPlayer* m_Player;
    float m_Health;
    float m_MaxHealth;
    int m_Lives;
    int m_Score;
    int m_TotalScore;
    int m_MagicPotions;
    int m_MaxPotions;
    int m_MirrorParts;
    int m_MaxMirrorParts;
    int m_EnemiesKilled = 0;
    int m_MoneyBags = 0;
    kyVec3d m_SavePointPosition{0.0f, 0.0f, 0.0f};
    float m_SavePointAngle = 0.0f;

    std::string m_PlayerIniFileName;
    CWexFloatSetting m_MaxHealthSetting;
    CWexFloatSetting m_HealthSetting;
    CWexSetting m_LifeSetting;
    CWexSetting m_MagicPotionSetting;
    CWexSetting m_MirrorPartSetting;
    CWexSetting m_SkillSetting;
    CWexSetting m_ScoreSetting;
    CWexSetting m_TotalScoreSetting;
};

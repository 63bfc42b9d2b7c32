#pragma once
// The enemies' settings records. CKdInfo knows a kind's settings file (".\Settings\" +
// settings name + ".ini") and the section of the current difficulty ("Easy", "Normal",
// "Hard"); each derived record reads its fixed group of keys once, when it is built with
// its enemy, and keeps the values by value for the enemy's life. A missing key gives its
// default, which the setting writes back.

#include "WexObject.h"

#include <string>

class CKdInfo : public CWexObject
{
public:
    explicit CKdInfo(const std::string& a_SettingsName) : m_SettingsName(a_SettingsName) {}

    const std::string& GetSettingsName() const { return m_SettingsName; }
    // ".\Settings\" + name + ".ini".
    std::string GetFileName() const;
    // The section of the game's difficulty; "unknown difficulty level" fails for any
    // other than 0 to 2 (the answer is then empty).
    static std::string GetSectionName();

    // One key of the kind's file and difficulty section.
    float ReadFloat(const char* a_Key, float a_Default) const;
    int ReadInt(const char* a_Key, int a_Default) const;
    // Seconds as whole milliseconds, truncated.
    int ReadMs(const char* a_Key, float a_DefaultSeconds) const;

private:
    std::string m_SettingsName;
};

// What every enemy reads.
class CKdEnemyInfo : public CKdInfo
{
public:
    explicit CKdEnemyInfo(const std::string& a_SettingsName);

    int m_TimeToRememberVisual; // ms
    float m_RotationPerSec;     // radians a second
    int m_Health;
    float m_AttackRange;
    float m_HitMotionFactor;
    int m_PlayerScore;
};

// The senses of a standing enemy.
class CKdStandInfo : public CKdInfo
{
public:
    explicit CKdStandInfo(const std::string& a_SettingsName);

    float m_SenseRange;
    float m_VisualRange;
    float m_ViewAngle; // the full angle, radians
};

// The walk of a moving enemy.
class CKdMoveInfo : public CKdInfo
{
public:
    explicit CKdMoveInfo(const std::string& a_SettingsName);

    float m_Speed;
    float m_WalkMotionFactor;
};

// The salvos of a shooting enemy. The shots per salvo are drawn once, here: 1 +
// (rand() % 10000) x (AverageShotsPerSalvo - 1) x 0.0001, truncated. A draw part outside
// 0 to 1 fails "ShootInfo contains invalid draw motion part" and is clamped into it.
class CKdShootInfo : public CKdInfo
{
public:
    explicit CKdShootInfo(const std::string& a_SettingsName);

    float m_DrawPart;
    float m_BulletDeviation;
    int m_ShotsPerSalvo;
    int m_WaitBetweenShots; // ms
    float m_ChanceToMove;
    int m_WaitAfterSalvo; // ms
};

// The blow or touch of a touching enemy.
class CKdTouchInfo : public CKdInfo
{
public:
    explicit CKdTouchInfo(const std::string& a_SettingsName);

    float m_Damage;
};

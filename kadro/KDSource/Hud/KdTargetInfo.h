#pragma once
// CKdTargetInfo: what the HUD shows of the enemy the hero aims at: its kind and its
// configured and current health. The enemy classes implement it; the HUD never owns one.

class CKdTargetInfo
{
public:
    virtual ~CKdTargetInfo() = default;

    // 0 to 19.
    virtual int GetEnemyKind() const = 0;
    // "Health" of the enemy's settings.
    virtual float GetConfiguredHealth() const = 0;
    virtual float GetCurrentHealth() const = 0;
};

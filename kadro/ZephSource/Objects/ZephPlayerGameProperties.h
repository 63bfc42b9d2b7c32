#pragma once
// CZephPlayerGameProperties: what the player has collected and may do beyond its body:
// the key items (named tokens that open doors and that scripts test), the skill bits and
// the god-mode flag. The game derives its own properties (health, lives, score ...) and the player
// owns one object of that class, made through its factory slot.

#include "WexObject.h"
#include "WexRC.h"
#include "WexSortedList.h"

#include <string>

class CZephSubLevel;

class CZephPlayerGameProperties : public CWexObject
{
public:
    using SubLevelPointer = CWexRCPointer<CZephSubLevel>;

    // Skill bits; scripts name the skills 0 to 4 in this order.
    static constexpr int SKILL_SHOT = 1;
    static constexpr int SKILL_POWER_SHOT = 2;
    static constexpr int SKILL_SUPER_SHOT = 4;
    static constexpr int SKILL_SUPER_JUMP = 8;
    static constexpr int SKILL_POWER_MOVE = 16;

    CZephPlayerGameProperties();
    ~CZephPlayerGameProperties() override;
    CZephPlayerGameProperties(const CZephPlayerGameProperties&) = delete;
    CZephPlayerGameProperties& operator=(const CZephPlayerGameProperties&) = delete;

    virtual void DoGiveAll() = 0;
    virtual void DoGiveAllButKeys() = 0;
    // Stores the properties in the player file, and loads them back.
    virtual void Save(const SubLevelPointer& a_SubLevel) = 0;
    virtual void Load(const SubLevelPointer& a_SubLevel) = 0;
    // The player's word for Load as it enters a sub level.
    void DoOnSubLevelEnter(const SubLevelPointer& a_SubLevel) { Load(a_SubLevel); }
    virtual void DoOnFrameCall(int a_Now, int a_Elapsed);
    virtual void DoOnSubLevelChange(const SubLevelPointer& a_OldSubLevel,
                                    const SubLevelPointer& a_NewSubLevel) = 0;
    virtual void DoOnRender() = 0;
    // A negative amount is damage; force lets it through whatever protects the player.
    // False when the change was refused.
    virtual bool AddHealth(float a_Amount, int a_Unused, bool a_Force) = 0;
    virtual bool IsDead() const = 0;
    virtual float GetHealth() const = 0;
    virtual void RestoreHealth() = 0;
    virtual void EnableWeapons(bool a_Enable) = 0;
    virtual void LooseAllWeapons() = 0;

    // While god mode is on the player takes no harm.
    bool GetGodMode() const { return m_GodMode; }
    // Always true.
    bool SetGodMode(bool a_GodMode);
    // The new state.
    bool ToggleGodMode();
    // God mode: the player neither takes harm nor tilts from it.
    bool IsInvulnerable() const { return m_GodMode; }

    // False, changing nothing, when a name equal to it without regard to case is held
    // already; the name keeps the spelling it was first given. An empty name fails.
    bool GiveKeyItem(const std::string& a_KeyItemName);
    // Without regard to case. An empty name fails.
    bool HasKeyItem(const std::string& a_KeyItemName) const;
    int GetKeyItemCount() const { return m_KeyItems.Count(); }

    void EnableSkills(int a_Skills) { m_Skills |= a_Skills; }
    void DisableSkills(int a_Skills) { m_Skills &= ~a_Skills; }
    // Any of the bits.
    bool HasSkill(int a_Skills) const { return (m_Skills & a_Skills) != 0; }
    int GetSkills() const { return m_Skills; }
    void SetSkills(int a_Skills) { m_Skills = a_Skills; }
    // In ascending order without regard to case.
    const std::string& GetKeyItem(int a_Index) const { return m_KeyItems[a_Index]; }

private:
    bool m_GodMode = false;
    int m_Skills = 0;
    CWexSortedList<std::string> m_KeyItems;
};

#pragma once
// CZephHUD: what the player sees over the world (health, messages, damage marks). The
// player owns one, made through its factory slot; the game derives the HUD it draws.
// This base draws nothing and ignores every notification.

#include "WexObject.h"
#include "WexRC.h"

class CZephEngine;
class CZephItem;
class CZephPlayer;
class CZephSubLevel;

class CZephHUD : public CWexObject
{
public:
    using SubLevelPointer = CWexRCPointer<CZephSubLevel>;

    // The player that owns the HUD.
    explicit CZephHUD(CZephPlayer* a_Player) : m_Player(a_Player) {}
    CZephHUD(const CZephHUD&) = delete;
    CZephHUD& operator=(const CZephHUD&) = delete;

    CZephPlayer* GetPlayer() const { return m_Player; }

    // A debug key steps through the game's display modes.
    virtual void DoNextDisplayMode() {}
    // Answers the new crosshair radius; this base has none.
    virtual float ChangeCrosshairRadius(float /*a_Delta*/) { return 0.0f; }
    // The player has just picked up an item.
    virtual void DoOnPickUp() {}
    // The player is placed (5000 ms, false, true) or asks for a respawn (2500 ms, true, true).
    virtual void DoStartFade(int /*a_Time*/, bool /*a_Direction*/, bool /*a_Flag*/) {}
    virtual void DoOnFrameCall(int /*a_Now*/, int /*a_Elapsed*/) {}
    // Inside the frame, after the world.
    virtual void DoOnRender(CZephEngine& /*a_Engine*/) {}
    virtual void DoOnSubLevelChange(const SubLevelPointer& /*a_Old*/, const SubLevelPointer& /*a_New*/) {}
    // The attacker's heading relative to the view, in radians.
    virtual void DoOnDamageDirection(float /*a_Direction*/) {}

    // The slots above as the framework's player and debug commands call them.
    float AddCrosshairRadius(float a_Delta) { return ChangeCrosshairRadius(a_Delta); }
    void DoOnItemPickedUp(CZephItem* /*a_Item*/) { DoOnPickUp(); }
    void DoOnRespawn(int a_Duration, bool a_Requested, bool a_Fade)
    {
        DoStartFade(a_Duration, a_Requested, a_Fade);
    }
    void DoOnDamageFrom(float a_Direction) { DoOnDamageDirection(a_Direction); }

private:
    CZephPlayer* m_Player;
};

#pragma once
// An item of the tests: counts its pick-ups and refuses them when asked.

#include "ZephItem.h"

class CZephTestCoin : public CZephItem
{
public:
    explicit CZephTestCoin(bool a_Respawns, bool a_CanBeTaken = true)
        : CZephItem(CZephGO::MakeNumberedName("Coin"), "Figure.act", a_Respawns, 0, 0, "coin", "Coin"),
          m_CanBeTaken(a_CanBeTaken)
    {
    }
    int m_PickUps = 0;

protected:
    bool DoOnPickUp(bool /*a_SecretFound*/) override
    {
        ++m_PickUps;
        return true;
    }
    bool CanBePickedUp() override { return m_CanBeTaken; }

private:
    bool m_CanBeTaken;
};

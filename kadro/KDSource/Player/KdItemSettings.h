#pragma once
// The numbers of the game's items, read once from ".\Settings\Items.ini" with the
// framework item's section "General": a missing or empty key is written into the file
// with its default. Section names match without regard to case, so "Medikit" and
// "MediKit" are one section.

#include <array>

// Per size: 0 small, 1 medium, 2 large.
using KdSizeTable = std::array<int, 3>;

struct SKdItemSettings
{
    bool m_CoinRespawns = false;
    KdSizeTable m_CoinScores = {0, 0, 0};
    bool m_HartRespawns = false;
    KdSizeTable m_MedikitHealth = {10, 25, 50};
    bool m_MedikitRespawns = false;
    KdSizeTable m_MedikitScores = {0, 0, 0};
    bool m_LifeRespawns = false;
    int m_LifeScore = 0;
    bool m_MirrorRespawns = false;
    int m_MirrorScore = 0;
    bool m_PotionRespawns = false;
    int m_PotionScore = 0;
};

// The settings, read on first use; the program reads them at start-up.
const SKdItemSettings& KdGetItemSettings();
// Tests: the next use reads the file again, "General" included.
void KdResetItemSettingsForTests();

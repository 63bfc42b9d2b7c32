#pragma once
// The hero tuning values: the hero's starting numbers, the bounds of its counters and
// the potions its skills need, from section "Player" of ".\Settings\GAME.INI". They are
// read once and kept for the whole run, so a change of the file counts from the next
// start; the program reads them as it starts, before the application exists.

struct SKdHeroTuning
{
    float MaxHealth = 10.0f;      // starting health and maximum health
    float LimitMaxHealth = 20.0f; // bound of the maximum health
    int InitialLifes = 3;
    int LimitMaxLifes = 99;
    int StartScore = 0; // starting score and total score
    int LimitMaxScore = 9999;
    int StartSecrets = 0;
    int LimitMaxSecrets = 9999;
    int InitialPotions = 0;
    int LimitMaxPotions = 99; // starting potion maximum and its bound
    int InitialParts = 0;
    int LimitMaxParts = 5; // starting mirror-part maximum
    int LimitMoneyBags = 999999;
    int ReqPotionShot = 0;
    int ReqPotionPowerShot = 0;
    int ReqPotionSuperShot = 0;
    int ReqPotionSuperJump = 0;
    int ReqPotionPowerMove = 0;
};

// Read on the first call, each key through its own setting: a missing key is written
// back with its default, a float that is no number keeps its default and one outside
// its range is clamped, both reported as data errors.
const SKdHeroTuning& KdGetHeroTuning();

// Tests: the next call reads the file again.
void KdResetHeroTuningForTests();

#pragma once
// The game's application: the framework's application object with the game's own game
// and input classes. ZephCreateApplication makes it.

#include "ZephApplication.h"

class CKDApplication : public CZephApplication
{
public:
    explicit CKDApplication(const std::string& a_Name);

    // The game plays its normal sound files whatever the memory says.
    bool DecideUseLowQualitySound(bool a_UseLowQuality) override;

protected:
    CZephGame* DoCreateGame() override;
    CZephInput* DoCreateInput() override;
};

#pragma once
// CKDApplication: the game's application, the framework's application object with the
// game's own game (CKDGame) and input (CKdInput) classes. ZephCreateApplication makes the
// one object of the program; the framework owns it, and it owns the input as the
// framework's input. It reads the game's resource folders when it is created, before
// anything uses them.

#include "ZephApplication.h"

class CKDGame;
class CKdInput;

class CKDApplication : public CZephApplication
{
public:
    explicit CKDApplication(const std::string& a_Name);
    // The game's pointer, kept by GetKDGame, goes with the application.
    ~CKDApplication() override;

    // The application's game as the game's class: converted on the first call and kept
    // for the run; asserts "m_Game" then and "game != 0" on every call.
    static CKDGame* GetKDGame();
    // The input as the game's class; asserts that it was created and is the
    // application's input.
    CKdInput* GetKDInput() const;

    // The game plays its normal sound files whatever the memory says.
    bool DecideUseLowQualitySound(bool a_UseLowQuality) override;

protected:
    CZephGame* DoCreateGame() override;
    CZephInput* DoCreateInput() override;

private:
    // The framework's input object, with its own type.
    CKdInput* m_KdInput = nullptr;
};

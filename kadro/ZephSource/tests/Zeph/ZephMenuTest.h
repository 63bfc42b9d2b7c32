#pragma once
// Fixture of the in-game menu's tests: a started engine with the box room as the game's
// current sub level, the two menu bitmaps painted in one colour per part (bars, slider
// bar, knob) and added to its world, a cursor, and an input whose "Menu" action the
// test presses. The get and set functions of the sliders and lists work on one shared
// setting that records every set call.

#include "ZephEngineTest.h"

#include "ZephApplication.h"
#include "ZephGame.h"
#include "ZephMenu.h"
#include "ZephMenuCursor.h"
#include "ZephMenuItemValue.h"
#include "ZephTestApplication.h"

#include "win32/Keyboard.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace zeph_menu_test
{
using zeph_engine_test::SColor;

constexpr SColor TOP_BAR_COLOR{40, 40, 220};
constexpr SColor BOTTOM_BAR_COLOR{220, 220, 40};
constexpr SColor SLIDER_BAR_COLOR{40, 200, 40};
constexpr SColor KNOB_COLOR{230, 30, 30};

// Line colours handed to the lines that tests draw themselves.
constexpr kyRGBA WHITE{255.0f, 255.0f, 255.0f, 255.0f};
constexpr kyRGBA ORANGE{255.0f, 128.0f, 0.0f, 255.0f};

// The setting behind the test's sliders and lists.
struct SSetting
{
    int Value = 0;
    bool Enabled = true;
    std::vector<std::pair<int, int>> SetCalls;
};
SSetting& Setting();
void GetSetting(int* a_Value, bool* a_Enabled, int a_MaxValue);
void SetSetting(int a_Value, int a_MaxValue);

inline MSG KeyDown(int a_KeyCode)
{
    return MSG{nullptr, WM_KEYDOWN, static_cast<WPARAM>(a_KeyCode), 0, 0, {}};
}

inline MSG Char(char a_Character)
{
    return MSG{nullptr, WM_CHAR, static_cast<WPARAM>(static_cast<unsigned char>(a_Character)), 0, 0, {}};
}

// Whether the test holds the "Menu" action down.
bool& MenuPressed();

class CZephMenuTest : public zeph_engine_test::CZephEngineTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    // The engine, the sub level and the cursor; false when the driver is not built. With
    // sound, the sound module and the menu's three sounds are in the game folder.
    bool Start(bool a_WithSound = false);
    // Opens the menu as the game's root.
    void Open(CZephMenu& a_Menu) { m_Cursor->PushMenu(&a_Menu); }
    // A menu font of 24 pixels.
    CZephFont::FontPointer MenuFont() const;

    CZephEngine::SubLevelPointer m_SubLevel;
    std::unique_ptr<CZephMenuCursor> m_Cursor;
};
} // namespace zeph_menu_test

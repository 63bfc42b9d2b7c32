// The driver table and the choice of driver and mode: automatic, forced windowed and
// through the dialog, with the choice written back to the settings.
#include "ZephDriverSelect.h"
#include "ZephDriverSelectDialog.h"

#include "ZephCrashGuard.h"
#include "ZephEngineTest.h"
#include "ZephGlobalSettings.h"

#include "Engine/kyEngineRecord.h"
#include "win32/Dialog.h"
#include "win32/GdiText.h"

#include <cstring>
#include <memory>
#include <vector>

namespace
{
using zeph_engine_test::IniValue;

// Checks how the engine's driver list becomes a table of classified rows, and how a driver and a
// mode are picked from it automatically or in the dialog. Tests describe drivers as plain rows;
// Load() writes them into a kyEngine and has the table built, after which the functions under test
// work with row and mode indices. The table, the dialog responder and the crash guard outlive a
// single test, so the fixture resets them. Dialog tests install a responder before they run the
// dialog; it plays the user and must end the dialog itself.
struct SDriver
{
    const char* name;
    const char* file;
    std::vector<const char*> modes;
};

class ZephDriverSelectTest : public CZephTest
{
protected:
    // Both the table and the responder are cleared before the test as well as after it, so a test
    // does not depend on what ran earlier in the same process.
    void SetUp() override
    {
        CZephTest::SetUp();
        ZephResetDriverTableForTests();
        ResetDialogsForTests();
        m_Engine = std::make_unique<kyEngine>();
    }

    // Runs while m_Engine still exists, since the fixture's members are destroyed later; the table
    // is therefore emptied before the engine it was read from goes away.
    void TearDown() override
    {
        ResetDialogsForTests();
        ZephResetDriverTableForTests();
        ZephResetCrashGuardForTests();
        CZephTest::TearDown();
    }

    // Replaces the engine's driver list and rebuilds the table, so a test may call it once per row
    // of its own cases. A failed ASSERT in here ends Load() but not the test that called it.
    void Load(const std::vector<SDriver>& a_Drivers)
    {
        kyDriver_System& system = m_Engine->DriverSystem;
        // Counting restarts at zero for drivers here and for modes below, which drops the entries
        // of an earlier call.
        system.NumDrivers = 0;
        for (const SDriver& source : a_Drivers)
        {
            kyDriver& driver = system.Drivers[system.NumDrivers++];
            // strncpy fills the rest of the given length with zeros, so a short name written over
            // a longer one from an earlier call leaves no tail behind.
            std::strncpy(driver.Name, source.name, sizeof(driver.Name) - 1);
            std::strncpy(driver.FileName, source.file, sizeof(driver.FileName) - 1);
            driver.NumModes = 0;
            for (const char* mode : source.modes)
                std::strncpy(driver.Modes[driver.NumModes++].Name, mode, sizeof(driver.Modes[0].Name) - 1);
        }
        // The query also hands back the driver system it read, which must be the engine's own and
        // not a copy.
        kyDriver_System* found = nullptr;
        ASSERT_TRUE(ZephQueryDrivers(m_Engine.get(), found));
        EXPECT_EQ(found, &system);
    }

    std::unique_ptr<kyEngine> m_Engine;
};

const SDriver SOFTWARE{"Software full screen", "swraster.dll", {"320x240", "640x480"}};
// Uses the same library as SOFTWARE, so the file name alone cannot tell the windowed row from the
// full-screen one.
const SDriver SOFTWARE_WINDOW{"Software window", "swraster.dll", {"window", "other"}};
const SDriver GLIDE{"Voodoo board", "fxraster.dll", {"512x384", "640x480", "800x600"}};
const SDriver D3D_PRIMARY{"Primary display", "dxraster.dll", {"640x480", "800x600"}};
// Equal to D3D_PRIMARY in library and modes; the name is the one thing that makes it a secondary
// display.
const SDriver D3D_SECOND{"Second card", "dxraster.dll", {"640x480", "800x600"}};
// Equal to D3D_PRIMARY in name and modes; the library alone makes it the RGB row.
const SDriver RGB_PRIMARY{"Primary display", "dxrasterrgb.dll", {"640x480", "800x600"}};

// An RGB row also counts as D3D and as primary. Its display name gets "RGB " in front while the
// system name stays as the driver gave it, and the search uses the display name without regard to
// case.
TEST_F(ZephDriverSelectTest, RowsAreClassifiedByNameAndLibrary)
{
    Load({SOFTWARE_WINDOW, GLIDE, RGB_PRIMARY});
    ASSERT_EQ(ZephGetDriverCount(), 3);
    const CZephDriverInfo& window = ZephGetDriverInfo(0);
    EXPECT_TRUE(window.m_IsSoftware && window.m_IsWindowed);
    // Row 0 of the table carries driver number 1, so a row index must not be used as a driver
    // number.
    EXPECT_EQ(window.m_DriverNumber, 1);
    EXPECT_TRUE(ZephGetDriverInfo(1).m_IsGlide);
    const CZephDriverInfo& rgb = ZephGetDriverInfo(2);
    EXPECT_TRUE(rgb.m_IsRGB && rgb.m_IsD3D && rgb.m_IsD3DPrimary);
    EXPECT_EQ(rgb.m_DriverName, "RGB Primary display");
    EXPECT_EQ(rgb.m_SystemName, "Primary display");
    EXPECT_EQ(ZephFindDriverByName("rgb primary DISPLAY"), 2);
    // The result is the index in the row's mode list: 800x600 is the third mode of GLIDE, so 2.
    // Case is ignored here too, and an unknown mode gives -1.
    EXPECT_EQ(ZephFindModeByName(1, "800X600"), 2);
    EXPECT_EQ(ZephFindModeByName(1, "1024x768"), -1);
}

TEST_F(ZephDriverSelectTest, AutomaticDriverChoice)
{
    // GLIDE would be a valid choice; this row has the same name and library with a single mode, so
    // the mode count is what rules it out.
    const SDriver oneMode{"Voodoo board", "fxraster.dll", {"640x480"}};
    struct Row
    {
        const char* what;
        std::vector<SDriver> drivers;
        int best; // -1: none
    };
    // Each case pins one rule of precedence, and the order of the drivers is part of it. In the
    // second, the Glide board at 0 is kept although a D3D primary follows at 2; in the third, the
    // second card at 1 replaces the primary at 0.
    const Row rows[] = {
        {"hardware displaces software", {SOFTWARE, GLIDE}, 1},
        {"first hardware stays", {GLIDE, SOFTWARE, D3D_PRIMARY}, 0},
        {"secondary displaces primary", {D3D_PRIMARY, D3D_SECOND}, 1},
        {"primary RGB stays before plain secondary", {RGB_PRIMARY, D3D_SECOND}, 0},
        {"windowed never", {SOFTWARE_WINDOW, SOFTWARE}, 1},
        {"one mode never", {oneMode}, -1},
        {"only windowed", {SOFTWARE_WINDOW}, -1},
    };
    for (const Row& row : rows)
    {
        Load(row.drivers);
        int best = -1;
        EXPECT_EQ(ZephAutoSelectBestDriver(best), row.best != -1) << row.what;
        // The index is compared just where a driver is expected; without one, the false result is
        // the whole answer.
        if (row.best != -1)
        {
            EXPECT_EQ(best, row.best) << row.what;
        }
    }
}

TEST_F(ZephDriverSelectTest, AutomaticModeChoiceTakesTheNearestStandardMode)
{
    struct Row
    {
        SDriver driver;
        const char* mode;
    };
    // The expected mode is the last one listed in every row, so taking the first mode would fail
    // them all. The third row shows that a longer name beginning with 320x200 is accepted too.
    const Row rows[] = {
        {{"Software", "swraster.dll", {"640x480", "320x240"}}, "320x240"},
        {{"Software", "swraster.dll", {"640x480", "1280x1024"}}, "1280x1024"},
        {{"Software", "swraster.dll", {"640x480", "320x200x16"}}, "320x200x16"},
        {{"Board", "fxraster.dll", {"800x600", "720x480", "640x400"}}, "640x400"},
        {{"Board", "fxraster.dll", {"1024x768", "800x600"}}, "800x600"},
    };
    for (const Row& row : rows)
    {
        Load({row.driver});
        int mode = -1;
        // The two names are the wanted modes. With them the software rows may end up at 320x240
        // while the board rows end up near 640x480, for example at 800x600 rather than 1024x768.
        ASSERT_TRUE(ZephAutoSelectBestMode(0, mode, "320x200", "640x480")) << row.mode;
        EXPECT_EQ(ZephGetDriverInfo(0).m_ModeName[mode], row.mode);
    }
    // A driver with modes still gives no result if none of their names is a resolution.
    Load({{"Board", "fxraster.dll", {"odd", "modes"}}});
    int mode = 0;
    EXPECT_FALSE(ZephAutoSelectBestMode(0, mode, "320x200", "640x480"));
}

TEST_F(ZephDriverSelectTest, DialogPreselection)
{
    struct Row
    {
        SDriver driver;
        int mode;
    };
    // On the board 640x480 wins, then 640x400, and with neither of them the first mode is taken.
    // The software driver prefers 320x240 even when 320x200 stands before it.
    const Row rows[] = {
        {{"Board", "fxraster.dll", {"512x384", "640x400", "640x480"}}, 2},
        {{"Board", "fxraster.dll", {"512x384", "640x400"}}, 1},
        {{"Board", "fxraster.dll", {"512x384", "800x600"}}, 0},
        {{"Software", "swraster.dll", {"640x480", "320x200", "320x240"}}, 2},
        {SOFTWARE_WINDOW, 0},
    };
    for (const Row& row : rows)
    {
        Load({row.driver});
        EXPECT_EQ(ZephDialogPreferredMode(0), row.mode) << row.driver.modes.back();
    }
    // One driver is loaded at this point, so row 5 does not exist; the answer is the first mode
    // and not an error.
    EXPECT_EQ(ZephDialogPreferredMode(5), 0);
}

// The responder runs inside ZephRunSelectDeviceDialog() and notes three texts: the driver and mode
// selected at the start, and the mode selected after changing the driver.
TEST_F(ZephDriverSelectTest, TheDialogListsDriversAndModesAndReturnsTheUsersChoice)
{
    Load({GLIDE, SOFTWARE});
    std::vector<std::string> shown;
    SetDialogResponder(
        [&](HWND a_Dialog)
        {
            const auto text = [&](int a_List, int a_Index)
            {
                char buffer[128] = {};
                SendDlgItemMessageA(a_Dialog, a_List, CB_GETLBTEXT, a_Index,
                                    reinterpret_cast<LPARAM>(buffer));
                return std::string(buffer);
            };
            shown.push_back(
                text(ZEPH_SELECT_DEVICE_DRIVER_LIST,
                     SendDlgItemMessageA(a_Dialog, ZEPH_SELECT_DEVICE_DRIVER_LIST, CB_GETCURSEL, 0, 0)));
            shown.push_back(
                text(ZEPH_SELECT_DEVICE_MODE_LIST,
                     SendDlgItemMessageA(a_Dialog, ZEPH_SELECT_DEVICE_MODE_LIST, CB_GETCURSEL, 0, 0)));
            // Setting a selection by message does not notify the dialog. The command that follows
            // reports it as a user's choice would, and this makes the dialog fill the mode list
            // for the new driver.
            SendDlgItemMessageA(a_Dialog, ZEPH_SELECT_DEVICE_DRIVER_LIST, CB_SETCURSEL, 1, 0);
            SendMessageA(a_Dialog, WM_COMMAND, MAKEWPARAM(ZEPH_SELECT_DEVICE_DRIVER_LIST, CBN_SELENDOK), 0);
            shown.push_back(
                text(ZEPH_SELECT_DEVICE_MODE_LIST,
                     SendDlgItemMessageA(a_Dialog, ZEPH_SELECT_DEVICE_MODE_LIST, CB_GETCURSEL, 0, 0)));
            SendMessageA(a_Dialog, WM_COMMAND, MAKEWPARAM(ZEPH_SELECT_DEVICE_OK, BN_CLICKED), 0);
        });
    int driver = 0;
    int mode = -1;
    ASSERT_TRUE(ZephRunSelectDeviceDialog(nullptr, nullptr, driver, mode));
    EXPECT_EQ(shown, (std::vector<std::string>{"Voodoo board", "640x480", "320x240"}));
    // Row 1 is SOFTWARE, and its preselected 320x240 is the first of its modes, hence mode 0.
    EXPECT_EQ(driver, 1);
    EXPECT_EQ(mode, 0);

    // The value -2 is no button: it selects the branch that closes the window. Both ways out must
    // count as no choice.
    for (int button : {ZEPH_SELECT_DEVICE_CANCEL, -2})
    {
        SetDialogResponder(
            [button](HWND a_Dialog)
            {
                if (button == -2)
                    SendMessageA(a_Dialog, WM_CLOSE, 0, 0);
                else
                    SendMessageA(a_Dialog, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED), 0);
            });
        EXPECT_FALSE(ZephRunSelectDeviceDialog(nullptr, nullptr, driver, mode)) << button;
    }
}
// Clicks at pixels of the dialog's client area: its units are 6 by 13 pixels per 4 by 8.
// A click on a list drops it down under its box (rows of 16 pixels from its bottom at
// 99, its choice shown, the wheel scrolling them); a click on a row takes that row, one outside closes it
// unchanged.
TEST_F(ZephDriverSelectTest, ThePlayerChoosesByClickingTheListsAndButtons)
{
    Load({GLIDE, SOFTWARE});
    constexpr int MODE_LIST_BOTTOM = 78 + 21;
    constexpr int DROP_ROW = 16;
    // The position travels in one parameter, x in the low word and y in the high word, in client
    // pixels.
    const auto click = [](HWND a_Dialog, int a_X, int a_Y)
    { SendMessageA(a_Dialog, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(a_X, a_Y)); };
    // If the responder did not run, the three selections would all be -1 and would compare as
    // equal. The count starts at 0 for that reason, and the check for more than one entry below
    // catches it.
    LRESULT before = -1;
    LRESULT count = 0;
    LRESULT whileDown = -1;
    LRESULT afterOutside = -1;
    SetDialogResponder(
        [&](HWND a_Dialog)
        {
            before = SendDlgItemMessageA(a_Dialog, ZEPH_SELECT_DEVICE_MODE_LIST, CB_GETCURSEL, 0, 0);
            count = SendDlgItemMessageA(a_Dialog, ZEPH_SELECT_DEVICE_MODE_LIST, CB_GETCOUNT, 0, 0);
            click(a_Dialog, 30, 15) /* the driver list's label */;
            click(a_Dialog, 60, 85) /* the mode list drops down */;
            click(a_Dialog, 330, 20) /* outside: it closes unchanged */;
            afterOutside = SendDlgItemMessageA(a_Dialog, ZEPH_SELECT_DEVICE_MODE_LIST, CB_GETCURSEL, 0, 0);
            click(a_Dialog, 60, 85) /* down again */;
            // The wheel scrolls the dropped rows to the first entry.
            SendMessageA(a_Dialog, WM_MOUSEWHEEL, MAKEWPARAM(0, 10 * WHEEL_DELTA), 0);
            whileDown = SendDlgItemMessageA(a_Dialog, ZEPH_SELECT_DEVICE_MODE_LIST, CB_GETCURSEL, 0, 0);
            // The rows begin one pixel under the box, at 100. Adding one row of 16 and half a row
            // gives 124, the middle of the second row, which covers 116 to 131.
            click(a_Dialog, 60, MODE_LIST_BOTTOM + 1 + DROP_ROW + DROP_ROW / 2) /* its second row */;
            click(a_Dialog, 220, 175) /* OK */;
        });
    int driver = 0;
    int mode = -1;
    ASSERT_TRUE(ZephRunSelectDeviceDialog(nullptr, nullptr, driver, mode));
    ASSERT_GT(count, 1);
    EXPECT_EQ(afterOutside, before);
    EXPECT_EQ(whileDown, before) << "dropping down changes nothing";
    EXPECT_EQ(driver, 0);
    EXPECT_EQ(mode, 1);

    SetDialogResponder([&](HWND a_Dialog) { click(a_Dialog, 310, 175) /* Cancel */; });
    EXPECT_FALSE(ZephRunSelectDeviceDialog(nullptr, nullptr, driver, mode));
}

// Each label, button and list entry of the dialog fits its room in the dialog face: the
// game's own driver with an RGB software driver beside it (its name the longest shown).
TEST_F(ZephDriverSelectTest, EveryCaptionAndEntryOfTheDialogHasRoomForItsText)
{
    const SDriver glide{
        zeph_engine_test::GLIDE_DRIVER_NAME, "fxraster.dll", {"512x384", "640x480", "800x600"}};
    Load({glide, RGB_PRIMARY, SOFTWARE_WINDOW});
    std::vector<win32::dialogdraw::Caption> captions;
    SetDialogResponder(
        [&](HWND a_Dialog)
        {
            // The bound is the number of drivers loaded above. Walking through all three brings
            // every driver name and the modes of every driver into the collected captions.
            for (int driver = 0; driver < 3; ++driver)
            {
                SendDlgItemMessageA(a_Dialog, ZEPH_SELECT_DEVICE_DRIVER_LIST, CB_SETCURSEL, driver, 0);
                SendMessageA(a_Dialog, WM_COMMAND, MAKEWPARAM(ZEPH_SELECT_DEVICE_DRIVER_LIST, CBN_SELENDOK),
                             0);
                const auto shown = GetDialogCaptions(a_Dialog);
                captions.insert(captions.end(), shown.begin(), shown.end());
            }
            SendMessageA(a_Dialog, WM_COMMAND, MAKEWPARAM(ZEPH_SELECT_DEVICE_CANCEL, BN_CLICKED), 0);
        });
    int driver = 0;
    int mode = -1;
    EXPECT_FALSE(ZephRunSelectDeviceDialog(nullptr, nullptr, driver, mode));
    // Without this an empty list would let the loop below pass without measuring anything.
    ASSERT_FALSE(captions.empty());

    // The texts are measured after the dialog has ended, on a memory device context with the
    // dialog's own font selected.
    HDC dc = CreateCompatibleDC(nullptr);
    HFONT font = win32::dialogdraw::CreateDialogFont();
    const HGDIOBJ oldFont = SelectObject(dc, font);
    for (const win32::dialogdraw::Caption& caption : captions)
    {
        SIZE text{};
        GetTextExtentPoint32A(dc, caption.Text.c_str(), static_cast<int>(caption.Text.size()), &text);
        EXPECT_LE(text.cx, caption.Room.right - caption.Room.left) << caption.Text;
        EXPECT_LE(text.cy, caption.Room.bottom - caption.Room.top) << caption.Text;
    }
    // The old font goes back first, because a font must not be deleted while it is selected into a
    // device context.
    SelectObject(dc, oldFont);
    DeleteObject(font);
    DeleteDC(dc);
}
} // namespace

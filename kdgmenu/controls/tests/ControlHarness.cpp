/*
 * Gives control tests a complete window system in memory, drives it with posted input and reads
 * the results back as pixels. SetUp resets the global state from the host upwards before it makes
 * the form, and TearDown deletes the form before it resets that state again. The input helpers
 * post to the host's queue and pump it before they return, so a test can check a control right
 * after the call. Picture draws a control into a bitmap, which CountColor and ExpectGolden then
 * read.
 */
#include "ControlHarness.h"

#include "Finalize.h"
#include "PictureFiles.h"
#include "WexButtonKinds.h"

#include "vcl/FormatSettings.h"

#include "win32/Keyboard.h"
#include "win32/KeyboardLayout.h"
#include "win32/Time.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

namespace controls_test
{
namespace
{
constexpr int kShiftScanCode = 0x2A;
constexpr int kControlScanCode = 0x1D;
constexpr int kAltScanCode = 0x38;

// The bitmap's pixels as 0x00RRGGBB, rows packed.
std::vector<uint32_t> PixelsOf(vcl::TBitmap& a_Bitmap)
{
    std::vector<uint32_t> pixels;
    for (int y = 0; y < a_Bitmap.Height(); ++y)
        for (int x = 0; x < a_Bitmap.Width(); ++x)
        {
            const auto color = static_cast<uint32_t>(a_Bitmap.Canvas().Pixel(x, y));
            // A TColor keeps red in its low byte and the golden pictures want it in the high one,
            // so red and blue change places: 0x0000FF becomes 0xFF0000, and green stays where it
            // is.
            pixels.push_back(((color & 0xFF) << 16) | (color & 0xFF00) | ((color >> 16) & 0xFF));
        }
    return pixels;
}
} // namespace

void HarnessTest::SetUp()
{
    m_Host = &host::UseFreshHeadlessHost();
    win32::ResetWindowSystem();
    vcl::ResetForms();
    vcl::ResetFormatSettings();
    m_Form = new vcl::TForm(nullptr);
    m_Form->SetBounds(0, 0, 420, 320);
    m_Form->Show();
    Pump();
}

void HarnessTest::TearDown()
{
    // Controls made by Place are owned by the form and go with it, so this must come while the
    // window system and the host still exist.
    delete m_Form;
    ResetWexButtons();
    TFinalizationList::Finalize(); // the shared arrow
    vcl::ResetFormatSettings();
    vcl::ResetForms();
    win32::ResetWindowSystem();
    host::ResetHost();
}

void HarnessTest::Pump()
{
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE))
    {
        // Posts the character message for a key press. A later round of this same loop picks it
        // up, so typed characters are handled before Pump returns.
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
}

void HarnessTest::PumpFor(int a_Milliseconds)
{
    const DWORD start = timeGetTime();
    // Pumps at least once, even for 0 milliseconds. The unsigned subtraction keeps the elapsed
    // time right when the tick counter wraps round.
    do
    {
        Pump();
        Sleep(2);
    } while (static_cast<int>(timeGetTime() - start) < a_Milliseconds);
    // Takes what came due during the last sleep.
    Pump();
}

void HarnessTest::PressKey(int a_VirtualKey, bool a_Shift, bool a_Control, bool a_Alt)
{
    const int scanCode = win32::keyboard::ScanCodeFromVirtualKey(a_VirtualKey);
    const std::pair<bool, int> modifiers[] = {
        {a_Shift, kShiftScanCode}, {a_Control, kControlScanCode}, {a_Alt, kAltScanCode}};
    // Modifiers go down before the key and come up after it, so the key is pressed and released
    // while they are held.
    for (const auto& [held, code] : modifiers)
        if (held)
            m_Host->PostKey(code, true);
    m_Host->PostKey(scanCode, true);
    m_Host->PostKey(scanCode, false);
    for (const auto& [held, code] : modifiers)
        if (held)
            m_Host->PostKey(code, false);
    Pump();
}

void HarnessTest::TypeText(const std::string& a_Text)
{
    for (const char wanted : a_Text)
    {
        bool typed = false;
        // Searches for the key that makes the character, plain before shifted. The typed flag ends
        // the search at the first match, so a character that several keys make is sent once.
        for (int key = 1; key < 256 && !typed; ++key)
            for (const bool shift : {false, true})
                if (!typed && win32::keyboard::CharacterFromVirtualKey(key, shift, false, false) == wanted)
                {
                    PressKey(key, shift);
                    typed = true;
                }
        // A failed ASSERT leaves only TypeText: the rest of the text is not typed, but the calling
        // test goes on.
        ASSERT_TRUE(typed) << "no key types '" << wanted << "'";
    }
}

void HarnessTest::ClickAt(int a_X, int a_Y)
{
    // The button messages carry no position of their own, so the move has to come first.
    m_Host->PostMouseMove(a_X, a_Y);
    m_Host->PostMouseButton(host::MouseButton::Left, true);
    m_Host->PostMouseButton(host::MouseButton::Left, false);
    Pump();
}

void HarnessTest::ClickOn(vcl::TControl& a_Control, int a_X, int a_Y)
{
    const POINT origin = a_Control.ClientOrigin();
    ClickAt(origin.x + a_X, origin.y + a_Y);
}

void HarnessTest::Picture(vcl::TWinControl& a_Control, vcl::TBitmap& a_Bitmap)
{
    a_Bitmap.SetSize(a_Control.Width(), a_Control.Height());
    a_Control.PaintTo(a_Bitmap.Canvas().Handle(), 0, 0);
}

int HarnessTest::CountColor(vcl::TBitmap& a_Bitmap, vcl::TColor a_Color, RECT a_Box)
{
    int count = 0;
    // Right and bottom are exclusive: the box {0, 0, 16, 16} covers 256 pixels.
    for (int y = a_Box.top; y < a_Box.bottom; ++y)
        for (int x = a_Box.left; x < a_Box.right; ++x)
            count += a_Bitmap.Canvas().Pixel(x, y) == a_Color ? 1 : 0;
    return count;
}

void HarnessTest::ExpectGolden(vcl::TBitmap& a_Bitmap, const std::string& a_Name)
{
    testing_support::ExpectGoldenPicture(PixelsOf(a_Bitmap), a_Bitmap.Width(), a_Bitmap.Height(),
                                         CONTROLS_GOLDEN_DIR, a_Name);
}
} // namespace controls_test

#pragma once
// The control harness: a 420 x 320 form shown at the screen's origin on a fresh
// headless host, with the Dutch regional settings, that hosts controls and drives
// them as a user would: keys and characters posted as scan codes, clicks at screen
// points, the queue pumped with key translation and timers given time. Pictures of
// controls are compared with golden PNG files kept beside the tests.

#include "ControlTestSupport.h"

#include "vcl/WinControl.h"
#include "win32/Shell.h"

#include <string>

namespace controls_test
{
// Counts the notifications it is given.
class TEventCounter : public vcl::TObject
{
public:
    void Fired(vcl::TObject*) { ++Count; }
    vcl::TNotifyEvent Event() { return vcl::TNotifyEvent::Of<&TEventCounter::Fired>(this); }
    int Count = 0;
};

class HarnessTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // A control of type T on the form at (a_Left, a_Top), at its own size.
    template <class T> T* Place(int a_Left, int a_Top)
    {
        auto* control = new T(m_Form);
        control->SetParent(m_Form);
        control->SetBounds(a_Left, a_Top, control->Width(), control->Height());
        return control;
    }

    // Dispatches what is queued, translating keys into characters.
    void Pump();
    // Pumps for a_Milliseconds of real time, so that timers fire.
    void PumpFor(int a_Milliseconds);
    // A key press and release of the virtual key with the modifiers held meanwhile.
    void PressKey(int a_VirtualKey, bool a_Shift = false, bool a_Control = false, bool a_Alt = false);
    // Each character typed on the US layout (capitals with Shift), then pumped.
    void TypeText(const std::string& a_Text);
    // A left click at the screen point, then pumped.
    void ClickAt(int a_X, int a_Y);
    // A left click at the control's client point.
    void ClickOn(vcl::TControl& a_Control, int a_X, int a_Y);

    // The control painted alone into a bitmap of its size.
    static void Picture(vcl::TWinControl& a_Control, vcl::TBitmap& a_Bitmap);
    // Pixels of the colour in the picture's rectangle.
    static int CountColor(vcl::TBitmap& a_Bitmap, vcl::TColor a_Color, RECT a_Box);
    // The picture equals golden/<name>.png; KADRO_UPDATE_GOLDEN=1 writes it instead.
    static void ExpectGolden(vcl::TBitmap& a_Bitmap, const std::string& a_Name);

    host::HeadlessHost* m_Host = nullptr;
    vcl::TForm* m_Form = nullptr;
};

// The beeps sounded since the window system was last reset.
inline int BeepCount()
{
    return static_cast<int>(win32::RecordedBeeps().size());
}
} // namespace controls_test

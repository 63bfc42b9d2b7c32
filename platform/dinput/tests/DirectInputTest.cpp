/*
 * Drives the input devices against the test host: events are posted to m_Host, and the tests check
 * what GetDeviceState then reports and which calls are refused. SetUp makes the input object and a
 * visible window for the cooperative level. MakeKeyboard and MakeMouse return devices that are set
 * up but not yet acquired, so each test picks the moment of Acquire. TearDown releases what is in
 * m_Devices, so a device made in a test must be listed there, and one released early taken out.
 */
#include "dinput/DirectInput.h"

#include "../../win32/tests/WindowTestSupport.h"

namespace
{
class DirectInput : public win32_test::WindowTest
{
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        // The window has to be the foreground one, or Acquire on a foreground device gives
        // DIERR_OTHERAPPHASPRIO.
        m_Window = CreateTopLevel(WS_POPUP | WS_VISIBLE);
        ASSERT_EQ(DirectInputCreateA(nullptr, 0x0700, &m_Input, nullptr), DI_OK);
    }

    void TearDown() override
    {
        for (LPDIRECTINPUTDEVICE device : m_Devices)
        {
            device->Release();
        }
        m_Input->Release();
        // The holder of the exclusive mouse is a global that outlives the test; clearing it keeps
        // a device that was not released from blocking the next test.
        dinput::ResetDirectInput();
        WindowTest::TearDown();
    }

    LPDIRECTINPUTDEVICE MakeDevice(REFGUID a_Kind, LPCDIDATAFORMAT a_Format, DWORD a_Level)
    {
        LPDIRECTINPUTDEVICE device = nullptr;
        EXPECT_EQ(m_Input->CreateDevice(a_Kind, &device, nullptr), DI_OK);
        m_Devices.push_back(device);
        EXPECT_EQ(device->SetCooperativeLevel(m_Window, a_Level), DI_OK);
        EXPECT_EQ(device->SetDataFormat(a_Format), DI_OK);
        return device;
    }

    LPDIRECTINPUTDEVICE MakeKeyboard()
    {
        return MakeDevice(GUID_SysKeyboard, &c_dfDIKeyboard, DISCL_NONEXCLUSIVE | DISCL_FOREGROUND);
    }

    LPDIRECTINPUTDEVICE MakeMouse()
    {
        return MakeDevice(GUID_SysMouse, &c_dfDIMouse, DISCL_EXCLUSIVE | DISCL_FOREGROUND);
    }

    HWND m_Window = nullptr;
    LPDIRECTINPUT m_Input = nullptr;
    std::vector<LPDIRECTINPUTDEVICE> m_Devices;
};

TEST_F(DirectInput, CreationChecksVersionDeviceAndArguments)
{
    // A non-null start shows that a refused call clears the pointer; with nullptr here the check
    // below would pass anyway.
    LPDIRECTINPUT other = reinterpret_cast<LPDIRECTINPUT>(1);
    EXPECT_EQ(DirectInputCreateA(nullptr, 0x0800, &other, nullptr), DIERR_BETADIRECTINPUTVERSION);
    EXPECT_EQ(other, nullptr);
    EXPECT_EQ(DirectInputCreateA(nullptr, 0x0200, &other, nullptr), DIERR_OLDDIRECTINPUTVERSION);
    EXPECT_EQ(DirectInputCreateA(nullptr, 0x0700, nullptr, nullptr), DIERR_INVALIDPARAM);

    LPDIRECTINPUTDEVICE device = nullptr;
    const GUID unknown{1, 2, 3, {}};
    EXPECT_EQ(m_Input->CreateDevice(unknown, &device, nullptr), DIERR_DEVICENOTREG);
    EXPECT_EQ(device, nullptr);
}

TEST_F(DirectInput, DevicesRefuseWrongSetUp)
{
    LPDIRECTINPUTDEVICE keyboard = nullptr;
    ASSERT_EQ(m_Input->CreateDevice(GUID_SysKeyboard, &keyboard, nullptr), DI_OK);
    m_Devices.push_back(keyboard);
    EXPECT_EQ(keyboard->Acquire(), DIERR_INVALIDPARAM) << "no format, no window";
    EXPECT_EQ(keyboard->SetDataFormat(&c_dfDIMouse), DIERR_INVALIDPARAM);
    EXPECT_EQ(
        keyboard->SetCooperativeLevel(m_Window, DISCL_EXCLUSIVE | DISCL_NONEXCLUSIVE | DISCL_FOREGROUND),
        DIERR_INVALIDPARAM);
    EXPECT_EQ(keyboard->SetCooperativeLevel(m_Window, DISCL_NONEXCLUSIVE), DIERR_INVALIDPARAM);
    EXPECT_EQ(keyboard->SetCooperativeLevel(nullptr, DISCL_NONEXCLUSIVE | DISCL_FOREGROUND),
              DIERR_INVALIDPARAM);

    DIPROPDWORD axisMode{{sizeof(DIPROPDWORD), sizeof(DIPROPHEADER), 0, DIPH_DEVICE}, DIPROPAXISMODE_REL};
    EXPECT_EQ(keyboard->SetProperty(DIPROP_AXISMODE, &axisMode.diph), DIERR_UNSUPPORTED);
    // Buffer size is a property that the keyboard does take, so this time only the bad header size
    // can be the cause.
    axisMode.diph.dwHeaderSize = 3;
    EXPECT_EQ(keyboard->SetProperty(DIPROP_BUFFERSIZE, &axisMode.diph), DIERR_INVALIDPARAM);
}

TEST_F(DirectInput, KeyboardReportsHeldKeysByScanCode)
{
    LPDIRECTINPUTDEVICE keyboard = MakeKeyboard();
    BYTE keys[256];
    EXPECT_EQ(keyboard->GetDeviceState(sizeof(keys), keys), DIERR_NOTACQUIRED);
    ASSERT_EQ(keyboard->Acquire(), DI_OK);
    EXPECT_EQ(keyboard->Acquire(), DI_NOEFFECT);

    m_Host->PostKey(DIK_LSHIFT, true);
    m_Host->PostKey(DIK_NUMPADENTER, true);
    // No Pump is needed after PostKey: GetDeviceState takes in the host's events itself.
    ASSERT_EQ(keyboard->GetDeviceState(sizeof(keys), keys), DI_OK);
    EXPECT_EQ(keys[DIK_LSHIFT], 0x80);
    EXPECT_EQ(keys[DIK_NUMPADENTER], 0x80);
    // The other key of each pair must stay up: DIK_RETURN is 0x1C and DIK_NUMPADENTER 0x9C, so
    // losing the 0x80 would mix them up.
    EXPECT_EQ(keys[DIK_RSHIFT], 0);
    EXPECT_EQ(keys[DIK_RETURN], 0);
    EXPECT_EQ(keyboard->GetDeviceState(100, keys), DIERR_INVALIDPARAM);
}

TEST_F(DirectInput, AKeyTappedBetweenTwoReadsReadsAsHeldOnce)
{
    // Tapped before Acquire, which records the press counts as already seen, so the first read
    // must show F1 up.
    m_Host->PostKey(DIK_F1, true);
    m_Host->PostKey(DIK_F1, false);
    LPDIRECTINPUTDEVICE keyboard = MakeKeyboard();
    ASSERT_EQ(keyboard->Acquire(), DI_OK);
    BYTE keys[256];
    ASSERT_EQ(keyboard->GetDeviceState(sizeof(keys), keys), DI_OK);
    EXPECT_EQ(keys[DIK_F1], 0) << "a tap before the device was acquired";

    m_Host->PostKey(DIK_GRAVE, true);
    m_Host->PostKey(DIK_GRAVE, false);
    ASSERT_EQ(keyboard->GetDeviceState(sizeof(keys), keys), DI_OK);
    EXPECT_EQ(keys[DIK_GRAVE], 0x80);
    ASSERT_EQ(keyboard->GetDeviceState(sizeof(keys), keys), DI_OK);
    EXPECT_EQ(keys[DIK_GRAVE], 0) << "the tap is reported once";

    // Two downs with no release between them, as from a key that repeats. The read while it is
    // down takes in both, so nothing is left over to report as a tap after the release.
    m_Host->PostKey(DIK_A, true);
    m_Host->PostKey(DIK_A, true);
    ASSERT_EQ(keyboard->GetDeviceState(sizeof(keys), keys), DI_OK);
    m_Host->PostKey(DIK_A, false);
    ASSERT_EQ(keyboard->GetDeviceState(sizeof(keys), keys), DI_OK);
    EXPECT_EQ(keys[DIK_A], 0) << "a held key read while down is not reported again after its release";
}

TEST_F(DirectInput, LosingTheForegroundLosesTheInputOnce)
{
    LPDIRECTINPUTDEVICE keyboard = MakeKeyboard();
    ASSERT_EQ(keyboard->Acquire(), DI_OK);
    m_Host->PostFocus(false);
    Pump();

    BYTE keys[256];
    EXPECT_EQ(keyboard->GetDeviceState(sizeof(keys), keys), DIERR_INPUTLOST);
    EXPECT_EQ(keyboard->GetDeviceState(sizeof(keys), keys), DIERR_NOTACQUIRED);
    // The window is still not in the foreground, so the device cannot be taken back until the
    // focus returns.
    EXPECT_EQ(keyboard->Acquire(), DIERR_OTHERAPPHASPRIO);

    m_Host->PostFocus(true);
    Pump();
    EXPECT_EQ(keyboard->Acquire(), DI_OK);
    EXPECT_EQ(keyboard->GetDeviceState(sizeof(keys), keys), DI_OK);

    // Away and back between two reads loses the input all the same.
    m_Host->PostFocus(false);
    // The window is in front again when the device is read, so only the changed activation serial
    // betrays the switch.
    m_Host->PostFocus(true);
    Pump();
    EXPECT_EQ(keyboard->GetDeviceState(sizeof(keys), keys), DIERR_INPUTLOST);
    EXPECT_EQ(keyboard->Acquire(), DI_OK);
}

TEST_F(DirectInput, ExclusiveMouseReportsMovementSinceTheLastRead)
{
    // Moved before Acquire, so it belongs to the baseline: lX must be 7 below, not 107.
    m_Host->PostMouseMotion(100, 100);
    LPDIRECTINPUTDEVICE mouse = MakeMouse();
    DIPROPDWORD buffer{{sizeof(DIPROPDWORD), sizeof(DIPROPHEADER), 0, DIPH_DEVICE}, 16};
    EXPECT_EQ(mouse->SetProperty(DIPROP_BUFFERSIZE, &buffer.diph), DI_OK);
    DIPROPDWORD axisMode{{sizeof(DIPROPDWORD), sizeof(DIPROPHEADER), 0, DIPH_DEVICE}, DIPROPAXISMODE_REL};
    EXPECT_EQ(mouse->SetProperty(DIPROP_AXISMODE, &axisMode.diph), DI_OK);
    ASSERT_EQ(mouse->Acquire(), DI_OK);
    EXPECT_TRUE(m_Host->IsRelativeMouse());

    m_Host->PostMouseMotion(5, -3);
    m_Host->PostMouseMotion(2, 1);
    m_Host->PostMouseWheel(1);
    m_Host->PostMouseButton(host::MouseButton::Right, true);
    m_Host->PostMouseButton(host::MouseButton::Middle, true);
    DIMOUSESTATE state{};
    ASSERT_EQ(mouse->GetDeviceState(sizeof(state), &state), DI_OK);
    // Motions add up between reads: 5 + 2 = 7 and -3 + 1 = -2.
    EXPECT_EQ(state.lX, 7);
    EXPECT_EQ(state.lY, -2);
    EXPECT_EQ(state.lZ, 1);
    EXPECT_EQ(state.rgbButtons[0], 0);
    EXPECT_EQ(state.rgbButtons[1], 0x80);
    EXPECT_EQ(state.rgbButtons[2], 0x80);

    Log().clear();
    Pump();
    for (UINT message : Messages())
    {
        EXPECT_FALSE(message >= MOUSE_FIRST_MESSAGE && message <= MOUSE_LAST_MESSAGE)
            << "an exclusive mouse makes no mouse messages";
    }

    // Nothing has moved since the previous read, so the differences are zero; that read must have
    // advanced the stored totals.
    ASSERT_EQ(mouse->GetDeviceState(sizeof(state), &state), DI_OK);
    EXPECT_EQ(state.lX, 0);
    EXPECT_EQ(state.lY, 0);

    EXPECT_EQ(mouse->Unacquire(), DI_OK);
    EXPECT_EQ(mouse->Unacquire(), DI_NOEFFECT);
    EXPECT_FALSE(m_Host->IsRelativeMouse());
}

TEST_F(DirectInput, OnlyOneDeviceHoldsTheMouseExclusively)
{
    LPDIRECTINPUTDEVICE first = MakeMouse();
    LPDIRECTINPUTDEVICE second = MakeMouse();
    ASSERT_EQ(first->Acquire(), DI_OK);
    // Making two exclusive mice is allowed; the clash comes only when the second is acquired.
    EXPECT_EQ(second->Acquire(), DIERR_OTHERAPPHASPRIO);

    // Releasing the holder frees the mouse.
    first->Release();
    // TearDown would otherwise release the device a second time, after it has deleted itself.
    m_Devices.erase(m_Devices.begin());
    EXPECT_FALSE(m_Host->IsRelativeMouse());
    EXPECT_EQ(second->Acquire(), DI_OK);
}

TEST_F(DirectInput, AbsoluteAxesReportTotals)
{
    LPDIRECTINPUTDEVICE mouse =
        MakeDevice(GUID_SysMouse, &c_dfDIMouse, DISCL_NONEXCLUSIVE | DISCL_BACKGROUND);
    DIPROPDWORD axisMode{{sizeof(DIPROPDWORD), sizeof(DIPROPHEADER), 0, DIPH_DEVICE}, DIPROPAXISMODE_ABS};
    ASSERT_EQ(mouse->SetProperty(DIPROP_AXISMODE, &axisMode.diph), DI_OK);
    // An unknown mode is refused before it is stored, so the axes stay absolute for the reads
    // below.
    axisMode.dwData = 7;
    EXPECT_EQ(mouse->SetProperty(DIPROP_AXISMODE, &axisMode.diph), DIERR_INVALIDPARAM);
    ASSERT_EQ(mouse->Acquire(), DI_OK);
    EXPECT_FALSE(m_Host->IsRelativeMouse());
    m_Host->PostMouseMotion(3, 4);
    DIMOUSESTATE state{};
    mouse->GetDeviceState(sizeof(state), &state);
    m_Host->PostMouseMotion(3, 4);
    mouse->GetDeviceState(sizeof(state), &state);
    // Running totals: 3 + 3 = 6 and 4 + 4 = 8, where relative axes would give 3 and 4 for this
    // second read.
    EXPECT_EQ(state.lX, 6);
    EXPECT_EQ(state.lY, 8);
}
} // namespace

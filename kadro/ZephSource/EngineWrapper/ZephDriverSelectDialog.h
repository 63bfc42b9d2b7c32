#pragma once
// The dialog in which the user chooses a driver and a mode of the driver table.

#include "win32/Types.h"

constexpr int ZEPH_SELECT_DEVICE_DIALOG = 101;
constexpr int ZEPH_SELECT_DEVICE_CANCEL = 1005;
constexpr int ZEPH_SELECT_DEVICE_OK = 1006;
constexpr int ZEPH_SELECT_DEVICE_DRIVER_LIST = 1003;
constexpr int ZEPH_SELECT_DEVICE_MODE_LIST = 1004;

// Opens on the row and mode given (a mode of -1 for the row's preferred one); true
// with the user's row and mode after OK, false after cancel.
bool ZephRunSelectDeviceDialog(HINSTANCE a_Instance, HWND a_Owner, int& a_Driver, int& a_Mode);

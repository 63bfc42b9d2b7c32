#pragma once
// The keyboard layout: PC set-1 scan codes (extended keys | 0x80) against
// virtual-key codes and characters, US layout with Num Lock off.

namespace win32::keyboard
{
// The virtual key of a scan code, with the side-neutral codes for Shift, Control
// and Alt; 0 when the scan code has none.
int VirtualKeyFromScanCode(int a_ScanCode);
// VK_LSHIFT, VK_RSHIFT, VK_LCONTROL, VK_RCONTROL, VK_LMENU or VK_RMENU; else 0.
int SideVirtualKeyFromScanCode(int a_ScanCode);
// The first scan code that gives a virtual key (side-neutral or side); 0 for none.
int ScanCodeFromVirtualKey(int a_VirtualKey);
// The character a key makes with the modifiers given; 0 for none.
char CharacterFromVirtualKey(int a_VirtualKey, bool a_Shift, bool a_CapsLock, bool a_Control);
} // namespace win32::keyboard

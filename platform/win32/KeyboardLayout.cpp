/*
 * Translates between scan codes, virtual keys and characters from constant tables. Two lists of
 * pairs are expanded at compile time into arrays indexed by scan code: one with side-neutral
 * modifiers, one with only the left and right ones. The reverse lookup searches both arrays, and
 * characters are worked out from the virtual key alone, without the scan code. Nothing here
 * changes at run time, and 0 means no result throughout.
 */
#include "win32/KeyboardLayout.h"

#include "win32/Keyboard.h"

#include <array>
#include <cstddef>

namespace win32::keyboard
{
namespace
{
struct ScanKey
{
    int ScanCode;
    int VirtualKey;
};

// The keypad keys give the cursor keys (Num Lock off), as a game wants them.
constexpr ScanKey MODULE_ScanKeys[] = {
    {0x01, VK_ESCAPE},   {0x02, '1'},         {0x03, '2'},          {0x04, '3'},
    {0x05, '4'},         {0x06, '5'},         {0x07, '6'},          {0x08, '7'},
    {0x09, '8'},         {0x0A, '9'},         {0x0B, '0'},          {0x0C, VK_OEM_MINUS},
    {0x0D, VK_OEM_PLUS}, {0x0E, VK_BACK},     {0x0F, VK_TAB},       {0x10, 'Q'},
    {0x11, 'W'},         {0x12, 'E'},         {0x13, 'R'},          {0x14, 'T'},
    {0x15, 'Y'},         {0x16, 'U'},         {0x17, 'I'},          {0x18, 'O'},
    {0x19, 'P'},         {0x1A, VK_OEM_4},    {0x1B, VK_OEM_6},     {0x1C, VK_RETURN},
    {0x1D, VK_CONTROL},  {0x1E, 'A'},         {0x1F, 'S'},          {0x20, 'D'},
    {0x21, 'F'},         {0x22, 'G'},         {0x23, 'H'},          {0x24, 'J'},
    {0x25, 'K'},         {0x26, 'L'},         {0x27, VK_OEM_1},     {0x28, VK_OEM_7},
    {0x29, VK_OEM_3},    {0x2A, VK_SHIFT},    {0x2B, VK_OEM_5},     {0x2C, 'Z'},
    {0x2D, 'X'},         {0x2E, 'C'},         {0x2F, 'V'},          {0x30, 'B'},
    {0x31, 'N'},         {0x32, 'M'},         {0x33, VK_OEM_COMMA}, {0x34, VK_OEM_PERIOD},
    {0x35, VK_OEM_2},    {0x36, VK_SHIFT},    {0x37, VK_MULTIPLY},  {0x38, VK_MENU},
    {0x39, VK_SPACE},    {0x3A, VK_CAPITAL},  {0x3B, VK_F1},        {0x3C, VK_F2},
    {0x3D, VK_F3},       {0x3E, VK_F4},       {0x3F, VK_F5},        {0x40, VK_F6},
    {0x41, VK_F7},       {0x42, VK_F8},       {0x43, VK_F9},        {0x44, VK_F10},
    {0x45, VK_NUMLOCK},  {0x46, VK_SCROLL},   {0x47, VK_HOME},      {0x48, VK_UP},
    {0x49, VK_PRIOR},    {0x4A, VK_SUBTRACT}, {0x4B, VK_LEFT},      {0x4C, VK_CLEAR},
    {0x4D, VK_RIGHT},    {0x4E, VK_ADD},      {0x4F, VK_END},       {0x50, VK_DOWN},
    {0x51, VK_NEXT},     {0x52, VK_INSERT},   {0x53, VK_DELETE},    {0x56, VK_OEM_102},
    {0x57, VK_F11},      {0x58, VK_F12},      {0x64, VK_F13},       {0x65, VK_F14},
    {0x66, VK_F15},      {0x9C, VK_RETURN},   {0x9D, VK_CONTROL},   {0xB5, VK_DIVIDE},
    {0xB7, VK_SNAPSHOT}, {0xB8, VK_MENU},     {0xC5, VK_PAUSE},     {0xC7, VK_HOME},
    {0xC8, VK_UP},       {0xC9, VK_PRIOR},    {0xCB, VK_LEFT},      {0xCD, VK_RIGHT},
    {0xCF, VK_END},      {0xD0, VK_DOWN},     {0xD1, VK_NEXT},      {0xD2, VK_INSERT},
    {0xD3, VK_DELETE},   {0xDB, VK_LWIN},     {0xDC, VK_RWIN},      {0xDD, VK_APPS},
};

// The same six scan codes are in the main list with their neutral keys; a modifier needs an entry
// in both.
constexpr ScanKey MODULE_SideKeys[] = {
    {0x2A, VK_LSHIFT},   {0x36, VK_RSHIFT}, {0x1D, VK_LCONTROL},
    {0x9D, VK_RCONTROL}, {0x38, VK_LMENU},  {0xB8, VK_RMENU},
};

// Spreads the pairs over all 256 scan codes, leaving 0 where no pair names one. If a scan code is
// listed twice, the later pair wins.
template <std::size_t N> constexpr std::array<int, 256> MakeTable(const ScanKey (&a_Keys)[N])
{
    std::array<int, 256> table{};
    for (const ScanKey& key : a_Keys)
    {
        table[static_cast<std::size_t>(key.ScanCode)] = key.VirtualKey;
    }
    return table;
}

constexpr std::array<int, 256> MODULE_VirtualKeys = MakeTable(MODULE_ScanKeys);
constexpr std::array<int, 256> MODULE_SideVirtualKeys = MakeTable(MODULE_SideKeys);

// One key's characters without and with Shift.
struct Characters
{
    int VirtualKey;
    char Plain;
    char Shifted;
};

// Keys other than letters and digits that make a character. Where both columns match, Shift makes
// no difference. Cursor and function keys are absent and so make none.
constexpr Characters MODULE_Punctuation[] = {
    {VK_OEM_MINUS, '-', '_'},    {VK_OEM_PLUS, '=', '+'},   {VK_OEM_4, '[', '{'},  {VK_OEM_6, ']', '}'},
    {VK_OEM_1, ';', ':'},        {VK_OEM_7, '\'', '"'},     {VK_OEM_3, '`', '~'},  {VK_OEM_5, '\\', '|'},
    {VK_OEM_COMMA, ',', '<'},    {VK_OEM_PERIOD, '.', '>'}, {VK_OEM_2, '/', '?'},  {VK_OEM_102, '\\', '|'},
    {VK_SPACE, ' ', ' '},        {VK_MULTIPLY, '*', '*'},   {VK_ADD, '+', '+'},    {VK_SUBTRACT, '-', '-'},
    {VK_DIVIDE, '/', '/'},       {VK_RETURN, '\r', '\r'},   {VK_BACK, '\b', '\b'}, {VK_TAB, '\t', '\t'},
    {VK_ESCAPE, '\x1B', '\x1B'},
};

// Indexed by digit, so it starts with the one for 0: Shift and 2 picks entry 2, '@'.
constexpr char MODULE_ShiftedDigits[] = ")!@#$%^&*(";

// Guards the array indexing; 0 is refused because it stands for no key.
bool IsValidScanCode(int a_ScanCode)
{
    return a_ScanCode > 0 && a_ScanCode < 256;
}
} // namespace

int VirtualKeyFromScanCode(int a_ScanCode)
{
    return IsValidScanCode(a_ScanCode) ? MODULE_VirtualKeys[static_cast<std::size_t>(a_ScanCode)] : 0;
}

int SideVirtualKeyFromScanCode(int a_ScanCode)
{
    return IsValidScanCode(a_ScanCode) ? MODULE_SideVirtualKeys[static_cast<std::size_t>(a_ScanCode)] : 0;
}

int ScanCodeFromVirtualKey(int a_VirtualKey)
{
    // Without this check 0 would match scan code 1, whose side entry is 0.
    if (a_VirtualKey <= 0)
    {
        return 0;
    }
    // Goes upwards, so the plain key wins over its extended twin: VK_RETURN gives 0x1C, not 0x9C,
    // and VK_SHIFT gives the left key, 0x2A. VK_RSHIFT is found through the side table as 0x36.
    for (int scanCode = 1; scanCode < 256; ++scanCode)
    {
        if (VirtualKeyFromScanCode(scanCode) == a_VirtualKey ||
            SideVirtualKeyFromScanCode(scanCode) == a_VirtualKey)
        {
            return scanCode;
        }
    }
    return 0;
}

char CharacterFromVirtualKey(int a_VirtualKey, bool a_Shift, bool a_CapsLock, bool a_Control)
{
    if (a_VirtualKey >= 'A' && a_VirtualKey <= 'Z')
    {
        if (a_Control)
        {
            // Control and a letter make the control codes 1 to 26, whatever Shift and Caps Lock
            // say: Control and C gives 3.
            return static_cast<char>(a_VirtualKey - 'A' + 1);
        }
        // Shift and Caps Lock cancel each other out: with both on, the letter is lower case.
        const bool upper = a_Shift != a_CapsLock;
        return static_cast<char>(upper ? a_VirtualKey : a_VirtualKey - 'A' + 'a');
    }
    // Must follow the letters, which do have control characters; any other key with Control makes
    // none, Enter and Tab included.
    if (a_Control)
    {
        return 0;
    }
    if (a_VirtualKey >= '0' && a_VirtualKey <= '9')
    {
        // Caps Lock affects letters only, so digits and punctuation look at Shift alone.
        return a_Shift ? MODULE_ShiftedDigits[a_VirtualKey - '0'] : static_cast<char>(a_VirtualKey);
    }
    for (const Characters& characters : MODULE_Punctuation)
    {
        if (characters.VirtualKey == a_VirtualKey)
        {
            return a_Shift ? characters.Shifted : characters.Plain;
        }
    }
    return 0;
}

} // namespace win32::keyboard

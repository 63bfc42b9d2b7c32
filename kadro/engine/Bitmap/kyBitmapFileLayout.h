#pragma once
// The layout of the engine's bitmap files ("KyBm"), shared by the loader and the writer
// of tools/bitmaps.

#include <cstdint>

constexpr char KY_KYBM_MAGIC[4] = {'K', 'y', 'B', 'm'};
// The version byte: the major version in the high nibble, the minor one (not checked) below.
constexpr uint8_t KY_KYBM_VERSION = 0x41;
constexpr int KY_KYBM_MAJOR_VERSION = KY_KYBM_VERSION >> 4;

// Header flags.
constexpr uint8_t KY_KYBM_FLAG_LOG2_SIZES = 0x01; // one byte: log2 of width (high nibble) and height
constexpr uint8_t KY_KYBM_FLAG_COLOR_KEY = 0x02;  // a key pixel follows the sizes
constexpr uint8_t KY_KYBM_FLAG_ALPHA = 0x04;      // a whole KyBm file follows the levels
constexpr uint8_t KY_KYBM_FLAG_PALETTE = 0x08;    // a palette record follows the key
constexpr uint8_t KY_KYBM_FLAG_BYTE_SIZES = 0x20; // width and height as one byte each

// The mips byte: MaximumMip in the high nibble, PreferredMipCount in the low one.
constexpr uint8_t KY_KYBM_PREFERRED_MIP_COUNT = 0x0F;

// Level header: the level number in the low nibble; a number above MaximumMip ends the levels.
constexpr uint8_t KY_KYBM_LEVEL_NUMBER = 0x0F;
constexpr uint8_t KY_KYBM_LEVEL_NOT_STORED = 0x10;
constexpr uint8_t KY_KYBM_LEVEL_COMPRESSED = 0x20;
constexpr uint8_t KY_KYBM_END_OF_LEVELS = 0x0F;

// Palette record: the entries' pixel format in the low five bits.
constexpr uint8_t KY_KYBM_PALETTE_FORMAT = 0x1F;
constexpr uint8_t KY_KYBM_PALETTE_256 = 0x20; // else a count byte follows
constexpr uint8_t KY_KYBM_PALETTE_COMPRESSED = 0x40;

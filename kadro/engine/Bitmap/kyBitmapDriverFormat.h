#pragma once
// Choice of a driver pixel format for a bitmap or palette texture: every record the
// driver enumerates gets a score for how well it fits what is wanted; the highest
// wins, the first of equal ones.

#include "Engine/kyDriver.h"

#include <cstdint>

struct kyBitmap_DriverFormatWish
{
    int Format;
    bool ColorKey;
    bool Alpha;         // alpha of more than one bit
    bool SeparateAlpha; // an alpha bitmap that may become a separate alpha texture
    uint32_t Flags;     // KY_DRIVER_PF_...
};

// The most records of a driver that are looked at.
constexpr int KY_BITMAP_MAX_DRIVER_FORMATS = 100;

// Index of the best record, or -1 when every record scores 0.
int kyBitmap_ChooseDriverFormatFrom(const kyDriver_PixelFormat* a_Records, int a_Count,
                                    const kyBitmap_DriverFormatWish& a_Wish);
// Enumerates the driver's records and chooses; false (logged) when none fits.
bool kyBitmap_ChooseDriverFormat(kyDriverTable* a_Driver, const kyBitmap_DriverFormatWish& a_Wish,
                                 kyDriver_PixelFormat* a_Chosen);

/*
 * Reads the front buffer as 16-bit 565 pixels, builds a complete BMP image in memory and writes it
 * to disk in one call. The file reaches its final name only after every byte is written, so a
 * failed screenshot leaves an earlier one in place. Each failure ends in Fail, which sets the
 * error and returns false.
 */
#include "GScreenShot.h"

#include "GError.h"
#include "glide/Glide.h"
#include "win32/File.h"

#include <memory>
#include <new>
#include <string>

namespace
{
constexpr uint32_t MODULE_FileHeaderSize = 14;
constexpr uint32_t MODULE_InfoHeaderSize = 40;
// 640 × 3 = 1920 bytes is a multiple of 4, so the rows need none of the padding that BMP otherwise
// asks for. Another width could need it.
constexpr uint32_t MODULE_RowBytes = GSCREENSHOT_WIDTH * 3;
constexpr uint32_t MODULE_PixelBytes = MODULE_RowBytes * GSCREENSHOT_HEIGHT;
// 14 + 40 + 921600 = 921654 bytes.
constexpr uint32_t MODULE_FileSize = MODULE_FileHeaderSize + MODULE_InfoHeaderSize + MODULE_PixelBytes;
constexpr uint32_t MODULE_PixelCount = GSCREENSHOT_WIDTH * GSCREENSHOT_HEIGHT;

// Writes the low byte first, as BMP requires, whatever the processor's byte order: 0x1234 becomes
// 34 12. Returns the position after the value so that calls can be chained.
uint8_t* Put16(uint8_t* a_Out, uint16_t a_Value)
{
    a_Out[0] = static_cast<uint8_t>(a_Value);
    a_Out[1] = static_cast<uint8_t>(a_Value >> 8);
    return a_Out + 2;
}

uint8_t* Put32(uint8_t* a_Out, uint32_t a_Value)
{
    return Put16(Put16(a_Out, static_cast<uint16_t>(a_Value)), static_cast<uint16_t>(a_Value >> 16));
}

// Writes the 54 header bytes and returns the place where the pixels start, which is also the
// offset stored in the third field.
uint8_t* PutHeaders(uint8_t* a_Out)
{
    a_Out[0] = 'B';
    a_Out[1] = 'M';
    a_Out = Put32(a_Out + 2, MODULE_FileSize);
    a_Out = Put32(a_Out, 0);
    a_Out = Put32(a_Out, MODULE_FileHeaderSize + MODULE_InfoHeaderSize);
    a_Out = Put32(a_Out, MODULE_InfoHeaderSize);
    a_Out = Put32(a_Out, GSCREENSHOT_WIDTH);
    a_Out = Put32(a_Out, GSCREENSHOT_HEIGHT); // positive: rows bottom-up
    a_Out = Put16(a_Out, 1);                  // planes
    a_Out = Put16(a_Out, 24);                 // bits per pixel
    a_Out = Put32(a_Out, 0);                  // uncompressed
    a_Out = Put32(a_Out, MODULE_PixelBytes);
    a_Out = Put32(a_Out, 0); // pixels per metre, both ways
    a_Out = Put32(a_Out, 0);
    a_Out = Put32(a_Out, 0); // colours used and important
    return Put32(a_Out, 0);
}

// Rows bottom-up, each 565 pixel as blue, green, red with the low bits 0.
void PutPixels(uint8_t* a_Out, const uint16_t* a_Frame)
{
    // Shifting the channels up leaves white 0xFFFF as 248, 252, 248 rather than 255 each.
    for (int y = GSCREENSHOT_HEIGHT - 1; y >= 0; --y)
    {
        const uint16_t* row = a_Frame + y * GSCREENSHOT_WIDTH;
        for (int x = 0; x < GSCREENSHOT_WIDTH; ++x)
        {
            const uint16_t pixel = row[x];
            *a_Out++ = static_cast<uint8_t>((pixel & 0x1F) * 8);
            *a_Out++ = static_cast<uint8_t>(((pixel >> 5) & 0x3F) * 4);
            *a_Out++ = static_cast<uint8_t>((pixel >> 11) * 8);
        }
    }
}

// A short write or a failed close counts as failure too. The handle is closed before the results
// are combined, so it is released on each path.
bool WriteNewFile(const std::string& a_Name, const uint8_t* a_Data, uint32_t a_Size)
{
    HANDLE file =
        CreateFileA(a_Name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
    {
        return false;
    }
    DWORD written = 0;
    const bool complete = WriteFile(file, a_Data, a_Size, &written, nullptr) && written == a_Size;
    const bool closed = CloseHandle(file);
    return complete && closed;
}

// Writes the file under a new name and puts it in place of the old one.
bool ReplaceFile(const std::string& a_Name, const uint8_t* a_Data, uint32_t a_Size)
{
    // The temporary file lies in the same directory, so the move is a rename within one volume.
    // MoveFileExA is not given the flag that would let it copy across volumes.
    const std::string newName = a_Name + ".new";
    if (!WriteNewFile(newName, a_Data, a_Size))
    {
        // A partly written file may exist even though writing failed.
        DeleteFileA(newName.c_str());
        return false;
    }
    if (!MoveFileExA(newName.c_str(), a_Name.c_str(), MOVEFILE_REPLACE_EXISTING))
    {
        DeleteFileA(newName.c_str());
        return false;
    }
    return true;
}

kyDriver_Bool Fail()
{
    GLIDE_SetLastError(GLIDE_ERROR_OTHER, "GLIDE: Could not save BMP.");
    return false;
}
} // namespace

kyDriver_Bool GLIDE_ScreenShot(const char* a_FileName)
{
    // About 600 KB, so it goes on the heap, and nothrow turns a lack of memory into an ordinary
    // error return.
    std::unique_ptr<uint16_t[]> frame(new (std::nothrow) uint16_t[MODULE_PixelCount]);
    // The order matters: the buffer is checked before Glide writes into it, and the name before a
    // std::string is built from it, which a null pointer does not allow.
    if (!frame || !a_FileName ||
        !grLfbReadRegion(GR_BUFFER_FRONTBUFFER, 0, 0, GSCREENSHOT_WIDTH, GSCREENSHOT_HEIGHT,
                         GSCREENSHOT_WIDTH * sizeof(uint16_t), frame.get()))
    {
        return Fail();
    }
    std::unique_ptr<uint8_t[]> file(new (std::nothrow) uint8_t[MODULE_FileSize]);
    if (!file)
    {
        return Fail();
    }
    PutPixels(PutHeaders(file.get()), frame.get());
    if (!ReplaceFile(a_FileName, file.get(), MODULE_FileSize))
    {
        return Fail();
    }
    return true;
}

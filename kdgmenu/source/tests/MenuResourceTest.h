#pragma once
// Fixture of the resource tests: the menu fixture with archive, picture and wave
// files written into the game folder.

#include "MenuTest.h"

#include "MenuArchiveWriter.h"
#include "ResArc.h"
#include "Targa.h"

#include "vcl/Bitmap.h"
#include "vcl/Streams.h"

#include <cstdint>
#include <string>
#include <vector>

class MenuResourceTest : public MenuTest
{
protected:
    void TearDown() override
    {
        rarc_exit_fileio();
        MenuTest::TearDown();
    }

    // "<a_Base>.ind" and "<a_Base>.img" of the entries.
    void WriteArchive(const std::string& a_Base, const std::vector<menuarchive::Entry>& a_Entries) const
    {
        const menuarchive::Archive archive = menuarchive::BuildArchive(a_Entries);
        m_Folder.WriteFile(a_Base + ".ind", archive.Index);
        m_Folder.WriteFile(a_Base + ".img", archive.Data);
    }

    // A 24-bit Targa of one colour (blue, green, red bytes).
    static std::string TargaFile(int a_Width, int a_Height, uint8_t a_Blue, uint8_t a_Green, uint8_t a_Red)
    {
        TTarga targa;
        targa.SetSize(a_Width, a_Height, 24);
        for (int y = 0; y < a_Height; ++y)
            for (int x = 0; x < a_Width; ++x)
            {
                uint8_t* pixel = targa.ScanLine(y) + 3 * x;
                pixel[0] = a_Blue;
                pixel[1] = a_Green;
                pixel[2] = a_Red;
            }
        vcl::TMemoryStream stream;
        targa.SaveToStream(stream);
        return std::string(stream.Bytes().begin(), stream.Bytes().end());
    }

    // A 32-bit BMP file of one colour.
    static std::string BmpFile(int a_Width, int a_Height, vcl::TColor a_Color)
    {
        vcl::TBitmap bitmap;
        bitmap.SetSize(a_Width, a_Height);
        bitmap.Canvas().Brush().Color = a_Color;
        bitmap.Canvas().FillRect({0, 0, a_Width, a_Height});
        vcl::TMemoryStream stream;
        bitmap.SaveToStream(stream);
        return std::string(stream.Bytes().begin(), stream.Bytes().end());
    }

    // A canonical 16-bit mono wave at a_Rate with a_Bytes bytes of samples.
    static std::string WaveFile(uint32_t a_Bytes, uint32_t a_Rate = 22050)
    {
        std::string file = "RIFF....WAVEfmt ....";
        menuarchive::PutLong(file, 4, 36 + a_Bytes);
        menuarchive::PutLong(file, 16, 16);
        file += std::string("\x01\x00\x01\x00", 4) + "...." + "...." + std::string("\x02\x00\x10\x00", 4);
        menuarchive::PutLong(file, 24, a_Rate);
        menuarchive::PutLong(file, 28, a_Rate * 2);
        file += "data....";
        menuarchive::PutLong(file, 40, a_Bytes);
        for (uint32_t i = 0; i < a_Bytes; ++i)
            file += static_cast<char>(i * 7);
        return file;
    }

    // Lines of the trace that contain a_Text.
    int TraceCount(const std::string& a_Text) const
    {
        int count = 0;
        for (const std::string& line : TraceLines())
            count += line.find(a_Text) != std::string::npos ? 1 : 0;
        return count;
    }
};

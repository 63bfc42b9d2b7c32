#pragma once
// Truevision Targa pictures of 24 or 32 bits (the 32-bit ones with alpha), plain or
// run-length encoded, read into and written from a DIB. Failures are assertion
// failures "TTarga.LoadFromStream: <reason>" / "TTarga.SaveToStream: <reason>"; a
// stream that ends early raises the stream read error. The image is then cleared
// or partly loaded. The picture formats know it as "tga", "Truevision Targa", while
// the module lives.

#include "vcl/Dib.h"

#include <string>

class TTarga : public vcl::TDIB
{
public:
    // Replaces the image with the Targa at the stream's position; the stream is left
    // right after the last pixel read.
    void LoadFromStream(vcl::TStream& a_Stream) override;
    // Writes the image as an uncompressed top-down Targa; an empty image writes nothing.
    void SaveToStream(vcl::TStream& a_Stream) const override;

    // The image identification text of the file's ID field (at most 255 characters).
    const std::string& Identification() const { return m_Identification; }
    void SetIdentification(std::string a_Text) { m_Identification = std::move(a_Text); }

private:
    void ReadRows(vcl::TStream& a_Stream, bool a_TopFirst, bool a_Compressed, int a_RowSize);
    void ReadCompressedRow(vcl::TStream& a_Stream, uint8_t* a_Row, int a_RowSize);

    std::string m_Identification;
};

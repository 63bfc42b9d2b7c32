/*
 * Keeps a wave as one memory block, header and samples together, and decodes the format and the
 * data size from it. Loading runs from a name to a file to a stream to ReadImage, which alone
 * fills the members. The wave is emptied before a load and again when the load throws, so a
 * failure leaves nothing of the old or the half-read image.
 */
#include "WexWave.h"

#include <cstring>

namespace
{
constexpr int FORMAT_OFFSET = 20;
constexpr int DATA_SIZE_OFFSET = 40;

uint16_t Word(const uint8_t* a_Bytes)
{
    return static_cast<uint16_t>(a_Bytes[0] | (a_Bytes[1] << 8));
}

uint32_t Long(const uint8_t* a_Bytes)
{
    // The top byte is widened before the shift, because 0x80 or more shifted by 24 does not fit an
    // int.
    return a_Bytes[0] | (a_Bytes[1] << 8) | (a_Bytes[2] << 16) | (static_cast<uint32_t>(a_Bytes[3]) << 24);
}

// Only the file's tag is tested; the rest is taken to be the canonical header.
bool IsRiffHeader(const uint8_t* a_Header)
{
    return std::memcmp(a_Header, "RIFF", 4) == 0;
}
} // namespace

void TWexWave::SetFilename(const std::string& a_Value)
{
    if (a_Value == m_Filename)
        return;
    m_Filename = a_Value;
    Clear();
    if (!a_Value.empty())
        LoadFromFile(a_Value);
}

void TWexWave::Clear()
{
    m_Image.clear();
    m_Image.shrink_to_fit();
    m_Format = WAVEFORMATEX{};
    m_DataSize = 0;
}

void TWexWave::LoadFromFile(const std::string& a_FileName)
{
    vcl::TFileStream stream(a_FileName, vcl::TFileMode::fmOpenRead);
    LoadFromStream(stream);
}

void TWexWave::LoadFromStream(vcl::TStream& a_Stream)
{
    Clear();
    try
    {
        ReadImage(a_Stream);
    }
    catch (...)
    {
        // The block may already have its full size when the second read fails, and a non-empty
        // block makes the format and samples visible.
        Clear();
        throw;
    }
}

void TWexWave::ReadImage(vcl::TStream& a_Stream)
{
    const int64_t start = a_Stream.Position();
    uint8_t header[HEADER_SIZE];
    a_Stream.ReadBuffer(header, HEADER_SIZE);
    VCL_ASSERT(IsRiffHeader(header), "Geen geldig wave bestand.");
    const uint32_t dataSize = Long(header + DATA_SIZE_OFFSET);
    // The samples must be in the stream before memory is taken for them.
    if (a_Stream.Remaining() < dataSize)
        throw vcl::EReadError("Stream read error");
    m_Image.resize(HEADER_SIZE + static_cast<size_t>(dataSize));
    // The header is read a second time so that it lies in one block with the samples: 1000 data
    // bytes make 1044.
    a_Stream.SetPosition(start);
    a_Stream.ReadBuffer(m_Image.data(), static_cast<int64_t>(m_Image.size()));

    const uint8_t* format = m_Image.data() + FORMAT_OFFSET;
    m_Format.wFormatTag = Word(format);
    m_Format.nChannels = Word(format + 2);
    m_Format.nSamplesPerSec = Long(format + 4);
    m_Format.nAvgBytesPerSec = Long(format + 8);
    m_Format.nBlockAlign = Word(format + 12);
    m_Format.wBitsPerSample = Word(format + 14);
    m_Format.cbSize = 0;
    m_DataSize = dataSize;
}

void TWexWave::SaveToStream(vcl::TStream& a_Stream) const
{
    a_Stream.WriteBuffer(m_Image.data(), static_cast<int64_t>(m_Image.size()));
}

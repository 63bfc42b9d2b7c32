#pragma once
// One RIFF WAVE file held in memory, read from a file or a stream, with what a sound
// buffer needs of it: the format record, the size of the sample data and the samples.
// Only the canonical 44-byte header is understood: the format record at offset 20,
// the data size at offset 40 and the samples from offset 44.

#include "dsound/DirectSound.h"
#include "vcl/Streams.h"

#include <cstdint>
#include <string>
#include <vector>

class TWexWave : public vcl::TObject
{
public:
    TWexWave() = default;
    ~TWexWave() override { Clear(); }

    const std::string& Filename() const { return m_Filename; }
    // A new name empties the wave and, when not empty, loads that file.
    void SetFilename(const std::string& a_Value);

    // Frees the image; format, size and samples become null.
    void Clear();
    void LoadFromFile(const std::string& a_FileName);
    // Reads the image at the stream's position and leaves the stream right after it.
    // Not starting with "RIFF": assertion "Geen geldig wave bestand."; an image longer
    // than the rest of the stream: the stream read error. Either way the wave is left
    // empty.
    void LoadFromStream(vcl::TStream& a_Stream);
    // Writes the whole image.
    void SaveToStream(vcl::TStream& a_Stream) const;

    // Null while empty.
    const WAVEFORMATEX* WaveFormat() const { return m_Image.empty() ? nullptr : &m_Format; }
    uint32_t DataSize() const { return m_DataSize; }
    const uint8_t* SampleData() const { return m_Image.empty() ? nullptr : m_Image.data() + HEADER_SIZE; }
    uint32_t ImageSize() const { return static_cast<uint32_t>(m_Image.size()); }

    static constexpr int HEADER_SIZE = 44;

private:
    void ReadImage(vcl::TStream& a_Stream);

    std::string m_Filename;
    std::vector<uint8_t> m_Image;
    WAVEFORMATEX m_Format{};
    uint32_t m_DataSize = 0;
};

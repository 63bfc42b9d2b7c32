/*
 * Writes timed events and string lists, each as readable lines or as packed fields. Both event
 * writers take their offsets from LayOutTexts, so the two forms agree on where a text starts.
 * String blocks differ: their binary offsets also count the offset table that precedes the
 * strings. StringBlockChecksum works on the strings themselves and not on written bytes.
 */
#include "ByteWriter.h"
#include "MotionFiles.h"

namespace motionfiles
{
namespace
{
constexpr uint32_t EVENTS_VERSION = 0xF0;

// The offset of each event's text in the data block, and the block.
std::string LayOutTexts(const EventList& a_Events, std::vector<int32_t>* a_Offsets)
{
    std::string data;
    for (const auto& [time, text] : a_Events)
    {
        // Taken before the text is added, and each text ends in a zero byte: "ab" and "c" get
        // offsets 0 and 3 in a block of 5 bytes.
        a_Offsets->push_back(static_cast<int32_t>(data.size()));
        data += text;
        data += '\0';
    }
    return data;
}
} // namespace

std::string WriteEventsText(const EventList& a_Events)
{
    std::vector<int32_t> offsets;
    const std::string data = LayOutTexts(a_Events, &offsets);
    ByteWriter out;
    out.Line("TKEV").Line("0.F0");
    out.Line("DataSize " + std::to_string(data.size())).Line("TimeKeys " + std::to_string(a_Events.size()));
    // Two lines per event: time and offset, then the text. The text is written as it is, so a line
    // feed inside it would add a line.
    for (size_t i = 0; i < a_Events.size(); ++i)
        out.Line(FloatText(a_Events[i].first) + " " + std::to_string(offsets[i])).Line(a_Events[i].second);
    return out.Bytes();
}

std::string WriteEventsBinary(const EventList& a_Events)
{
    std::vector<int32_t> offsets;
    const std::string data = LayOutTexts(a_Events, &offsets);
    ByteWriter out;
    out.Raw("TKEB").U32(EVENTS_VERSION).I32(static_cast<int32_t>(data.size())).Raw(data);
    out.I32(static_cast<int32_t>(a_Events.size())).I32(8);
    for (size_t i = 0; i < a_Events.size(); ++i)
        out.F32(a_Events[i].first).I32(offsets[i]);
    return out.Bytes();
}

std::string WriteStringBlockText(const std::vector<std::string>& a_Strings)
{
    ByteWriter out;
    out.Line("SBLK").Line("0.F0").Line("Strings " + std::to_string(a_Strings.size()));
    for (const std::string& text : a_Strings)
        out.Line(text);
    return out.Bytes();
}

std::string WriteStringBlockBinary(const std::vector<std::string>& a_Strings)
{
    ByteWriter offsets;
    std::string strings;
    // Offsets count from the start of the offset table, so its size must be known before the first
    // string is placed. For "ab" and "c" the table takes 8 bytes, the offsets are 8 and 11, and
    // the size written is 13.
    const size_t offsetBytes = 4 * a_Strings.size();
    for (const std::string& text : a_Strings)
    {
        offsets.I32(static_cast<int32_t>(offsetBytes + strings.size()));
        strings += text;
        strings += '\0';
    }
    ByteWriter out;
    out.Raw("SBKB").I32(static_cast<int32_t>(a_Strings.size()));
    out.I32(static_cast<int32_t>(offsetBytes + strings.size())).Raw(offsets.Bytes()).Raw(strings);
    return out.Bytes();
}

int StringBlockChecksum(const std::vector<std::string>& a_Strings)
{
    uint32_t sum = 0;
    for (const std::string& text : a_Strings)
    {
        // Going through int8_t makes bytes from 0x80 up negative on every platform, whether or not
        // plain char is signed: 0xFF adds -1.
        for (char c : text)
            sum += static_cast<uint32_t>(static_cast<int32_t>(static_cast<int8_t>(c)));
        // Tripling after each string makes the order count: "a", "b" gives (97 * 3 + 98) * 3 =
        // 1167. An empty string triples too, and overflow wraps because the sum is unsigned.
        sum *= 3;
    }
    return static_cast<int>(sum);
}
} // namespace motionfiles

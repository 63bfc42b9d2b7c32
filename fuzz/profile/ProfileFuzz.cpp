// The profile-write text edit on an outside INI text: the first input line names the
// section, key and value to write (separated by '|'), the rest is the file's text.
// Each of the three kinds of edit runs, a write makes the file no larger than it was
// plus the entry, and writing the same entry twice must find the first write (never
// append a second copy).
#include "win32/ProfileText.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* a_Data, size_t a_Size)
{
    const std::string_view input(reinterpret_cast<const char*>(a_Data), a_Size);
    const size_t lineEnd = input.find('\n');
    const std::string_view request = input.substr(0, lineEnd);
    const std::string_view text =
        lineEnd == std::string_view::npos ? std::string_view() : input.substr(lineEnd + 1);

    const size_t first = request.find('|');
    const size_t second = first == std::string_view::npos ? first : request.find('|', first + 1);
    if (second == std::string_view::npos)
        return 0;
    const std::string_view section = request.substr(0, first);
    const std::string_view key = request.substr(first + 1, second - first - 1);
    const std::string_view value = request.substr(second + 1);
    if (!win32::IsWritableProfileEntry(section, key, value))
        return 0;

    const std::string written = win32::EditProfileText(text, section, key, value);
    // The file grows by no more than the entry itself: a header, a key line, line ends.
    constexpr size_t ENTRY_OVERHEAD = 16;
    if (written.size() > text.size() + section.size() + key.size() + value.size() + ENTRY_OVERHEAD)
        std::abort();
    win32::EditProfileText(text, section, key, std::nullopt);
    win32::EditProfileText(text, section, std::nullopt, std::nullopt);

    // Writing the same key again must change nothing: the first write is found.
    if (win32::EditProfileText(written, section, key, value) != written)
        std::abort();
    return 0;
}

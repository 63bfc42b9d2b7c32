/*
 * Picks a DejaVu font file for a face name and weight. The name is lowered and searched for word
 * fragments to find its family; the family gives the base file name and the weight its ending. The
 * path is only put together here, not checked against the disk.
 */
#include "win32/GdiFaces.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string_view>

namespace
{
// The closing slash is needed, as FaceFile appends the file name directly.
constexpr const char* kFontFolder = "/usr/share/fonts/truetype/dejavu/";
constexpr int kBoldWeight = 600;

// Words in a face name that tell its family; monospaced words win over "sans", which
// wins over the serif words ("sans serif" is sans).
constexpr std::array<std::string_view, 6> MODULE_MonoWords = {"mono",  "courier",  "console",
                                                              "fixed", "terminal", "typewr"};
constexpr std::array<std::string_view, 9> MODULE_SerifWords = {
    "serif", "times", "roman", "georgia", "garamond", "book", "century", "palatin", "bodoni"};

std::string Lowered(const char* a_Text)
{
    // A null name becomes an empty one, which matches no word and so ends as sans.
    std::string lowered = a_Text != nullptr ? a_Text : "";
    std::transform(lowered.begin(), lowered.end(), lowered.begin(),
                   [](unsigned char a_Char) { return static_cast<char>(std::tolower(a_Char)); });
    return lowered;
}

template <size_t N>
bool ContainsAny(const std::string& a_Name, const std::array<std::string_view, N>& a_Words)
{
    // Words match anywhere in the name, so "bookman" counts as "book". The words must be in lower
    // case, since the name has been lowered.
    return std::any_of(a_Words.begin(), a_Words.end(),
                       [&](std::string_view a_Word) { return a_Name.find(a_Word) != std::string::npos; });
}
} // namespace

namespace win32::gdi
{
FaceFamily FamilyOfFaceName(const char* a_FaceName)
{
    const std::string name = Lowered(a_FaceName);
    if (ContainsAny(name, MODULE_MonoWords))
    {
        return FaceFamily::Mono;
    }
    if (name.find("sans") == std::string::npos && ContainsAny(name, MODULE_SerifWords))
    {
        return FaceFamily::Serif;
    }
    return FaceFamily::Sans;
}

std::string FaceFile(const char* a_FaceName, int a_Weight)
{
    std::string file = kFontFolder;
    switch (FamilyOfFaceName(a_FaceName))
    {
    case FaceFamily::Sans:
        file += "DejaVuSans";
        break;
    case FaceFamily::Serif:
        file += "DejaVuSerif";
        break;
    case FaceFamily::Mono:
        file += "DejaVuSansMono";
        break;
    }
    // "Times New Roman" at weight 700 gives DejaVuSerif-Bold.ttf, and at 400 DejaVuSerif.ttf.
    file += a_Weight >= kBoldWeight ? "-Bold.ttf" : ".ttf";
    return file;
}
} // namespace win32::gdi

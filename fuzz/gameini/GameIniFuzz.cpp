// Fuzz target for typed reads of the game's settings: the input is GAME.INI, and every
// key it holds is read as an int, a float and a float within a range. A read gives a
// defined value or fails through the game's own error path; a ranged float is a number
// within its range.
#include "FuzzGameFolder.h"
#include "FuzzScratchFolder.h"

#include "WexException.h"
#include "WexFileSystem.h"
#include "WexFloatSetting.h"
#include "WexIniFile.h"
#include "WexTest.h"
#include "ZephTest.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace
{
constexpr const char* GAME_INI = ".\\Settings\\GAME.INI";
constexpr float RANGE_MIN = -1000.0f;
constexpr float RANGE_MAX = 1000.0f;
// The most keys of one input read.
constexpr size_t MAXIMUM_KEYS = 64;

const std::filesystem::path& GameIniPath()
{
    static const FuzzScratchFolder folder("fuzz_gameini");
    static const std::filesystem::path file = []
    {
        std::filesystem::create_directories(folder.Path() / "Settings");
        UseAsFuzzGameFolder(folder.Path());
        return folder.Path() / "Settings" / "GAME.INI";
    }();
    return file;
}

// The sections and keys of the text, in order.
std::vector<std::pair<std::string, std::string>> KeysOf(std::string_view a_Text)
{
    CWexIniFile file(".\\keys.ini");
    file.ParseContents(a_Text);
    std::vector<std::pair<std::string, std::string>> keys;
    for (const auto& section : file.GetSections())
        for (const auto& setting : section->GetSettings())
            if (keys.size() < MAXIMUM_KEYS)
                keys.emplace_back(section->GetName(), setting->GetName());
    return keys;
}

void ReadTyped(const std::string& a_Section, const std::string& a_Key)
{
    try
    {
        const CWexSetting count(a_Key, a_Section, 3, GAME_INI);
        count.GetInt();
        count.GetBool();
        const CWexSetting number(a_Key, a_Section, 0.5f, GAME_INI);
        number.GetFloat();
        const CWexFloatSetting ranged(a_Key, a_Section, 1.0f, RANGE_MIN, RANGE_MAX, GAME_INI);
        const float value = ranged.GetFloat();
        if (!(value >= RANGE_MIN && value <= RANGE_MAX))
            std::abort();
    }
    catch (const CWexException&)
    {
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* a_Data, size_t a_Size)
{
    if (a_Size > 1 << 16)
        return 0;
    const std::string_view text(reinterpret_cast<const char*>(a_Data), a_Size);
    {
        std::ofstream file(GameIniPath(), std::ios::binary | std::ios::trunc);
        file.write(text.data(), static_cast<std::streamsize>(text.size()));
    }
    ZephResetGlobalStateForTests();
    WexResetGlobalStateForTests();
    WexSetAssertFunction(WexThrowingAssertFunction);
    CWexFileSystem::GetInstance()->SetBaseFolder(".");
    for (const auto& [section, key] : KeysOf(text))
        ReadTyped(section, key);
    ZephResetGlobalStateForTests();
    WexResetGlobalStateForTests();
    return 0;
}

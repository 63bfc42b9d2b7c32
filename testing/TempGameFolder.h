#pragma once
// A fresh temporary game folder per test: made on construction and set as the
// platform's game folder; on destruction the open file handles are closed, the
// game folder is reset and the folder removed.

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace testing_support
{
class TempGameFolder
{
public:
    TempGameFolder();
    ~TempGameFolder();
    TempGameFolder(const TempGameFolder&) = delete;
    TempGameFolder& operator=(const TempGameFolder&) = delete;

    const std::filesystem::path& Path() const { return m_Path; }
    // a_Relative is a host path below the folder ("Settings/GAME.INI"); WriteFile
    // makes the parent folders it needs.
    std::filesystem::path HostPath(std::string_view a_Relative) const;
    void WriteFile(std::string_view a_Relative, std::string_view a_Content) const;
    std::optional<std::string> ReadFile(std::string_view a_Relative) const;
    bool Exists(std::string_view a_Relative) const;

private:
    std::filesystem::path m_Path;
};

// Fixture base: every test gets its own game folder in m_Game.
class GameFolderTest : public ::testing::Test
{
protected:
    TempGameFolder m_Game;
};
} // namespace testing_support

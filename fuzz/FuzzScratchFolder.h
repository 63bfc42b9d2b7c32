#pragma once
// A folder of this fuzz process for inputs that a reader takes as files only; removed
// when the process ends.

#include <filesystem>
#include <string>
#include <system_error>
#include <unistd.h>

class FuzzScratchFolder
{
public:
    explicit FuzzScratchFolder(const std::string& a_Name)
        : m_Path(std::filesystem::temp_directory_path() / (a_Name + "." + std::to_string(::getpid())))
    {
        std::filesystem::create_directories(m_Path);
    }
    ~FuzzScratchFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(m_Path, ignored);
    }
    FuzzScratchFolder(const FuzzScratchFolder&) = delete;
    FuzzScratchFolder& operator=(const FuzzScratchFolder&) = delete;

    const std::filesystem::path& Path() const { return m_Path; }

private:
    std::filesystem::path m_Path;
};

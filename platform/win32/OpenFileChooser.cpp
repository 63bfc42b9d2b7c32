/*
 * Holds the state of the open-file dialog and changes it for each key or click. Enter lists a
 * folder with the current filter and resets the selection, and the moving and typing methods then
 * decide whether the list or the name field was touched last. Activate reads that flag to choose
 * between opening a folder and confirming a name.
 */
#include "win32/OpenFileChooser.h"

#include "win32/File.h"

#include "crt/Compare.h"

#include <algorithm>

namespace
{
constexpr size_t MAX_NAME = 255;

bool Exists(const std::string& a_Name, bool a_AsFolder)
{
    const DWORD attributes = GetFileAttributesA(a_Name.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES &&
           ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) == a_AsFolder;
}

bool HasFolderPart(const std::string& a_Name)
{
    return a_Name.find_first_of("\\/:") != std::string::npos;
}
} // namespace

namespace win32::openfile
{
CChooser::CChooser(std::vector<FileFilter> a_Filters, size_t a_FilterIndex, const std::string& a_Folder,
                   const std::string& a_Name, bool a_FileMustExist)
    : m_Filters(std::move(a_Filters)), m_FilterIndex(a_FilterIndex), m_FileMustExist(a_FileMustExist),
      m_Name(a_Name.substr(0, MAX_NAME))
{
    // GetFilter indexes this list and NextFilter divides by its size, so it must not be empty.
    if (m_Filters.empty())
        m_Filters.push_back(FileFilter{"*.*", "*.*"});
    if (m_FilterIndex >= m_Filters.size())
        m_FilterIndex = 0;
    // The folder must be listed before the offered name can be looked up in it.
    Enter(a_Folder);
    SelectNamed(m_Name);
}

void CChooser::Enter(const std::string& a_Folder)
{
    m_Folder = a_Folder;
    m_Entries = ListFolder(m_Folder, GetFilter().Patterns);
    m_Selection = m_Entries.empty() ? -1 : 0;
    // After a folder opens, the next confirmation goes by the name field until the list is used
    // again.
    m_ListActive = false;
}

void CChooser::SelectNamed(const std::string& a_Name)
{
    const size_t separator = a_Name.find_last_of("\\/");
    const std::string bare = separator == std::string::npos ? a_Name : a_Name.substr(separator + 1);
    for (size_t index = 0; index < m_Entries.size(); ++index)
        if (!m_Entries[index].IsFolder && crt::EqualNoCase(m_Entries[index].Name, bare))
            m_Selection = static_cast<int>(index);
}

const FolderEntry* CChooser::SelectedEntry() const
{
    if (m_Selection < 0 || m_Selection >= static_cast<int>(m_Entries.size()))
        return nullptr;
    return &m_Entries[static_cast<size_t>(m_Selection)];
}

void CChooser::Select(int a_Index)
{
    // clamp needs a lower bound no greater than the upper one, and an empty list would give 0 and
    // -1.
    if (m_Entries.empty())
        return;
    m_Selection = std::clamp(a_Index, 0, static_cast<int>(m_Entries.size()) - 1);
    m_ListActive = true;
    m_Problem.clear();
    // A selected folder leaves the name field as it was.
    if (!m_Entries[static_cast<size_t>(m_Selection)].IsFolder)
        m_Name = m_Entries[static_cast<size_t>(m_Selection)].Name;
}

void CChooser::MoveSelection(int a_Step)
{
    Select(m_Selection < 0 ? 0 : m_Selection + a_Step);
}

void CChooser::Type(char a_Character)
{
    // The cast keeps characters from 0x80 up, which are negative where char is signed.
    if (static_cast<unsigned char>(a_Character) < ' ')
        return;
    // A name the list put there is replaced by what is typed.
    if (m_ListActive)
        m_Name.clear();
    if (m_Name.size() >= MAX_NAME)
        return;
    m_Name += a_Character;
    m_ListActive = false;
    m_Problem.clear();
}

void CChooser::Backspace()
{
    m_Problem.clear();
    if (m_Name.empty())
    {
        Climb();
        return;
    }
    m_Name.pop_back();
    // The list's name now counts as typed, so further characters extend it instead of replacing
    // it.
    m_ListActive = false;
}

void CChooser::NextFilter()
{
    m_FilterIndex = (m_FilterIndex + 1) % m_Filters.size();
    // The new patterns need a new listing, which also puts the selection back on the first entry.
    Enter(m_Folder);
}

void CChooser::Climb()
{
    Enter(ParentOf(m_Folder));
}

bool CChooser::Activate(std::string& a_Chosen)
{
    m_Problem.clear();
    const FolderEntry* entry = SelectedEntry();
    // A folder chosen in the list wins over whatever the name field holds.
    if (m_ListActive && entry != nullptr && entry->IsFolder)
    {
        if (entry->Name == "..")
            Climb();
        else
            Enter(Join(m_Folder, entry->Name));
        return false;
    }
    if (m_Name.empty())
        return false;
    if (m_Name == "..")
    {
        m_Name.clear();
        Climb();
        return false;
    }
    const std::string named = HasFolderPart(m_Name) ? m_Name : Join(m_Folder, m_Name);
    // A name that is a folder is opened, not confirmed, even when the file need not exist.
    if (Exists(named, true))
    {
        m_Name.clear();
        Enter(FolderOf(named.c_str()));
        return false;
    }
    if (m_FileMustExist && !Exists(named, false))
    {
        m_Problem = "File not found: " + m_Name;
        return false;
    }
    a_Chosen = named;
    return true;
}
} // namespace win32::openfile

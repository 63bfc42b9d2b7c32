#pragma once
// What the open-file dialog shows and how its keys and clicks change it, apart from
// its window: the folder walked to, its entries with one selected, the name field and
// the filter. Activating confirms a file, or opens a folder and goes on.

#include "win32/OpenFileFolder.h"

#include <string>
#include <vector>

namespace win32::openfile
{
class CChooser
{
public:
    // Starts in a_Folder (a folder of the game folder) with filter a_FilterIndex (0 for
    // the first; one past the last falls back to the first) and a_Name in the name field.
    CChooser(std::vector<FileFilter> a_Filters, size_t a_FilterIndex, const std::string& a_Folder,
             const std::string& a_Name, bool a_FileMustExist);

    const std::string& GetFolder() const { return m_Folder; }
    const std::vector<FolderEntry>& GetEntries() const { return m_Entries; }
    int GetSelection() const { return m_Selection; } // -1 for none
    const std::string& GetName() const { return m_Name; }
    const FileFilter& GetFilter() const { return m_Filters[m_FilterIndex]; }
    // Why the last confirmation failed; empty when it did not.
    const std::string& GetProblem() const { return m_Problem; }

    // Moves the selection by a_Step entries, kept inside the list; a file's name goes
    // into the name field.
    void MoveSelection(int a_Step);
    void Select(int a_Index);
    // Adds to the name field; a name that the list put there is replaced.
    void Type(char a_Character);
    // Takes the name field's last character; with an empty field, climbs a folder.
    void Backspace();
    void NextFilter();
    void Climb();

    // Enter, OK or a double click: opens the folder that the list or the name field
    // points at, or confirms a file. True with a_Chosen (a full name) when confirmed.
    bool Activate(std::string& a_Chosen);

private:
    void Enter(const std::string& a_Folder);
    void SelectNamed(const std::string& a_Name);
    const FolderEntry* SelectedEntry() const;

    std::vector<FileFilter> m_Filters;
    size_t m_FilterIndex = 0;
    bool m_FileMustExist = false;
    std::string m_Folder;
    std::vector<FolderEntry> m_Entries;
    int m_Selection = -1;
    // The last thing the user moved: the list (true) or the name field.
    bool m_ListActive = false;
    std::string m_Name;
    std::string m_Problem;
};
} // namespace win32::openfile

/*
 * Searches one folder of a packed archive for names matching a wildcard pattern. Starting a search
 * resolves the folder part of the pattern in the tree and splits the rest into base and extension
 * patterns; each step then walks the folder's children until both match. The search points
 * straight into the tree, so it holds a reference on the archive until it is ended, and it yields
 * nothing once the archive is closed.
 */
#include "Engine/kyRam.h"
#include "Engine/kyVFileHandle.h"
#include "Engine/kyVFilePacked.h"

#include <cstring>
#include <string_view>

namespace
{
constexpr char SEARCH_TAG[] = "VF02";

// A name search (tag "VF02") over the children of one folder of the tree.
struct PackedSearch
{
    char Tag[4];
    kyVFilePackedArchive* Archive;
    char* NamePattern;
    char* ExtensionPattern; // without its dot
    // Null before the first match; it keeps the last match after the search has run out.
    kyVFilePackedEntry* Current;
    kyVFilePackedEntry* Next;
};

PackedSearch* AsSearch(void* a_Search)
{
    auto* search = static_cast<PackedSearch*>(a_Search);
    return kyVFileHandle_HasTag(search, SEARCH_TAG) ? search : nullptr;
}

// A name's base and its extension, which begins at the last dot (dot excluded).
void SplitExtension(std::string_view a_Name, std::string_view* a_Base, std::string_view* a_Extension)
{
    // "a.b.txt" splits into "a.b" and "txt", and "readme" into "readme" and nothing. Patterns are
    // split the same way, so "*" finds only names with an empty extension, while "*.*" finds those
    // and all others.
    const size_t dot = a_Name.rfind('.');
    *a_Base = a_Name.substr(0, dot);
    *a_Extension = dot == std::string_view::npos ? std::string_view() : a_Name.substr(dot + 1);
}

// Case-sensitive wildcards: "*" at the end matches the rest; "*" followed by more pattern
// matches when that pattern matches from some remaining character; "?" is any one.
bool Matches(std::string_view a_Pattern, std::string_view a_Name)
{
    while (!a_Pattern.empty())
    {
        if (a_Pattern[0] == '*')
        {
            const std::string_view rest = a_Pattern.substr(1);
            if (rest.empty())
                return true;
            // For "*b" on "aab" the rest "b" fails at positions 0 and 1 and matches at 2. No
            // position is tried past the last character.
            for (size_t start = 0; start < a_Name.size(); ++start)
                if (Matches(rest, a_Name.substr(start)))
                    return true;
            return false;
        }
        if (a_Name.empty() || (a_Pattern[0] != '?' && a_Pattern[0] != a_Name[0]))
            return false;
        a_Pattern.remove_prefix(1);
        a_Name.remove_prefix(1);
    }
    return a_Name.empty();
}

char* CopyText(std::string_view a_Text)
{
    auto* copy = static_cast<char*>(kyRam_Allocate(a_Text.size() + 1));
    if (copy)
    {
        a_Text.copy(copy, a_Text.size());
        copy[a_Text.size()] = '\0';
    }
    return copy;
}

// Leaves the archive's reference alone, since BeginSearch also calls this before it has taken one.
void FreeSearch(PackedSearch* a_Search)
{
    kyRam_Free(a_Search->NamePattern);
    kyRam_Free(a_Search->ExtensionPattern);
    kyRam_Free(a_Search);
}
} // namespace

void* kyVFilePacked_BeginSearch(void* a_Handle, const char* a_Pattern)
{
    kyVFilePackedEntry* root = kyVFilePacked_TreeOf(a_Handle);
    if (!root || !a_Pattern)
        return nullptr;
    const std::string_view pattern(a_Pattern);
    const size_t lastSeparator = pattern.rfind('\\');
    const bool hasFolder = lastSeparator != std::string_view::npos;
    // The trailing backslash stays in the folder path. For "\*.txt" the path is then "\", which
    // the tree refuses; cut to nothing it would name the root.
    const std::string_view folderPath = hasFolder ? pattern.substr(0, lastSeparator + 1) : std::string_view();
    const kyVFilePackedEntry* folder = kyVFilePackedTree_Find(root, folderPath);
    if (!folder)
        return nullptr;
    std::string_view namePattern, extensionPattern;
    SplitExtension(hasFolder ? pattern.substr(lastSeparator + 1) : pattern, &namePattern, &extensionPattern);
    auto* search = static_cast<PackedSearch*>(kyRam_AllocateClear(sizeof(PackedSearch)));
    if (!search)
        return nullptr;
    kyVFileHandle_SetTag(search->Tag, SEARCH_TAG);
    search->NamePattern = CopyText(namePattern);
    search->ExtensionPattern = CopyText(extensionPattern);
    if (!search->NamePattern || !search->ExtensionPattern)
    {
        FreeSearch(search);
        return nullptr;
    }
    // The reference is taken after the last step that can fail, so no error path has to give it
    // back.
    search->Archive = static_cast<kyVFilePackedHandle*>(a_Handle)->Archive;
    ++search->Archive->References;
    // Entries created later are put in front of this one, so a running search does not reach them.
    search->Next = folder->FirstChild;
    return search;
}

bool kyVFilePacked_NextMatch(void* a_Search)
{
    PackedSearch* search = AsSearch(a_Search);
    if (!search || search->Archive->Closed)
        return false;
    while (kyVFilePackedEntry* entry = search->Next)
    {
        // Advanced before the test, so the next call resumes behind the entry returned by this
        // one.
        search->Next = entry->NextSibling;
        std::string_view base, extension;
        SplitExtension(entry->Name, &base, &extension);
        if (Matches(search->NamePattern, base) && Matches(search->ExtensionPattern, extension))
        {
            search->Current = entry;
            return true;
        }
    }
    return false;
}

bool kyVFilePacked_MatchInfo(void* a_Search, kyVFileInfo* a_Info)
{
    const PackedSearch* search = AsSearch(a_Search);
    return search && !search->Archive->Closed && search->Current &&
           kyVFilePacked_FillInfo(search->Current, a_Info);
}

void kyVFilePacked_EndSearch(void* a_Search)
{
    PackedSearch* search = AsSearch(a_Search);
    if (!search)
        return;
    // Must come before FreeSearch, which frees the memory that Archive is read from.
    kyVFilePacked_Unreference(search->Archive);
    FreeSearch(search);
}

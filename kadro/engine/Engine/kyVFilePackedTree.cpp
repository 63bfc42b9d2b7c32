/*
 * Builds, searches and frees the tree of entries that forms an archive's directory. Lookups
 * descend one path component at a time, ignoring case, and the depth they count lets creation keep
 * the tree within the limit that the directory parser accepts. An entry owns its name, its extra
 * data and its children.
 */
#include "Engine/kyRam.h"
#include "Engine/kyVFilePacked.h"

#include "crt/Compare.h"

#include <cstring>
#include <string_view>

namespace
{
// If several children have names equal but for case, the first in the list is found.
kyVFilePackedEntry* FindChild(kyVFilePackedEntry* a_Parent, std::string_view a_Name)
{
    for (kyVFilePackedEntry* child = a_Parent->FirstChild; child; child = child->NextSibling)
        if (crt::EqualNoCase(child->Name, a_Name))
            return child;
    return nullptr;
}

// Walks the components of a_Path from a_Root: each is the text up to the next backslash,
// one backslash after it is skipped. An empty or over-long component, or a missing one,
// finds nothing.
kyVFilePackedEntry* Walk(kyVFilePackedEntry* a_Root, std::string_view a_Path, int* a_Depth)
{
    if (a_Path.starts_with('\\'))
        return nullptr;
    kyVFilePackedEntry* entry = a_Root;
    int depth = 0;
    while (!a_Path.empty())
    {
        const size_t end = a_Path.find('\\');
        const std::string_view component = a_Path.substr(0, end);
        if (component.empty() || component.size() > KY_PACKED_MAX_COMPONENT)
            return nullptr;
        entry = FindChild(entry, component);
        if (!entry)
            return nullptr;
        ++depth;
        // "maps\town\" loses "maps\" and then "town\", which leaves nothing and a depth of 2, so
        // one trailing backslash is accepted. A doubled one leaves an empty component and fails.
        a_Path.remove_prefix(end == std::string_view::npos ? a_Path.size() : end + 1);
    }
    *a_Depth = depth;
    return entry;
}
} // namespace

// Takes a length because callers pass pieces of longer paths. Every other field starts as zero, so
// the entry is unlinked and has no extra data.
kyVFilePackedEntry* kyVFilePackedTree_NewEntry(const char* a_Name, size_t a_NameLength)
{
    auto* entry = static_cast<kyVFilePackedEntry*>(kyRam_AllocateClear(sizeof(kyVFilePackedEntry)));
    if (!entry)
        return nullptr;
    entry->Name = static_cast<char*>(kyRam_Allocate(a_NameLength + 1));
    if (!entry->Name)
    {
        kyRam_Free(entry);
        return nullptr;
    }
    std::memcpy(entry->Name, a_Name, a_NameLength);
    entry->Name[a_NameLength] = '\0';
    return entry;
}

// Also frees the siblings after a_Entry, so pass only a root or an entry not yet linked. Recursion
// goes down the children only, and the sibling is read before its entry is freed.
void kyVFilePackedTree_Free(kyVFilePackedEntry* a_Entry)
{
    while (a_Entry)
    {
        kyVFilePackedEntry* next = a_Entry->NextSibling;
        kyVFilePackedTree_Free(a_Entry->FirstChild);
        kyRam_Free(a_Entry->Name);
        kyRam_Free(a_Entry->ExtraData);
        kyRam_Free(a_Entry);
        a_Entry = next;
    }
}

kyVFilePackedEntry* kyVFilePackedTree_Find(kyVFilePackedEntry* a_Root, std::string_view a_Path, int* a_Depth)
{
    int depth = 0;
    kyVFilePackedEntry* entry = Walk(a_Root, a_Path, &depth);
    if (entry && a_Depth)
        *a_Depth = depth;
    return entry;
}

kyVFilePackedEntry* kyVFilePackedTree_Create(kyVFilePackedEntry* a_Root, const char* a_Path,
                                             uint32_t a_Attributes)
{
    // Refuses an existing name in any case, and the empty path too, since that finds the root.
    if (kyVFilePackedTree_Find(a_Root, a_Path))
        return nullptr;
    const std::string_view path(a_Path);
    const size_t lastSeparator = path.rfind('\\');
    const std::string_view name =
        lastSeparator == std::string_view::npos ? path : path.substr(lastSeparator + 1);
    if (name.empty() || name.size() > KY_PACKED_MAX_COMPONENT)
        return nullptr;
    int depth = 0;
    kyVFilePackedEntry* parent = a_Root;
    // For "\x" the parent path would be empty and would name the root, so a leading backslash is
    // refused here.
    if (lastSeparator != std::string_view::npos)
        parent = lastSeparator == 0 ? nullptr : Walk(a_Root, path.substr(0, lastSeparator), &depth);
    // The depth is the parent's: a parent at 129 may get a child at 130, the deepest level that
    // can be parsed back.
    if (!parent || depth >= KY_PACKED_MAX_DEPTH)
        return nullptr;
    kyVFilePackedEntry* entry = kyVFilePackedTree_NewEntry(name.data(), name.size());
    if (!entry)
        return nullptr;
    entry->Attributes = a_Attributes;
    entry->NextSibling = parent->FirstChild;
    parent->FirstChild = entry;
    return entry;
}

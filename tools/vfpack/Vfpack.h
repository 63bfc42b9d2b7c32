#pragma once
// Packing a folder into a packed file system, and listing one. Names are the system's
// file names (Windows-style, inside the game folder).

#include <ostream>
#include <string>

namespace vfpack
{
// Packs every file and folder below a_Folder into a new archive a_Archive, which replaces
// an existing one only when complete. Entries are added so that the archive lists them in
// name order. False with a message in a_Error on failure.
bool Pack(const std::string& a_Folder, const std::string& a_Archive, std::string& a_Error);

// Writes one line per entry of a_Archive, depth first: the path, and for a file its length
// ("Body 1234"); a folder's path ends with a backslash.
bool List(const std::string& a_Archive, std::ostream& a_Out, std::string& a_Error);
} // namespace vfpack

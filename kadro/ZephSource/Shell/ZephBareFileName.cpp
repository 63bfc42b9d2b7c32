// Apart from the resource folders, so that a user of the check does not bring them in.
#include "ZephFileSystem.h"

bool ZephIsBareFileName(const std::string& a_Name)
{
    return !a_Name.empty() && a_Name != "." && a_Name != ".." &&
           a_Name.find_first_of("\\/:") == std::string::npos;
}

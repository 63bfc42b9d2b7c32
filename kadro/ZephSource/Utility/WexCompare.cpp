#include "WexCompare.h"

#include "crt/Compare.h"

namespace
{
int ToCompareResult(int a_Difference)
{
    if (a_Difference < 0)
        return CR_LESS;
    return a_Difference == 0 ? CR_EQUAL : CR_GREATER;
}
} // namespace

int WexCompareNoCase(const std::string& a_First, const std::string& a_Second)
{
    return ToCompareResult(crt::stricmp(a_First.c_str(), a_Second.c_str()));
}

int WexCompare(const std::string& a_First, const std::string& a_Second)
{
    // The standard compare is byte-wise over unsigned values, the shorter string first.
    return ToCompareResult(a_First.compare(a_Second));
}

int WexCompareInt(int a_First, int a_Second)
{
    return ToCompareResult(a_First < a_Second ? -1 : (a_First == a_Second ? 0 : 1));
}

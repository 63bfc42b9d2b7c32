/*
 * Turns script values into trace text: the list function passes each element to the single-value
 * one, so both spell a value alike.
 */
#include "ZephGOArguments.h"

#include "WexFormat.h"

std::string ZephWSValueToString(const CWSVnt& a_Value)
{
    switch (a_Value.GetType())
    {
    case VT_INT:
        return WexFormat("%i", a_Value.IntField());
    case VT_DOUBLE:
        return WexFormat("%e", a_Value.DblField());
    case VT_STRING:
        return a_Value.GetStrRef();
    default:
        return "???";
    }
}

std::string ZephWSArgumentsToString(const CWSArgs& a_Arguments)
{
    std::string text;
    for (size_t i = 0; i < a_Arguments.size(); ++i)
    {
        // The separator goes before each value but the first, so 1 and 2.0 give "1, 2.000000e+00".
        if (i > 0)
            text += ", ";
        text += ZephWSValueToString(a_Arguments[i]);
    }
    return text;
}

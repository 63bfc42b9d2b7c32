/*
 * Maps a column type code to its SQL type name. The size matters only for fixed text, where 20
 * gives CHAR(20), and booleans share INTEGER with whole numbers.
 */
#include "AppDb.h"

#include "FatalError.h"

std::string TGenericAppDatabase::SQLDataTypeSting(int a_Type, int a_Size) const
{
    switch (a_Type)
    {
    case ctInteger:
    case ctBoolean:
        return "INTEGER";
    case ctFixedText:
        return "CHAR(" + std::to_string(a_Size) + ")";
    case ctLongText:
        return "TEXT";
    case ctDate:
        return "DATETIME";
    case ctCurrency:
        return "CURRENCY";
    case ctFloat:
        return "FLOAT";
    default:
        RaiseFatalError(ClassName() + ".SQLDataTypeSting: type " + std::to_string(a_Type) +
                        " not supported (yet)");
    }
}

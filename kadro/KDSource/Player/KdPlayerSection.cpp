/*
 * Reads one key per call by building a temporary setting and returning its converted value; the
 * reader itself keeps only the file name.
 */
#include "KdPlayerSection.h"

#include "WexFloatSetting.h"

int CKdPlayerSectionReader::ReadInt(const char* a_Key, int a_Default) const
{
    return CWexSetting(a_Key, KD_PLAYER_SECTION, a_Default, m_IniFileName).GetInt();
}

float CKdPlayerSectionReader::ReadHealth(const char* a_Key, float a_Default) const
{
    return CWexFloatSetting(a_Key, KD_PLAYER_SECTION, a_Default, KD_MIN_HEALTH, KD_MAX_HEALTH, m_IniFileName)
        .GetFloat();
}

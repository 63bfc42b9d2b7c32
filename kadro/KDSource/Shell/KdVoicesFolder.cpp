/*
 * Looks up the voices folder once and returns copies of it.
 */
#include "KdVoicesFolder.h"

#include "WexSetting.h"

std::string KdGetVoicesFolder()
{
    static const std::string folder = CWexSetting("VoicesFolder", "Folders", ".\\VoiceNL").GetValue();
    return folder;
}

// The sounds of the in-game menu.
#include "ZephMenuSound.h"

#include "WexAssert.h"
#include "WexFormat.h"
#include "ZephBuiltinNames.h"
#include "ZephEngine.h"
#include "ZephSoundSystem.h"

namespace
{
// Menu sounds play louder than the game's effects.
constexpr float MODULE_MenuSoundVolume = 2.0f;

// Null for the silent types.
const CZephSoundFileName* MenuSoundFileName(int a_SoundType)
{
    switch (a_SoundType)
    {
    case ZEPH_MENU_SOUND_NONE:
    case ZEPH_MENU_SOUND_MOVE:
        return nullptr;
    case ZEPH_MENU_SOUND_OPEN:
        return &SOUND_OPENEN_REQUESTOR;
    case ZEPH_MENU_SOUND_CLOSE:
        return &SOUND_SLUITEN_REQUESTOR;
    case ZEPH_MENU_SOUND_STEP:
        return &SOUND_TRIN;
    default:
        WEXASSERT_MSG(false, WexFormat("No such menu sound type '%i'.", a_SoundType));
        return nullptr;
    }
}
} // namespace

void ZephPlayMenuSound(int a_SoundType)
{
    const CZephSoundFileName* fileName = MenuSoundFileName(a_SoundType);
    if (fileName == nullptr)
        return;
    // The sound plays on without us.
    CZephEngine::Instance()->GetSoundSystem()->CreateSound(*fileName, false, MODULE_MenuSoundVolume, 0.0f, 0.0f);
}

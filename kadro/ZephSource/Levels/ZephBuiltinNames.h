#pragma once
// The names by which the framework refers to built-in things: the entity classes it
// looks for in every world, the sound and bitmap files of its own objects and effects,
// which every game folder must hold (the start-up loads every registered file name and
// fails when one is missing), and the face names of the game's fonts. The objects are
// built before the program's entry point, in the order below, and never change.

#include "ZephEntityList.h"
#include "ZephFileSystem.h"
#include "ZephGOFactory.h"
#include "ZephLevel.h"

#include <optional>
#include <string>

extern const CEntityName ENTITY_DEATH_MATCH_START;
extern const CEntityName ENTITY_PLAYER_START;
extern const CEntityName ENTITY_RIRIZIV_PATH_POINT;
extern const CEntityName ENTITY_SUN;

// In the game's sounds folder.
extern CZephSoundFileName SOUND_SPARK_1;
extern CZephSoundFileName SOUND_SPARK_2;
extern CZephSoundFileName SOUND_SPARK_3;
extern CZephSoundFileName SOUND_SPARK_4;
extern CZephSoundFileName SOUND_SPARK_5;
extern CZephSoundFileName SOUND_SPARK_6;
extern CZephSoundFileName SOUND_SWITCH_PUSH_BUTTON;
extern CZephSoundFileName SOUND_SWITCH_HANDLE;
extern CZephSoundFileName SOUND_SWITCH_TRIGGER;
extern CZephSoundFileName SOUND_OPEN_DOOR_NORMAL;
extern CZephSoundFileName SOUND_OPEN_DOOR_KEY;
extern CZephSoundFileName SOUND_OPEN_DOOR_SECRET;
extern CZephSoundFileName SOUND_OPEN_DOOR_TYPE4;
extern CZephSoundFileName SOUND_LOCK_DOOR_NORMAL;
extern CZephSoundFileName SOUND_LOCK_DOOR_KEY;
extern CZephSoundFileName SOUND_LOCK_DOOR_SECRET;
extern CZephSoundFileName SOUND_LOCK_DOOR_TYPE4;
extern CZephSoundFileName SOUND_UNLOCK_DOOR_NORMAL;
extern CZephSoundFileName SOUND_UNLOCK_DOOR_KEY;
extern CZephSoundFileName SOUND_UNLOCK_DOOR_SECRET;
extern CZephSoundFileName SOUND_UNLOCK_DOOR_TYPE4;
extern CZephSoundFileName SOUND_MOVE_ELEVATOR_HUMAN;
extern CZephSoundFileName SOUND_MOVE_ELEVATOR_RIRIZIV;
extern CZephSoundFileName SOUND_SECRET_FOUND;
extern CZephSoundFileName SOUND_EXPL6;
extern CZephSoundFileName SOUND_BULLET_HIT_WALL;
extern CZephSoundFileName SOUND_OOZE_DRIPPING;
extern CZephSoundFileName SOUND_OPENEN_REQUESTOR;
extern CZephSoundFileName SOUND_SLUITEN_REQUESTOR;
extern CZephSoundFileName SOUND_TRIN;
extern CZephSoundFileName SOUND_ERROR;

// In the game's bitmaps folder, each with its alpha twin.
extern CZephAlphaBitmapFileName BITMAP_BLACK_ALPHA;
extern CZeph3DBitmapFileName BITMAP_BLACK;
extern CZephAlphaBitmapFileName BITMAP_BOLT1_ALPHA;
extern CZeph3DBitmapFileName BITMAP_BOLT1;
extern CZephAlphaBitmapFileName BITMAP_SMOKE_GREEN_ALPHA;
extern CZeph3DBitmapFileName BITMAP_SMOKE_GREEN;
extern CZephAlphaBitmapFileName BITMAP_COREFF_ALPHA;
extern CZeph3DBitmapFileName BITMAP_COREFF;
extern CZephAlphaBitmapFileName BITMAP_ROCKET_ALPHA;
extern CZeph3DBitmapFileName BITMAP_ROCKET;
extern CZephAlphaBitmapFileName BITMAP_RING_ALPHA;
extern CZeph3DBitmapFileName BITMAP_RING;
extern CZephAlphaBitmapFileName BITMAP_SPARK_01_ALPHA;
extern CZeph3DBitmapFileName BITMAP_SPARK_01;
extern CZephAlphaBitmapFileName BITMAP_SPARK_02_ALPHA;
extern CZeph3DBitmapFileName BITMAP_SPARK_02;
extern CZephAlphaBitmapFileName BITMAP_SPARK_03_ALPHA;
extern CZeph3DBitmapFileName BITMAP_SPARK_03;
extern CZephAlphaBitmapFileName BITMAP_SPARK_04_ALPHA;
extern CZeph3DBitmapFileName BITMAP_SPARK_04;
extern CZephAlphaBitmapFileName BITMAP_SPARK_05_ALPHA;
extern CZeph3DBitmapFileName BITMAP_SPARK_05;
extern CZephAlphaBitmapFileName BITMAP_SPARK_06_ALPHA;
extern CZeph3DBitmapFileName BITMAP_SPARK_06;
extern CZephAlphaBitmapFileName BITMAP_SPARK_07_ALPHA;
extern CZeph3DBitmapFileName BITMAP_SPARK_07;
extern CZephAlphaBitmapFileName BITMAP_SPARK_08_ALPHA;
extern CZeph3DBitmapFileName BITMAP_SPARK_08;
extern CZephAlphaBitmapFileName BITMAP_SPARK_09_ALPHA;
extern CZeph3DBitmapFileName BITMAP_SPARK_09;
extern CZephAlphaBitmapFileName BITMAP_SPARK_10_ALPHA;
extern CZeph3DBitmapFileName BITMAP_SPARK_10;

// A font face of section "General" in the game settings file: read on the first use
// through a setting that dies at once, so that a missing or empty key gets its default
// written into the file, and kept for the run.
class CZephFontFaceName
{
public:
    CZephFontFaceName(const char* a_Key, const char* a_Default) : m_Key(a_Key), m_Default(a_Default) {}

    const std::string& GetName() const;
    // Tests: the next use reads the settings file again.
    void ResetForTests() const { m_Name.reset(); }

private:
    const char* m_Key;
    const char* m_Default;
    mutable std::optional<std::string> m_Name;
};

// "Font1", default "Attic": the game's large font and the loading screen's text.
extern const CZephFontFaceName FONT_NAME_1;
// "Font2", default "Bookman Old Style": the game's message and menu fonts.
extern const CZephFontFaceName FONT_NAME_2;
// Tests: both faces are read again.
void ZephResetFontNamesForTests();

// The key function of the game's list of levels: the name against the level's name,
// byte for byte.
int ZephCompareLevelName(const std::string& a_Name, const CWexRCPointer<CZephLevel>& a_Level);
// The key function of the game's list of factories: the name against the factory's
// entity class name, byte for byte.
int ZephCompareGOFactoryName(const std::string& a_Name, const CWexRCPointer<CZephGOFactory>& a_Factory);

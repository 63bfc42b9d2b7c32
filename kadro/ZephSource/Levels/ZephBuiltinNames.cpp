/*
 * Defines the name objects that the rest of the framework shares, and reads the font faces when
 * they are first needed. The entity, sound and bitmap objects get their names from literals here,
 * so a renamed file means a change in this one place. The font objects store only a key and a
 * default at construction; GetName goes to the settings file later and caches the answer inside
 * the object. The two compare functions supply the name order for the level and factory lists of
 * CZephGame.
 */
#include "ZephBuiltinNames.h"

#include "WexCompare.h"
#include "WexSetting.h"
#include "ZephPlayerFile.h"

// A const object at namespace scope is private to its source file unless an extern declaration
// comes before it. The header included above provides that for these and for the fonts, so a new
// constant needs its extern line there as well.
const CEntityName ENTITY_DEATH_MATCH_START("DeathMatchStart");
const CEntityName ENTITY_PLAYER_START("PlayerStart");
const CEntityName ENTITY_RIRIZIV_PATH_POINT("RirizivPathPoint");
const CEntityName ENTITY_SUN("Sun");

CZephSoundFileName SOUND_SPARK_1(ZEPH_SOUNDS_FOLDER, "Spark1.wav");
CZephSoundFileName SOUND_SPARK_2(ZEPH_SOUNDS_FOLDER, "Spark2.wav");
CZephSoundFileName SOUND_SPARK_3(ZEPH_SOUNDS_FOLDER, "Spark3.wav");
CZephSoundFileName SOUND_SPARK_4(ZEPH_SOUNDS_FOLDER, "Spark4.wav");
CZephSoundFileName SOUND_SPARK_5(ZEPH_SOUNDS_FOLDER, "Spark5.wav");
CZephSoundFileName SOUND_SPARK_6(ZEPH_SOUNDS_FOLDER, "Spark6.wav");
CZephSoundFileName SOUND_SWITCH_PUSH_BUTTON(ZEPH_SOUNDS_FOLDER, "SwitchPushButton.wav");
CZephSoundFileName SOUND_SWITCH_HANDLE(ZEPH_SOUNDS_FOLDER, "SwitchHandle.wav");
CZephSoundFileName SOUND_SWITCH_TRIGGER(ZEPH_SOUNDS_FOLDER, "SwitchTrigger.wav");
CZephSoundFileName SOUND_OPEN_DOOR_NORMAL(ZEPH_SOUNDS_FOLDER, "OpenDoorNormal.wav");
CZephSoundFileName SOUND_OPEN_DOOR_KEY(ZEPH_SOUNDS_FOLDER, "OpenDoorKey.wav");
CZephSoundFileName SOUND_OPEN_DOOR_SECRET(ZEPH_SOUNDS_FOLDER, "OpenDoorSecret.wav");
// The three TYPE4 door sounds (open, lock, unlock) are separate objects that name the same file,
// so one empty.wav in the sounds folder serves them all, and each can later get a file of its own
// without touching its users.
CZephSoundFileName SOUND_OPEN_DOOR_TYPE4(ZEPH_SOUNDS_FOLDER, "empty.wav");
CZephSoundFileName SOUND_LOCK_DOOR_NORMAL(ZEPH_SOUNDS_FOLDER, "LockDoorNormal.wav");
CZephSoundFileName SOUND_LOCK_DOOR_KEY(ZEPH_SOUNDS_FOLDER, "LockDoorKey.wav");
CZephSoundFileName SOUND_LOCK_DOOR_SECRET(ZEPH_SOUNDS_FOLDER, "LockDoorSecret.wav");
CZephSoundFileName SOUND_LOCK_DOOR_TYPE4(ZEPH_SOUNDS_FOLDER, "empty.wav");
CZephSoundFileName SOUND_UNLOCK_DOOR_NORMAL(ZEPH_SOUNDS_FOLDER, "UnLockDoorNormal.wav");
CZephSoundFileName SOUND_UNLOCK_DOOR_KEY(ZEPH_SOUNDS_FOLDER, "UnLockDoorKey.wav");
CZephSoundFileName SOUND_UNLOCK_DOOR_SECRET(ZEPH_SOUNDS_FOLDER, "UnLockDoorSecret.wav");
CZephSoundFileName SOUND_UNLOCK_DOOR_TYPE4(ZEPH_SOUNDS_FOLDER, "empty.wav");
CZephSoundFileName SOUND_MOVE_ELEVATOR_HUMAN(ZEPH_SOUNDS_FOLDER, "MoveElevatorHuman.wav");
CZephSoundFileName SOUND_MOVE_ELEVATOR_RIRIZIV(ZEPH_SOUNDS_FOLDER, "MoveElevatorRiriziv.wav");
CZephSoundFileName SOUND_SECRET_FOUND(ZEPH_SOUNDS_FOLDER, "SecretFound.wav");
CZephSoundFileName SOUND_EXPL6(ZEPH_SOUNDS_FOLDER, "expl6.wav");
CZephSoundFileName SOUND_BULLET_HIT_WALL(ZEPH_SOUNDS_FOLDER, "BulletHitWall.wav");
CZephSoundFileName SOUND_OOZE_DRIPPING(ZEPH_SOUNDS_FOLDER, "OozeDripping.wav");
CZephSoundFileName SOUND_OPENEN_REQUESTOR(ZEPH_SOUNDS_FOLDER, "OpenenRequestor.wav");
CZephSoundFileName SOUND_SLUITEN_REQUESTOR(ZEPH_SOUNDS_FOLDER, "SluitenRequestor.wav");
CZephSoundFileName SOUND_TRIN(ZEPH_SOUNDS_FOLDER, "Trin.wav");
CZephSoundFileName SOUND_ERROR(ZEPH_SOUNDS_FOLDER, "ErrorSound.wav");

// Each alpha name is defined just before the bitmap that takes its address. Objects in one source
// file are constructed in order of definition, so the bitmap's constructor gets a pointer to a
// finished object; keep this order when adding a pair.
CZephAlphaBitmapFileName BITMAP_BLACK_ALPHA(ZEPH_BITMAPS_FOLDER, "black_a.bmp");
CZeph3DBitmapFileName BITMAP_BLACK(ZEPH_BITMAPS_FOLDER, "black.bmp", &BITMAP_BLACK_ALPHA, false, 0, true);
CZephAlphaBitmapFileName BITMAP_BOLT1_ALPHA(ZEPH_BITMAPS_FOLDER, "bolt1_a.bmp");
CZeph3DBitmapFileName BITMAP_BOLT1(ZEPH_BITMAPS_FOLDER, "bolt1.bmp", &BITMAP_BOLT1_ALPHA, false, 0, true);
CZephAlphaBitmapFileName BITMAP_SMOKE_GREEN_ALPHA(ZEPH_BITMAPS_FOLDER, "Smoke_Green_a.bmp");
CZeph3DBitmapFileName BITMAP_SMOKE_GREEN(ZEPH_BITMAPS_FOLDER, "Smoke_Green.bmp", &BITMAP_SMOKE_GREEN_ALPHA,
                                         false, 0, true);
CZephAlphaBitmapFileName BITMAP_COREFF_ALPHA(ZEPH_BITMAPS_FOLDER, "Coreff_a.bmp");
CZeph3DBitmapFileName BITMAP_COREFF(ZEPH_BITMAPS_FOLDER, "Coreff.bmp", &BITMAP_COREFF_ALPHA, false, 0, true);
CZephAlphaBitmapFileName BITMAP_ROCKET_ALPHA(ZEPH_BITMAPS_FOLDER, "Rocket_a.bmp");
CZeph3DBitmapFileName BITMAP_ROCKET(ZEPH_BITMAPS_FOLDER, "Rocket.bmp", &BITMAP_ROCKET_ALPHA, false, 0, true);
CZephAlphaBitmapFileName BITMAP_RING_ALPHA(ZEPH_BITMAPS_FOLDER, "Ring_a.bmp");
CZeph3DBitmapFileName BITMAP_RING(ZEPH_BITMAPS_FOLDER, "Ring.bmp", &BITMAP_RING_ALPHA, false, 0, true);
// The spark frames put the alpha mark before the number, "Spark_A_01.bmp", where the bitmaps above
// append "_a" to the name.
CZephAlphaBitmapFileName BITMAP_SPARK_01_ALPHA(ZEPH_BITMAPS_FOLDER, "Spark_A_01.bmp");
CZeph3DBitmapFileName BITMAP_SPARK_01(ZEPH_BITMAPS_FOLDER, "Spark_01.bmp", &BITMAP_SPARK_01_ALPHA, false, 0,
                                      true);
CZephAlphaBitmapFileName BITMAP_SPARK_02_ALPHA(ZEPH_BITMAPS_FOLDER, "Spark_A_02.bmp");
CZeph3DBitmapFileName BITMAP_SPARK_02(ZEPH_BITMAPS_FOLDER, "Spark_02.bmp", &BITMAP_SPARK_02_ALPHA, false, 0,
                                      true);
CZephAlphaBitmapFileName BITMAP_SPARK_03_ALPHA(ZEPH_BITMAPS_FOLDER, "Spark_A_03.bmp");
CZeph3DBitmapFileName BITMAP_SPARK_03(ZEPH_BITMAPS_FOLDER, "Spark_03.bmp", &BITMAP_SPARK_03_ALPHA, false, 0,
                                      true);
CZephAlphaBitmapFileName BITMAP_SPARK_04_ALPHA(ZEPH_BITMAPS_FOLDER, "Spark_A_04.bmp");
CZeph3DBitmapFileName BITMAP_SPARK_04(ZEPH_BITMAPS_FOLDER, "Spark_04.bmp", &BITMAP_SPARK_04_ALPHA, false, 0,
                                      true);
CZephAlphaBitmapFileName BITMAP_SPARK_05_ALPHA(ZEPH_BITMAPS_FOLDER, "Spark_A_05.bmp");
CZeph3DBitmapFileName BITMAP_SPARK_05(ZEPH_BITMAPS_FOLDER, "Spark_05.bmp", &BITMAP_SPARK_05_ALPHA, false, 0,
                                      true);
CZephAlphaBitmapFileName BITMAP_SPARK_06_ALPHA(ZEPH_BITMAPS_FOLDER, "Spark_A_06.bmp");
CZeph3DBitmapFileName BITMAP_SPARK_06(ZEPH_BITMAPS_FOLDER, "Spark_06.bmp", &BITMAP_SPARK_06_ALPHA, false, 0,
                                      true);
CZephAlphaBitmapFileName BITMAP_SPARK_07_ALPHA(ZEPH_BITMAPS_FOLDER, "Spark_A_07.bmp");
CZeph3DBitmapFileName BITMAP_SPARK_07(ZEPH_BITMAPS_FOLDER, "Spark_07.bmp", &BITMAP_SPARK_07_ALPHA, false, 0,
                                      true);
CZephAlphaBitmapFileName BITMAP_SPARK_08_ALPHA(ZEPH_BITMAPS_FOLDER, "Spark_A_08.bmp");
CZeph3DBitmapFileName BITMAP_SPARK_08(ZEPH_BITMAPS_FOLDER, "Spark_08.bmp", &BITMAP_SPARK_08_ALPHA, false, 0,
                                      true);
CZephAlphaBitmapFileName BITMAP_SPARK_09_ALPHA(ZEPH_BITMAPS_FOLDER, "Spark_A_09.bmp");
CZeph3DBitmapFileName BITMAP_SPARK_09(ZEPH_BITMAPS_FOLDER, "Spark_09.bmp", &BITMAP_SPARK_09_ALPHA, false, 0,
                                      true);
CZephAlphaBitmapFileName BITMAP_SPARK_10_ALPHA(ZEPH_BITMAPS_FOLDER, "Spark_A_10.bmp");
CZeph3DBitmapFileName BITMAP_SPARK_10(ZEPH_BITMAPS_FOLDER, "Spark_10.bmp", &BITMAP_SPARK_10_ALPHA, false, 0,
                                      true);

// Construction does not touch the settings file. The objects keep the bare pointers to key and
// default, so both must live as long as the object, as string literals do.
const CZephFontFaceName FONT_NAME_1("Font1", "Attic");
const CZephFontFaceName FONT_NAME_2("Font2", "Bookman Old Style");

// The object stays const for its users while the mutable m_Name takes the cached text. The
// returned reference leads into that cache: it holds for the run but ends with ResetForTests, so a
// caller that spans a reset needs a copy.
const std::string& CZephFontFaceName::GetName() const
{
    // Tests whether a value was read, not whether the text is empty, so an empty face name is
    // cached too. An edit to the settings file after this point has no effect until a reset.
    if (!m_Name)
        m_Name = CWexSetting(m_Key, "General", m_Default, ZephGetGameIniFileName()).GetValue();
    return *m_Name;
}

// Names each face itself; a third font object has to be added here, or it would keep its old face
// between tests.
void ZephResetFontNamesForTests()
{
    FONT_NAME_1.ResetForTests();
    FONT_NAME_2.ResetForTests();
}

// The searched name goes first and the list element second; swapping them would reverse the sign
// and so the order. The level pointer is dereferenced unchecked, so the list may hold no null,
// which CZephGame::AddLevel asserts.
int ZephCompareLevelName(const std::string& a_Name, const CWexRCPointer<CZephLevel>& a_Level)
{
    return WexCompare(a_Name, a_Level->GetName());
}

// Must use the same name as the key lambda that CZephGame passes along with this function to its
// factory list, or searching and ordering would disagree.
int ZephCompareGOFactoryName(const std::string& a_Name, const CWexRCPointer<CZephGOFactory>& a_Factory)
{
    return WexCompare(a_Name, a_Factory->GetEntityName().GetName());
}

/*
 * Holds the game's messages, labels and menu words in one constant table and hands them out by
 * number, as a key, in English or in Dutch. A text's number is its place in the table, so the
 * order of the rows is part of the interface. The text getters come down to one lookup that checks
 * the range, and an unknown number gives an empty string. The say limit is worked out from the
 * number alone, without the table. Nothing here changes at run time and no set-up call is needed.
 */
#include "ZephText.h"

#include <iterator>

namespace
{
// A row carries no number of its own. A new one belongs at the end, with ZEPH_LAST_TEXT raised by
// one, since a row put in the middle renumbers those after it. MenuControlsWalk, for example, is
// number 117, well away from the other MenuControls rows at 79 to 96.
struct STextRow
{
    // Differs from row to row, while the texts repeat: the two elevator rows, 55 and 56, read
    // alike, and "Pause" is the English of both 45 and 86. A text can therefore not be traced back
    // to its row, but a key can.
    const char* m_Key;
    // Marks such as %a and %s are handed out unfilled: number 24 comes back as "You picked up
    // %a%s." No space follows %a, as in "%ahidden %s" of number 28, so an article put there has to
    // bring its own.
    const char* m_English;
    // The marks may differ from the English ones: number 39 has %a and %s in English but only %s
    // in Dutch, and 63 is "Left%s" against "%sLinks". Code that fills them must go by the string
    // it got. The literals with \xF8 are split because a hex escape takes in every hex digit that
    // follows, so the b, b and e of "bber" would become part of the number.
    const char* m_Dutch;
};

// Windows-1252; "\xF8" is the o with a stroke.
constexpr STextRow MODULE_Texts[] = {
    {"Yes", "Yes", "Ja"},
    {"A", "a", "een"},
    {"The", "the", "het"},
    {"DoorWontOpen", "This door won't open right now.", "Deze deur kan nu niet open."},
    {"DoorNeedsKey", "You need a key to open this door.",
     "Je hebt een sleutel nodig om deze deur te openen."},
    {"DoorTouchWontOpen", "This door is opened by some other means",
     "Deze deur gaat op een andere manier open."},
    {"FoundSecret", "You discovered a secret.", "Je hebt een geheim ontdekt."},
    {"FoundSecretDoor", "You discovered a secret door.", "Je hebt een geheime deur ontdekt."},
    {"PickedUpHealthSmall", "You picked up a small health pack.", "Je hebt een klein medipakket opgepakt."},
    {"PickedUpHealthLarge", "You picked up a large health pack.", "Je hebt een groot medipakket opgepakt."},
    {"PickedUpHealthPill", "You picked up a health pill.", "Je hebt een gezondheidspil opgepakt."},
    {"PickedUpHealthSuper", "You picked up super health.", "Je hebt supergezondheid opgepakt."},
    {"PickedUpHealthThor", "You picked up Thor's health.", "Je hebt Thors gezondheid opgepakt."},
    {"DontNeedHealthSmall", "You don't need a small health pack now.",
     "Je hebt nu geen klein medipakket nodig."},
    {"DontNeedHealthLarge", "You don't need a large health pack now.",
     "Je hebt nu geen groot medipakket nodig."},
    {"DontNeedHealthPill", "You don't need a health pill now.", "Je hebt nu geen gezondheidspil nodig."},
    {"DontNeedHealthSuper", "You don't need super health now.", "Je hebt nu geen supergezondheid nodig."},
    {"DontNeedHealthThor", "You don't need Thor's health now.", "Je hebt nu geen Thors gezondheid nodig."},
    {"FoundSecretHealthSmall", "You discovered a hidden small health pack.",
     "Je hebt een geheim klein medipakket ontdekt."},
    {"FoundSecretHealthLarge", "You discovered a hidden large health pack.",
     "Je hebt een geheim groot medipakket ontdekt."},
    {"FoundSecretHealthPill", "You discovered a hidden health pill.",
     "Je hebt een geheime gezondheidspil ontdekt."},
    {"FoundSecretHealthSuper", "You discovered hidden super health.",
     "Je hebt geheime supergezondheid ontdekt."},
    {"FoundSecretHealthThor", "You discovered Thor's hidden health.",
     "Je hebt Thors geheime gezondheid ontdekt."},
    {"PickedUpWeapon", "You picked up %a%s.", "Je hebt %a%s opgepakt."},
    {"PickedUpAmmo", "You picked up ammo for %a%s.", "Je hebt munitie voor %a%s opgepakt."},
    {"PickedUpBackpack", "You picked up a backpack.", "Je hebt een rugzak opgepakt."},
    {"DontNeedAmmo", "You don't need more ammo now.", "Je hebt nu geen munitie meer nodig."},
    {"FoundSecretWeapon", "You discovered %ahidden %s.", "Je hebt %ageheime %s ontdekt."},
    {"FoundSecretAmmo", "You discovered hidden ammo for %a%s.", "Je hebt geheime munitie voor %a%s ontdekt."},
    {"FoundSecretBackpack", "You discovered a hidden backpack.", "Je hebt een geheime rugzak ontdekt."},
    {"PickedUpKey", "You picked up a key.", "Je hebt een sleutel opgepakt."},
    {"DontNeedKey", "You don't need this key now.", "Je hebt deze sleutel nu niet nodig."},
    {"FoundSecretKey", "You discovered a hidden key.", "Je hebt een geheime sleutel ontdekt."},
    {"PickedUpKeyItem", "You picked up %a%s", "Je hebt %a%s opgepakt"},
    {"FoundSecretKeyItem", "You discovered %ahidden %s.", "Je hebt %ageheime %s ontdekt."},
    {"PickedUpPart", "You picked up a mirror part.", "Je hebt een spiegeldeel opgepakt."},
    {"DontNeedPart", "You don't need this mirror part now.", "Je hebt dit spiegeldeel nu niet nodig."},
    {"FoundSecretPart", "You discovered a hidden mirror part.", "Je hebt een geheim spiegeldeel ontdekt."},
    {"NoAmmo", "You have no ammo for %a%s.", "Je hebt geen munitie voor %s."},
    {"NoWeapon", "You don't have %a%s.", "Je hebt geen %s."},
    {"CollisionOn", "Collision is now turned ON. You can now fly through walls.",
     "Door muren vliegen is AAN. Je kunt nu door muren vliegen."},
    {"CollisionOff", "Collision is now turned OFF. You cannot fly through walls anymore.",
     "Door muren vliegen is UIT. Je kunt niet meer door muren vliegen."},
    {"GodmodeOn", "Godmode is now turned ON. Nothing can harm you now.",
     "Godmodus is nu AAN. Niets kan je meer deren."},
    {"GodmodeOff", "Godmode is now turned OFF. You're mortal like the rest of us.",
     "Godmodus is nu UIT. Je bent nu net zo stervelijk als iedereen."},
    {"Pause", "Pause", "Pauze"},
    {"Loading", "Please wait..", "Even geduld.."},
    {"DescriptionWeaponHands", "Hands", "Handen"},
    {"DescriptionWeaponLaser", "Laser", "Laser"},
    {"DescriptionWeaponShotgun", "Shotgun", "Jachtgeweer"},
    {"DescriptionWeaponBouncer",
     "Gr\xF8"
     "bber Bouncer",
     "Gr\xF8"
     "bber Stuiterwapen"},
    {"DescriptionWeaponMachineGun", "Machine gun", "Machinegeweer"},
    {"DescriptionWeaponBazooka", "Bazooka", "Bazooka"},
    {"DescriptionWeaponBeam", "Beam weapon", "Straalwapen"},
    {"DescriptionWeaponSuperWeapon", "Super weapon", "Superwapen"},
    {"ElevatorStartsMovingToBegin", "The elevator starts moving...", "De lift komt in beweging..."},
    {"ElevatorStartsMovingToEnd", "The elevator starts moving...", "De lift komt in beweging..."},
    {"ResultsKills",
     "Gr\xF8"
     "bbers defeated",
     "Overwonnen Gr\xF8"
     "bbers"},
    {"ResultsHits", "Hits", "Treffers"},
    {"ResultsSecrets", "Secrets found", "Gevonden geheimen"},
    {"ResultsTime", "Time", "Tijd"},
    {"ResultsParts", "Mirror parts", "Spiegeldelen"},
    {"KeySpace", "Space", "Spatie"},
    {"KeyLeft", "Left%s", "%sLinks"},
    {"KeyMiddle", "Middle%s", "%sMidden"},
    {"KeyRight", "Right%s", "%sRechts"},
    {"KeyUp", "Up", "Omhoog"},
    {"KeyDown", "Down", "Omlaag"},
    {"KeyQuote", "Quote", "Aanhalingsteken"},
    {"KeyPlus", "Plus", "Plus"},
    {"KeyComma", "Comma", "Komma"},
    {"KeyMinus", "Minus", "Min"},
    {"KeyPeriod", "Period", "Punt"},
    {"MouseButton", "Mousebutton", "Muisknop"},
    {"MenuMainmenu", "Main menu", "Menu"},
    {"MenuContinueGame", "Continue the game", "Doorgaan met het spel"},
    {"MenuRestart", "Restart level", "Level herstarten"},
    {"MenuQuit", "Back to the Menu", "Terug naar Menu"},
    {"MenuNext", "Next", "Volgende"},
    {"MenuControls", "Controls", "Spelbesturing"},
    {"MenuControlsNextWeapon", "Next weapon", "Volgend wapen"},
    {"MenuControlsPrevWeapon", "Previous weapon", "Vorig wapen"},
    {"MenuControlsLookUp", "Look up", "Omhoog kijken"},
    {"MenuControlsLookDown", "Look down", "Omlaag kijken"},
    {"MenuControlsLookReset", "Look straight ahead", "Recht vooruit kijken"},
    {"MenuControlsMenu", "Menu", "Menu"},
    {"MenuControlsPause", "Pause", "Pauze"},
    {"MenuControlsQuit", "Quit", "Stoppen"},
    {"MenuControlsShoot", "Shoot", "Schieten"},
    {"MenuControlsForward", "Forward", "Vooruit"},
    {"MenuControlsBackward", "Backward", "Achteruit"},
    {"MenuControlsLeft", "Step left", "Stap links"},
    {"MenuControlsRight", "Step right", "Stap rechts"},
    {"MenuControlsTurnLeft", "Turn left", "Draai links"},
    {"MenuControlsTurnRight", "Turn right", "Draai rechts"},
    {"MenuControlsJump", "Jump", "Spring"},
    {"MenuControlsMouseSensitivity", "Mouse sensitivity", "Muisgevoeligheid"},
    {"MenuBack", "Back", "Terug"},
    {"MenuDisplay", "Display", "Weergave"},
    {"MenuDisplayBrightness", "Brightness", "Helderheid"},
    {"MenuDisplaySize", "Screen size", "Formaat speelscherm"},
    {"MenuSound", "Sound", "Geluid"},
    {"MenuSoundVolume", "Volume", "Volume"},
    {"MenuOn", "ON", "AAN"},
    {"MenuOff", "OFF", "UIT"},
    {"MenuCheats", "Cheats", "Cheats"},
    {"MenuCheatsNextLevel", "Next level", "Volgende level"},
    {"MenuCheatsGotoLevel", "Go to level", "Ga naar level"},
    {"MenuCheatsFlying", "Fly through walls", "Door muren vliegen"},
    {"MenuCheatsGodmode", "Godmode", "Godmodus"},
    {"MenuCheatsGiveAlmostAll", "Give all but keys", "Geef alles behalve sleutels"},
    {"MenuCheatsGiveAll", "Give all", "Geef alles"},
    {"MenuCheatsEffects", "Effects", "Effecten"},
    {"MenuCheatsEffects0", "0 - Minimal", "0 - Minimaal"},
    {"MenuCheatsEffects1", "1 - Few", "1 - Weinig"},
    {"MenuCheatsEffects2", "2 - Medium", "2 - Medium"},
    {"MenuCheatsEffects3", "3 - Maximal", "3 - Maximaal"},
    {"MenuControlsWalk", "Strafe", "Ontwijken"},
};
// Compares only the count, 117 - 1 + 1 = 117. A row added or dropped without moving the limits
// stops the build, and FindRow relies on that to stay inside the table; two swapped rows still
// pass.
static_assert(std::size(MODULE_Texts) == ZEPH_LAST_TEXT - ZEPH_FIRST_TEXT + 1);

// A text number, not an array index: 7 is FoundSecret, at index 6. The compiler does not tie these
// bounds to the rows, so a renumbering here must move them too.
constexpr int FIRST_SAID_TEXT = 7;
// FoundSecretPart, itself still inside the range; NoAmmo, 39, is the first text after it.
constexpr int LAST_SAID_TEXT = 38;
constexpr int SAY_LIMIT = 3;

// Null outside 1 to 117.
const STextRow* FindRow(int a_Number)
{
    // Has to come before the subtraction, as the array access checks nothing: 0 would give index
    // -1 and 118 would give index 117, one past the last row.
    if (a_Number < ZEPH_FIRST_TEXT || a_Number > ZEPH_LAST_TEXT)
        return nullptr;
    // Number 7 gives index 6. The pointer stays valid for the whole run, because the table is
    // static.
    return &MODULE_Texts[a_Number - ZEPH_FIRST_TEXT];
}

// The pointer to member chooses the column, so the range check and the fallback are written once
// for all getters. The result is the caller's own string, and changing it leaves the table alone.
std::string Column(int a_Number, const char* STextRow::*a_Column)
{
    const STextRow* row = FindRow(a_Number);
    // No row has an empty field, so an empty result means the number was out of range. The fields
    // must stay non-null, since a std::string cannot be built from a null pointer.
    return row ? row->*a_Column : std::string();
}
} // namespace

std::string ZephGetTextKey(int a_Number)
{
    return Column(a_Number, &STextRow::m_Key);
}

std::string ZephGetEnglishText(int a_Number)
{
    return Column(a_Number, &STextRow::m_English);
}

std::string ZephGetDutchText(int a_Number)
{
    return Column(a_Number, &STextRow::m_Dutch);
}

// Follows the English column, so an edit there changes the default text as well.
std::string ZephGetDefaultText(int a_Number)
{
    return ZephGetEnglishText(a_Number);
}

int ZephGetTextSayLimit(int a_Number)
{
    // Numbers 7 and 38 give 3, while 6 and 39 give 0. A number outside the table also gives 0, so
    // the result does not show whether the text exists.
    return a_Number >= FIRST_SAID_TEXT && a_Number <= LAST_SAID_TEXT ? SAY_LIMIT : 0;
}

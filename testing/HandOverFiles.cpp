/*
 * Builds the texts of the settings files as string literals and writes the installed set into a
 * test's game folder. Lines end in CR LF, and a key belongs to the section header last written
 * before it, so the order of the pieces matters. Each function returns a fresh string, so a test
 * can change one before writing it.
 */
#include "HandOverFiles.h"

namespace testing_support
{
std::string InstalledMenuIni()
{
    // [HIGHSCORES] is opened last because the loop below fills it.
    std::string text = "[GENERAL]\r\nCURRENTPLAYER=-1\r\nPREVSTATE=0\r\nEXITCODE=255\r\nGLOAM=0\r\n"
                       "LEADERAVI=Leader.avi\r\nINTROAVI=Intro.avi\r\nOUTROAVI=Outro.avi\r\n"
                       "[FORMAT]\r\nTIME=hh:nn\r\n[HIGHSCORES]\r\n";
    // Eleven entries, 0 to 10, of two lines each: for 3 they are "3=0" and "name3=". They must be
    // added before [InputKeys] opens, or they would fall into that section.
    for (int n = 0; n <= 10; ++n)
        text += std::to_string(n) + "=0\r\nname" + std::to_string(n) + "=\r\n";
    // NrKeys has to match the number of Key entries. Each gives a name and its virtual-key code,
    // as in "Up,38". The numbers in [MenuStrings] have gaps, and each %s marks a place for a name
    // to be filled in.
    return text + "[InputKeys]\r\nNrKeys=8\r\nKey1=Up,38\r\nKey2=Down,40\r\nKey3=Left,37\r\nKey4=Right,39\r\n"
                  "Key5=Control,17\r\nKey6=Shift,16\r\nKey7=Space,32\r\nKey8=A,65\r\n"
                  "[MenuStrings]\r\n3=Hallo %s, klik op %s.\r\n4=Speler %s verwijderen?\r\n"
                  "5=Kies een speler en klik op %s.\r\n7=Typ je naam en klik op %s.\r\n8=Speler\r\n"
                  "9=Welkom %s! Klik op %s.\r\n10=Naam\r\n11=Score\r\n12=%s, kies en klik op %s.\r\n"
                  "15=Wil je stoppen?\r\n29=Level\r\n31=Klaar?\r\n37=Hoofdmenu\r\n38=Start spel\r\n"
                  "39=Moeilijkheid\r\n40=Stoppen\r\n41=Help\r\n42=Opties\r\n43=Speler\r\n44=Avontuur\r\n"
                  "45=Snel spelen\r\n46=Topscores\r\n47=Volgende\r\n48=Vorige\r\n49=Makkelijk\r\n"
                  "50=Normaal\r\n51=Moeilijk\r\n52=Spelen!\r\n53=Level 1\r\n54=Level 2\r\n55=Level 3\r\n"
                  "56=Level 4\r\n57=Level 5\r\n58=OK\r\n59=Annuleren\r\n60=Ja\r\n61=Nee\r\n62=Besturing\r\n"
                  "74=Nieuw\r\n75=Verwijderen\r\n";
}

std::string InstalledStaticIni()
{
    // Keys are plain virtual-key codes here: 17, 16 and 32 are the Control, Shift and Space of
    // menu.ini.
    return "[DEFAULTSETTINGS]\r\nDIFFICULTY=1\r\nRESOLUTION=1\r\nMUSICVOLUME=80\r\nFXVOLUME=80\r\n"
           "VOICESVOLUME=80\r\nMUSICON=1\r\nFXON=1\r\nVOICESON=1\r\nSHOWSTARTINFO=1\r\n"
           "UP=38\r\nDown=40\r\nLeft=37\r\nRight=39\r\nExtra1=17\r\nExtra2=16\r\nExtra3=32\r\n"
           "ControlType=1\r\nJoySensitivity=1\r\nWheelSensitivity=1\r\n";
}

std::string InstalledPlayerDefIni()
{
    // Unlike static.ini, [KeyBinds] gives keys by name, and a "+" joins two held together, as in
    // "Shift+Left". PlayerName is left empty, as this is a template.
    return "[General]\r\nPlayerName=\r\nDifficultyLevel=1\r\nControlType=0\r\nGameType=0\r\n"
           "QuickPlayLevel=0\r\nQuickPlayDifficultyLevel=1\r\n"
           "[Display]\r\nGamma=1\r\nSoftwareOnly=0\r\nEffects=3\r\nMode=1\r\n"
           "[Sound]\r\nAllowed=1\r\nMusicVolume=80\r\nSoundVolume=80\r\n"
           "[KeyBinds]\r\nMoveForward=Up\r\nTurnLeft=Left\r\nTurnRight=Right\r\nMoveBack=Down\r\n"
           "Fire=Control\r\nJump=Space\r\nWalk=Shift\r\nMoveLeft=Shift+Left\r\nMoveRight=Shift+Right\r\n"
           "[PLAYER]\r\nHealth=10\r\nMaxHealth=10\r\nLife=3\r\nSkill=0\r\nMirrorPart=0\r\nMagicPotion=0\r\n"
           "Score=0\r\nTotalScore=0\r\n";
}

std::string InstalledGameIni()
{
    return "[General]\r\nNrLevels=1\r\n[Level1]\r\nNrSubLevels=5\r\n"
           "[Run]\r\nPlayerNumber=1\r\nStartLevelNumber=1\r\nStartSubLevelNumber=1\r\n"
           "StartSubSubLevelNumber=1\r\nReplay=0\r\nIsLowEndPC=0\r\n";
}

std::string FinishedAdventurePlayerIni(const std::string& a_Name, int a_TotalScore)
{
    // a_Name goes in as it is, so it must not contain a line break, which would start a new key.
    // The score is a whole number with the zeros added as text: 1200 becomes "1200.000000", with
    // no rounding. SubLevel1_5 is the last of the five sub levels that Game.ini declares.
    return "[General]\r\nPlayerName=" + a_Name +
           "\r\nDifficultyLevel=1\r\nControlType=0\r\nGameType=0\r\nQuickPlayLevel=0\r\n"
           "QuickPlayDifficultyLevel=1\r\n"
           "[Display]\r\nGamma=1\r\nSoftwareOnly=0\r\nEffects=3\r\nMode=1\r\n"
           "[Sound]\r\nAllowed=1\r\nMusicVolume=80\r\nSoundVolume=80\r\n"
           "[PLAYER]\r\nHealth=7.500000\r\nMaxHealth=10.000000\r\nLife=2.000000\r\nSkill=0.000000\r\n"
           "MirrorPart=1.000000\r\nMagicPotion=0.000000\r\nScore=0.000000\r\nTotalScore=" +
           std::to_string(a_TotalScore) +
           ".000000\r\n"
           "[Level1]\r\nCurrentSubLevel=SubLevel1_5\r\n[SubLevel1_5]\r\nCompleted=1\r\n";
}

void WriteInstalledSettings(const TempGameFolder& a_Folder)
{
    // No player's own file is among these; a test that needs a finished player writes that text
    // itself.
    a_Folder.WriteFile("Settings/menu.ini", InstalledMenuIni());
    a_Folder.WriteFile("Settings/static.ini", InstalledStaticIni());
    a_Folder.WriteFile("Settings/PlayerDef.ini", InstalledPlayerDefIni());
    a_Folder.WriteFile("Settings/Game.ini", InstalledGameIni());
}
} // namespace testing_support

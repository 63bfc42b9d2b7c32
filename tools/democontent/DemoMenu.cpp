// The menu's settings: "settings\menu.ini" with the movie names, the high scores, the
// game's key names and the texts; the static defaults and the player-file template. Each is written only when missing, so that what the
// menu wrote back stays. The run description is the game's own "Settings\GAME.INI"
// (WriteSettings).
#include "DemoContent.h"
#include "DemoMenuTexts.h"

#include "ZephInputActions.h"

namespace democontent
{
namespace
{
// Virtual-key codes of the default controls: arrows, Control fires, Shift walks,
// Space jumps.
constexpr int KEY_UP = 38;
constexpr int KEY_DOWN = 40;
constexpr int KEY_LEFT = 37;
constexpr int KEY_RIGHT = 39;
constexpr int KEY_FIRE = 17;
constexpr int KEY_WALK = 16;
constexpr int KEY_JUMP = 32;

// "name,code" rows of the game's key table.
std::string InputKeysSection()
{
    const CWexList<CZephKeyName>& keyNames = CZephInputActions::GetKeyNames();
    std::string text = "[InputKeys]\r\nNrKeys=" + std::to_string(keyNames.Count()) + "\r\n";
    for (int i = 0; i < keyNames.Count(); ++i)
        text += "Key" + std::to_string(i + 1) + "=" + keyNames[i].m_Name + "," +
                std::to_string(keyNames[i].m_Code) + "\r\n";
    return text + "\r\n";
}

std::string HighScoresSection()
{
    std::string text = "[HIGHSCORES]\r\n";
    for (int n = 0; n <= 10; ++n)
        text += std::to_string(n) + "=0\r\nname" + std::to_string(n) + "=\r\n";
    return text + "\r\n";
}

std::string MenuIni()
{
    return "[GENERAL]\r\n"
           "CURRENTPLAYER=-1\r\n"
           "PREVSTATE=0\r\n"
           "EXITCODE=255\r\n"
           "GLOAM=0\r\n"
           "LEADERAVI=Leader.avi\r\n"
           "INTROAVI=Intro.avi\r\n"
           "OUTROAVI=Outro.avi\r\n"
           "RESOURCE=\r\n"
           "SOUNDDIR=\r\n"
           "BITMAPDIR=\r\n"
           "MUSICDIR=\r\n"
           "SIMFIRSTTIME=0\r\n"
           "Windowed=0\r\n"
           "\r\n"
           "[FORMAT]\r\n"
           "TIME=hh:nn:ss\r\n"
           "\r\n" +
           HighScoresSection() + InputKeysSection() + MenuTextSections();
}

std::string StaticIni()
{
    return "[DEFAULTSETTINGS]\r\n"
           "DIFFICULTY=1\r\nRESOLUTION=1\r\nMUSICVOLUME=80\r\nFXVOLUME=80\r\nVOICESVOLUME=80\r\n"
           "MUSICON=1\r\nFXON=1\r\nVOICESON=1\r\nSHOWSTARTINFO=1\r\n"
           "AlphaBlending=1\r\nBiliniarFiltering=1\r\nWaitVbl=0\r\nGamma=1\r\nRenderFocus=0\r\nDriverIndex="
           "0\r\n"
           "UP=" +
           std::to_string(KEY_UP) + "\r\nDown=" + std::to_string(KEY_DOWN) +
           "\r\nLeft=" + std::to_string(KEY_LEFT) + "\r\nRight=" + std::to_string(KEY_RIGHT) +
           "\r\nExtra1=" + std::to_string(KEY_FIRE) + "\r\nExtra2=" + std::to_string(KEY_WALK) +
           "\r\nExtra3=" + std::to_string(KEY_JUMP) +
           "\r\nControlType=1\r\nJoySensitivity=1\r\nWheelSensitivity=1\r\n";
}

// The template of every player file; the menu rewrites its keys before a run.
std::string PlayerDefIni()
{
    return "[General]\r\nPlayerName=\r\nDifficultyLevel=1\r\nControlType=0\r\nGameType=0\r\n"
           "QuickPlayLevel=0\r\nQuickPlayDifficultyLevel=1\r\n\r\n"
           "[Display]\r\nGamma=1\r\nSoftwareOnly=0\r\nEffects=3\r\nMode=1\r\n\r\n"
           "[Sound]\r\nAllowed=1\r\nMusicVolume=80\r\nSoundVolume=80\r\n\r\n"
           "[KeyBinds]\r\nMoveForward=Up\r\nTurnLeft=Left\r\nTurnRight=Right\r\nMoveBack=Down\r\n"
           "Fire=Control\r\nJump=Space\r\nWalk=Shift\r\nMoveLeft=Shift+Left\r\nMoveRight=Shift+Right\r\n\r\n"
           "[PLAYER]\r\nHealth=10\r\nMaxHealth=10\r\nLife=3\r\nSkill=0\r\nMirrorPart=0\r\nMagicPotion=0\r\n"
           "Score=0\r\nTotalScore=0\r\n";
}

std::vector<unsigned char> Bytes(const std::string& a_Text)
{
    return {a_Text.begin(), a_Text.end()};
}
} // namespace

// The fonts of the texts that the screens and dialogs draw larger or otherwise than
// the captions' defaults; the menu adds every other caption setting at its first start.
std::string MenuCapsIni()
{
    const auto font = [](const char* a_Label, int a_Points, const char* a_Styles = "", int a_Color = 0xFFFFFF)
    {
        const std::string prefix = a_Label;
        return prefix + ".FontSize=" + std::to_string(a_Points) + "\r\n" + prefix +
               ".FontStyles=" + a_Styles + "\r\n" + prefix + ".FontColor=" + std::to_string(a_Color) + "\r\n";
    };
    constexpr int YELLOW = 0x00FFFF;
    std::string text = "[TfrmPlayerName]\r\n" + font("lblEnterName", 18, "fsBold", YELLOW) +
                       font("lblTitle", 14) + "\r\n[TfrmReqMessage]\r\n" + font("lblMessageBlock", 14) +
                       font("lblTitle", 14) + "\r\n[TfrmMainScreen]\r\n" + font("lblTextBlock", 17) +
                       "\r\n[TfrmKeyConfig]\r\n" + font("lblTextBlock", 17);
    for (const char* label :
         {"LblForward", "LblBack", "LblLeft", "LblRight", "LblShoot", "LblJump", "LblSideStep"})
        text += font(label, 14);
    return text;
}

bool WriteMenuSettings()
{
    bool ok = WriteIfMissing(".\\settings\\menu.ini", [] { return Bytes(MenuIni()); });
    ok &= WriteIfMissing(".\\Settings\\static.ini", [] { return Bytes(StaticIni()); });
    ok &= WriteIfMissing(".\\Settings\\PlayerDef.ini", [] { return Bytes(PlayerDefIni()); });
    ok &= WriteIfMissing(".\\Settings\\MenuCaps.ini", [] { return Bytes(MenuCapsIni()); });
    return ok;
}
} // namespace democontent

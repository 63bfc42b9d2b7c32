// The game's screens: the loading, retry and results screens' files in "Settings\",
// every picture they name with its "A.bmp" twin, and their texts in section "General"
// of the language files.
#include "DemoContent.h"

#include "DemoScreenPictures.h"

#include <string>
#include <vector>

namespace democontent
{
namespace
{
// Adjacent literals join into one text, so each piece must close with \r\n or the next key would
// run on into the last value. The five ImageLvl pictures share one place and size, so a change to
// one belongs in all five. Vertically the logo ends at 24 + 64 = 88, above the name at 100, and
// the level picture at 150 + 150 = 300, above the message at 320. Each FileName has to equal an
// m_Name from ScreenPictures, as the bitmaps are written under those names.
const char LOADING_INI[] =
    "[General]\r\n"
    "FadeInTime=0.5\r\nFadeOutTime=0.5\r\n"
    "ImageBgnd.FileName=LoadBgnd\r\nImageBgnd.Width=640\r\nImageBgnd.Height=480\r\n"
    "ImageBgnd.BaseWidth=256\r\nImageBgnd.BaseHeight=256\r\n"
    "ImageLogo.FileName=LoadLogo\r\nImageLogo.X=-1\r\nImageLogo.Y=24\r\n"
    "ImageLogo.Width=256\r\nImageLogo.Height=64\r\n"
    "ImageLogo.BaseWidth=128\r\nImageLogo.BaseHeight=32\r\n"
    "ImageLvl1.FileName=LoadLvl1\r\nImageLvl2.FileName=LoadLvl2\r\n"
    "ImageLvl3.FileName=LoadLvl3\r\nImageLvl4.FileName=LoadLvl4\r\n"
    "ImageLvl5.FileName=LoadLvl5\r\n"
    "ImageLvl1.X=-1\r\nImageLvl2.X=-1\r\nImageLvl3.X=-1\r\nImageLvl4.X=-1\r\n"
    "ImageLvl5.X=-1\r\n"
    "ImageLvl1.Y=150\r\nImageLvl2.Y=150\r\nImageLvl3.Y=150\r\nImageLvl4.Y=150\r\n"
    "ImageLvl5.Y=150\r\n"
    "ImageLvl1.Width=200\r\nImageLvl2.Width=200\r\nImageLvl3.Width=200\r\n"
    "ImageLvl4.Width=200\r\nImageLvl5.Width=200\r\n"
    "ImageLvl1.Height=150\r\nImageLvl2.Height=150\r\nImageLvl3.Height=150\r\n"
    "ImageLvl4.Height=150\r\nImageLvl5.Height=150\r\n"
    "ImageLvl1.BaseWidth=128\r\nImageLvl2.BaseWidth=128\r\nImageLvl3.BaseWidth=128\r\n"
    "ImageLvl4.BaseWidth=128\r\nImageLvl5.BaseWidth=128\r\n"
    "ImageLvl1.BaseHeight=128\r\nImageLvl2.BaseHeight=128\r\nImageLvl3.BaseHeight=128\r\n"
    "ImageLvl4.BaseHeight=128\r\nImageLvl5.BaseHeight=128\r\n"
    "ImageProg.FileName=LoadProg\r\nImageProg.X=120\r\nImageProg.Y=420\r\n"
    "ImageProg.Width=400\r\nImageProg.Height=16\r\n"
    "ImageProg.BaseWidth=64\r\nImageProg.BaseHeight=8\r\n"
    "LvlName.X=-1\r\nLvlName.Y=100\r\nLvlName.Size=16\r\n"
    "Message.X=-1\r\nMessage.Y=320\r\nMessage.Size=20\r\n"
    "Title.X=-1\r\nTitle.Y=370\r\nTitle.Size=16\r\n";

// The buttons mirror each other on a screen 640 wide: Yes spans 180 to 300 and No 340 to 460,
// which leaves 180 on both sides. Their captions have positions of their own, 35 to the right of
// and 18 below each button's corner (180 + 35 = 215, 280 + 18 = 298), so moving a button means
// moving its caption by the same amount.
const char RETRY_INI[] = "[General]\r\n"
                         "ImageBgnd.FileName=RetryBgnd\r\nImageBgnd.X=-1\r\nImageBgnd.Y=-1\r\n"
                         "ImageBgnd.Width=400\r\nImageBgnd.Height=260\r\n"
                         "ImageBgnd.BaseWidth=128\r\nImageBgnd.BaseHeight=128\r\n"
                         "ImageLogo.FileName=RetryLogo\r\nImageLogo.X=-1\r\nImageLogo.Y=120\r\n"
                         "ImageLogo.Width=192\r\nImageLogo.Height=48\r\n"
                         "ImageLogo.BaseWidth=128\r\nImageLogo.BaseHeight=32\r\n"
                         "ImageYesBtn.FileName=RetryYes\r\nImageYesBtn.X=180\r\nImageYesBtn.Y=280\r\n"
                         "ImageYesBtn.Width=120\r\nImageYesBtn.Height=60\r\n"
                         "ImageYesBtn.BaseWidth=64\r\nImageYesBtn.BaseHeight=32\r\n"
                         "ImageNoBtn.FileName=RetryNo\r\nImageNoBtn.X=340\r\nImageNoBtn.Y=280\r\n"
                         "ImageNoBtn.Width=120\r\nImageNoBtn.Height=60\r\n"
                         "ImageNoBtn.BaseWidth=64\r\nImageNoBtn.BaseHeight=32\r\n"
                         "Title.X=-1\r\nTitle.Y=180\r\nTitle.Size=24\r\n"
                         "Retry.X=-1\r\nRetry.Y=230\r\nRetry.Size=16\r\n"
                         "YesBtn.X=215\r\nYesBtn.Y=298\r\nYesBtn.Size=18\r\n"
                         "NoBtn.X=375\r\nNoBtn.Y=298\r\nNoBtn.Size=18\r\n";

// The bar spans 100 to 540, leaving 100 on both sides of a 640 wide screen. TitleX=44 is less than
// the bar's X and ScoreX=440 equals its Width, so the column values fit as distances from the
// bar's left edge rather than as screen positions. The four row pictures are given by file name
// alone.
const char DEBRIEFING_INI[] =
    "[General]\r\n"
    "FadeInTime=0.5\r\nFadeOutTime=0.5\r\nScoreMultiplier=15\r\nStartDelay=1\r\n"
    "ImageBgnd.FileName=DebriefBgnd\r\nImageBgnd.Width=640\r\nImageBgnd.Height=480\r\n"
    "ImageBgnd.BaseWidth=256\r\nImageBgnd.BaseHeight=256\r\n"
    "ImageLogo.FileName=DebriefLogo\r\nImageLogo.X=-1\r\nImageLogo.Y=16\r\n"
    "ImageLogo.Width=256\r\nImageLogo.Height=64\r\n"
    "ImageLogo.BaseWidth=128\r\nImageLogo.BaseHeight=32\r\n"
    "ImagePotion.FileName=DebriefPotion\r\nImageMoney.FileName=DebriefMoney\r\n"
    "ImageEnemy.FileName=DebriefEnemy\r\nImageSecret.FileName=DebriefSecret\r\n"
    "ScoreBar.X=100\r\nScoreBar.Y=140\r\nScoreBar.Width=440\r\nScoreBar.Height=36\r\n"
    "ScoreBar.TitleX=44\r\nScoreBar.FoundX=300\r\nScoreBar.SlashX=306\r\n"
    "ScoreBar.TotalX=350\r\nScoreBar.ScoreX=440\r\nScoreBar.OffsetY=6\r\n"
    "Title.X=-1\r\nTitle.Y=90\r\nTitle.Size=24\r\n"
    "Continue.X=-1\r\nContinue.Y=440\r\nContinue.Size=14\r\n"
    "Score.Size=14\r\n";

// The texts of the three screens, Dutch and English.
const std::string TEXTS_NL =
    "[General]\r\n"
    "WaitText=Even geduld...\r\nLoadingTXT=Laden:\r\n"
    "GameType0.msg=Avontuur\r\nGameType1.msg=Snel spel\r\n"
    "LevelName1=De poort\r\nLevelName2=De gang\r\nLevelName3=De crypte\r\n"
    "LevelName4=De toren\r\nLevelName5=De troonzaal\r\n"
    "RetryTitle=Helaas!\r\nRetryText=Nog een keer proberen?\r\nYesText=Ja\r\nNoText=Nee\r\n"
    "DebriefTXT=Resultaten\r\nContinueTXT=Vuur of springen om verder te gaan\r\n"
    "TotalScoreTXT=Bonus\r\nOldTotalScoreTXT=Vorige score\r\nNewTotalScoreTXT=Nieuwe score\r\n"
    "PotionTXT=Toverdrankjes\r\nMoneyTXT=Geldzakken\r\nEnemyTXT=Vijanden\r\n"
    "SecretTXT=Geheimen\r\n"
    "[CUT Scene]\r\nIntro1=" +
    std::string(INTRO_LINE_NL) +
    "\r\n"
    "[Text]\r\nTextBriefing1=Zoek de sleutel van de gang en pas op voor de spinnen.\r\n"
    "TextHint1=Die ijzeren knop boven de richel... neem de lift en druk erop.\r\n"
    "TextGroet2=Het regent in de gang. Let op de plant in de hoek.\r\n"
    "TextGroet3=Spinnen en spoken in de crypte. Blijf in beweging.\r\n"
    "TextGroet4=Mist in de toren. De beelden leven!\r\n"
    "TextGroet5=De troonzaal. Vijf meesters wachten op je, Kadro.\r\n";

// Holds the same sections and keys as the Dutch text; a key added to one belongs in the other. The
// level scripts push the names in the last two sections: "Intro1" as it stands, the others without
// their "Text", so "Groet2" goes with TextGroet2. Renaming a key means changing its handler too.
// There is no TextGroet1, because sub level 1 shows the briefing instead of a greeting.
const char TEXTS_EN[] =
    "[General]\r\n"
    "WaitText=Please wait...\r\nLoadingTXT=Loading:\r\n"
    "GameType0.msg=Adventure\r\nGameType1.msg=Quick play\r\n"
    "LevelName1=The gate\r\nLevelName2=The hall\r\nLevelName3=The crypt\r\n"
    "LevelName4=The tower\r\nLevelName5=The throne room\r\n"
    "RetryTitle=Too bad!\r\nRetryText=Try again?\r\nYesText=Yes\r\nNoText=No\r\n"
    "DebriefTXT=Results\r\nContinueTXT=Fire or jump to go on\r\n"
    "TotalScoreTXT=Bonus\r\nOldTotalScoreTXT=Previous score\r\nNewTotalScoreTXT=New score\r\n"
    "PotionTXT=Magic potions\r\nMoneyTXT=Money bags\r\nEnemyTXT=Enemies\r\n"
    "SecretTXT=Secrets\r\n"
    "[CUT Scene]\r\nIntro1=Kadro, at last you are here. The gate is open, but the castle does not sleep.\r\n"
    "[Text]\r\nTextBriefing1=Find the key of the hall and beware of the spiders.\r\n"
    "TextHint1=That iron button above the ledge... take the lift and press it.\r\n"
    "TextGroet2=It rains in the hall. Mind the plant in the corner.\r\n"
    "TextGroet3=Spiders and ghosts in the crypt. Keep moving.\r\n"
    "TextGroet4=Fog in the tower. The statues are alive!\r\n"
    "TextGroet5=The throne room. Five masters wait for you, Kadro.\r\n";

// Passes on the result of WriteIfMissing, giving it a function that makes the bytes. a_Text must
// be a zero-terminated string and not null.
bool WriteTextIfMissing(const std::string& a_Name, const char* a_Text)
{
    // The length comes from the terminator, so the array's closing zero stays out of the file.
    const std::string text(a_Text);
    // The lambda refers to the local text, so it may run only during this call and must not be
    // kept.
    return WriteIfMissing(a_Name, [&] { return std::vector<unsigned char>(text.begin(), text.end()); });
}
} // namespace

// Returns false as soon as one write has failed and attempts no further ones; files written before
// that stay.
bool WriteScreens()
{
    // The chain stops at the first failure. TEXTS_NL is put together at program start, so this
    // function must not be called from another file's static initialiser.
    bool ok = WriteTextIfMissing(".\\Settings\\Loading.ini", LOADING_INI) &&
              WriteTextIfMissing(".\\Settings\\Retry.ini", RETRY_INI) &&
              WriteTextIfMissing(".\\Settings\\Debriefing.ini", DEBRIEFING_INI) &&
              WriteTextIfMissing(".\\Settings\\LanguageNL.ini", TEXTS_NL.c_str()) &&
              WriteTextIfMissing(".\\Settings\\LanguageEN.ini", TEXTS_EN);
    // The whole list is built before the first bitmap is written, and it lives until the loop
    // ends.
    for (const SScreenPicture& picture : ScreenPictures())
    {
        // The stem of both files: "LoadLogo" leads to LoadLogo.bmp and LoadLogoA.bmp.
        const std::string name = ".\\Bitmaps\\" + picture.m_Name;
        // Testing ok first keeps an earlier failure from being overwritten by a later success.
        // Both files come from the same canvas, so the frames stacked in it lie at the same height
        // in colour and alpha.
        ok = ok && WriteIfMissing(name + ".bmp", [&] { return ColourBitmap(picture.m_Canvas); }) &&
             WriteIfMissing(name + "A.bmp", [&] { return AlphaBitmap(picture.m_Canvas); });
    }
    return ok;
}
} // namespace democontent

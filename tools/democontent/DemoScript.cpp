// The levels' scripts, and the opening of Level1_1: the timer that ends the cut scene, the
// guide's portrait frames, the spoken line and the harp of a new skill. Every level's
// script hears all the events its objects fire. When Level1_1 starts the world's init
// event loads the portrait, starts the cut scene, has the guide's line said and gives the
// hero the shot; a few seconds later the timer's start event stops the scene and shows
// the briefing.
#include "DemoContent.h"

#include "BmpWriter.h"
#include "WaveWriter.h"
#include "WSAssembler.h"
#include "ZephFileSystem.h"

#include <cmath>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace democontent
{
namespace
{
constexpr uint32_t VOICE_RATE = 22050;
constexpr double VOICE_SECONDS = 3.0;
constexpr int PORTRAIT_FRAMES = 3;
constexpr int PORTRAIT_SIZE = 64;

// An event that the levels' objects fire, with the arguments it brings.
struct SEvent
{
    const char* Name;
    const char* Parameters;
};

// Every event that the framework's and the game's objects fire.
constexpr SEvent EVENTS[] = {{"AfterDestroyCommand", ""},
                             {"AfterFlashCommand", ""},
                             {"AfterSwitchOffCommand", ""},
                             {"AfterSwitchOnCommand", ""},
                             {"CommandOnEnter", ""},
                             {"CommandOnLeave", ""},
                             {"DoorAfterCloseCommand", ""},
                             {"DoorAfterOpenCommand", ""},
                             {"DoorBeforeCloseCommand", ""},
                             {"DoorBeforeOpenCommand", ""},
                             {"DoorIsLockedCommand", ""},
                             {"MotionCommand", "string text, double time"},
                             {"OnFlashCommand", ""},
                             {"OnHitCommand", "double value, int unused"},
                             {"OnInitCommand", ""},
                             {"OnPlayerDeathCommand", ""},
                             {"OnPlayerRespawnCommand", ""},
                             {"OnTouchCommand", ""},
                             {"PickupCommand", ""},
                             {"RepeatCommand", ""},
                             {"RepeatCommand2", ""},
                             {"RepeatCommand3", ""},
                             {"RotateCommands", ""},
                             {"StartCommand", ""},
                             {"StopCommand", ""},
                             {"SwitchOffCommand", ""},
                             {"SwitchOnCommand", ""}};

// Level1_1's own handlers: the world's init event and the timer's start event, each for
// its own object only.
const std::map<std::string, std::string> OPENING_OVERRIDES = {
    {"OnInitCommand", "        override World\n"
                      "            PUSH \"Guide\"\n"
                      "            PUSH 3\n"
                      "            MOV SINK, CALL LoadCommPortrait\n"
                      "            PUSH 0.0\n"
                      "            MOV SINK, CALL StartCutScene\n"
                      "            PUSH \"Intro1\"\n"
                      "            MOV SINK, CALL CutSceneSay\n"
                      "            PUSH 0\n"
                      "            MOV SINK, CALL KdEnableSkill\n"
                      "            RET\n"
                      "        end\n"},
    {"StartCommand", "        override StartTimer\n"
                     "            PUSH 1.0\n"
                     "            MOV SINK, CALL StopCutScene\n"
                     "            PUSH 1\n"
                     "            PUSH \"Briefing1\"\n"
                     "            PUSH \"Guide\"\n"
                     "            PUSH 0\n"
                     "            MOV SINK, CALL AddMission\n"
                     "            PUSH 1\n"
                     "            MOV SINK, CALL ShowMission\n"
                     "            RET\n"
                     "        end\n"}};

// The objects and natives that Level1_1's handlers name.
constexpr const char* OPENING_DECLARATIONS = "object CZephScriptGameObject World\n"
                                             "object CZephScriptGameObject StartTimer\n"
                                             "program void LoadCommPortrait(string name, int frames)\n"
                                             "program void StartCutScene(double seconds)\n"
                                             "program void StopCutScene(double seconds)\n"
                                             "program void CutSceneSay(string line)\n"
                                             "program void AddMission(int id, string message, "
                                             "string portrait, int sound)\n"
                                             "program void ShowMission(int id)\n"
                                             "program int KdEnableSkill(int type)\n";

// A level script whose game-object class hears every event: each handler does nothing
// but for the objects of a_Overrides, then a_Declarations.
std::string LevelScript(const std::map<std::string, std::string>& a_Overrides,
                        const std::string& a_Declarations)
{
    std::string listing = "class CZephScriptGameObject\n";
    for (const SEvent& event : EVENTS)
    {
        listing += std::string("    method void ") + event.Name + "(" + event.Parameters + ")\n        RET\n";
        if (const auto overrides = a_Overrides.find(event.Name); overrides != a_Overrides.end())
            listing += overrides->second;
        listing += "    end\n";
    }
    return listing + "end\n" + a_Declarations;
}

bool WriteScript(const std::string& a_FileName, const std::string& a_Listing)
{
    const std::vector<uint8_t> script = CWSAssembleBytes(a_Listing);
    return WriteGameFile(a_FileName, std::vector<unsigned char>(script.begin(), script.end()));
}

// A falling and rising hum of a few seconds, the guide's voice.
std::vector<unsigned char> Voice()
{
    sounds::Bytes samples;
    const auto count = uint32_t(VOICE_RATE * VOICE_SECONDS);
    for (uint32_t i = 0; i < count; ++i)
    {
        const double t = double(i) / VOICE_RATE;
        const double pitch = 180.0 + 40.0 * std::sin(2.0 * M_PI * 1.5 * t);
        const auto value = int16_t(3000.0 * std::sin(2.0 * M_PI * pitch * t));
        samples.push_back(uint8_t(value & 0xFF));
        samples.push_back(uint8_t((value >> 8) & 0xFF));
    }
    return sounds::PcmWave(1, VOICE_RATE, 16, samples);
}

// A rising run of plucked notes, the harp of a new skill.
std::vector<unsigned char> Harp()
{
    sounds::Bytes samples;
    constexpr double NOTES[] = {392.0, 494.0, 587.0, 784.0};
    const uint32_t noteLength = VOICE_RATE / 8;
    for (const double note : NOTES)
        for (uint32_t i = 0; i < noteLength; ++i)
        {
            const double t = double(i) / VOICE_RATE;
            const auto value = int16_t(4000.0 * std::exp(-6.0 * t) * std::sin(2.0 * M_PI * note * t));
            samples.push_back(uint8_t(value & 0xFF));
            samples.push_back(uint8_t((value >> 8) & 0xFF));
        }
    return sounds::PcmWave(1, VOICE_RATE, 16, samples);
}

// A face on a blue ground whose mouth opens wider with each frame.
std::vector<unsigned char> Portrait(int a_Frame)
{
    bmp::Image image;
    image.Width = PORTRAIT_SIZE;
    image.Height = PORTRAIT_SIZE;
    const int centre = PORTRAIT_SIZE / 2;
    for (int y = 0; y < PORTRAIT_SIZE; ++y)
        for (int x = 0; x < PORTRAIT_SIZE; ++x)
        {
            const int dx = x - centre;
            const int dy = y - centre;
            const bool face = dx * dx + dy * dy < 26 * 26;
            const bool eye = (dy + 8) * (dy + 8) + (std::abs(dx) - 9) * (std::abs(dx) - 9) < 12;
            const bool mouth = std::abs(dx) < 10 && dy > 8 && dy < 10 + 2 * a_Frame;
            uint8_t r = 40, g = 70, b = 150;
            if (face)
                r = 230, g = 190, b = 150;
            if (face && (eye || mouth))
                r = 40, g = 20, b = 20;
            image.Pixels.insert(image.Pixels.end(), {b, g, r});
        }
    return bmp::Write(image);
}
} // namespace

std::vector<worldfiles::Entity> DemoScriptEntities()
{
    return {worldfiles::Typedef("ZephTimer", {{"origin", "point"},
                                              {"name", "string"},
                                              {"groupname", "string"},
                                              {"activeatstart", "int"},
                                              {"startdelay", "float"},
                                              {"startdelayrandomness", "float"},
                                              {"startcommand", "string"},
                                              {"repeatcommand", "string"},
                                              {"repeatcommand2", "string"},
                                              {"repeatcommand2chance", "float"},
                                              {"repeatcommand3", "string"},
                                              {"repeatcommand3chance", "float"},
                                              {"repeattime", "float"},
                                              {"repeattimerandomness", "float"},
                                              {"duration", "float"},
                                              {"durationrandomness", "float"},
                                              {"stopcommand", "string"}}),
            {{"classname", "ZephTimer"},
             {"origin", "0 0 0"},
             {"name", "StartTimer"},
             {"activeatstart", "1"},
             {"startdelay", "6"},
             {"startcommand", "StartCommand"}}};
}

bool WriteLevelScript()
{
    bool ok = WriteScript(".\\Levels\\Level1_1.wso", LevelScript(OPENING_OVERRIDES, OPENING_DECLARATIONS));
    for (const char* level : {"Level1_2", "Level1_3", "Level1_4", "Level1_5"})
        ok = ok && WriteScript(std::string(".\\Levels\\") + level + ".wso", LevelScript({}, ""));
    ok = ok && WriteIfMissing(".\\VoiceNL\\Intro1.wav", Voice) &&
         WriteIfMissing(".\\VoiceNL\\harp1.wav", Harp);
    const std::string bitmaps = ZEPH_BITMAPS_FOLDER.GetPath() + "\\";
    for (int frame = 1; frame <= PORTRAIT_FRAMES; ++frame)
        ok = ok && WriteIfMissing(bitmaps + "PortraitGuide000" + std::to_string(frame) + ".bmp",
                                  [frame] { return Portrait(frame); });
    return ok;
}
} // namespace democontent

// The levels' scripts, the timer whose start event the guide speaks at, the guide's
// portrait frames, the spoken line and the harp of a new skill. Every level's script hears
// all the events its objects fire and acts on those of the save spot, the teleporter's pad,
// the button and the world's start. When Level1_1 starts the world's init event starts the
// cut scene, has the guide's line said and gives the hero the shot; a few seconds later
// the timer's start event stops the scene and shows the briefing. In the other levels the
// guide greets the hero through the communicator when the timer starts.
#include "DemoContent.h"
#include "DemoSpeech.h"

#include "BmpWriter.h"
#include "WaveWriter.h"
#include "WSAssembler.h"
#include "ZephFileSystem.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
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

// The teleporter's show runs about 7 s: its flash grows towards the camera from 6.8 s on.
constexpr const char* TELEPORTER_SHOW_SECONDS = "7";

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

// The commands of game objects that the handlers send.
constexpr const char* PROGRAM_METHODS[] = {"disable", "enable", "open", "PlayShock", "Show"};

// One handler of one object: its event, its instructions and the objects they name.
struct SOverride
{
    const char* Event;
    const char* Object;
    const char* Body;
    std::vector<const char*> Targets = {};
};

// What every level's objects do: walking into the save spot switches the save point on and
// makes the place by it the hero's respawn place; stepping on the teleporter's pad shows
// the teleporter and starts its clock, which takes the hero to the end point as the show's
// flash fills the view, unless he stepped off the pad before; the button opens the vault;
// the world's start loads the guide's portrait.
const SOverride EVERY_LEVEL[] = {
    {"CommandOnEnter",
     "SaveSpot",
     "            PUSH \"Bewaarplaats\"\n"
     "            PUSH 0\n"
     "            MOV SINK, CALL KdSetSavePoint\n"
     "            PUSH Bewaarplek\n"
     "            MOV SINK, CALL CZephScriptGameObject.enable\n",
     {"Bewaarplek"}},
    {"CommandOnEnter",
     "PoortPad",
     "            PUSH Poort\n"
     "            MOV SINK, CALL CZephScriptGameObject.Show\n"
     "            PUSH PoortKlok\n"
     "            MOV SINK, CALL CZephScriptGameObject.enable\n",
     {"Poort", "PoortKlok"}},
    {"CommandOnLeave",
     "PoortPad",
     "            PUSH PoortKlok\n"
     "            MOV SINK, CALL CZephScriptGameObject.disable\n",
     {"PoortKlok"}},
    {"StartCommand", "PoortKlok",
     "            PUSH \"PoortEinde\"\n"
     "            PUSH 0\n"
     "            MOV SINK, CALL KdShowAtSpawnPoint\n"},
    {"SwitchOnCommand",
     "Switch1",
     "            PUSH Kluis\n"
     "            MOV SINK, CALL CZephScriptGameObject.open\n",
     {"Kluis"}},
    {"OnInitCommand", "World",
     "            PUSH \"Guide\"\n"
     "            PUSH 3\n"
     "            MOV SINK, CALL LoadCommPortrait\n"},
};

// Level1_1's opening: the world's start runs the cut scene with the guide's line and gives
// the hero the shot; the timer's start stops the scene and shows the briefing.
const SOverride OPENING[] = {
    {"OnInitCommand", "World",
     "            PUSH 0.0\n"
     "            MOV SINK, CALL StartCutScene\n"
     "            PUSH \"Intro1\"\n"
     "            MOV SINK, CALL CutSceneSay\n"
     "            PUSH 0\n"
     "            MOV SINK, CALL KdEnableSkill\n"},
    {"StartCommand", "StartTimer",
     "            PUSH 1.0\n"
     "            MOV SINK, CALL StopCutScene\n"
     "            PUSH 1\n"
     "            PUSH \"Briefing1\"\n"
     "            PUSH \"Guide\"\n"
     "            PUSH 0\n"
     "            MOV SINK, CALL AddMission\n"
     "            PUSH 1\n"
     "            MOV SINK, CALL ShowMission\n"},
};

// Level1_1: by the save spot, beside the lift, the guide points at the button above the
// ledge, which opens the vault and its secret.
const SOverride BUTTON_HINT[] = {{"CommandOnEnter", "SaveSpot",
                                  "            PUSH \"Hint1\"\n"
                                  "            PUSH \"Guide\"\n"
                                  "            PUSH 0\n"
                                  "            MOV SINK, CALL CommunicatorSay\n"}};

// Level1_3: crossing the laser wakes the fairy and startles the music.
const SOverride FAIRY_LASER[] = {{"CommandOnEnter",
                                  "Laser1",
                                  "            PUSH Fee1\n"
                                  "            MOV SINK, CALL CZephScriptGameObject.enable\n"
                                  "            PUSH muziek\n"
                                  "            MOV SINK, CALL CZephScriptGameObject.PlayShock\n",
                                  {"Fee1", "muziek"}}};

// Level1_4: the flash flares when the hero walks into its spot.
const SOverride FLASH_SPOT[] = {{"CommandOnEnter",
                                 "FlitsPlek",
                                 "            PUSH Flits\n"
                                 "            MOV SINK, CALL CZephScriptGameObject.enable\n",
                                 {"Flits"}}};

// The objects and natives that the handlers name; the objects of a_Objects besides.
std::string Declarations(const std::vector<std::string>& a_Objects)
{
    std::string text;
    for (const std::string& object : a_Objects)
        text += "object CZephScriptGameObject " + object + "\n";
    return text + "program void LoadCommPortrait(string name, int frames)\n"
                  "program void StartCutScene(double seconds)\n"
                  "program void StopCutScene(double seconds)\n"
                  "program void CutSceneSay(string line)\n"
                  "program void AddMission(int id, string message, string portrait, int sound)\n"
                  "program void ShowMission(int id)\n"
                  "program void CommunicatorSay(string message, string portrait, int sound)\n"
                  "program int KdEnableSkill(int type)\n"
                  "program void KdSetSavePoint(string name, int angle)\n"
                  "program void KdShowAtSpawnPoint(string name, int angle)\n";
}

// The guide's greeting of sub level a_Number, "Groet" + number, when the timer starts.
std::string Greeting(int a_Number)
{
    return "            PUSH \"Groet" + std::to_string(a_Number) +
           "\"\n"
           "            PUSH \"Guide\"\n"
           "            PUSH 0\n"
           "            MOV SINK, CALL CommunicatorSay\n";
}

// The handlers of one level by event: for each event its overrides, one per object, the
// instructions of an object's overrides in the order given.
class CHandlers
{
public:
    void Add(const std::string& a_Event, const std::string& a_Object, const std::string& a_Body)
    {
        std::vector<std::pair<std::string, std::string>>& objects = m_Events[a_Event];
        for (auto& [object, body] : objects)
            if (object == a_Object)
            {
                body += a_Body;
                return;
            }
        objects.emplace_back(a_Object, a_Body);
    }
    template <size_t N> void Add(const SOverride (&a_Overrides)[N])
    {
        for (const SOverride& entry : a_Overrides)
        {
            Add(entry.Event, entry.Object, entry.Body);
            m_Targets.insert(m_Targets.end(), entry.Targets.begin(), entry.Targets.end());
        }
    }
    // The listing of the overrides of a_Event.
    std::string Listing(const std::string& a_Event) const
    {
        std::string listing;
        if (const auto found = m_Events.find(a_Event); found != m_Events.end())
            for (const auto& [object, body] : found->second)
                listing += "        override " + object + "\n" + body + "            RET\n        end\n";
        return listing;
    }
    // The objects that the overrides are of or name, each once.
    std::vector<std::string> Objects() const
    {
        std::vector<std::string> objects(m_Targets.begin(), m_Targets.end());
        for (const auto& [event, overrides] : m_Events)
            for (const auto& [object, body] : overrides)
                objects.push_back(object);
        std::sort(objects.begin(), objects.end());
        objects.erase(std::unique(objects.begin(), objects.end()), objects.end());
        return objects;
    }

private:
    std::map<std::string, std::vector<std::pair<std::string, std::string>>> m_Events;
    std::vector<std::string> m_Targets;
};

// The handlers of sub level a_Number.
CHandlers LevelHandlers(int a_Number)
{
    CHandlers handlers;
    handlers.Add(EVERY_LEVEL);
    if (a_Number == 1)
    {
        handlers.Add(OPENING);
        handlers.Add(BUTTON_HINT);
    }
    else
        handlers.Add("StartCommand", "StartTimer", Greeting(a_Number));
    if (a_Number == 3)
        handlers.Add(FAIRY_LASER);
    if (a_Number == 4)
        handlers.Add(FLASH_SPOT);
    return handlers;
}

// A level script whose game-object class hears every event: each handler does nothing but
// for the objects that a_Handlers name.
std::string LevelScript(const CHandlers& a_Handlers)
{
    std::string listing = "class CZephScriptGameObject\n";
    for (const char* command : PROGRAM_METHODS)
        listing += std::string("    programmethod void ") + command + "()\n";
    for (const SEvent& event : EVENTS)
    {
        listing += std::string("    method void ") + event.Name + "(" + event.Parameters + ")\n        RET\n";
        listing += a_Handlers.Listing(event.Name);
        listing += "    end\n";
    }
    return listing + "end\n" + Declarations(a_Handlers.Objects());
}

bool WriteScript(const std::string& a_FileName, const std::string& a_Listing)
{
    const std::vector<uint8_t> script = CWSAssembleBytes(a_Listing);
    return WriteGameFile(a_FileName, std::vector<unsigned char>(script.begin(), script.end()));
}

// A falling and rising hum of a few seconds, the guide's voice where it cannot speak.
std::vector<unsigned char> Hum()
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

// The guide's opening line, spoken.
std::vector<unsigned char> Voice()
{
    const auto spoken = SpeakDutch({{INTRO_LINE_NL, "nl+m7"}});
    if (spoken.front())
        return *spoken.front();
    std::printf("democontent: the guide's line could not be spoken (is espeak-ng installed?); it is a hum\n");
    return Hum();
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
             {"startcommand", "StartCommand"}},
            // Started by the teleporter's pad; goes idle again soon after its start.
            {{"classname", "ZephTimer"},
             {"origin", "0 0 0"},
             {"name", "PoortKlok"},
             {"activeatstart", "0"},
             {"startdelay", TELEPORTER_SHOW_SECONDS},
             {"startcommand", "StartCommand"},
             {"duration", "0.1"}}};
}

bool WriteLevelScript()
{
    bool ok = true;
    for (int number = 1; number <= 5; ++number)
        ok = ok && WriteScript(".\\Levels\\Level1_" + std::to_string(number) + ".wso",
                               LevelScript(LevelHandlers(number)));
    ok = ok && WriteIfMissing(".\\VoiceNL\\Intro1.wav", Voice) &&
         WriteIfMissing(".\\VoiceNL\\harp1.wav", Harp);
    const std::string bitmaps = ZEPH_BITMAPS_FOLDER.GetPath() + "\\";
    for (int frame = 1; frame <= PORTRAIT_FRAMES; ++frame)
        ok = ok && WriteIfMissing(bitmaps + "PortraitGuide000" + std::to_string(frame) + ".bmp",
                                  [frame] { return Portrait(frame); });
    return ok;
}
} // namespace democontent

#pragma once
// The parts of the demo content, each written into the game folder (the platform's game
// folder, set by the program before any is called). Each returns false after printing
// what failed.

#include "PathPoints.h"
#include "WorldFiles.h"

#include <cstdint>
#include <functional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace democontent
{
// The guide's line at the opening of "Level1_1", shown and spoken in the cut scene.
inline constexpr char INTRO_LINE_NL[] =
    "Kadro, eindelijk ben je er. De poort is open, maar het kasteel slaapt niet.";

// The settings files the game reads at start.
bool WriteSettings();
// The adventure, "Levels\Level1_1.bsp" to "Levels\Level1_5.bsp": each the long demo room
// with the demo's furniture, its enemies and objects and an exit trigger that asks for the
// next sub level; the second animates its walls.
bool WriteLevel();
// The start of every level's entities: the world and player start declarations and
// entities (the player on the floor at a_PlayerOrigin), the flying square ("Path1" to
// "Path4"), the door's path points, a_MorePoints and a sun.
std::vector<worldfiles::Entity> DemoRoomEntities(const char* a_PlayerOrigin,
                                                 const std::vector<worldfiles::PathPoint>& a_MorePoints);
// What every level holds besides its enemies: the world models of DemoModelBlocks, the
// effect entities and objects (the music "muziek"), the placed actors, the items and the
// shows (the save point), each with its class definitions.
std::vector<worldfiles::Entity> DemoFurnitureEntities();
// Contents of a trigger volume: neither solid nor water.
constexpr int32_t DEMO_TRIGGER_CONTENTS = 8;
// The hero's actor file "Actors\Kadro.act".
bool WriteActors();
// The items' actor files and "Settings\Items.ini" (where missing); the items of
// "Level1_1.bsp" with their class definitions.
bool WriteItems();
std::vector<worldfiles::Entity> DemoItemEntities();
// The placed actors of "Level1_1.bsp": "Actors\tree.act", the bursting "Actors\Crate.act"
// with its settings and chunks, and their entities.
bool WritePlacedActors();
std::vector<worldfiles::Entity> DemoPlacedActorEntities();
// The demo's enemies: "Actors\plant.act", "Actors\zombie.act", the actor files of the
// spiders, the skeleton, the knight and the gargoyle and the gargoyle's "kaboom.bmp".
bool WriteEnemies();
// The bosses' actor files: "Actors\brutusb.act" (Ravi Vavuvo), "Actors\maxd.act" (Dungeon
// Max) and his machine's "Turtop.act", "Turbot.act" and "Brcrate.act"; and their settings
// "Settings\BoneBrutus.ini" and "Settings\DungeonMax.ini" (where missing).
bool WriteBosses();
// The actor files of the bats, ghosts, frog and guardian, the ghosts' "transghost.bmp"
// with its alpha twin (where missing), and the actor settings ("Actors\spiderg.ini", ...)
// that have the spiders', bats' and ghosts' bodies preloaded.
bool WriteEnemyKinds();
// The class definitions of "StandingEnemy" and "MovingEnemy".
worldfiles::Entity DemoStandingEnemyTypedef();
worldfiles::Entity DemoMovingEnemyTypedef();
// Jester Max's, Mushroom Brutus's and the witch's actor files "Actors\maxj.act",
// "Actors\brutusm.act" and "Actors\witch.act" and Jester Max's settings
// "Settings\JesterMax.ini" (where missing). A level places
// Jester Max as a "StandingEnemy" of type 4 with "JesterMaxPoint" entities for his
// places, Mushroom Brutus and the witch as "MovingEnemy" entities of type 7 and 9.
bool WriteJesterBrutusWitch();
// The class definition of Jester Max's places, and one place ("x y z").
worldfiles::Entity DemoJesterMaxPointTypedef();
worldfiles::Entity DemoJesterMaxPoint(const std::string& a_Origin);

// The demo's tuning per difficulty, set into the files as they are: the shots of
// "Settings\Projectile<difficulty>.ini" and the sections "Easy", "Normal" and "Hard" of
// every enemy kind's settings file.
bool WriteDifficultySettings();
// The totals of every sub level that the results screen shows, in "Settings\GAME.INI".
bool WriteSubLevelTotals();
// The world models of "Level1_1.bsp": the blocks after the room's lift (models 2 on),
// the path points their door controls and the entities of the models.
std::vector<worldfiles::Block> DemoModelBlocks();
std::vector<worldfiles::PathPoint> DemoDoorPathPoints();
std::vector<worldfiles::Entity> DemoModelEntities();
// The levels' scripts "Levels\Level1_1.wso" to "Levels\Level1_5.wso", which hear every
// event of their objects and act on the save spot, the teleporter's pad, the button, the
// world's start and the timer's start: the opening of "Level1_1" (cut scene with the
// guide's line, then the briefing), the guide's greeting in the others; the guide's
// portrait frames and voice; and the timer entity whose start event the guide speaks at.
bool WriteLevelScript();
std::vector<worldfiles::Entity> DemoScriptEntities();
// Every sound and bitmap file name the program registers, as a tiny file of its kind,
// and the bitmaps that the game loads by name.
bool WriteRegisteredFiles();
// The second level's room: the box room whose side walls, floor and ceiling, and end
// walls carry the textures "Ripple", "Panorama" and "Marquee", with a_Entities, the entities that
// animate those textures and a swarm of planetoids about the lift.
// a_Blocks are its models as BoxRoomWith makes them (the lift first).
worldfiles::World DemoAnimatedRoom(const std::vector<worldfiles::Block>& a_Blocks,
                                   std::vector<worldfiles::Entity> a_Entities);
// The in-game menu's bar, slider and knob bitmaps with their alpha twins, and the bitmap
// scroller's default picture "Text_scl.bmp"; before the registered files.
bool WriteAnimationPictures();
// The HUD's icon file and strips, the communicator's layout and panel, the fade bitmaps
// and the pictures of the hero's effects; before the registered files, so that their
// art is not replaced by the registry's stand-ins.
bool WriteHudContent();
// The enemies' shots' frames and the rays' flare.
bool WriteShotPictures();
// The game's loading, retry and results screens: their files, pictures and texts.
bool WriteScreens();
// The menu's settings: "settings\menu.ini", "Settings\static.ini" and
// "Settings\PlayerDef.ini"; the run description is the game's "Settings\GAME.INI".
bool WriteMenuSettings();
// The menu's pictures in "MenuGfx\" and the key pictures in the archive "MenuRcs".
bool WriteMenuPictures();
// The voice samples and the music in "Sound\".
bool WriteMenuMedia();
// The leader, intro and outro movies that are missing, filmed by the game in the levels
// (the programs beside democontent) once the game's files are written: the filming
// started, one program per movie (0 for one not filmed, -1 for one whose filming could
// not start); with a_Film false none is filmed ...
std::vector<pid_t> StartMenuMovies(bool a_Film);
// ... and waited for; a movie still missing then shows a colour bar, said so when it
// should have been filmed. False when one could not be written.
bool FinishMenuMovies(const std::vector<pid_t>& a_Filming);
// The menu's help agent: its balloon database, help-context file, help-file stand-ins,
// picture, and the screens' context numbers.
bool WriteHelpAgent();
// The corona's glow and the standard explosion's fireball frames, before the registered
// files, and the bitmaps that effect entities and effects load by name.
bool WriteEffectBitmaps();
// The level's effect entities with their class definitions.
// The class definition of the corona entities, which planetoid swarms refer to as well.
worldfiles::Entity DemoCoronaTypedef();
std::vector<worldfiles::Entity> EffectEntities();
// A bitmap of the demo content's look for a file name ("_a" names are alpha bitmaps).
std::vector<unsigned char> DemoBitmap(const std::string& a_Name);
// The alpha twin of an effect's sprite, a picture loaded by name: clear at its rim, so that
// the sprite shows as a soft round shape and not as its square.
std::vector<unsigned char> DemoSpriteAlpha();

// The declarations and entities of the demo level's effect objects: the music "muziek"
// and a bullet hole.
std::vector<worldfiles::Entity> EffectObjectEntities();
// The music's mood tones, the five bullet-hole bitmaps, the beams' sounds and the actor
// files of the trip bomb, its detector and the default broken-actor piece.
bool WriteEffectObjectFiles();

// The demo level's save point and spout with their class definitions; the bitmaps and
// sounds of the save point, the spout, the teleporter and the fairy (where missing).
std::vector<worldfiles::Entity> DemoShowEntities();
bool WriteShowFiles();

// Writes bytes to a Windows-style name inside the game folder, creating its folders;
// false after printing the failure.
bool WriteGameFile(const std::string& a_Name, const std::vector<unsigned char>& a_Bytes);
bool WriteGameFile(const std::string& a_Name, const std::string& a_Text);
// The name resolves to an existing file of the game folder, in any letter case.
bool GameFileExists(const std::string& a_Name);
// Writes the file unless one of that name exists already, in any letter case.
bool WriteIfMissing(const std::string& a_Name, const std::function<std::vector<unsigned char>()>& a_Bytes);
// Sets one key of an INI file of the game folder, keeping the rest of the file; false
// after printing the failure.
bool WriteIniValue(const std::string& a_File, const std::string& a_Section, const std::string& a_Key,
                   const std::string& a_Value);
} // namespace democontent

#pragma once
// Writer of actor files for tests and content: a packed file system holding the "Header"
// record, the "Body" (itself packed: "Geometry" and the material bitmaps) and one motion
// per entry of "Motions". Every header field can be set, so that tests can also write
// files the engine must refuse.

#include "ActorLooks.h"
#include "MotionFiles.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace actorfiles
{
struct Actor
{
    std::string Tag = "ACTR";
    uint32_t Version = 0xF1;
    bool HasBody = true;
    std::optional<int32_t> MotionCount; // the header's count; the number of Motions when unset
    motionfiles::Body Body;
    std::map<int, std::string> Bitmaps; // engine bitmap files by material index
    std::vector<std::string> Motions;   // motion sub-files, named 0, 1, ... in this order
};

// A packed archive of files (names may run through the given folders, "Motions\\0") and
// empty folders, as bytes. Folders are made before files.
using ArchiveFiles = std::vector<std::pair<std::string, std::string>>;
std::string WriteArchive(const ArchiveFiles& a_Files, const std::vector<std::string>& a_Folders);

// The 16-byte "Header" record.
std::string WriteHeader(const Actor& a_Actor);
// The "Body" sub-file: "Geometry" and a "Bitmaps" folder with the given bitmaps.
std::string WriteBody(const motionfiles::Body& a_Body, const std::map<int, std::string>& a_Bitmaps);
// The files of an actor file, so that a test can drop or replace one before packing.
ArchiveFiles ActorEntries(const Actor& a_Actor);
// The whole actor file; the body is written only while HasBody is set.
std::string WriteActor(const Actor& a_Actor);

// Writes bytes into a new file beside a_Path and renames it over a_Path. False with a
// message in a_Error on failure.
bool SaveFile(const std::string& a_Path, const std::string& a_Bytes, std::string& a_Error);
} // namespace actorfiles

namespace actorfiles
{
// A small figure for tests, benchmarks and seeds: a chain of three bones ("Hips", "Chest"
// and "Head", one unit apart up the Y axis), each with a unit box and a skin quad, two
// materials, and the motions "Bend" (binary, paths by bone index) and "Nod" (text, one
// path found by bone name).
motionfiles::Body SampleBody();
motionfiles::Motion SampleBend();
motionfiles::Motion SampleNod();
Actor SampleActor();

// The hero's figure, boxes on a chain of bones standing along +Z with the bone "KDGC_BIP01 R HAND",
// and its motions "idle", "walkfw", "walkbw", "jump1", "jump2", "strafel", "strafer",
// "death", "hit", "shoot1", "fall1" and "re-spawn", each one second long.
motionfiles::Body HeroBody();
Actor HeroActor();
// An enemy's figure: the hero's chain of bones with one more bone, a_GunBone, in the
// right hand, one-second motions of the given names, and the look of a_Figure (the
// hero's when not given).
Actor EnemyActor(const std::string& a_GunBone, const std::vector<std::string>& a_Motions);
Actor EnemyActor(Figure a_Figure, const std::string& a_GunBone, const std::vector<std::string>& a_Motions);
// The same with several bones in the right hand, side by side in the order given.
Actor EnemyActorWithBones(const std::vector<std::string>& a_Bones, const std::vector<std::string>& a_Motions);
Actor EnemyActorWithBones(Figure a_Figure, const std::vector<std::string>& a_Bones,
                          const std::vector<std::string>& a_Motions);
} // namespace actorfiles

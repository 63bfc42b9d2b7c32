#pragma once
// Free helpers shared by the framework and the game: debug arrows and boxes drawn as user
// polygons, velocity clipping at collision planes, heading angles in the X-Z plane and
// clock directions, and small path and text helpers. Y is up; heading 0 points along +X
// and pi/2 along -Z.

#include "WexList.h"

#include "Engine/kyExtBox.h"
#include "Engine/kyRGBA.h"
#include "Engine/kyVec3d.h"
#include "Engine/kyXForm3d.h"

#include <cstddef>
#include <string>

struct kyCollision;
struct kyUserPoly;
struct kyWorld;

using CWexDebugPolyList = CWexList<kyUserPoly*>;

// Debug drawing. While a list is set, drawn polygons stay until their owner removes them
// (their handles are appended to the list); without one they last one rendered frame.
// Setting null is also the reset for tests. Returns the previous list.
CWexDebugPolyList* WexSetDebugPolyList(CWexDebugPolyList* a_List);
CWexDebugPolyList* WexGetDebugPolyList();

// Three quadrilaterals forming a three-sided beam of a_Width from a_Start to a_End,
// coloured from a_StartColour to a_EndColour (components 0 to 255).
void WexDrawDebugArrow(kyWorld* a_World, const kyVec3d& a_Start, const kyVec3d& a_End, kyRGBA a_StartColour,
                       kyRGBA a_EndColour, float a_Width, CWexDebugPolyList* a_List);
// Opaque colours, width 0.64, into the current debug polygon list.
void WexDrawDebugArrowRGB(kyWorld* a_World, const kyVec3d& a_Start, const kyVec3d& a_End, int a_StartR,
                          int a_StartG, int a_StartB, int a_EndR, int a_EndG, int a_EndB);

constexpr int WEX_BOX_FACE_CORNERS = 4;
// The corners of a_Box (relative to a_Pos) at its bottom and its top, in the order
// (min x, min z), (max x, min z), (max x, max z), (min x, max z).
void WexGetBoxCorners(const kyVec3d& a_Pos, const kyExtBox& a_Box, kyVec3d a_Bottom[WEX_BOX_FACE_CORNERS],
                      kyVec3d a_Top[WEX_BOX_FACE_CORNERS]);
// The twelve edges of a_Box at a_Pos as arrows of one colour.
void WexDrawDebugBox(kyWorld* a_World, const kyVec3d& a_Pos, const kyExtBox& a_Box, kyRGBA a_Colour,
                     float a_Width, CWexDebugPolyList* a_List);
// As WexDrawDebugArrowRGB, with each component truncated to a whole number.
void WexDrawDebugBoxRGB(kyWorld* a_World, const kyVec3d& a_Pos, const kyExtBox& a_Box, float a_R, float a_G,
                        float a_B);
// The twelve edges of a_Box at a_Pos as WexDrawDebugArrowRGB draws them, into the
// current debug polygon list; the camera transform is not used.
void WexDrawExtBox(kyWorld* a_World, const kyXForm3d& a_Camera, const kyVec3d& a_Pos, const kyExtBox& a_Box,
                   int a_R, int a_G, int a_B);

// Planes and velocities.
// Components strictly between -a_Limit and a_Limit become 0.
void WexZeroSmallComponents(kyVec3d& a_V, float a_Limit);
// a_Out = a_V - (a_V . a_Normal) a_Factor a_Normal, tiny components zeroed; returns
// a_V . a_Normal. Factor 1 removes the part along the normal, 2 mirrors it.
float WexClipVelocity(const kyVec3d& a_V, const kyVec3d& a_Normal, kyVec3d& a_Out, float a_Factor);
// Where the move from a_Start to a_End crosses the collision's plane, as a fraction of it
// (0 for a move parallel to the plane).
void WexPlaneCrossFraction(const kyCollision& a_Collision, const kyVec3d& a_Start, const kyVec3d& a_End,
                           float& a_Fraction);
// The impact point moved a_Distance along the plane normal.
void WexGetPlanePoint(const kyCollision& a_Collision, float a_Distance, kyVec3d& a_Out);
// a_Velocity's direction clipped at the collision's plane, at its speed times a_Scale;
// a_SpeedLost gets the part of the speed that went into the plane.
void WexClipVelocityToPlane(const kyCollision& a_Collision, const kyVec3d& a_Velocity, float a_Factor,
                            float a_Scale, kyVec3d& a_Out, float& a_SpeedLost);

// Heading angles (radians) and clock directions (hours, 3 o'clock along +X, 12 along -Z).
float WexGetAngleXZ(const kyVec3d& a_V);
float WexGetAngleXZBetween(const kyVec3d& a_From, const kyVec3d& a_To);
// The same angle in (-pi, pi].
float WexNormalizeAngle(float a_Angle);
void WexVectorFromAngleXZ(kyVec3d& a_Out, float a_Angle);
// a_V turned by a_Angle about Y, the way heading angles grow.
void WexRotateY(kyVec3d& a_Out, const kyVec3d& a_V, float a_Angle);
// A clock direction as a heading in [-pi, pi].
float WexClockToAngle(float a_Hours);
// A heading as a clock direction in [0, 12).
float WexAngleToClock(float a_Angle);

// Paths (backslash-separated) and texts.
constexpr size_t WEX_MAX_PATH = 260;
// a_Folder, a backslash unless it ends in one, and a_Name.
std::string WexJoinPath(const std::string& a_Folder, const std::string& a_Name);
std::string WexMakePath(const std::string& a_Drive, const std::string& a_Folder, const std::string& a_Name,
                        const std::string& a_Extension);
// Stores each part whose pointer is given. Paths must be shorter than WEX_MAX_PATH.
void WexSplitPath(const std::string& a_Path, std::string* a_Drive, std::string* a_Folder, std::string* a_Name,
                  std::string* a_Extension);
bool WexFileExists(const std::string& a_Path);
// True when a_Path exists, or when a_Path + a_Suffix does (then a_Path takes the suffix).
bool WexFindFile(std::string& a_Path, const std::string& a_Suffix);
// Skips spaces from a_Position and returns the word up to the next space or the end;
// a_Position ends at that space. A position past the end gives an empty word.
std::string WexReadWord(const std::string& a_Text, size_t& a_Position);
// True when every character is white space (also for the empty text).
bool WexIsBlank(const std::string& a_Text);
// True when the text holds a letter; false for null.
bool WexContainsLetter(const char* a_Text);

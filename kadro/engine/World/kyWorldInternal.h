#pragma once
// The steps of making and freeing a world that live in the world's other modules.

struct kyWorld;

// Adds a line for the world module to the engine error log and returns false.
bool kyWorld_LogError(int a_Line, const char* a_Text);

// Resets all model records and copies in the file's models.
void kyWorld_SetUpModels(kyWorld* a_World);
// The area connectivity table: every area connects to itself only.
bool kyWorld_CreateAreas(kyWorld* a_World);
void kyWorld_DestroyAreas(kyWorld* a_World);
// Connects or parts two areas both ways; an area stays connected to itself.
void kyWorld_ConnectAreas(kyWorld* a_World, int a_AreaA, int a_AreaB, bool a_Connected);
// The sky settings from the file's sky record.
void kyWorld_SetUpSky(kyWorld* a_World);
// Drops every actor entry.
void kyWorld_FreeActors(kyWorld* a_World);

#pragma once
// The game's entity factories: which entity class of a world file becomes which game
// object. The game registers them once, from its DoRegisterGOFactories.

class CZephGame;

// Adds the factory of every entity class the game supports, in the order of the table.
void KdRegisterGOFactories(CZephGame& a_Game);

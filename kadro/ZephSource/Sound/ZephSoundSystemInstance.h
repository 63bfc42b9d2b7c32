#pragma once
// The one sound system of the run, for those that reach it without the engine wrapper:
// the game as it makes a sub level current, objects that play a sound where no engine
// may have been made.

class CZephSoundSystem;

// The sound system while it exists, else null.
CZephSoundSystem* ZephFindSoundSystem();

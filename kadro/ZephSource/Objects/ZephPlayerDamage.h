#pragma once
// The players' damage: the death voice plays once until a hit that does not kill, over
// the whole run.

// Tests: the death voice may play again.
void ZephResetDeathVoiceForTests();

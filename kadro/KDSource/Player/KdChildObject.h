#pragma once
// Letting go of a child game object that its parent made: an object in a sub level is
// the sub level's to delete, so it is scheduled for removal; one in none is deleted.

class CZephGO;

// Nothing for null.
void KdReleaseChild(CZephGO* a_Child);

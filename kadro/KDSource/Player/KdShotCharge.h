#pragma once
// The charge of a held super shot is one for the whole run, not one per hero: a hero that
// takes over while fire is held goes on from the charge reached.

// Tests: no charge, and the next press starts timing anew.
void KdResetShotChargeForTests();

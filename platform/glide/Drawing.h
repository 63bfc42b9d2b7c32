#pragma once
// Where the Glide calls hand their drawing: drawn at once on the calling thread with
// one drawing thread, or recorded for the board's worker threads with more.

#include "glide/Glide.h"

namespace glide
{

struct ClearSetup;

constexpr int kMaxDrawThreads = 64;

// Threads the board draws with when its setting leaves it open: KADRO_DRAW_THREADS
// from the environment when it holds 1 to 64, else the cores less one, at least one.
int DefaultDrawThreads();
// Whether KADRO_DRAW_THREADS sets the default.
bool DrawThreadsFromEnvironment();

// Starts drawing with a_Threads threads (one: on the calling thread; 0: the default),
// drawing bands of rows about a_BandHeight high. The default threads without
// KADRO_DRAW_THREADS follow the machine's load: they draw on the cores that other
// processes leave, and on no fewer than half the threads, but on the calling thread
// alone while that drew faster in the last stretches of drawing; each stretch from one
// finish to the next starts on the calling thread, and wakes the workers only once it
// lasts. Workers that find nothing to draw poll for more before they sleep only while
// the cores other processes leave hold every drawing thread.
void StartDrawing(int a_Threads, int a_BandHeight);
// A display a_Rows high opens: its rows are shared out evenly. Nothing may be recorded.
void ShareDisplayRows(int a_Rows);
// Finishes what is recorded and stops the worker threads.
void StopDrawing();
int DrawThreads();
// The threads drawing now, which following the load may be fewer than DrawThreads; for
// the default threads, which start each stretch of drawing on the calling thread, the
// threads the stretch draws with once it lasts.
int DrawThreadsInUse();
// Whether what is submitted now is drawn on the calling thread at once.
bool DrawsOnCallingThread();
// Finishes what is recorded, then draws with a_Threads of the threads (1: on the
// calling thread alone) as following the load does, but from now on whatever the load;
// the others sleep.
void UseDrawThreads(int a_Threads);

void SubmitTriangle(const GrVertex& a_A, const GrVertex& a_B, const GrVertex& a_C);
void SubmitLine(const GrVertex& a_A, const GrVertex& a_B);
void SubmitClear(const ClearSetup& a_Setup);

// Returns once everything submitted is in the buffers; for whatever reads or replaces
// what the drawing uses.
void FinishDrawing();
// After decoded textures were dropped: frees them once no recorded command needs them.
void TexturesReplaced();

} // namespace glide

#include "glide/Drawing.h"

#include "glide/BoardState.h"
#include "glide/DrawQueue.h"
#include "glide/DrawStretch.h"
#include "glide/SpareCores.h"
#include "glide/ThreadPayoff.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <optional>
#include <thread>

namespace glide
{
namespace
{

// Stale decoded textures kept for recorded commands before the board waits for them.
constexpr size_t kStaleTextureLimit = 256;

// Made after the board state, so that at exit the workers stop before it goes.
std::unique_ptr<DrawQueue>& Queue()
{
    State();
    static std::unique_ptr<DrawQueue> queue;
    return queue;
}

// The cores that other work leaves, looked at while threads draw; the default threads
// follow them.
std::unique_ptr<SpareCores> MODULE_Load;
bool MODULE_FollowLoad = false;
// Whether the default threads draw faster than the calling thread alone, from the
// stretches of drawing timed between finishes.
ThreadPayoff MODULE_Payoff;

// The stretch of drawing since the last finish.
DrawStretch MODULE_Stretch;

// A primitive goes to the drawing; a stretch that lasts hands what follows to the workers.
template <typename Setup> void Extend(const Setup& a_Setup)
{
    if (MODULE_FollowLoad && MODULE_Stretch.Add(WorkOf(a_Setup)))
    {
        // Drawn directly so far: the queue is idle.
        Queue()->UseWorkers(MODULE_Stretch.Workers(), MODULE_Stretch.Polling());
    }
}

// Whether a_Draw happens on the calling thread now rather than on the workers.
bool DrawsNow()
{
    return Queue() == nullptr || Queue()->DrawsDirect();
}

// While the queue is idle, the drawing just finished: workers poll only where the
// cores that other work leaves hold every drawing thread. The default threads are as
// many as there are spare cores, the calling thread among them, and never fewer than
// half the workers: where other processes keep every core busy, each thread more still
// takes a larger part of the machine, while a worker that waits for its turn on a core
// holds back no more than the band it draws. But where they drew the last stretches
// slower than the calling thread alone, it draws alone; and each stretch starts alone.
void FollowLoad(DrawQueue& a_Queue)
{
    const std::optional<DrawStretch::Timing> timing = MODULE_Stretch.End();
    MODULE_Load->Look(1 + a_Queue.AwakeWorkers());
    if (!MODULE_FollowLoad)
    {
        a_Queue.UseWorkers(a_Queue.WorkersInUse(), MODULE_Load->Fits(1 + a_Queue.WorkersInUse()));
        return;
    }
    if (timing)
    {
        MODULE_Payoff.Add(timing->m_Threaded, timing->m_Seconds, timing->m_Work);
    }
    const int spare = static_cast<int>(MODULE_Load->Spare() + 0.5) - 1;
    const int workers = MODULE_Payoff.Threaded() ? std::max(spare, a_Queue.Workers() / 2) : 0;
    MODULE_Stretch = DrawStretch(workers, MODULE_Load->Fits(1 + workers));
    a_Queue.UseWorkers(0, MODULE_Stretch.Polling());
}

size_t StaleTextures(const BoardState& a_State)
{
    size_t count = 0;
    for (int tmu = 0; tmu < a_State.TmuCount(); ++tmu)
    {
        count += a_State.m_Tmus[tmu].m_Cache.StaleCount();
    }
    return count;
}

void ReleaseStaleTextures(BoardState& a_State)
{
    for (int tmu = 0; tmu < a_State.TmuCount(); ++tmu)
    {
        a_State.m_Tmus[tmu].m_Cache.ReleaseStale();
    }
}

// While a buffer is locked its owner reads and writes it directly: what is drawn
// meanwhile is finished at once. Stale textures are bounded too.
void AfterRecording(BoardState& a_State)
{
    const bool locked = std::any_of(std::begin(a_State.m_Locked), std::end(a_State.m_Locked),
                                    [](bool a_Locked) { return a_Locked; });
    if (locked || StaleTextures(a_State) > kStaleTextureLimit)
    {
        FinishDrawing();
    }
}

// Draws a set-up primitive now, or records it with the pipeline's settings.
template <typename Setup, typename Draw> void Submit(BoardState& a_State, Setup&& a_Setup, Draw a_Draw)
{
    ColorBufferWritten(a_State);
    Extend(a_Setup);
    Pipeline& pipeline = CurrentPipeline();
    pipeline.Update(a_State);
    pipeline.Prepare(a_Setup.m_Polygon);
    if (DrawsNow())
    {
        a_Draw(a_Setup, pipeline, RowShare{});
        ReleaseStaleTextures(a_State);
        return;
    }
    Queue()->Record(a_Setup, &pipeline);
    AfterRecording(a_State);
}

} // namespace

int DefaultDrawThreads()
{
    if (DrawThreadsFromEnvironment())
    {
        return std::atoi(std::getenv("KADRO_DRAW_THREADS"));
    }
    return std::max(1, static_cast<int>(std::thread::hardware_concurrency()) - 1);
}

bool DrawThreadsFromEnvironment()
{
    const char* setting = std::getenv("KADRO_DRAW_THREADS");
    const int threads = setting == nullptr ? 0 : std::atoi(setting);
    return threads >= 1 && threads <= kMaxDrawThreads;
}

void StartDrawing(int a_Threads, int a_BandHeight)
{
    StopDrawing();
    const int threads = std::min(a_Threads > 0 ? a_Threads : DefaultDrawThreads(), kMaxDrawThreads);
    if (threads > 1)
    {
        Queue() = std::make_unique<DrawQueue>(threads, std::max(1, a_BandHeight));
        MODULE_Load = std::make_unique<SpareCores>(static_cast<int>(std::thread::hardware_concurrency()));
        MODULE_FollowLoad = a_Threads == 0 && !DrawThreadsFromEnvironment();
        MODULE_Payoff = {};
        MODULE_Stretch = DrawStretch();
        FollowLoad(*Queue());
    }
}

void ShareDisplayRows(int a_Rows)
{
    if (Queue() != nullptr)
    {
        Queue()->SetDisplayRows(a_Rows);
    }
}

void StopDrawing()
{
    Queue().reset();
    MODULE_Load.reset();
    MODULE_FollowLoad = false;
    ReleaseStaleTextures(State());
}

int DrawThreads()
{
    return Queue() == nullptr ? 1 : Queue()->Workers();
}

int DrawThreadsInUse()
{
    if (Queue() == nullptr)
    {
        return 1;
    }
    return std::max(1, MODULE_FollowLoad ? MODULE_Stretch.Workers() : Queue()->WorkersInUse());
}

bool DrawsOnCallingThread()
{
    return DrawsNow();
}

void UseDrawThreads(int a_Threads)
{
    if (Queue() != nullptr)
    {
        Queue()->Drain();
        MODULE_FollowLoad = false;
        // One thread draws on the calling thread; more are workers, the caller waiting.
        const int workers = a_Threads <= 1 ? 0 : a_Threads;
        Queue()->UseWorkers(workers, MODULE_Load->Fits(1 + workers));
    }
}

void SubmitTriangle(const GrVertex& a_A, const GrVertex& a_B, const GrVertex& a_C)
{
    BoardState& state = State();
    TriangleSetup setup;
    if (SetUpTriangle(state, a_A, a_B, a_C, setup))
    {
        Submit(state, std::move(setup), &DrawTriangle);
    }
}

void SubmitLine(const GrVertex& a_A, const GrVertex& a_B)
{
    BoardState& state = State();
    LineSetup setup;
    if (SetUpLine(state, a_A, a_B, setup))
    {
        Submit(state, std::move(setup), &DrawLine);
    }
}

void SubmitClear(const ClearSetup& a_Setup)
{
    ColorBufferWritten(State());
    Extend(a_Setup);
    if (DrawsNow())
    {
        ClearRows(State(), a_Setup, RowShare{});
        return;
    }
    Queue()->Record(a_Setup, nullptr);
    AfterRecording(State());
}

void FinishDrawing()
{
    if (Queue() != nullptr)
    {
        Queue()->Drain();
        if (MODULE_Load != nullptr)
        {
            FollowLoad(*Queue());
        }
    }
    ReleaseStaleTextures(State());
}

void TexturesReplaced()
{
    if (Queue() == nullptr || Queue()->Idle())
    {
        ReleaseStaleTextures(State());
    }
    else if (StaleTextures(State()) > kStaleTextureLimit)
    {
        FinishDrawing();
    }
}

} // namespace glide

#pragma once
// The board's worker threads and the ring of commands they draw. The submitting thread
// records commands in order; the rows of the display are dealt out to shares, bands a
// few rows high, and every command is drawn for the rows of a share by one thread at a
// time, in order, so each pixel is written in submission order. Any thread with nothing
// else to do (a worker, or the submitter waiting for the drawing) takes the next free
// share that lags behind and draws it up to the last published command, a worker
// starting with the shares of its own part of the display: a worker that waits for a
// core, or wakes late, then holds back no more than the share it holds, while the
// others draw the rest of its part. Pipeline settings travel as snapshots that the
// commands name, one per build of the stage list; the textures bound to them travel in
// the commands. The queue owns its threads; the submitter owns the board state the
// commands read, and drains the queue before changing what they use.

#include "glide/DrawCommand.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <thread>
#include <vector>

namespace glide
{

class DrawQueue
{
public:
    // Starts a_Workers threads; the shares own bands of rows in turn, about a_BandHeight high.
    DrawQueue(int a_Workers, int a_BandHeight);
    // Draws what is recorded and stops the threads.
    ~DrawQueue();
    DrawQueue(const DrawQueue&) = delete;
    DrawQueue& operator=(const DrawQueue&) = delete;

    // Records a command drawn with a_Pipeline's settings and textures (null for a
    // command that draws no pixels through it), set up in its slot of the ring.
    template <typename Setup> void Record(const Setup& a_Setup, const Pipeline* a_Pipeline)
    {
        DrawCommand& command = NextSlot(a_Pipeline);
        command.m_Work = a_Setup;
        Commit(RowsOf(command));
    }
    // Returns once every recorded command is drawn.
    void Drain();
    bool Idle() const;
    // Deals out the rows of a display a_Rows high evenly, in shares of about a band each;
    // while idle.
    void SetDisplayRows(int a_Rows);
    // Draws with the first a_Workers workers only (0: none, the submitter draws each
    // command as it comes, see DrawsDirect); the others sleep. Workers that find nothing
    // to draw poll for a while before they sleep only with a_Polling, else sleep at once.
    // While idle.
    void UseWorkers(int a_Workers, bool a_Polling);
    // Whether commands are drawn by the submitter as they come rather than recorded.
    bool DrawsDirect() const { return m_Active.load(std::memory_order_relaxed) == 0; }

    int Workers() const { return m_WorkerCount; }
    int WorkersInUse() const { return m_Active.load(std::memory_order_relaxed); }
    // Workers not asleep nor about to sleep.
    int AwakeWorkers() const { return m_WorkerCount - m_Sleepers.load(std::memory_order_relaxed); }

private:
    static constexpr uint64_t kCommandSlots = 4096;
    static constexpr uint64_t kSettingsSlots = 256;
    // Commands recorded before they are published to the workers, waking those asleep:
    // more where workers sleep at once, so that each wake-up brings more to draw.
    static constexpr uint64_t kPublishBatch = 16;
    static constexpr uint64_t kSleepingPublishBatch = 128;
    // Sleeping workers that poll are woken in a tree: each wakes this many more, so that
    // the recording thread does not pay for waking them all. Workers that sleep at once
    // are woken one a publish: the one woken draws whatever it finds, and the next
    // publish wakes another while the work outlasts it; each wake-up takes a core and a
    // task switch from a machine that other work keeps busy.
    static constexpr int kWakeFanOut = 2;
    // Enough shares for the threads that are free to even out those that are slow; on
    // taller displays a share is about one band, so that the last shares of a frame are
    // short and a thread that stops while it holds one holds back little.
    static constexpr int kMinSharesPerWorker = 6;
    static constexpr int kMaxSharesPerWorker = 32;

    // A share's progress and whether a thread draws it, in one word: the commands drawn
    // for its rows, times two, plus one while a thread holds it. Only the holder
    // writes it; the last write of a draw lets the share go with its progress.
    struct alignas(64) ShareState
    {
        std::atomic<uint64_t> m_Word{0};
    };
    static constexpr uint64_t kHeld = 1;
    static uint64_t DoneOf(uint64_t a_Word) { return a_Word >> 1; }
    static uint64_t WordOf(uint64_t a_Done, bool a_Held) { return a_Done << 1 | (a_Held ? kHeld : 0); }

    // A drawing thread's copy of the pipeline, with the snapshot it holds.
    struct Drawer
    {
        Pipeline m_Pipeline;
        uint64_t m_Settings = 0;
    };

    // The slot of the next command, free, with the snapshot and the textures of
    // a_Pipeline; Commit records it with the rows it draws.
    DrawCommand& NextSlot(const Pipeline* a_Pipeline);
    void Commit(const RowRange& a_Rows);

    void Run(int a_Worker);
    // Takes the first free share that is drawn short of a_Until, and draws it up to
    // a_Until; true if it drew one. It looks at the a_HomeCount shares from a_Home
    // first, in turn, then at the others from the one before a_Home backwards: the
    // shares that the worker before draws last.
    bool DrawNext(int a_Home, int a_HomeCount, uint64_t a_Until, Drawer& a_Drawer);
    // Draws the commands from a_From before a_Until for the rows of a_Share, which the
    // caller holds, and lets it go.
    void DrawShare(int a_Share, uint64_t a_From, uint64_t a_Until, Drawer& a_Drawer);
    // Lets the share go, drawn from a_From up to a_To, waking the submitter if it waits
    // for a count in between: a submitter that sleeps for a count a draw passes is woken
    // as the draw ends.
    void LetGo(int a_Share, uint64_t a_From, uint64_t a_To);
    // Makes the recorded commands visible and wakes up to a_Wakes sleeping workers,
    // who wake the others in turn.
    void Publish(int a_Wakes);
    // Returns once the rows of every share are drawn for the first a_Count commands.
    void WaitFor(uint64_t a_Count);
    uint64_t SlowestDone() const;
    // Shares the rows to the workers in use.
    void DealRows();
    int SharesPerWorker() const { return m_SharesPerWorker.load(std::memory_order_relaxed); }
    int ShareCount() const { return m_Active.load(std::memory_order_relaxed) * SharesPerWorker(); }

    std::vector<DrawCommand> m_Commands;
    // The shares a command draws in: m_Count of them in turn from m_First.
    struct ShareRange
    {
        int32_t m_First = 0;
        int32_t m_Count = 0;

        // Whether the command draws in a_Share's rows.
        bool Meets(int a_Share, int a_Shares) const
        {
            const int offset = a_Share - m_First;
            return (offset < 0 ? offset + a_Shares : offset) < m_Count;
        }
    };
    ShareRange SharesOf(const RowRange& a_Rows) const;

    // Per command slot: a drawer skips what misses its share here.
    std::vector<ShareRange> m_Shares;
    std::vector<std::unique_ptr<Pipeline>> m_Settings;
    std::vector<uint64_t> m_SettingsFirstCommand; // Per slot: the first command that names it.
    uint64_t m_SettingsSerial = 0;
    uint64_t m_SnapshotBuild = 0; // The build the last snapshot holds.
    uint64_t m_Recorded = 0;
    uint64_t m_PublishBatch = kPublishBatch;
    int m_PublishWakes = kWakeFanOut; // Sleeping workers a publish wakes.
    uint64_t m_KnownDone = 0;         // Drawn for every share when last looked at.
    int m_WorkerCount = 0;
    int m_PreferredBandHeight = 1;
    int m_DisplayRows = 0;
    // Set while idle, read by the threads that draw the commands published after.
    std::atomic<int> m_Active{0}; // The workers in use, the first ones.
    std::atomic<bool> m_Polling{true};
    std::atomic<int> m_SharesPerWorker{kMinSharesPerWorker};
    std::atomic<int> m_BandHeight{1};

    // What the workers poll lies on lines of its own, away from what the submitter
    // writes at every command and from what it writes only to wait or wake.
    alignas(64) std::atomic<uint64_t> m_Published{0};
    std::atomic<bool> m_Stop{false};
    // Bumped to wake sleeping workers, and on stopping.
    alignas(64) std::atomic<uint32_t> m_Wake{0};
    std::atomic<int> m_Sleepers{0}; // Workers asleep or about to be.
    // The count the submitter waits for while it sleeps; 0 when it does not.
    alignas(64) std::atomic<uint64_t> m_WaitTarget{0};
    std::atomic<uint32_t> m_Reached{0}; // Bumped when a share reaches the target.
    alignas(64) std::unique_ptr<ShareState[]> m_States;
    std::unique_ptr<Drawer> m_SubmitterDrawer;
    std::vector<std::thread> m_Threads;
};

} // namespace glide

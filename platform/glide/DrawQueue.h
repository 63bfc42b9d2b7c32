#pragma once
// The board's worker threads and the ring of commands they draw. The submitting thread
// records commands in order; every worker runs every command for the rows it owns, so
// each pixel is written by one worker in submission order. Pipeline settings travel as
// snapshots that the commands name, one per build of the stage list; the textures bound
// to them travel in the commands. The queue owns its threads; the submitter owns the
// board state the commands read, and drains the queue before changing what they use.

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
    // Starts a_Workers threads, each owning bands of a_BandHeight rows in turn.
    DrawQueue(int a_Workers, int a_BandHeight);
    // Draws what is recorded and stops the threads.
    ~DrawQueue();
    DrawQueue(const DrawQueue&) = delete;
    DrawQueue& operator=(const DrawQueue&) = delete;

    // Records a command drawn with a_Pipeline's settings and textures (null for a
    // command that draws no pixels through it).
    void Record(DrawCommand&& a_Command, const Pipeline* a_Pipeline);
    // Returns once every recorded command is drawn.
    void Drain();
    bool Idle() const;

    int Workers() const { return m_WorkerCount; }

private:
    static constexpr uint64_t kCommandSlots = 4096;
    static constexpr uint64_t kSettingsSlots = 256;
    static constexpr uint64_t kPublishBatch = 16;

    struct alignas(64) Progress
    {
        std::atomic<uint64_t> m_Done{0}; // Commands drawn.
    };

    void Run(int a_Worker);
    // Makes the recorded commands visible and wakes up to a_Wakes sleeping workers,
    // who wake the others in turn: each owns rows that no other draws.
    void Publish(int a_Wakes);
    // Returns once every worker has drawn the first a_Count commands.
    void WaitFor(uint64_t a_Count);
    uint64_t SlowestDone() const;

    std::vector<DrawCommand> m_Commands;
    std::vector<std::unique_ptr<Pipeline>> m_Settings;
    std::vector<uint64_t> m_SettingsFirstCommand; // Per slot: the first command that names it.
    uint64_t m_SettingsSerial = 0;
    uint64_t m_SnapshotBuild = 0; // The build the last snapshot holds.
    uint64_t m_Recorded = 0;
    uint64_t m_KnownDone = 0; // Drawn by every worker when last looked at.
    int m_WorkerCount = 0;
    int m_BandHeight = 1;

    // What the workers poll lies on lines of its own, away from what the submitter
    // writes at every command and from what it writes only to wait or wake.
    alignas(64) std::atomic<uint64_t> m_Published{0};
    std::atomic<bool> m_Stop{false};
    // Bumped to wake sleeping workers, and on stopping.
    alignas(64) std::atomic<uint32_t> m_Wake{0};
    std::atomic<int> m_Sleepers{0}; // Workers asleep or about to be.
    // The count the submitter waits for; 0 when it does not.
    alignas(64) std::atomic<uint64_t> m_WaitTarget{0};
    std::atomic<uint32_t> m_Reached{0}; // Bumped when a worker reaches the target.
    alignas(64) std::unique_ptr<Progress[]> m_Progress;
    std::vector<std::thread> m_Threads;
};

} // namespace glide

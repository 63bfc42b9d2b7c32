#include "glide/DrawQueue.h"

#include "glide/Futex.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <iterator>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

namespace glide
{
namespace
{

// Polls before sleeping: the next commands usually follow within microseconds. Polling
// longer spares more wake-ups, which take from tens of microseconds to milliseconds on a
// busy virtual machine, but keeps the cores from other threads where cores are shared.
constexpr std::chrono::microseconds kPollingTime{30};
// A thread that waits for the workers wakes them all at once: each level of the tree
// of wake-ups costs a wake-up's latency.
constexpr int kWakeAll = INT32_MAX;

void Pause()
{
#if defined(__x86_64__) || defined(__i386__)
    _mm_pause();
#endif
}

// Polls for kPollingTime from the first Poll after a Restart. It reads the clock every
// few pauses: a pause lasts from a few to over a hundred cycles on different processors.
class Poller
{
public:
    // Pauses; false once the polling time is spent.
    bool Poll()
    {
        if (m_Polls++ % kPausesPerLook == 0)
        {
            const auto now = std::chrono::steady_clock::now();
            if (m_Polls == 1)
            {
                m_Start = now;
            }
            else if (now - m_Start >= kPollingTime)
            {
                return false;
            }
        }
        Pause();
        return true;
    }
    void Restart() { m_Polls = 0; }

private:
    static constexpr uint32_t kPausesPerLook = 32;
    uint32_t m_Polls = 0;
    std::chrono::steady_clock::time_point m_Start;
};

// Commands loaded ahead of the one drawn: a line another core wrote takes up to a few
// hundred nanoseconds to arrive, longer than a worker takes over a command that misses
// its rows.
constexpr uint64_t kCommandsAhead = 4;

// Starts loading a command's lines into the cache: to read them (kWrite 0) or to write
// them (1), which spares the writer waiting for the readers' copies to go.
template <int kWrite> void Prefetch(const DrawCommand& a_Command)
{
    const auto* bytes = reinterpret_cast<const char*>(&a_Command);
    for (size_t offset = 0; offset < sizeof(DrawCommand); offset += 64)
    {
        __builtin_prefetch(bytes + offset, kWrite);
    }
}

} // namespace

DrawQueue::DrawQueue(int a_Workers, int a_BandHeight)
    : m_Commands(kCommandSlots), m_Shares(kCommandSlots), m_SettingsFirstCommand(kSettingsSlots),
      m_WorkerCount(a_Workers), m_PreferredBandHeight(a_BandHeight), m_Active(a_Workers),
      m_BandHeight(a_BandHeight),
      m_States(std::make_unique<ShareState[]>(static_cast<size_t>(a_Workers * kMaxSharesPerWorker))),
      m_SubmitterDrawer(std::make_unique<Drawer>())
{
    for (uint64_t slot = 0; slot < kSettingsSlots; ++slot)
    {
        m_Settings.push_back(std::make_unique<Pipeline>());
    }
    for (int worker = 0; worker < a_Workers; ++worker)
    {
        m_Threads.emplace_back([this, worker] { Run(worker); });
    }
}

DrawQueue::~DrawQueue()
{
    Drain();
    m_Stop.store(true, std::memory_order_release);
    m_Wake.fetch_add(1, std::memory_order_release);
    FutexWake(m_Wake, kWakeAll);
    for (std::thread& thread : m_Threads)
    {
        thread.join();
    }
}

DrawCommand& DrawQueue::NextSlot(const Pipeline* a_Pipeline)
{
    if (m_Recorded >= kCommandSlots)
    {
        WaitFor(m_Recorded - kCommandSlots + 1);
    }
    if (a_Pipeline != nullptr && (a_Pipeline->BuildSerial() != m_SnapshotBuild || m_SettingsSerial == 0))
    {
        const uint64_t serial = m_SettingsSerial + 1;
        const uint64_t slot = serial % kSettingsSlots;
        if (serial >= kSettingsSlots)
        {
            // The slot's snapshot serves every command before the first of the next serial.
            WaitFor(m_SettingsFirstCommand[(serial - kSettingsSlots + 1) % kSettingsSlots]);
        }
        *m_Settings[slot] = *a_Pipeline;
        m_SettingsFirstCommand[slot] = m_Recorded;
        m_SettingsSerial = serial;
        m_SnapshotBuild = a_Pipeline->BuildSerial();
    }
    DrawCommand& command = m_Commands[m_Recorded % kCommandSlots];
    if (a_Pipeline != nullptr)
    {
        a_Pipeline->BoundTextures(command.m_Textures);
        command.m_Binding = a_Pipeline->BindingSerial();
    }
    else
    {
        std::fill(std::begin(command.m_Textures), std::end(command.m_Textures), nullptr);
        command.m_Binding = 0;
    }
    command.m_Settings = m_SettingsSerial;
    return command;
}

void DrawQueue::Commit(const RowRange& a_Rows)
{
    m_Shares[m_Recorded % kCommandSlots] = SharesOf(a_Rows);
    ++m_Recorded;
    Prefetch<1>(m_Commands[(m_Recorded + kCommandsAhead) % kCommandSlots]);
    if (m_Recorded - m_Published.load(std::memory_order_relaxed) >= m_PublishBatch)
    {
        Publish(m_PublishWakes);
    }
}

void DrawQueue::Drain()
{
    WaitFor(m_Recorded);
}

bool DrawQueue::Idle() const
{
    return SlowestDone() == m_Recorded;
}

void DrawQueue::SetDisplayRows(int a_Rows)
{
    m_DisplayRows = a_Rows;
    DealRows();
}

void DrawQueue::UseWorkers(int a_Workers, bool a_Polling)
{
    m_Polling.store(a_Polling, std::memory_order_relaxed);
    m_PublishBatch = a_Polling ? kPublishBatch : kSleepingPublishBatch;
    m_PublishWakes = a_Polling ? kWakeFanOut : 1;
    const int workers = std::clamp(a_Workers, 0, m_WorkerCount);
    if (workers != m_Active.load(std::memory_order_relaxed))
    {
        m_Active.store(workers, std::memory_order_relaxed);
        DealRows();
    }
}

void DrawQueue::DealRows()
{
    const int workers = std::max(1, m_Active.load(std::memory_order_relaxed));
    const int bandsPerWorker = m_DisplayRows / (m_PreferredBandHeight * workers);
    const int perWorker = std::clamp(bandsPerWorker, kMinSharesPerWorker, kMaxSharesPerWorker);
    // Every share, used before or not, starts level with what is recorded; idle, none
    // is held.
    for (int share = 0; share < m_WorkerCount * kMaxSharesPerWorker; ++share)
    {
        m_States[share].m_Word.store(WordOf(m_Recorded, false), std::memory_order_relaxed);
    }
    m_KnownDone = m_Recorded;
    m_SharesPerWorker.store(perWorker, std::memory_order_relaxed);
    m_BandHeight.store(BalancedBandHeight(m_DisplayRows, workers * perWorker, m_PreferredBandHeight),
                       std::memory_order_relaxed);
}

DrawQueue::ShareRange DrawQueue::SharesOf(const RowRange& a_Rows) const
{
    if (a_Rows.m_First >= a_Rows.m_End)
    {
        return {};
    }
    // The shares change only while the queue is idle.
    const int64_t height = m_BandHeight.load(std::memory_order_relaxed);
    const int64_t shares = ShareCount();
    const int64_t firstBand = a_Rows.m_First / height;
    const int64_t bands = (a_Rows.m_End - 1) / height + 1 - firstBand;
    return {static_cast<int32_t>(firstBand % shares), static_cast<int32_t>(std::min(bands, shares))};
}

void DrawQueue::Publish(int a_Wakes)
{
    // Sequentially consistent with a worker going to sleep: either it sees the new
    // count, or it is counted here and woken. A worker sleeps only after polling for a
    // while in vain: there are sleepers to wake only after a pause in the commands.
    m_Published.store(m_Recorded);
    if (m_Sleepers.load() > 0)
    {
        m_Wake.fetch_add(1, std::memory_order_release);
        FutexWake(m_Wake, a_Wakes);
    }
}

void DrawQueue::WaitFor(uint64_t a_Count)
{
    // Most waits are for commands long drawn: the last look at the workers, or a
    // fresh one, settles them without a wake-up.
    if (m_KnownDone >= a_Count || (m_KnownDone = SlowestDone()) >= a_Count)
    {
        return;
    }
    Publish(kWakeAll);
    const int shares = ShareCount();
    for (int share = 0; share < shares; ++share)
    {
        std::atomic<uint64_t>& word = m_States[share].m_Word;
        // Free shares are drawn here, from the last backwards, away from where the
        // workers start; the others are usually drawn soon, and a wake-up may take longer.
        for (Poller poller; DoneOf(word.load(std::memory_order_acquire)) < a_Count &&
                            (DrawNext(0, 0, a_Count, *m_SubmitterDrawer) || poller.Poll());)
        {
        }
        if (DoneOf(word.load(std::memory_order_acquire)) >= a_Count)
        {
            continue;
        }
        // Sequentially consistent with the drawing thread's progress: either it sees the
        // target when it reaches it and wakes this thread, or this thread sees it there.
        // The holder, or a thread after it, draws up to the target: a thread that lets a
        // share go short of the published commands looks again before it sleeps.
        m_WaitTarget.store(a_Count);
        for (uint32_t reached = m_Reached.load(); DoneOf(word.load()) < a_Count; reached = m_Reached.load())
        {
            FutexWait(m_Reached, reached);
        }
        m_WaitTarget.store(0);
    }
    m_KnownDone = a_Count;
}

uint64_t DrawQueue::SlowestDone() const
{
    uint64_t slowest = m_Recorded;
    const int shares = ShareCount();
    for (int share = 0; share < shares; ++share)
    {
        slowest = std::min(slowest, DoneOf(m_States[share].m_Word.load(std::memory_order_acquire)));
    }
    return slowest;
}

void DrawQueue::Run(int a_Worker)
{
    const auto drawer = std::make_unique<Drawer>();
    for (;;)
    {
        const uint32_t wake = m_Wake.load(std::memory_order_acquire);
        const uint64_t published = m_Published.load(std::memory_order_acquire);
        // Workers out of use hold no share: they are set while the queue is idle, and
        // a draw lets its share go with its last progress.
        const bool inUse = a_Worker < m_Active.load(std::memory_order_relaxed);
        if (inUse)
        {
            // The worker's own part of the display first, then whatever is left.
            const int perWorker = SharesPerWorker();
            while (DrawNext(a_Worker * perWorker, perWorker, published, *drawer))
            {
            }
        }
        if (m_Stop.load(std::memory_order_acquire))
        {
            return;
        }
        // What is left up to the published commands is held by threads that draw it up
        // to there, or let it go short and look again. Polling takes a core that other
        // work may be waiting for.
        if (inUse && m_Polling.load(std::memory_order_relaxed))
        {
            Poller poller;
            while (m_Published.load(std::memory_order_relaxed) == published && poller.Poll())
            {
            }
            if (m_Published.load(std::memory_order_relaxed) != published)
            {
                continue;
            }
        }
        m_Sleepers.fetch_add(1);
        if (m_Published.load() == published && !m_Stop.load())
        {
            FutexWait(m_Wake, wake);
        }
        // Woken by a bump while others sleep: passes the wake-up on where workers poll.
        if (m_Sleepers.fetch_sub(1) > 1 && m_Wake.load() != wake && m_Polling.load(std::memory_order_relaxed))
        {
            FutexWake(m_Wake, kWakeFanOut);
        }
    }
}

bool DrawQueue::DrawNext(int a_Home, int a_HomeCount, uint64_t a_Until, Drawer& a_Drawer)
{
    const int shares = ShareCount();
    for (int offset = 0; offset < shares; ++offset)
    {
        const int share = offset < a_HomeCount ? a_Home + offset
                                               : (a_Home - 1 - (offset - a_HomeCount) + 2 * shares) % shares;
        std::atomic<uint64_t>& word = m_States[share].m_Word;
        // Looks before it writes: idle threads look often.
        uint64_t seen = word.load(std::memory_order_relaxed);
        if ((seen & kHeld) == 0 && DoneOf(seen) < a_Until &&
            word.compare_exchange_strong(seen, seen | kHeld, std::memory_order_acquire))
        {
            DrawShare(share, DoneOf(seen), a_Until, a_Drawer);
            return true;
        }
    }
    return false;
}

void DrawQueue::DrawShare(int a_Share, uint64_t a_From, uint64_t a_Until, Drawer& a_Drawer)
{
    const int shares = ShareCount();
    const RowShare rows{a_Share, shares, m_BandHeight.load(std::memory_order_relaxed)};
    // The next commands that draw in the share's rows, loading while the one before is drawn.
    uint64_t ahead[kCommandsAhead];
    uint64_t first = 0;
    uint64_t count = 0;
    uint64_t looked = a_From;
    const auto lookAhead = [&]
    {
        for (; looked < a_Until && count < kCommandsAhead; ++looked)
        {
            if (m_Shares[looked % kCommandSlots].Meets(a_Share, shares))
            {
                Prefetch<0>(m_Commands[looked % kCommandSlots]);
                ahead[(first + count++) % kCommandsAhead] = looked;
            }
        }
    };
    for (lookAhead(); count > 0;)
    {
        const uint64_t next = ahead[first++ % kCommandsAhead];
        --count;
        const DrawCommand& command = m_Commands[next % kCommandSlots];
        if (command.m_Settings != a_Drawer.m_Settings)
        {
            a_Drawer.m_Settings = command.m_Settings;
            a_Drawer.m_Pipeline = *m_Settings[a_Drawer.m_Settings % kSettingsSlots];
        }
        Execute(command, a_Drawer.m_Pipeline, rows);
        lookAhead();
        // The progress shows while the share is held; the share goes with the progress of
        // the last command it draws, so that a queue seen idle has no share held.
        if (count > 0)
        {
            m_States[a_Share].m_Word.store(WordOf(next + 1, true), std::memory_order_release);
        }
    }
    LetGo(a_Share, a_From, a_Until);
}

void DrawQueue::LetGo(int a_Share, uint64_t a_From, uint64_t a_To)
{
    // Sequentially consistent with the submitter's wait too: a thread that lets a share
    // go short of the commands published before the wait then sees them, and looks again.
    m_States[a_Share].m_Word.store(WordOf(a_To, false));
    // Sequentially consistent with the submitter's wait: either this thread sees the
    // count it waits for, or the submitter sees the progress.
    std::atomic_thread_fence(std::memory_order_seq_cst);
    const uint64_t target = m_WaitTarget.load();
    if (a_From < target && target <= a_To)
    {
        m_Reached.fetch_add(1);
        FutexWake(m_Reached, 1);
    }
}

} // namespace glide

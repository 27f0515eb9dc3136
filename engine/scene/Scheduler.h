#pragma once

#include "engine/base/PoolAllocator.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

// Per-frame updates (by priority, lower first; ties in scheduling order) and keyed timed call-backs.
// Targets are opaque pointers, usually nodes; paused targets are skipped. A call-back may (un)schedule
// anything, itself included, and remove its node or an ancestor (which lives until the frame ends).
// What a target has scheduled is found through the target, so unscheduling and pausing one target cost
// what that target has, not what all targets have.
class Scheduler {
public:
    using UpdateFunction = std::function<void(float)>;

    Scheduler();
    ~Scheduler();

    void scheduleUpdate(void* target, int priority, bool paused, UpdateFunction update);
    void unscheduleUpdate(void* target);
    // interval 0 calls every frame; repeat UINT32_MAX repeats for ever, otherwise runs repeat+1 times.
    void schedule(UpdateFunction callback, void* target, const std::string& key, float interval, uint32_t repeat,
                  float delay, bool paused);
    void unschedule(const std::string& key, void* target);
    void unscheduleAllForTarget(void* target);
    void unscheduleAll();
    bool isScheduled(const std::string& key, const void* target) const;
    void pauseTarget(void* target);
    void resumeTarget(void* target);
    bool isTargetPaused(const void* target) const;

    void update(float dt);

private:
    struct UpdateEntry {
        void* target;
        int priority;
        uint64_t order;
        bool paused;
        bool removed;
        UpdateFunction function;
    };
    struct Timer {
        void* target;
        std::string key;
        float interval, delay;
        double elapsed;
        uint32_t repeat, timesRun;
        bool paused, removed, delayDone;
        UpdateFunction function;
    };
    // What one target has scheduled, and whether it is paused.
    struct Target {
        UpdateEntry* update = nullptr;
        std::vector<Timer*> timers;
        bool paused = false;
    };

    // Records come and go as nodes join and leave the tree: their entries from the small-object pool.
    using Targets = std::unordered_map<const void*, Target, std::hash<const void*>, std::equal_to<const void*>,
                                       PoolAllocator<std::pair<const void* const, Target>>>;

    Target& record(const void* target); // made if there is none
    void drop(Targets::iterator it);
    Target* find(const void* target);
    const Target* find(const void* target) const;
    void forget(const void* target); // once it has nothing scheduled and is not paused
    void removeUpdate(Target& t);
    void removeTimer(Target& t, size_t index);
    void purge();

    std::vector<std::unique_ptr<UpdateEntry>> m_updates; // by priority, then order, once sorted
    std::vector<std::unique_ptr<Timer>> m_timers;
    std::vector<std::unique_ptr<UpdateEntry>> m_pendingUpdates;
    std::vector<std::unique_ptr<Timer>> m_pendingTimers;
    std::vector<std::unique_ptr<UpdateEntry>> m_freeUpdates;
    std::vector<std::unique_ptr<Timer>> m_freeTimers;
    Targets m_targets;
    // Records let go, kept to be used again: pausing and resuming nodes as they leave and rejoin the
    // tree allocates nothing.
    std::vector<Targets::node_type> m_spareTargets;
    uint64_t m_nextOrder = 0;
    size_t m_removed = 0; // entries marked removed, still in the lists
    bool m_updating = false;
    bool m_unsorted = false;
};

} // namespace engine

#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {

// Per-frame updates (by priority, lower first; ties in scheduling order) and keyed timed call-backs.
// Targets are opaque pointers, usually nodes; paused targets are skipped. A call-back may (un)schedule
// anything, itself included, and remove its node or an ancestor (which lives until the frame ends).
class Scheduler {
public:
    using UpdateFunction = std::function<void(float)>;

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
    void markPaused(void* target, bool paused);
    void purge();

    std::vector<UpdateEntry> m_updates;
    std::vector<Timer> m_timers;
    std::vector<UpdateEntry> m_pendingUpdates;
    std::vector<Timer> m_pendingTimers;
    std::vector<void*> m_pausedTargets;
    uint64_t m_nextOrder = 0;
    bool m_updating = false;
    bool m_dirty = false;
};

} // namespace engine

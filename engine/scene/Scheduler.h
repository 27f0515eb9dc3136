#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Node;

// Per-frame updates (by priority, lower first; ties in scheduling order) and keyed timed call-backs of
// nodes; paused nodes are skipped. A call-back may (un)schedule anything, itself included, and remove its
// node or an ancestor (which lives until the frame ends). A node points at its own record of what it has
// scheduled, so unscheduling and pausing one node cost what that node has, not what all nodes have.
class Scheduler {
public:
    using UpdateFunction = std::function<void(float)>;
    struct Target;

    Scheduler();
    ~Scheduler();

    void scheduleUpdate(Node* target, int priority, bool paused, UpdateFunction update);
    void unscheduleUpdate(Node* target);
    // interval 0 calls every frame; repeat UINT32_MAX repeats for ever, otherwise runs repeat+1 times.
    void schedule(UpdateFunction callback, Node* target, const std::string& key, float interval, uint32_t repeat,
                  float delay, bool paused);
    void unschedule(const std::string& key, Node* target);
    void unscheduleAllForTarget(Node* target);
    void unscheduleAll();
    bool isScheduled(const std::string& key, const Node* target) const;
    void pauseTarget(Node* target);
    void resumeTarget(Node* target);
    bool isTargetPaused(const Node* target) const;

    void update(float dt);

private:
    struct UpdateEntry {
        Node* target;
        int priority;
        uint64_t order;
        bool paused;
        bool removed;
        UpdateFunction function;
    };
    struct Timer {
        Node* target;
        std::string key;
        float interval, delay;
        double elapsed;
        uint32_t repeat, timesRun;
        bool paused, removed, delayDone;
        UpdateFunction function;
    };

    Target& record(Node* target); // made if there is none
    void drop(Target* t);
    static Target* find(const Node* target);
    void forget(Node* target); // once it has nothing scheduled and is not paused
    void removeUpdate(Target& t);
    void removeTimer(Target& t, size_t index);
    void purge();

    std::vector<std::unique_ptr<UpdateEntry>> m_updates; // by priority, then order, once sorted
    std::vector<std::unique_ptr<Timer>> m_timers;
    std::vector<std::unique_ptr<UpdateEntry>> m_pendingUpdates;
    std::vector<std::unique_ptr<Timer>> m_pendingTimers;
    std::vector<std::unique_ptr<UpdateEntry>> m_freeUpdates;
    std::vector<std::unique_ptr<Timer>> m_freeTimers;
    Target* m_targets = nullptr; // every record, linked through them
    uint64_t m_nextOrder = 0;
    size_t m_removed = 0; // entries marked removed, still in the lists
    bool m_updating = false;
    bool m_unsorted = false;
};

} // namespace engine

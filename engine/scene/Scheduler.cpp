#include "engine/scene/Scheduler.h"

#include "engine/base/Timing.h"

#include <algorithm>

namespace engine {

// Entries added while update() runs are parked and join the lists afterwards. A removed entry is marked
// and leaves its list in bulk: at the end of update(), or once as many are marked as remain.

namespace {

template <typename Entry>
std::unique_ptr<Entry> takeFrom(std::vector<std::unique_ptr<Entry>>& free)
{
    if (free.empty())
        return std::make_unique<Entry>();
    std::unique_ptr<Entry> entry = std::move(free.back());
    free.pop_back();
    return entry;
}

// Records kept for use again: enough for the nodes of a screen coming and going; a scene of thousands
// let go frees the rest.
constexpr size_t kSpareTargets = 1024;
// Room the free lists of updates and timers start with.
constexpr size_t kFreeEntries = 64;

// Keeps the entries not removed, in order; the removed ones go to the free list.
template <typename Entry>
void sweep(std::vector<std::unique_ptr<Entry>>& list, std::vector<std::unique_ptr<Entry>>& free)
{
    size_t kept = 0;
    for (std::unique_ptr<Entry>& entry : list) {
        if (entry->removed) {
            entry->function = nullptr;
            free.push_back(std::move(entry));
        } else {
            list[kept++] = std::move(entry);
        }
    }
    list.resize(kept);
}

} // namespace

Scheduler::Scheduler()
{
    // The lists records and entries go back to, with room from the start.
    m_spareTargets.reserve(kSpareTargets);
    m_freeUpdates.reserve(kFreeEntries);
    m_freeTimers.reserve(kFreeEntries);
}
Scheduler::~Scheduler() = default;

Scheduler::Target* Scheduler::find(const void* target)
{
    const auto it = m_targets.find(target);
    return it == m_targets.end() ? nullptr : &it->second;
}

const Scheduler::Target* Scheduler::find(const void* target) const
{
    const auto it = m_targets.find(target);
    return it == m_targets.end() ? nullptr : &it->second;
}

Scheduler::Target& Scheduler::record(const void* target)
{
    const auto it = m_targets.find(target);
    if (it != m_targets.end())
        return it->second;
    if (m_spareTargets.empty())
        return m_targets[target];
    auto node = std::move(m_spareTargets.back());
    m_spareTargets.pop_back();
    node.key() = target;
    node.mapped().update = nullptr;
    node.mapped().timers.clear();
    node.mapped().paused = false;
    return m_targets.insert(std::move(node)).position->second;
}

void Scheduler::drop(Targets::iterator it)
{
    if (m_spareTargets.size() < kSpareTargets)
        m_spareTargets.push_back(m_targets.extract(it));
    else
        m_targets.erase(it);
}

void Scheduler::forget(const void* target)
{
    const auto it = m_targets.find(target);
    if (it != m_targets.end() && !it->second.update && it->second.timers.empty() && !it->second.paused)
        drop(it);
}

void Scheduler::removeUpdate(Target& t)
{
    t.update->removed = true;
    // A call-back running now is let go after update() is done with it.
    if (!m_updating)
        t.update->function = nullptr;
    t.update = nullptr;
    ++m_removed;
}

void Scheduler::removeTimer(Target& t, size_t index)
{
    Timer* timer = t.timers[index];
    timer->removed = true;
    if (!m_updating)
        timer->function = nullptr;
    t.timers.erase(t.timers.begin() + std::ptrdiff_t(index));
    ++m_removed;
}

void Scheduler::scheduleUpdate(void* target, int priority, bool paused, UpdateFunction update)
{
    unscheduleUpdate(target);
    Target& t = record(target);
    std::unique_ptr<UpdateEntry> entry = takeFrom(m_freeUpdates);
    *entry = UpdateEntry{target, priority, m_nextOrder++, paused || t.paused, false, std::move(update)};
    t.update = entry.get();
    if (m_updating) {
        m_pendingUpdates.push_back(std::move(entry));
    } else {
        m_updates.push_back(std::move(entry));
        m_unsorted = true;
    }
}

void Scheduler::unscheduleUpdate(void* target)
{
    Target* t = find(target);
    if (!t || !t->update)
        return;
    removeUpdate(*t);
    forget(target);
    if (!m_updating && 2 * m_removed > m_updates.size() + m_timers.size())
        purge();
}

void Scheduler::schedule(UpdateFunction callback, void* target, const std::string& key, float interval,
                         uint32_t repeat, float delay, bool paused)
{
    unschedule(key, target);
    Target& t = record(target);
    std::unique_ptr<Timer> timer = takeFrom(m_freeTimers);
    *timer = Timer{target, key, interval, delay, 0, repeat, 0, paused || t.paused, false, delay <= 0,
                   std::move(callback)};
    t.timers.push_back(timer.get());
    (m_updating ? m_pendingTimers : m_timers).push_back(std::move(timer));
}

void Scheduler::unschedule(const std::string& key, void* target)
{
    Target* t = find(target);
    if (!t)
        return;
    for (size_t i = 0; i < t->timers.size(); ++i)
        if (t->timers[i]->key == key) {
            removeTimer(*t, i);
            break;
        }
    forget(target);
    if (!m_updating && 2 * m_removed > m_updates.size() + m_timers.size())
        purge();
}

void Scheduler::unscheduleAllForTarget(void* target)
{
    Target* t = find(target);
    if (!t)
        return;
    if (t->update)
        removeUpdate(*t);
    while (!t->timers.empty())
        removeTimer(*t, t->timers.size() - 1);
    drop(m_targets.find(target));
    if (!m_updating && 2 * m_removed > m_updates.size() + m_timers.size())
        purge();
}

void Scheduler::unscheduleAll()
{
    for (auto& [target, t] : m_targets) {
        if (t.update)
            removeUpdate(t);
        while (!t.timers.empty())
            removeTimer(t, t.timers.size() - 1);
    }
    m_targets.clear();
    if (!m_updating)
        purge();
}

bool Scheduler::isScheduled(const std::string& key, const void* target) const
{
    const Target* t = find(target);
    return t && std::any_of(t->timers.begin(), t->timers.end(), [&](const Timer* timer) { return timer->key == key; });
}

void Scheduler::pauseTarget(void* target)
{
    Target& t = record(target);
    t.paused = true;
    if (t.update)
        t.update->paused = true;
    for (Timer* timer : t.timers)
        timer->paused = true;
}

void Scheduler::resumeTarget(void* target)
{
    Target* t = find(target);
    if (!t)
        return;
    t->paused = false;
    if (t->update)
        t->update->paused = false;
    for (Timer* timer : t->timers)
        timer->paused = false;
    forget(target);
}

bool Scheduler::isTargetPaused(const void* target) const
{
    const Target* t = find(target);
    return t && t->paused;
}

void Scheduler::update(float dt)
{
    if (m_unsorted) {
        std::stable_sort(m_updates.begin(), m_updates.end(),
                         [](const std::unique_ptr<UpdateEntry>& a, const std::unique_ptr<UpdateEntry>& b) {
                             return a->priority != b->priority ? a->priority < b->priority : a->order < b->order;
                         });
        m_unsorted = false;
    }
    m_updating = true;
    // Index loops: the lists do not grow while updating (additions are parked), and entries stay put.
    for (size_t i = 0; i < m_updates.size(); ++i) {
        UpdateEntry& e = *m_updates[i];
        if (!e.paused && !e.removed)
            e.function(dt);
    }
    for (size_t i = 0; i < m_timers.size(); ++i) {
        Timer& t = *m_timers[i];
        if (t.paused || t.removed)
            continue;
        t.elapsed += dt;
        if (!t.delayDone) {
            if (!hasReached(t.elapsed, t.delay))
                continue;
            t.elapsed -= t.delay;
            t.delayDone = true;
            t.function(t.delay);
        } else if (hasReached(t.elapsed, t.interval)) {
            const float fired = float(t.elapsed);
            t.elapsed = t.interval > 0 ? t.elapsed - t.interval : 0;
            t.function(t.interval > 0 ? t.interval : fired);
        } else {
            continue;
        }
        // Its own call-back may have removed it.
        if (!t.removed && t.repeat != UINT32_MAX && t.timesRun++ >= t.repeat) {
            Target& owner = record(t.target);
            removeTimer(owner, size_t(std::find(owner.timers.begin(), owner.timers.end(), &t) - owner.timers.begin()));
            forget(t.target);
        }
    }
    m_updating = false;

    if (!m_pendingUpdates.empty()) {
        for (std::unique_ptr<UpdateEntry>& e : m_pendingUpdates)
            m_updates.push_back(std::move(e));
        m_pendingUpdates.clear();
        m_unsorted = true;
    }
    for (std::unique_ptr<Timer>& t : m_pendingTimers)
        m_timers.push_back(std::move(t));
    m_pendingTimers.clear();
    purge();
}

void Scheduler::purge()
{
    if (m_removed == 0)
        return;
    sweep(m_updates, m_freeUpdates);
    sweep(m_pendingUpdates, m_freeUpdates);
    sweep(m_timers, m_freeTimers);
    sweep(m_pendingTimers, m_freeTimers);
    m_removed = 0;
}

} // namespace engine

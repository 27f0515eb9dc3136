#include "engine/scene/Scheduler.h"

#include "engine/base/Timing.h"

#include <algorithm>

namespace engine {

// Entries added or removed while update() runs are parked and applied afterwards.

void Scheduler::scheduleUpdate(void* target, int priority, bool paused, UpdateFunction update)
{
    unscheduleUpdate(target);
    UpdateEntry entry{target, priority, m_nextOrder++, paused || isTargetPaused(target), false, std::move(update)};
    (m_updating ? m_pendingUpdates : m_updates).push_back(std::move(entry));
    if (!m_updating)
        std::stable_sort(m_updates.begin(), m_updates.end(),
                         [](const UpdateEntry& a, const UpdateEntry& b) { return a.priority < b.priority; });
}

void Scheduler::unscheduleUpdate(void* target)
{
    for (auto* list : {&m_updates, &m_pendingUpdates})
        for (UpdateEntry& e : *list)
            if (e.target == target && !e.removed) {
                e.removed = true;
                m_dirty = true;
            }
    if (!m_updating)
        purge();
}

void Scheduler::schedule(UpdateFunction callback, void* target, const std::string& key, float interval,
                         uint32_t repeat, float delay, bool paused)
{
    unschedule(key, target);
    Timer timer{target, key, interval, delay, 0, repeat, 0, paused || isTargetPaused(target), false, delay <= 0,
                std::move(callback)};
    (m_updating ? m_pendingTimers : m_timers).push_back(std::move(timer));
}

void Scheduler::unschedule(const std::string& key, void* target)
{
    for (auto* list : {&m_timers, &m_pendingTimers})
        for (Timer& t : *list)
            if (t.target == target && t.key == key && !t.removed) {
                t.removed = true;
                m_dirty = true;
            }
    if (!m_updating)
        purge();
}

void Scheduler::unscheduleAllForTarget(void* target)
{
    unscheduleUpdate(target);
    for (auto* list : {&m_timers, &m_pendingTimers})
        for (Timer& t : *list)
            if (t.target == target && !t.removed) {
                t.removed = true;
                m_dirty = true;
            }
    m_pausedTargets.erase(std::remove(m_pausedTargets.begin(), m_pausedTargets.end(), target), m_pausedTargets.end());
    if (!m_updating)
        purge();
}

void Scheduler::unscheduleAll()
{
    for (UpdateEntry& e : m_updates)
        e.removed = true;
    for (UpdateEntry& e : m_pendingUpdates)
        e.removed = true;
    for (Timer& t : m_timers)
        t.removed = true;
    for (Timer& t : m_pendingTimers)
        t.removed = true;
    m_pausedTargets.clear();
    m_dirty = true;
    if (!m_updating)
        purge();
}

bool Scheduler::isScheduled(const std::string& key, const void* target) const
{
    for (const auto* list : {&m_timers, &m_pendingTimers})
        for (const Timer& t : *list)
            if (t.target == target && t.key == key && !t.removed)
                return true;
    return false;
}

void Scheduler::pauseTarget(void* target)
{
    if (!isTargetPaused(target))
        m_pausedTargets.push_back(target);
    markPaused(target, true);
}

void Scheduler::resumeTarget(void* target)
{
    m_pausedTargets.erase(std::remove(m_pausedTargets.begin(), m_pausedTargets.end(), target), m_pausedTargets.end());
    markPaused(target, false);
}

void Scheduler::markPaused(void* target, bool paused)
{
    for (auto* list : {&m_updates, &m_pendingUpdates})
        for (UpdateEntry& e : *list)
            if (e.target == target)
                e.paused = paused;
    for (auto* list : {&m_timers, &m_pendingTimers})
        for (Timer& t : *list)
            if (t.target == target)
                t.paused = paused;
}

bool Scheduler::isTargetPaused(const void* target) const
{
    return std::find(m_pausedTargets.begin(), m_pausedTargets.end(), target) != m_pausedTargets.end();
}

void Scheduler::update(float dt)
{
    m_updating = true;
    // Index loops: the lists do not grow while updating (additions are parked).
    for (size_t i = 0; i < m_updates.size(); ++i) {
        UpdateEntry& e = m_updates[i];
        if (!e.paused && !e.removed)
            e.function(dt);
    }
    for (size_t i = 0; i < m_timers.size(); ++i) {
        Timer& t = m_timers[i];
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
        // m_timers[i] may have been marked removed by its own call-back; re-read through the index.
        Timer& after = m_timers[i];
        if (!after.removed && after.repeat != UINT32_MAX && after.timesRun++ >= after.repeat) {
            after.removed = true;
            m_dirty = true;
        }
    }
    m_updating = false;

    if (!m_pendingUpdates.empty()) {
        for (UpdateEntry& e : m_pendingUpdates)
            m_updates.push_back(std::move(e));
        m_pendingUpdates.clear();
        std::stable_sort(m_updates.begin(), m_updates.end(),
                         [](const UpdateEntry& a, const UpdateEntry& b) { return a.priority < b.priority; });
    }
    if (!m_pendingTimers.empty()) {
        for (Timer& t : m_pendingTimers)
            m_timers.push_back(std::move(t));
        m_pendingTimers.clear();
    }
    purge();
}

void Scheduler::purge()
{
    if (!m_dirty)
        return;
    m_updates.erase(std::remove_if(m_updates.begin(), m_updates.end(), [](const UpdateEntry& e) { return e.removed; }),
                    m_updates.end());
    m_pendingUpdates.erase(std::remove_if(m_pendingUpdates.begin(), m_pendingUpdates.end(),
                                          [](const UpdateEntry& e) { return e.removed; }),
                           m_pendingUpdates.end());
    m_timers.erase(std::remove_if(m_timers.begin(), m_timers.end(), [](const Timer& t) { return t.removed; }),
                   m_timers.end());
    m_pendingTimers.erase(
        std::remove_if(m_pendingTimers.begin(), m_pendingTimers.end(), [](const Timer& t) { return t.removed; }),
        m_pendingTimers.end());
    m_dirty = false;
}

} // namespace engine

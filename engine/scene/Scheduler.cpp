/*
 * Calls per-frame updates in priority order, then keyed timers, once per update(). The lists own
 * the entries, while a Target record per node points into them and hangs from the node itself, so
 * lookup needs no search. Scheduling replaces what the node had under the same role or key.
 * Removal takes the entry off the record at once and leaves it marked in its list until purge()
 * recycles it.
 */
#include "engine/scene/Scheduler.h"

#include "engine/base/IntrusiveList.h"
#include "engine/base/PoolAllocator.h"
#include "engine/base/PoolObject.h"
#include "engine/base/Timing.h"
#include "engine/scene/Node.h"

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
    // A reused entry still holds its old values, including the removed mark, so the caller must
    // overwrite it whole.
    std::unique_ptr<Entry> entry = std::move(free.back());
    free.pop_back();
    return entry;
}

// Room the free lists of updates and timers start with.
constexpr size_t kFreeEntries = 64;

// Keeps the entries not removed, in order; the removed ones go to the free list.
template <typename Entry>
void sweep(std::vector<std::unique_ptr<Entry>>& list, std::vector<std::unique_ptr<Entry>>& free)
{
    size_t kept = 0;
    for (std::unique_ptr<Entry>& entry : list) {
        if (entry->removed) {
            // Frees what the call-back captured now, rather than when the entry is next reused.
            entry->function = nullptr;
            free.push_back(std::move(entry));
        } else {
            list[kept++] = std::move(entry);
        }
    }
    // Drops just the emptied pointers at the tail; survivors have moved forward in their old
    // order.
    list.resize(kept);
}

} // namespace

// What one node has scheduled, and whether it is paused; from the small-object pool, since records come
// and go as nodes leave and rejoin the tree.
struct Scheduler::Target : PoolObject {
    Node* node = nullptr;
    // Not owned, like the timers below. Both are detached as soon as an entry is marked removed,
    // so a record does not point at a recycled entry.
    UpdateEntry* update = nullptr;
    std::vector<Timer*, PoolAllocator<Timer*>> timers;
    // Kept here so that whatever is scheduled later starts paused too.
    bool paused = false;
    Target* previous = nullptr; // among every record, for unscheduleAll
    Target* next = nullptr;
};

Scheduler::Scheduler()
{
    // The lists entries go back to, with room from the start.
    m_freeUpdates.reserve(kFreeEntries);
    m_freeTimers.reserve(kFreeEntries);
}

// Records only: the entries go with their lists.
Scheduler::~Scheduler()
{
    // drop() writes to the node, so a node must not be destroyed while it still has a record.
    while (m_targets)
        drop(m_targets);
}

Scheduler::Target* Scheduler::find(const Node* target)
{
    // A null node simply has no record, so removing or querying for it does nothing.
    return target ? target->m_schedulerTarget : nullptr;
}

Scheduler::Target& Scheduler::record(Node* target)
{
    if (Target* t = target->m_schedulerTarget)
        return *t;
    auto* t = new Target();
    t->node = target;
    linkFirst(m_targets, t);
    target->m_schedulerTarget = t;
    return *t;
}

void Scheduler::drop(Target* t)
{
    // Entries are not marked here: callers remove them first, except the destructor, whose lists
    // are about to go.
    t->node->m_schedulerTarget = nullptr;
    unlink(m_targets, t);
    delete t;
}

void Scheduler::forget(Node* target)
{
    Target* t = find(target);
    // A paused node keeps its record even with nothing scheduled, or the pause would be lost. The
    // record may be gone after this call, so callers must not use it again.
    if (t && !t->update && t->timers.empty() && !t->paused)
        drop(t);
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

void Scheduler::scheduleUpdate(Node* target, int priority, bool paused, UpdateFunction update)
{
    // Must come before record(), since it may delete the node's record.
    unscheduleUpdate(target);
    Target& t = record(target);
    std::unique_ptr<UpdateEntry> entry = takeFrom(m_freeUpdates);
    *entry = UpdateEntry{target, priority, m_nextOrder++, paused || t.paused, false, std::move(update)};
    // Entries live on the heap, so this address holds when the owning pointer moves between lists.
    t.update = entry.get();
    if (m_updating) {
        m_pendingUpdates.push_back(std::move(entry));
    } else {
        m_updates.push_back(std::move(entry));
        m_unsorted = true;
    }
}

void Scheduler::unscheduleUpdate(Node* target)
{
    Target* t = find(target);
    if (!t || !t->update)
        return;
    removeUpdate(*t);
    forget(target);
    // Sweeping once more than half are marked keeps the cost in proportion to the removals: of 10
    // entries, the sixth removal triggers it. It waits during update(), whose loops index these
    // lists.
    if (!m_updating && 2 * m_removed > m_updates.size() + m_timers.size())
        purge();
}

void Scheduler::schedule(UpdateFunction callback, Node* target, const std::string& key, float interval,
                         uint32_t repeat, float delay, bool paused)
{
    // Keeps keys unique within a node, so unschedule() can stop at its first match. It comes
    // before record() because it may delete the record.
    unschedule(key, target);
    Target& t = record(target);
    std::unique_ptr<Timer> timer = takeFrom(m_freeTimers);
    *timer = Timer{target, key, interval, delay, 0, repeat, 0, paused || t.paused, false, delay <= 0,
                   std::move(callback)};
    t.timers.push_back(timer.get());
    (m_updating ? m_pendingTimers : m_timers).push_back(std::move(timer));
}

void Scheduler::unschedule(const std::string& key, Node* target)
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

void Scheduler::unscheduleAllForTarget(Node* target)
{
    Target* t = find(target);
    if (!t)
        return;
    if (t->update)
        removeUpdate(*t);
    // Taken from the back, so no erase has to shift the others.
    while (!t->timers.empty())
        removeTimer(*t, t->timers.size() - 1);
    // Unlike forget(), this drops a paused record too, so the node's pause is forgotten.
    drop(t);
    if (!m_updating && 2 * m_removed > m_updates.size() + m_timers.size())
        purge();
}

void Scheduler::unscheduleAll()
{
    // drop() unlinks the head, which moves the loop to the next record.
    while (Target* t = m_targets) {
        if (t->update)
            removeUpdate(*t);
        while (!t->timers.empty())
            removeTimer(*t, t->timers.size() - 1);
        drop(t);
    }
    if (!m_updating)
        purge();
}

bool Scheduler::isScheduled(const std::string& key, const Node* target) const
{
    const Target* t = find(target);
    return t && std::any_of(t->timers.begin(), t->timers.end(), [&](const Timer* timer) { return timer->key == key; });
}

void Scheduler::pauseTarget(Node* target)
{
    // Creates a record if there is none, so that the pause covers later additions.
    Target& t = record(target);
    t.paused = true;
    if (t.update)
        t.update->paused = true;
    for (Timer* timer : t.timers)
        timer->paused = true;
}

void Scheduler::resumeTarget(Node* target)
{
    Target* t = find(target);
    if (!t)
        return;
    t->paused = false;
    if (t->update)
        t->update->paused = false;
    for (Timer* timer : t->timers)
        timer->paused = false;
    // The record may have existed only to hold the pause.
    forget(target);
}

bool Scheduler::isTargetPaused(const Node* target) const
{
    const Target* t = find(target);
    return t && t->paused;
}

void Scheduler::update(float dt)
{
    if (m_unsorted) {
        std::stable_sort(m_updates.begin(), m_updates.end(),
                         [](const std::unique_ptr<UpdateEntry>& a, const std::unique_ptr<UpdateEntry>& b) {
                             // Lower priority first, ties in scheduling order.
                             return a->priority != b->priority ? a->priority < b->priority : a->order < b->order;
                         });
        m_unsorted = false;
    }
    m_updating = true;
    // Index loops: the lists do not grow while updating (additions are parked), and entries stay put.
    for (size_t i = 0; i < m_updates.size(); ++i) {
        UpdateEntry& e = *m_updates[i];
        // Tested when its turn comes, so an update that pauses or removes a later one takes effect
        // in the same frame.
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
            // The excess counts towards the first interval. With delay 1, interval 0.5 and frames
            // of 0.6, the second frame fires at 1.2 and carries 0.2 over.
            t.elapsed -= t.delay;
            t.delayDone = true;
            t.function(t.delay);
        } else if (hasReached(t.elapsed, t.interval)) {
            const float fired = float(t.elapsed);
            // At most one call per frame; the rest stays for later frames. An interval of 0.1 and
            // a frame of 0.25 fire once and leave 0.15.
            t.elapsed = t.interval > 0 ? t.elapsed - t.interval : 0;
            // With interval 0 the call-back gets the time gathered since its last call, including
            // any excess over the delay.
            t.function(t.interval > 0 ? t.interval : fired);
        } else {
            continue;
        }
        // Its own call-back may have removed it.
        if (!t.removed && t.repeat != UINT32_MAX && t.timesRun++ >= t.repeat) {
            // The entry is not marked removed, so the record exists and still lists it. A repeat
            // of 2 ends here after three calls, the one after the delay included, and a repeat of
            // 0 after one.
            Target& owner = record(t.target);
            removeTimer(owner, size_t(std::find(owner.timers.begin(), owner.timers.end(), &t) - owner.timers.begin()));
            forget(t.target);
        }
    }
    m_updating = false;

    if (!m_pendingUpdates.empty()) {
        // Parked entries may already be marked removed; they join as well and purge() takes them
        // out below.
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
    // Frames without removals skip walking the lists.
    if (m_removed == 0)
        return;
    sweep(m_updates, m_freeUpdates);
    sweep(m_pendingUpdates, m_freeUpdates);
    sweep(m_timers, m_freeTimers);
    sweep(m_pendingTimers, m_freeTimers);
    m_removed = 0;
}

} // namespace engine

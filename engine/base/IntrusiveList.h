#pragma once

namespace engine {

// Doubly linked lists threaded through their items' own `previous` and `next` pointers: an item is
// added at the front and taken out from anywhere at once, with nothing allocated.
template <typename T>
void linkFirst(T*& head, T* item)
{
    item->previous = nullptr;
    item->next = head;
    if (head)
        head->previous = item;
    head = item;
}

template <typename T>
void unlink(T*& head, T* item)
{
    if (item->previous)
        item->previous->next = item->next;
    else
        head = item->next;
    if (item->next)
        item->next->previous = item->previous;
}

} // namespace engine

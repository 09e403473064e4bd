// platform/foundation/queue.cpp
#include "platform/foundation/queue.h"

#include <chrono>

TMQueue::~TMQueue() { ClearAll(); }

void TMQueue::Put(int queue, TMQueueMessage message) {
    {
        std::lock_guard lock(mutex_);
        entries_.push_back(Entry{queue, std::move(message)});
    }
    arrived_.notify_all();
}

void TMQueue::Put(int queue, int kind, const QString& text, std::any data) {
    Put(queue, TMQueueMessage{kind, text, std::move(data)});
}

bool TMQueue::GetAny(TMQueueMessage& message) {
    int queue;
    return GetAny(message, queue);
}

bool TMQueue::GetAny(TMQueueMessage& message, int& queue) {
    std::lock_guard lock(mutex_);
    if (entries_.empty())
        return false;
    queue = entries_.front().queue;
    message = std::move(entries_.front().message);
    entries_.pop_front();
    return true;
}

bool TMQueue::Get(int queue, TMQueueMessage& message) {
    std::lock_guard lock(mutex_);
    for (auto it = entries_.begin(); it != entries_.end(); ++it) {
        if (it->queue == queue) {
            message = std::move(it->message);
            entries_.erase(it);
            return true;
        }
    }
    return false;
}

bool TMQueue::WaitForAny(TMQueueMessage& message, int timeoutMs) {
    std::unique_lock lock(mutex_);
    auto ready = [this] { return !entries_.empty(); };
    if (timeoutMs < 0)
        arrived_.wait(lock, ready);
    else if (!arrived_.wait_for(lock, std::chrono::milliseconds(timeoutMs), ready))
        return false;
    message = std::move(entries_.front().message);
    entries_.pop_front();
    return true;
}

void TMQueue::Drop(std::deque<Entry>& dropped) {
    // Outside the lock: the handler may put or take messages itself.
    for (Entry& e : dropped)
        if (OnDeleteData)
            OnDeleteData(e.message);
}

void TMQueue::Clear(int queue) {
    std::deque<Entry> dropped;
    {
        std::lock_guard lock(mutex_);
        std::deque<Entry> kept;
        for (Entry& e : entries_)
            (e.queue == queue ? dropped : kept).push_back(std::move(e));
        entries_.swap(kept);
    }
    Drop(dropped);
}

void TMQueue::ClearAll() {
    std::deque<Entry> dropped;
    {
        std::lock_guard lock(mutex_);
        dropped.swap(entries_);
    }
    Drop(dropped);
}

int TMQueue::GetCount() const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(entries_.size());
}

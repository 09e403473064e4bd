// platform/foundation/queue.h
#pragma once

#include <QString>

#include <any>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>

// One message: a kind chosen by the two sides, a text and any data.
struct TMQueueMessage {
    int Kind = 0;
    QString Text;
    std::any Data;
};

// Messages from one writing thread to one reading thread (any thread may put, any may take). The queue holds
// what is put and frees nothing of what the data may point to: a message that is dropped without being taken
// (Clear, destruction) is handed to OnDeleteData, so the side that made it can free what it refers to.
// Messages carry a queue number so that several streams can share one queue; GetAny takes the oldest message
// of any number.
class TMQueue {
public:
    TMQueue() = default;
    ~TMQueue();
    TMQueue(const TMQueue&) = delete;
    TMQueue& operator=(const TMQueue&) = delete;

    // Called (in the thread that clears or destroys the queue) for each dropped message.
    std::function<void(TMQueueMessage& message)> OnDeleteData;

    void Put(int queue, TMQueueMessage message);
    void Put(int queue, int kind, const QString& text, std::any data = {});

    // Takes the oldest message of any queue number; false at once when there is none.
    bool GetAny(TMQueueMessage& message);
    bool GetAny(TMQueueMessage& message, int& queue);
    // Takes the oldest message of the given queue number; false when there is none.
    bool Get(int queue, TMQueueMessage& message);
    // Like GetAny, but waits up to timeoutMs (< 0: without limit) for a message to come.
    bool WaitForAny(TMQueueMessage& message, int timeoutMs);

    // Drops the messages of one queue number, or of all with ClearAll.
    void Clear(int queue);
    void ClearAll();

    int GetCount() const;
    bool GetIsEmpty() const { return GetCount() == 0; }

private:
    struct Entry {
        int queue;
        TMQueueMessage message;
    };
    void Drop(std::deque<Entry>& dropped);

    mutable std::mutex mutex_;
    std::condition_variable arrived_;
    std::deque<Entry> entries_;
};

// library/lists/list_clock.cpp
#include "library/lists/list_clock.h"

#include <chrono>
#include <mutex>

namespace {

std::mutex& clockMutex() {
    static std::mutex mutex;
    return mutex;
}

std::function<std::int64_t()>& clockFunction() {
    static std::function<std::int64_t()> function;
    return function;
}

}  // namespace

std::int64_t TORXZegarWykazow::Teraz() {
    std::function<std::int64_t()> function;
    {
        std::lock_guard lock(clockMutex());
        function = clockFunction();
    }
    if (function) return function();
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void TORXZegarWykazow::UstawZegar(std::function<std::int64_t()> zegar) {
    std::lock_guard lock(clockMutex());
    clockFunction() = std::move(zegar);
}

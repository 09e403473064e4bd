// library/lists/list_clock.h
#pragma once

#include <cstdint>
#include <functional>

// The clock of the background lists' time rules (taking pages at most once a second, 200 ms of post-filtering
// per tick, a printout's 30 s wait): milliseconds of a monotonic clock. Tests set their own so that no test waits
// for real seconds; an empty function puts back the steady clock. Set it before any list runs.
class TORXZegarWykazow {
public:
    static std::int64_t Teraz();
    static void UstawZegar(std::function<std::int64_t()> zegar);
};

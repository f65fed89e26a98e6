#pragma once
// The one place the game reads the wall clock (the daily free lottery and
// the reward box). Tests and tools replace it to stand on any date.

#include <ctime>
#include <functional>

namespace gameclock {

// Seconds since 1970.
std::time_t now();
// Replaces the clock; an empty function restores the system clock.
void setClock(std::function<std::time_t()> clock);

struct LocalDate {
    int month;  // 1..12
    int day;    // 1..31
};
// The local calendar date of a time.
LocalDate localDate(std::time_t t);

}  // namespace gameclock

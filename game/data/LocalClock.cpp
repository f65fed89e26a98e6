/*
 * Keeps the replaceable clock in a function-local static, which is built on first use, so setClock
 * works even during static initialisation.
 */
#include "game/data/LocalClock.h"

namespace gameclock {
namespace {
std::function<std::time_t()>& clockFunction() {
    static std::function<std::time_t()> clock;
    return clock;
}
}  // namespace

std::time_t now() {
    auto& clock = clockFunction();
    return clock ? clock() : std::time(nullptr);
}

void setClock(std::function<std::time_t()> clock) { clockFunction() = std::move(clock); }

LocalDate localDate(std::time_t t) {
    std::tm parts{};
    localtime_r(&t, &parts);
    // tm_mon counts from 0, hence the added 1.
    return {parts.tm_mon + 1, parts.tm_mday};
}

}  // namespace gameclock

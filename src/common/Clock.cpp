/*
 * A function-local static holds the replaceable time source; now() uses it when set, and the
 * system clock otherwise.
 */
#include "common/Clock.h"

namespace {
std::function<QDateTime()>& source()
{
    static std::function<QDateTime()> s;
    return s;
}
} // namespace

QDateTime Clock::now()
{
    const auto& s = source();
    return s ? s() : QDateTime::currentDateTime();
}

void Clock::set(std::function<QDateTime()> s) { source() = std::move(s); }

void Clock::reset() { source() = nullptr; }

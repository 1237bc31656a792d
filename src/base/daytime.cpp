/*
 * Reads the wall clock and the sleep-counting clock, and does the arithmetic on Moments. That
 * arithmetic widens both fields to one count of nanoseconds, clamps the result and splits it back
 * into seconds and nanos. Moment::of reads both clocks and passes them to one shared Anchor under
 * a mutex, since a conversion may replace the stored pair of readings.
 */
#include "base/daytime.hpp"

#include <time.h>

#include <limits>

namespace quenlo::daytime {

namespace {

constexpr std::uint64_t billion = 1'000'000'000;

// 128-bit nanoseconds make the saturating arithmetic plain.
__extension__ typedef unsigned __int128 Wide;

// The largest Moment comes to about 2^94 nanoseconds, so adding any 64-bit count still fits in 128
// bits.
Wide wide_of(Moment m) {
    return Wide(m.secs) * billion + m.nanos;
}

Moment moment_of(Wide nanos) {
    const Wide top = wide_of(Moment::max());
    if (nanos > top)
        nanos = top;
    // The clamp keeps the quotient within 64 bits, so neither cast loses anything.
    return Moment{static_cast<std::uint64_t>(nanos / billion),
                  static_cast<std::uint32_t>(nanos % billion)};
}

}  // namespace

std::uint64_t now_secs() {
    const auto since = std::chrono::system_clock::now().time_since_epoch();
    const auto secs = std::chrono::duration_cast<std::chrono::seconds>(since).count();
    return secs < 0 ? 0 : static_cast<std::uint64_t>(secs);
}

std::optional<std::tm> local_time(std::uint64_t unix_secs) {
    if (unix_secs > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
        return std::nullopt;
    const auto signed_secs = static_cast<std::int64_t>(unix_secs);
    // Matters where time_t is narrower than 64 bits; the check above has already made the signed
    // cast exact.
    if (signed_secs > std::numeric_limits<time_t>::max())
        return std::nullopt;
    const time_t when = static_cast<time_t>(signed_secs);
    std::tm local{};
    if (::localtime_r(&when, &local) == nullptr)
        return std::nullopt;
    return local;
}

std::optional<Date> date_of(std::uint64_t unix_secs) {
    const auto local = local_time(unix_secs);
    if (!local)
        return std::nullopt;
    // std::tm counts years from 1900 and months from 0: tm_year 123 with tm_mon 10 becomes 2023
    // and 11.
    return Date{local->tm_year + 1900, local->tm_mon + 1, local->tm_mday};
}

Moment Moment::now_raw() {
    struct timespec now {};
    if (::clock_gettime(CLOCK_BOOTTIME, &now) != 0)
        return Moment{};
    if (now.tv_sec < 0)
        now.tv_sec = 0;
    const Wide nanos = Wide(static_cast<std::uint64_t>(now.tv_sec)) * billion +
                       static_cast<std::uint64_t>(now.tv_nsec < 0 ? 0 : now.tv_nsec);
    return moment_of(nanos);
}

std::chrono::nanoseconds Moment::saturating_duration_since(Moment earlier) const {
    const Wide self = wide_of(*this);
    const Wide before = wide_of(earlier);
    if (before >= self)
        return std::chrono::nanoseconds(0);
    const Wide gap = self - before;
    const auto top = static_cast<Wide>(std::numeric_limits<std::chrono::nanoseconds::rep>::max());
    return std::chrono::nanoseconds(
        static_cast<std::chrono::nanoseconds::rep>(gap > top ? top : gap));
}

Moment Moment::plus(std::chrono::nanoseconds by) const {
    const Wide self = wide_of(*this);
    const auto count = by.count();
    if (count >= 0)
        return moment_of(self + static_cast<Wide>(count));
    // The magnitude of a negative count, without overflowing on the smallest one.
    const Wide back = static_cast<Wide>(-(count + 1)) + 1;
    return back >= self ? Moment{} : moment_of(self - back);
}

Moment Anchor::convert(Instant instant, Instant now_plain, Moment now_raw) {
    using std::chrono::nanoseconds;
    if (!plain_) {
        plain_ = now_plain;
        raw_ = now_raw;
    } else {
        // Moment::of reads the clocks before it takes the lock, so these readings can be older
        // than the stored pair; both differences then count as zero and the pair stays.
        const nanoseconds raw_moved = now_raw.saturating_duration_since(raw_);
        const nanoseconds plain_moved = std::max(nanoseconds(0), now_plain - *plain_);
        // If the raw clock moved 10 s and the plain one 4 s, the 6 s gap renews the pair. Smaller
        // gaps keep it, so an instant goes on converting to the same Moment.
        if (raw_moved - plain_moved >= std::chrono::milliseconds(50)) {
            plain_ = now_plain;
            raw_ = now_raw;
        }
    }
    // An instant before the stored one gives a negative distance, which plus takes as a step back,
    // stopping at zero.
    return raw_.plus(std::chrono::duration_cast<nanoseconds>(instant - *plain_));
}

Moment Moment::of(Instant instant) {
    static std::mutex lock;
    static Anchor ANCHOR;
    const Instant now_plain = std::chrono::steady_clock::now();
    const Moment now = now_raw();
    std::lock_guard guard(lock);
    return ANCHOR.convert(instant, now_plain, now);
}

}  // namespace quenlo::daytime

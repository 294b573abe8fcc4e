/*
 * Reads numbers from the settings store and repairs those that are out of range or badly written.
 * Each reader first lets valid and never-written values through; otherwise it picks a replacement,
 * logs it, writes it back and returns it. LogRepair precedes the write so that the copy of the
 * save still holds the old value.
 */
#include "core/StoredRange.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <system_error>

#include <fmt/format.h>

#include "platform/Log.h"
#include "platform/SettingsStore.h"

namespace Velmora::Core::StoredRead {

namespace {

template <class T>
void LogRepair(Platform::SettingsStore& store, const std::string& key, const std::string& stored,
               const StoredRange<T>& range, T repaired) {
    const auto copy = store.KeepCopyBeforeRepair();
    if (copy) {
        Platform::Log::Get()->warn("stored values: kept a copy of the save as {} before repairing it",
                                   copy->string());
    }
    Platform::Log::Get()->warn("stored value {}: {} is not a number from {} to {}; using {}", Shortened(key),
                               stored, range.min, range.max, repaired);
}

// The nearest valid value of a finite number, or the fallback of one that is not.
template <class T>
T Nearest(double value, const StoredRange<T>& range) {
    // This check comes first because NaN fails both comparisons below and would reach the cast,
    // which is undefined for an integer T.
    if (!std::isfinite(value)) {
        return range.fallback;
    }
    if (value <= static_cast<double>(range.min)) {
        return range.min;
    }
    if (value >= static_cast<double>(range.max)) {
        return range.max;
    }
    return static_cast<T>(value);
}

// Reads a number the way a person would write it: an optional sign, digits, a fraction or an
// exponent; NaN and infinities are not numbers here.
std::optional<double> ParseNumber(const std::string& text) {
    const char* begin = text.data();
    const char* end = begin + text.size();
    // std::from_chars accepts a leading minus but no plus, so the plus is skipped by hand: "+5" is
    // parsed from the 5.
    if (begin != end && *begin == '+') {
        ++begin;
    }
    double value = 0.0;
    const auto [stop, error] = std::from_chars(begin, end, value);
    // The whole text must be used up: "12abc" stops at the "a" and is refused. Text spelling an
    // infinity passes here and gets the fallback in Nearest.
    if (begin == end || stop != end || (error != std::errc() && error != std::errc::result_out_of_range) ||
        std::isnan(value)) {
        return std::nullopt;
    }
    // Digits beyond what a double holds still spell a finite number, past every limit.
    if (error == std::errc::result_out_of_range) {
        const double huge = std::numeric_limits<double>::max();
        return *begin == '-' ? -huge : huge;
    }
    return value;
}

}  // namespace

std::string Shortened(const std::string& text, std::size_t limit) {
    if (text.size() <= limit) {
        return "\"" + text + "\"";
    }
    return fmt::format("\"{}…\" ({} bytes)", text.substr(0, limit), text.size());
}

std::int32_t Int(Platform::SettingsStore& store, const std::string& key,
                 const StoredRange<std::int32_t>& range) {
    const std::int32_t stored = store.GetInt(key, 0);
    // A missing key passes with 0 even if the range starts at 1, so callers must be ready for a
    // result below range.min.
    if (!store.HasKey(key) || (stored >= range.min && stored <= range.max)) {
        return stored;
    }
    const std::int32_t repaired = stored < range.min ? range.min : range.max;
    LogRepair(store, key, std::to_string(stored), range, repaired);
    store.SetInt(key, repaired);
    return repaired;
}

std::int32_t Id(Platform::SettingsStore& store, const std::string& key,
                const StoredRange<std::int32_t>& range) {
    // Widened to 64 bits before the 1 is added: a stored 2147483647 becomes 2147483648 and is
    // clamped instead of overflowing.
    const std::int64_t id = static_cast<std::int64_t>(store.GetInt(key, 0)) + 1;
    if (!store.HasKey(key) || (id >= range.min && id <= range.max)) {
        return static_cast<std::int32_t>(id);
    }
    const std::int32_t repaired = id < range.min ? range.min : range.max;
    LogRepair(store, key, fmt::format("{} (stored {})", id, id - 1), range, repaired);
    // The slot holds the ID minus 1: with a range of 1 to 100, a stored 250 is ID 251, is repaired
    // to 100 and written as 99.
    store.SetInt(key, repaired - 1);
    return repaired;
}

float Float(Platform::SettingsStore& store, const std::string& key, const StoredRange<float>& range) {
    const float stored = store.GetFloat(key, 0.0f);
    // NaN fails both comparisons, so it goes on to the repair and becomes the fallback.
    if (!store.HasKey(key) || (stored >= range.min && stored <= range.max)) {
        return stored;
    }
    const float repaired = Nearest(static_cast<double>(stored), range);
    LogRepair(store, key, fmt::format("{}", stored), range, repaired);
    store.SetFloat(key, repaired);
    return repaired;
}

std::int64_t TextNumber(Platform::SettingsStore& store, const std::string& key,
                        const StoredRange<std::int64_t>& range) {
    const std::string text = store.GetString(key, "");
    if (text.empty()) {
        return 0;
    }
    std::int64_t value = 0;
    const auto [stop, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Plain decimal text is accepted as an integer, without passing through double, which would
    // turn 9007199254740993 into 9007199254740992.
    if (error == std::errc() && stop == text.data() + text.size() && value >= range.min &&
        value <= range.max) {
        return value;
    }
    const std::optional<double> number = ParseNumber(text);
    const std::int64_t repaired = number ? Nearest(*number, range) : range.fallback;
    LogRepair(store, key, Shortened(text), range, repaired);
    store.SetString(key, std::to_string(repaired));
    return repaired;
}

}  // namespace Velmora::Core::StoredRead

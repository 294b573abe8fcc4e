/*
 * Works out how long the player was away by comparing a local moment kept as text in the settings
 * store with the current clock, and runs a steady play tick beside it. Reading goes from the
 * stored text through a strict parser to a time point, and writing goes back through one
 * formatter, so both must agree on the 19-character layout. StartIe waits, marks the controller as
 * started and lets Back report the absence, while UpdateIe only raises ticks. Nothing here renews
 * the saved moment after a report; the caller does that through RewriteDate.
 */
#include "economy/OfflineController.h"

#include <array>
#include <cstdio>
#include <ctime>
#include <optional>
#include <stdexcept>

#include <spdlog/spdlog.h>

#include "platform/SettingsStore.h"
#include "platform/World.h"

namespace Velmora::Engine {

namespace {

using namespace std::chrono;

constexpr float backThresholdSeconds = 60.0f;
constexpr float tickSeconds = 1.0f;

// "dd.MM.yyyy HH:mm:ss", digits and separators fixed, so no locale can change the text.
std::string FormatMoment(LocalDateTime moment) {
    // Flooring to midnight splits the moment into a date and a time of day. Fractions of a second
    // are dropped, so 10:15:30.9 is stored as 10:15:30 and later reads as up to one second more
    // time away.
    const local_days day = floor<days>(moment);
    const year_month_day date{day};
    const hh_mm_ss<seconds> time{floor<seconds>(moment - day)};
    std::array<char, 32> text{};
    std::snprintf(text.data(), text.size(), "%02u.%02u.%04d %02ld:%02ld:%02ld",
                  static_cast<unsigned>(date.day()), static_cast<unsigned>(date.month()),
                  static_cast<int>(date.year()), static_cast<long>(time.hours().count()),
                  static_cast<long>(time.minutes().count()), static_cast<long>(time.seconds().count()));
    return text.data();
}

// Reads `count` digits at `at`; -1 when any of them is not a digit.
int Digits(const std::string& text, std::size_t at, std::size_t count) {
    // The indexing is unchecked, so the text must already be known to reach at + count;
    // ParseMoment makes sure of it by testing the length first.
    int value = 0;
    for (std::size_t i = at; i < at + count; ++i) {
        if (text[i] < '0' || text[i] > '9') {
            return -1;
        }
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

bool HasSeparators(const std::string& text) {
    return text[2] == '.' && text[5] == '.' && text[10] == ' ' && text[13] == ':' && text[16] == ':';
}

std::optional<LocalDateTime> ParseMoment(const std::string& text) {
    // The length test has to come first: HasSeparators reads up to index 16 and would run past a
    // shorter text.
    if (text.size() != 19 || !HasSeparators(text)) {
        return std::nullopt;
    }
    const int dayNumber = Digits(text, 0, 2);
    const int monthNumber = Digits(text, 3, 2);
    const int yearNumber = Digits(text, 6, 4);
    const int hour = Digits(text, 11, 2);
    const int minute = Digits(text, 14, 2);
    const int second = Digits(text, 17, 2);
    // A day or month of 0, or a day the month lacks, still passes here and is caught by date.ok():
    // "31.02.2024" has valid digits but is no calendar date.
    if (dayNumber < 0 || monthNumber < 0 || yearNumber < 1 || hour < 0 || hour > 23 || minute < 0 ||
        minute > 59 || second < 0 || second > 59) {
        return std::nullopt;
    }
    const year_month_day date{year{yearNumber}, month{static_cast<unsigned>(monthNumber)},
                              day{static_cast<unsigned>(dayNumber)}};
    if (!date.ok()) {
        return std::nullopt;
    }
    return LocalDateTime{local_days{date} + hours{hour} + minutes{minute} + seconds{second}};
}

}  // namespace

LocalDateTime LocalNow() {
    const auto now = system_clock::now();
    const std::time_t wholeSeconds = system_clock::to_time_t(floor<seconds>(now));
    std::tm local{};
    localtime_r(&wholeSeconds, &local);
    const year_month_day date{year{local.tm_year + 1900}, month{static_cast<unsigned>(local.tm_mon + 1)},
                              day{static_cast<unsigned>(local.tm_mday)}};
    // The C calendar fields stop at whole seconds, so the part below a second is taken from the
    // same clock reading and added back.
    const auto fraction = floor<microseconds>(now) - floor<seconds>(now);
    return LocalDateTime{local_days{date} + hours{local.tm_hour} + minutes{local.tm_min} +
                         seconds{local.tm_sec} + fraction};
}

Platform::SettingsStore& OfflineController::Settings() const {
    Platform::SettingsStore* settings = GetWorld().Settings();
    if (settings == nullptr) {
        throw std::logic_error("OfflineController: the world has no settings store attached");
    }
    return *settings;
}

LocalDateTime OfflineController::Now() const {
    return _clock ? _clock() : LocalNow();
}

// Reading can also write: when the text is missing or unreadable, the current moment is stored and
// returned, so the next call finds a valid one.
LocalDateTime OfflineController::GetSavedTime() {
    const std::string text = Settings().GetString(_keyTimeOfflineStart);
    if (text.empty()) {
        const LocalDateTime now = Now();
        SetSavedTime(now);
        return now;
    }
    const std::optional<LocalDateTime> saved = ParseMoment(text);
    if (!saved) {
        // A damaged moment must not stop the game: counted from now, nothing is offered for it.
        constexpr std::size_t kShown = 40;
        spdlog::warn("settings key '{}': '{}{}' is not a moment of the form dd.MM.yyyy HH:mm:ss; "
                     "measuring from now",
                     _keyTimeOfflineStart, text.substr(0, kShown), text.size() > kShown ? "…" : "");
        const LocalDateTime now = Now();
        SetSavedTime(now);
        return now;
    }
    return *saved;
}

void OfflineController::SetSavedTime(LocalDateTime moment) {
    Settings().SetString(_keyTimeOfflineStart, FormatMoment(moment));
}

float OfflineController::GetTimeOffline(bool rewriteDate) {
    // The old moment must be read before the rewrite, otherwise the difference would always be
    // close to zero.
    const LocalDateTime saved = GetSavedTime();
    const LocalDateTime now = Now();
    if (rewriteDate) {
        SetSavedTime(now);
    }
    return static_cast<float>(duration<double>(now - saved).count());
}

void OfflineController::Back() {
    const float away = GetTimeOffline(false);
    // 59.9 seconds raises nothing and 60 does; a negative time, after the clock was set back, also
    // ends here.
    if (away < backThresholdSeconds) {
        return;
    }
    OnBack.Invoke(away);
}

void OfflineController::RewriteDate() {
    GetTimeOffline(true);
}

Platform::Routine OfflineController::StartIe() {
    for (int frame = 0; frame < 3; ++frame) {
        co_await Platform::NextFrame();
    }
    // Set before Back, so that a handler of OnBack already sees IsStarted as true.
    _isStarted = true;
    Back();
}

Platform::Routine OfflineController::UpdateIe() {
    for (;;) {
        // The value passed is the fixed tick length, not a measured time, so a late frame does not
        // make a tick larger.
        OnElapsedTime.Invoke(tickSeconds);
        co_await Platform::WaitSeconds(tickSeconds);
    }
}

}  // namespace Velmora::Engine

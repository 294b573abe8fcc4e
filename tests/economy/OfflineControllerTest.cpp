/*
 * Covers how the controller stores a moment as text, measures the time away from it, and reports
 * that time through OnBack. The clock is replaced by a member the tests set, so hours pass without
 * waiting and results can be compared exactly. The two routines, one reporting after start and one
 * ticking, are driven by the world's frames and seconds.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "economy/OfflineController.h"
#include "platform/SettingsStore.h"
#include "support/TestWorld.h"

namespace Velmora::Engine {
namespace {

using namespace std::chrono;
using namespace std::chrono_literals;

const std::string key = "TimeOfflineTime";
const LocalDateTime firstOfMarch = local_days{2024y / March / 1} + 13h + 5min + 9s;

class OfflineControllerTest : public Testing::TestWorld {
protected:
    OfflineControllerTest() : settings(Platform::SettingsStore::InMemory()) {
        world->AttachSettings(settings.get());
        controller = &Make("offline").AddComponent<OfflineController>();
        // The lambda reads now at each call, so assigning to now moves the controller's time at
        // once.
        controller->SetClock([this] { return now; });
        controller->OnBack.Subscribe(this, [this](float seconds) { backs.push_back(seconds); });
    }

    std::unique_ptr<Platform::SettingsStore> settings;
    OfflineController* controller = nullptr;
    LocalDateTime now = firstOfMarch;
    std::vector<float> backs;
};

TEST_F(OfflineControllerTest, WithoutASavedMomentSavesNow) {
    // With nothing stored the time away is 0, and the current moment is saved even though no
    // rewrite was asked for.
    EXPECT_EQ(controller->GetTimeOffline(false), 0.0f);
    EXPECT_EQ(settings->GetString(key), "01.03.2024 13:05:09");
}

TEST_F(OfflineControllerTest, SavesTheInvariantTextUnderAnyLocale) {
    const char* previous = std::getenv("LC_ALL");
    // Copied at once, because the setenv below may invalidate the pointer.
    const std::string saved = previous ? previous : "";
    setenv("LC_ALL", "de_DE.UTF-8", 1);
    // An empty name makes setlocale take the locale from the environment, here from the LC_ALL
    // just set.
    std::setlocale(LC_ALL, "");
    controller->SetSavedTime(local_days{2024y / March / 1} + 13h + 5min + 9s + 750ms);
    std::setlocale(LC_ALL, "C");
    previous ? setenv("LC_ALL", saved.c_str(), 1) : unsetenv("LC_ALL");
    // The 750 ms are cut off, not rounded up to 13:05:10.
    EXPECT_EQ(settings->GetString(key), "01.03.2024 13:05:09");
    EXPECT_EQ(controller->GetSavedTime(), firstOfMarch);
}

TEST_F(OfflineControllerTest, BackReportsAbsencesOfAMinuteOrMore) {
    struct Case {
        seconds away;
        std::vector<float> reported;
    };
    // The limit is inclusive: 59 s is silent and 60 s is reported. A clock set back is silent too,
    // and 26 h shows that whole days are counted: 26 × 3600 = 93600.
    for (const Case& c : {Case{59s, {}}, Case{60s, {60.0f}}, Case{-1h, {}}, Case{26h, {93600.0f}}}) {
        backs.clear();
        controller->SetSavedTime(firstOfMarch);
        now = firstOfMarch + c.away;
        controller->Back();
        EXPECT_EQ(backs, c.reported) << c.away.count() << " s away";
        EXPECT_EQ(settings->GetString(key), "01.03.2024 13:05:09") << "Back keeps the saved moment";
    }
}

TEST_F(OfflineControllerTest, AClockSetBackGivesANegativeTime) {
    controller->SetSavedTime(firstOfMarch);
    now = firstOfMarch - 90min;
    // The sign is kept here, 90 × 60 = 5400 s backwards; it is Back that stays silent about it.
    EXPECT_EQ(controller->GetTimeOffline(false), -5400.0f);
}

TEST_F(OfflineControllerTest, RewritingSavesNowAndMeasuresFromTheOldMoment) {
    controller->SetSavedTime(firstOfMarch);
    now = firstOfMarch + 10min + 500ms;
    // The return value is measured from the old moment, 600.5 s ago, before it is replaced. The
    // new text drops the half second, which is why the next call already measures 0.5.
    EXPECT_EQ(controller->GetTimeOffline(true), 600.5f);
    EXPECT_EQ(settings->GetString(key), "01.03.2024 13:15:09");
    EXPECT_EQ(controller->GetTimeOffline(false), 0.5f);
    now += 1h;
    controller->RewriteDate();
    EXPECT_EQ(settings->GetString(key), "01.03.2024 14:15:09");
}

TEST_F(OfflineControllerTest, ASavedTextOfAnotherFormIsReplacedByNowAndOffersNothing) {
    // The texts differ from the stored form in field order, a one-digit day, a day that does not
    // exist, hour 24, a trailing space, a T between date and time, and sheer length.
    for (const std::string& text : std::initializer_list<std::string>{"2024-03-01 13:05:09", "1.03.2024 13:05:09", "31.02.2024 13:05:09",
                                   "01.03.2024 24:00:00", "01.03.2024 13:05:09 ", "01.03.2024T13:05:09",
                                   std::string(100000, '9')}) {
        settings->SetString(key, text);
        EXPECT_EQ(controller->GetTimeOffline(false), 0.0f) << text.substr(0, 40);
        EXPECT_EQ(settings->GetString(key), "01.03.2024 13:05:09");
        // The bad text has been replaced by now, so the time away is 0 and nothing is reported.
        controller->Back();
    }
    EXPECT_TRUE(backs.empty());
}

TEST_F(OfflineControllerTest, StartRoutineReportsTheAbsenceAfterThreeFrames) {
    controller->SetSavedTime(firstOfMarch - 2min);
    controller->StartRoutine(controller->StartIe());
    // Two frames are not enough; the report and the started flag both come with the third.
    Frames(2);
    EXPECT_FALSE(controller->IsStarted());
    EXPECT_TRUE(backs.empty());
    Frames(1);
    EXPECT_TRUE(controller->IsStarted());
    EXPECT_EQ(backs, std::vector<float>{120.0f});
}

TEST_F(OfflineControllerTest, TickRoutineTicksAtOnceThenEverySecond) {
    std::vector<float> ticks;
    controller->OnElapsedTime.Subscribe(this, [&ticks](float seconds) { ticks.push_back(seconds); });
    controller->StartRoutine(controller->UpdateIe());
    // The first tick comes from StartRoutine itself, before any frame. The 2.5 s after it add the
    // ticks at 1 s and 2 s, three in all.
    EXPECT_EQ(ticks, std::vector<float>{1.0f});
    Seconds(2.5);
    EXPECT_EQ(ticks, (std::vector<float>{1.0f, 1.0f, 1.0f}));
}

}  // namespace
}  // namespace Velmora::Engine

/*
 * Replaces the online game services with two doubles that work in memory. RecordingClient runs its
 * callbacks inside the call itself, with results taken from public fields the test sets
 * beforehand, and bytes written to the saved game come back on the next successful read.
 * RecordingSDK sits at the level of progress reports and turns them into short strings with their
 * arguments. Tests compare these strings, so a change of wording here changes what they must
 * expect.
 */
#pragma once
// Game-service doubles: a client that records every call and answers when told, and a back end that
// records the reports it gets.

#include "game/progress/GameServicesClient.h"
#include "game/progress/ImplSDK.h"

#include <functional>
#include <string>
#include <vector>

namespace Testing {

class RecordingClient final : public Tarvik::GameServicesClient {
public:
    // Feeds both IsSignedIn and the answer of SignIn. Signing in does not change it, so a test
    // that wants the state to change has to set it.
    bool signedIn = true;
    bool answerSignIn = true;  // false: sign-in never answers
    bool achievementsSucceed = true;
    std::string cloudData;  // the saved game's bytes
    Tarvik::RequestStatus readStatus = Tarvik::RequestStatus::Success;
    std::vector<std::string> calls;  // "unlock id", "increment id n", "score n id", "write", ...

    void Activate() override { calls.push_back("activate"); }
    // Leaves no entry in calls. With answerSignIn false the callback is dropped, which leaves the
    // caller waiting as if the player had never responded.
    void SignIn(std::function<void(Tarvik::SignInStatus)> callback) override {
        if (answerSignIn)
            callback(signedIn ? Tarvik::SignInStatus::Success : Tarvik::SignInStatus::Canceled);
    }
    bool IsSignedIn() const override { return signedIn; }
    std::string DisplayName() const override { return "Tester"; }
    void OpenSavedGame(
        const std::string& name, Tarvik::SavedGameSource, Tarvik::SavedGameConflict,
        std::function<void(Tarvik::RequestStatus, const Tarvik::SavedGame&)> callback) override {
        calls.push_back("open " + name);
        // Opening succeeds whatever the name, even when nothing has been written yet; an empty
        // save shows only as empty cloudData on the read.
        callback(Tarvik::RequestStatus::Success, Tarvik::SavedGame{name, "", true});
    }
    void WriteSavedGame(
        const Tarvik::SavedGame& game, const std::string& description, std::string data,
        std::function<void(Tarvik::RequestStatus, const Tarvik::SavedGame&)> callback) override {
        calls.push_back("write");
        // Stored before the callback runs, so a callback that reads straight away gets the new
        // bytes. Each write replaces the previous data whole.
        cloudData = std::move(data);
        callback(Tarvik::RequestStatus::Success, Tarvik::SavedGame{game.Name, description, true});
    }
    void ReadSavedGame(const Tarvik::SavedGame&,
                       std::function<void(Tarvik::RequestStatus, const std::string&)> callback) override {
        calls.push_back("read");
        // A failed read hands over an empty string even when cloudData holds something, so a
        // caller that ignores the status cannot pass by using the bytes.
        callback(readStatus, readStatus == Tarvik::RequestStatus::Success ? cloudData : std::string());
    }
    void UnlockAchievement(const std::string& id, std::function<void(bool)> callback) override {
        calls.push_back("unlock " + id);
        callback(achievementsSucceed);
    }
    void IncrementAchievement(const std::string& id, std::int32_t steps,
                              std::function<void(bool)> callback) override {
        // Id first, then steps: three steps on "a" are recorded as "increment a 3". Scores go the
        // other way round, value before id.
        calls.push_back("increment " + id + " " + std::to_string(steps));
        callback(achievementsSucceed);
    }
    void ReportScore(std::int64_t score, const std::string& id, std::function<void(bool)> callback) override {
        calls.push_back("score " + std::to_string(score) + " " + id);
        // Scores share achievementsSucceed with the achievements, so one flag makes both kinds of
        // report fail.
        callback(achievementsSucceed);
    }
    void ShowAchievements() override { calls.push_back("show achievements"); }
    void ShowLeaderboard(const std::string& id) override { calls.push_back("show leaderboard " + id); }

    // Counts calls that begin with the prefix: rfind with position 0 can match nowhere but at the
    // start. "unlock" counts every unlock, while "unlock a1" would count "unlock a10" as well.
    int Count(const std::string& prefix) const {
        int n = 0;
        for (const auto& call : calls)
            n += call.rfind(prefix, 0) == 0 ? 1 : 0;
        return n;
    }
};

class RecordingSDK final : public Tarvik::ImplSDK {
public:
    std::vector<std::string> reports;

    std::string ID() const override { return "local_player"; }
    std::string PlayerName() const override { return "Tester"; }
    std::int32_t FriendsCount() const override { return 0; }
    bool Initialized() const override { return true; }
    bool IsAuthenticated() const override { return true; }
    void Authenticate() override {}
    // Records that a save was sent but not its text, so tests of the content have to look
    // elsewhere.
    void SaveProgress(const std::string&) override { reports.push_back("SaveProgress"); }
    // Runs neither callback and records nothing, so a load through this double stays without an
    // answer.
    void LoadProgress(std::function<void(const std::string&)>, std::function<void()>) override {}
    void OpenAchivsWindow() override { reports.push_back("OpenAchivsWindow"); }
    void AddMoneyStats(std::int32_t money) override {
        reports.push_back("AddMoneyStats " + std::to_string(money));
    }
    void AddWin(std::int32_t difficulty) override {
        reports.push_back("AddWin " + std::to_string(difficulty));
    }
    void OnBuyCar() override { reports.push_back("OnBuyCar"); }
    void OnUpgradeCar(bool full) override { reports.push_back(full ? "OnUpgradeCar full" : "OnUpgradeCar"); }
    void AddDriveDistance(std::int32_t km) override {
        reports.push_back("AddDriveDistance " + std::to_string(km));
    }
    void AddRaceWithoutCrashes() override { reports.push_back("AddRaceWithoutCrashes"); }
    void OnCompleteGroup(std::int32_t group) override {
        reports.push_back("OnCompleteGroup " + std::to_string(group));
    }
    void WheelLose() override { reports.push_back("WheelLose"); }
    void EngineLose() override { reports.push_back("EngineLose"); }
    void WithoutWheel(bool first) override {
        reports.push_back(first ? "WithoutWheel first" : "WithoutWheel");
    }
    void AddRestart() override { reports.push_back("AddRestart"); }
    void OpenLeadersWindow() override { reports.push_back("OpenLeadersWindow"); }
    void ReportDistance(std::int32_t km) override {
        reports.push_back("ReportDistance " + std::to_string(km));
    }
};

}  // namespace Testing

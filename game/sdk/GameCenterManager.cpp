/*
 * Wraps the leaderboard service in static calls. init must run first for submitScore and
 * showRankView, because it sets the flag they test, and it does so only where the service is
 * supported. Results come back as events, which are written to the log and change no state here.
 */
#include "sdk/GameCenterManager.h"

#include "runtime/core/Log.h"
#include "runtime/device/services/Leaderboard.h"

namespace {
// Its address serves as the key; the value is not used.
const char LISTENER = 0;  // the key of the log-only listeners

void logResult(const std::string& type, const char* line) {
    // The lambda keeps the bare pointer and runs long after this call returns, so line must be a
    // string literal or live as long.
    rt::Leaderboard::instance().addEventListener(type, nullptr, &LISTENER, [line](rt::Event& e) {
        auto& s = static_cast<rt::ServiceEvent&>(e);
        std::string extra;
        for (auto& [k, v] : s.data) extra += " " + k + "=" + v;
        rt::traceOutside(line, extra);
    });
}
}  // namespace

void GameCenterManager::init() {
    rt::Leaderboard& board = rt::Leaderboard::instance();
    rt::trace(board.isSupported() ? "GameCenterManager: init" : "GameCenterManager: init (not supported)");
    if (!board.isSupported()) return;
    _controller = true;
    logResult(rt::Leaderboard::CATEGORIES_FAILED, "leaderboardCategoriesFailed");
    logResult(rt::Leaderboard::CATEGORIES_LOADED, "leaderboardCategoriesLoaded");
    logResult(rt::Leaderboard::VIEW_FINISHED, "leaderboardViewFinished");
    logResult(rt::Leaderboard::SCORE_SUBMITTED, "submitScoreSuccess");
    logResult(rt::Leaderboard::SCORE_FAILED, "submitScoreFailed");
}

// Checks the service itself instead of the flag, so it works without init.
void GameCenterManager::login() {
    rt::Leaderboard& board = rt::Leaderboard::instance();
    rt::trace("GameCenterManager: login");
    if (board.isSupported() && !board.isAuthenticated()) board.authenticate();
}

// Without a login this starts authentication instead; the score is not kept, so the caller has to
// submit it again.
void GameCenterManager::submitScore(const std::string& category, int64_t score) {
    if (!_controller) return;
    rt::Leaderboard& board = rt::Leaderboard::instance();
    if (board.isAuthenticated()) board.submitScore(category, score);
    else board.authenticate();
}

void GameCenterManager::showRankView(const std::string& category) {
    if (!_controller) return;
    rt::Leaderboard& board = rt::Leaderboard::instance();
    if (board.isAuthenticated()) board.showLeaderboard(category);
    else board.authenticate();
}

// Needs no login check and no init, but the reply is logged only if init has added the listeners.
void GameCenterManager::requestRankList() {
    if (rt::Leaderboard::instance().isSupported()) rt::Leaderboard::instance().requestCategories();
}

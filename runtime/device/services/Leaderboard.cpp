/*
 * Records leaderboard calls and keeps one piece of state, whether the player is authenticated.
 * authenticate() does not change it; finishAuthentication() does, and only on a supported device.
 */
#include "runtime/device/services/Leaderboard.h"

namespace rt {
namespace {
std::shared_ptr<Leaderboard>& single() {
    static auto s = std::make_shared<Leaderboard>();
    return s;
}
}  // namespace

Leaderboard& Leaderboard::instance() { return *single(); }
void Leaderboard::resetForTests() { single() = std::make_shared<Leaderboard>(); }

void Leaderboard::authenticate() { record("authenticate"); }
void Leaderboard::submitScore(const std::string& category, int64_t score) { record("submitScore", category, score); }
void Leaderboard::showLeaderboard(const std::string& category) { record("showLeaderboard", category); }
void Leaderboard::requestCategories() { record("requestCategories"); }

void Leaderboard::finishAuthentication(bool ok) {
    if (!isSupported()) return;
    // Set before the answer, so a listener reads the new state; a failure also clears an earlier
    // success.
    authenticated_ = ok;
    answer(ok ? AUTH_SUCCEEDED : AUTH_FAILED);
}

}  // namespace rt

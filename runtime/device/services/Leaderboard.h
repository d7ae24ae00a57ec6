#pragma once
// The platform's leaderboard service: authentication, scores by category, its own view. Unsupported
// on a desktop; the player is never authenticated there.
#include <cstdint>
#include <memory>
#include <string>

#include "runtime/device/services/StandIn.h"

namespace rt {

class Leaderboard : public StandIn {
public:
    static inline const std::string AUTH_SUCCEEDED = "leaderboardAuthSucceeded";
    static inline const std::string AUTH_FAILED = "leaderboardAuthFailed";
    static inline const std::string CATEGORIES_FAILED = "leaderboardCategoriesFailed";
    static inline const std::string CATEGORIES_LOADED = "leaderboardCategoriesLoaded";  // data: categories, scores
    static inline const std::string VIEW_FINISHED = "leaderboardViewFinished";
    static inline const std::string SCORE_SUBMITTED = "leaderboardScoreSubmitted";
    static inline const std::string SCORE_FAILED = "leaderboardScoreFailed";

    static Leaderboard& instance();
    static void resetForTests();

    bool isAuthenticated() const { return authenticated_; }
    void authenticate();
    void submitScore(const std::string& category, int64_t score);
    void showLeaderboard(const std::string& category);
    void requestCategories();

    // Tests: the authentication ends (AUTH_SUCCEEDED or AUTH_FAILED).
    void finishAuthentication(bool ok);

private:
    bool authenticated_ = false;
};

}  // namespace rt

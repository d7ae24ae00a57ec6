#pragma once
// Login to the platform's leaderboard service. Where it is missing (everywhere but iOS) every call
// does nothing.
#include <cstdint>
#include <string>

class GameCenterManager {
public:
    static void init();
    static void login();
    // The game has no leaderboard category and calls none of these.
    static void submitScore(const std::string& category, int64_t score);
    static void showRankView(const std::string& category);
    static void requestRankList();

    static bool hasController() { return _controller; }
    static void resetForTests() { _controller = false; }

private:
    static inline bool _controller = false;
};

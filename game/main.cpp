// Kelpavor: the game's entry point. The application frame takes over once it stands.
#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--help") == 0) {
            std::puts("usage: kelpavor [--headless] [--frames N] [--screenshot FILE.png] [--app-dir DIR] [--data-dir DIR]");
            return 0;
        }
    return 0;
}

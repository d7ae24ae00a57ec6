// The music: a calm loop per sea, a fight per sea's boss levels, and the big fish's theme.
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

#include "tools/packgen/Music.h"
#include "tools/packgen/Pack.h"
#include "tools/packgen/Synth.h"

namespace pack {

void makeMusic(Pack& pack) {
    struct Track {
        std::string path;
        Tune tune;
    };
    std::vector<Track> tracks;
    for (auto& sea : pack.tables.column("pass", "sea")) {
        int s = std::atoi(sea.c_str());
        // Each sea in its own key and pace, deeper seas slower and lower.
        const int keys[] = {3, 5, 0, 7, 2};
        int key = keys[(s - 1 + 5) % 5] - (s > 5 ? 2 : 0);
        tracks.push_back({"sound/passMap/commSound" + sea + ".mp3",
                          Tune{key, false, 104.0 - 4 * s, 8, false, false, seedFor("commSound" + sea)}});
        tracks.push_back({"sound/passMap/bossSound" + sea + ".mp3",
                          Tune{key - 3, true, 132.0 + 3 * s, 8, true, false, seedFor("bossSound" + sea)}});
    }
    tracks.push_back({"sound/passMap/changeBig.mp3", Tune{5, false, 150, 8, true, true, seedFor("changeBig")}});

    // Tracks are independent: composed side by side, a few at a time.
    std::vector<std::string> wavs;
    for (size_t i = 0; i < tracks.size(); ++i) wavs.push_back(pack.tempDir + "/music" + std::to_string(i) + ".wav");
    std::atomic<size_t> next{0};
    auto work = [&] {
        for (size_t i; (i = next++) < tracks.size();) {
            auto bytes = wavFile(compose(tracks[i].tune));
            std::ofstream(wavs[i], std::ios::binary)
                .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        }
    };
    std::vector<std::thread> workers;
    for (int t = 0; t < 4; ++t) workers.emplace_back(work);
    for (auto& w : workers) w.join();
    std::string error;
    if (!encodeMp3(wavs, error)) {
        pack.errors.push_back(error);
        return;
    }
    for (size_t i = 0; i < tracks.size(); ++i) {
        std::string mp3 = wavs[i].substr(0, wavs[i].rfind('.')) + ".mp3";
        std::ifstream in(mp3, std::ios::binary);
        pack.files[tracks[i].path] = Bytes(std::istreambuf_iterator<char>(in), {});
        std::filesystem::remove(wavs[i]);
        std::filesystem::remove(mp3);
    }
}

}  // namespace pack

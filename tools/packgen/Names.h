#pragma once
// The names lists (data/pack/*.names): what the game takes from the pack, one list per library, as
// data. A line is `KIND PATH [labels=a,b,...] [frames=N]`; `library FILE` lines say which libraries
// the list is for. `{table.column}` in a line stands for every value of that column of the source
// tables (one line each), so the lists follow the levels, bosses and magics of the game's data;
// `{table.column:base}` the value without folders and extension ("bossCrab.kpa" gives "bossCrab").
//
//   library uiSkin.kpa
//   clip    LoadingPanel_mc/bar_mc/mask_mc     a symbol, then children by instance name
//   clip    /mc  labels=move,attack            a leading "/" starts at the library's root timeline
//   sound   BossSound{boss.displayID}
//   file    sound/passMap/commSound{pass.sea}.mp3   a file of the application folder (no library line)
//
// Kinds: clip, svg, bitmap, sound, text, any (a display object of any kind), file.
#include <string>
#include <vector>

#include "tools/packgen/Library.h"
#include "tools/packgen/Tables.h"

namespace pack {

struct Need {
    std::string kind;
    std::string path;                 // as written, expanded
    std::vector<std::string> labels;  // frame labels the clip must have
    int frames = 0;                   // frame count it must have (0: any)
    std::string where;                // file:line, for messages
    bool fromRoot() const { return !path.empty() && path[0] == '/'; }
    std::vector<std::string> steps() const;  // the path cut at '/', without the root mark
};

struct NamesList {
    std::string file;
    std::vector<std::string> libraries;
    std::vector<Need> needs;
};

// Reads one list; false and an error naming the file and line on a fault (an unknown kind, a
// placeholder naming no table column, ...).
bool readNames(const std::string& path, const Tables& tables, NamesList& out, std::string& error);
// Every *.names file of the folder, in name order.
bool readAllNames(const std::string& folder, const Tables& tables, std::vector<NamesList>& out, std::string& error);

// What of the list a library's manifest lacks: one message per missing name (empty when all are there).
std::vector<std::string> checkManifest(const Json& manifest, const std::vector<Need>& needs);

}  // namespace pack

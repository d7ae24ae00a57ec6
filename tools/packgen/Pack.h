#pragma once
// The whole pack being made: its libraries and loose files (music, pictures), and what the makers
// read (the source tables, the generator's own data tables). Each library has one maker, in
// libraries/; makers() lists them in the order they run.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "tools/packgen/Library.h"
#include "tools/packgen/Tables.h"

namespace pack {

struct Pack {
    const Tables& tables;   // data/*.tsv
    std::string ownData;    // the generator's data folder (looks.tsv, sounds.tsv)
    std::string tempDir;    // scratch space (music on its way through the encoder)
    std::vector<std::unique_ptr<Library>> libraries;
    std::map<std::string, Bytes> files;  // application-folder path -> bytes
    std::vector<std::string> errors;
    std::map<std::string, Bytes> sources;  // generated game sources: path under --sources -> bytes

    Library& library(const std::string& path);
    // The generator's own table NAME.tsv; an error is recorded when it cannot be read.
    std::vector<std::map<std::string, std::string>> ownTable(const std::string& name);
};

struct Maker {
    const char* name;
    std::function<void(Pack&)> make;
};
const std::vector<Maker>& makers();

// The makers, one per library or group of files (libraries/*.cpp).
void makeUiSkin(Pack& pack);
void makeGlobalAsset(Pack& pack);
void makeLaterLibraries(Pack& pack);
void makeRoles(Pack& pack);
void makeMusic(Pack& pack);
void makePictures(Pack& pack);
void makeBossCallAsset(Pack& pack);

// The banner around the boss-call warning, made with the sheets' canvas size (libraries/BossCallAsset.cpp).
void addBossThinkTip(Library& lib);

}  // namespace pack

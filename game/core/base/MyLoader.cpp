/*
 * Passes the path and symbol space straight to the inherited load.
 */
#include "core/base/MyLoader.h"

void MyLoader::goLoad(const std::string& url, rt::SymbolSpace space) { load(url, space); }

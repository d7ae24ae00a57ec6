#pragma once
// The container of a library file: an uncompressed POSIX tar archive. Only regular files are kept;
// pax and GNU long names are honoured, everything else is skipped.
#include <map>
#include <string>
#include <string_view>

namespace rt {

// The archive's files by name ("./" prefixes dropped). False, with the fault in `error`, when the
// archive is cut short or its headers are broken.
bool readTar(std::string_view archive, std::map<std::string, std::string>& files, std::string& error);

}  // namespace rt

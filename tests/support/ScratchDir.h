#pragma once
// A new folder of the test's own under the temporary directory. A name made from the process id
// alone meets a folder an earlier run left behind once the id comes round again.
#include <stdlib.h>

#include <filesystem>
#include <stdexcept>
#include <string>

inline std::filesystem::path scratchDir(const std::string& prefix) {
    std::string tmpl = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
    if (!mkdtemp(tmpl.data())) throw std::runtime_error("cannot make a scratch folder like " + tmpl);
    return tmpl;
}

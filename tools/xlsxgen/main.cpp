// xlsxgen -o OUT.xlsx TABLE.tsv...: builds the configuration workbook from its source tables, one sheet
// per table in the order given, each sheet named after its file. Writes OUT only when every table is
// sound, through a temporary file, so a failed build never leaves half a workbook behind.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "TsvTable.h"
#include "XlsxWriter.h"

int main(int argc, char** argv) {
    std::string out;
    std::vector<std::string> inputs;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "-o" && i + 1 < argc) out = argv[++i];
        else inputs.push_back(a);
    }
    if (out.empty() || inputs.empty()) {
        std::cerr << "usage: xlsxgen -o OUT.xlsx TABLE.tsv...\n";
        return 2;
    }
    std::vector<TsvTable> tables(inputs.size());
    for (size_t i = 0; i < inputs.size(); ++i) {
        std::string error;
        if (!readTsv(inputs[i], tables[i], error)) {
            std::cerr << "xlsxgen: " << error << "\n";
            return 1;
        }
    }
    try {
        std::vector<uint8_t> bytes = buildWorkbook(tables);
        std::string tmp = out + ".tmp";
        {
            std::ofstream f(tmp, std::ios::binary | std::ios::trunc);
            f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
            if (!f.flush()) throw std::runtime_error("cannot write " + tmp);
        }
        std::filesystem::rename(tmp, out);
    } catch (const std::exception& e) {
        std::cerr << "xlsxgen: " << e.what() << "\n";
        return 1;
    }
    return 0;
}

// xlsxdump: the workbook as the game reads it (see XlsxDump.h, or xlsxdump --help).
#include <iostream>

#include "tools/xlsxdump/XlsxDump.h"

int main(int argc, char** argv) { return xlsxdump::run(argc, argv, std::cout, std::cerr); }

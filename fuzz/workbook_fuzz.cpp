// libFuzzer target of the workbook reader (archive walk, inflater, XML parts). Run with a bounded input:
//   build/fuzz/fuzz/workbook_fuzz -max_len=16384 fuzz/corpus-workbook fuzz/corpus/workbook
#include <cstdlib>

#include "fuzz/WorkbookCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (!fuzz_check::workbookReadsOrFails(data, size)) std::abort();
    return 0;
}

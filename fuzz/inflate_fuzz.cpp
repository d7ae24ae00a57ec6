// libFuzzer target of the inflater. Run with a bounded input, for example:
//   build/fuzz/fuzz/inflate_fuzz -max_len=4096 fuzz/corpus-inflate fuzz/corpus/inflate
#include <cstdlib>

#include "fuzz/InflateCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (!fuzz_check::inflateAgreesWithZlib(data, size)) std::abort();
    return 0;
}

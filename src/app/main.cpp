#include "app/App.h"

#include <malloc.h>

namespace {
// Loading a scene makes and frees hundreds of thousands of blocks in a few dozen
// milliseconds. The heap grows in big steps and keeps what is freed, and large blocks
// come from it too, rather than each growth, large block and trim being a call into the
// kernel (and its page faults) of its own.
void TuneAllocatorForLoading() {
    mallopt(M_TOP_PAD, 64 << 20);
    mallopt(M_TRIM_THRESHOLD, 128 << 20);
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
}
}  // namespace

int main(int argc, char** argv) {
    TuneAllocatorForLoading();
    gn::app::Options options;
    int rc = gn::app::ParseCommandLine(argc, argv, options);
    if (rc >= 0) return rc;
    return gn::app::Run(options);
}

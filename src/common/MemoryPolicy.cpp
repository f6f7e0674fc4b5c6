#include "common/MemoryPolicy.h"

#include <cstdlib>   // says which C library this is (__GLIBC__)

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace MemoryPolicy {

bool keepFreedMemoryForReuse()
{
#if defined(__GLIBC__)
    constexpr int KeptFree = 256 << 20;
    constexpr int MappedAlone = 32 << 20;   // the most the library accepts
    const bool kept = mallopt(M_TRIM_THRESHOLD, KeptFree) == 1;
    const bool mapped = mallopt(M_MMAP_THRESHOLD, MappedAlone) == 1;
    return kept && mapped;
#else
    return false;
#endif
}

} // namespace MemoryPolicy

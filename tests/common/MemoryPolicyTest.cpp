#include "common/MemoryPolicy.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include <unistd.h>

// A report's pages are many blocks of a few kilobytes, freed all at once when
// its preview closes: the program keeps that memory for the next report
// instead of handing it back to the system.
TEST(MemoryPolicy, FreedMemoryStaysForTheNextUse)
{
#if defined(__GLIBC__)
    ASSERT_TRUE(MemoryPolicy::keepFreedMemoryForReuse());
    std::vector<void*> blocks;
    for (int i = 0; i < 4000; ++i)
        blocks.push_back(std::malloc(12000));   // 48 MB, at the top of the heap
    const void* top = sbrk(0);
    for (void* block : blocks)
        std::free(block);
    EXPECT_EQ(sbrk(0), top);
#else
    GTEST_SKIP() << "only the GNU C library takes these settings";
#endif
}

// The program: everything it does lives in VoxaProgram, which the tests start as well.
#include "app/VoxaApplication.h"
#include "app/VoxaProgram.h"
#include "common/MemoryPolicy.h"

int main(int argc, char** argv)
{
    MemoryPolicy::keepFreedMemoryForReuse();
    VoxaApplication app(argc, argv);
    return VoxaProgram::Main(app);
}

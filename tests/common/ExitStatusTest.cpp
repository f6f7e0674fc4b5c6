// The status a parent process sees for each fixed exit of the program: the
// documented code when it fits in the 8 bits of a status, else its own
// status, never the cut remains of the code (513 would arrive as 1).

#include "common/ExitCodes.h"
#include "common/TerminateProcess.h"

#include <gtest/gtest.h>

#include <set>

#include <sys/wait.h>
#include <unistd.h>

namespace {

int statusOfAChildEndingWith(int code)
{
    const pid_t child = fork();
    if (child == 0) {
        setTerminateThrows(false);
        terminateProcess(code);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(ExitStatus, EveryFixedExitReachesTheParentAsADistinctStatus)
{
    const struct
    {
        int code;
        int status;
    } cases[] = {
        {ExitCode::NoClientLibrary, 110}, {ExitCode::UnclassifiedError, 115}, {ExitCode::StartUpFailed, 117},
        {ExitCode::NoConnection, 120},    {ExitCode::CheckerMissing, 122},    {ExitCode::NoUsersNoAdmin, 125},
        {ExitCode::NoLogin, 113},         {ExitCode::AdminPasswordCancelled, 112},
        {ExitCode::CheckDeclined, 124},
    };
    std::set<int> statuses;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(ExitCode::processStatus(c.code), c.status);
        EXPECT_EQ(statusOfAChildEndingWith(c.code), c.status);
        statuses.insert(c.status);
    }
    EXPECT_EQ(statuses.size(), std::size(cases)) << "two exits a parent cannot tell apart";
}

} // namespace

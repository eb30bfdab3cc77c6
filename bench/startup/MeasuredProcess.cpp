/*
 * Spawns a child and reads its CPU time and peak memory from /proc by pid. Reap is the one place
 * that calls waitpid and records the end in ended_ and exitCode_; Running, WaitForExit and,
 * through it, the destructor rely on that record. The /proc readers depend on the child not having
 * been reaped, so a caller takes its figures first and calls WaitForExit last.
 */
#include "bench/startup/MeasuredProcess.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <fcntl.h>

#include <fstream>
#include <sstream>
#include <thread>

#include "tests/e2e/ProcessEnvironment.h"


MeasuredProcess::MeasuredProcess(const std::vector<std::string>& argv, const std::filesystem::path& directory,
                                 const Environment& changes)
{
    // Everything is prepared before the clock starts, so that only the spawn itself is
    // counted against the program.
    std::vector<std::string> arguments = argv;
    std::vector<std::string> environment = EnvironmentWith(changes);
    std::vector<char*> argumentPointers = NullTerminated(arguments);
    std::vector<char*> environmentPointers = NullTerminated(environment);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    // Only the child changes directory. An empty path leaves it in the directory of the parent.
    if (!directory.empty())
        posix_spawn_file_actions_addchdir_np(&actions, directory.c_str());
    startedAt_ = std::chrono::steady_clock::now();
    // posix_spawn returns the error number itself and does no PATH search, so argv[0] has to be a
    // path. After a failure pid_ is set to -1, the value that Started, Reap and Running test for.
    if (posix_spawn(&pid_, argumentPointers[0], &actions, nullptr, argumentPointers.data(),
                    environmentPointers.data()) != 0)
        pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
}

MeasuredProcess::~MeasuredProcess()
{
    // A timeout of zero kills a child that still runs and collects it, so no zombie is left
    // behind.
    if (pid_ > 0 && !ended_)
        WaitForExit(std::chrono::milliseconds(0));
}

bool MeasuredProcess::Reap(int options)
{
    int status = 0;
    // Under WNOHANG waitpid gives 0 while the child runs, which differs from pid_, so the answer
    // is false. Once ended_ is set, waitpid is not called again for a pid already collected.
    if (pid_ <= 0 || ended_ || waitpid(pid_, &status, options) != pid_)
        return ended_;
    ended_ = true;
    // A child ended by a signal has no exit code: exitCode_ stays empty and WaitForExit returns
    // none, as after a timeout.
    if (WIFEXITED(status))
        exitCode_ = WEXITSTATUS(status);
    return true;
}

bool MeasuredProcess::Running()
{
    return pid_ > 0 && !Reap(WNOHANG);
}

std::optional<long long> MeasuredProcess::CpuTicks() const
{
    std::ifstream file("/proc/" + std::to_string(pid_) + "/stat");
    std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // The command name in parentheses may hold blanks; the fields after it are plain.
    const auto close = text.rfind(')');
    if (close == std::string::npos)
        return std::nullopt;
    // The last parenthesis counts, so a name may contain one: in "7 (a) b) S 1" it stands at index
    // 7, and the text from index 9 begins with S, field 3.
    std::istringstream fields(text.substr(close + 2));
    std::string field;
    long long user = 0;
    long long system = 0;
    // state is field 3; utime and stime are fields 14 and 15.
    for (int number = 3; number <= 15 && fields >> field; ++number) {
        if (number == 14)
            user = std::stoll(field);
        if (number == 15)
            system = std::stoll(field);
    }
    return user + system;
}

std::optional<long long> MeasuredProcess::CpuNanoseconds() const
{
    std::error_code error;
    long long total = 0;
    bool any = false;
    // With the error code, a missing task directory gives an empty loop instead of an exception,
    // and so no value.
    for (const auto& task : std::filesystem::directory_iterator("/proc/" + std::to_string(pid_) + "/task", error)) {
        std::ifstream file(task.path() / "schedstat");
        long long onCpu = 0;
        // The first number in schedstat is the time on a CPU. A thread that ends between the
        // listing and this read is passed over.
        if (file >> onCpu) {
            total += onCpu;
            any = true;
        }
    }
    return any ? std::optional<long long>(total) : std::nullopt;
}

std::optional<long> MeasuredProcess::PeakResidentKiB() const
{
    std::ifstream file("/proc/" + std::to_string(pid_) + "/status");
    for (std::string line; std::getline(file, line);) {
        // stol skips the blanks after the label and stops at the unit: "VmHWM:   5120 kB" gives
        // 5120.
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stol(line.substr(6));
    }
    return std::nullopt;
}

std::optional<int> MeasuredProcess::WaitForExit(std::chrono::milliseconds timeout)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    // The child is looked at before the clock, so even a timeout of zero returns the exit code of
    // one that has already ended.
    while (Running()) {
        if (std::chrono::steady_clock::now() >= deadline) {
            kill(pid_, SIGKILL);
            // With no options waitpid blocks until the killed child is collected.
            Reap(0);
            return std::nullopt;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return exitCode_;
}

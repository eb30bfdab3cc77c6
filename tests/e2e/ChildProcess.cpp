/*
 * Forks a program into its own process group with its output sent to two files, then polls for its
 * end. Running() is where the exit status is collected; WaitForExit() repeats it until it reports
 * false, and Terminate() waits that way between its signals. The destructor calls Terminate() even
 * after a normal exit, because processes the child started may still be in the group.
 */
#include "tests/e2e/ChildProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "tests/e2e/ProcessEnvironment.h"
#include "tests/e2e/WaitUntil.h"
#include "tests/support/files/FileContent.h"

bool ProgramOnPath(const std::string& name)
{
    const char* path = std::getenv("PATH");
    std::stringstream folders(path ? path : "");
    std::string folder;
    while (std::getline(folders, folder, ':')) {
        if (!folder.empty() && access((std::filesystem::path(folder) / name).c_str(), X_OK) == 0)
            return true;
    }
    return false;
}

ChildProcess::ChildProcess(const ChildOptions& options)
{
    const std::string out = captureFolder_.At("stdout").string();
    const std::string err = captureFolder_.At("stderr").string();

    // Everything the child needs is prepared before the fork: after it, only calls that
    // are safe in a forked process.
    std::vector<std::string> arguments = options.argv;
    std::vector<std::string> environment = EnvironmentWith(options.environment);
    std::vector<char*> argv = NullTerminated(arguments);
    std::vector<char*> envp = NullTerminated(environment);
    const std::string directory = options.workingDirectory.string();

    pid_ = fork();
    if (pid_ == 0) {
        // Child and parent both set the group, so it exists whichever of them runs first;
        // otherwise an early kill(-pid_) could find no group.
        setpgid(0, 0);
        // A test process killed from outside cannot run its destructors; the child goes with it.
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        const int input = open("/dev/null", O_RDONLY);
        const int output = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int error = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (input < 0 || output < 0 || error < 0)
            _exit(127);
        dup2(input, STDIN_FILENO);
        dup2(output, STDOUT_FILENO);
        dup2(error, STDERR_FILENO);
        // Clearing the descriptor flags drops close-on-exec, so this descriptor survives the exec.
        if (options.inheritedDescriptor >= 0)
            fcntl(options.inheritedDescriptor, F_SETFD, 0);
        if (!directory.empty() && chdir(directory.c_str()) != 0)
            _exit(127);
        execvpe(argv[0], argv.data(), envp.data());
        // Reached only when the exec failed. _exit skips the exit handlers and stdio buffers
        // copied from the test process.
        _exit(127);
    }
    if (pid_ > 0)
        setpgid(pid_, pid_);
}

ChildProcess::~ChildProcess()
{
    if (pid_ > 0)
        Terminate(std::chrono::seconds(3));
}

bool ChildProcess::Running()
{
    // A child already reaped must not be waited for again, so the stored code settles the answer
    // from then on.
    if (pid_ <= 0 || exitCode_)
        return false;
    int status = 0;
    if (waitpid(pid_, &status, WNOHANG) != pid_)
        return true;
    // Death by SIGKILL, signal 9, gives 128 + 9 = 137.
    exitCode_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return false;
}

std::optional<int> ChildProcess::WaitForExit(std::chrono::milliseconds timeout)
{
    WaitUntil([&] { return !Running(); }, timeout);
    return exitCode_;
}

void ChildProcess::Terminate(std::chrono::milliseconds grace)
{
    // The group goes too: a program the child launched must not outlive the test.
    kill(-pid_, SIGTERM);
    if (!WaitForExit(grace)) {
        kill(-pid_, SIGKILL);
        WaitForExit(std::chrono::seconds(10));
    }
    // Group members that ignored SIGTERM can outlast the child, even when it ended within the
    // grace period.
    kill(-pid_, SIGKILL);
}

std::string ChildProcess::StandardOutput() const
{
    return ReadFile(captureFolder_.At("stdout"));
}

std::string ChildProcess::StandardError() const
{
    return ReadFile(captureFolder_.At("stderr"));
}

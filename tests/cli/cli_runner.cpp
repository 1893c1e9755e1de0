/*
 * Starts the program as a child process with its own home and temporary directory, waits for it
 * and hands back its status and output. Start is shared by both kinds of run: it sends standard
 * output to a file in the work directory, and standard error to a second file or to a
 * pseudo-terminal. Captured files are read back only after the child has been reaped, then
 * removed. The terminal run also reads what the program shows while it is still running, which
 * lets it time a signal by the text on the screen.
 */
#include "cli/cli_runner.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <stdexcept>

#include "common/temp_dir.h"

extern char** environ;

namespace sprucer::testing {

namespace {

// Starts the program; terminal names the pseudo-terminal for standard input and error, or is
// empty for /dev/null and a captured standard error.
pid_t Start(const std::vector<std::string>& args, const std::string& home, const std::string& tmp,
            const std::string& work, const std::string& terminal) {
    const std::string program = std::string(SPRUCER_BIN_DIR) + "/sprucer";
    const std::string outPath = work + "/.stdout";
    const std::string errPath = work + "/.stderr";

    // The argument vector keeps raw pointers into these strings, so the store is filled before the
    // first pointer is taken; growing it later could move the strings.
    std::vector<std::string> argStore{program};
    argStore.insert(argStore.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& a : argStore) {
        argv.push_back(a.data());
    }
    argv.push_back(nullptr);

    std::vector<std::string> envStore;
    // Inherited values of the two variables are left out, so the entries added below are the only
    // ones the child can find.
    for (char** e = environ; *e != nullptr; ++e) {
        const std::string entry = *e;
        if (entry.rfind("SPRUCER_HOME=", 0) != 0 && entry.rfind("TMPDIR=", 0) != 0) {
            envStore.push_back(entry);
        }
    }
    envStore.push_back("SPRUCER_HOME=" + home);
    envStore.push_back("TMPDIR=" + tmp);
    std::vector<char*> envp;
    for (auto& e : envStore) {
        envp.push_back(e.data());
    }
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (terminal.empty()) {
        posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0600);
    } else {
        posix_spawn_file_actions_addopen(&actions, 0, terminal.c_str(), O_RDWR, 0);
        posix_spawn_file_actions_addopen(&actions, 2, terminal.c_str(), O_RDWR, 0);
    }
    // File actions run in the order they were added. The opens come before the change of
    // directory, so a relative work path is not applied twice, as in work/work/.stdout.
    posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    posix_spawn_file_actions_addchdir_np(&actions, work.c_str());
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    // posix_spawn returns the error number itself, so the message is built from rc and not from
    // errno.
    if (rc != 0) {
        throw std::runtime_error("cannot start " + program + ": " + std::strerror(rc));
    }
    return pid;
}

// Exit status 2 stays 2, while an end by SIGKILL, signal 9, becomes 137.
int StatusOf(int wstatus) {
    return WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : 128 + WTERMSIG(wstatus);
}

// Removing the file after reading keeps captured streams from piling up among the sources in the
// work directory.
std::string TakeFile(const std::string& path) {
    std::string bytes = TempDir::Read(path);
    ::unlink(path.c_str());
    return bytes;
}

} // namespace

CliResult RunSprucer(const std::vector<std::string>& args, const std::string& home,
                     const std::string& tmp, const std::string& work) {
    const pid_t pid = Start(args, home, tmp, work, {});
    int wstatus = 0;
    // A signal can interrupt the wait, so it is repeated until the child has been collected.
    while (::waitpid(pid, &wstatus, 0) < 0) {
    }
    CliResult result;
    result.status = StatusOf(wstatus);
    result.out = TakeFile(work + "/.stdout");
    result.err = TakeFile(work + "/.stderr");
    return result;
}

CliResult RunSprucerOnTerminal(const std::vector<std::string>& args, const std::string& home,
                               const std::string& tmp, const std::string& work,
                               const std::string& typed) {
    // Signal 0 switches the sending off; the empty waitFor alone would match at once.
    return RunSprucerOnTerminal(args, home, tmp, work, typed, {}, 0);
}

CliResult RunSprucerOnTerminal(const std::vector<std::string>& args, const std::string& home,
                               const std::string& tmp, const std::string& work,
                               const std::string& typed, const std::string& waitFor, int signal) {
    // O_NOCTTY keeps the new terminal from becoming the controlling terminal of the test process.
    const int master = ::posix_openpt(O_RDWR | O_NOCTTY);
    if (master < 0 || ::grantpt(master) != 0 || ::unlockpt(master) != 0) {
        throw std::runtime_error("no pseudo-terminal");
    }
    const std::string terminal = ::ptsname(master);
    // Keep the terminal open on our side too, so what the program wrote can be read after
    // it has ended.
    const int slave = ::open(terminal.c_str(), O_RDWR | O_NOCTTY);
    if (slave < 0) {
        ::close(master);
        throw std::runtime_error("cannot open " + terminal);
    }
    termios settings{};
    if (::tcgetattr(slave, &settings) == 0) {
        // Echo must be off before anything is typed; otherwise the typed text would come back
        // through the master and be mixed into err.
        settings.c_lflag &= ~static_cast<tcflag_t>(ECHO);
        ::tcsetattr(slave, TCSANOW, &settings);
    }
    if (!typed.empty() && ::write(master, typed.data(), typed.size()) < 0) {
        throw std::runtime_error("cannot type on the terminal");
    }
    const pid_t pid = Start(args, home, tmp, work, terminal);
    CliResult result;
    int wstatus = 0;
    char buffer[4096];
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    // The child's state is taken before the terminal is drained. When it has ended, one more pass
    // with a zero timeout still collects its last words; while it runs, poll waits up to 20 ms,
    // which also paces the loop.
    for (;;) {
        const pid_t done = ::waitpid(pid, &wstatus, WNOHANG);
        pollfd poll{master, POLLIN, 0};
        while (::poll(&poll, 1, done == pid ? 0 : 20) > 0 && (poll.revents & POLLIN) != 0) {
            const ssize_t n = ::read(master, buffer, sizeof buffer);
            if (n <= 0) {
                break;
            }
            result.err.append(buffer, static_cast<std::size_t>(n));
        }
        if (done == pid) {
            break;
        }
        // The loop goes on after the kill, so the child is still reaped and its status reads 137.
        if (std::chrono::steady_clock::now() > deadline) {
            ::kill(pid, SIGKILL); // a program waiting for ever fails the test, not the run
        }
        // The search covers all text so far, so a prompt split over two reads is still found.
        // Clearing signal makes this happen once.
        if (signal != 0 && result.err.find(waitFor) != std::string::npos) {
            ::kill(pid, signal);
            signal = 0;
        }
    }
    ::close(slave);
    ::close(master);
    result.status = StatusOf(wstatus);
    result.out = TakeFile(work + "/.stdout");
    return result;
}

} // namespace sprucer::testing

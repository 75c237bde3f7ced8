// runProgram: runs a program (no shell) and collects what it printed, for tests of the desktop
// app's command line.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

extern char** environ;

namespace lfdesktop {

struct ProgramRun {
    int status = -1;
    std::string output;  // stdout and stderr
};

// Runs a program (no shell) with this process's environment, leak checks off for the child: SDL
// and the X libraries keep allocations until exit. A non-empty `display` replaces DISPLAY.
inline ProgramRun runProgram(const std::vector<std::string>& argv, const std::string& display = "") {
    ProgramRun run;
    std::vector<std::string> env;
    bool hadAsan = false;
    if (!display.empty()) env.push_back("DISPLAY=" + display);
    for (char** e = environ; *e; ++e) {
        std::string v = *e;
        if (!display.empty() && v.rfind("DISPLAY=", 0) == 0) continue;
        if (v.rfind("ASAN_OPTIONS=", 0) == 0) {
            v += ":detect_leaks=0";
            hadAsan = true;
        }
        env.push_back(v);
    }
    if (!hadAsan) env.push_back("ASAN_OPTIONS=detect_leaks=0");
    std::vector<char*> args, envp;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    for (const std::string& e : env) envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);

    int pipeFds[2];
    if (pipe(pipeFds) != 0) return run;
    pid_t pid = fork();
    if (pid == 0) {
        dup2(pipeFds[1], 1);
        dup2(pipeFds[1], 2);
        close(pipeFds[0]);
        close(pipeFds[1]);
        execve(args[0], args.data(), envp.data());
        _exit(127);
    }
    close(pipeFds[1]);
    char buf[4096];
    ssize_t got;
    while ((got = read(pipeFds[0], buf, sizeof buf)) > 0) run.output.append(buf, static_cast<size_t>(got));
    close(pipeFds[0]);
    int status = 0;
    if (pid > 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status)) run.status = WEXITSTATUS(status);
    return run;
}

} // namespace lfdesktop

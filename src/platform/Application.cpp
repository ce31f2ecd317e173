/*
 * Keeps the request to quit as a flag with an exit code, and passes web addresses to the desktop's
 * opener. OpenURL filters an address first, then either logs it in headless mode or starts a child
 * process for it.
 */
#include "platform/Application.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cctype>
#include <thread>

#include "platform/Log.h"

extern char** environ;

namespace gn {

// Only records the request and returns to the caller; a later call replaces the exit code.
void Application::Quit(int exitCode) {
    quitRequested_ = true;
    exitCode_ = exitCode;
}

void Application::ResetForTests() {
    quitRequested_ = false;
    exitCode_ = 0;
}

bool Application::IsSafeWebAddress(const std::string& url) {
    auto starts = [&](const char* p) { return url.rfind(p, 0) == 0; };
    if (!(starts("https://") || starts("http://"))) return false;
    if (url.size() > 2048) return false;
    size_t hostStart = url.find("://") + 3;
    if (hostStart >= url.size() || url[hostStart] == '/' || url[hostStart] == '-') return false;
    for (unsigned char c : url)
        if (c <= 0x20 || c >= 0x7f || c == '"' || c == '\\' || c == '`') return false;
    return true;
}

bool Application::OpenURL(const std::string& url) {
    if (!IsSafeWebAddress(url)) {
        Log::Warn("refused to open address \"{}\": only plain http(s) addresses are opened", url);
        return false;
    }
    if (isHeadless) {
        Log::Info("would open {}", url);
        return true;
    }
    std::string program = "xdg-open";
    std::string arg = url;
    char* argv[] = {program.data(), arg.data(), nullptr};
    pid_t pid;
    // The result tells whether the child started, not whether a page opened.
    int rc = posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ);
    if (rc != 0) {
        Log::Warn("cannot open {}: xdg-open failed to start", url);
        return false;
    }
    // Reaped by a waiting thread, so it does not linger as a zombie process; xdg-open
    // returns soon after handing the address over.
    std::thread([pid] {
        int status = 0;
        waitpid(pid, &status, 0);
    }).detach();
    return true;
}

}  // namespace gn

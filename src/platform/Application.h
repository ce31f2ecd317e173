// The running program: quitting, opening web addresses, focus.
#pragma once
#include <string>

namespace gn {

class Application {
public:
    static void Quit(int exitCode = 0);
    static bool IsQuitting() { return quitRequested_; }
    static int ExitCode() { return exitCode_; }
    static void ResetForTests();
    // Opens an http(s) address in the system browser (xdg-open with an argument list;
    // no shell). Other schemes and malformed addresses are refused and logged.
    static bool OpenURL(const std::string& url);
    static bool IsSafeWebAddress(const std::string& url);
    static inline bool isFocused = true;
    static inline bool isHeadless = false;

private:
    static inline bool quitRequested_ = false;
    static inline int exitCode_ = 0;
};

}  // namespace gn

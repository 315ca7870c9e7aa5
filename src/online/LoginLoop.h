#pragma once

#include <functional>

class UserDefaults;

// The log-in loop of start-up and of the Log In item, without a nested event loop: each
// window reports its result when it closes and the loop decides what comes next.
//
// Log-in window results: 0 cancelled (the reminder follows), 1 signed in, 100 create an
// account (the account window in create mode follows); any other value (the close box) ends
// the loop. Account window results: 1 created (signed in), 0 cancelled (the member UUID is
// cleared and a fresh log-in window follows); any other value ends the loop. The loop runs
// until its last window, the reminder included, has closed.
class LoginLoop
{
public:
    static constexpr int kCancelled = 0;
    static constexpr int kSignedIn = 1;
    static constexpr int kCreateAccount = 100;

    struct Windows {
        std::function<void()> showLogin;
        std::function<void()> showCreateAccount;
        // Shows the reminder; closed is called once it has gone.
        std::function<void(std::function<void()> closed)> showReminder;
        std::function<void(bool signedIn)> setAccountMenu;
        // The loop has ended (optional).
        std::function<void()> ended;
    };

    LoginLoop(UserDefaults &defaults, Windows windows);

    // Shows the log-in window unless someone is signed in; false when it did nothing.
    bool start();
    bool isRunning() const { return m_running; }
    void loginWindowFinished(int result);
    void accountWindowFinished(int result);

private:
    void end();

    UserDefaults &m_defaults;
    Windows m_windows;
    bool m_running = false;
};

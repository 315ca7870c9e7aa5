/*
 * Maps the result of each closed window to the callback that opens the next one. Results that
 * arrive while m_running is false are ignored.
 */
#include "LoginLoop.h"

#include "online/SignIn.h"
#include "platform/UserDefaults.h"

#include <utility>

LoginLoop::LoginLoop(UserDefaults &defaults, Windows windows)
    : m_defaults(defaults), m_windows(std::move(windows))
{
}

bool LoginLoop::start()
{
    if (m_running || SignIn::isSignedIn(m_defaults))
        return false;
    m_running = true;
    m_windows.showLogin();
    return true;
}

void LoginLoop::loginWindowFinished(int result)
{
    if (!m_running)
        return;
    switch (result) {
    case kSignedIn:
        m_windows.setAccountMenu(true);
        end();
        return;
    case kCancelled:
        // The loop still counts as running behind the reminder, so start refuses until closed is
        // called; this object must live until then.
        m_windows.showReminder([this] { end(); });
        return;
    case kCreateAccount:
        m_windows.showCreateAccount();
        return;
    default:
        end();
        return;
    }
}

void LoginLoop::accountWindowFinished(int result)
{
    if (!m_running)
        return;
    if (result == kCancelled) {
        SignIn::write(m_defaults, {{UserDefaults::QMK4MemberUUID, QString()}});
        m_windows.showLogin();
        return;
    }
    if (result == kSignedIn)
        m_windows.setAccountMenu(true);
    end();
}

void LoginLoop::end()
{
    // Clears the flag before ended is called, so ended may start a new loop.
    if (!std::exchange(m_running, false))
        return;
    if (m_windows.ended)
        m_windows.ended();
}

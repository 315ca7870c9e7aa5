#include "WindowEffects.h"

#include "session/ProjectSession.h"

WindowEffects::WindowEffects(ProjectSession &session, WindowState &state, QObject *parent)
    : QObject(parent), m_session(session), m_state(state)
{
}

WindowEffects::~WindowEffects() = default;

void WindowEffects::post(const QString &notification, const QString &object)
{
    m_session.postNotification(notification, object);
}

#define QM_EFFECT(call, signal, params, args)                                                      \
    void WindowEffects::call params                                                                \
    {                                                                                              \
        emit signal args;                                                                          \
    }
#include "session/viewEffects.def"

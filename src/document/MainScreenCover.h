#pragma once

#include "controls/CustomView.h"
#include "document/WindowRules.h"

#include <QPointer>
#include <QString>

class ViewController;

// The see-through cover over a project window's main screen while an edit
// in another window goes on: the windows whose edit began cover themselves
// until the edit ends; a covered window does not close.
class MainScreenCover final
{
public:
    MainScreenCover(ViewController &content, QString documentID);

    // An edit began (object names the document whose edit it is, or none).
    void disable(const QString &object);
    // An edit ended.
    void enable(const QString &object);
    // Lifts every cover (the project goes with the observations that lift them).
    void clear();
    bool isCovered() const { return m_view != nullptr; }
    bool preventsClosing() const { return m_causes.covered(); }

private:
    void update();

    ViewController &m_content;
    QString m_documentID;
    WindowRules::CoverCauses m_causes;
    QPointer<CustomView> m_view;
};

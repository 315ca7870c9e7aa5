#pragma once

#include "views/common/PopoverEditor.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

class SectionHost;

// The editors a project window opens over its content: each request makes a
// new editor from the factory, puts it on top of the window's content and,
// for every kind but a tracking entry, covers the other project windows (a
// board card or label covers every window, its own under the editor). When
// the editor is done it is taken off and let go with the event loop, the
// covers it caused are lifted in every window they reached, and finished is
// told (the notes board then rebuilds when something changed). A window
// shows one editor at a time, whichever set of editors opened it.
class EditPopovers final : public QObject
{
    Q_OBJECT

public:
    // documentID names the window's document in the covering notifications.
    EditPopovers(SectionHost &host, const QString &documentID);
    ~EditPopovers() override;

    // The editors' maker; until one is set no request opens anything.
    void setFactory(EditorFactory factory) { m_factory = std::move(factory); }

    // Opens the request's editor over parent (nullptr: the window's content),
    // brought forward with its first field focused; nullptr when none is made
    // for it. An editor still open is ended first, as its Done button ends it;
    // when it stays open (it asks something first), it comes forward and no
    // other opens.
    PopoverEditor *open(const EditRequest &request, QWidget *parent = nullptr);
    // Ends the editor open in the window, whichever set opened it, as its
    // Done button ends it; false when it stays open (it asks something
    // first), which then comes forward. An add that opens an editor on its
    // new record asks this first, so that nothing is stored that no editor
    // would show.
    static bool makeRoom(QWidget *window);
    // The editor opened last, while it is open.
    PopoverEditor *editor() const { return m_editor; }

    // An editor is done (changed: it saved a change; typeChanged: of its
    // record's type), or it deleted the new record it was opened on.
    std::function<void(const EditRequest &request, bool changed, bool typeChanged)> finished;
    std::function<void(const EditRequest &request, const QString &uuid)> deleted;

private:
    // The editor any set has open in the window, nullptr none.
    static PopoverEditor *openIn(const QWidget *window);
    void close(PopoverEditor *editor, const EditRequest &request, bool covered, bool changed,
               bool typeChanged);

    SectionHost &m_host;
    QString m_documentID;
    EditorFactory m_factory;
    QPointer<PopoverEditor> m_editor;
};

#pragma once

#include "session/ComparableFollower.h"

#include <QObject>
#include <QSet>
#include <QString>

#include <functional>
#include <vector>

class ProjectSession;

// What a change of a project's beat-sheet styles means for the styles window,
// widget-free, the same for every change (the window's own write, another
// window's, an undo or redo, a partner's batch): once the change has returned,
// the window is told to read the styles again, on the style it shows, unless
// the change only deleted rows it no longer shows (a row it sent to the trash,
// whose other rows keep their unsaved edits).
class BeatSheetStylesFollower final : public QObject, public ComparableFollower
{
    Q_OBJECT

public:
    // Whether the window shows the style or the row of the key.
    using Shows = std::function<bool(const QString &key)>;

    // tables: the styles' and their rows' tables.
    BeatSheetStylesFollower(ProjectSession &session, const std::vector<int> &tables, Shows shows,
                            QObject *parent = nullptr);

    // The styles and the shown style's rows are to be read again.
    Q_SIGNAL void stylesChanged();

    // The rows of the followed tables as they stood when the window was last
    // told of their turn (or opened).
    QStringList snapshot() const override;
    std::unique_ptr<QObject> buildOn(ProjectSession &session) const override;

private:
    // The followed tables' rows as they stand.
    QStringList rows() const;

    ProjectSession &m_session;
    std::vector<int> m_tables;
    QStringList m_followed;
    Shows m_shows;
    bool m_queued = false;
    bool m_read = false;            // a change of the turn asks for a read whatever is shown
    QSet<QString> m_deleted;        // the rows the turn's changes deleted
};

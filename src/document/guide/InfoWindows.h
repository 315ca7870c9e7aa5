#pragma once

#include "platform/DeleteLater.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

class infoWindowController;

// The information windows of one project window, at most one per identifier,
// in the order they were opened. A window's title and text come from the
// string table: the title under the identifier followed by "TITLE", the text
// under the identifier itself (a missing key reads as the key).
class InfoWindows final : public QObject
{
    Q_OBJECT

public:
    // closeWanted is told the identifier when a window's close button is used;
    // the owner closes it through close().
    explicit InfoWindows(std::function<void(const QString &identifier)> closeWanted);
    ~InfoWindows() override;

    // Brings the window of the identifier to the front, opening it first when
    // there is none.
    infoWindowController *show(const QString &identifier);
    // Closes the window of the identifier; nothing when none is open.
    void close(const QString &identifier);

    // The open window of the identifier; nullptr when none is.
    infoWindowController *window(const QString &identifier) const;
    size_t count() const { return m_windows.size(); }

    // The window title for a localised title.
    static QString windowTitle(const QString &localisedTitle);

private:
    std::function<void(const QString &identifier)> m_closeWanted;
    std::vector<std::unique_ptr<infoWindowController, DeleteLater>> m_windows;
};

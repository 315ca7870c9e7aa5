/*
 * Keeps the open information windows in one vector that owns them, and looks them up by identifier
 * in turn. A window's close button closes nothing by itself: its signal goes to m_closeWanted with
 * the identifier, and the window leaves the vector when close() is called.
 */
#include "document/guide/InfoWindows.h"

#include "document/guide/infoViewController.h"
#include "document/guide/infoWindowController.h"
#include "platform/StringTable.h"

#include <QLabel>

#include <algorithm>

InfoWindows::InfoWindows(std::function<void(const QString &identifier)> closeWanted)
    : m_closeWanted(std::move(closeWanted))
{
}

InfoWindows::~InfoWindows()
{
    // The windows are closed while the vector still owns them; its deleters run only after this
    // body.
    for (const auto &open : m_windows)
        open->closeWindow();
}

QString InfoWindows::windowTitle(const QString &localisedTitle)
{
    // The placeholder is %@, which QString::arg() does not know, so it is replaced as plain text.
    QString format = localizedString(QStringLiteral("Advice From the Quill! - %@"));
    return format.replace(QLatin1String("%@"), localisedTitle);
}

infoWindowController *InfoWindows::window(const QString &identifier) const
{
    for (const auto &open : m_windows) {
        if (open->identifier() == identifier)
            return open.get();
    }
    return nullptr;
}

infoWindowController *InfoWindows::show(const QString &identifier)
{
    infoWindowController *shown = window(identifier);
    if (!shown) {
        auto made = std::unique_ptr<infoWindowController, DeleteLater>(
            new infoWindowController(identifier));
        infoViewController *content = made->contentViewController();
        connect(content, &infoViewController::closeWanted, this,
                [this](const QString &id) {
                    // The answer may be close() for this very window while its signal is still
                    // being delivered; DeleteLater keeps the object alive until then.
                    if (m_closeWanted)
                        m_closeWanted(id);
                });
        const QString title = localizedString(identifier + QStringLiteral("TITLE"));
        content->lblTitle()->setText(title);
        content->lblDescription()->setText(localizedString(identifier));
        made->setWindowTitle(windowTitle(title));
        made->setFixedSize(content->view()->size());
        // Taken before the move below, which leaves made empty.
        shown = made.get();
        m_windows.push_back(std::move(made));
    }
    shown->show();
    shown->raise();
    shown->activateWindow();
    return shown;
}

void InfoWindows::close(const QString &identifier)
{
    const auto found = std::find_if(m_windows.begin(), m_windows.end(), [&](const auto &open) {
        return open->identifier() == identifier;
    });
    if (found == m_windows.end())
        return;
    (*found)->closeWindow();
    m_windows.erase(found);             // the window goes once control is back in the event loop
}

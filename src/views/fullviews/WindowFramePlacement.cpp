#include "views/fullviews/WindowFramePlacement.h"

#include "controls/Geometry.h"
#include "session/ProjectSession.h"
#include "viewmodels/fullviews/FullViewKinds.h"
#include "viewmodels/fullviews/FullViewSettings.h"
#include "viewmodels/fullviews/WindowFrameText.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace {

// The main screen's height: stored frames have their origin at its bottom left.
qreal mainScreenHeight()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry().height() : 0;
}

QRect availableScreenFor(const QRect &frame)
{
    const QScreen *screen = QGuiApplication::screenAt(frame.center());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

} // namespace

namespace WindowFramePlacement {

QString applyStored(QWidget *window, ProjectSession &session, Story &shownStory,
                    FullViewKind kind)
{
    const FullViewKinds::Kind &row = FullViewKinds::of(kind);
    const QString key = QString::fromLatin1(row.frameKey);
    QString text = FullViewSettings::value(session.project(), shownStory, key).value_or(QString());
    std::optional<WindowFrameText> stored = WindowFrameText::parse(text);
    if (!stored) {
        text.clear();
        stored = WindowFrameText::parse(QString::fromLatin1(row.defaultFrame));
    }
    const QRect frame = Geometry::flippedRect(stored->frame, mainScreenHeight()).toAlignedRect();
    const QRect shown = frameInside(frame, availableScreenFor(frame));
    window->resize(shown.size());
    window->move(shown.topLeft());
    if (stored->zoomed)
        window->setWindowState(window->windowState() | Qt::WindowMaximized);
    return text;
}

QString textFor(const QWidget *window, const QString &previous)
{
    if (window->isMaximized())
        return WindowFrameText::zoomedText(previous, QRectF());
    const QRectF frame(window->pos(), window->size());
    return WindowFrameText::format(Geometry::flippedRect(frame, mainScreenHeight()));
}

} // namespace WindowFramePlacement

/*
 * Turns left double clicks on a view into calls of a handler, by an event filter whose lifetime
 * Qt's parent ownership ties to that view.
 */
#include "views/cards/CardDoubleClick.h"

#include <QEvent>
#include <QMouseEvent>

namespace {

class DoubleClickFilter final : public QObject
{
public:
    DoubleClickFilter(QWidget *view, std::function<void()> handler)
        : QObject(view), m_handler(std::move(handler))
    {
        view->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::MouseButtonDblClick
            && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
            m_handler();
            // Consumed, so the view's own double-click handling does not run as well; other events
            // go on to it.
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_handler;
};

} // namespace

void onDoubleClick(QWidget *view, std::function<void()> handler)
{
    new DoubleClickFilter(view, std::move(handler));
}

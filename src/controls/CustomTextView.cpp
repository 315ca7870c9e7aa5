#include "CustomTextView.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>

CustomTextView::CustomTextView(QWidget *parent)
    : QTextEdit(parent)
{
    setLineWrapMode(QTextEdit::WidgetWidth);
}

void CustomTextView::zoomTo(float factor)
{
    if (m_baseFontSize == 0)
        m_baseFontSize = document()->defaultFont().pointSizeF();
    const std::optional<float> z = m_zoom.zoomTo(factor);
    if (!z)
        return;
    QFont font = document()->defaultFont();
    font.setPointSizeF(m_baseFontSize * double(*z));
    document()->setDefaultFont(font);
    alternativeScrollToCursor();
    viewport()->update();
}

void CustomTextView::alternativeScrollToCursor()
{
    ensureCursorVisible();
}

void CustomTextView::cut()
{
    if (m_customDelegate && m_customDelegate->customTextViewAnythingToCut(this))
        m_customDelegate->customTextViewWantsToCut(this);
    QTextEdit::cut();
}

void CustomTextView::copy()
{
    if (m_customDelegate && m_customDelegate->customTextViewAnythingToCopy(this))
        m_customDelegate->customTextViewWantsToCopy(this);
    QTextEdit::copy();
}

void CustomTextView::paste()
{
    // Comes back through insertFromMimeData(), as drops of text do; only a
    // paste is offered to the owner.
    m_pastingThroughOwner = true;
    QTextEdit::paste();
    m_pastingThroughOwner = false;
}

void CustomTextView::insertFromMimeData(const QMimeData *source)
{
    if (m_pastingThroughOwner && m_customDelegate
        && m_customDelegate->customTextViewAnythingToPaste(this)) {
        m_customDelegate->customTextViewWantsToPaste(this);
        return;
    }
    QTextEdit::insertFromMimeData(source);
}

void CustomTextView::keyPressEvent(QKeyEvent *event)
{
    if (event->matches(QKeySequence::Cut)) {
        cut();
        return;
    }
    if (event->matches(QKeySequence::Copy)) {
        copy();
        return;
    }
    if (event->matches(QKeySequence::Paste)) {
        paste();
        return;
    }
    QTextEdit::keyPressEvent(event);
}

void CustomTextView::contextMenuEvent(QContextMenuEvent *event)
{
    QMenu *menu = createStandardContextMenu(event->pos());
    // The standard menu's cut, copy and paste would bypass the owner.
    for (QAction *action : menu->actions()) {
        if (action->objectName() == QLatin1String("edit-cut")) {
            action->disconnect();
            connect(action, &QAction::triggered, this, &CustomTextView::cut);
        } else if (action->objectName() == QLatin1String("edit-copy")) {
            action->disconnect();
            connect(action, &QAction::triggered, this, &CustomTextView::copy);
        } else if (action->objectName() == QLatin1String("edit-paste")) {
            action->disconnect();
            connect(action, &QAction::triggered, this, &CustomTextView::paste);
        }
    }
    menu->exec(event->globalPos());
    delete menu;
}

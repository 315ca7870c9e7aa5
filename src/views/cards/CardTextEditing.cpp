/*
 * Lets a text on a card be edited where it stands, whether a QLabel or a field of PaintedCardTexts
 * shows it. Small accessors hide which of the two it is, so opening, closing and click detection
 * are written once. A left press is remembered, a drag forgets it, and a release that still finds
 * it opens the editor. Every way of ending the editor goes through close(), which restores the
 * shown text before it hands a changed one to the commit callback.
 */
#include "views/cards/CardTextEditing.h"

#include "views/cards/PaintedCardTexts.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>

#include <utility>

CardTextEditing::CardTextEditing(QLabel *label, Options options, Commit commit)
    : QObject(label), m_label(label), m_options(std::move(options)), m_commit(std::move(commit))
{
    label->installEventFilter(this);
}

CardTextEditing::CardTextEditing(PaintedCardTexts *texts, int field, Options options, Commit commit)
    : QObject(texts), m_texts(texts), m_field(field), m_options(std::move(options)),
      m_commit(std::move(commit))
{
    texts->installEventFilter(this);
}

QString CardTextEditing::shownText() const
{
    return m_label ? m_label->text() : m_texts->text(m_field);
}

QWidget *CardTextEditing::clicked() const
{
    return m_label ? static_cast<QWidget *>(m_label) : m_texts;
}

bool CardTextEditing::pressIsOnText(const QPoint &inClicked) const
{
    return m_label || m_texts->fieldAt(inClicked) == m_field;
}

QRect CardTextEditing::textGeometry() const
{
    return m_label ? m_label->geometry() : m_texts->fieldRectInCard(m_field);
}

QFont CardTextEditing::textFont() const
{
    return m_label ? m_label->font() : m_texts->fieldFont(m_field);
}

QString CardTextEditing::textName() const
{
    return m_label ? m_label->objectName() : m_texts->name(m_field);
}

void CardTextEditing::showText(bool shown)
{
    if (m_label)
        m_label->setVisible(shown);
    else
        m_texts->setShown(m_field, shown);
}

void CardTextEditing::setEnabled(bool enabled)
{
    m_enabled = enabled;
    if (m_label)
        m_label->setEnabled(enabled);
    else
        m_texts->setFieldEnabled(m_field, enabled);
    // An editor still open when editing is switched off is discarded: its text is not committed.
    if (!enabled)
        close(false);
}

void setCardTextEditingEnabled(QWidget *cardView, bool enabled)
{
    // The search finds them because each CardTextEditing is a child of the label or painted texts
    // it serves.
    for (CardTextEditing *editing : cardView->findChildren<CardTextEditing *>())
        editing->setEnabled(enabled);
}

void CardTextEditing::open()
{
    if (m_editor || !m_enabled)
        return;
    QWidget *parent = clicked()->parentWidget();
    // An empty caption is excluded by the second test; a shown text equal to a set caption counts
    // as no text.
    const QString text = shownText() == m_options.caption && !m_options.caption.isEmpty()
                             ? QString()
                             : shownText();
    if (m_options.multiLine) {
        auto *edit = new QPlainTextEdit(parent);
        edit->setPlainText(text);
        edit->setFrameShape(QFrame::NoFrame);
        edit->setLineWrapMode(QPlainTextEdit::WidgetWidth);
        edit->moveCursor(QTextCursor::End);
        m_editor = edit;
    } else {
        auto *edit = new QLineEdit(text, parent);
        edit->setFrame(false);
        // textEdited comes from typing only, so the setText below does not call this again.
        // setText puts the cursor at the end, hence the saved position: a letter typed in mid-word
        // leaves the cursor there.
        if (m_options.upperCase)
            connect(edit, &QLineEdit::textEdited, edit, [edit](const QString &typed) {
                const int cursor = edit->cursorPosition();
                edit->setText(typed.toUpper());
                edit->setCursorPosition(cursor);
            });
        connect(edit, &QLineEdit::returnPressed, this, [this] { close(true); });
        m_editor = edit;
    }
    // Kept as the editor received it, caption already removed, because close() compares against it
    // to tell whether anything was changed.
    m_openedText = text;
    m_editor->setObjectName(textName() + QStringLiteral("Editor"));
    m_editor->setFont(textFont());
    m_editor->setGeometry(textGeometry());
    m_editor->installEventFilter(this);
    showText(false);
    m_editor->show();
    m_editor->setFocus(Qt::MouseFocusReason);
}

QString CardTextEditing::editorText() const
{
    if (auto *edit = qobject_cast<QLineEdit *>(m_editor.data()))
        return edit->text();
    if (auto *edit = qobject_cast<QPlainTextEdit *>(m_editor.data()))
        return edit->toPlainText();
    return QString();
}

void CardTextEditing::finish()
{
    close(true);
}

void CardTextEditing::close(bool commit)
{
    if (!m_editor || m_closing)
        return;
    // Hiding a focused editor sends it a FocusOut, which would come back here through eventFilter.
    // The flag, the cleared m_editor and the removed filter keep that from committing a second
    // time.
    m_closing = true;
    const QString text = m_options.upperCase ? editorText().toUpper() : editorText();
    QWidget *editor = m_editor;
    m_editor = nullptr;
    editor->removeEventFilter(this);
    editor->hide();
    editor->deleteLater();
    showText(true);
    m_closing = false;
    // Both sides are upper-cased for an upper-case field, so "Int. house" opened and left alone
    // compares as "INT. HOUSE" on both sides and commits nothing.
    if (commit && text != (m_options.upperCase ? m_openedText.toUpper() : m_openedText))
        m_commit(text);             // may rebind the card: the label last
}

bool CardTextEditing::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == clicked() && m_enabled) {
        const QEvent::Type type = event->type();
        if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove
            && type != QEvent::MouseButtonRelease)
            return false;
        const auto *mouse = static_cast<QMouseEvent *>(event);
        const QPoint at = mouse->globalPosition().toPoint();
        if (type == QEvent::MouseButtonPress) {
            // Handed on, so that a list or the canvas sees it too; the label
            // still gets the moves and the release.
            if (mouse->button() == Qt::LeftButton && pressIsOnText(mouse->position().toPoint()))
                m_pressedAt = at;
            return false;
        }
        if (type == QEvent::MouseMove) {
            // The distance is the sum of both axes: with a start distance of 10, a move of 6
            // across and 4 down already makes it a drag.
            if (m_pressedAt
                && (at - *m_pressedAt).manhattanLength() >= QApplication::startDragDistance())
                m_pressedAt.reset();            // a drag, not a click
            return false;
        }
        // The exchange takes the remembered press and clears it in one go, so one press opens the
        // editor at most once. A release without a press on the text passes through.
        if (mouse->button() != Qt::LeftButton || !std::exchange(m_pressedAt, std::nullopt))
            return false;
        open();
        return true;
    }
    if (watched != m_editor)
        return false;
    if (event->type() == QEvent::FocusOut) {
        close(true);
        return false;
    }
    if (event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
        close(false);
        return true;
    }
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Tab
        && m_next) {
        // Copied before the commit, which may rebind the card; the guarded local copy is then all
        // that is used, and it turns null if the next text's editing object was deleted meanwhile.
        const QPointer<CardTextEditing> next = m_next;
        close(true);
        if (next)
            next->open();
        return true;
    }
    return false;
}

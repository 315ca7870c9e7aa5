#include "views/cards/CardTextEditing.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>

CardTextEditing::CardTextEditing(QLabel *label, Options options, Commit commit)
    : QObject(label), m_label(label), m_options(std::move(options)), m_commit(std::move(commit))
{
    label->installEventFilter(this);
}

void CardTextEditing::open()
{
    if (m_editor || !m_enabled)
        return;
    QWidget *parent = m_label->parentWidget();
    const QString text = m_label->text() == m_options.caption && !m_options.caption.isEmpty()
                             ? QString()
                             : m_label->text();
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
        if (m_options.upperCase)
            connect(edit, &QLineEdit::textEdited, edit, [edit](const QString &typed) {
                const int cursor = edit->cursorPosition();
                edit->setText(typed.toUpper());
                edit->setCursorPosition(cursor);
            });
        connect(edit, &QLineEdit::returnPressed, this, [this] { close(true); });
        m_editor = edit;
    }
    m_editor->setObjectName(m_label->objectName() + QStringLiteral("Editor"));
    m_editor->setFont(m_label->font());
    m_editor->setGeometry(m_label->geometry());
    m_editor->installEventFilter(this);
    m_label->hide();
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
    m_closing = true;
    const QString text = m_options.upperCase ? editorText().toUpper() : editorText();
    QWidget *editor = m_editor;
    m_editor = nullptr;
    editor->removeEventFilter(this);
    editor->hide();
    editor->deleteLater();
    m_label->show();
    m_closing = false;
    if (commit)
        m_commit(text);             // may rebind the card: the label last
}

bool CardTextEditing::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_label && event->type() == QEvent::MouseButtonPress && m_enabled) {
        if (static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
            open();
            return true;
        }
        return false;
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
    return false;
}

#include "views/notes/EditPopovers.h"

#include "core/Story.h"
#include "platform/NotificationCenter.h"
#include "views/common/SectionHost.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

#include <vector>

namespace {

const QString kDisableMainScreen = QStringLiteral("DisableMainScreenNotification");
const QString kEnableMainScreen = QStringLiteral("EnableMainScreenNotification");

bool takesTyping(const PopoverEditor *editor, const QWidget *field)
{
    return field->isVisibleTo(editor) && field->isEnabled() && (field->focusPolicy() & Qt::TabFocus);
}

// Where the writer types first: the editor's first text body (a note, a
// description), else its first line, else the editor itself.
QWidget *firstField(PopoverEditor *editor)
{
    const QList<QWidget *> children = editor->findChildren<QWidget *>();
    for (QWidget *child : children) {
        const auto *plain = qobject_cast<QPlainTextEdit *>(child);
        const auto *rich = qobject_cast<QTextEdit *>(child);
        if (((plain && !plain->isReadOnly()) || (rich && !rich->isReadOnly()))
            && takesTyping(editor, child))
            return child;
    }
    for (QWidget *child : children) {
        const auto *line = qobject_cast<QLineEdit *>(child);
        if (line && !line->isReadOnly() && takesTyping(editor, child))
            return child;
    }
    return editor;
}

// An editor over a read-only project shows what it edits and takes no typing
// and no choice: nothing it would store could be saved.
void showReadOnly(PopoverEditor *editor)
{
    for (QWidget *child : editor->findChildren<QWidget *>()) {
        if (auto *line = qobject_cast<QLineEdit *>(child))
            line->setReadOnly(true);
        else if (auto *rich = qobject_cast<QTextEdit *>(child))
            rich->setReadOnly(true);
        else if (auto *plain = qobject_cast<QPlainTextEdit *>(child))
            plain->setReadOnly(true);
        else if (child->property("qmComboBox").toBool())
            child->setEnabled(false);
    }
}

void bringForward(PopoverEditor *editor)
{
    editor->raise();
    editor->show();
    editor->window()->raise();
    editor->window()->activateWindow();
    // A field the editor chose itself keeps the focus.
    QWidget *chosen = editor->focusWidget();
    if (!chosen || !editor->isAncestorOf(chosen))
        chosen = firstField(editor);
    chosen->setFocus(Qt::OtherFocusReason);
}

// Every set of editors, so that a window shows one editor whichever set
// opened it (a full view keeps a set of its own beside the project's).
std::vector<EditPopovers *> &everySet()
{
    static std::vector<EditPopovers *> sets;
    return sets;
}

} // namespace

EditPopovers::EditPopovers(SectionHost &host, const QString &documentID)
    : m_host(host), m_documentID(documentID)
{
    everySet().push_back(this);
}

EditPopovers::~EditPopovers()
{
    std::erase(everySet(), this);
}

PopoverEditor *EditPopovers::openIn(const QWidget *window)
{
    for (EditPopovers *set : everySet()) {
        if (set->m_editor && set->m_editor->window() == window)
            return set->m_editor;
    }
    return nullptr;
}

bool EditPopovers::makeRoom(QWidget *window)
{
    PopoverEditor *open = window ? openIn(window->window()) : nullptr;
    if (!open)
        return true;
    open->endEditing();
    // Ended, it is let go with the event loop; one still open stays.
    if ((open = openIn(window->window()))) {
        bringForward(open);
        return false;
    }
    return true;
}

PopoverEditor *EditPopovers::open(const EditRequest &request, QWidget *parent)
{
    QWidget *content = parent ? parent : m_host.contentWidget();
    if (!m_factory || !content)
        return nullptr;
    // One editor at a time in a window, whoever opened it.
    if (m_editor)
        m_editor->endEditing();
    if (m_editor) {
        bringForward(m_editor);
        return nullptr;
    }
    if (!makeRoom(content->window()))
        return nullptr;
    using Kind = EditRequest::Kind;
    const bool covers = request.kind != Kind::Tracking;
    // A board card or label covers every window, the notes board's editors
    // every other window.
    const bool everyWindow = request.kind == Kind::BoardEntity || request.kind == Kind::BoardLabel;
    if (covers)
        NotificationCenter::shared().post(kDisableMainScreen,
                                          everyWindow ? QString() : m_documentID);
    PopoverEditor *editor = m_factory(content, request);
    if (!editor) {
        if (covers)
            NotificationCenter::shared().post(kEnableMainScreen, m_documentID);
        return nullptr;
    }
    m_editor = editor;
    const QPointer<PopoverEditor> guarded = editor;
    connect(editor, &PopoverEditor::doneEditing, this,
            [this, guarded, request, covers](bool changed, bool typeChanged) {
                if (guarded)
                    close(guarded, request, covers, changed, typeChanged);
            });
    connect(editor, &PopoverEditor::recordDeleted, this,
            [this, request](const QString &uuid) {
                if (deleted)
                    deleted(request, uuid);
            });
    if (const Story *story = m_host.thisStory(); story && story->fileIsReadOnly())
        showReadOnly(editor);
    bringForward(editor);
    if (!request.selectText.isEmpty())
        editor->selectText(request.selectText);
    return editor;
}

void EditPopovers::close(PopoverEditor *editor, const EditRequest &request, bool covered,
                         bool changed, bool typeChanged)
{
    // Let go with the event loop: the editor is still in its own callback.
    editor->disconnect(this);
    editor->hide();
    editor->deleteLater();
    if (m_editor == editor)
        m_editor = nullptr;
    if (covered)
        NotificationCenter::shared().post(kEnableMainScreen, m_documentID);
    if (finished)
        finished(request, changed, typeChanged);
}

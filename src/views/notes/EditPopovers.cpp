#include "views/notes/EditPopovers.h"

#include "platform/NotificationCenter.h"
#include "views/common/SectionHost.h"

namespace {

const QString kDisableMainScreen = QStringLiteral("DisableMainScreenNotification");
const QString kEnableMainScreen = QStringLiteral("EnableMainScreenNotification");

} // namespace

EditPopovers::EditPopovers(SectionHost &host, const QString &documentID)
    : m_host(host), m_documentID(documentID)
{
}

EditPopovers::~EditPopovers() = default;

PopoverEditor *EditPopovers::open(const EditRequest &request)
{
    QWidget *content = m_host.contentWidget();
    if (!m_factory || !content)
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
    editor->raise();
    editor->show();
    editor->setFocus();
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

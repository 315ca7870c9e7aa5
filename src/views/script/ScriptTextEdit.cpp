/*
 * Shows a script model's text as a document with one block per model paragraph, so that character
 * positions and paragraph numbers mean the same in both. Input handlers turn an event into a
 * position, a length and a text; applyChange lets the model decide and repeats its answer in the
 * document. While the document is being rewritten, m_applying keeps caretMoved from asking the
 * model about a half-built text. Without a model, key presses and input method events go straight
 * to QTextEdit.
 */
#include "views/script/ScriptTextEdit.h"

#include "viewmodels/script/ScriptElements.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>

#include <algorithm>

namespace {

// The page the indents are measured on, in points at zoom 1.
constexpr qreal kPageWidth = 612;

} // namespace

QTextBlockFormat ScriptTextEdit::blockFormatOf(const ScriptElements::Style &style, qreal scale)
{
    QTextBlockFormat format;
    format.setLeftMargin(style.headIndent * scale);
    format.setTextIndent((style.firstLineIndent - style.headIndent) * scale);
    format.setRightMargin(std::max<qreal>(0, kPageWidth - style.tailIndent) * scale);
    format.setTopMargin(style.spacingBefore * scale);
    // Any positive line spacing means 200 percent; its amount is not used.
    if (style.lineSpacing > 0)
        format.setLineHeight(200, QTextBlockFormat::ProportionalHeight);
    return format;
}

ScriptTextEdit::ScriptTextEdit(QWidget *parent) : QTextEdit(parent)
{
    setObjectName(QStringLiteral("txScript"));
    setUndoRedoEnabled(false);
    setAcceptRichText(false);
    document()->setDocumentMargin(0);
    setViewportMargins(0, 18, 0, 18);
    connect(this, &QTextEdit::cursorPositionChanged, this, &ScriptTextEdit::caretMoved);
}

void ScriptTextEdit::setModel(ScriptModel *model, int projectType)
{
    m_model = model;
    m_projectType = projectType;
    showModel();
}

void ScriptTextEdit::setZoom(qreal zoom)
{
    m_scale = 1.2 * (zoom > 0 ? zoom : 1.0);
    if (m_model)
        restyle(0, m_model->paragraphCount() - 1);
}

QTextCharFormat ScriptTextEdit::runFormat() const
{
    QTextCharFormat format;
    const bool prose = m_model && m_model->writing() == ScriptModel::Writing::Prose;
    format.setFontFamilies({prose ? QStringLiteral("Times New Roman") : QStringLiteral("Courier New")});
    format.setFontPointSize(12 * m_scale);
    return format;
}

void ScriptTextEdit::showModel()
{
    m_applying = true;
    document()->clear();
    if (m_model) {
        QTextCursor cursor(document());
        cursor.beginEditBlock();
        const QString &text = m_model->text();
        const QTextCharFormat run = runFormat();
        qsizetype start = 0;
        for (int p = 0; p < m_model->paragraphCount(); ++p) {
            // The last paragraph has no line break after it, so indexOf answers -1 and the text's
            // end is used. For ab, a line break and cd, the first pass takes 0 to 2 and moves
            // start to 3; the second takes 3 to 5.
            const qsizetype end = text.indexOf(u'\n', start);
            const QTextBlockFormat block = blockFormatOf(
                ScriptElements::shownStyleOf(m_model->paragraph(p).code, m_projectType), m_scale);
            // A cleared document still holds one empty block, so paragraph 0 formats that block
            // and only later ones insert their own.
            if (p == 0) {
                cursor.setBlockFormat(block);
                cursor.setBlockCharFormat(run);
            } else {
                cursor.insertBlock(block, run);
            }
            cursor.insertText(text.mid(start, (end < 0 ? text.size() : end) - start), run);
            start = end + 1;
        }
        cursor.endEditBlock();
        setCurrentCharFormat(run);
    }
    // The flag drops before the caret moves, and caretMoved is called outright because a caret
    // already at the start sends no signal.
    m_applying = false;
    moveCursor(QTextCursor::Start);
    caretMoved();
}

void ScriptTextEdit::restyle(int firstParagraph, int lastParagraph)
{
    if (!m_model || lastParagraph < firstParagraph)
        return;
    QTextBlock block = document()->findBlockByNumber(firstParagraph);
    const QTextCharFormat run = runFormat();
    for (int p = firstParagraph; p <= lastParagraph && block.isValid();
         ++p, block = block.next()) {
        if (p >= m_model->paragraphCount())
            break;
        QTextCursor cursor(block);
        cursor.setBlockFormat(blockFormatOf(
            ScriptElements::shownStyleOf(m_model->paragraph(p).code, m_projectType), m_scale));
        cursor.setBlockCharFormat(run);
    }
}

void ScriptTextEdit::applyChange(int position, int length, const QString &text)
{
    if (!m_model || isReadOnly())
        return;
    // The model changes first, and its answer may differ from what was asked. No edits and no
    // paragraphs means nothing happened, so scriptEdited is not sent; an answer with paragraphs
    // alone still restyles them.
    const ScriptModel::Outcome outcome = m_model->applyChange(position, length, text);
    if (outcome.edits.empty() && outcome.lastParagraph < outcome.firstParagraph)
        return;
    m_applying = true;
    QTextCursor cursor(document());
    cursor.beginEditBlock();
    const QTextCharFormat run = runFormat();
    for (const ScriptModel::Replacement &edit : outcome.edits) {
        // Each edit lands in the text as the edits before it left it, so their order matters. A
        // length of 0 only inserts and an empty text only removes.
        cursor.setPosition(edit.position);
        cursor.setPosition(edit.position + edit.length, QTextCursor::KeepAnchor);
        cursor.insertText(edit.text, run);
    }
    cursor.endEditBlock();
    restyle(outcome.firstParagraph, outcome.lastParagraph);
    // A negative value leaves the caret alone. characterCount includes the closing paragraph mark,
    // so for the text abc it is 4 and the last position is 3.
    if (outcome.caret >= 0) {
        QTextCursor caret = textCursor();
        caret.setPosition(std::min(outcome.caret, document()->characterCount() - 1));
        setTextCursor(caret);
    }
    setCurrentCharFormat(run);
    m_applying = false;
    caretMoved();
    emit scriptEdited();
}

void ScriptTextEdit::chooseElement(int comboIndex)
{
    if (!m_model)
        return;
    const QTextCursor cursor = textCursor();
    const ScriptModel::Outcome outcome = m_model->chooseElement(
        cursor.selectionStart(), cursor.selectionEnd() - cursor.selectionStart(), comboIndex);
    restyle(outcome.firstParagraph, outcome.lastParagraph);
    // Sent even when no paragraph changed, so that the combo can follow what the model answers; -1
    // when it names no item.
    emit elementShown(outcome.comboIndex.value_or(-1));
    if (outcome.lastParagraph >= outcome.firstParagraph)
        emit scriptEdited();
    setFocus();
}

void ScriptTextEdit::caretMoved()
{
    if (m_applying || !m_model)
        return;
    const QTextCursor cursor = textCursor();
    if (cursor.hasSelection() || m_model->writing() != ScriptModel::Writing::Screenplay)
        return;
    if (const std::optional<int> index = m_model->comboIndexAt(cursor.position()))
        emit elementShown(*index);
}

void ScriptTextEdit::deleteBy(QTextCursor::MoveOperation move)
{
    // textCursor returns a copy, so stretching it does not move the visible caret. EndOfBlock
    // stops before the line break, so the next paragraph is not joined on.
    QTextCursor cursor = textCursor();
    if (!cursor.hasSelection())
        cursor.movePosition(move, QTextCursor::KeepAnchor);
    const int start = cursor.selectionStart();
    applyChange(start, cursor.selectionEnd() - start, QString());
}

void ScriptTextEdit::keyPressEvent(QKeyEvent *event)
{
    if (isReadOnly() || !m_model) {
        QTextEdit::keyPressEvent(event);
        return;
    }
    const QTextCursor cursor = textCursor();
    const int start = cursor.selectionStart();
    const int length = cursor.selectionEnd() - start;
    // The shortcuts are tested before the switch, since a word deletion may arrive as Backspace or
    // Delete with a modifier and would otherwise remove one character.
    if (event == QKeySequence::Cut)
        return cutSelection();
    if (event == QKeySequence::Copy)
        return copySelection();
    if (event == QKeySequence::Paste)
        return pasteClipboard();
    if (event == QKeySequence::DeleteStartOfWord)
        return deleteBy(QTextCursor::PreviousWord);
    if (event == QKeySequence::DeleteEndOfWord)
        return deleteBy(QTextCursor::NextWord);
    if (event == QKeySequence::DeleteEndOfLine)
        return deleteBy(QTextCursor::EndOfBlock);
    if (event == QKeySequence::Undo || event == QKeySequence::Redo)
        return event->ignore();             // the project's Edit menu undoes
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return applyChange(start, length, QStringLiteral("\n"));
    case Qt::Key_Tab:
        return applyChange(start, length, QStringLiteral("\t"));
    case Qt::Key_Backspace:
        if (length > 0)
            return applyChange(start, length, QString());
        if (start > 0)
            applyChange(start - 1, 1, QString());
        return;
    case Qt::Key_Delete:
        if (length > 0)
            return applyChange(start, length, QString());
        if (start < document()->characterCount() - 1)
            applyChange(start, 1, QString());
        return;
    default:
        break;
    }
    const QString text = event->text();
    const bool command = event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier);
    if (!command && !text.isEmpty() && text.at(0).isPrint())
        return applyChange(start, length, text);
    QTextEdit::keyPressEvent(event);        // moving the caret and selecting
}

void ScriptTextEdit::inputMethodEvent(QInputMethodEvent *event)
{
    if (isReadOnly() || !m_model || event->commitString().isEmpty()) {
        QTextEdit::inputMethodEvent(event);
        return;
    }
    const QTextCursor cursor = textCursor();
    int start = cursor.selectionStart();
    int length = cursor.selectionEnd() - start;
    // The replacement start counts from the caret: caret 10, start -2 and length 2 replace the
    // characters at 8 and 9, whatever is selected.
    if (event->replacementLength() > 0 || event->replacementStart() != 0) {
        start = cursor.position() + event->replacementStart();
        length = event->replacementLength();
    }
    applyChange(start, length, event->commitString());
    // The composition still shown, without the committed text.
    QInputMethodEvent rest(event->preeditString(), event->attributes());
    // The base class gets an event without a commit string, because it would write one into the
    // document itself, unknown to the model.
    QTextEdit::inputMethodEvent(&rest);
}

void ScriptTextEdit::insertFromMimeData(const QMimeData *source)
{
    if (!source || !source->hasText() || !m_model)
        return;
    const QString text = source->text();
    // The model has to hear of the paste before applyChange, which passes the same text on as an
    // ordinary change.
    m_model->pasteWillBegin(text);
    const QTextCursor cursor = textCursor();
    const int start = cursor.selectionStart();
    applyChange(start, cursor.selectionEnd() - start, text);
}

QMimeData *ScriptTextEdit::createMimeDataFromSelection() const
{
    const QTextCursor cursor = textCursor();
    auto *data = new QMimeData;
    // toPlainText gives ordinary line breaks, where selectedText would give Qt's paragraph
    // separators.
    data->setText(cursor.selection().toPlainText());
    return data;
}

void ScriptTextEdit::copySelection()
{
    const QTextCursor cursor = textCursor();
    if (!cursor.hasSelection() || !m_model)
        return;
    m_model->rememberCutOrCopy(cursor.selectionStart(), cursor.selectionEnd() - cursor.selectionStart());
    QApplication::clipboard()->setMimeData(createMimeDataFromSelection());
}

void ScriptTextEdit::cutSelection()
{
    const QTextCursor cursor = textCursor();
    if (!cursor.hasSelection() || isReadOnly())
        return;
    // Copying comes first, as the deletion takes away the range that the model and the clipboard
    // read.
    copySelection();
    applyChange(cursor.selectionStart(), cursor.selectionEnd() - cursor.selectionStart(), QString());
}

void ScriptTextEdit::pasteClipboard()
{
    if (isReadOnly())
        return;
    insertFromMimeData(QApplication::clipboard()->mimeData());
}

void ScriptTextEdit::dropEvent(QDropEvent *event)
{
    // A drop inserts at the drop point and leaves the dragged text where it
    // was, so that every change goes through the model.
    if (isReadOnly() || !event->mimeData()->hasText()) {
        event->ignore();
        return;
    }
    // Placing the caret drops the old selection, so the text is inserted and replaces nothing.
    setTextCursor(cursorForPosition(event->position().toPoint()));
    insertFromMimeData(event->mimeData());
    event->setDropAction(Qt::CopyAction);
    event->accept();
}

void ScriptTextEdit::contextMenuEvent(QContextMenuEvent *event)
{
    auto *menu = new QMenu(this);
    // popup returns at once, so the menu must delete itself when it closes.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    const bool selected = textCursor().hasSelection();
    menu->addAction(tr("Cut"), this, &ScriptTextEdit::cutSelection)->setEnabled(selected && !isReadOnly());
    menu->addAction(tr("Copy"), this, &ScriptTextEdit::copySelection)->setEnabled(selected);
    menu->addAction(tr("Paste"), this, &ScriptTextEdit::pasteClipboard)->setEnabled(!isReadOnly());
    menu->addSeparator();
    menu->addAction(tr("Select All"), this, &QTextEdit::selectAll);
    menu->popup(event->globalPos());
}

void ScriptTextEdit::focusOutEvent(QFocusEvent *event)
{
    // The focus reason is not checked, so an opening popup menu also sends focusLeft.
    QTextEdit::focusOutEvent(event);
    emit focusLeft();
}

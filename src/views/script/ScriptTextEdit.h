#pragma once

#include "viewmodels/script/ScriptElements.h"
#include "viewmodels/script/ScriptModel.h"

#include <QTextBlockFormat>
#include <QTextEdit>

// The text view of a scene's script. Every edit reaches the text through one
// path, applyChange(range, text), which asks the script model and then makes
// exactly the replacements it answers, restyling the paragraphs it names:
// typed keys, Return, Tab, Backspace and Delete, the input method's commits,
// paste, drops, cut and the deleting shortcuts. The text view's own undo is
// off (a saved script is one step on the project's stack); paragraph formats
// come from the element table at 1.2 times the zoom.
//
// The model is the owner's and outlives the view's use of it.
class ScriptTextEdit final : public QTextEdit
{
    Q_OBJECT

public:
    explicit ScriptTextEdit(QWidget *parent = nullptr);

    // Shows the model's text; projectType decides how a code outside the
    // table is shown.
    void setModel(ScriptModel *model, int projectType);
    ScriptModel *model() const { return m_model; }
    // Builds the document from the model's text and codes.
    void showModel();
    // The text's scale: 1.2 times the story's zoom.
    void setZoom(qreal zoom);
    qreal scale() const { return m_scale; }

    // The paragraph format of an element at a scale (1.2 times the zoom).
    static QTextBlockFormat blockFormatOf(const ScriptElements::Style &style, qreal scale);

    // The one path of every edit: the text of the range is to become text.
    void applyChange(int position, int length, const QString &text);
    // An element chosen in the combo (index 0 to 5).
    void chooseElement(int comboIndex);

    // Cut, copy and paste through the model's element memory.
    void cutSelection();
    void copySelection();
    void pasteClipboard();

    // The caret's paragraph shows this combo item (-1: none).
    Q_SIGNAL void elementShown(int comboIndex);
    // The text or an element changed: the script has unsaved changes.
    Q_SIGNAL void scriptEdited();
    // The view lost the keyboard focus.
    Q_SIGNAL void focusLeft();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    void insertFromMimeData(const QMimeData *source) override;
    QMimeData *createMimeDataFromSelection() const override;
    void dropEvent(QDropEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    void restyle(int firstParagraph, int lastParagraph);
    void caretMoved();
    // Deletes the range a cursor movement from the caret spans (word and line deletions).
    void deleteBy(QTextCursor::MoveOperation move);
    QTextCharFormat runFormat() const;

    ScriptModel *m_model = nullptr;
    int m_projectType = 1;
    qreal m_scale = 1.2;
    bool m_applying = false;
};

#pragma once

#include "controls/AlertViewController.h"
#include "viewmodels/boards/BoardResizeRules.h"

#include <QObject>
#include <QPointer>

class Board;
class ProjectSession;
class QCheckBox;
class QDialog;
class QLineEdit;
class QPushButton;
class Story;

// The board resize sheet: the width and height of the current board in whole
// points at 100 %, never below the size of the area that shows the board.
// Size to fit fills in the minimums; set to default (single stories) the
// project's default size. A side below its minimum is refused with a popover
// beside its field, which shows the board's side again, and the Save press
// that ended the edit does not save; the next does. Save writes the size in
// one undo step "BOARDRESIZE". The controller is the dialog's child.
class BoardResizePanel final : public QObject, public AlertViewControllerDelegate
{
    Q_OBJECT

public:
    // shown is the story on show; minimum the smallest size the board takes.
    BoardResizePanel(ProjectSession &session, Story &shown, Board &board,
                     BoardResizeRules::Size minimum, QWidget *window);
    ~BoardResizePanel() override;

    QDialog *view() const { return m_dialog; }
    QLineEdit *txtWidth() const { return m_width; }
    QLineEdit *txtHeight() const { return m_height; }
    QCheckBox *chkSizeToFit() const { return m_sizeToFit; }
    QCheckBox *chkSetToDefault() const { return m_setToDefault; }
    QPushButton *cmdSave() const { return m_save; }
    QPushButton *cmdCancel() const { return m_cancel; }
    // The refusal shown beside a field; nullptr when none is.
    AlertViewController *alert() const { return m_alert; }
    BoardResizeRules::Size minimum() const { return m_minimum; }

    void alertViewControllerDidClickButton(AlertViewController *alert, int button) override;

    // The board was saved at its new size (one undo step), or cancelled.
    Q_SIGNAL void saved(BoardResizePanel *panel);
    Q_SIGNAL void cancelled(BoardResizePanel *panel);

private:
    void sizeToFitChanged(QCheckBox *sender);
    void sideEdited(QLineEdit *field);
    void save();
    void showSize(qint64 width, qint64 height);

    ProjectSession &m_session;
    Story &m_shown;
    Board &m_board;
    BoardResizeRules::Size m_minimum;
    bool m_cancelSave = false;
    QDialog *m_dialog = nullptr;
    QLineEdit *m_width = nullptr;
    QLineEdit *m_height = nullptr;
    QCheckBox *m_sizeToFit = nullptr;
    QCheckBox *m_setToDefault = nullptr;
    QPushButton *m_cancel = nullptr;
    QPushButton *m_save = nullptr;
    QPointer<AlertViewController> m_alert;
};

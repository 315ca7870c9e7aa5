#pragma once

#include "app/preferences/BeatSheetStyleChecks.h"
#include "app/preferences/PreferenceAlerts.h"
#include "controls/TrashDropDelegate.h"
#include "controls/ZYLComboBox.h"
#include "viewmodels/cardlists/PreferenceListScope.h"

#include <QDialog>

#include <memory>
#include <vector>

class BeatStyleActViewController;
class BeatStyleBeatBoardViewController;
class BeatStyleBeatViewController;
class BeatStyleRowViewController;
class QLineEdit;
class QMimeData;
class QPushButton;
class QVBoxLayout;
class Story;
class StyleListModel;

// The beat-sheet style editor, of the master file's styles (global mode) or of
// a project's (project mode): the styles by title, the shown style's title and
// page count, its beats and its acts with their board beats. Adding a style
// writes it at once; every other edit waits for Save, which runs the style's
// fifteen checks (the first failure is shown and its row's field takes the
// focus) and then writes the style and all its rows in one transaction: a
// failure writes nothing and is reported, and no success is shown. A board
// beat's start link is what its selector names; a locked style cannot be
// edited or saved. Master-file edits are not undone; in a project, adding a
// style and each Save are one undo step, and the editor reads the styles
// again after every change of the styles or their rows, whoever wrote it,
// unless the change only deleted rows it no longer shows (its follower tells).
//
// A row of an unlocked style dragged onto the trash is deleted at once (an
// act with this style's board beats under it, never the act record itself);
// the other rows keep their unsaved edits.
class BeatSheetStylesWindow final : public QDialog,
                                    public ZYLComboBoxDelegate,
                                    public TrashDropDelegate
{
    Q_OBJECT

public:
    // A project scope edits the session's styles; thisStory is the story its
    // window shows (the combo box follows its zoom).
    BeatSheetStylesWindow(const PreferenceListScope &scope, const QString &heading,
                          Story *thisStory = nullptr, QWidget *parent = nullptr);
    ~BeatSheetStylesWindow() override;

    void setAlertPresenter(PreferenceAlerts::Presenter alert) { m_alert = std::move(alert); }
    const PreferenceListScope &scope() const { return m_scope; }

    // Reads the styles again, sorted by title ignoring case, and shows the first.
    void refreshStyles();
    int styleCount() const;
    QString styleUUIDAt(int index) const;
    QString shownStyleUUID() const;
    void showStyle(int index);
    // Shows the style with the UUID; false when there is none.
    bool showStyleWithUUID(const QString &uuid);

    // A new style of 110 pages with one beat and one board beat on page 1. The
    // board beat is in the second master act by sort order (the first when
    // there is one act only), or in a project in its first act. Written at
    // once and shown; refused with an alert when there is no act. The new
    // style's UUID, or the empty text.
    QString addStyle();
    void addBeat();
    void addAct();
    void addBoardBeat();
    // Checks and writes the shown style; true when it was written.
    bool save();

    ZYLComboBox *comboBox() const { return m_cmbStyles; }
    QLineEdit *titleField() const { return m_txtTitle; }
    QLineEdit *pageCountField() const { return m_txtPageCount; }
    QPushButton *saveButton() const { return m_cmdSave; }
    CustomImageView *trash() const { return m_imgTrash; }
    const std::vector<BeatStyleBeatViewController *> &beatRows() const { return m_beatRows; }
    const std::vector<BeatStyleRowViewController *> &boardRows() const { return m_boardRows; }
    BeatStyleActViewController *actRow(std::size_t index) const;
    BeatStyleBeatBoardViewController *boardBeatRow(std::size_t index) const;
    // The field the last failed check pointed at.
    QWidget *failedControl() const { return m_failedControl; }

    // The rows' values as the checks read them.
    BeatSheetStyleChecks::Style rowValues() const;

    // The drag text of a row of the beat list (beats true) or the board list,
    // as mime data; none for a row that cannot move.
    QMimeData *beginRowDrag(bool beats, int row) const;

    // ZYLComboBoxDelegate
    void zylComboBoxSelectedItemAtIndex(ZYLComboBox *box, int index) override;

    // The trash takes the drag texts of the six row kinds.
    bool trashTakes(const QString &dragged) const override;
    void trashReceived(const QString &dragged) override;

    // What the editor asks of the styles of its scope.
    class Store;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void rebuildRows();
    // Whether the styles or the shown style's lists hold a record of the key.
    bool shows(const QString &key) const;
    void setEnabled(bool enabled);
    void message(const QString &text);
    QWidget *firstField(const BeatStyleRowViewController &row) const;
    // Keeps the rows whose records the list still has, in its order.
    template <class Row>
    void keepRowsOf(const StyleListModel &list, std::vector<Row *> &rows);

    PreferenceListScope m_scope;
    std::unique_ptr<Store> m_store;
    PreferenceAlerts::Presenter m_alert;
    int m_shown = -1;
    std::unique_ptr<StyleListModel> m_beats;
    std::unique_ptr<StyleListModel> m_board;
    std::vector<BeatStyleBeatViewController *> m_beatRows;
    std::vector<BeatStyleRowViewController *> m_boardRows;
    QWidget *m_failedControl = nullptr;
    ZYLComboBox *m_cmbStyles = nullptr;
    QPushButton *m_cmdAdd = nullptr;
    QLineEdit *m_txtTitle = nullptr;
    QLineEdit *m_txtPageCount = nullptr;
    CustomImageView *m_imgTrash = nullptr;
    QPoint m_pressPos;
    QVBoxLayout *m_beatList = nullptr;
    QVBoxLayout *m_boardList = nullptr;
    QPushButton *m_cmdAddBeat = nullptr;
    QPushButton *m_cmdAddAct = nullptr;
    QPushButton *m_cmdAddBoardBeat = nullptr;
    QPushButton *m_cmdCancel = nullptr;
    QPushButton *m_cmdSave = nullptr;
};

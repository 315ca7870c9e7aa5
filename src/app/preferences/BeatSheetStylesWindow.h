#pragma once

#include "app/preferences/BeatSheetStyleChecks.h"
#include "app/preferences/PreferenceAlerts.h"
#include "controls/ZYLComboBox.h"
#include "core/RecordAccessor.h"
#include "master/MasterBeatSheetStyle.h"

#include <QDialog>

#include <memory>
#include <vector>

class BeatStyleRow;
class MasterData;
class QLineEdit;
class QPushButton;
class QVBoxLayout;
class StyleListModel;

// The beat-sheet style editor of the master file: the styles by title, the
// shown style's title and page count, its beats and its acts with their board
// beats. Adding a style writes it at once; every other edit waits for Save,
// which runs the style's fifteen checks (the first failure is shown and its
// row's field takes the focus) and then writes the style and all its rows in
// one transaction: a failure writes nothing and is reported, and no success is
// shown. A board beat's start link is what its selector names; a locked style
// cannot be edited or saved. Master-file edits are not undone.
class BeatSheetStylesWindow final : public QDialog, public ZYLComboBoxDelegate
{
    Q_OBJECT

public:
    BeatSheetStylesWindow(MasterData &master, QWidget *parent = nullptr);
    ~BeatSheetStylesWindow() override;

    void setAlertPresenter(PreferenceAlerts::Presenter alert) { m_alert = std::move(alert); }

    // Reads the styles again, sorted by title ignoring case, and shows the first.
    void refreshStyles();
    const RecordList<MasterBeatSheetStyle> &styles() const { return m_styles; }
    QString shownStyleUUID() const;
    void showStyle(int index);

    // A new style of 110 pages with one beat and one board beat on page 1, the
    // board beat in the second master act by sort order (the first when there
    // is one act only), written at once and shown. Refused with an alert when
    // there is no master act. The new style's UUID, or the empty text.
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
    const std::vector<BeatStyleRow *> &beatRows() const { return m_beatRows; }
    const std::vector<BeatStyleRow *> &boardRows() const { return m_boardRows; }
    // The field the last failed check pointed at.
    QWidget *failedControl() const { return m_failedControl; }

    // The rows' values as the checks read them.
    BeatSheetStyleChecks::Style rowValues() const;

    // ZYLComboBoxDelegate
    void zylComboBoxSelectedItemAtIndex(ZYLComboBox *box, int index) override;

private:
    void rebuildRows();
    void setEnabled(bool enabled);
    bool writeStyle();
    void message(const QString &text);

    MasterData &m_master;
    PreferenceAlerts::Presenter m_alert;
    RecordList<MasterBeatSheetStyle> m_styles;
    int m_shown = -1;
    std::unique_ptr<StyleListModel> m_beats;
    std::unique_ptr<StyleListModel> m_board;
    std::vector<BeatStyleRow *> m_beatRows;
    std::vector<BeatStyleRow *> m_boardRows;
    QWidget *m_failedControl = nullptr;
    ZYLComboBox *m_cmbStyles = nullptr;
    QPushButton *m_cmdAdd = nullptr;
    QLineEdit *m_txtTitle = nullptr;
    QLineEdit *m_txtPageCount = nullptr;
    QVBoxLayout *m_beatList = nullptr;
    QVBoxLayout *m_boardList = nullptr;
    QPushButton *m_cmdAddBeat = nullptr;
    QPushButton *m_cmdAddAct = nullptr;
    QPushButton *m_cmdAddBoardBeat = nullptr;
    QPushButton *m_cmdCancel = nullptr;
    QPushButton *m_cmdSave = nullptr;
};

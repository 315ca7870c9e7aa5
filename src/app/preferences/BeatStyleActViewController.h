#pragma once

#include "app/preferences/BeatStyleRowViewController.h"
#include "controls/ZYLComboBox.h"

class Act;
class BeatSheetStyle;
class MasterAct;
class MasterBeatSheetStyle;

// An act of a beat-sheet style's board in the style editor: the divider row
// above the board beats of the act. The editing presentation offers every
// act in a selector; a choice there is not stored (the row's act stays), and
// in a locked style the selector snaps back to the row's act. The display
// presentation shows the act's title as text.
class BeatStyleActViewController final : public BeatStyleRowViewController,
                                         public ZYLComboBoxDelegate
{
    Q_OBJECT

public:
    BeatStyleActViewController(MasterData &master,
                               const std::shared_ptr<MasterBeatSheetStyle> &style,
                               bool showingInList, QWidget *parent);
    BeatStyleActViewController(Story &currentStory, const std::shared_ptr<BeatSheetStyle> &style,
                               bool showingInList, QWidget *parent);
    ~BeatStyleActViewController() override;

    // The act shown: selected in the selector, or its title as text.
    void setMasterAct(const std::shared_ptr<MasterAct> &act);
    void setAct(const std::shared_ptr<Act> &act);

    // Reads the acts the selector offers again, in sort order.
    void refreshActs();
    // Gives the offered acts back and empties the selector.
    void cleanHouse();

    StyleListModel::RowKind kind() const override { return StyleListModel::RowKind::Act; }
    std::shared_ptr<BaseDatabaseObject> record() const override { return m_act; }
    void themeChanged() override;

    // The act's title as the row shows it now (the selector's choice).
    QString shownActTitle() const;
    ZYLComboBox *cmbActs() const { return m_cmbActs; }
    QLineEdit *txtAct() const { return m_txtAct; }

    // ZYLComboBoxDelegate
    void zylComboBoxSelectedItemAtIndex(ZYLComboBox *box, int index) override;

private:
    BeatStyleActViewController(MasterData *master, Story *currentStory,
                               std::shared_ptr<BaseDatabaseObject> style, bool showingInList,
                               QWidget *parent);
    void showAct(const QString &title);
    void selectShownAct();

    class Acts;
    std::shared_ptr<BaseDatabaseObject> m_style;
    std::shared_ptr<BaseDatabaseObject> m_act;
    std::unique_ptr<Acts> m_acts;
    QLabel *m_lblAct = nullptr;
    QLineEdit *m_txtAct = nullptr;
    ZYLComboBox *m_cmbActs = nullptr;
};

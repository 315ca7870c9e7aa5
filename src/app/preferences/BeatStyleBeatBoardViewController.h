#pragma once

#include "app/preferences/BeatStyleRowViewController.h"
#include "controls/ZYLComboBox.h"

class BeatBoardSection;
class MasterBeatBoardSection;

// A board beat of a beat-sheet style in the style editor: its title, starting
// and ending page and the beat it starts with. The start-beat selector offers
// the style's stored beats in sort order (a beat added and not saved yet is
// not among them until refreshStartBeats). The fields are read-only, and the
// selector snaps back to the stored link, for a locked style and, in a
// project, for a style a beat sheet uses.
class BeatStyleBeatBoardViewController final : public BeatStyleRowViewController,
                                               public ZYLComboBoxDelegate
{
    Q_OBJECT

public:
    BeatStyleBeatBoardViewController(MasterData &master, bool showingInList, QWidget *parent);
    BeatStyleBeatBoardViewController(Story &currentStory, bool showingInList, QWidget *parent);
    ~BeatStyleBeatBoardViewController() override;

    void setMasterBeatBoardSection(const std::shared_ptr<MasterBeatBoardSection> &section);
    void setBeatBoardSection(const std::shared_ptr<BeatBoardSection> &section);

    // The UUID of the beat the selector names now; empty when it names none.
    QString linkedToMasterBeatUUID() const;
    // Reads the start-beat choices again and selects the stored link.
    void refreshStartBeats();
    // Gives the choices back and empties the selector.
    void cleanHouse();

    StyleListModel::RowKind kind() const override { return StyleListModel::RowKind::BoardBeat; }
    std::shared_ptr<BaseDatabaseObject> record() const override { return m_section; }
    void themeChanged() override;

    // Whether a live beat sheet of the project uses the row's style.
    bool beatSheetStyleInUse() const { return m_styleInUse; }
    QLineEdit *txtBeat() const { return m_txtBeat; }
    QLineEdit *txtStartsOnPage() const { return m_txtStartsOnPage; }
    QLineEdit *txtEndsOnPage() const { return m_txtEndsOnPage; }
    QLineEdit *txtStartOfBeatSheet() const { return m_txtStartOfBeatSheet; }
    ZYLComboBox *cmbStartBeat() const { return m_cmbStartBeat; }

    // ZYLComboBoxDelegate
    void zylComboBoxSelectedItemAtIndex(ZYLComboBox *box, int index) override;

private:
    BeatStyleBeatBoardViewController(MasterData *master, Story *currentStory, bool showingInList,
                                     QWidget *parent);
    template <bool Master, class Section>
    void show(const std::shared_ptr<Section> &section);
    template <bool Master>
    void loadStartBeats();
    void selectStoredLink();

    class Beats;
    std::shared_ptr<BaseDatabaseObject> m_section;
    std::unique_ptr<Beats> m_beats;
    bool m_styleLocked = false;
    bool m_styleInUse = false;
    int m_linked = -1;
    QLineEdit *m_txtBeat = nullptr;
    QLineEdit *m_txtStartsOnPage = nullptr;
    QLineEdit *m_txtEndsOnPage = nullptr;
    QLineEdit *m_txtStartOfBeatSheet = nullptr;
    ZYLComboBox *m_cmbStartBeat = nullptr;
};

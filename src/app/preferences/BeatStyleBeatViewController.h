#pragma once

#include "app/preferences/BeatStyleRowViewController.h"

class BeatSheetSection;
class MasterBeatSheetSection;

// A beat of a beat-sheet style in the style editor: its title, reminders and
// starting and ending page. A locked style's title and pages are read-only
// (its reminders stay editable); in the display presentation every field is.
// Colours are the beat's, single-page or multi-page by the page fields, and
// follow an edit of a page once it ends.
class BeatStyleBeatViewController final : public BeatStyleRowViewController
{
    Q_OBJECT

public:
    BeatStyleBeatViewController(MasterData &master, bool showingInList, QWidget *parent);
    BeatStyleBeatViewController(Story &currentStory, bool showingInList, QWidget *parent);

    // Shows the section; an empty record is only stored.
    void setMasterBeatSheetSection(const std::shared_ptr<MasterBeatSheetSection> &section);
    void setBeatSheetSection(const std::shared_ptr<BeatSheetSection> &section);

    StyleListModel::RowKind kind() const override { return StyleListModel::RowKind::Beat; }
    std::shared_ptr<BaseDatabaseObject> record() const override { return m_section; }
    void themeChanged() override;

    QLineEdit *txtBeat() const { return m_txtBeat; }
    QLineEdit *txtReminders() const { return m_txtReminders; }
    QLineEdit *txtStartsOnPage() const { return m_txtStartsOnPage; }
    QLineEdit *txtEndsOnPage() const { return m_txtEndsOnPage; }

private:
    BeatStyleBeatViewController(MasterData *master, Story *currentStory, bool showingInList,
                                QWidget *parent);
    template <bool Master, class Section>
    void show(const std::shared_ptr<Section> &section);

    std::shared_ptr<BaseDatabaseObject> m_section;
    QLineEdit *m_txtBeat = nullptr;
    QLineEdit *m_txtReminders = nullptr;
    QLineEdit *m_txtStartsOnPage = nullptr;
    QLineEdit *m_txtEndsOnPage = nullptr;
};

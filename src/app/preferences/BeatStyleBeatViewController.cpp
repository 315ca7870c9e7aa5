/*
 * Shows one beat of a style as a line of four fields: title, reminders, starting page and ending
 * page. Both public constructors lead to the private one, which builds the fields, and both
 * setters lead to show, which fills them from the record. Edits stay in the fields, as nothing
 * here writes them back to the record. The row's colours follow the two page fields and are
 * refreshed after a page edit and after a new record is shown.
 */
#include "BeatStyleBeatViewController.h"

#include "app/preferences/BeatStyleRecords.h"

#include <QHBoxLayout>
#include <QLineEdit>

BeatStyleBeatViewController::BeatStyleBeatViewController(MasterData &master, bool showingInList,
                                                         QWidget *parent)
    : BeatStyleBeatViewController(&master, nullptr, showingInList, parent)
{
}

BeatStyleBeatViewController::BeatStyleBeatViewController(Story &currentStory, bool showingInList,
                                                         QWidget *parent)
    : BeatStyleBeatViewController(nullptr, &currentStory, showingInList, parent)
{
}

BeatStyleBeatViewController::BeatStyleBeatViewController(MasterData *master, Story *currentStory,
                                                         bool showingInList, QWidget *parent)
    : BeatStyleRowViewController(master, currentStory, showingInList, parent)
{
    auto *layout = new QHBoxLayout(view());
    layout->setContentsMargins(4, 2, 4, 2);
    m_txtBeat = field("txtBeat", false);
    m_txtReminders = field("txtReminders", false);
    m_txtStartsOnPage = field("txtStartsOnPage", true);
    m_txtEndsOnPage = field("txtEndsOnPage", true);
    // The reminders get the larger share of the width, 3 to the title's 2, and the page fields
    // have no stretch.
    layout->addWidget(m_txtBeat, 2);
    layout->addWidget(m_txtReminders, 3);
    layout->addWidget(m_txtStartsOnPage);
    layout->addWidget(m_txtEndsOnPage);
    if (showingInList) {
        for (QLineEdit *edit : {m_txtBeat, m_txtReminders, m_txtStartsOnPage, m_txtEndsOnPage})
            edit->setReadOnly(true);
    }
    // Only a page edit can change the row between single-page and multi-page.
    connect(m_txtStartsOnPage, &QLineEdit::editingFinished, this,
            &BeatStyleBeatViewController::themeChanged);
    connect(m_txtEndsOnPage, &QLineEdit::editingFinished, this,
            &BeatStyleBeatViewController::themeChanged);
    themeChanged();
}

void BeatStyleBeatViewController::setMasterBeatSheetSection(
    const std::shared_ptr<MasterBeatSheetSection> &section)
{
    show<true>(section);
}

void BeatStyleBeatViewController::setBeatSheetSection(
    const std::shared_ptr<BeatSheetSection> &section)
{
    show<false>(section);
}

// The template argument picks the record helpers for the master file or the project. A null
// section replaces the record held and leaves the fields as they are.
template <bool Master, class Section>
void BeatStyleBeatViewController::show(const std::shared_ptr<Section> &section)
{
    using Records = BeatStyleRecords<Master>;
    m_section = section;
    if (!section)
        return;
    m_txtBeat->setText(section->title());
    m_txtReminders->setText(section->userDescription());
    m_txtStartsOnPage->setText(QString::number(section->startingPageNumber()));
    m_txtEndsOnPage->setText(QString::number(section->endingPageNumber()));
    if (styleIsLocked(Records::styleOf(*section))) {
        for (QLineEdit *edit : {m_txtBeat, m_txtStartsOnPage, m_txtEndsOnPage})
            edit->setReadOnly(true);
    }
    // Needed although the page fields are connected: setText does not emit editingFinished, so new
    // page numbers would otherwise keep the former colours.
    themeChanged();
}

void BeatStyleBeatViewController::themeChanged()
{
    applyPageColors(m_txtStartsOnPage, m_txtEndsOnPage);
}

/*
 * Shows one board beat in a grid of labels over fields and lets its start beat be chosen. Either
 * setter runs show, which fills the fields, works out whether the style may change and then loads
 * the start beats. Loading keeps the beat records beside the selector's titles, so that a selected
 * index can be turned back into a UUID, and remembers the index of the stored link in m_linked. A
 * choice in the selector changes neither the record nor m_linked; linkedToMasterBeatUUID reports
 * it to the caller.
 */
#include "BeatStyleBeatBoardViewController.h"

#include "app/preferences/BeatStyleRecords.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

// The start-beat choices, held while the selector offers them.
class BeatStyleBeatBoardViewController::Beats
{
public:
    RecordList<MasterBeatSheetSection> master;
    RecordList<BeatSheetSection> project;

    // The position is tried in both lists without an offset, which works because loadStartBeats
    // fills only one of them. With no master beats and 15 project beats, position 3 gives the
    // fourth project beat, while -1 and 15 give the empty text.
    QString uuidAt(int position) const
    {
        if (position < 0)
            return QString();
        if (std::size_t(position) < master.size())
            return master[std::size_t(position)]->uuid();
        if (std::size_t(position) < project.size())
            return project[std::size_t(position)]->uuid();
        return QString();
    }

    void release()
    {
        master.release();
        project.release();
    }
};

BeatStyleBeatBoardViewController::BeatStyleBeatBoardViewController(MasterData &master,
                                                                   bool showingInList,
                                                                   QWidget *parent)
    : BeatStyleBeatBoardViewController(&master, nullptr, showingInList, parent)
{
}

BeatStyleBeatBoardViewController::BeatStyleBeatBoardViewController(Story &currentStory,
                                                                   bool showingInList,
                                                                   QWidget *parent)
    : BeatStyleBeatBoardViewController(nullptr, &currentStory, showingInList, parent)
{
}

BeatStyleBeatBoardViewController::BeatStyleBeatBoardViewController(MasterData *master,
                                                                   Story *currentStory,
                                                                   bool showingInList,
                                                                   QWidget *parent)
    : BeatStyleRowViewController(master, currentStory, showingInList, parent),
      m_beats(std::make_unique<Beats>())
{
    auto *layout = new QGridLayout(view());
    layout->setContentsMargins(4, 2, 4, 2);
    layout->setVerticalSpacing(2);
    layout->addWidget(label("lblBeat", "STYLEROWBOARDBEAT"), 0, 0);
    layout->addWidget(label("lblStartBeat", "STYLEROWSTARTBEAT"), 0, 1);
    layout->addWidget(label("lblStartsOnPage", "STYLEROWSTARTSONPAGE"), 0, 2);
    layout->addWidget(label("lblEndsOnPage", "STYLEROWENDSONPAGE"), 0, 3);
    m_txtBeat = field("txtBeat", false);
    m_txtStartOfBeatSheet = field("txtStartOfBeatSheet", false);
    m_txtStartsOnPage = field("txtStartsOnPage", true);
    m_txtEndsOnPage = field("txtEndsOnPage", true);
    layout->addWidget(m_txtBeat, 1, 0);
    layout->addWidget(m_txtStartOfBeatSheet, 1, 1);
    layout->addWidget(m_txtStartsOnPage, 1, 2);
    layout->addWidget(m_txtEndsOnPage, 1, 3);
    // The two text columns share the spare width at about 3 to 2; the page columns have no stretch
    // of their own.
    layout->setColumnStretch(0, 3);
    layout->setColumnStretch(1, 2);
    if (!showingInList) {
        // The selector stands under its label, in place of the start beat's text.
        m_txtStartOfBeatSheet->hide();
        m_cmbStartBeat = selector("cmbStartBeat", 10, this);
        layout->addWidget(m_cmbStartBeat, 1, 1);
    }
    // The colours depend on the page fields, so they are worked out again when an edit of either
    // page ends.
    connect(m_txtStartsOnPage, &QLineEdit::editingFinished, this,
            &BeatStyleBeatBoardViewController::themeChanged);
    connect(m_txtEndsOnPage, &QLineEdit::editingFinished, this,
            &BeatStyleBeatBoardViewController::themeChanged);
    themeChanged();
}

BeatStyleBeatBoardViewController::~BeatStyleBeatBoardViewController() = default;

void BeatStyleBeatBoardViewController::setMasterBeatBoardSection(
    const std::shared_ptr<MasterBeatBoardSection> &section)
{
    show<true>(section);
}

void BeatStyleBeatBoardViewController::setBeatBoardSection(
    const std::shared_ptr<BeatBoardSection> &section)
{
    show<false>(section);
}

// One body serves both modes, with Records supplying the calls that differ. A null section only
// replaces the record held; the fields and flags stay as they were.
template <bool Master, class Section>
void BeatStyleBeatBoardViewController::show(const std::shared_ptr<Section> &section)
{
    using Records = BeatStyleRecords<Master>;
    m_section = section;
    if (!section)
        return;
    m_txtBeat->setText(section->title());
    m_txtStartsOnPage->setText(QString::number(section->startingPageNumber()));
    m_txtEndsOnPage->setText(QString::number(section->endingPageNumber()));
    const QString styleUUID = Records::styleOf(*section);
    // Both flags are kept as members because the selector's callback needs them long after this
    // method has returned.
    m_styleLocked = styleIsLocked(styleUUID);
    // Only a project row asks about use; in a master row m_styleInUse keeps its initial false and
    // the lock alone decides.
    if constexpr (!Master)
        m_styleInUse = currentStory() && Records::styleIsInUse(*currentStory(), styleUUID);
    refreshStartBeats();
    if (m_styleLocked || m_styleInUse) {
        for (QLineEdit *edit : {m_txtStartOfBeatSheet, m_txtBeat, m_txtStartsOnPage, m_txtEndsOnPage})
            edit->setReadOnly(true);
    }
    // Setting text from code does not emit editingFinished, so the colours have to be refreshed
    // here.
    themeChanged();
}

// Turns the row's run-time mode into the template argument that picks the record types.
void BeatStyleBeatBoardViewController::refreshStartBeats()
{
    if (isMaster())
        loadStartBeats<true>();
    else
        loadStartBeats<false>();
}

template <bool Master>
void BeatStyleBeatBoardViewController::loadStartBeats()
{
    using Records = BeatStyleRecords<Master>;
    // Choices and link are reset before the early returns below, so a row without a section, or a
    // failed read, offers nothing and has no link.
    cleanHouse();
    m_linked = -1;
    // The cast is unchecked: it relies on the setter called matching the constructor used, master
    // with master and project with project.
    auto section = std::static_pointer_cast<typename Records::BoardBeat>(m_section);
    typename Records::Owner *owner = nullptr;
    RecordList<typename Records::Beat> *beats = nullptr;
    if constexpr (Master) {
        owner = masterData();
        beats = &m_beats->master;
    } else {
        owner = currentStory();
        beats = &m_beats->project;
    }
    if (!section || !owner)
        return;
    if (!Records::retainBeats(*owner, Records::styleOf(*section), *beats))
        return;                         // logged by the loader; nothing to choose from
    const QString link = Records::startOf(*section);
    QStringList titles;
    for (const auto &beat : *beats) {
        // The title is not appended yet, so the size is this beat's own index: a match on the
        // third beat gives 2. Without a match m_linked stays -1.
        if (beat->uuid() == link)
            m_linked = int(titles.size());
        titles << beat->title();
    }
    if (m_linked >= 0 && showingInList())
        m_txtStartOfBeatSheet->setText(titles.at(m_linked));
    if (m_cmbStartBeat) {
        // The items must be in place before the index is set. An index of -1 stands for no stored
        // link among the choices.
        m_cmbStartBeat->setItems(titles);
        m_cmbStartBeat->setSelectedIndex(m_linked);
    }
}

// Once the records are released, uuidAt gives the empty text for any position. m_linked is not
// touched here; loadStartBeats resets it.
void BeatStyleBeatBoardViewController::cleanHouse()
{
    m_beats->release();
    if (m_cmbStartBeat)
        m_cmbStartBeat->clearItems();
}

// Going by index instead of title keeps two beats with the same title apart. A display row has no
// selector and gives the empty text.
QString BeatStyleBeatBoardViewController::linkedToMasterBeatUUID() const
{
    return m_cmbStartBeat ? m_beats->uuidAt(m_cmbStartBeat->selectedIndex()) : QString();
}

void BeatStyleBeatBoardViewController::zylComboBoxSelectedItemAtIndex(ZYLComboBox *, int)
{
    // A style that may not change shows its stored link again.
    if (m_styleLocked || m_styleInUse)
        m_cmbStartBeat->setSelectedIndex(m_linked);
}

void BeatStyleBeatBoardViewController::themeChanged()
{
    applyPageColors(m_txtStartsOnPage, m_txtEndsOnPage);
}

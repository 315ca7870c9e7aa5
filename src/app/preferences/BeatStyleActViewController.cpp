/*
 * Shows one act as a row: a read-only text field in the display presentation, a selector of acts
 * in the editing one. Both public constructors lead to the private one with either the master data
 * or the story null, and that decides which act list refreshActs fills. An act handed in goes
 * through showAct to selectShownAct, which finds its place in the list by UUID. The held lists and
 * the selector's items must keep the same order, because a position in one is used as an index in
 * the other.
 */
#include "BeatStyleActViewController.h"

#include "app/preferences/BeatStyleRecords.h"
#include "controls/BaseView.h"
#include "controls/ThemeAppliers.h"
#include "platform/StringTable.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

// The acts offered, held for as long as the selector shows them: the master
// file's or the project's, by the row's store.
class BeatStyleActViewController::Acts
{
public:
    RecordList<MasterAct> master;
    RecordList<Act> project;

    // refreshActs fills just one of the two lists, so the titles follow that list's order.
    QStringList titles() const
    {
        QStringList made;
        for (const std::shared_ptr<MasterAct> &act : master)
            made << act->title();
        for (const std::shared_ptr<Act> &act : project)
            made << act->title();
        return made;
    }

    // Counts through the lists in the order titles() uses, so the result serves as a selector
    // index. With no master acts and the project acts A, B and C, the UUID of B gives 1; a UUID in
    // neither list gives -1.
    int positionOf(const QString &uuid) const
    {
        int position = 0;
        for (const std::shared_ptr<MasterAct> &act : master) {
            if (act->uuid() == uuid)
                return position;
            ++position;
        }
        for (const std::shared_ptr<Act> &act : project) {
            if (act->uuid() == uuid)
                return position;
            ++position;
        }
        return -1;
    }

    void release()
    {
        master.release();
        project.release();
    }
};

BeatStyleActViewController::BeatStyleActViewController(
    MasterData &master, const std::shared_ptr<MasterBeatSheetStyle> &style, bool showingInList,
    QWidget *parent)
    : BeatStyleActViewController(&master, nullptr, style, showingInList, parent)
{
}

BeatStyleActViewController::BeatStyleActViewController(
    Story &currentStory, const std::shared_ptr<BeatSheetStyle> &style, bool showingInList,
    QWidget *parent)
    : BeatStyleActViewController(nullptr, &currentStory, style, showingInList, parent)
{
}

// m_acts is made in the initializer list because the body already calls refreshActs, which fills
// it.
BeatStyleActViewController::BeatStyleActViewController(MasterData *master, Story *currentStory,
                                                       std::shared_ptr<BaseDatabaseObject> style,
                                                       bool showingInList, QWidget *parent)
    : BeatStyleRowViewController(master, currentStory, showingInList, parent),
      m_style(std::move(style)), m_acts(std::make_unique<Acts>())
{
    auto *layout = new QHBoxLayout(view());
    layout->setContentsMargins(4, 2, 4, 2);
    m_lblAct = label("lblAct", "STYLEROWACT");
    m_txtAct = field("txtAct", false);
    m_txtAct->setReadOnly(true);
    layout->addWidget(m_lblAct);
    layout->addWidget(m_txtAct, 1);
    if (showingInList) {
        m_lblAct->hide();
    } else {
        // Hidden but kept in the layout, since showAct brings it back for a row without an act.
        m_txtAct->hide();
        m_cmbActs = selector("cmbActs", 5, this);
        // The row is as high as the chooser is made, so that its field shows whole.
        m_cmbActs->setMinimumHeight(int(BaseView::frame(m_cmbActs).height()));
        layout->addWidget(m_cmbActs, 1);
        // No act is set yet, so this fills the selector without selecting one; setMasterAct or
        // setAct does that later.
        refreshActs();
    }
    themeChanged();
}

BeatStyleActViewController::~BeatStyleActViewController() = default;

void BeatStyleActViewController::setMasterAct(const std::shared_ptr<MasterAct> &act)
{
    // Stored before showAct runs, which tests m_act and looks up its UUID.
    m_act = act;
    showAct(act ? act->title() : QString());
}

void BeatStyleActViewController::setAct(const std::shared_ptr<Act> &act)
{
    m_act = act;
    showAct(act ? act->title() : QString());
}

void BeatStyleActViewController::showAct(const QString &title)
{
    if (!m_act) {
        // The board beats of a deleted act stand under a placeholder, shown as text.
        m_txtAct->setText(localizedString(QStringLiteral("NOACT")));
        m_txtAct->show();
        if (m_cmbActs)
            m_cmbActs->hide();
        return;
    }
    if (showingInList())
        m_txtAct->setText(title);
    selectShownAct();
}

void BeatStyleActViewController::selectShownAct()
{
    if (!m_cmbActs || !m_act)
        return;
    const int position = m_acts->positionOf(m_act->uuid());
    // An act that is not among the offered ones leaves the selection as it is.
    if (position >= 0)
        m_cmbActs->setSelectedIndex(position);
}

void BeatStyleActViewController::refreshActs()
{
    // Emptied first, so that a failed read does not leave the acts of an earlier read on offer.
    cleanHouse();
    bool read = true;
    if (MasterData *master = masterData())
        read = BeatStyleRecords<true>::retainActs(*master, m_acts->master);
    else if (Story *story = currentStory())
        read = BeatStyleRecords<false>::retainActs(*story, m_acts->project);
    if (!read)
        return;                         // logged by the loader; the selector offers nothing
    // The items go in before the selection, whose index refers to them.
    if (m_cmbActs)
        m_cmbActs->setItems(m_acts->titles());
    selectShownAct();
}

void BeatStyleActViewController::cleanHouse()
{
    m_acts->release();
    if (m_cmbActs)
        m_cmbActs->clearItems();
}

void BeatStyleActViewController::zylComboBoxSelectedItemAtIndex(ZYLComboBox *, int)
{
    // The choice is not stored: an unlocked style keeps showing it, a locked
    // one shows the row's act again.
    if (m_style && styleIsLocked(m_style->uuid()))
        selectShownAct();
}

// Without a selector or an act the text field holds what is shown, the placeholder included.
// Otherwise the title comes from the selector's items, and an index outside them, such as -1 for
// no selection, gives the empty text.
QString BeatStyleActViewController::shownActTitle() const
{
    if (!m_cmbActs || !m_act)
        return m_txtAct->text();
    const QStringList items = m_cmbActs->items();
    const int index = m_cmbActs->selectedIndex();
    return index >= 0 && index < items.size() ? items.at(index) : QString();
}

void BeatStyleActViewController::themeChanged()
{
    ThemeAppliers::setThemeColorsForCustomView(view(), 2);
    ThemeAppliers::setActColors(view());
}

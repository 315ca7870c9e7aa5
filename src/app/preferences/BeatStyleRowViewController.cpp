/*
 * Supplies the view, widget factories, lock lookup and page colouring that the concrete rows build
 * on. The factories parent each widget to the row's view but add it to no layout, which is left to
 * the caller. The store pointers given at construction decide where a style's lock is looked up.
 */
#include "BeatStyleRowViewController.h"

#include "app/preferences/BeatSheetStyleChecks.h"
#include "controls/CustomView.h"
#include "controls/ThemeAppliers.h"
#include "controls/ZYLComboBox.h"
#include "app/preferences/BeatStyleRecords.h"
#include "platform/StringTable.h"

#include <QLabel>
#include <QLineEdit>
#include <QWidget>

// The row becomes a child of its view, so deleting the view deletes both, while deleting the row
// alone leaves the view with its own parent.
BeatStyleRowViewController::BeatStyleRowViewController(MasterData *master, Story *currentStory,
                                                       bool showingInList, QWidget *parent)
    : m_master(master), m_currentStory(currentStory), m_showingInList(showingInList),
      m_view(new CustomView(parent))
{
    // The view paints the background its theme colours give it, so that the
    // row's labels stand on the colour they are chosen for. The row goes with
    // its view.
    setParent(m_view);
}

BeatStyleRowViewController::~BeatStyleRowViewController() = default;

QLineEdit *BeatStyleRowViewController::field(const char *name, bool pageField)
{
    auto *edit = new QLineEdit(m_view);
    edit->setObjectName(QString::fromLatin1(name));
    if (pageField)
        edit->setMaximumWidth(48);
    if (m_showingInList)
        edit->setFrame(false);
    return edit;
}

// configure runs last, once the delegate and options are set; put a new setting above it.
ZYLComboBox *BeatStyleRowViewController::selector(const char *name, int itemsShown,
                                                  ZYLComboBoxDelegate *delegate)
{
    auto *box = new ZYLComboBox(m_view);
    box->setObjectName(QString::fromLatin1(name));
    box->setDelegate(delegate);
    box->numberOfItemsToShow = itemsShown;
    box->setCanAddNewItems(false);
    box->timerSeconds = 5.0;
    box->setMinimumSize(120, 16);
    box->configure();
    return box;
}

// The master file wins when both stores are set. With no store, or a style that isn't found, the
// answer is false and the fields stay editable.
bool BeatStyleRowViewController::styleIsLocked(const QString &styleUUID) const
{
    if (m_master) {
        auto style = records<MasterBeatSheetStyle>(*m_master).getForUUID(styleUUID);
        return style && style->lockedFlag() == 1;
    }
    if (!m_currentStory)
        return false;
    auto style = records<BeatSheetStyle>(*m_currentStory).getForUUID(styleUUID);
    return style && style->lockedFlag() == 1;
}

QLabel *BeatStyleRowViewController::label(const char *name, const char *textKey)
{
    auto *made = new QLabel(localizedString(QString::fromLatin1(textKey)), m_view);
    made->setObjectName(QString::fromLatin1(name));
    return made;
}

void BeatStyleRowViewController::applyPageColors(const QLineEdit *starts, const QLineEdit *ends)
{
    // Both themes go to the same view, so the order matters: the page theme has to come second to
    // lie over theme 2. Pages 5 and 5 give 10, 5 and 7 give 11.
    ThemeAppliers::setThemeColorsForCustomView(m_view, 2);
    const bool onePage = BeatSheetStyleChecks::integerValue(starts->text())
                         == BeatSheetStyleChecks::integerValue(ends->text());
    ThemeAppliers::setThemeColorsForCustomView(m_view, onePage ? 10 : 11);
}

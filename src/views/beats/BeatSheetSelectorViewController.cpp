/*
 * Builds and runs the pane where the user picks a beat sheet or story group, renames it, and edits
 * its count and description. The selection object holds the choice and the stored values:
 * refreshView and refreshControl fill the widgets from it, and the user's edits go back through
 * it. A page count is changed right here, while a confirmed story count only leaves as a signal
 * for others to carry out. Renames and story counts may have to wait for the answer to an alert,
 * and neither opens a new question while an alert is held.
 */
#include "views/beats/BeatSheetSelectorViewController.h"

#include "controls/AdviceButton.h"
#include "controls/BaseView.h"
#include "controls/CustomLabel.h"
#include "controls/CustomView.h"
#include "controls/Geometry.h"
#include "controls/Resizer.h"
#include "controls/ThemeAppliers.h"
#include "core/Story.h"
#include "platform/NotificationCenter.h"
#include "platform/StringTable.h"
#include "viewmodels/beats/BeatSheetCounts.h"
#include "views/fullviews/FieldTextEdit.h"

#include <QLineEdit>
#include <QPushButton>

#include <algorithm>

namespace {

// The pane as designed, at zoom 1.
constexpr double kDesignedWidth = 300;
// Room for three rows: the description field starts at 58 and is 20 high, so it ends at 78 and
// leaves 6 points below it.
constexpr double kDesignedHeight = 84;
constexpr int kBeatTheme = 2;

constexpr Notice kThemeChanged = Notice::ThemeChanged;
const QString kRenameAlert = QStringLiteral("changeTitle");
// Names the count question whatever the project's kind; only the title, message and buttons handed
// to showAlert vary.
const QString kCountAlert = QStringLiteral("changeTVNumberOfEpisodes");

// The parent owns the label, so nobody deletes it by hand. The flexible right margin keeps a
// caption at its distance from the left edge when the pane is stretched.
CustomLabel *makeLabel(QWidget *parent, const QString &name, const QRectF &frame)
{
    auto *label = new CustomLabel(parent);
    label->setObjectName(name);
    BaseView::setFrame(label, frame);
    BaseView::setAutoresizingMask(label, Geometry::MaxXMargin | Geometry::MinYMargin);
    return label;
}

// The field keeps a plain pointer to its delegate and may outlive it, so the destructor has to
// clear that pointer.
CustomTextField *makeField(QWidget *parent, const QString &name, const QRectF &frame,
                           unsigned mask, CustomTextFieldDelegate *delegate)
{
    auto *field = new CustomTextField(parent);
    field->setObjectName(name);
    field->setDelegate(delegate);
    BaseView::setFrame(field, frame);
    BaseView::setAutoresizingMask(field, mask);
    return field;
}

// The rename question's keys by the project's kind.
std::pair<QString, QString> renameKeys(qint64 storyFileType)
{
    // Each pair is the title key, then the message key. An unknown kind gets two empty strings,
    // which zylComboBoxNewItemEntered takes as a sign to ask nothing.
    switch (storyFileType) {
    case 1: return {QStringLiteral("CHANGEBEATSHEETTITLETITLE"), QStringLiteral("CHANGEBEATSHEETTITLE")};
    case 2: return {QStringLiteral("CHANGETVSEASONTITLEWARNINGTITLE"), QStringLiteral("CHANGETVSEASONTITLEWARNING")};
    case 3: return {QStringLiteral("CHANGESERIESGROUPTITLEWARNINGTITLE"), QStringLiteral("CHANGESERIESGROUPTITLEWARNING")};
    case 4: return {QStringLiteral("CHANGEBOOKSECTIONTITLEWARNINGTITLE"), QStringLiteral("CHANGEBOOKSECTIONTITLEWARNING")};
    default: return {};
    }
}

} // namespace

// Lays everything out at the designed 300 by 84 first and stretches the pane to the container's
// width last, because the fitting steps reckon from kDesignedWidth. The container must not be
// null: its width is read at the end. The boards function may be empty.
BeatSheetSelectorViewController::BeatSheetSelectorViewController(ProjectSession &session,
                                                                 Story &shown,
                                                                 BeatSheetSelection &selection,
                                                                 QWidget *container,
                                                                 LoadedBoards boards)
    : m_session(session), m_shown(shown), m_selection(selection), m_boards(std::move(boards))
{
    m_view = new CustomView(container);
    m_view->setObjectName(QStringLiteral("BeatSheetSelectorView"));
    m_view->setFlipView(true);
    m_originalSize = QSizeF(kDesignedWidth, kDesignedHeight);
    BaseView::setFrame(m_view, QRectF(QPointF(0, 0), m_originalSize));

    using namespace Geometry;
    m_lblBeatSheetsLabel = makeLabel(m_view, QStringLiteral("lblBeatSheetsLabel"), QRectF(10, 10, 120, 17));
    // This caption and the one for pages are worded for a single story; layoutForKind replaces
    // both for kinds 2 to 4.
    m_lblBeatSheetsLabel->setText(localizedString(QStringLiteral("BEATSHEET")));
    m_combo = new ZYLComboBox(m_view);
    m_combo->setObjectName(QStringLiteral("cmbBeatSheet"));
    m_combo->setDelegate(this);
    m_combo->thisStory = &m_shown;
    m_combo->numberOfItemsToShow = 5;
    // Typed text does not become a new item: it arrives in zylComboBoxNewItemEntered as a new
    // title for the selected one. The refreshView below sets this again, to false for a read-only
    // project.
    m_combo->setCanAddNewItems(true);
    // Runs from 154 to 290, which leaves 10 points at the right. Only the height and vertical
    // place last, as fitComboToItsRow moves the left edge to the end of the caption.
    BaseView::setFrame(m_combo, QRectF(kDesignedWidth - 146, 10 + 17 / 2.0 - 10, 136, 18));
    BaseView::setAutoresizingMask(m_combo, WidthSizable | MinYMargin);
    m_combo->configure();

    m_txtPages = makeField(m_view, QStringLiteral("txtPages"), QRectF(kDesignedWidth - 70, 34, 60, 20),
                           MinXMargin | MinYMargin, this);
    m_lblPagesLabel = makeLabel(m_view, QStringLiteral("lblPagesLabel"), QRectF(10, 36, 120, 17));
    m_lblPagesLabel->setText(localizedString(QStringLiteral("PAGES")));
    // The description's advice button stands in front of its caption.
    m_cmdAdviceBeatDescription = AdviceButton::make(
        m_view, QStringLiteral("cmdAdviceBeatDescription"), QStringLiteral("IBADVICEBEATDESCRIPTION"),
        [this](const QString &identifier) { emit adviceWanted(identifier); });
    BaseView::setFrame(m_cmdAdviceBeatDescription,
                       QRectF(10, 60 + 17 / 2.0 - AdviceButton::kSide / 2, AdviceButton::kSide,
                              AdviceButton::kSide));
    BaseView::setAutoresizingMask(m_cmdAdviceBeatDescription, MaxXMargin | MinYMargin);
    m_lblDescriptionLabel = makeLabel(m_view, QStringLiteral("lblDescriptionLabel"),
                                      QRectF(10 + AdviceButton::kSide + 4, 60, 62, 17));
    m_lblDescriptionLabel->setText(localizedString(QStringLiteral("DESCRIPTION")));
    // The caption is as wide as its text needs; the field takes the rest.
    QRectF caption = BaseView::frame(m_lblDescriptionLabel);
    // The caption only ever grows here, so a short translation keeps the designed width of 62 and
    // a long one is not cut off.
    caption.setWidth(std::max(caption.width(),
                              qreal(m_lblDescriptionLabel->fontMetrics().horizontalAdvance(
                                        m_lblDescriptionLabel->text()) + 4)));
    BaseView::setFrame(m_lblDescriptionLabel, caption);
    // Short captions leave the field at 94, in a steady place. If the caption ends at 100, the
    // field starts at 104 and is 300 - 10 - 104 = 186 wide, so its right edge stays at 290.
    const qreal descriptionX = std::max(qreal(94), caption.right() + 4);
    m_txtDescription = makeField(m_view, QStringLiteral("txtDescription"),
                                 QRectF(descriptionX, 58, kDesignedWidth - 10 - descriptionX, 20),
                                 WidthSizable | MinYMargin, this);
    connect(m_txtPages, &CustomTextField::editingFinished, this,
            &BeatSheetSelectorViewController::countEditingFinished);
    connect(m_txtDescription, &CustomTextField::editingFinished, this,
            &BeatSheetSelectorViewController::descriptionEditingFinished);

    // The callback holds this object, so the destructor must take the observer away again.
    NotificationCenter::shared().addObserver(kThemeChanged, this,
                                             [this](const QString &, const QString &) {
                                                 themeChanged();
                                             });
    // The order matters: refreshView words the captions for the project's kind, and
    // fitComboToItsRow then measures that wording.
    refreshView();
    fitComboToItsRow();
    themeChanged();

    // Made once the children have their designed frames and before the pane is stretched, so that
    // it starts from the same 300 by 84 that zoomPercentageChanged later hands it as the original
    // size.
    m_resizer = std::make_unique<Resizer>(m_view);
    BaseView::setFrame(m_view, QRectF(0, 0, container->width(), kDesignedHeight));
    BaseView::setAutoresizingMask(m_view, WidthSizable | MinYMargin);
    m_view->show();
}

// The view goes by deleteLater, so its controls live on until the event loop runs again. The
// observer, the open alert and the delegates are let go first, or they could still call into this
// object after its end.
BeatSheetSelectorViewController::~BeatSheetSelectorViewController()
{
    NotificationCenter::shared().removeObserver(this);
    m_alert.dismiss();
    if (m_view) {
        m_txtPages->setDelegate(nullptr);
        m_txtDescription->setDelegate(nullptr);
        m_combo->setDelegate(nullptr);
        m_view->hide();
        m_view->deleteLater();
    }
}

// Runs at every refreshView, so it works from the frames as they are now, zoomed or stretched, and
// not from the designed ones.
void BeatSheetSelectorViewController::layoutForKind()
{
    static const std::pair<const char *, const char *> captions[] = {
        {"SEASON", "EPISODES"}, {"GROUP", "STORIES"}, {"SECTIONS", "CHAPTERS"}};
    const qint64 type = m_selection.storyFileType();
    // The table starts at kind 2: kind 3 reads entry 1, "GROUP" and "STORIES". Other kinds keep
    // the captions from the constructor, and the range check keeps the index inside the table.
    if (type >= 2 && type <= 4) {
        m_lblBeatSheetsLabel->setText(localizedString(QString::fromLatin1(captions[type - 2].first)));
        m_lblPagesLabel->setText(localizedString(QString::fromLatin1(captions[type - 2].second)));
    }
    // The count's caption ends 5 points left of its field.
    // Fitted with room to spare: the zoom scales frames and font sizes apart.
    m_lblPagesLabel->adjustSize();
    const QRectF pages = BaseView::frame(m_txtPages);
    const QRectF label = BaseView::frame(m_lblPagesLabel);
    const qreal width = label.width() + 4;
    // The right edge is fixed and the left one moves. With the field at 230 and a fitted width of
    // 50, the caption is 54 wide and starts at 230 - 5 - 54 = 171, ending at 225.
    BaseView::setFrame(m_lblPagesLabel, QRectF(pages.x() - 5 - width, label.y(), width, label.height()));
}

// Valid only while the pane still has its designed width, since the right edge comes from
// kDesignedWidth. A text 50 wide gives a caption from 10 to 64, and a combo box from 70 to 290.
void BeatSheetSelectorViewController::fitComboToItsRow()
{
    // The caption, worded for the kind by now, is as wide as its text; the
    // combo box takes the rest of the row, so that a title such as "Five-Act
    // Drama Beat Sheet" shows whole.
    QRectF caption = BaseView::frame(m_lblBeatSheetsLabel);
    caption.setWidth(m_lblBeatSheetsLabel->fontMetrics().horizontalAdvance(
                         m_lblBeatSheetsLabel->text()) + 4);
    BaseView::setFrame(m_lblBeatSheetsLabel, caption);
    const QRectF combo = BaseView::frame(m_combo);
    const qreal left = caption.right() + 6;
    BaseView::setFrame(m_combo, QRectF(left, combo.y(), kDesignedWidth - 10 - left, combo.height()));
}

void BeatSheetSelectorViewController::setFieldsShown(bool shown)
{
    // A read-only project's fields show their values and take no typing; the
    // combo box, whose choice is stored with the story, takes no choice.
    const bool writable = !m_shown.fileIsReadOnly();
    m_txtPages->setEnabled(shown && writable);
    m_txtDescription->setEnabled(shown && writable);
    m_combo->setCanAddNewItems(writable);
    m_combo->setEnabled(writable);
    // A single story without a beat sheet keeps its fields in view, merely disabled. For a series
    // they are hidden until a group is selected.
    if (m_selection.isSingleStory())
        return;
    // The combo box and its caption are left out of this list, so a group can still be chosen
    // while the rest is hidden.
    for (QWidget *control : {static_cast<QWidget *>(m_lblPagesLabel), static_cast<QWidget *>(m_txtPages),
                             static_cast<QWidget *>(m_lblDescriptionLabel),
                             static_cast<QWidget *>(m_txtDescription),
                             static_cast<QWidget *>(m_cmdAdviceBeatDescription)})
        control->setVisible(shown);
}

// Brings the whole pane in line with the selection. Without a selected record there is no count or
// description to read, so the fields are not filled.
void BeatSheetSelectorViewController::refreshView()
{
    layoutForKind();
    refreshCombo(m_selection.selectedUUID());
    setFieldsShown(m_selection.hasSelection());
    if (m_selection.hasSelection())
        refreshControl();
}

// The fields, the box and its items are set only where they differ from the
// rows, so that a field whose own edit comes back keeps its cursor.
void BeatSheetSelectorViewController::refreshControl()
{
    showLineText(m_txtPages, QString::number(m_selection.count()));
    showLineText(m_txtDescription, m_selection.description());
}

void BeatSheetSelectorViewController::refreshCombo(const QString &uuid)
{
    // The selection moves first, because the titles and the index below are both read from it.
    m_selection.select(uuid);
    const QStringList titles = m_selection.titles();
    if (m_combo->items() != titles) {
        m_combo->clearItems();
        m_combo->setItems(titles);
    }
    // Set even when the titles are unchanged, since equal titles do not mean that the same row is
    // selected. It comes after the items, which the index counts into.
    m_combo->setSelectedIndex(m_selection.selectedIndex());
}

void BeatSheetSelectorViewController::zoomPercentageChanged()
{
    if (!m_view || !m_resizer)
        return;
    // A stored zoom of zero or less counts as 1. The frame is read before zoomView because its
    // place and width are put back afterwards.
    const float zoom = float(m_shown.zoomPercentage()) > 0 ? float(m_shown.zoomPercentage()) : 1.0f;
    const QRectF frame = BaseView::frame(m_view);
    m_resizer->zoomView(m_view, m_originalSize, zoom);
    // The pane keeps its width and takes the zoomed height.
    BaseView::setFrame(m_view, QRectF(frame.x(), frame.y(), frame.width(),
                                      BaseView::frame(m_view).height()));
    m_view->update();
    m_combo->zoomPercentageChanged();
}

void BeatSheetSelectorViewController::themeChanged()
{
    ThemeAppliers::setThemeColorsForCustomViewOfType(m_view, kBeatTheme);
    m_view->update();
}

// The choice is made and the fields filled before the signal goes out, as BeatSection answers it
// by reading selectedUUID to list the beats or stories. A choice the selection turns down changes
// nothing and sends nothing.
void BeatSheetSelectorViewController::zylComboBoxSelectedItemAtIndex(ZYLComboBox *, int index)
{
    if (!m_selection.choose(index))
        return;
    setFieldsShown(true);
    refreshControl();
    if (m_selection.isSingleStory())
        emit beatSheetChosen(m_selection.selectedUUID());
    else
        emit storyGroupChosen(m_selection.selectedUUID());
}

void BeatSheetSelectorViewController::zylComboBoxNewItemEntered(ZYLComboBox *, const QString &text)
{
    const auto [titleKey, messageKey] = renameKeys(m_selection.storyFileType());
    if (titleKey.isEmpty() || !m_selection.hasSelection() || m_alert.current())
        return;
    // No second title can be typed while the question is open; renameAnswered enables the field
    // again on either answer.
    m_combo->textField()->setEnabled(false);
    showAlert(kRenameAlert, localizedString(titleKey), localizedString(messageKey),
              QStringLiteral("No"), QStringLiteral("Yes"), m_combo,
              [this, uuid = m_selection.selectedUUID(), text](int button) {
                  renameAnswered(uuid, text, button);
              });
}

void BeatSheetSelectorViewController::userClicked(CustomTextField *field)
{
    field->setFocus();
}

void BeatSheetSelectorViewController::showAlert(const QString &name, const QString &title,
                                                const QString &message, const QString &button1,
                                                const QString &button2, QWidget *beside,
                                                std::function<void(int)> answered)
{
    // A plain message passes an empty second button and no callback.
    auto *alert = m_alert.hold(
        new AlertViewController(name, title, message, button1, button2, QString(), 1, 1), this,
        std::move(answered));
    // The popover points at a single point halfway down the control's right edge: for a field 60
    // by 20 that is (60, 10), turned into screen coordinates.
    const QPoint rightEdge = beside->mapToGlobal(QPoint(beside->width(), beside->height() / 2));
    alert->presentAsPopover(beside, QRect(rightEdge, QSize(1, 1)));
}

void BeatSheetSelectorViewController::renameAnswered(const QString &uuid, const QString &title,
                                                     int button)
{
    // This question has No as its first button, so 1 declines, whereas the count question has Yes
    // first. The title is dropped too if another record was selected meanwhile, as it was typed
    // for the one asked about.
    if (button != 1 && uuid == m_selection.selectedUUID()) {
        m_selection.rename(title);
        refreshCombo(uuid);
    } else {
        // Setting the index again replaces the typed text with the selected record's title.
        m_combo->setSelectedIndex(m_selection.selectedIndex());
    }
    m_combo->textField()->setEnabled(true);
}

void BeatSheetSelectorViewController::countEditingFinished()
{
    // While an alert is held, another end of editing, such as the field losing focus, must not
    // judge the same count twice.
    if (m_alert.current() || !m_selection.hasSelection())
        return;
    const qint64 typed = BeatSheetCounts::parse(m_txtPages->text());
    // Shows the number that was understood from the text, which is the one judged below.
    m_txtPages->setText(QString::number(typed));
    const qint64 stored = m_selection.count();
    const QString ok = localizedString(QStringLiteral("OK"));
    using BeatSheetCounts::Answer;
    if (m_selection.isSingleStory()) {
        switch (BeatSheetCounts::forPageCount(stored, typed)) {
        case Answer::Apply: {
            // The loaded boards are fetched only now, at the time of the change; without a boards
            // function the selection gets a null pointer.
            const EditOutcome outcome =
                m_selection.changePageCount(typed, m_boards ? m_boards() : nullptr);
            refreshControl();
            // A failed change is announced like a successful one, so BeatSection reloads its
            // boards and lists the beats anew in both cases. Other outcomes send nothing.
            if (outcome == EditOutcome::Changed || outcome == EditOutcome::Failed)
                emit pageCountChanged(m_selection.selectedUUID());
            return;
        }
        case Answer::OutOfRange:
            showAlert(QStringLiteral("messageOnly"), localizedString(QStringLiteral("CHANGEPAGECOUNT")),
                      localizedString(QStringLiteral("FILETYPESTORYPAGECOUNTOUTOFRANGE")), ok,
                      QString(), m_txtPages);
            // The message has nothing to decide, so the stored count returns to the field at once,
            // without waiting for OK.
            refreshControl();
            return;
        default:
            return;
        }
    }
    const BeatSheetCounts::StoryCountKeys keys = BeatSheetCounts::storyCountKeys(m_selection.storyFileType());
    // No title key means there is no story-count question for this kind, so the typed number goes
    // no further.
    if (keys.title.isEmpty())
        return;
    switch (BeatSheetCounts::forStoryCount(stored, typed)) {
    case Answer::OutOfRange:
    case Answer::Lower:
        // Both refusals use the same alert and differ only in the message.
        showAlert(QStringLiteral("popupMessageOnly"), localizedString(keys.title),
                  localizedString(BeatSheetCounts::forStoryCount(stored, typed) == Answer::Lower
                                      ? keys.lower
                                      : keys.outOfRange),
                  ok, QString(), m_txtPages);
        refreshControl();
        return;
    case Answer::Confirm:
        // The field keeps the new count until the answer; the answer acts on
        // the counts asked about.
        showAlert(kCountAlert, localizedString(keys.title),
                  BeatSheetCounts::storyCountQuestion(m_selection.storyFileType(), stored, typed),
                  localizedString(QStringLiteral("YES")), localizedString(QStringLiteral("NO")),
                  m_txtPages,
                  [this, uuid = m_selection.selectedUUID(), stored, typed](int button) {
                      // Nothing is stored here: BeatSection passes the signal on, with both
                      // counts, to whoever raises the number. Any other answer puts the stored
                      // count back in the field.
                      if (button == 1)
                          emit storyCountRaiseConfirmed(uuid, stored, typed);
                      else
                          refreshControl();
                  });
        return;
    default:
        return;
    }
}

void BeatSheetSelectorViewController::descriptionEditingFinished()
{
    if (!m_selection.hasSelection())
        return;
    // Passed on as it stands at each end of editing, so clearing the field hands over an empty
    // description.
    m_selection.changeDescription(m_txtDescription->text());
}

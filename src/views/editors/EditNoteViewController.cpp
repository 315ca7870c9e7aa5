/*
 * Lets the user edit one small text record in a popup whose rows depend on the record's kind. The
 * constructor makes the widgets at their designed frames, fills the type list, hides or moves rows
 * for the kind, colours the popup and then places it. From then on the editing object holds the
 * chosen type: a pick in the combo box goes to it and recolours the popup, and a typed new name
 * first raises a question. Closing hands title and note to the editing object, and the popup
 * finishes only if that accepts them.
 */
#include "views/editors/EditNoteViewController.h"

#include "controls/BaseView.h"
#include "controls/CustomView.h"
#include "controls/Geometry.h"
#include "controls/ThemeAppliers.h"
#include "platform/StringTable.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

using namespace Geometry;
using ThemeAppliers::setColorsForCustomView;
using ThemeAppliers::setThemeColorsForCustomView;
using ThemeAppliers::showToolTips;

namespace {

using PopupFrames::kMargin;

// The designed popup, at its smallest size; the placement then sizes it.
constexpr qreal kComboHeight = 20;

// Frames in the designed popup, with y counted from the top. The type caption's 62 is also the
// base for the combo box (two higher, at 60) and for kChapterLift, so moving it shifts those too.
// The note ends at 160, above the buttons.
const QRectF kTitleCaption(kMargin, 34, 60, 18);
const QRectF kTitleField(76, 32, 196, 22);
const QRectF kTypeCaption(kMargin, 62, 60, 18);
const QRectF kNoteField(kMargin, 88, 260, 72);
// The chapter's title editor has no type and no note: its buttons stand
// where the type's caption would, and the popup is as much lower.
constexpr qreal kChapterLift = 166 - 62;
const QSizeF kDesigned(284, 197);

// A chapter gives up the 104 of kChapterLift and so gets 284 by 93 instead of 284 by 197.
QSizeF designedFor(NoteKind kind)
{
    return kind == NoteKind::Chapter ? kDesigned - QSizeF(0, kChapterLift) : kDesigned;
}

// Has to use the same lift as designedFor, or the buttons would lie outside the shortened popup:
// one designed at y 166 lands at 62 for a chapter.
QRectF liftedFor(NoteKind kind, const QRectF &button)
{
    return kind == NoteKind::Chapter ? button.translated(0, -kChapterLift) : button;
}

// Changes the width only, keeping the left edge and the height. A text 50 wide gets a label of 54;
// the extra 4 leave a little room after the last letter.
void sizeToFit(QLabel *label)
{
    QRectF frame = BaseView::frame(label);
    frame.setWidth(label->fontMetrics().horizontalAdvance(label->text()) + 4);
    BaseView::setFrame(label, frame);
}

} // namespace

// The order of the calls matters. Filling and arranging need the widgets, arranging works in
// designed coordinates and so comes before place, and m_skipIt stays true until the end so that
// selections made while building are not taken for the user's.
EditNoteViewController::EditNoteViewController(QWidget *parent,
                                               std::unique_ptr<NoteEditing> editing, float zoom)
    : EditingPopup(parent, std::move(editing), zoom, designedFor(editing->kind()))
{
    setObjectName(QStringLiteral("EditNoteViewController"));
    buildControls();
    fillTypes();
    arrangeRows();
    applyColours();
    place(m_editing->storedPlacement());
    m_skipIt = false;
}

// Runs before the base destructors, while the popup's widgets still exist. The combo box is
// missing for kinds without a type list, hence the check.
EditNoteViewController::~EditNoteViewController()
{
    if (m_cmbNoteType)
        m_cmbNoteType->cleanHouse();
}

void EditNoteViewController::buildControls()
{
    const NoteEditorRows &rows = m_editing->rows();
    m_lblTitle = addHeading(rows.heading, PopupFrames::kHeading, WidthSizable | MinYMargin);

    // Both captions may be set by the kind's rows; an empty one falls back to the general
    // localized word.
    m_lblNoteTitle = new QLabel(rows.titleCaption.isEmpty()
                                    ? localizedString(QStringLiteral("TITLE"))
                                    : rows.titleCaption,
                                rootView());
    m_lblNoteTitle->setObjectName(QStringLiteral("lblNoteTitle"));
    BaseView::setFrame(m_lblNoteTitle, kTitleCaption);
    BaseView::setAutoresizingMask(m_lblNoteTitle, MaxXMargin | MinYMargin);

    m_txtTitle = new QLineEdit(m_editing->title(), rootView());
    m_txtTitle->setObjectName(QStringLiteral("txtTitle"));
    m_txtTitle->setReadOnly(!rows.titleEditable);
    BaseView::setFrame(m_txtTitle, kTitleField);
    BaseView::setAutoresizingMask(m_txtTitle, WidthSizable | MinYMargin);

    m_lblType = new QLabel(rows.noteCaption.isEmpty() ? localizedString(QStringLiteral("TYPE"))
                                                      : rows.noteCaption,
                           rootView());
    m_lblType->setObjectName(QStringLiteral("lblType"));
    BaseView::setFrame(m_lblType, kTypeCaption);
    BaseView::setAutoresizingMask(m_lblType, MaxXMargin | MinYMargin);

    // Without a type list m_cmbNoteType stays null, so every later use has to check it.
    if (rows.typeCombo) {
        m_cmbNoteType = addCombo(QStringLiteral("cmbNoteType"), 7,
                                 QRectF(kTitleField.x(), kTypeCaption.y() - 2,
                                        kTitleField.width(), kComboHeight),
                                 rows.canAddTypes, this);
    }

    m_txtNote = addTextArea(QStringLiteral("txtNote"), m_editing->text(), kNoteField,
                            WidthSizable | HeightSizable);
    if (showToolTips())
        m_txtNote->setToolTip(localizedString(QStringLiteral("TTURL")));

    addCancelAndDoneAtBottom(liftedFor(m_editing->kind(), PopupFrames::kCancel),
                             liftedFor(m_editing->kind(), PopupFrames::kDone));
}

// Rebuilds the list from the editing object and selects the type held there. It runs at the start
// and again after a type was added; callers keep m_skipIt set around it.
void EditNoteViewController::fillTypes()
{
    if (!m_cmbNoteType)
        return;
    m_cmbNoteType->clearItems();
    m_cmbNoteType->setItems(m_editing->typeTitles());
    m_cmbNoteType->setSelectedIndex(m_editing->selectedType());
}

// Starts from the frames of buildControls and adapts them to the kind. Rows that a kind does not
// show are hidden and not deleted, because close still reads the title and the note from their
// fields.
void EditNoteViewController::arrangeRows()
{
    const qreal width = designedSize().width();
    QRectF note = kNoteField;
    const QRectF comboFrame(kTitleField.x(), kTypeCaption.y() - 2, kTitleField.width(),
                            kComboHeight);
    switch (m_editing->kind()) {
    case NoteKind::BoardEntity:
        m_txtTitle->hide();
        m_lblType->hide();
        BaseView::setFrame(m_lblNoteTitle, QRectF(kMargin, kTitleCaption.y(), width - 2 * kMargin,
                                                  kTitleCaption.height()));
        BaseView::setAutoresizingMask(m_lblNoteTitle, WidthSizable | MinYMargin);
        // setTop moves only the upper edge and leaves the bottom at 160, so the note grows into
        // the freed type row: from 60 it is 100 high instead of 72.
        note.setTop(comboFrame.y());
        break;
    case NoteKind::BoardLabel:
    case NoteKind::EntityFact:
    case NoteKind::EntityNote:
    case NoteKind::Tracking: {
        m_lblNoteTitle->hide();
        m_txtTitle->hide();
        // The type row moves up into the place of the hidden title row. Here moveTop keeps the
        // caption's size, where setTop would stretch it.
        QRectF type = kTypeCaption;
        type.moveTop(kTitleCaption.y());
        BaseView::setFrame(m_lblType, type);
        if (m_cmbNoteType)
            BaseView::setFrame(m_cmbNoteType, QRectF(comboFrame.x(), kTitleField.y(),
                                                     comboFrame.width(), comboFrame.height()));
        const qreal lift = m_editing->kind() == NoteKind::BoardLabel ? kTypeCaption.y()
                                                                     : comboFrame.y() + 3;
        // The bottom stays at 160: a board label's note starts at 62 and is 98 high, the other
        // three kinds start at 63 and get 97.
        note.setTop(lift);
        break;
    }
    case NoteKind::GeneralNote:
        break;
    case NoteKind::SceneCharacter:
    case NoteKind::SceneRelationship:
    case NoteKind::SceneThing: {
        // The caption is as wide as its text, and the title field takes what is left of the line.
        // Its right edge comes out at width - 23 whatever the caption: one ending at 80 gives a
        // field from 86, 175 wide, ending at 261 of 284.
        sizeToFit(m_lblNoteTitle);
        const qreal right = BaseView::frame(m_lblNoteTitle).right();
        BaseView::setFrame(m_txtTitle, QRectF(right + 6, kTitleCaption.y(), width - right - 29,
                                              kTitleField.height()));
        sizeToFit(m_lblType);
        break;
    }
    case NoteKind::Chapter:
        m_lblType->hide();
        m_txtNote->hide();
        break;
    }
    BaseView::setFrame(m_txtNote, note);
    // Only the fitted width is taken over; the heading is then centred by hand, so a width of 100
    // puts its left edge at 92. With both side margins flexible it stays centred when the popup's
    // width changes.
    QRectF heading = BaseView::frame(m_lblTitle);
    sizeToFit(m_lblTitle);
    heading.setWidth(BaseView::frame(m_lblTitle).width());
    heading.moveLeft(width / 2 - heading.width() / 2);
    BaseView::setFrame(m_lblTitle, heading);
    BaseView::setAutoresizingMask(m_lblTitle, MinXMargin | MaxXMargin | MinYMargin);
}

// A theme code goes first, then a fill fixed for the record, and only then the colours of the
// selected type. The last case returns early because applyTypeColours recolours the frame itself.
void EditNoteViewController::applyColours()
{
    const NoteEditorRows &rows = m_editing->rows();
    if (rows.themeCode != 0) {
        setThemeColorsForCustomView(rootView(), rows.themeCode);
    } else if (!m_editing->fixedTypeFill().isEmpty()) {
        setColorsForCustomView(rootView(), m_editing->fixedTypeFill(),
                               m_editing->fixedTypeTextColour());
    } else {
        applyTypeColours(m_editing->selectedType());
        return;
    }
    recolourFrame(m_lblTitle, m_lblType);
}

// A type without a fill leaves the present colours of the popup and combo box in place; the frame
// is recoloured in either case.
void EditNoteViewController::applyTypeColours(int index)
{
    const QString fill = m_editing->typeFill(index);
    if (!fill.isEmpty()) {
        setColorsForCustomView(rootView(), fill, m_editing->typeTextColour(index));
        if (m_cmbNoteType)
            setColorsForCustomView(m_cmbNoteType, fill, m_editing->typeTextColour(index));
    }
    recolourFrame(m_lblTitle, m_lblType);
}

bool EditNoteViewController::selectText(const QString &term)
{
    return selectTerm({m_txtNote, m_txtTitle}, term);
}

void EditNoteViewController::close()
{
    if (isFinished())
        return;
    // A typed type name that was not answered yet counts as typed.
    if (m_cmbNoteType && m_cmbNoteType->textField()->hasFocus())
        m_cmbNoteType->controlTextDidEndEditing();
    NoteEditing::Outcome outcome;
    const NoteEditing::CloseAnswer answer =
        m_editing->close(m_txtTitle->text(), m_txtNote->toPlainText(), outcome);
    // A blank type keeps the popup open with everything typed, so the user can correct it and
    // press Done again.
    if (answer == NoteEditing::CloseAnswer::BlankType) {
        showMessage(typeAnchor(), QStringLiteral("BLANKTYPETITLE"), QStringLiteral("BLANKTYPE"));
        return;
    }
    if (answer == NoteEditing::CloseAnswer::Failed)
        return;             // the records logged it; the popup stays with the user's text
    finishClosed(outcome, outcome.typeChanged);
}

// Selections set by the code itself are ignored through m_skipIt; the code that sets them updates
// the editing object and the colours on its own.
void EditNoteViewController::zylComboBoxSelectedItemAtIndex(ZYLComboBox *, int index)
{
    if (m_skipIt)
        return;
    m_editing->setSelectedType(index);
    applyTypeColours(index);
}

// Asks only if the editing object has a question to offer and the name is neither blank nor
// already in the list. The field is disabled until newTypeAnswered enables it again, so the name
// cannot change while the question is open.
void EditNoteViewController::zylComboBoxNewItemEntered(ZYLComboBox *box, const QString &text)
{
    const std::optional<NewTypeQuestion> question = m_editing->newTypeQuestion();
    if (!question || text.trimmed().isEmpty() || m_editing->typeExists(text))
        return;
    box->textField()->setEnabled(false);
    // The text is captured by copy, since the answer can come after the reference passed in has
    // ended.
    showAlert(typeAnchor(), newTypeAlert(*question, this),
              [this, text](int button) { newTypeAnswered(text, button); });
}

// Button 1 adds the type; any other answer goes back to the stored one. Because m_skipIt mutes the
// combo box meanwhile, the colours are applied here directly. If addType returns nothing, the list
// is still refilled but the colours stay.
void EditNoteViewController::newTypeAnswered(const QString &typed, int button)
{
    if (!m_cmbNoteType)
        return;
    if (button == 1) {
        const std::optional<int> added = m_editing->addType(typed);
        m_skipIt = true;
        fillTypes();
        m_skipIt = false;
        if (added)
            applyTypeColours(*added);
    } else {
        const int stored = m_editing->storedTypeIndex();
        m_editing->setSelectedType(stored);
        m_skipIt = true;
        m_cmbNoteType->setSelectedIndex(stored);
        m_skipIt = false;
        applyTypeColours(stored);
    }
    m_cmbNoteType->textField()->setEnabled(true);
}

// Messages about the type need a widget to show beside; without a combo box the caption serves.
QWidget *EditNoteViewController::typeAnchor() const
{
    return m_cmbNoteType ? static_cast<QWidget *>(m_cmbNoteType) : m_lblType;
}

void EditNoteViewController::zoomed()
{
    if (!m_cmbNoteType)
        return;
    m_cmbNoteType->zoomPercentageChanged();
    // As high as its field, whose font may ask for more than the zoomed
    // height: its bottom edge shows.
    const QRectF combo = BaseView::frame(m_cmbNoteType);
    // The field's bottom edge is measured inside the combo box, so it can be compared with the
    // box's height: a bottom of 24 in a box 20 high makes the box 24 high, with its place and
    // width kept.
    const qreal needed = BaseView::frame(m_cmbNoteType->textField()).bottom();
    if (needed > combo.height())
        BaseView::setFrame(m_cmbNoteType, QRectF(combo.topLeft(), QSizeF(combo.width(), needed)));
}

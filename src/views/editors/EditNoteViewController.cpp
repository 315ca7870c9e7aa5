#include "views/editors/EditNoteViewController.h"

#include "controls/BaseView.h"
#include "controls/CustomView.h"
#include "controls/Geometry.h"
#include "controls/Resizer.h"
#include "controls/ThemeAppliers.h"
#include "platform/StringTable.h"
#include "viewmodels/editors/PopupPlacement.h"
#include "viewmodels/notes/TermRange.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>

using namespace Geometry;
using ThemeAppliers::setColorsForCustomView;
using ThemeAppliers::setThemeColorsForCustomView;
using ThemeAppliers::showToolTips;

namespace {

// The designed popup, at its smallest size; the placement then sizes it.
constexpr QSizeF kDesigned(284, 197);
constexpr qreal kMargin = 12;
constexpr qreal kGrip = 18;
constexpr qreal kComboHeight = 20;
constexpr qreal kCornerRadius = 10;

const QRectF kHeading(kMargin, 8, 260, 20);
const QRectF kTitleCaption(kMargin, 34, 60, 18);
const QRectF kTitleField(76, 32, 196, 22);
const QRectF kTypeCaption(kMargin, 62, 60, 18);
const QRectF kNoteField(kMargin, 88, 260, 72);
const QRectF kCancelButton(kMargin, 166, 80, 22);
const QRectF kDoneButton(192, 166, 80, 22);

void sizeToFit(QLabel *label)
{
    QRectF frame = BaseView::frame(label);
    frame.setWidth(label->fontMetrics().horizontalAdvance(label->text()) + 4);
    BaseView::setFrame(label, frame);
}

} // namespace

EditNoteViewController::EditNoteViewController(QWidget *parent,
                                               std::unique_ptr<NoteEditing> editing, float zoom)
    : PopoverEditor(parent), m_editing(std::move(editing)), m_root(new CustomView(this))
{
    setObjectName(QStringLiteral("EditNoteViewController"));
    setFocusPolicy(Qt::StrongFocus);
    m_zoom = zoom > 0 ? zoom : 1;
    resize(kDesigned.toSize());
    BaseView::setFrame(m_root, QRectF(QPointF(0, 0), kDesigned));
    m_root->setDelegate(this);
    m_root->setFlipView(true);
    m_root->setLayerCornerRadius(kCornerRadius);
    m_root->setCornerRadius(kCornerRadius);
    m_root->attachTrackingArea();
    if (showToolTips())
        m_root->setToolTip(localizedString(QStringLiteral("TTADDINGEDITINGPOPUP")));
    buildControls();
    fillTypes();
    arrangeRows();
    applyColours();
    place(m_zoom);
    m_skipIt = false;
}

EditNoteViewController::~EditNoteViewController()
{
    dismissAlert();
    if (m_cmbNoteType)
        m_cmbNoteType->cleanHouse();
}

void EditNoteViewController::buildControls()
{
    const NoteEditorRows &rows = m_editing->rows();
    m_lblTitle = new QLabel(rows.heading, m_root);
    m_lblTitle->setObjectName(QStringLiteral("lblTitle"));
    QFont bold = m_lblTitle->font();
    bold.setBold(true);
    m_lblTitle->setFont(bold);
    m_lblTitle->setAlignment(Qt::AlignCenter);
    BaseView::setFrame(m_lblTitle, kHeading);
    BaseView::setAutoresizingMask(m_lblTitle, WidthSizable | MinYMargin);

    m_lblNoteTitle = new QLabel(rows.titleCaption.isEmpty()
                                    ? localizedString(QStringLiteral("TITLE"))
                                    : rows.titleCaption,
                                m_root);
    m_lblNoteTitle->setObjectName(QStringLiteral("lblNoteTitle"));
    BaseView::setFrame(m_lblNoteTitle, kTitleCaption);
    BaseView::setAutoresizingMask(m_lblNoteTitle, MaxXMargin | MinYMargin);

    m_txtTitle = new QLineEdit(m_editing->title(), m_root);
    m_txtTitle->setObjectName(QStringLiteral("txtTitle"));
    m_txtTitle->setReadOnly(!rows.titleEditable);
    BaseView::setFrame(m_txtTitle, kTitleField);
    BaseView::setAutoresizingMask(m_txtTitle, WidthSizable | MinYMargin);

    m_lblType = new QLabel(rows.noteCaption.isEmpty() ? localizedString(QStringLiteral("TYPE"))
                                                      : rows.noteCaption,
                           m_root);
    m_lblType->setObjectName(QStringLiteral("lblType"));
    BaseView::setFrame(m_lblType, kTypeCaption);
    BaseView::setAutoresizingMask(m_lblType, MaxXMargin | MinYMargin);

    if (rows.typeCombo) {
        m_cmbNoteType = new ZYLComboBox(m_root);
        m_cmbNoteType->setObjectName(QStringLiteral("cmbNoteType"));
        m_cmbNoteType->setDelegate(this);
        m_cmbNoteType->tag = 7;
        m_cmbNoteType->numberOfItemsToShow = 10;
        m_cmbNoteType->timerSeconds = 5.0;
        BaseView::setFrame(m_cmbNoteType, QRectF(kTitleField.x(), kTypeCaption.y() - 2,
                                                 kTitleField.width(), kComboHeight));
        BaseView::setAutoresizingMask(m_cmbNoteType, WidthSizable | MinYMargin);
        m_cmbNoteType->setCanAddNewItems(rows.canAddTypes);
        m_cmbNoteType->configure();
    }

    m_txtNote = new QPlainTextEdit(m_editing->text(), m_root);
    m_txtNote->setObjectName(QStringLiteral("txtNote"));
    m_txtNote->setTabChangesFocus(true);
    if (showToolTips())
        m_txtNote->setToolTip(localizedString(QStringLiteral("TTURL")));
    BaseView::setFrame(m_txtNote, kNoteField);
    BaseView::setAutoresizingMask(m_txtNote, WidthSizable | HeightSizable);

    m_cmdEscape = new QPushButton(localizedString(QStringLiteral("CANCEL")), m_root);
    m_cmdEscape->setObjectName(QStringLiteral("cmdEscape"));
    BaseView::setFrame(m_cmdEscape, kCancelButton);
    BaseView::setAutoresizingMask(m_cmdEscape, MaxXMargin | MaxYMargin);
    connect(m_cmdEscape, &QPushButton::clicked, this, [this] { escape(); });

    m_cmdDone = new QPushButton(localizedString(QStringLiteral("DONE")), m_root);
    m_cmdDone->setObjectName(QStringLiteral("cmdDone"));
    BaseView::setFrame(m_cmdDone, kDoneButton);
    BaseView::setAutoresizingMask(m_cmdDone, MinXMargin | MaxYMargin);
    connect(m_cmdDone, &QPushButton::clicked, this, [this] { close(); });
}

void EditNoteViewController::fillTypes()
{
    if (!m_cmbNoteType)
        return;
    m_cmbNoteType->clearItems();
    m_cmbNoteType->setItems(m_editing->typeTitles());
    m_cmbNoteType->setSelectedIndex(m_editing->selectedType());
}

void EditNoteViewController::arrangeRows()
{
    const NoteEditorRows &rows = m_editing->rows();
    const qreal width = kDesigned.width();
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
        note.setTop(comboFrame.y());
        break;
    case NoteKind::BoardLabel:
    case NoteKind::EntityFact:
    case NoteKind::EntityNote:
    case NoteKind::Tracking: {
        m_lblNoteTitle->hide();
        m_txtTitle->hide();
        QRectF type = kTypeCaption;
        type.moveTop(kTitleCaption.y());
        BaseView::setFrame(m_lblType, type);
        if (m_cmbNoteType)
            BaseView::setFrame(m_cmbNoteType, QRectF(comboFrame.x(), kTitleField.y(),
                                                     comboFrame.width(), comboFrame.height()));
        const qreal lift = m_editing->kind() == NoteKind::BoardLabel ? kTypeCaption.y()
                                                                     : comboFrame.y() + 3;
        note.setTop(lift);
        break;
    }
    case NoteKind::GeneralNote:
        break;
    case NoteKind::SceneCharacter:
    case NoteKind::SceneRelationship:
    case NoteKind::SceneThing: {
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
    QRectF heading = BaseView::frame(m_lblTitle);
    sizeToFit(m_lblTitle);
    heading.setWidth(BaseView::frame(m_lblTitle).width());
    heading.moveLeft(width / 2 - heading.width() / 2);
    BaseView::setFrame(m_lblTitle, heading);
    BaseView::setAutoresizingMask(m_lblTitle, MinXMargin | MaxXMargin | MinYMargin);
}

void EditNoteViewController::applyColours()
{
    const NoteEditorRows &rows = m_editing->rows();
    if (rows.themeCode != 0) {
        setThemeColorsForCustomView(m_root, rows.themeCode);
    } else if (!m_editing->fixedTypeFill().isEmpty()) {
        setColorsForCustomView(m_root, m_editing->fixedTypeFill(),
                               m_editing->fixedTypeTextColour());
    } else {
        applyTypeColours(m_editing->selectedType());
        return;
    }
    recolourFrame();
}

void EditNoteViewController::applyTypeColours(int index)
{
    const QString fill = m_editing->typeFill(index);
    if (!fill.isEmpty()) {
        setColorsForCustomView(m_root, fill, m_editing->typeTextColour(index));
        if (m_cmbNoteType)
            setColorsForCustomView(m_cmbNoteType, fill, m_editing->typeTextColour(index));
    }
    recolourFrame();
}

void EditNoteViewController::recolourFrame()
{
    const QColor text = m_lblTitle->palette().color(QPalette::WindowText);
    m_root->addResizingWithColor(text);
    m_root->setBorderWidth(1);
    m_root->setBorderColor(m_lblType->palette().color(QPalette::WindowText));
    m_root->update();
}

void EditNoteViewController::place(float zoom)
{
    QWidget *container = parentWidget();
    const QSizeF room = container ? QSizeF(container->size()) : QSizeF(kDesigned);
    const PopupPlacement::Kind &kind = m_editing->placementKind();
    const PopupPlacement::Fractions fractions =
        PopupPlacement::fractionsFor(kind, m_editing->storedPlacement());
    const QRectF frame = PopupPlacement::frameFor(kind, fractions, room, zoom, &m_originalSize);
    // The controls are laid out for the size at 100 %, recorded, then zoomed once.
    BaseView::setFrame(this, QRectF(QPointF(0, 0), m_originalSize));
    m_resizer = std::make_unique<Resizer>(m_root);
    m_resizer->zoomView(m_root, m_originalSize, zoom);
    BaseView::setFrame(this, frame);
}

void EditNoteViewController::zoomPercentageChanged(float zoom)
{
    m_zoom = zoom > 0 ? zoom : 1;
    const QPointF origin = pos();
    m_resizer->zoomView(m_root, m_originalSize, m_zoom);
    BaseView::setFrame(this, QRectF(origin, m_originalSize * m_zoom));
    if (m_cmbNoteType)
        m_cmbNoteType->zoomPercentageChanged();
    update();
}

void EditNoteViewController::resizeEvent(QResizeEvent *event)
{
    PopoverEditor::resizeEvent(event);
    BaseView::setFrame(m_root, QRectF(QPointF(0, 0), QSizeF(size())));
}

bool EditNoteViewController::selectText(const QString &term)
{
    for (QWidget *field : {static_cast<QWidget *>(m_txtNote), static_cast<QWidget *>(m_txtTitle)}) {
        if (field->isHidden())
            continue;
        if (auto *note = qobject_cast<QPlainTextEdit *>(field)) {
            const auto range = termRange(note->toPlainText(), term);
            if (!range)
                continue;
            QTextCursor cursor(note->document());
            cursor.setPosition(int(range->first));
            cursor.setPosition(int(range->first + range->second), QTextCursor::KeepAnchor);
            note->setTextCursor(cursor);
            note->setFocus();
            return true;
        }
        auto *line = static_cast<QLineEdit *>(field);
        const auto range = termRange(line->text(), term);
        if (!range)
            continue;
        line->setSelection(int(range->first), int(range->second));
        line->setFocus();
        return true;
    }
    return false;
}

void EditNoteViewController::close()
{
    if (m_finished)
        return;
    // A typed type name that was not answered yet counts as typed.
    if (m_cmbNoteType && m_cmbNoteType->textField()->hasFocus())
        m_cmbNoteType->controlTextDidEndEditing();
    NoteEditing::Outcome outcome;
    const NoteEditing::CloseAnswer answer =
        m_editing->close(m_txtTitle->text(), m_txtNote->toPlainText(), outcome);
    if (answer == NoteEditing::CloseAnswer::BlankType) {
        auto *alert = new AlertViewController(
            QStringLiteral("messageOnly"), localizedString(QStringLiteral("BLANKTYPETITLE")),
            localizedString(QStringLiteral("BLANKTYPE")), localizedString(QStringLiteral("OK")),
            QString(), QString(), 1, 0, this);
        showAlert(alert);
        return;
    }
    if (answer == NoteEditing::CloseAnswer::Failed)
        return;             // the records logged it; the popup stays with the user's text
    m_editing->storePlacement(
        PopupPlacement::fractionsFor(QRectF(pos(), QSizeF(size())),
                                     parentWidget() ? QSizeF(parentWidget()->size())
                                                    : QSizeF(size()),
                                     m_zoom));
    m_outcome = outcome;
    finish(outcome.changed, outcome.typeChanged);
}

void EditNoteViewController::escape()
{
    if (m_finished)
        return;
    m_outcome = m_editing->escape();
    if (!m_outcome.deletedUUID.isEmpty())
        emit recordDeleted(m_outcome.deletedUUID);
    finish(false, false);
}

void EditNoteViewController::finish(bool changed, bool typeChanged)
{
    m_finished = true;
    dismissAlert();
    // The owner may let the editor go in this call: nothing follows it.
    emit doneEditing(changed, typeChanged);
}

void EditNoteViewController::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        escape();
        return;
    }
    PopoverEditor::keyPressEvent(event);
}

void EditNoteViewController::zylComboBoxSelectedItemAtIndex(ZYLComboBox *, int index)
{
    if (m_skipIt)
        return;
    m_editing->setSelectedType(index);
    applyTypeColours(index);
}

void EditNoteViewController::zylComboBoxNewItemEntered(ZYLComboBox *box, const QString &text)
{
    if (text.trimmed().isEmpty() || m_editing->addTypeAlertName().isEmpty()
        || m_editing->typeExists(text))
        return;
    box->textField()->setEnabled(false);
    auto *alert = new AlertViewController(
        m_editing->addTypeAlertName(), localizedString(m_editing->addTypeAlertTitle()),
        localizedString(m_editing->addTypeAlertMessage()), localizedString(QStringLiteral("YES")),
        localizedString(QStringLiteral("NO")), QString(), 1, 0, this);
    alert->setInfo(text);
    showAlert(alert);
}

void EditNoteViewController::alertViewControllerDidClickButton(AlertViewController *alert,
                                                               int button)
{
    const QString name = alert->alertName();
    const QString typed = alert->info();
    dismissAlert();
    if (name != m_editing->addTypeAlertName() || !m_cmbNoteType)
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

void EditNoteViewController::showAlert(AlertViewController *alert)
{
    dismissAlert();
    m_alert = alert;
    alert->setDelegate(this);
    QWidget *anchor = m_cmbNoteType ? static_cast<QWidget *>(m_cmbNoteType) : m_lblType;
    alert->presentAsPopover(anchor, QRect(anchor->mapToGlobal(QPoint(0, 0)), anchor->size()));
}

void EditNoteViewController::dismissAlert()
{
    if (!m_alert)
        return;
    AlertViewController *alert = m_alert;
    m_alert = nullptr;
    alert->setDelegate(nullptr);
    alert->dismiss();
    alert->deleteLater();
}

void EditNoteViewController::mouseDownFrom(QMouseEvent *event, CustomView *)
{
    m_pressPoint = event->globalPosition();
    m_originAtPress = pos();
    m_sizeAtPress = size();
    m_resizing = PopupPlacement::inGrip(event->position(), size(), kGrip);
    m_moving = !m_resizing;
    raise();
}

void EditNoteViewController::mouseDraggedFrom(QMouseEvent *event, CustomView *)
{
    const QPointF delta = event->globalPosition() - m_pressPoint;
    if (m_resizing) {
        const QSizeF minimum = m_editing->placementKind().minimum;
        const QSizeF next = PopupPlacement::resizedSize(m_sizeAtPress, size(), delta, minimum);
        BaseView::setFrame(this, QRectF(pos(), next));
        return;
    }
    if (!m_moving || !parentWidget())
        return;
    const QPointF origin =
        PopupPlacement::movedOrigin(m_originAtPress, size(), parentWidget()->size(), delta);
    BaseView::setFrame(this, QRectF(origin, QSizeF(size())));
}

void EditNoteViewController::mouseUpFrom(QMouseEvent *, CustomView *)
{
    m_resizing = false;
    m_moving = false;
}

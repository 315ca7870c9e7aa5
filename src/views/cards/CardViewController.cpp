/*
 * Gives the cards their common life cycle: bind a record, lay out at the designed size, zoom, and
 * clean up for reuse. configure() runs these steps in order, and subclasses fill in bindRow,
 * layOutUnzoomed, zoomed and unbind. The layout is made unzoomed and recorded by a Resizer, from
 * which each zoom is worked out afresh, so a zoom needs no new layout. The rest serves the
 * subclasses: making and fitting controls, showing pictures, taking dropped objects and reading
 * the records a card draws.
 */
#include "views/cards/CardViewController.h"

#include "controls/BaseView.h"
#include "controls/FilledLabel.h"
#include "controls/DragPayload.h"
#include "controls/CustomImageView.h"
#include "controls/CustomView.h"
#include "controls/Geometry.h"
#include "controls/QtColor.h"
#include "controls/ResizerMaths.h"
#include "controls/ThemeAppliers.h"
#include "core/Story.h"
#include "platform/FontFitting.h"
#include "platform/PlatformResources.h"
#include "platform/StringTable.h"
#include "platform/TextDrawing.h"
#include "records/board/Board.h"
#include "records/annotations/EntityTracking.h"
#include "records/board/BoardEntity.h"
#include "records/world/Character.h"
#include "records/world/Relationship.h"
#include "records/world/SceneLocation.h"
#include "records/world/Thing.h"
#include "viewmodels/cards/BoardCardPlacement.h"
#include "viewmodels/common/CardAppearance.h"
#include "viewmodels/cards/CardGeometry.h"
#include "viewmodels/cards/CardTexts.h"
#include "viewmodels/cards/EntityNames.h"

#include <QBuffer>
#include <QEvent>
#include <QFontDatabase>
#include <QHash>
#include <QLabel>
#include <QPushButton>

#include <cmath>

CardViewController::CardViewController(QWidget *parent, const QSizeF &designedSize)
    : m_view(new CustomView(parent)), m_designedSize(designedSize), m_observers(this)
{
    // The view owns its controller from here on: deleting the view deletes the controller too, so
    // whoever holds the card manages the widget's lifetime.
    setParent(m_view);
    m_view->setDelegate(this);
    m_view->setFlipView(true);
    BaseView::setFrame(m_view, QRectF(QPointF(0, 0), designedSize));
    m_view->installEventFilter(this);
}

CardViewController::~CardViewController() = default;

QWidget *CardViewController::widget()
{
    return m_view;
}

void CardViewController::configure(const CardListRow &row, const CardRowContext &context)
{
    // The old binding ends before the new context is set, and the context is in place before
    // bindRow, since the binding setters need it. When bindRow returns false, nothing is themed or
    // laid out for the row.
    cleanHouse();
    setContext(context);
    if (!bindRow(row))
        return;
    themeChanged();
    // A view that has no width yet is laid out at its designed width; a later resize brings the
    // real one through eventFilter.
    const int width = m_view->width() > 0 ? m_view->width() : int(m_designedSize.width());
    configureForWidth(width);
}

qreal CardViewController::laidOutHeight() const
{
    return m_view && m_resizer ? qreal(m_view->height()) : 0;
}

void CardViewController::configureForWidth(int width)
{
    // While this flag is set, eventFilter ignores the view's resizes. Without it, the frame
    // changes made here and in the zoom step could start another layout from inside this one.
    m_layingOut = true;
    const QPointF origin = BaseView::frame(m_view).topLeft();
    const int height = layOutUnzoomed(width);
    setViewFrameKeepingControls(QRectF(origin, QSizeF(width, height)));
    // The resizer is made after the unzoomed layout and before any zoom, as the sizes it finds now
    // are the ones every later zoom starts from.
    m_resizer = std::make_unique<Resizer>(m_view);
    // Controls made at their zoomed fonts are recorded at their designed sizes.
    for (const auto &[control, font] : m_designedFonts) {
        // The control may be wearing a font already scaled for the build zoom, so its recorded
        // size is corrected by object name. Where that call returns false, the control gets the
        // designed font itself.
        if (control && !m_resizer->setOriginalFontSize(control->objectName(), float(font.pointSizeF())))
            control->setFont(font);
    }
    m_designedFonts.clear();
    m_originalSize = QSizeF(width, height);
    m_laidOutWidth = width;
    m_layingOut = false;
    zoomPercentageChanged();
}

void CardViewController::zoomPercentageChanged()
{
    if (!m_resizer)
        return;                         // not laid out yet
    m_layingOut = true;
    // Read before zoomView resizes the view, because two of the width rules below put this width
    // back.
    const float listWidth = float(BaseView::frame(m_view).width());
    m_resizer->zoomView(m_view, m_originalSize, zoomFactor());
    const QRectF scaled = BaseView::frame(m_view);
    switch (widthRule()) {
    case WidthRule::KeepZoomedSize:
        break;
    case WidthRule::ScaleByListRatio:
        BaseView::setFrame(m_view, QRectF(scaled.topLeft(),
                                          QSizeF(listWidth, CardGeometry::heightKeepingListWidth(
                                                                listWidth, float(scaled.width()),
                                                                float(scaled.height())))));
        break;
    case WidthRule::KeepZoomedHeight:
        // Only the height follows the zoom: a list width of 300 and a zoomed frame of 450 by 90
        // end as 300 by 90.
        BaseView::setFrame(m_view, QRectF(scaled.topLeft(), QSizeF(listWidth, scaled.height())));
        break;
    }
    zoomed();
    m_view->update();
    m_layingOut = false;
}

void CardViewController::setZoom(double zoom)
{
    // Stored even if there is no layout yet: the call below then returns at once, and the first
    // layout picks the zoom up from the context.
    m_context.zoom = zoom;
    zoomPercentageChanged();
}

void CardViewController::cleanHouse()
{
    // Observations stop before the binding is dropped, so no change callback can reach a card
    // whose records are already released.
    m_observers.clear();
    unbind();
}

void CardViewController::setViewFrameKeepingControls(const QRectF &frame)
{
    BaseView::setFrameKeepingChildren(m_view, frame);
}

void CardViewController::setBoard(Board *board, bool canEdit)
{
    m_board = board;
    m_canEdit = canEdit;
}

void CardViewController::setPageNumber()
{
    if (!m_boardEntity || !m_board)
        return;
    // Depends on the view's present frame, so the card must be at its place on the board first.
    // The conversion to whole numbers below cuts towards zero: 120.9 becomes 120 and -3.7 becomes
    // -3.
    const QRectF frame = BaseView::frame(m_view);
    const Story *shown = m_context.shownStory;
    BoardCardPlacement::setPageNumber(*m_boardEntity, *m_board,
                                      shown ? shown->storyFileType() : 1, qint64(frame.x()),
                                      qint64(frame.y()));
}

float CardViewController::zoomFactor() const
{
    return CardGeometry::effectiveZoom(m_context.zoom);
}

void CardViewController::observeTheme()
{
    // This registration belongs to the current binding: cleanHouse() removes it with the others,
    // so each new binding has to ask for it again.
    m_observers.observeNotification(Notice::ThemeChanged,
                                    [this](const QString &) { themeChanged(); });
}

QFont CardViewController::designedFont(qreal pointSize, bool bold)
{
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    return font;
}

void CardViewController::setDesignedFont(QWidget *control, QFont font)
{
    // The size the zoom gives the control: its recorded size times the mean
    // of the two factors. A size no font can have is left to the zoom.
    ControlInfo recorded;
    recorded.originalFontSize = float(font.pointSizeF());
    const float designed = recorded.originalFontSize;
    const float zoomed = ResizerMaths::scaledFontSize(
        recorded, ResizerMaths::fontFactor(m_buildZoom, m_buildZoom));
    // The negated comparisons also catch NaN. A font sized in pixels reports a point size of -1,
    // so it is set unchanged and not entered in m_designedFonts.
    if (m_buildZoom == 1.0f || !(designed > 0) || !(zoomed > 0)) {
        control->setFont(font);
        return;
    }
    QFont scaled = font;
    scaled.setPointSizeF(double(zoomed));
    control->setFont(scaled);
    // The pair waits for configureForWidth, which records the designed size with the resizer, or
    // for restoreDesignedFonts, which simply puts the font back. Both empty the list.
    m_designedFonts.emplace_back(control, font);
}

void CardViewController::restoreDesignedFonts()
{
    for (const auto &[control, font] : m_designedFonts) {
        if (control)
            control->setFont(font);
    }
    m_designedFonts.clear();
}

QLabel *CardViewController::addLabel(const QString &name, const QFont &font, bool wraps)
{
    return makeLabel(name, font, wraps, false);
}

QLabel *CardViewController::addLaidOutLabel(const QString &name, const QFont &font, bool wraps)
{
    return makeLabel(name, font, wraps, true);
}

QLabel *CardViewController::addFilledLabel(const QString &name, const QFont &font, bool wraps,
                                           bool laidOut)
{
    return makeLabel(name, font, wraps, laidOut, true);
}

QLabel *CardViewController::makeLabel(const QString &name, const QFont &font, bool wraps,
                                      bool laidOut, bool filled)
{
    QLabel *label = filled ? new FilledLabel(m_view) : new QLabel(m_view);
    // A widget given a size is not sized to its contents when it is shown.
    if (laidOut)
        label->resize(0, 0);
    // The name is more than a label for debugging: configureForWidth uses it to find the control's
    // recorded font size, so controls of one card need distinct names.
    label->setObjectName(name);
    setDesignedFont(label, font);
    label->setWordWrap(wraps);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setTextInteractionFlags(Qt::NoTextInteraction);
    // Cards are laid out top down: their controls keep their tops as the
    // card's height changes.
    BaseView::setAutoresizingMask(label, Geometry::WidthSizable | Geometry::MinYMargin);
    label->show();
    return label;
}

QAbstractButton *CardViewController::addButton(const QString &name, const QString &text,
                                               const QRectF &frame)
{
    auto *button = new QPushButton(text, m_view);
    button->setObjectName(name);
    button->setFlat(true);
    setDesignedFont(button, designedFont(9, false));
    BaseView::setFrame(button, frame);
    // The left margin gives way when the card's width changes, so the button keeps its distance
    // from the right edge.
    BaseView::setAutoresizingMask(button, Geometry::MinXMargin | Geometry::MinYMargin);
    // Starts hidden, and so takes no room from a title in setFittedTitle until something shows it.
    button->hide();
    return button;
}

void CardViewController::setFittedTitle(QLabel *title, const QString &text,
                                        const QWidget *editButton)
{
    int width = int(BaseView::frame(title).width());
    // isHidden() tells whether the button itself was hidden, even while the card is not on screen
    // yet; isVisible() would be false then. With a title 200 wide and a shown button 30 wide, the
    // text is fitted into 170.
    if (editButton && !editButton->isHidden())
        width -= int(BaseView::frame(editButton).width());
    // The search works in whole points, so a size of 12.5 starts at 12.
    const int start = int(std::trunc(title->font().pointSizeF()));
    const int size = FontFitting::fitFontSizeStartingWithFontSizeInWidthUseBold(text, start, width,
                                                                               true);
    title->setFont(designedFont(size, true));
    title->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    title->setText(text);
}

void CardViewController::refitTitleFont(QLabel *title)
{
    const std::optional<QFont> fitted = FontFitting::fitFontSizeForTextFieldWithFontInWidth(
        title->text(), title->font(), int(BaseView::frame(title).width()));
    // No result means that the font stays as it is. Unlike setFittedTitle, this takes the whole
    // width of the title and changes neither its text nor its alignment.
    if (fitted)
        title->setFont(*fitted);
}

float CardViewController::textHeight(const QLabel *label, float width)
{
    // Measures the label as it is now, so its text and font must be set before a layout asks for
    // the height.
    return TextDrawing::heightInWidthWithFont(label->text(), width, label->font());
}

namespace {

const char *const kRoleProperty = "cardLabelRole";

} // namespace

int CardViewController::labelRole(const QLabel *label)
{
    // A label that was not made by addNumberedLabels has no such property and gives 0, which
    // cannot be told from a stored role of 0.
    return label->property(kRoleProperty).toInt();
}

std::vector<QLabel *> CardViewController::addNumberedLabels(
    const std::vector<CardGeometry::NumberedLabel> &labels,
    const std::function<QFont(int role)> &fontOfRole)
{
    std::vector<QLabel *> added;
    for (const CardGeometry::NumberedLabel &numbered : labels) {
        QLabel *label = addLabel(numbered.identifier, fontOfRole(numbered.label.role), true);
        BaseView::setViewTag(label, numbered.tag);
        label->setProperty(kRoleProperty, numbered.label.role);
        // Replaces the mask addLabel set, which let the width follow the card: these labels get
        // their left edge and width from placeLabels.
        BaseView::setAutoresizingMask(label, Geometry::MinYMargin);
        label->setText(numbered.label.text);
        added.push_back(label);
    }
    return added;
}

void CardViewController::placeLabels(const std::vector<QLabel *> &labels,
                                     const CardGeometry::StackedLayout &layout, qreal left,
                                     qreal width)
{
    // The shorter of the two lists ends the loop: with three labels and two tops, the third keeps
    // its frame. Heights are read with the same index, so the layout must hold a height for every
    // top.
    for (std::size_t i = 0; i < labels.size() && i < layout.labelTops.size(); ++i)
        BaseView::setFrame(labels[i],
                           QRectF(left, layout.labelTops[i], width, layout.labelHeights[i]));
}

void CardViewController::removeLabels(std::vector<QLabel *> &labels)
{
    // Out of the view now, so that the next binding's layout and resizer never
    // see them; deleted once control returns to the event loop.
    for (QLabel *label : labels) {
        label->hide();
        label->setParent(nullptr);
        label->deleteLater();
    }
    // The caller's list is emptied with them, so that it keeps no pointers to labels about to be
    // deleted.
    labels.clear();
}

void CardViewController::showPicture(CustomImageView *picture,
                                     const std::optional<QByteArray> &data,
                                     const QString &stockName)
{
    QImage image;
    if (data)
        image = QImage::fromData(*data);
    // Data that cannot be decoded gives a null image and is treated like no data at all. If the
    // stock name is empty too, the view is handed a null image.
    const bool stock = image.isNull();
    if (stock && !stockName.isEmpty()) {
        // Decoded once per name: every card of a kind shows the same picture.
        static QHash<QString, QImage> decoded;
        auto found = decoded.find(stockName);
        if (found == decoded.end()) {
            registerPlatformResources();
            // An image that fails to load is kept as well, as a null one, so the same name is not
            // tried again while the program runs.
            found = decoded.insert(stockName, QImage(CardTexts::picturePath(stockName)));
        }
        image = *found;
    }
    picture->setImage(image);
    // Tells which stock picture stands in; the text is empty when the record's own picture is
    // shown.
    picture->setProperty("stockPicture", stock ? stockName : QString());
}

void CardViewController::applyThemeKind(int kind, const QLabel *title, bool border)
{
    if (kind > 0)
        ThemeAppliers::setThemeColorsForCustomViewOfType(m_view, kind);
    // The border takes the title's text colour, so the title's palette must be up to date before
    // this is called. A kind of 0 or less leaves the view's theme colours alone but still sets the
    // border.
    m_view->setBorderColor(title->palette().color(QPalette::WindowText));
    m_view->setBorderWidth(border ? 2 : 1);
    m_view->setLayerCornerRadius(4);
    m_view->update();
}

void CardViewController::markOpaqueOnCanvas()
{
    const QColor fill = m_view->backgroundColor();
    // The attribute promises Qt that the card paints every pixel, so Qt does not prepare what lies
    // behind it. A translucent fill or rounded corners would break that promise and leave stale
    // pixels. Call this again after the fill or a corner radius changes; the radius of 4 from
    // applyThemeKind, for example, rules it out.
    const bool opaque = m_onCanvas && (!fill.isValid() || fill.alpha() == 255)
                        && m_view->cornerRadius() <= 0 && m_view->layerCornerRadius() <= 0;
    m_view->setAttribute(Qt::WA_OpaquePaintEvent, opaque);
}

bool CardViewController::eventFilter(QObject *watched, QEvent *event)
{
    // The list sizes its rows: a new width lays a list card out again. Board
    // cards keep their zoomed size and are laid out by their board.
    if (watched == m_view && event->type() == QEvent::Resize && !m_layingOut && m_resizer
        && widthRule() != WidthRule::KeepZoomedSize && m_view->width() != m_laidOutWidth
        && m_view->width() > 0)
        configureForWidth(m_view->width());
    return QObject::eventFilter(watched, event);
}

std::optional<int> CardViewController::objectDropOperation(DropDecision::Delivery::Kind kind,
                                                           const QString &value, bool picture)
{
    // Decides and changes nothing, so it can be asked repeatedly during a drag. receiveObjectDrop
    // asks it again before it writes.
    const ObjectCardDrops::Target target = dropTarget(picture);
    // A read-only project's cards take no drop.
    if (!target.isValid() || !m_context.project || !m_context.session
        || m_context.project->fileIsReadOnly())
        return ObjectCardDrops::kNone;
    using Kind = DropDecision::Delivery::Kind;
    switch (kind) {
    case Kind::TextString:
        return ObjectCardDrops::textOperation(picture);
    case Kind::File:
        return ObjectCardDrops::fileOperation(value, picture);
    case Kind::Image:
        return ObjectCardDrops::kLink;
    case Kind::ObjectString:
        return ObjectCardDrops::attachmentOperation(*m_context.project, target, value, picture);
    }
    return ObjectCardDrops::kNone;
}

void CardViewController::receiveObjectDrop(DropDecision::Delivery::Kind kind, const QString &value,
                                           const QImage &image, bool picture)
{
    // Checked once more at delivery, so that nothing is written on the strength of an earlier
    // answer; no answer counts as 0. Passing this test also guarantees the session and project
    // dereferenced below.
    if (objectDropOperation(kind, value, picture).value_or(0) == ObjectCardDrops::kNone)
        return;
    ProjectSession &session = *m_context.session;
    Story &shown = m_context.shownStory ? *m_context.shownStory : *m_context.project;
    const ObjectCardDrops::Target target = dropTarget(picture);
    ObjectCardDrops::Outcome outcome;
    using Kind = DropDecision::Delivery::Kind;
    switch (kind) {
    case Kind::TextString:
        outcome = ObjectCardDrops::addNote(session, target, value);
        break;
    case Kind::File:
        outcome = ObjectCardDrops::attachFile(session, shown, target, value, picture);
        break;
    case Kind::Image: {
        QByteArray data;
        QBuffer buffer(&data);
        buffer.open(QIODevice::WriteOnly);
        // If the image cannot be encoded as PNG, nothing is attached and the outcome stays as
        // constructed.
        if (image.save(&buffer, "PNG"))
            outcome = ObjectCardDrops::attachImage(session, shown, target, data, picture);
        break;
    }
    case Kind::ObjectString:
        outcome = ObjectCardDrops::linkAttachment(session, target, value, picture);
        break;
    }
    // A title key marks an outcome the user should hear about; without one the drop ends quietly.
    if (!outcome.titleKey.isEmpty())
        emit dropMessage(localizedString(outcome.titleKey), outcome.message);
}

bool CardViewController::customViewShouldAllowDrop(CustomView *)
{
    // Asks only whether the card has an object to drop on. A read-only project is turned away
    // later, by objectDropOperation.
    return dropTarget(false).isValid();
}

std::optional<unsigned> CardViewController::customViewWantsToRegisterForDraggedTypes(CustomView *)
{
    return DragPayload::StringType | DragPayload::FileNamesType | DragPayload::ImageType;
}

std::optional<int> CardViewController::customViewRequestsIfDroppedStringIsValid(
    CustomView *, const QString &string, bool)
{
    return objectDropOperation(DropDecision::Delivery::Kind::ObjectString, string, false);
}

std::optional<int> CardViewController::customViewRequestsIfDroppedTextStringIsValid(
    CustomView *, const QString &text, bool)
{
    return objectDropOperation(DropDecision::Delivery::Kind::TextString, text, false);
}

std::optional<int> CardViewController::customViewRequestsIfDroppedFileIsValid(CustomView *,
                                                                              const QString &path,
                                                                              bool)
{
    return objectDropOperation(DropDecision::Delivery::Kind::File, path, false);
}

std::optional<int> CardViewController::customViewRequestsIfTIFFIsValidWithDraggingEntered(
    CustomView *, bool)
{
    // The empty value does no harm: for an image the answer depends on the target and the project
    // alone, not on any text.
    return objectDropOperation(DropDecision::Delivery::Kind::Image, QString(), false);
}

void CardViewController::customViewReceivedDroppedString(CustomView *, const QString &string,
                                                         QPointF)
{
    receiveObjectDrop(DropDecision::Delivery::Kind::ObjectString, string, QImage(), false);
}

void CardViewController::customViewReceivedDroppedTextString(CustomView *, const QString &text,
                                                             QPointF)
{
    receiveObjectDrop(DropDecision::Delivery::Kind::TextString, text, QImage(), false);
}

void CardViewController::customViewReceivedDroppedFile(CustomView *, const QString &path, QPointF)
{
    receiveObjectDrop(DropDecision::Delivery::Kind::File, path, QImage(), false);
}

void CardViewController::customViewReceivedDroppedTIFF(CustomView *, const QImage &image, QPointF)
{
    receiveObjectDrop(DropDecision::Delivery::Kind::Image, QString(), image, false);
}

QColor CardViewController::themeTitleBarColor(const QColor &fallback)
{
    const QString text = CardAppearance::themeColorText(QStringLiteral("QMKSceneCardTitleBarColor"));
    // A theme that gives no text for this colour leaves the caller's fallback in force.
    return text.isEmpty() ? fallback : QtColor::fromColorString(text);
}

QString CardViewController::followedEntityName(qint64 entityType, const QString &key,
                                               std::function<void()> changed)
{
    // The type chooses the table in which the key is looked up. Only one case runs, so moving
    // changed in each of them is sound; for a type outside 1 to 4 nothing is followed and the name
    // is empty.
    switch (entityType) {
    case 1: return EntityNames::nameOf(followedRecord<Character>(key, std::move(changed)).get());
    case 2: return EntityNames::nameOf(followedRecord<SceneLocation>(key, std::move(changed)).get());
    case 3: return EntityNames::nameOf(followedRecord<Thing>(key, std::move(changed)).get());
    case 4: return EntityNames::nameOf(followedRecord<Relationship>(key, std::move(changed)).get());
    default: return QString();
    }
}

QString CardViewController::heldEntityName(qint64 entityType, const QString &key)
{
    // Takes the same types as followedEntityName but no callback: a later rename does not reach
    // the card by this route, so its owner has to make the card again.
    switch (entityType) {
    case 1: return EntityNames::nameOf(heldRecord<Character>(key).get());
    case 2: return EntityNames::nameOf(heldRecord<SceneLocation>(key).get());
    case 3: return EntityNames::nameOf(heldRecord<Thing>(key).get());
    case 4: return EntityNames::nameOf(heldRecord<Relationship>(key).get());
    default: return QString();
    }
}

QStringList CardViewController::trackingEntryKeys()
{
    if (!m_boardEntity)
        return {};
    // The keys are held and not followed, so entries added or removed later show only once the
    // card is made again.
    return heldRowsNaming<EntityTracking>(EntityTracking::EntityUUIDColumn, m_boardEntity->uuid());
}


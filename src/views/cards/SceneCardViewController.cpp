#include "views/cards/SceneCardViewController.h"

#include "core/EntityType.h"
#include "viewmodels/boards/BoardCanvasDrops.h"
#include "viewmodels/cards/CardRecordEdit.h"
#include "viewmodels/cards/CardTexts.h"
#include "viewmodels/cards/SceneBeatText.h"

#include "views/cards/CardTextEditing.h"
#include "views/cards/ColourCodeStrip.h"
#include "views/cards/PaintedCardTexts.h"

#include "controls/BaseView.h"
#include "controls/CustomView.h"
#include "controls/DragPayload.h"
#include "controls/Geometry.h"
#include "controls/QtColor.h"
#include "controls/ThemeAppliers.h"
#include "core/Story.h"
#include "platform/StringTable.h"
#include "records/annotations/Attachment.h"
#include "records/beatsheets/Beat.h"
#include "records/beatsheets/BeatSheetSection.h"
#include "records/board/Board.h"
#include "records/board/BoardEntity.h"
#include "records/picklists/ColorCode.h"
#include "records/scenes/SceneCard.h"
#include "session/ProjectSession.h"
#include "platform/LogSink.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QDropEvent>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QHash>
#include <QLabel>
#include <QMouseEvent>

#include <algorithm>
#include <utility>

namespace {

constexpr int kDesignedWidth = 250;
constexpr int kDesignedHeight = 175;
// A list row is this high at 100 %.
constexpr qreal kListHeight = 131.25;
constexpr int kTitleBarHeight = 14;
constexpr int kLineHeight = 16;
constexpr int kColourTop = 34;
constexpr int kColourHeight = 6;
constexpr int kBodyTop = 44;
constexpr int kPictureSide = 50;
constexpr int kSceneCardEntityType = int(entityCode(EntityType::SceneCard));

// Hands the events of one widget to a function; true consumes them.
class EventHook final : public QObject
{
public:
    EventHook(QObject *watched, std::function<bool(QEvent *)> handle)
        : QObject(watched), m_handle(std::move(handle))
    {
        watched->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        return watched == parent() && m_handle(event);
    }

private:
    std::function<bool(QEvent *)> m_handle;
};

// The colour code of a drag from the project's list of scene colour codes:
// "PreferenceItem:<row>:ColorCode:<uuid>".
QString colourCodeOf(const QString &string)
{
    const QStringList parts = string.split(u':');
    if (parts.size() < 4 || parts[0] != QLatin1String("PreferenceItem")
        || parts[2] != QLatin1String("ColorCode") || parts[3].isEmpty())
        return QString();
    return parts[3];
}

// A text of the string table in capitals, as the captions show it: the same
// on every card, so put in capitals once for each text the table gives.
QString inCapitals(const QString &key)
{
    static QHash<QString, std::pair<QString, QString>> capitals;    // key: text, in capitals
    const QString text = localizedString(key);
    std::pair<QString, QString> &entry = capitals[key];
    if (entry.first.isNull() || entry.first != text)
        entry = {text, text.toUpper()};
    return entry.second;
}

// What the card's layout measures in its designed fonts alone: the same on
// every card, so measured once for the system font and the captions' texts
// (a board lays out hundreds). designedFont is the card's.
struct DesignedMeasures {
    QFont system;
    QString emotion;
    QString conflict;
    int headingHeight = 0;              // the heading's line, up to the colour strip
    int captionsWidth = 0;              // the wider of the two captions
    QFont text;                         // of the emotional change and the conflict
};

const DesignedMeasures &designedMeasures(QFont (*designedFont)(qreal pointSize, bool bold))
{
    static DesignedMeasures measured;
    // Its fonts go with the application's, before it ends.
    [[maybe_unused]] static const bool clearedAtTheEnd =
        (qAddPostRoutine([] { measured = DesignedMeasures(); }), true);
    const QFont system = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    const QString emotion = inCapitals(QStringLiteral("EMOTIONALCHANGE"));
    const QString conflict = inCapitals(QStringLiteral("CONFLICT"));
    if (measured.headingHeight > 0 && system == measured.system && emotion == measured.emotion
        && conflict == measured.conflict)
        return measured;
    const QFontMetrics caption(designedFont(9, true));
    measured.system = system;
    measured.emotion = emotion;
    measured.conflict = conflict;
    measured.headingHeight = std::clamp(QFontMetrics(designedFont(11, true)).height(), kLineHeight,
                                        kColourTop - kTitleBarHeight - 2);
    measured.captionsWidth = std::max(caption.horizontalAdvance(emotion),
                                      caption.horizontalAdvance(conflict));
    measured.text = designedFont(10, false);
    return measured;
}

} // namespace

SceneCardViewController::SceneCardViewController(QWidget *parent, int layoutStyle, float zoom)
    : PaintedCardViewController(parent, QSizeF(kDesignedWidth, kDesignedHeight)),
      m_layoutStyle(layoutStyle)
{
    const auto add = [this](Field which, const QFont &font, Qt::Alignment alignment, bool wraps,
                            const char *name) {
        const int added = m_texts->addField(QLatin1String(name), font, alignment, wraps);
        Q_ASSERT(added == field(which));
        Q_UNUSED(added);
    };
    const Qt::Alignment topLeft = Qt::AlignLeft | Qt::AlignTop;
    add(Field::Heading, designedFont(11, true), topLeft, false, "txtSceneHeading");
    m_texts->setFitsWidth(field(Field::Heading), true);     // a heading shows whole where it can
    add(Field::Page, designedFont(10, false), Qt::AlignRight | Qt::AlignVCenter, false,
        "txtPageNumber");
    add(Field::Description, designedFont(10, false), topLeft, true, "txtDescription");
    add(Field::EmotionalChangeCaption, designedFont(9, true), topLeft, false, "lblEmotionalChange");
    add(Field::EmotionalChange, designedFont(10, false), topLeft, false, "txtEmotionalChange");
    add(Field::ConflictCaption, designedFont(9, true), topLeft, false, "lblConflict");
    add(Field::Conflict, designedFont(10, false), topLeft, false, "txtConflict");
    setBuildZoom(zoom);
    // The painted texts' own font too, which the resizer zooms as a label's.
    if (zoom != 1.0f)
        setDesignedFont(m_texts, m_texts->font());
    m_lblTitleBar = addFilledLabel(QStringLiteral("lblTitleBar"), designedFont(9, false), false, true);
    m_colours = new ColourCodeStrip(view());
    m_colours->setObjectName(QStringLiteral("lblColors"));
    m_cmdEdit = addButton(QStringLiteral("cmdEdit"), QStringLiteral("✎"),
                          QRectF(kDesignedWidth - 18, 0, 14, 14));
    m_cmdEdit->hide();
    connect(m_cmdEdit, &QAbstractButton::clicked, this, [this] { edit(); });
    setBuildZoom(1.0f);                 // a picture or advice button added later starts designed

    using Edited = SceneBeatText::Field;
    const auto text = [this](Field which, Edited edited, CardTextEditing::Options options) {
        return new CardTextEditing(m_texts, field(which), std::move(options),
                                   [this, edited](const QString &typed) { textEdited(edited, typed); });
    };
    // Tab goes round from the heading to the description, the emotional
    // change, the conflict and back to the heading.
    CardTextEditing *heading = text(Field::Heading, Edited::Heading,
         {false, true, inCapitals(QStringLiteral("SCENEHEADING"))});
    m_descriptionEditing = text(Field::Description, Edited::Description, {true, false, QString()});
    CardTextEditing *emotion = text(Field::EmotionalChange, Edited::EmotionalChange,
         {false, false, inCapitals(QStringLiteral("EMOTIONALCHANGE"))});
    CardTextEditing *conflict = text(Field::Conflict, Edited::Conflict,
         {false, false, inCapitals(QStringLiteral("CONFLICT"))});
    heading->setNext(m_descriptionEditing);
    m_descriptionEditing->setNext(emotion);
    emotion->setNext(conflict);
    conflict->setNext(heading);
    m_texts->setPressHandler(field(Field::EmotionalChangeCaption), [this] { cycleEmotionalChange(); });
    m_texts->setFill(field(Field::EmotionalChangeCaption), m_lblTitleBar->palette());
    m_texts->setFill(field(Field::ConflictCaption), m_lblTitleBar->palette());
    m_colours->setAcceptDrops(true);
    new EventHook(m_colours, [this](QEvent *event) { return colourStripEvent(event); });
    m_colourListOpening.setSingleShot(true);
    connect(&m_colourListOpening, &QTimer::timeout, this, [this] {
        if (boardEntity())
            emit editWanted(Target::SceneColorCodes, boardEntity()->uuid(), QString());
    });
}

// The views showing the scene follow its row: the edits announce nothing.
void SceneCardViewController::textEdited(SceneBeatText::Field field, const QString &text)
{
    const std::shared_ptr<SceneCard> scene = sceneCard();
    ProjectSession *session = context().session;
    Story *project = context().project;
    if (!session || !project || !scene || project->fileIsReadOnly())
        return;
    const EditOutcome outcome = SceneBeatText::changeScene(*session, *scene, field, text);
    if (outcome == EditOutcome::Failed)
        logLine("Error: %s", "the scene card's edit could not be kept");
    if (outcome != EditOutcome::Changed)
        showTexts();                    // a caption cleared for typing comes back
}

void SceneCardViewController::cycleEmotionalChange()
{
    const std::shared_ptr<SceneCard> scene = sceneCard();
    if (scene)
        CardCommands::cycleEmotionalChange(context().session, context().project, *scene);
    setEmotionalChangeTypeColor();
}

void SceneCardViewController::setColourCode(int slot, const QString &colorCodeUUID)
{
    const std::shared_ptr<SceneCard> scene = sceneCard();
    if (scene)
        CardCommands::setSceneColourCode(context().session, context().project, *scene, slot,
                                         colorCodeUUID);
    showColourCodes();
}

bool SceneCardViewController::colourStripEvent(QEvent *event)
{
    // A read-only project's colour codes are only shown: no slot is cleared or filled.
    const auto readOnly = [this] {
        const Story *project = context().project;
        return !project || project->fileIsReadOnly();
    };
    switch (event->type()) {
    case QEvent::MouseButtonDblClick: {
        m_colourListOpening.stop();
        m_releaseOfDoubleClick = true;
        const int slot = m_colours->slotAt(static_cast<QMouseEvent *>(event)->position().toPoint());
        if (slot >= 0 && !readOnly())
            setColourCode(slot, QString());
        return slot >= 0;
    }
    case QEvent::MouseButtonRelease: {
        // A click on a slot opens the colour codes to drag from, once it is
        // plain that it is no double click (which clears the slot).
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (std::exchange(m_releaseOfDoubleClick, false) || mouse->button() != Qt::LeftButton
            || m_colours->slotAt(mouse->position().toPoint()) < 0 || !boardEntity())
            return false;
        m_colourListOpening.start(QApplication::doubleClickInterval());
        return true;
    }
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop: {
        auto *drag = static_cast<QDropEvent *>(event);
        const int slot = m_colours->slotAt(drag->position().toPoint());
        QString code;
        for (const DragPayload::DraggedString &string : DragPayload::read(drag->mimeData()).strings) {
            if (string.isObject && !colourCodeOf(string.text).isEmpty())
                code = colourCodeOf(string.text);
        }
        // Only a live colour code of the project's list goes into a slot.
        if (slot < 0 || code.isEmpty() || readOnly()
            || !records<ColorCode>(*context().project).retainForUUID(code)) {
            drag->ignore();
            return true;
        }
        drag->setDropAction(Qt::LinkAction);
        drag->accept();
        if (event->type() == QEvent::Drop)
            setColourCode(slot, code);
        return true;
    }
    default:
        return false;
    }
}

std::optional<QColor> SceneCardViewController::emotionalChangeTypeColor(const QColor &neutral) const
{
    const std::shared_ptr<SceneCard> scene = sceneCard();
    if (!scene)
        return std::nullopt;
    switch (scene->emotionalChangeType()) {
    case 1: return QColor(0, 255, 0);
    case 2: return QColor(255, 0, 0);
    case 0: return neutral;
    default: return std::nullopt;
    }
}

void SceneCardViewController::setEmotionalChangeTypeColor()
{
    const std::optional<QColor> colour = emotionalChangeTypeColor(
        m_texts->fill(field(Field::ConflictCaption)).color(QPalette::Window));
    if (!colour)
        return;
    QPalette palette = m_texts->fill(field(Field::EmotionalChangeCaption));
    palette.setColor(QPalette::Window, *colour);
    m_texts->setFill(field(Field::EmotionalChangeCaption), palette);
}

SceneCardViewController::~SceneCardViewController() = default;

bool SceneCardViewController::bindRow(const CardListRow &row)
{
    auto entity = std::dynamic_pointer_cast<BoardEntity>(row.record);
    if (!entity || entity->entityType() != kSceneCardEntityType)
        return false;
    setShowingInListView(true);
    setBoardEntity(std::move(entity));
    return true;
}

void SceneCardViewController::setBoardEntity(std::shared_ptr<BoardEntity> entity)
{
    cleanHouse();
    setShownBoardEntity(std::move(entity));
    Story *project = context().project;
    if (!boardEntity() || !project) {
        m_pictureExpected.reset();
        restoreDesignedFonts();
        return;
    }
    // A scene deleted since the board was loaded is not handed out: the card
    // then shows its frame without texts.
    m_heldScene = records<SceneCard>(*project).retainForUUID(boardEntity()->entityUUID());
    if (m_heldScene)
        m_sceneUUID = m_heldScene->uuid();
    setCardTextEditingEnabled(view(), !project->fileIsReadOnly());
    observeTheme();
    // The page its own row holds, once the cards are placed anew (a page count
    // typed, a partner's batch): the card no board makes again, the scene
    // slider's hover card, shows it.
    observers().observeRow(context().session, BoardEntity::kTableNumber, boardEntity()->uuid(), [this] {
        if (boardEntity())
            m_texts->setText(field(Field::Page), QString::number(boardEntity()->pageNumber()));
    });
    if (m_heldScene) {
        // The card follows its scene's row, whoever wrote it, and draws the
        // scene its follower holds.
        observers().observeRow(context().session, m_heldScene.shared(), [this] { refreshSceneCard(); });
        observers().observePrimaryImage(context().session, kSceneCardEntityType, m_sceneUUID,
                                        [this] { showPicture(); });
    }
    m_cmdEdit->setVisible(boardEntity()->onBoardFlag() == 1 && m_layoutStyle != 100);
    // The pointer tells what a drag does: the title bar moves a card on the
    // board (Control drags it out), a card in the holding area goes onto it.
    if (boardEntity()->onBoardFlag() == 2) {
        view()->setCursor(Qt::OpenHandCursor);
        m_lblTitleBar->unsetCursor();
    } else {
        view()->unsetCursor();
        m_lblTitleBar->setCursor(Qt::OpenHandCursor);
    }
    refreshSceneCard();
    if (!showingInListView()) {
        const QRectF frame = BaseView::frame(view());
        const int width = frame.width() > 0 ? int(frame.width()) : kDesignedWidth;
        configureForWidth(width);
    }
}

std::shared_ptr<SceneCard> SceneCardViewController::sceneCard() const
{
    return m_sceneUUID.isEmpty() ? nullptr
                                 : observers().follower()->heldRecord<SceneCard>(m_sceneUUID);
}

void SceneCardViewController::refreshSceneCard()
{
    showTexts();
    showColourCodes();
    showPicture();
    themeChanged();
}

void SceneCardViewController::showTexts()
{
    const std::shared_ptr<SceneCard> scene = sceneCard();
    const bool toolTips = context().showToolTips;
    if (toolTips && boardEntity() && boardEntity()->onBoardFlag() == 1) {
        view()->setToolTip(localizedString(QStringLiteral("TTSCENECARD")));
        m_cmdEdit->setToolTip(localizedString(QStringLiteral("TTEDITSCENECARD")));
    } else if (toolTips && boardEntity() && boardEntity()->onBoardFlag() == 2) {
        view()->setToolTip(localizedString(QStringLiteral("TTHOLDINGAREACARD")));
    }
    if (toolTips) {
        m_texts->setToolTip(field(Field::EmotionalChangeCaption),
                            localizedString(QStringLiteral("IBEMOTIONALCHANGE")));
        m_texts->setToolTip(field(Field::ConflictCaption), localizedString(QStringLiteral("IBCONFLICT")));
    }
    m_texts->setText(field(Field::EmotionalChangeCaption), inCapitals(QStringLiteral("EMOTIONALCHANGE")));
    m_texts->setText(field(Field::ConflictCaption), inCapitals(QStringLiteral("CONFLICT")));
    if (!scene)
        return;
    Story *project = context().project;
    QString description = scene->description();
    m_adviceIdentifier.clear();
    if (project && !scene->beatUUID().isEmpty()) {
        // The beat and its section as the follower holds them: a beat moved
        // to another section shows that section's guidance.
        const auto shownAgain = [this] { showTexts(); };
        const auto beat = followedRecord<Beat>(scene->beatUUID(), shownAgain);
        const auto section =
            beat ? followedRecord<BeatSheetSection>(beat->beatSheetSectionUUID(), shownAgain) : nullptr;
        const QString key = section ? CardTexts::beatPlaceholderKey(section->sortOrder()) : QString();
        // The advice button tells of the scene's beat, as the beat's card does.
        if (!key.isEmpty())
            m_adviceIdentifier = CardTexts::beatAdviceIdentifier(section->sortOrder());
        if (!key.isEmpty() && description.isEmpty()) {
            // The beat's guidance stands in the empty field; typing starts empty.
            description = localizedString(key);
            m_texts->setToolTip(field(Field::Description), description);
        }
    }
    showAdviceButton(!m_adviceIdentifier.isEmpty() && boardEntity()
                     && boardEntity()->onBoardFlag() == 1 && m_layoutStyle != 100);
    m_descriptionEditing->setCaption(scene->description().isEmpty() ? description : QString());
    m_texts->setText(field(Field::Heading), scene->sceneHeading());
    m_texts->setText(field(Field::Description), description);
    m_texts->setText(field(Field::EmotionalChange), scene->emotionalChange());
    m_texts->setText(field(Field::Conflict), scene->conflict());
    if (boardEntity())
        m_texts->setText(field(Field::Page), QString::number(boardEntity()->pageNumber()));
    const bool chapters = context().shownStory && context().shownStory->storyFileType() == 4;
    m_texts->setShown(field(Field::Page), !chapters);
}

void SceneCardViewController::showAdviceButton(bool shows)
{
    if (!shows && !m_cmdAdvice)
        return;
    if (!m_cmdAdvice) {
        // Made on first use: most scenes of a board tell of no beat.
        m_cmdAdvice = addButton(QStringLiteral("cmdAdvice"), QStringLiteral("?"),
                                QRectF(kDesignedWidth - 34, 0, 14, 14));
        colourTitleBarButtons(m_lblTitleBar, {m_cmdAdvice});
        connect(m_cmdAdvice, &QAbstractButton::clicked, this, [this] {
            if (!m_adviceIdentifier.isEmpty())
                emit editWanted(Target::Advice, m_adviceIdentifier, QString());
        });
    }
    const bool showed = !m_cmdAdvice->isHidden();
    m_cmdAdvice->setVisible(shows);
    // A button made after the card was laid out takes its place and zoom.
    if (shows && !showed && BaseView::frame(view()).width() > 0 && originalSize().width() > 0)
        configureForWidth(int(originalSize().width()));
}

void SceneCardViewController::showColourCodes()
{
    const std::shared_ptr<SceneCard> scene = sceneCard();
    if (!scene)
        return;
    Story *project = context().project;
    const QString uuids[] = {scene->colorCode1UUID(), scene->colorCode2UUID(),
                             scene->colorCode3UUID(), scene->colorCode4UUID(),
                             scene->colorCode5UUID(), scene->colorCode6UUID()};
    const QString hint = localizedString(QStringLiteral("TTSCENECARDCOLORCODE"));
    for (std::size_t i = 0; i < std::size(uuids); ++i) {
        QColor fill = Qt::white;
        QString toolTip = hint;
        const QString &uuid = uuids[i];
        if (!uuid.isEmpty() && project) {
            // A colour code edited in its list shows its new colour at once:
            // the card draws the code its follower holds.
            const auto code = followedRecord<ColorCode>(uuid, [this] { showColourCodes(); });
            const QString fillText = code ? code->fillColor() : QString();
            if (!fillText.isEmpty())
                fill = QtColor::fromColorString(fillText);
            toolTip = QStringLiteral("%1\n\n%2").arg(code ? code->title() : QString(), hint);
        }
        m_colours->setSlot(int(i), fill, toolTip);
    }
}

void SceneCardViewController::showPicture()
{
    Story *project = context().project;
    const bool lookUp = m_pictureExpected.value_or(true);
    m_pictureExpected.reset();
    const std::optional<QByteArray> data =
        !m_sceneUUID.isEmpty() && project && lookUp
            ? observers().follower()->primaryPictureData(m_sceneUUID)
            : std::nullopt;
    m_thumbnail = data && !data->isEmpty() ? QImage::fromData(*data) : QImage();
    const bool shows = data && !data->isEmpty();
    const bool showed = m_imgThumbNail && !m_imgThumbNail->isHidden();
    if (shows && !m_imgThumbNail) {
        // Made on first use: most scenes of a board have no picture.
        m_imgThumbNail = addLaidOutLabel(QStringLiteral("imgThumbNail"), designedFont(6, false), false);
        m_imgThumbNail->setScaledContents(true);
    }
    if (m_imgThumbNail)
        m_imgThumbNail->setPixmap(shows ? QPixmap::fromImage(m_thumbnail) : QPixmap());
    if (shows == showed)
        return;
    m_imgThumbNail->setVisible(shows);
    // The description sits right of the picture while there is one, and
    // takes its width back when it goes.
    if (BaseView::frame(view()).width() > 0 && originalSize().width() > 0)
        configureForWidth(int(originalSize().width()));
}

void SceneCardViewController::showPage()
{
    setPageNumber();
    if (boardEntity())
        m_texts->setText(field(Field::Page), QString::number(boardEntity()->pageNumber()));
}

int SceneCardViewController::layOutUnzoomed(int width)
{
    const int height = showingInListView() ? int(kListHeight)
                                : (boardEntity() && boardEntity()->height() > 0
                                       ? int(boardEntity()->height())
                                       : kDesignedHeight);
    const bool chapters = context().shownStory && context().shownStory->storyFileType() == 4;
    BaseView::setFrame(m_texts, QRectF(0, 0, width, height));
    BaseView::setFrame(m_lblTitleBar, QRectF(0, 0, width, kTitleBarHeight));
    BaseView::setFrame(m_cmdEdit, QRectF(width - 18, 0, 14, 14));
    if (m_cmdAdvice)
        BaseView::setFrame(m_cmdAdvice, QRectF(width - 34, 0, 14, 14));
    const int pageWidth = chapters ? 0 : 34;
    // The heading's line is as high as its font needs, up to the colour strip.
    const DesignedMeasures &measures = designedMeasures(&designedFont);
    const int headingHeight = measures.headingHeight;
    m_texts->setFrame(field(Field::Heading),
                      QRectF(4, kTitleBarHeight + 2, width - 8 - pageWidth, headingHeight));
    m_texts->setFrame(field(Field::Page), QRectF(width - 4 - 34, kTitleBarHeight + 2, 34, headingHeight));
    BaseView::setFrame(m_colours, QRectF(4, kColourTop, width - 6, kColourHeight));
    // The two captions are as wide as the wider of their texts needs.
    const int captionWidth = 6 + measures.captionsWidth;
    const int fieldX = 4 + captionWidth + 4;
    const int fieldWidth = std::max(0, width - fieldX - 4);
    // A conflict too long for its line breaks onto a second one, which the
    // description gives up while it keeps two lines of its own.
    const QString &conflict = m_texts->text(field(Field::Conflict));
    const bool conflictWraps =
        !conflict.isEmpty() && QFontMetrics(measures.text).horizontalAdvance(conflict) > fieldWidth
        && height - kBodyTop - (3 * kLineHeight + 4) >= 2 * kLineHeight;
    m_texts->setWordWrap(field(Field::Conflict), conflictWraps);
    const int conflictHeight = conflictWraps ? 2 * kLineHeight - 2 : kLineHeight - 2;
    const int footer = kLineHeight + conflictHeight + 6;
    const int bodyHeight = std::max(0, height - kBodyTop - footer);
    const bool picture = m_imgThumbNail && !m_imgThumbNail->isHidden();
    const int pictureWidth = picture ? kPictureSide + 4 : 0;
    if (m_imgThumbNail)
        BaseView::setFrame(m_imgThumbNail, QRectF(4, kBodyTop, kPictureSide, kPictureSide));
    m_texts->setFrame(field(Field::Description),
                       QRectF(4 + pictureWidth, kBodyTop, width - 8 - pictureWidth, bodyHeight));
    const int emotionTop = height - footer;
    m_texts->setFrame(field(Field::EmotionalChangeCaption),
                      QRectF(4, emotionTop, captionWidth, kLineHeight - 2));
    m_texts->setFrame(field(Field::EmotionalChange),
                      QRectF(fieldX, emotionTop, fieldWidth, kLineHeight - 2));
    m_texts->setFrame(field(Field::ConflictCaption),
                      QRectF(4, emotionTop + kLineHeight, captionWidth, kLineHeight - 2));
    m_texts->setFrame(field(Field::Conflict),
                       QRectF(fieldX, emotionTop + kLineHeight, fieldWidth, conflictHeight));
    return height;
}

void SceneCardViewController::themeChanged()
{
    ThemeAppliers::setThemeColorsForCustomViewOfType(view(), 9);
    const QColor titleBar = themeTitleBarColor(
        view()->backgroundColor().isValid() ? view()->backgroundColor().darker(115)
                                            : QColor(Qt::lightGray));
    // The three captions differ from their card only in their fill, so one
    // palette serves them all; the emotional change caption takes its type's
    // colour in the same step.
    QPalette bar = m_lblTitleBar->palette();
    bar.setColor(QPalette::Window, titleBar);
    m_lblTitleBar->setPalette(bar);
    m_texts->setFill(field(Field::ConflictCaption), bar);
    const std::optional<QColor> emotion = emotionalChangeTypeColor(titleBar);
    if (emotion && *emotion != titleBar) {
        QPalette palette = bar;
        palette.setColor(QPalette::Window, *emotion);
        m_texts->setFill(field(Field::EmotionalChangeCaption), palette);
    } else {
        m_texts->setFill(field(Field::EmotionalChangeCaption), bar);
    }
    view()->setBorderColor(m_texts->palette().color(QPalette::WindowText));
    view()->setBorderWidth(1);
    colourTitleBarButtons(m_lblTitleBar, {m_cmdEdit, m_cmdAdvice});
    markOpaqueOnCanvas();
    view()->update();
}

void SceneCardViewController::edit()
{
    if (boardEntity())
        emit editWanted(Target::BoardEntity, boardEntity()->uuid(), QString());
}

void SceneCardViewController::unbind()
{
    m_heldScene.release();
    m_sceneUUID.clear();
    m_thumbnail = QImage();
    m_adviceIdentifier.clear();
    if (m_cmdAdvice)
        m_cmdAdvice->hide();
    setShownBoardEntity(nullptr);
}

std::optional<unsigned> SceneCardViewController::customViewWantsToRegisterForDraggedTypes(CustomView *)
{
    return DragPayload::StringType | DragPayload::ObjectStringsOnly;
}

std::optional<int> SceneCardViewController::customViewRequestsIfDroppedStringIsValid(
    CustomView *, const QString &string, bool entered)
{
    const std::shared_ptr<SceneCard> scene = sceneCard();
    Story *project = context().project;
    // A read-only project's scene links nothing dropped on it.
    if (showingInListView() || !project || project->fileIsReadOnly() || !scene || !boardEntity())
        return 0;
    const int operation = BoardCanvasDrops::sceneCardOperation(
        *project, *scene, boardEntity()->boardEntityUUID(), string);
    // A drag the card takes makes it grow by 10 points on every side while it hovers.
    if (entered && operation != 0 && !m_frameBeforeDrag) {
        m_frameBeforeDrag = BaseView::frame(view());
        BaseView::setFrame(view(), m_frameBeforeDrag->adjusted(-10, -10, 10, 10));
    }
    return operation;
}

void SceneCardViewController::endDragGrowth()
{
    if (const std::optional<QRectF> frame = std::exchange(m_frameBeforeDrag, std::nullopt))
        BaseView::setFrame(view(), *frame);
}

void SceneCardViewController::customViewDraggingExited(CustomView *)
{
    endDragGrowth();
}

void SceneCardViewController::customViewReceivedDroppedString(CustomView *, const QString &string,
                                                              QPointF)
{
    const std::shared_ptr<SceneCard> scene = sceneCard();
    endDragGrowth();
    ProjectSession *session = context().session;
    if (showingInListView() || !session || session->project().fileIsReadOnly() || !scene
        || !boardEntity())
        return;
    const auto linked = BoardCanvasDrops::dropOnSceneCard(*session, *scene,
                                                          boardEntity()->boardEntityUUID(), string);
    if (!linked)
        return;
    emit linkMessage(localizedString(linked->titleKey),
                     QStringLiteral("%1 %2").arg(linked->name,
                                                 localizedString(QStringLiteral("SCENESOMETHINGADDED"))));
}

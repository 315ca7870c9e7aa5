#include "views/beats/TitleLoglineViewController.h"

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
#include "records/SearchResultObject.h"
#include "records/project/Logline.h"
#include "session/ProjectSession.h"
#include "views/common/SearchTextFields.h"

#include <QEvent>
#include <QPushButton>
#include <QTimer>

#include <algorithm>

namespace {

// The pane as designed, at zoom 1.
constexpr double kDesignedWidth = 800;
constexpr double kDesignedHeight = 80;
constexpr double kInset = 4;
constexpr double kLabelWidth = 60;
constexpr double kLabelHeight = 17;
constexpr double kFieldHeight = 22;
constexpr double kGenreWidth = 160;
constexpr double kLeastGenreWidth = 80;
constexpr double kLeastTitleWidth = 80;
constexpr double kMyLoglinesWidth = 96;
constexpr int kTitleTheme = 1;

constexpr Notice kThemeChanged = Notice::ThemeChanged;

CustomLabel *makeLabel(QWidget *parent, const QString &name, const QString &key)
{
    auto *label = new CustomLabel(parent);
    label->setObjectName(name);
    label->setText(localizedString(key));
    BaseView::setFrame(label, QRectF(18, 11, kLabelWidth, kLabelHeight));
    return label;
}

CustomTextField *makeField(QWidget *parent, const QString &name,
                           CustomTextFieldDelegate *delegate)
{
    auto *field = new CustomTextField(parent);
    field->setObjectName(name);
    field->setDelegate(delegate);
    BaseView::setFrame(field, QRectF(84, 11, 400, kFieldHeight));
    return field;
}

// The frame of a button kept in size, vertically centred on a label.
QRectF centredBeside(const QRectF &button, double x, const QRectF &label)
{
    return QRectF(x, label.y() + label.height() / 2 - button.height() / 2, button.width(),
                  button.height());
}

// Shows the stored text unless the field holds typing not stored yet: a
// field the writer only sits in follows an undo or a partner's edit.
void setText(CustomTextField *field, const QString &text)
{
    if (!field->isModified() && field->text() != text)
        field->setText(text);
}

// The writer's typing has been stored or refused: the field shows what the
// file holds from here on.
void showStored(CustomTextField *field, const QString &text)
{
    field->setModified(false);
    setText(field, text);
}

} // namespace

TitleLoglineViewController::TitleLoglineViewController(ProjectSession &session, Story &shown,
                                                       QWidget *container)
    : m_shown(shown), m_model(session, shown)
{
    m_view = new CustomView(container);
    m_view->setObjectName(QStringLiteral("TitleLoglineView"));
    m_view->setLayerCornerRadius(4);
    m_view->setFlipView(true);
    m_originalSize = QSizeF(kDesignedWidth, kDesignedHeight);
    BaseView::setFrame(m_view, QRectF(QPointF(0, 0), m_originalSize));

    m_lblTitle = makeLabel(m_view, QStringLiteral("lblTitle"), QStringLiteral("IBTITLE"));
    m_lblGenre = makeLabel(m_view, QStringLiteral("lblGenre"), QStringLiteral("IBGENRE"));
    m_lblLogline = makeLabel(m_view, QStringLiteral("lblLogline"), QStringLiteral("IBLOGLINELABEL"));
    m_txtTitle = makeField(m_view, QStringLiteral("txtTitle"), this);
    m_txtLogline = makeField(m_view, QStringLiteral("txtLogline"), this);
    m_txtLogline->setPlaceholderText(localizedString(QStringLiteral("IBLOGLINE")));
    m_txtTitle->installEventFilter(this);
    connect(m_txtTitle, &CustomTextField::editingFinished, this,
            &TitleLoglineViewController::titleEditingFinished);
    connect(m_txtLogline, &CustomTextField::editingFinished, this,
            &TitleLoglineViewController::loglineEditingFinished);

    // The buttons take no focus: a click leaves the field being edited to
    // the button's action, which ends the edit itself.
    m_cmdMyLoglines = new QPushButton(localizedString(QStringLiteral("IBMYLOGLINES")), m_view);
    m_cmdMyLoglines->setObjectName(QStringLiteral("cmdMyLoglines"));
    m_cmdMyLoglines->setFocusPolicy(Qt::NoFocus);
    BaseView::setFrame(m_cmdMyLoglines, QRectF(0, 40, kMyLoglinesWidth, kFieldHeight));
    connect(m_cmdMyLoglines, &QPushButton::clicked, this, &TitleLoglineViewController::myLoglines);
    const auto advice = [this](const QString &identifier) { emit adviceWanted(identifier); };
    m_cmdAdviceTitle = AdviceButton::make(m_view, QStringLiteral("cmdAdviceTitle"),
                                          QStringLiteral("IBADVICESTORYTITLE"), advice);
    m_cmdAdviceGenre = AdviceButton::make(m_view, QStringLiteral("cmdAdviceGenre"),
                                          QStringLiteral("IBADVICEGENRE"), advice);
    m_cmdAdviceLogline = AdviceButton::make(m_view, QStringLiteral("cmdAdviceLogline"),
                                            QStringLiteral("IBADVICELOGLINE"), advice);

    m_genreCombo = new ZYLComboBox(m_view);
    m_genreCombo->setObjectName(QStringLiteral("cmbGenre"));
    m_genreCombo->setDelegate(this);
    // As high as the title field, so that its text shows whole.
    BaseView::setFrame(m_genreCombo, QRectF(kDesignedWidth - 180, 11, 166, kFieldHeight));
    m_genreCombo->thisStory = &m_shown;
    m_genreCombo->numberOfItemsToShow = 10;
    m_genreCombo->setCanAddNewItems(false);
    m_genreCombo->configure();

    NotificationCenter::shared().addObserver(kThemeChanged, this,
                                             [this](const QString &, const QString &) {
                                                 themeChanged();
                                             });
    themeChanged();

    showStoredValues();
    connect(&m_model, &TitleLogline::storedValuesChanged, this,
            &TitleLoglineViewController::showStoredValues);
    connect(&m_model, &TitleLogline::loglineChanged, this,
            &TitleLoglineViewController::showCurrentLogline);
    // A read-only project's pane shows its values and takes no typing or choice.
    const bool writable = !session.project().fileIsReadOnly();
    for (QWidget *control : std::initializer_list<QWidget *>{m_txtTitle, m_txtLogline, m_genreCombo,
                                                             m_cmdMyLoglines})
        control->setEnabled(writable);

    layoutControls();
    m_resizer = std::make_unique<Resizer>(m_view);
    BaseView::setFrame(m_view, QRectF(kInset, kInset, container->width() - 2 * kInset,
                                      container->height() - 2 * kInset));
    BaseView::setAutoresizingMask(m_view, Geometry::WidthSizable | Geometry::HeightSizable);
    zoomPercentageChanged();
    // The masks alone would move the genre's controls over the title in a
    // narrow pane: each new size lays the controls out again.
    m_view->installEventFilter(this);
    m_view->show();
}

TitleLoglineViewController::~TitleLoglineViewController()
{
    cleanHouse();
    // The root view may be in one of its own calls: it goes once control is
    // back in the event loop, no longer calling in.
    if (m_view) {
        m_txtTitle->removeEventFilter(this);
        m_view->removeEventFilter(this);
        m_txtTitle->setDelegate(nullptr);
        m_txtLogline->setDelegate(nullptr);
        m_genreCombo->setDelegate(nullptr);
        m_view->hide();
        m_view->deleteLater();
    }
}

float TitleLoglineViewController::zoom() const
{
    const float z = float(m_shown.zoomPercentage());
    return z > 0 ? z : 1.0f;
}

void TitleLoglineViewController::showStoredValues()
{
    setText(m_txtTitle, m_model.title());
    m_genreCombo->setItems(m_model.genreTitles());
    m_genreCombo->setSelectedIndex(m_model.genreIndex());
    setText(m_txtLogline, m_model.logline());
}

void TitleLoglineViewController::showCurrentLogline()
{
    setText(m_txtLogline, m_model.logline());
}

// The controls' places for the pane's current size and the story's zoom.
// The labels' widths are the designed ones at the zoom, never read back from
// the frames: an earlier layout for a narrow pane (a new window's first, made
// before the window has its size) leaves the genre's label out, and a later
// one must bring it back at its full width.
void TitleLoglineViewController::layoutControls()
{
    const double z = zoom();
    const double width = BaseView::frame(m_view).width();
    const double height = BaseView::frame(m_view).height();
    const double labelWidth = kLabelWidth * z;
    const double labelHeight = BaseView::frame(m_lblTitle).height();
    BaseView::setFrame(m_lblTitle, QRectF(18, 11, labelWidth, labelHeight));
    const double top = 11;
    const QRectF field = BaseView::frame(m_txtTitle);
    const double fieldX = 18 + labelWidth + 6;
    // A narrow pane first narrows the genre box, then leaves out the genre's
    // label (its advice button stays), so that the title keeps some room.
    const double adviceWidth = BaseView::frame(m_cmdAdviceGenre).width();
    const double beforeGenre = adviceWidth + 2 + labelWidth + 5;
    const double spare = width - 20 - fieldX - kLeastTitleWidth * z - 6 - beforeGenre;
    const double genreWidth = std::clamp(spare, kLeastGenreWidth * z, kGenreWidth * z);
    const bool genreLabelShown = spare >= kLeastGenreWidth * z;
    m_lblGenre->setVisible(genreLabelShown);
    const double genreX = width - 20 - genreWidth;
    BaseView::setFrame(m_genreCombo, QRectF(genreX, top, genreWidth, field.height()));
    // A left-out label keeps its width; the title then runs up to the genre's
    // advice button.
    const double genreLabelX = genreX - 5 - (genreLabelShown ? labelWidth : -5);
    BaseView::setFrame(m_lblGenre, QRectF(genreLabelX, top, labelWidth, labelHeight));
    BaseView::setFrame(m_txtTitle,
                       QRectF(fieldX, top, std::max(0.0, genreLabelX - 6 - fieldX - adviceWidth),
                              field.height()));
    const double loglineTop = top + field.height() + 10;
    BaseView::setFrame(m_lblLogline, QRectF(18, loglineTop, labelWidth, labelHeight));
    BaseView::setFrame(m_txtLogline,
                       QRectF(fieldX + 2, loglineTop, BaseView::frame(m_txtTitle).width(),
                              std::max(0.0, height - loglineTop - 10)));
    const QRectF logline = BaseView::frame(m_txtLogline);
    const QRectF myLoglines = BaseView::frame(m_cmdMyLoglines);
    BaseView::setFrame(m_cmdMyLoglines, QRectF(logline.x() + logline.width() + 5, loglineTop - 2,
                                               myLoglines.width(), myLoglines.height()));

    using namespace Geometry;
    BaseView::setAutoresizingMask(m_lblTitle, MaxXMargin | MinYMargin);
    BaseView::setAutoresizingMask(m_lblLogline, MaxXMargin | MinYMargin);
    BaseView::setAutoresizingMask(m_lblGenre, MinXMargin | MinYMargin);
    BaseView::setAutoresizingMask(m_genreCombo, MinXMargin | MinYMargin);
    BaseView::setAutoresizingMask(m_txtTitle, WidthSizable | MinYMargin);
    BaseView::setAutoresizingMask(m_txtLogline, WidthSizable | HeightSizable);
    BaseView::setAutoresizingMask(m_cmdAdviceTitle, MaxXMargin | MinYMargin);
    BaseView::setAutoresizingMask(m_cmdAdviceLogline, MaxXMargin | MinYMargin);
    BaseView::setAutoresizingMask(m_cmdAdviceGenre, MinXMargin | MinYMargin);
    BaseView::setAutoresizingMask(m_cmdMyLoglines, MinXMargin | MinYMargin);

    // The advice buttons sit left of their labels, centred on them.
    const QRectF titleLabel = BaseView::frame(m_lblTitle);
    const QRectF titleAdvice = BaseView::frame(m_cmdAdviceTitle);
    BaseView::setFrame(m_cmdAdviceTitle,
                       centredBeside(titleAdvice, titleLabel.x() - titleAdvice.width() - 2,
                                     titleLabel));
    BaseView::setFrame(m_cmdAdviceLogline,
                       centredBeside(BaseView::frame(m_cmdAdviceLogline),
                                     BaseView::frame(m_cmdAdviceTitle).x(),
                                     BaseView::frame(m_lblLogline)));
    const QRectF genreAdvice = BaseView::frame(m_cmdAdviceGenre);
    BaseView::setFrame(m_cmdAdviceGenre,
                       centredBeside(genreAdvice, genreLabelX - genreAdvice.width() - 2,
                                     QRectF(genreLabelX, top, labelWidth, labelHeight)));
}

void TitleLoglineViewController::zoomPercentageChanged()
{
    if (!m_view || !m_resizer)
        return;
    const QRectF frame = BaseView::frame(m_view);
    m_zooming = true;
    m_resizer->zoomView(m_view, m_originalSize, zoom());
    // The masks stretch the zoomed controls over the pane's own size.
    BaseView::setFrame(m_view, frame);
    m_zooming = false;
    layoutControls();
    m_genreCombo->zoomPercentageChanged();
}

void TitleLoglineViewController::themeChanged()
{
    ThemeAppliers::setThemeColorsForCustomViewOfType(m_view, kTitleTheme);
    ThemeAppliers::setThemeColorsForCustomViewOfType(m_genreCombo->findChild<CustomView *>(),
                                                     kTitleTheme);
}

void TitleLoglineViewController::cleanHouse()
{
    NotificationCenter::shared().removeObserver(this);
    m_model.cleanHouse();
}

bool TitleLoglineViewController::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_view && event->type() == QEvent::Resize && !m_zooming)
        layoutControls();
    // An empty title may not end its edit: the field takes the focus back and
    // the window's commands that end every edit first learn of it.
    if (watched == m_txtTitle && event->type() == QEvent::FocusOut && m_txtTitle->text().isEmpty()) {
        emit editRefused();
        QTimer::singleShot(0, m_txtTitle, [field = QPointer<CustomTextField>(m_txtTitle)] {
            if (field && field->isVisible())
                field->setFocus();
        });
    }
    return QObject::eventFilter(watched, event);
}

// Leaving a field stores only what the writer typed in it; a field left
// untouched writes nothing, so it never stores a value it showed over a
// newer one.
void TitleLoglineViewController::titleEditingFinished()
{
    if (!m_txtTitle->isModified() || m_txtTitle->text().isEmpty())
        return;
    m_model.changeTitle(m_txtTitle->text());
    showStored(m_txtTitle, m_model.title());
}

void TitleLoglineViewController::loglineEditingFinished()
{
    if (!m_txtLogline->isModified())
        return;
    // Without a current logline nothing is stored and the field empties.
    m_model.changeLogline(m_txtLogline->text());
    showStored(m_txtLogline, m_model.logline());
}

// The pane's edits end first; while the title is empty it stays in
// editing and no menu is asked for.
void TitleLoglineViewController::myLoglines()
{
    if (m_txtTitle->text().isEmpty()) {
        emit editRefused();
        m_txtTitle->setFocus();
        return;
    }
    for (CustomTextField *field : {m_txtTitle, m_txtLogline}) {
        if (field->hasFocus())
            field->clearFocus();
    }
    const QRectF button = BaseView::frame(m_cmdMyLoglines);
    emit loglinesMenuWanted(
        m_view->mapToGlobal(QPointF(button.x(), button.y() + button.height() + 6)).toPoint());
}

void TitleLoglineViewController::zylComboBoxSelectedItemAtIndex(ZYLComboBox *, int index)
{
    m_model.chooseGenre(index);
    m_genreCombo->setSelectedIndex(m_model.genreIndex());
}

bool TitleLoglineViewController::selectText(const QString &text, const SearchResultObject &hit)
{
    const auto *logline = dynamic_cast<const Logline *>(hit.mainObject.get());
    if (hit.searchField != 1 || !logline || logline->currentLoglineFlag() != 1
        || logline->deletedFlag() != 0)
        return false;
    return SearchTextFields::select(m_txtLogline, text);
}

void TitleLoglineViewController::userClicked(CustomTextField *field)
{
    field->setFocus();
}

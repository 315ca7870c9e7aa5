/*
 * Builds the tour panel and walks through its steps. The constructor makes the controls, copies
 * the step table of TourSteps into parallel lists, adds a dot per step and shows step 1. From then
 * on the buttons and the key filter lead to configureForStep(), the one place that changes
 * m_currentStep and refreshes texts, frames, border and dots together. The panel neither moves
 * itself nor ends the tour: both are asked of the owner through the hooks.
 */
#include "document/guide/OnBoardingViewController.h"

#include "controls/BaseView.h"
#include "controls/Geometry.h"
#include "document/guide/TourPanelBorder.h"
#include "document/guide/TourSteps.h"
#include "platform/StringTable.h"
#include "platform/UserDefaults.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>

namespace {

// The panel's layout, with the origin at its bottom left.
constexpr double kPanelWidth = 640;
// Also the height that frameOf() turns frames over with, so it must stay the view's real height.
constexpr double kPanelHeight = 280;
// With y growing upwards, the mascot's top edge is at 180 + 80 = 260, 20 below the panel's top.
const QRectF kMascot(20, 180, 80, 80);
const QRectF kTitle(110, 205, 450, 30);
// The two buttons share a row: the previous one ends at 510, 10 before this one, which ends at
// 620, 20 short of the right edge.
const QRectF kNext(520, 18, 100, 28);
const QRectF kPrevious(410, 18, 100, 28);

// The dot is painted here, not loaded: the name only picks the colour, and any name but the green
// one gives grey.
QPixmap dotPicture(const QString &name)
{
    QPixmap picture(12, 12);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(name == QLatin1String("OnBoardProgressGreenDot") ? QColor(46, 160, 67)
                                                                      : QColor(170, 170, 170));
    // Half a pixel is left free on each side, so the smoothed edge is not cut off by the 12 by 12
    // picture.
    painter.drawEllipse(QRectF(0.5, 0.5, 11, 11));
    return picture;
}

// The frame of a control with the origin at the panel's bottom left.
QRectF frameOf(const QWidget *widget)
{
    // Undoes setFrameFromBottomLeft(): the mascot, 80 high at y 20 from the top, reads as 280 - 20
    // - 80 = 180 again.
    return Geometry::flippedRect(BaseView::frame(widget), kPanelHeight);
}

} // namespace

OnBoardingViewController::OnBoardingViewController(QWidget *overlay, int onBoardingType,
                                                   UserDefaults &defaults, Hooks hooks)
    : QObject(overlay), m_onBoardingType(onBoardingType), m_defaults(defaults),
      m_hooks(std::move(hooks))
{
    // The view and this controller are both children of the overlay, so both go when it is
    // deleted.
    m_view = new BaseView(overlay);
    m_view->setObjectName(QStringLiteral("OnBoardingViewController"));
    m_view->setAttribute(Qt::WA_TranslucentBackground);
    BaseView::setFrame(m_view, QRectF(0, 0, kPanelWidth, kPanelHeight));

    // Made before the other children, because later siblings are stacked above earlier ones and
    // the border has to lie behind them.
    m_imgBackground = new TourPanelBorder(m_view);
    BaseView::setFrame(m_imgBackground, QRectF(0, 0, kPanelWidth, kPanelHeight));

    m_imgQuill = new QLabel(m_view);
    m_imgQuill->setObjectName(QStringLiteral("imgQuill"));
    m_imgQuill->setPixmap(QPixmap(QStringLiteral(":/images/Icon-128.png"))
                              .scaled(int(kMascot.width()), int(kMascot.height()),
                                      Qt::KeepAspectRatio, Qt::SmoothTransformation));
    BaseView::setFrameFromBottomLeft(m_imgQuill, kMascot);

    m_lblTitle = new QLabel(m_view);
    m_lblTitle->setObjectName(QStringLiteral("lblTitle"));
    QFont titleFont = m_lblTitle->font();
    titleFont.setBold(true);
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.4);
    m_lblTitle->setFont(titleFont);
    BaseView::setFrameFromBottomLeft(m_lblTitle, kTitle);

    m_lblText = new QLabel(m_view);
    m_lblText->setObjectName(QStringLiteral("lblText"));
    m_lblText->setWordWrap(true);
    m_lblText->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    const auto button = [this](const char *name, const QString &caption, const QRectF &frame) {
        auto *b = new QPushButton(caption, m_view);
        b->setObjectName(QLatin1String(name));
        BaseView::setFrameFromBottomLeft(b, frame);
        return b;
    };
    m_cmdNextStep = button("cmdNextStep", localizedString(QStringLiteral("NEXTSTEP")), kNext);
    m_cmdPreviousStep = button("cmdPreviousStep", localizedString(QStringLiteral("OBPREVIOUSSTEP")),
                               kPrevious);
    // The empty frame is a placeholder; configureForStep() gives the button its place for each
    // step.
    m_cmdGotIt = button("cmdGotIt", localizedString(QStringLiteral("OBGOTIT")), QRectF());
    m_cmdGotIt->setFlat(true);
    connect(m_cmdNextStep, &QPushButton::clicked, this, [this] { next(); });
    connect(m_cmdPreviousStep, &QPushButton::clicked, this, [this] { previous(); });
    connect(m_cmdGotIt, &QPushButton::clicked, this, [this] { gotIt(); });
    m_cmdNextStep->setDefault(true);
    // A key press goes to the widget with the focus first, so the buttons are watched as well as
    // the view; otherwise a focused button would act on the key before the panel saw it.
    for (QWidget *watched : std::initializer_list<QWidget *>{m_view, m_cmdNextStep,
                                                              m_cmdPreviousStep, m_cmdGotIt})
        watched->installEventFilter(this);

    // Set before makeDots() and configureForStep(), which both take their range from it. The lists
    // below are filled in the table's order, so entry n - 1 of each belongs to step n.
    m_totalSteps = TourSteps::kTotalSteps;
    for (const TourSteps::Step &step : TourSteps::steps())
        m_stepTitles << localizedString(QLatin1String(step.titleKey));
    for (const TourSteps::Step &step : TourSteps::steps())
        m_stepText << localizedString(QLatin1String(step.textKey));
    for (const TourSteps::Step &step : TourSteps::steps())
        m_highlighSections.push_back(step.section);
    for (const TourSteps::Step &step : TourSteps::steps())
        m_pointerPositions.push_back(step.pointer);

    // Step 1's frames until a step is shown.
    BaseView::setFrameFromBottomLeft(m_lblText,
                                     TourSteps::stepFrames(1, {}, kNext, kMascot).text);
    // The dots are laid out from the next button's frame and are looked up by configureForStep(),
    // so they are made between the two.
    makeDots();
    // This already calls the highlight hook, before the code that is creating the panel holds a
    // pointer to it.
    configureForStep(1);
}

void OnBoardingViewController::makeDots()
{
    for (int i = 1; i <= m_totalSteps; ++i) {
        auto *dot = new QLabel(m_view);
        dot->setObjectName(QStringLiteral("dot%1").arg(i));
        // The tag is what dot() finds the label by.
        BaseView::setViewTag(dot, i);
        BaseView::setFrameFromBottomLeft(
            dot, TourSteps::dotFrame(i, m_totalSteps, kPanelWidth, frameOf(m_cmdNextStep)));
    }
}

QLabel *OnBoardingViewController::dot(int step) const
{
    for (QLabel *label : m_view->findChildren<QLabel *>(Qt::FindDirectChildrenOnly)) {
        // The mascot, title and text are direct child labels too. The range check makes a step
        // outside 1 to m_totalSteps find nothing, whatever tag those labels carry.
        if (BaseView::viewTag(label) == step && step >= 1 && step <= m_totalSteps)
            return label;
    }
    return nullptr;
}

bool OnBoardingViewController::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        // Return means the next step whichever of the panel's buttons has the focus, the previous
        // one included.
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && m_cmdNextStep->isVisible()
            && m_cmdNextStep->isEnabled()) {
            // On the last step this click runs the hook that ends the tour, so no member is used
            // after it.
            m_cmdNextStep->click();
            return true;
        }
        // The window beneath takes no input while the tour is up: Tab and Backtab move
        // among the panel's own buttons.
        if (key == Qt::Key_Tab || key == Qt::Key_Backtab) {
            // Shift with Tab can arrive as a key of its own or as Tab with the modifier; both go
            // backwards.
            const bool back = key == Qt::Key_Backtab
                              || static_cast<QKeyEvent *>(event)->modifiers().testFlag(Qt::ShiftModifier);
            moveFocus(back ? -1 : 1);
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

// Moves by step, 1 or -1, through the buttons that can be used now, wrapping round at either end.
void OnBoardingViewController::moveFocus(int step)
{
    QList<QPushButton *> buttons;
    for (QPushButton *button : {m_cmdPreviousStep, m_cmdNextStep, m_cmdGotIt}) {
        // Visibility is asked relative to the view, so the choice does not depend on the overlay
        // being on screen.
        if (button->isVisibleTo(m_view) && button->isEnabled())
            buttons << button;
    }
    if (buttons.isEmpty())
        return;
    const qsizetype at = buttons.indexOf(qobject_cast<QPushButton *>(m_view->focusWidget()));
    const qsizetype count = buttons.size();
    // Adding count before the second remainder keeps the index from going negative: from 0 back by
    // one among three, -1 % 3 is -1, plus 3 is 2, the last button. With none of them focused, the
    // first is taken.
    const qsizetype next = at < 0 ? 0 : ((at + step) % count + count) % count;
    buttons[next]->setFocus(step < 0 ? Qt::BacktabFocusReason : Qt::TabFocusReason);
}

void OnBoardingViewController::configureForStep(int step)
{
    // previous() relies on this: at step 1 it asks for step 0, and nothing changes.
    if (step < 1 || step > m_totalSteps)
        return;
    // The frames are worked out from where the controls stand now, the text's being the one left
    // by the step before; that is why the constructor places the text before step 1 is shown.
    const TourSteps::StepFrames frames = TourSteps::stepFrames(
        step, frameOf(m_lblText), frameOf(m_cmdNextStep), frameOf(m_imgQuill));
    m_imgQuill->setVisible(frames.mascotAndTitleShown);
    m_lblTitle->setVisible(frames.mascotAndTitleShown);
    BaseView::setFrameFromBottomLeft(m_lblText, frames.text);
    BaseView::setFrameFromBottomLeft(m_cmdGotIt, frames.gotIt);

    m_lblTitle->setText(m_stepTitles.value(step - 1));
    m_lblText->setText(m_stepText.value(step - 1));
    // Stored before the hook runs, so that code reached through it already reads the new step.
    m_currentStep = step;
    m_cmdPreviousStep->setVisible(TourSteps::previousShown(m_currentStep));
    m_cmdNextStep->setText(localizedString(TourSteps::nextCaptionKey(m_currentStep, m_totalSteps)));
    // Either hook may be left empty, and calling an empty std::function throws.
    if (m_hooks.highlightSection)
        m_hooks.highlightSection(m_highlighSections[size_t(step - 1)]);
    // A pointer position without a picture leaves the border as the previous step had it.
    if (const std::optional<QString> picture =
            TourSteps::backgroundImage(m_pointerPositions[size_t(step - 1)]))
        m_imgBackground->setImageName(*picture);
    // Each dot is set anew, so going back is handled like going forward.
    for (int i = 1; i <= m_totalSteps; ++i) {
        if (QLabel *label = dot(i)) {
            const QString name = TourSteps::dotImage(i, m_currentStep);
            label->setProperty("imageName", name);
            label->setPixmap(dotPicture(name));
        }
    }
}

void OnBoardingViewController::next()
{
    // The last step's button ends the tour instead of advancing, and leaves the stored setting
    // alone.
    if (m_currentStep >= m_totalSteps) {
        if (m_hooks.onBoardingIsDone)
            m_hooks.onBoardingIsDone();
        return;
    }
    configureForStep(m_currentStep + 1);
}

void OnBoardingViewController::previous()
{
    configureForStep(m_currentStep - 1);
}

void OnBoardingViewController::gotIt()
{
    // Written before the hook, as the hook ends the tour and the panel goes with it.
    m_defaults.setObject(QStringLiteral("N"), UserDefaults::ShowOnBoardStory);
    if (m_hooks.onBoardingIsDone)
        m_hooks.onBoardingIsDone();
}

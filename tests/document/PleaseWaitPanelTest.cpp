#include "DocumentFixture.h"

#include "controls/BaseView.h"
#include "document/Document.h"
#include "document/DocumentController.h"
#include "document/MainWindowController.h"
#include "document/ViewController.h"
#include "controls/ProgressViewController.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QLabel>
#include <QPointer>
#include <QMoveEvent>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

// The start page's button of that name, clicked as the writer clicks it.
void clickStartPageButton(Document *document, const char *name)
{
    auto *button = document->mainWindowController()->findChild<QAbstractButton *>(QLatin1String(name));
    ASSERT_NE(button, nullptr) << name;
    QTest::mouseClick(button, Qt::LeftButton);
}

// The frames of the panel's parts at one instant.
struct PanelFrames {
    QRectF panel;
    QRectF bar;
    QRectF quill;
    bool startPageShown = false;
    QSizeF window;
    double contentWidth = 0;
};

// Notes the frames of the panel's parts as built and then each time watched
// moves to another place along the axis asked for (a move is told at once, as
// the panel is on show). A widget moved by its frame is told the move before
// its fractional frame is kept: the mover's frame reads to the rounded point.
class FrameLog final : public QObject
{
public:
    FrameLog(Document *document, QWidget *watched, Qt::Orientation along)
        : m_document(document), m_watched(watched), m_along(along)
    {
        m_panel = document->pleaseWait().view();
        note();
        watched->installEventFilter(this);
    }
    std::vector<PanelFrames> frames;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Move) {
            const QPoint to = static_cast<QMoveEvent *>(event)->pos();
            const QPoint from = static_cast<QMoveEvent *>(event)->oldPos();
            if (m_along == Qt::Vertical ? to.y() != from.y() : to.x() != from.x())
                note();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void note()
    {
        if (m_panel)
            frames.push_back({BaseView::frame(m_panel), BaseView::frame(m_panel->lblProgressBar()),
                              BaseView::frame(m_panel->picQuill()), m_document->startPage() != nullptr,
                              m_document->mainWindowController()->size(),
                              double(m_document->documentViewController()->width())});
    }

    Document *m_document;
    QWidget *m_watched;
    Qt::Orientation m_along;
    QPointer<PleaseWaitViewController> m_panel;
};

} // namespace

// Opening a project from the start page: the panel, as large as the window,
// comes down from just above the content 10 points a step while the start
// page stays behind it; only once it is in place is the project laid out. Its
// bar spans the panel and the mascot stands on the bar at its middle.
TEST(PleaseWaitPanel, SlidesDownOverTheWindowBeforeTheProjectIsLaidOut)
{
    DocumentFixture fixture;
    Document *document = fixture.controller().documents().front();
    ASSERT_NE(document->startPage(), nullptr);
    const QString file = fixture.projectFile({1, 1}, QStringLiteral("Slide"));
    fixture.dialogs().answers << file;
    clickStartPageButton(document, "cmdOpenProject");
    ASSERT_NE(document->pleaseWait().view(), nullptr);
    const FrameLog log(document, document->pleaseWait().view(), Qt::Vertical);
    ASSERT_TRUE(fixture.settle());
    const std::vector<PanelFrames> &seen = log.frames;

    // Out of sight at first, just above the content, as large as the window.
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.front().panel, QRectF(QPointF(0, -seen.front().window.height()), seen.front().window));
    std::size_t steps = 0;
    for (std::size_t i = 0; i < seen.size() && seen[i].startPageShown; ++i) {
        const PanelFrames &at = seen[i];
        SCOPED_TRACE(i);
        EXPECT_EQ(at.panel.size(), at.window);
        EXPECT_EQ(at.panel.x(), 0);
        if (at.panel.y() < 0 && i > 0) {
            // One 10-point step down from the place before.
            EXPECT_EQ(at.panel.y() - seen[i - 1].panel.y(), 10);
            ++steps;
        }
        // The bar spans the panel; the mascot stands on it at its middle.
        EXPECT_EQ(at.bar.x(), 0);
        EXPECT_EQ(at.bar.width(), at.panel.width());
        EXPECT_EQ(at.quill.x(), at.panel.width() / 2 - (at.quill.width() - 25));
        EXPECT_EQ(at.quill.bottom(), at.bar.y());
    }
    EXPECT_GE(steps, 5u) << "the panel did not slide";
    // In place at 0, 0 before the project was laid out behind it.
    const auto settled = std::find_if(seen.begin(), seen.end(), [](const PanelFrames &at) {
        return at.panel.topLeft() == QPointF(0, 0);
    });
    ASSERT_NE(settled, seen.end());
    EXPECT_TRUE(settled->startPageShown);
    // Laid out, the panel gone.
    EXPECT_EQ(document->startPage(), nullptr);
    EXPECT_EQ(document->pleaseWait().view(), nullptr);
    EXPECT_EQ(document->thisFileName(), QFileInfo(file).canonicalFilePath());
}

// A new project started from the start page: its bar grows in nineteen steps
// across the window's content, and the mascot rides on the bar's end, its
// right edge 25 points past it, standing on the bar.
TEST(PleaseWaitPanel, TheMascotTravelsAlongANewProjectsBar)
{
    DocumentFixture fixture;
    Document *document = fixture.controller().documents().front();
    ASSERT_NE(document->startPage(), nullptr);
    fixture.dialogs().answers << fixture.path(QStringLiteral("Travel"));
    clickStartPageButton(document, "cmdStartMovie");
    PleaseWaitViewController *panel = document->pleaseWait().view();
    ASSERT_NE(panel, nullptr);
    const FrameLog log(document, panel->picQuill(), Qt::Horizontal);
    ASSERT_TRUE(fixture.settle());
    ASSERT_TRUE(document->hasProject()) << qPrintable(fixture.messages.join(QLatin1Char('\n')));

    // The first note is the panel as built; each further one is a step.
    ASSERT_EQ(log.frames.size(), 1u + 19u);
    for (int step = 1; step <= 19; ++step) {
        const PanelFrames &at = log.frames[step];
        SCOPED_TRACE(step);
        EXPECT_NEAR(at.bar.width(), at.contentWidth * step / 19, 1e-3);
        EXPECT_NEAR(at.quill.x(), at.bar.width() - at.quill.width() + 25, 0.5);
        EXPECT_EQ(at.quill.bottom(), at.bar.y());
    }
}

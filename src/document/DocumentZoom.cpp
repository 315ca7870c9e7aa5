#include "document/DocumentZoom.h"

#include "app/AppDelegate.h"
#include "app/MenuRegistry.h"
#include "controls/CustomView.h"
#include "records/board/Board.h"
#include "document/DiscardWidget.h"
#include "master/MasterData.h"
#include "platform/StringTable.h"
#include "viewmodels/common/ZoomSelection.h"
#include "viewmodels/common/ZoomSetting.h"
#include "views/common/ZoomSelectorViewController.h"

#include <QAction>
#include <QFileInfo>
#include <QVBoxLayout>

DocumentZoom::DocumentZoom(Hooks hooks) : m_hooks(std::move(hooks)) {}

void DocumentZoom::selectZoomPercentage()
{
    if (Story *story = m_hooks.story())
        showZoomSheet(ZoomSelection::forStory(*story));
}

void DocumentZoom::selectDefaultZoomPercentage()
{
    if (MasterData *master = AppDelegate::shared()->masterData())
        showZoomSheet(ZoomSelection::forMasterDefault(*master));
}

void DocumentZoom::selectBoardZoom(Story &story, Board &board)
{
    showZoomSheet(ZoomSelection::forBoard(story, board));
}

void DocumentZoom::showZoomSheet(const ZoomSelection &selection)
{
    if (m_zoomSheet)
        return;
    m_zoomSheet = new QDialog(m_hooks.window());
    m_zoomSheet->setObjectName(QStringLiteral("zoomSheet"));
    m_zoomSheet->setWindowModality(Qt::WindowModal);
    m_zoomSelector = new ZoomSelectorViewController(selection, m_zoomSheet);
    auto *layout = new QVBoxLayout(m_zoomSheet);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_zoomSelector->view());
    connect(m_zoomSelector, &ZoomSelectorViewController::wantsToCancel, this,
            &DocumentZoom::dismissZoomSheet);
    connect(m_zoomSelector, &ZoomSelectorViewController::storyZoomPercentageChanged, this, [this] {
        dismissZoomSheet();
        m_hooks.storyZoomChanged();
    });
    connect(m_zoomSelector, &ZoomSelectorViewController::masterZoomPercentageChangedTo, this,
            &DocumentZoom::masterZoomPercentageChangedTo);
    connect(m_zoomSelector, &ZoomSelectorViewController::zoomPercentageChangedForBoard, this,
            [this] {
                dismissZoomSheet();
                m_hooks.boardZoomChanged();
            });
    // A zoom the file refused is told as any refused change is; the window
    // shows the zoom the file holds, laid out again only when that is not the
    // one it showed.
    const bool board = selection.target() == ZoomSelection::Target::Board;
    connect(m_zoomSelector, &ZoomSelectorViewController::zoomNotStored, this,
            [this, board](bool zoomChanged) {
                dismissZoomSheet();
                m_hooks.projectRefused();
                if (zoomChanged)
                    board ? m_hooks.boardZoomChanged() : m_hooks.storyZoomChanged();
            });
    m_zoomSheet->open();
}

void DocumentZoom::dismissZoomSheet()
{
    // The selector may be answering from one of its own calls: the sheet, and
    // the selector in it, go once control is back in the event loop.
    discardWidget(m_zoomSheet);
    m_zoomSelector = nullptr;
}

void DocumentZoom::masterZoomPercentageChangedTo(float fraction)
{
    AppDelegate &app = *AppDelegate::shared();
    MasterData *master = app.masterData();
    dismissZoomSheet();
    if (!master)
        return;
    // The menu item keeps telling the stored default when the master file refused the new one.
    if (!ZoomSetting::storeDefaultZoom(*master, fraction)) {
        m_hooks.tell(localizedString(QStringLiteral("CHANGE_NOT_SAVED_TITLE")),
                     QStringLiteral("%1\n\n%2").arg(QFileInfo(master->path()).fileName(),
                                                    master->database().failureText()));
        return;
    }
    if (QAction *item = app.menus().action(MenuItem::mnuQMKGPSDefaultZoomPercentage))
        item->setText(defaultZoomMenuTitle(fraction));
}

QString DocumentZoom::defaultZoomMenuTitle(float fraction)
{
    return QStringLiteral("%1 - (%2%)")
        .arg(localizedString(QStringLiteral("DEFAULTZOOMPERCENTAGE")))
        .arg(ZoomSetting::percentOfFraction(fraction));
}

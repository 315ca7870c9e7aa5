#include "viewmodels/common/ZoomSelection.h"

#include "core/ChangeContext.h"
#include "core/Story.h"
#include "records/board/Board.h"
#include "viewmodels/common/ZoomSetting.h"

ZoomSelection ZoomSelection::forStory(Story &story)
{
    return ZoomSelection(Target::Story, &story, nullptr, nullptr);
}

ZoomSelection ZoomSelection::forBoard(Story &story, Board &board)
{
    return ZoomSelection(Target::Board, &story, &board, nullptr);
}

ZoomSelection ZoomSelection::forMasterDefault(MasterData &masterData)
{
    return ZoomSelection(Target::MasterDefault, nullptr, nullptr, &masterData);
}

double ZoomSelection::currentZoom() const
{
    switch (m_target) {
    case Target::Board:
        return m_board->zoomPercentage();
    case Target::Story:
        return m_story->zoomPercentage();
    case Target::MasterDefault:
        return ZoomSetting::defaultZoom(*m_masterData);
    }
    return 1.0;
}

QString ZoomSelection::titleKey() const
{
    return m_target == Target::MasterDefault ? QStringLiteral("DEFAULTZOOMPERCENTAGE")
                                             : QStringLiteral("ZOOMPERCENTAGE");
}

bool ZoomSelection::store(float fraction) const
{
    ChangeContext noUndo = ChangeContext::none();
    switch (m_target) {
    case Target::Board:
        m_board->setZoomPercentage(fraction);
        return m_board->save(noUndo);
    case Target::Story:
        m_story->setZoomPercentage(fraction);
        return m_story->save(noUndo);
    case Target::MasterDefault:
        return false;
    }
    return false;
}

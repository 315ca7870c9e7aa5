/*
 * Sends the reading and storing of a zoom to the record that the factory used has chosen. Each
 * factory sets the pointers its target needs and leaves the rest null, and the switches on
 * m_target rely on that instead of testing for null. The pointers are not owned, so the story,
 * board or master data must outlive the selection.
 */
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
    // Reached only if m_target holds none of the three listed values.
    return 1.0;
}

QString ZoomSelection::titleKey() const
{
    return m_target == Target::MasterDefault ? QStringLiteral("DEFAULTZOOMPERCENTAGE")
                                             : QStringLiteral("ZOOMPERCENTAGE");
}

namespace {

// A zoom the file refused leaves the record as the file holds it, so that
// the window goes on showing the stored zoom and no later save writes the
// refused one.
bool saveOrReread(BaseDatabaseObject &record)
{
    ChangeContext noUndo = ChangeContext::none();
    if (record.save(noUndo))
        return true;
    // Rereading needs the owner, so a record without one is not read again; the result is false
    // either way.
    if (RecordOwner *owner = record.owner())
        record.loadForUUID(*owner, record.uuid());
    return false;
}

} // namespace

bool ZoomSelection::store(float fraction) const
{
    switch (m_target) {
    case Target::Board:
        // Set before saving, since the save takes only the record and an undo context, not the
        // zoom.
        m_board->setZoomPercentage(fraction);
        return saveOrReread(*m_board);
    case Target::Story:
        m_story->setZoomPercentage(fraction);
        return saveOrReread(*m_story);
    case Target::MasterDefault:
        return false;
    }
    return false;
}

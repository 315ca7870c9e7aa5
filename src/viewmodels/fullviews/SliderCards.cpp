/*
 * Chooses what a slider card shows: a picture and the number of its colour theme. pictured turns
 * the slider's UUIDs into the objects whose images are wanted, and pictures reads those objects'
 * bytes from a PictureFollower, then decodes, scales and keys them, falling back to kindPicture.
 * Both results keep one entry per input, in order, so a card's index stays valid throughout.
 * themeType answers for a kind as a whole, while beatThemeTypes works beat by beat from page
 * ranges.
 */
#include "viewmodels/fullviews/SliderCards.h"

#include "core/RecordAccessor.h"
#include "core/Story.h"
#include "records/beatsheets/Beat.h"
#include "records/beatsheets/BeatSheet.h"
#include "records/board/BoardEntity.h"
#include "viewmodels/editors/AttachmentFiles.h"

#include <QHash>
#include <QSet>

#include <map>

namespace SliderCards {
namespace {

// A card is 80 points high at most zooms: pictures are kept at twice that.
constexpr int kPictureSide = 160;

bool isScene(FullViewKind kind)
{
    return kind == FullViewKind::SceneCard || kind == FullViewKind::Sequence;
}

// Only shrinks: a 400 by 200 picture becomes 160 by 80, while one of 100 by 50 is returned as it
// is. A null image passes through, for the caller to replace.
QImage scaledForCard(const QImage &image)
{
    if (image.isNull() || (image.width() <= kPictureSide && image.height() <= kPictureSide))
        return image;
    return image.scaled(kPictureSide, kPictureSide, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

// The scene card a placement shows; "" for a key that names none.
QString sceneOf(Story &project, const QString &boardEntityUUID)
{
    const std::shared_ptr<BoardEntity> entity = records<BoardEntity>(project).getForUUID(boardEntityUUID);
    return entity ? entity->entityUUID() : QString();
}

} // namespace

qint64 pictureEntityType(FullViewKind kind)
{
    switch (kind) {
    case FullViewKind::Character: return 1;
    case FullViewKind::SceneLocation: return 2;
    case FullViewKind::Thing: return 3;
    case FullViewKind::Relationship: return 4;
    case FullViewKind::SceneCard:
    case FullViewKind::Sequence: return 7;
    case FullViewKind::Beat:
    case FullViewKind::Setup:
    case FullViewKind::Payoff: break;
    }
    return 0;
}

QImage kindPicture(FullViewKind kind)
{
    // Stays in use for the two scene kinds, which the switch gives no icon of their own.
    const char *name = "IconBoard29x29";
    switch (kind) {
    case FullViewKind::Beat: name = "IconBeats29x29"; break;
    case FullViewKind::Character: name = "IconCharacter29x29"; break;
    case FullViewKind::SceneLocation: name = "IconLocation29x29"; break;
    case FullViewKind::Thing: name = "IconThing29x29"; break;
    case FullViewKind::Relationship: name = "IconRelationship29x29"; break;
    case FullViewKind::Setup: name = "IconSetup29x29"; break;
    case FullViewKind::Payoff: name = "IconPayoff29x29"; break;
    case FullViewKind::SceneCard:
    case FullViewKind::Sequence: break;
    }
    // An icon is loaded on first use and kept for the life of the program. The table has no lock,
    // so calls belong on one thread.
    static QHash<int, QImage> loaded;
    auto found = loaded.constFind(int(kind));
    if (found == loaded.constEnd())
        found = loaded.insert(int(kind), QImage(QStringLiteral(":/images/tabs/%1.png")
                                                    .arg(QLatin1String(name))));
    return *found;
}

QImage cardPicture(FullViewKind kind, const std::optional<QByteArray> &bytes)
{
    const QImage image = bytes ? scaledForCard(AttachmentFiles::decodedPicture(*bytes)) : QImage();
    return image.isNull() ? kindPicture(kind) : image;
}

std::vector<PictureFollower::Object> pictured(Story &project, FullViewKind kind,
                                              const QStringList &uuids)
{
    const qint64 entityType = pictureEntityType(kind);
    std::vector<PictureFollower::Object> objects;
    objects.reserve(std::size_t(uuids.size()));
    for (const QString &uuid : uuids) {
        // A kind without primary images still gets an entry, so that the indexes of the result and
        // of uuids keep matching.
        const QString entity = entityType == 0 ? QString()
                               : isScene(kind) ? sceneOf(project, uuid)
                                               : uuid;
        objects.push_back({entityType, entity});
    }
    return objects;
}

std::vector<Picture> pictures(const PictureFollower &follower, FullViewKind kind,
                              const std::vector<PictureFollower::Object> &objects)
{
    std::vector<Picture> shown;
    shown.reserve(objects.size());
    for (const PictureFollower::Object &object : objects) {
        const std::optional<QByteArray> &bytes = follower.picture(object.uuid);
        const QImage image = bytes ? scaledForCard(AttachmentFiles::decodedPicture(*bytes)) : QImage();
        if (image.isNull()) {
            shown.push_back({QString(), kindPicture(kind)});
            continue;
        }
        // The size is that of the scaled picture: an attachment scaled to 160 by 80 gets its UUID
        // followed by "160x80".
        shown.push_back({QStringLiteral("%1 %2x%3")
                             .arg(follower.attachmentUUID(object.uuid))
                             .arg(image.width())
                             .arg(image.height()),
                         image});
    }
    return shown;
}

int themeType(FullViewKind kind)
{
    // A numbering apart from that of pictureEntityType: a location is 4 here and 2 there.
    switch (kind) {
    case FullViewKind::SceneLocation: return 4;
    case FullViewKind::Thing: return 5;
    case FullViewKind::Setup: return 7;
    case FullViewKind::Payoff: return 8;
    case FullViewKind::SceneCard:
    case FullViewKind::Sequence: return 9;
    case FullViewKind::Beat:
    case FullViewKind::Character:
    case FullViewKind::Relationship: break;
    }
    return 0;
}

std::vector<int> beatThemeTypes(Story &project, const QStringList &uuids)
{
    // 11 remains the answer for a beat that is not found or whose sheet cannot be read or
    // configured, as the loop then skips it.
    std::vector<int> types(std::size_t(uuids.size()), 11);
    // The beats of one slider share a beat sheet, configured once for its pages.
    std::map<QString, Retained<BeatSheet>> sheets;
    for (qsizetype i = 0; i < uuids.size(); ++i) {
        const std::shared_ptr<Beat> beat = records<Beat>(project).getForUUID(uuids[i]);
        if (!beat)
            continue;
        // The entry is made before the sheet is read, so a sheet that fails stays in the map as
        // null and is not tried again for its other beats.
        auto [sheet, added] = sheets.try_emplace(beat->beatSheetUUID());
        if (added) {
            sheet->second = records<BeatSheet>(project).retainForUUID(beat->beatSheetUUID());
            if (sheet->second && !sheet->second->configureBeatSheet()) {
                // A sheet whose configuration failed is cleaned up at once and dropped, so the
                // loop at the end does not clean it a second time.
                sheet->second->cleanHouse();
                sheet->second.reset();
            }
        }
        if (!sheet->second)
            continue;
        const BeatSheet::PageRange pages =
            sheet->second->adjustedPagesForUUID(beat->beatSheetSectionUUID());
        // A section on pages 12 to 12 gives 10, one on pages 12 to 14 gives 11.
        types[std::size_t(i)] = pages.start == pages.end ? 10 : 11;
    }
    // Has to wait for the last beat, since the configured sheets are asked for page ranges until
    // then.
    for (auto &[uuid, sheet] : sheets) {
        if (sheet)
            sheet->cleanHouse();
    }
    return types;
}

} // namespace SliderCards

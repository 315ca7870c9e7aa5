#include "ListReports.h"

#include "core/Story.h"
#include "platform/StringTable.h"
#include "records/annotations/Attachment.h"
#include "master/MasterOrdering.h"
#include "records/picklists/AttachmentType.h"
#include "records/picklists/NoteType.h"
#include "records/project/Logline.h"
#include "records/scenes/Note.h"
#include "reports/ReportColors.h"
#include "reports/ReportImages.h"
#include "records/setups/Payoff.h"
#include "records/setups/Setup.h"
#include "reports/ReportContext.h"
#include "reports/ReportFonts.h"
#include "reports/ReportOrdering.h"
#include "reports/TextBlock.h"

namespace ListReports {
namespace {

// The room kept between a boxed entry's texts and the box's right border.
constexpr float kBoxTextInset = 4.0f;
// The thumbnail beside an attachment's title.
constexpr float kThumbnailSize = 32.0f;

// The common layout of the two: per item its title in bold, then its
// partner's title (or the no-partner text) with a rule.
template <class Item, class PartnerOf>
void titleAndPartnerList(ReportContext &run, const char *titleKey,
                         const std::vector<std::shared_ptr<Item>> &items, PartnerOf partnerOf)
{
    ReportInfo info;
    info.reportTitle = localizedString(QString::fromLatin1(titleKey));
    info.minLineSpace = 2;
    float y = run.startListReport(info);
    for (const auto &item : items) {
        y = float(placeTextBlock(run.document, run.measurer, info, item->title(),
                                 ReportFonts::system(10, true), y, false)
                      .bottom());
        y = float(placeTextBlock(run.document, run.measurer, info, partnerOf(*item),
                                 ReportFonts::system(10), y, true)
                      .bottom());
    }
    run.finish(y);
}

// The notes or attachments of the story by type: the types in sort order,
// the entries of each in the order before (a strict weak order), each its title and text in
// the type's text colour on a box of its fill colour, at least 40 points tall.
// Entries whose type is missing come last, black on white.
// A thumbnail (thumbnailHeight > 0) stands beside its title's top: the title starts where
// the whole thumbnail fits, on the next page when it does not fit below y.
template <class Record, class Type, class TypeOf, class TextOf, class Thumbnail, class Before>
bool entriesByType(ReportContext &run, const char *titleKey, qint64 indent,
                   const RecordList<Record> &entries, TypeOf typeOf, TextOf textOf,
                   float thumbnailHeight, Thumbnail thumbnail, Before before)
{
    RecordList<Type> types;
    if (!records<Type>(run.project).retainAll(types))
        return false;
    const QString selected = run.options.selectedTypeUUID;
    ReportInfo info;
    info.reportTitle = localizedString(QString::fromLatin1(titleKey));
    if (!selected.isEmpty()) {
        for (const auto &type : types) {
            if (type->uuid() == selected)
                info.reportTitle = QStringLiteral("%1 - %2").arg(info.reportTitle, type->title());
        }
    }
    info.minLineSpace = 2;
    float y = run.startListReport(info) + 2.0f;
    const auto ordered = ReportOrdering::sorted(entries, before);
    auto entry = [&](const Record &record, const QColor &text, const QColor &fill) {
        info.leftIndent = indent;
        info.minLineSpace = 2;
        // An entry without room for its thumbnail, or for two lines, starts the next page
        // 2 points below the content top as a page's first entry does, and its box with it.
        const QFont font = ReportFonts::system(10);
        float top = startWithRoomFor(run.document, info, y,
                                     std::max(thumbnailHeight, 2.0f * lineHeight(run.measurer, font)));
        if (top != y)
            top += 2.0f;
        // The texts keep clear of the box's right border.
        const QRectF title = placeTextBlock(run.document, run.measurer, info, record.title(),
                                            font, top, false, text, kBoxTextInset);
        thumbnail(record, title, float(info.leftMargin));
        info.minLineSpace = 0;
        const float bottom = float(placeTextBlock(run.document, run.measurer, info,
                                                  textOf(record), ReportFonts::system(10),
                                                  float(title.bottom()), false, text,
                                                  kBoxTextInset)
                                       .bottom());
        float next = bottom + 8.0f;
        if (next - top - 1.0f < 40.0f)
            next = top + 41.0f;
        ReportItem box;
        box.kind = ReportItem::Kind::Box;
        box.rect = QRectF(float(info.leftMargin), top - 3.0f,
                          run.document.pageWidth() - float(info.leftMargin)
                              - float(info.rightMargin),
                          next - top - 1.0f);
        box.fill = fill;
        run.document.insertBehind(0, std::move(box));
        y = next;
    };
    auto shown = [&](const Record &record) {
        return selected.isEmpty() || typeOf(record) == selected;
    };
    for (const auto &type : ReportOrdering::bySortOrder(types)) {
        for (const auto &record : ordered) {
            if (shown(*record) && typeOf(*record) == type->uuid())
                entry(*record, ReportColors::textColor(type->textColor()),
                      ReportColors::fillColor(type->fillColor()));
        }
    }
    for (const auto &record : ordered) {
        if (shown(*record) && !types.containsUUID(typeOf(*record)))
            entry(*record, Qt::black, Qt::white);
    }
    run.finish(y);
    return true;
}

} // namespace

bool loglines(ReportContext &run)
{
    ReportInfo info;
    info.reportTitle = localizedString(QStringLiteral("LOGLINES"));
    info.includeLoglineInHeader = true;
    float y = run.startListReport(info);

    RecordList<Logline> loglines;
    if (!Logline::retainAllLoglinesForStoryUUIDIntoItems(run.project, run.thisStory.uuid(),
                                                         loglines))
        return false;
    const auto ordered = ReportOrdering::sorted(loglines, [](const Logline &a, const Logline &b) {
        return a.sortLoglinesByCurrentThenLogline(b) < 0;
    });
    for (const auto &logline : ordered) {
        if (logline->currentLoglineFlag() != 0)
            continue;               // the current logline heads every page already
        const QString text = logline->logline().isEmpty()
                                 ? localizedString(QStringLiteral("BLANK"))
                                 : logline->logline();
        y = float(placeTextBlock(run.document, run.measurer, info, text, ReportFonts::system(10),
                                 y, true)
                      .bottom());
    }
    run.finish(y);
    return true;
}

QString payoffLineForSetup(ReportContext &run, const QString &payoffUUID)
{
    // A deleted pay-off counts as none.
    if (Retained<Payoff> payoff = records<Payoff>(run.project).retainForUUID(payoffUUID))
        return payoff->title();
    return localizedString(QStringLiteral("NOPAYOFF"));
}

std::optional<QString> setupLineForPayoff(ReportContext &run, const QString &payoffUUID)
{
    RecordList<::Setup> allSetups;
    if (!records<::Setup>(run.project).retainAll(allSetups))
        return std::nullopt;
    // Of several set-ups naming one pay-off, the first by sort order.
    for (const auto &setup : ReportOrdering::bySortOrder(allSetups)) {
        if (setup->payoffUUID() == payoffUUID)
            return setup->title();
    }
    return localizedString(QStringLiteral("NOSETUP"));
}

bool setups(ReportContext &run)
{
    RecordList<::Setup> setups;
    if (!::Setup::retainSetupsForStoryUUIDIntoItems(run.project, run.thisStory.uuid(), setups))
        return false;
    titleAndPartnerList(run, "SETUPS", ReportOrdering::bySortOrder(setups), [&](const ::Setup &s) {
        return payoffLineForSetup(run, s.payoffUUID());
    });
    return true;
}

bool payoffs(ReportContext &run)
{
    RecordList<Payoff> payoffs;
    if (!Payoff::retainPayoffsForStoryUUIDIntoItems(run.project, run.thisStory.uuid(), payoffs))
        return false;
    bool read = true;
    titleAndPartnerList(run, "PAYOFFS", ReportOrdering::bySortOrder(payoffs),
                        [&](const Payoff &p) {
                            const std::optional<QString> line = setupLineForPayoff(run, p.uuid());
                            read = read && line.has_value();
                            return line.value_or(QString());
                        });
    return read;
}

bool notesByType(ReportContext &run)
{
    RecordList<Note> notes;
    if (!Note::retainNotesForStoryUUIDIntoItems(run.project, run.thisStory.uuid(), notes))
        return false;
    return entriesByType<Note, NoteType>(
        run, "NOTES", 10, notes, [](const Note &n) { return n.noteTypeUUID(); },
        [](const Note &n) { return n.note(); }, 0.0f, [](const Note &, const QRectF &, float) {},
        [](const Note &a, const Note &b) { return a.fixedLayoutSortOrder() < b.fixedLayoutSortOrder(); });
}

namespace {

// The name of the attached file, without the folders it came from on the
// writer's disk.
QString fileNameOf(const Attachment &attachment)
{
    QString name = attachment.fileName();
    name.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return name.section(QLatin1Char('/'), -1);
}

// The description as printed: a new attachment's description is the path
// of its file, which prints as the file's name.
QString reportedDescription(const Attachment &attachment)
{
    const QString description = attachment.description();
    if (!attachment.fileName().isEmpty() && description == attachment.fileName())
        return fileNameOf(attachment);
    return description;
}

} // namespace

bool attachmentsByType(ReportContext &run)
{
    RecordList<Attachment> attachments;
    if (!Attachment::retainAttachmentsForStoryUUIDIntoItems(run.project, run.thisStory.uuid(),
                                                            attachments))
        return false;
    return entriesByType<Attachment, AttachmentType>(
        run, "ATTACHMENTS", 70, attachments,
        [](const Attachment &a) { return a.attachmentTypeUUID(); }, &reportedDescription,
        kThumbnailSize,
        [&](const Attachment &a, const QRectF &title, float leftMargin) {
            const std::optional<QByteArray> bytes = a.getThumbnail();
            run.document.addImage(QRectF(leftMargin + 15, title.top(), kThumbnailSize,
                                         kThumbnailSize),
                                  bytes ? ReportImages::fromData(*bytes) : QImage());
        },
        // Many attachments share the title a new one gets: by title, then by
        // the file's name, then by their place on the notes board.
        [](const Attachment &a, const Attachment &b) {
            if (const int order = MasterOrdering::compareTitles(a.title(), b.title()))
                return order < 0;
            if (const int order = MasterOrdering::compareTitles(fileNameOf(a), fileNameOf(b)))
                return order < 0;
            return a.fixedLayoutSortOrder() < b.fixedLayoutSortOrder();
        });
}

} // namespace ListReports

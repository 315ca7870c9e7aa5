#include "SearchHitCard.h"

#include "views/cards/CharacterViewController.h"

#include "controls/CustomImageView.h"
#include "controls/CustomView.h"
#include "controls/QtColor.h"
#include "core/Story.h"
#include "records/annotations/Attachment.h"
#include "records/annotations/EntityTracking.h"
#include "records/picklists/AttachmentType.h"
#include "records/picklists/EntityTrackingType.h"
#include "records/world/Character.h"
#include "records/world/Relationship.h"
#include "records/world/SceneLocation.h"
#include "records/world/Thing.h"
#include "viewmodels/cardlists/SearchHits.h"

#include <QLabel>

SearchHitCard::SearchHitCard(QWidget *parent) : m_card(new CharacterViewController(parent))
{
    setParent(m_card->view());          // it goes with the card's view, as the card does
}

void SearchHitCard::setSearchResultObject(const SearchResultObject &hit,
                                          const CardRowContext &context)
{
    m_hit = hit;
    m_card->setContext(context);
    if (!context.project)
        return;
    Story &project = *context.project;
    using SearchHits::Kind;
    const Kind kind = SearchHits::kindOf(hit);
    const std::shared_ptr<BaseDatabaseObject> shown = SearchHits::shownObject(project, hit);
    switch (kind) {
    case Kind::Character:
        m_card->setCharacter(std::dynamic_pointer_cast<Character>(shown));
        break;
    case Kind::Location:
        m_card->setSceneLocation(std::dynamic_pointer_cast<SceneLocation>(shown));
        break;
    case Kind::Thing:
        m_card->setThing(std::dynamic_pointer_cast<Thing>(shown));
        break;
    case Kind::Relationship:
        m_card->setRelationship(std::dynamic_pointer_cast<Relationship>(shown));
        break;
    case Kind::Attachment:
    case Kind::None:
        m_card->cleanHouse();
        break;
    }
    if (kind == Kind::None)
        return;
    m_card->titleLabel()->setText(SearchHits::titleFor(project, hit));
    if (const std::optional<QString> text = SearchHits::descriptionFor(project, hit))
        m_card->descriptionLabel()->setText(*text);

    if (kind == Kind::Attachment) {
        auto *attachment = static_cast<Attachment *>(hit.mainObject.get());
        const std::optional<QByteArray> bytes = attachment->objectType() == 1
                                                    ? attachment->getFullImage()
                                                    : attachment->getThumbnail();
        m_card->picture()->setImage(bytes ? QImage::fromData(*bytes) : QImage());
        const auto type =
            records<AttachmentType>(project).getForUUID(attachment->attachmentTypeUUID());
        showColors(type ? type->fillColor() : QString(), type ? type->textColor() : QString());
        return;
    }
    if (!hit.mainObject || shown == hit.mainObject)
        return;
    // A board card's tracking entry: no picture, the tracking type's colours.
    m_card->picture()->setImage(QImage());
    if (auto *entry = dynamic_cast<EntityTracking *>(hit.subObject.get())) {
        const auto type =
            records<EntityTrackingType>(project).getForUUID(entry->entityTrackingTypeUUID());
        showColors(type ? type->fillColor() : QString(), type ? type->textColor() : QString());
    }
    m_card->view()->setBorderColor(m_card->titleLabel()->palette().color(QPalette::WindowText));
    m_card->view()->setBorderWidth(2);
}

void SearchHitCard::showColors(const QString &fill, const QString &text)
{
    m_card->view()->setBackgroundColor(QtColor::fromColorString(fill));
    for (QLabel *label : {m_card->titleLabel(), m_card->descriptionLabel()}) {
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, QtColor::fromColorString(text));
        label->setPalette(palette);
    }
}

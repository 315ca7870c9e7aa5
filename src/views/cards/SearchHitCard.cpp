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

void SearchHitCard::cleanHouse()
{
    m_observers.clear();
    m_hit = {};
    m_showsMainObject = false;
    m_card->cleanHouse();
}

int SearchHitCard::observerCount() const
{
    return m_observers.count() + m_card->observerCount();
}

void SearchHitCard::bindShownObject(const SearchResultObject &hit, std::optional<bool> hasPicture)
{
    Story &project = *m_card->context().project;
    const SearchHits::Kind kind = SearchHits::kindOf(hit);
    if (kind == SearchHits::Kind::Attachment) {
        m_card->cleanHouse();
        return;
    }
    const std::shared_ptr<BaseDatabaseObject> shown = SearchHits::shownObject(project, hit);
    m_showsMainObject = shown && shown == hit.mainObject;
    // As it is now: the object binding's observers would show the object's
    // own texts over the hit's on its next edit, and the hit card keeps what
    // it showed.
    // The hit's own object drops a picture deleted since it was found.
    m_card->showObjectAsIs(SearchHits::entityTypeOf(kind), shown, hasPicture, m_showsMainObject);
}

void SearchHitCard::setSearchResultObject(const SearchResultObject &hit,
                                          const CardRowContext &context,
                                          std::optional<bool> hasPicture)
{
    m_observers.clear();
    m_hit = hit;
    m_showsMainObject = false;
    m_card->setContext(context);
    const SearchHits::Kind kind = SearchHits::kindOf(hit);
    if (!context.project || kind == SearchHits::Kind::None) {
        m_card->cleanHouse();
        return;
    }
    Story &project = *context.project;
    bindShownObject(hit, hasPicture);
    m_observers.observeNotification(Notice::ThemeChanged,
                                    [this](const QString &) {
                                        m_card->themeChanged();
                                        applyHitTheme();
                                    });
    m_card->titleLabel()->setText(SearchHits::titleFor(project, hit));
    if (const std::optional<QString> text = SearchHits::descriptionFor(project, hit))
        m_card->descriptionLabel()->setText(*text);

    if (kind == SearchHits::Kind::Attachment) {
        auto *attachment = static_cast<Attachment *>(hit.mainObject.get());
        const std::optional<QByteArray> bytes = attachment->objectType() == 1
                                                    ? attachment->getFullImage()
                                                    : attachment->getThumbnail();
        m_card->picture()->setImage(bytes ? QImage::fromData(*bytes) : QImage());
        showTypeColors<AttachmentType>(attachment->attachmentTypeUUID());
        return;
    }
    if (m_showsMainObject)
        return;
    // A board card's tracking entry: no picture, the tracking type's colours.
    m_card->picture()->setImage(QImage());
    applyHitTheme();
}

void SearchHitCard::applyHitTheme()
{
    if (m_showsMainObject || !m_card->context().project)
        return;                         // the theme's colours stand
    if (auto *entry = dynamic_cast<EntityTracking *>(m_hit.subObject.get())) {
        showTypeColors<EntityTrackingType>(entry->entityTrackingTypeUUID());
    }
    m_card->view()->setBorderColor(m_card->titleLabel()->palette().color(QPalette::WindowText));
    m_card->view()->setBorderWidth(2);
}

template <class Type>
void SearchHitCard::showTypeColors(const QString &typeUUID)
{
    // The hit keeps its texts as found; its type's colours are the type's as
    // the follower holds it, recoloured on each change of the type.
    const auto type = m_observers.followed<Type>(m_card->context().session, typeUUID,
                                                 [this, typeUUID] { showTypeColors<Type>(typeUUID); });
    showColors(type ? type->fillColor() : QString(), type ? type->textColor() : QString());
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

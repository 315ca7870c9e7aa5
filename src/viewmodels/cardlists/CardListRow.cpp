/*
 * Finds the text a row shows from the real class of its record. Headings are settled first, then
 * the classes with a text getter of their own, and the rest go through withRecordClass by the
 * row's class name.
 */
#include "CardListRow.h"

#include "viewmodels/cardlists/CardListRecordClass.h"
#include "viewmodels/cardlists/DividerForm.h"

#include "core/Story.h"
#include "records/beatsheets/Beat.h"
#include "records/picklists/ColorCode.h"

#include <type_traits>

QString CardListRow::title() const
{
    BaseDatabaseObject *shown = record.get();
    if (isDivider())
        return DividerForm::of(*this).title;
    // A cast of a null record gives null, so a row without a record passes every test here and
    // ends with an empty title.
    if (auto *beat = dynamic_cast<Beat *>(shown))
        return beat->description();
    if (auto *story = dynamic_cast<Story *>(shown))
        return story->title();
    if (auto *note = dynamic_cast<EntityNote *>(shown))
        return note->note();
    if (auto *fact = dynamic_cast<EntityFact *>(shown))
        return fact->fact();
    if (auto *entry = dynamic_cast<EntityTracking *>(shown))
        return entry->description();
    if (auto *link = dynamic_cast<EntityAttachment *>(shown))
        return link->description();
    if (auto *code = dynamic_cast<ColorCode *>(shown))
        return code->title();
    QString text;
    CardListRecordClass::withRecordClass(*this, [&text](auto &object) {
        // Chosen at compile time, as the lambda is compiled once for each record class: a
        // character gives its characterName(), the others their title().
        if constexpr (std::is_same_v<std::decay_t<decltype(object)>, Character>)
            text = object.characterName();
        else
            text = object.title();
        return true;
    });
    return text;
}

/*
 * Feeds the sliders of set-ups, pay-offs and beats through one class template, SliderRecords,
 * which the three factory functions at the end instantiate. SliderKind holds what differs per
 * record type: how the siblings are read, where a title and a description come from and, for
 * set-ups and pay-offs, how a record is deleted. reload fills the m_siblings of the base class
 * HeldRecords, while field reads the record in m_bound.
 */
#include "viewmodels/fullviews/SetupPayoffRecords.h"

#include "core/ChangeContext.h"
#include "core/RecordAccessor.h"
#include "core/Story.h"
#include "master/MasterOrdering.h"
#include "records/beatsheets/Beat.h"
#include "records/beatsheets/BeatSheet.h"
#include "records/project/ProjectSettings.h"
#include "records/setups/Payoff.h"
#include "records/setups/Setup.h"
#include "viewmodels/fullviews/HeldRecords.h"

namespace {

// What set-ups, pay-offs and beats differ in along the slider.
template <class T>
struct SliderKind;

template <>
struct SliderKind<Setup> {
    // The trailing QString is the list title, which stays untouched here: only the beats' version
    // sets one.
    static bool retainSiblings(Story &project, Story &shown, RecordList<Setup> &items, QString &)
    {
        return Setup::retainSetupsForStoryUUIDIntoItems(project, shown.uuid(), items);
    }
    static QString title(Story &, const Setup &setup) { return setup.title(); }
    static QString description(const Setup &setup) { return setup.description(); }
    // Names the record class's own delete function, so that SliderRecords::remove can call it with
    // the same arguments for either type.
    static constexpr auto remove = &Setup::deleteSetup;
};

template <>
struct SliderKind<Payoff> {
    static bool retainSiblings(Story &project, Story &shown, RecordList<Payoff> &items,
                               QString &)
    {
        return Payoff::retainPayoffsForStoryUUIDIntoItems(project, shown.uuid(), items);
    }
    static QString title(Story &, const Payoff &payoff) { return payoff.title(); }
    static QString description(const Payoff &payoff) { return payoff.description(); }
    static constexpr auto remove = &Payoff::deletePayoff;
};

template <>
struct SliderKind<Beat> {
    // The beats of the sheet of the beat opened last, else of the sheet
    // selected in the project window, else of the first; they come in their
    // sections' order already. listTitle becomes the sheet's title.
    static bool retainSiblings(Story &project, Story &shown, RecordList<Beat> &items,
                               QString &listTitle)
    {
        RecordList<BeatSheet> sheets;
        if (!BeatSheet::retainBeatSheetsForStoryUUIDIntoItems(project, shown.storyUUID(), sheets))
            return false;
        // A story without beat sheets is no failure: the list stays empty and the read counts as
        // good. The return also keeps sheets.front() below from meeting an empty list.
        if (sheets.empty())
            return true;
        // Searches the story's own sheets, so the stored UUID of a sheet no longer among them
        // gives null and the next choice is tried.
        const auto sheetOf = [&sheets](const QString &uuid) -> std::shared_ptr<BeatSheet> {
            for (const std::shared_ptr<BeatSheet> &candidate : sheets) {
                if (candidate->uuid() == uuid)
                    return candidate;
            }
            return nullptr;
        };
        std::shared_ptr<BeatSheet> sheet = sheetOf(
            StorySettings::QMKLastFullViewViewingBeatSheet.read(shown).value_or(QString()));
        if (!sheet)
            sheet = sheetOf(
                StorySettings::QMKLastSelectedBeatSheetUUID.read(shown).value_or(QString()));
        if (!sheet)
            sheet = sheets.front();
        listTitle = sheet->title();
        return Beat::retainBeatsForBeatSheetUUIDIntoItems(project, sheet->uuid(), items);
    }
    static QString title(Story &project, const Beat &beat)
    {
        // Looked up in the project by the beat's UUID, which is why the title functions take the
        // project.
        return Beat::beatSheetSectionTitleForBeatUUID(project, beat.uuid());
    }
    static QString description(const Beat &beat) { return beat.description(); }
};

// The using declarations are needed because the base depends on T: without them, unqualified names
// such as m_bound would not be found in it.
template <class T>
class SliderRecords final : public HeldRecords<T>
{
    using HeldRecords<T>::m_project;
    using HeldRecords<T>::m_shown;
    using HeldRecords<T>::m_siblings;
    using HeldRecords<T>::m_bound;
    using HeldRecords<T>::kFieldCount;
    using HeldRecords<T>::boundUUID;

public:
    SliderRecords(Story &project, Story &shown) : HeldRecords<T>(project, shown) {}

    bool reload() override
    {
        // Read into a local list first, then moved over m_siblings whatever the outcome, so a
        // failed read does not leave the former records in place.
        RecordList<T> siblings;
        const bool read = SliderKind<T>::retainSiblings(m_project, m_shown, siblings, m_listTitle);
        if (!read)
            siblings.release(false);
        // Beats arrive in their sections' order, which a sort by SortOrder could break.
        if constexpr (!std::is_same_v<T, Beat>)
            MasterOrdering::sortBySortOrder(siblings);
        m_siblings = std::move(siblings);
        return read;
    }

    QString titleOf(const T &record) const override
    {
        return SliderKind<T>::title(m_project, record);
    }

    QString listTitle() const override { return m_listTitle; }

    QString field(int index) const override
    {
        if (!m_bound)
            return QString();
        if (index == 0)
            return SliderKind<T>::title(m_project, *m_bound);
        return index == 1 ? SliderKind<T>::description(*m_bound) : QString();
    }

    // The views edit their records themselves.
    void setField(int, const QString &) override {}
    QString columnName(int index) const override
    {
        return index == 0 ? QStringLiteral("Title")
                          : index == 1 ? QStringLiteral("Description") : QString();
    }
    bool save(ChangeContext &) override { return false; }
    bool nameTakenElsewhere(const QString &) override { return false; }

    bool exists(const QString &uuid) override
    {
        // Asks the project's records and not m_siblings, so the answer does not depend on the last
        // reload.
        return !uuid.isEmpty() && bool(records<T>(m_project).retainForUUID(uuid));
    }

    bool remove(const QString &uuid, const QString &deleteGroupUUID,
                ChangeContext &context) override
    {
        // This has to be if constexpr: for Beat the other branch must not be instantiated, as
        // SliderKind<Beat> has no remove.
        if constexpr (std::is_same_v<T, Beat>)
            return false;
        else
            return SliderKind<T>::remove(m_project, uuid, deleteGroupUUID, context);
    }

private:
    QString m_listTitle;
};

} // namespace

std::unique_ptr<FullViewRecords> setupRecords(Story &project, Story &shownStory)
{
    return std::make_unique<SliderRecords<Setup>>(project, shownStory);
}

std::unique_ptr<FullViewRecords> payoffRecords(Story &project, Story &shownStory)
{
    return std::make_unique<SliderRecords<Payoff>>(project, shownStory);
}

std::unique_ptr<FullViewRecords> beatRecords(Story &project, Story &shownStory)
{
    return std::make_unique<SliderRecords<Beat>>(project, shownStory);
}

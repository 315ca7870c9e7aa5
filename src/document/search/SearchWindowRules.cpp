/*
 * Stateless checks and arithmetic on the arguments alone, so a caller must ask again whenever a
 * box, a text, the hit count or the zoom changes.
 */
#include "SearchWindowRules.h"

namespace SearchWindowRules {

bool findEnabled(const SearchFind::Options &o)
{
    const bool kind = o.characters || o.locations || o.things || o.relationships
                      || o.scenesOnBoard || o.scenesInHoldingArea || o.setups || o.payoffs;
    const bool fieldGroup = o.nameTitle || o.details || o.facts || o.tracking || o.notes
                            || o.attachments;
    const bool byItself = o.loglines || o.beats || o.script || o.generalAttachments
                          || o.generalNotes;
    return (kind && fieldGroup) || byItself;
}

bool replaceAllEnabled(const QString &criteria, const QString &replacement, int hitCount)
{
    // Nothing is trimmed: a single space counts as a criteria or a replacement.
    return !criteria.isEmpty() && !replacement.isEmpty() && hitCount > 0;
}

SizeLimits sizeLimits(const QSizeF &designed, double zoom)
{
    const double width = designed.width() * zoom;
    // Equal widths pin the width; the height cap ignores the zoom: 400 by 300 at 1.5 gives 600 by
    // 450 up to 600 by 100000.
    return {QSizeF(width, designed.height() * zoom), QSizeF(width, 100000)};
}

} // namespace SearchWindowRules

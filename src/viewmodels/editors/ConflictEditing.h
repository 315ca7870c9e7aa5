#pragma once

#include "viewmodels/editors/PopupPlacement.h"

#include <QString>

#include <memory>
#include <optional>

class ProjectSession;
class Story;

// A relationship member's conflict, edited without widgets: its two texts,
// saved as one undo step for an existing conflict and without a step of its
// own for a new one (adding it is the step), and the dismissal of a new one.
class ConflictEditing
{
public:
    struct Outcome {
        bool changed = false;
        QString deletedUUID;
    };

    ConflictEditing(ProjectSession &session, Story &shown, const QString &uuid, bool isNew);
    ~ConflictEditing();

    // Reads the conflict; false when it is missing or cannot be read.
    bool load();
    bool isNew() const { return m_isNew; }
    QString heading() const;        // localised
    QString conflict() const;
    QString resolution() const;

    // False when the file took no write.
    bool close(const QString &conflict, const QString &resolution, Outcome &outcome);
    Outcome escape();

    static const PopupPlacement::Kind &placementKind();
    std::optional<QString> storedPlacement() const;
    bool storePlacement(const PopupPlacement::Fractions &fractions);

    class Held;

private:
    ProjectSession &m_session;
    Story &m_shown;
    QString m_uuid;
    bool m_isNew;
    std::unique_ptr<Held> m_held;
};

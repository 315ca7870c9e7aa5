/*
 * Builds the script models that the interchange tests share and compares export output with stored
 * golden files. Small helpers make single board objects, movieObjects and edgeCaseObjects line
 * them up, and the public functions wrap such a list in a model with project type, title and
 * names. The TV episodes reuse the movie's cards and place them in two acts, so a change to the
 * movie's cards also changes the episodes and their golden files. Models are returned by value, so
 * a test may alter its own freely.
 */
#include "ScriptFixtures.h"

#include <QFile>

using namespace Qt::StringLiterals;

namespace {

using P = ExportParagraph;
namespace S = ScriptStyle;

// Makes a scene card. Without a version the scene counts as unwritten, which is different from a
// version that has no paragraphs yet.
ExportBoardObject scene(const QString &uuid, const QString &heading, const QString &description,
                        QList<ExportParagraph> paragraphs, qint64 page, bool hasVersion = true)
{
    ExportBoardObject object;
    object.boardEntityUUID = uuid;
    object.entityType = kSceneCardEntityType;
    object.pageNumber = page;
    object.scene.sceneHeading = heading;
    object.scene.description = description;
    object.scene.hasActiveVersion = hasVersion;
    object.scene.paragraphs = std::move(paragraphs);
    return object;
}

// Makes a card that is no scene: its type differs from kSceneCardEntityType and its scene part
// stays at the defaults.
ExportBoardObject characterCard(const QString &uuid, qint64 page)
{
    ExportBoardObject object;
    object.boardEntityUUID = uuid;
    object.entityType = 1;
    object.pageNumber = page;
    return object;
}

// Works on its own copy of the object. The section UUID follows from the act, act-1 giving
// section-act-1, so cards of one act share one section; the section title is left unset.
ExportBoardObject inAct(ExportBoardObject object, const QString &actUUID, const QString &title)
{
    object.sectionUUID = u"section-"_s + actUUID;
    object.actUUID = actUUID;
    object.actTitle = title;
    return object;
}

// The scenes of a script in the form the reader gives back: headings, cues
// and transitions in capitals, every scene's script starting with a line.
QList<ExportBoardObject> movieObjects()
{
    // Tests pick these cards by index, so new ones belong at the end. The first scene closes with
    // an empty action and a paragraph of style 99, the third card is an unwritten scene whose
    // heading ends in a space, and the last has a version without paragraphs. The page numbers
    // differ because ScriptProject looks up a card's column by its page.
    return {
        scene(u"00000000-0000-4000-8000-000000000001"_s, u"INT. KITCHEN - NIGHT"_s,
              u"John cooks & waits"_s,
              {P{S::kSceneHeading, u"INT. KITCHEN - NIGHT"_s}, P{S::kAction, u"John stirs a pot."_s},
               P{S::kCharacter, u"JOHN (V.O.)"_s}, P{S::kParenthetical, u"(quietly)"_s},
               P{S::kDialogue, u"Where is she?"_s}, P{S::kTransition, u"CUT TO:"_s},
               P{S::kAction, u""_s}, P{99, u"not a script line"_s}},
              3),
        characterCard(u"00000000-0000-4000-8000-000000000002"_s, 4),
        scene(u"00000000-0000-4000-8000-000000000003"_s, u"EXT. ROAD - NIGHT "_s,
              u"Scene Description"_s, {}, 5, false),
        scene(u"00000000-0000-4000-8000-000000000004"_s, u"EXT. ROAD - DAY"_s, u""_s,
              {P{S::kSceneHeading, u"EXT. ROAD - DAY"_s}, P{S::kCharacter, u"MARY (V.O.)"_s},
               P{S::kDialogue, u"<Hello> \"you\" & me"_s}, P{S::kCharacter, u"(V.O.)"_s},
               P{S::kCharacter, u"J"_s}, P{S::kTransition, u"FADE OUT."_s},
               P{S::kAction, u"Two\nlines"_s}},
              7),
        scene(u"00000000-0000-4000-8000-000000000005"_s, u"INT. HOUSE"_s, u"The end"_s, {}, 9),
    };
}

// What the reader changes or the export drops: a heading in small letters,
// a script starting with an empty line, the same transition in two cases.
QList<ExportBoardObject> edgeCaseObjects()
{
    // The transition in mixed case stands between two in capitals, so it differs from the one
    // before it and from the one after it.
    return {
        scene(u"00000000-0000-4000-8000-000000000021"_s, u"Ext. road - night "_s,
              u"Scene Description"_s, {}, 5, false),
        scene(u"00000000-0000-4000-8000-000000000022"_s, u"EXT. ROAD - DAY"_s, u""_s,
              {P{S::kAction, u""_s}, P{S::kSceneHeading, u"EXT. ROAD - DAY"_s},
               P{S::kTransition, u"CUT TO:"_s}, P{S::kTransition, u"Cut to:"_s},
               P{S::kTransition, u"CUT TO:"_s}},
              7),
    };
}

} // namespace

ScriptExportModel ScriptFixtures::movie()
{
    ScriptExportModel model;
    model.projectType = ProjectTypeCode::Movie;
    model.title = u"Night Kitchen"_s;
    // JOHN is listed twice and Mary is not in capitals, while the cues in the scripts are MARY and
    // JOHN with an extension.
    model.characterNames = {u"JOHN"_s, u"Mary"_s, u"JOHN"_s};
    model.locationTitles = {u"KITCHEN"_s, u"ROAD"_s};
    model.objects = movieObjects();
    return model;
}

// Takes over the movie's title and names and puts one card in the first act and three in the
// second. The movie's fifth card is left out, so an episode ends with a written scene.
static ScriptExportModel episode(int projectType, const QString &firstAct, const QString &secondAct)
{
    ScriptExportModel model = ScriptFixtures::movie();
    model.projectType = projectType;
    const QList<ExportBoardObject> objects = movieObjects();
    model.objects = {inAct(objects[0], u"act-1"_s, firstAct),
                     inAct(objects[1], u"act-2"_s, secondAct),
                     inAct(objects[2], u"act-2"_s, secondAct),
                     inAct(objects[3], u"act-2"_s, secondAct)};
    return model;
}

// Keeps the movie's project type, title and names, so the cards are the one difference from the
// movie.
ScriptExportModel ScriptFixtures::edgeCases()
{
    ScriptExportModel model = movie();
    model.objects = edgeCaseObjects();
    return model;
}

ScriptExportModel ScriptFixtures::oneHourEpisode()
{
    // The first act is a teaser, so the title Act One belongs to the second act.
    return episode(ProjectTypeCode::OneHourTV, u"Teaser"_s, u"Act One"_s);
}

ScriptExportModel ScriptFixtures::halfHourEpisode()
{
    return episode(ProjectTypeCode::HalfHourTV, u"Act One"_s, u"Act Two"_s);
}

ScriptExportModel ScriptFixtures::novel()
{
    ScriptExportModel model;
    model.projectType = ProjectTypeCode::Novel;
    model.writingStyle = 2;
    model.title = u"The Long Way"_s;
    model.characterNames = {u"ANNA"_s};
    model.locationTitles = {u"HARBOUR"_s};
    // The object is taken by value, so the title and UUID are set on a copy that is then returned.
    // No act is set, so a novel's cards have sections but no acts.
    auto inSection = [](ExportBoardObject object, const QString &uuid, const QString &title) {
        object.sectionUUID = uuid;
        object.sectionTitle = title;
        return object;
    };
    // The first scene has two trailing empty paragraphs, the second is one empty paragraph, and
    // the third has no heading and no version. Two sections over three cards show whether a
    // section heading is repeated.
    model.objects = {
        inSection(scene(u"00000000-0000-4000-8000-000000000011"_s, u"The harbour"_s, u"Anna leaves"_s,
                        {P{S::kProse, u"Anna walked down to the harbour."_s},
                         P{S::kProse, u"The boats were gone."_s}, P{S::kProse, u""_s},
                         P{S::kProse, u""_s}},
                        1),
                  u"s1"_s, u"Beginning"_s),
        inSection(scene(u"00000000-0000-4000-8000-000000000012"_s, u"The storm"_s, u""_s,
                        {P{S::kProse, u""_s}}, 2),
                  u"s1"_s, u"Beginning"_s),
        inSection(scene(u"00000000-0000-4000-8000-000000000013"_s, u""_s, u""_s, {}, 3, false),
                  u"s2"_s, u"Middle"_s),
    };
    return model;
}

std::vector<ScriptFixtures::NamedFixture> ScriptFixtures::fixtures(bool withEdgeCases)
{
    // The list holds functions, not models, so a model is built afresh when a test calls its
    // entry. The names have to be unique and fit for a test name, since fixtureName hands them to
    // the test framework.
    std::vector<NamedFixture> list = {{"movie", &movie},
                                      {"onehour", &oneHourEpisode},
                                      {"halfhour", &halfHourEpisode},
                                      {"novel", &novel}};
    if (withEdgeCases)
        list.push_back({"edgecases", &edgeCases});
    return list;
}

QByteArray ScriptFixtures::golden(const QString &name)
{
    // QM_GOLDEN_DIR has to be a string literal set at build time. A file that cannot be opened
    // gives empty bytes, which do not equal the output of an export that wrote something.
    QFile file(QStringLiteral(QM_GOLDEN_DIR) + u'/' + name);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

bool ScriptFixtures::compareWithGolden(const QString &name, const QByteArray &actual)
{
    // It is enough that the variable is set, whatever its value. Opening for writing cuts the old
    // file to nothing first, and the result then says whether the bytes were written in full, not
    // whether they match.
    if (qEnvironmentVariableIsSet("QM_UPDATE_GOLDEN")) {
        QFile file(QStringLiteral(QM_GOLDEN_DIR) + u'/' + name);
        return file.open(QIODevice::WriteOnly) && file.write(actual) == actual.size();
    }
    return golden(name) == actual;
}

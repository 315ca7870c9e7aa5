#pragma once

#include <QString>

#include <functional>
#include <optional>

// The theme rules without widgets: which setting key each theme type code
// and colour role reads, and the colour text a role gets when the theme has no
// such setting. Backgrounds and fills default to white, texts, labels, button
// titles, underlines and borders to black, so a missing setting never puts
// white text on a white ground. A setting that is present with an empty value
// reads as white by the colour-text rule, whatever its role.
class ThemeResolver
{
public:
    // The value of the current theme's setting of the key; none when the theme
    // has no such setting (or there is no current theme).
    using Lookup = std::function<std::optional<QString>(const QString &key)>;

    explicit ThemeResolver(Lookup lookup) : m_lookup(std::move(lookup)) {}

    // The colour text of every role of the recolouring pass.
    struct Roles {
        QString viewBackground;
        QString viewText;
        QString underline;
        QString buttonTitle;
        bool skipsBorderedButtons = true;
        QString label;
        QString fieldText;              // single-line fields that are not labels
        QString fieldBackground;
        QString multilineText;          // multi-line fields that are not labels
        QString multilineBackground;
        QString boxFill;
        QString boxBorder;
        QString table;
    };
    // A fill and text pair: a section's colours, an act's.
    struct Pair {
        QString fill;
        QString text;
    };

    // The object group of the code (1 to 9), or the section pair of 10 and 11;
    // any other code gives every role its default.
    Roles customViewRoles(int code) const;
    // The background pair of the code (2 to 11, 13, 14) over every role.
    Roles backgroundRoles(int code) const;
    // The pass with two given colour texts: an empty fill reads white, an empty
    // text black; every button title, bordered or not, takes the text.
    static Roles givenRoles(const QString &fill, const QString &text);
    // The single-page (10) or multi-page (11) section pair that colours a text
    // field given as the view itself; none for other codes.
    std::optional<Pair> sectionFieldPair(int code) const;
    // The container fill of the code; none for a code that names no key.
    std::optional<QString> containerFill(int code) const;
    // The border line colour of the code (an object kind's text); none for a
    // code that names no key.
    std::optional<QString> borderColour(int code) const;
    Pair actColours() const;
    // The project window's panes and its window background.
    struct DocumentColours {
        QString titlePane;
        QString beatPane;
        QString boardPanes;
        QString notesPane;
        QString window;
    };
    DocumentColours documentColours() const;

    // The setting keys behind the codes, for the rules above and their tests.
    enum class Role { Fill, Label, Underline, Text, EditBackground, MultilineBackground, MultilineText };
    static QString objectKey(int code, Role role);     // empty outside 1 to 9
    static Pair backgroundKeys(int code);               // empty outside the pair table
    static QString containerKey(int code);
    static QString borderKey(int code);

private:
    QString valueOr(const QString &key, const QString &fallback) const;
    QString fill(const QString &key) const;
    QString text(const QString &key) const;

    Lookup m_lookup;
};

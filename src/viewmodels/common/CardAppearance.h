#pragma once

#include <QString>

#include <functional>
#include <optional>

// What the cards, the full views and their previous and next buttons read of
// the current theme that no theme applier hands them: colour texts (the
// set-up and pay-off indicator dots, a full view's title and lines). The
// shell installs the reader of its master file; until then every key reads
// as the empty text, which paints white.
namespace CardAppearance {

using ColorReader = std::function<QString(const QString &themeSettingKey)>;

void setThemeColorReader(ColorReader reader);
QString themeColorText(const QString &themeSettingKey);

// While one lives, each key is read from the theme once and its text kept:
// the cards made together (a board's cards in view) read the same few
// colours, and the theme cannot change while they are made. Scopes nest;
// the texts go with the outermost.
class ReadOnce
{
public:
    ReadOnce();
    ~ReadOnce();
    ReadOnce(const ReadOnce &) = delete;
    ReadOnce &operator=(const ReadOnce &) = delete;
};

// The colours of a beat card's title by its page tag (1 a section on one
// page, 2 a page range): the theme's single-page or multi-page beat fill and
// text colours, as colour texts; white fill and black text where the theme
// has none. No value for any other tag (the title keeps its colours).
struct TitleColors {
    QString fill;
    QString text;
};
std::optional<TitleColors> beatTitleColors(int titleTag);

} // namespace CardAppearance

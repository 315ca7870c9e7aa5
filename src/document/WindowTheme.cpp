/*
 * Looks up colours and pictures in the current theme of the master data and puts them on one
 * window. The lookups are static and go through AppDelegate, whose master data may be null; apply
 * and colourBeatPane set the results on the panes of the ViewController. A full apply hands the
 * split views to ThemeApplier, colours the holding area and its label, and finishes with the beat
 * pane. Colours are not cached here, so a changed theme shows after the next apply.
 */
#include "document/WindowTheme.h"

#include "app/AppDelegate.h"
#include "app/preferences/ThemeApplier.h"
#include "controls/CustomView.h"
#include "controls/QtColor.h"
#include "core/Story.h"
#include "document/MainSplitView.h"
#include "document/ViewController.h"
#include "document/WindowRules.h"
#include "master/MasterData.h"
#include "master/MasterTheme.h"
#include "master/MasterThemeSetting.h"
#include "records/project/ProjectSettings.h"

#include <QLabel>

namespace {

MasterData *master()
{
    return AppDelegate::shared()->masterData();
}

std::shared_ptr<MasterTheme> currentTheme()
{
    MasterData *data = master();
    return data ? records<MasterTheme>(*data).getForUUID(data->currentThemeUUID()) : nullptr;
}

} // namespace

WindowTheme::WindowTheme(ThemeApplier &themes, QWidget &window, ViewController &content)
    : m_themes(themes), m_window(window), m_content(content)
{
}

QColor WindowTheme::colour(const QString &key)
{
    MasterData *data = master();
    // A missing database, key or setting ends in the same colour, the one QtColor gives for an
    // empty text.
    if (!data || key.isEmpty())
        return QtColor::fromColorString(QString());
    const std::shared_ptr<MasterThemeSetting> setting =
        data->getMasterThemeSetting(data->currentThemeUUID(), key);
    return QtColor::fromColorString(setting ? setting->settingValue() : QString());
}

BoardTheme WindowTheme::boardTheme()
{
    BoardTheme theme;
    // Looked up when called, not now, so a board that keeps this object follows a change of the
    // current theme.
    theme.colour = [](const QString &key) { return colour(key); };
    theme.backgroundImage = [] {
        const std::shared_ptr<MasterTheme> current = currentTheme();
        // A style of 0 or less means no picture; the null image also stands for a picture that is
        // absent or cannot be decoded.
        if (!current || current->boardBackgroundStyle() <= 0)
            return QImage();
        const std::optional<QByteArray> bytes = current->getBoardBackgroundImage();
        return bytes ? QImage::fromData(*bytes) : QImage();
    };
    return theme;
}

GeneralNotesSection::Theme WindowTheme::notesBoardTheme()
{
    GeneralNotesSection::Theme look;
    look.fill = colour(QStringLiteral("QMKCorkboardBackgroundFillColor"));
    const std::shared_ptr<MasterTheme> theme = currentTheme();
    if (!theme || theme->notesBackgroundStyle() <= 0)
        return look;
    const std::optional<QByteArray> bytes = theme->getNotesBackgroundImage();
    if (!bytes)
        return look;
    // Decoded again only when the picture changed: every window's notes board
    // and every recolouring take the same one.
    static QByteArray decodedBytes;
    static QImage decoded;
    if (*bytes != decodedBytes) {
        decoded = QImage::fromData(*bytes);
        // Kept even when decoding failed, so the same bytes are not decoded again at the next
        // call; the null image then leaves the plain fill.
        decodedBytes = *bytes;
    }
    if (!decoded.isNull())
        look.texture = QBrush(decoded);
    return look;
}

int WindowTheme::rememberedBeatSectionTab(Story *story)
{
    return story ? int(StorySettings::QMKLastBeatSectionSelected.read(*story).value_or(0)) : 0;
}

void WindowTheme::apply(Story *story)
{
    m_themes.documentViewController({m_content.splLogline(), m_content.splBeats(),
                                     m_content.splBoard(), m_content.splNotes(), &m_window});
    m_content.vBlotbox()->setBackgroundColor(colour(QStringLiteral("QMKBlotboxBackgroundFillColor")));
    // Changed on a copy of the label's palette, so its other roles keep their colours.
    QPalette text = m_content.lblBlotbox()->palette();
    text.setColor(QPalette::WindowText, colour(QStringLiteral("QMKBlotboxTextColor")));
    m_content.lblBlotbox()->setPalette(text);
    m_content.vBlotbox()->update();
    colourBeatPane(story, rememberedBeatSectionTab(story));
}

void WindowTheme::colourBeatPane(Story *story, int tab)
{
    // The pane keeps the colour it has while the story shows another section.
    if (!story || story->beatSectionShowing() != 1)
        return;
    m_content.beatPane()->setBackgroundColor(colour(WindowRules::beatPaneColourKey(tab)));
    m_content.beatPane()->update();
}

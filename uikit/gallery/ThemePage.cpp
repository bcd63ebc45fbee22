/*
 * Builds the gallery's Theme page. At the top, a line describes the theme manager's current state
 * and is rewritten whenever the settings or the dark mode change. Below it are sections of
 * swatches. Each swatch holds a function that reads its colour again on every paint, and repaints
 * whenever the settings change. The last row of buttons switches the accent colour back to the
 * system or to one of four fixed colours.
 */
#include "GalleryPageRegistry.h"
#include "uikit/FXButton.h"
#include "uikit/FXLabel.h"
#include "uikit/FXThemeManager.h"

#include <QGridLayout>
#include <QPainter>
#include <QVBoxLayout>
#include <functional>

namespace quillet::gallery {
namespace {

using namespace Qt::StringLiterals;

// Formats each channel as two upper-case hex digits padded with zeros, so RGB 16, 124, 16 gives
// "#107C10".
QString Hex(FXColor c) {
    return u"#%1%2%3"_s.arg(FXRed(c), 2, 16, QLatin1Char('0'))
        .arg(FXGreen(c), 2, 16, QLatin1Char('0'))
        .arg(FXBlue(c), 2, 16, QLatin1Char('0'))
        .toUpper();
}

// One colour of the theme: a sample, its name and its value, re-read on every theme change.
class Swatch : public QWidget {
public:
    // The colour is kept as a function and not as a value, so a repaint after a theme change shows
    // the new colour without rebuilding the page.
    Swatch(QString name, std::function<FXColor()> color, QWidget* parent = nullptr)
        : QWidget(parent), name_(std::move(name)), color_(std::move(color)) {
        setFixedSize(200, 54);
        connect(&ThemeManager(), &FXThemeManager::SettingsUpdated, this, [this] { update(); });
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const FXColor c = color_();
        const QRectF sample(1, 1, 52, 52);
        p.setBrush(ToQColor(c));
        // The border is the same colour shifted by -40 when its brightness is 100 or more, and by
        // +40 otherwise, so the sample keeps an edge against the page.
        p.setPen(ToQColor(ShiftColor(c, GetColorBrightness(c) >= 100 ? -40 : 40)));
        // The rectangle is shrunk by half a pixel so the antialiased one-pixel border falls inside
        // the 52 px sample.
        p.drawRoundedRect(sample.adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);
        p.setPen(palette().color(QPalette::WindowText));
        QFont f = font();
        f.setPixelSize(13);
        p.setFont(f);
        p.drawText(QRect(62, 6, width() - 62, 20), Qt::AlignLeft | Qt::AlignVCenter, name_);
        f.setPixelSize(12);
        p.setFont(f);
        // The hex value is drawn at 70 % opacity under the name.
        p.setOpacity(0.7);
        p.drawText(QRect(62, 28, width() - 62, 20), Qt::AlignLeft | Qt::AlignVCenter, Hex(c));
    }

private:
    QString name_;
    std::function<FXColor()> color_;
};

class ThemePage : public QWidget {
public:
    explicit ThemePage(QWidget* parent) : QWidget(parent) {
        FXThemeManager& tm = ThemeManager();
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(24, 16, 24, 24);
        auto* heading = new FXLabel(u"Theme"_s);
        heading->SetPixelSize(26, QFont::DemiBold);
        layout->addWidget(heading);
        state_ = new FXLabel;
        layout->addWidget(state_);
        // Both signals rewrite the line, because the appearance part depends on the dark mode and
        // the rest on the settings.
        connect(&tm, &FXThemeManager::SettingsUpdated, this, [this] { Describe(); });
        connect(&tm, &FXThemeManager::DarkThemeModeChanged, this, [this] { Describe(); });
        Describe();

        // Lays the swatches out in four columns, row by row: the fifth swatch (i = 4) starts row
        // 1. The stretch on column 4 keeps the swatches to the left.
        auto section = [&](const QString& title, std::vector<Swatch*> swatches) {
            auto* label = new FXLabel(title);
            label->SetPixelSize(16, QFont::DemiBold);
            layout->addSpacing(10);
            layout->addWidget(label);
            auto* grid = new QGridLayout;
            grid->setHorizontalSpacing(12);
            grid->setVerticalSpacing(8);
            for (int i = 0; i < int(swatches.size()); ++i)
                grid->addWidget(swatches[size_t(i)], i / 4, i % 4);
            grid->setColumnStretch(4, 1);
            layout->addLayout(grid);
        };
        auto& t = tm;
        section(u"Colours in use"_s,
                {new Swatch(u"Accent"_s, [&t] { return t.SystemColor().Accent(); }),
                 new Swatch(u"Background"_s, [&t] { return t.SystemColor().BackGround(); }),
                 new Swatch(u"Content background"_s,
                            [&t] { return t.SystemColor().BackGroundInterior(); }),
                 new Swatch(u"Text"_s, [&t] { return t.SystemColor().ForeGround(); })});
        section(
            u"Accent states"_s,
            {new Swatch(
                 u"Accent"_s,
                 [&t] { return t.SystemAccentInteractStates().GetColor(FXControlState::None); }),
             new Swatch(
                 u"Accent, hover"_s,
                 [&t] { return t.SystemAccentInteractStates().GetColor(FXControlState::Hover); }),
             new Swatch(
                 u"Accent, pressed"_s,
                 [&t] { return t.SystemAccentInteractStates().GetColor(FXControlState::Press); }),
             new Swatch(u"System accent"_s, [&t] { return t.GetSystemAccentColor(false); })});
        section(u"Gray controls"_s,
                {new Swatch(u"Gray"_s,
                            [&t] {
                                // Gray controls take the current dark flag, read at paint time,
                                // along with the state.
                                return t.SystemGrayControl().GetColor(t.DarkTheme(),
                                                                      FXControlState::None);
                            }),
                 new Swatch(u"Gray, hover"_s,
                            [&t] {
                                return t.SystemGrayControl().GetColor(t.DarkTheme(),
                                                                      FXControlState::Hover);
                            }),
                 new Swatch(u"Gray, pressed"_s, [&t] {
                     return t.SystemGrayControl().GetColor(t.DarkTheme(), FXControlState::Press);
                 })});
        // Recomputes the title bar colours from the current background and text colours on every
        // call. Each swatch keeps its own copy of this lambda.
        auto bar = [&t] {
            return TitleBarColorsFor(t.SystemColor().BackGround(), t.SystemColor().ForeGround());
        };
        section(u"Title bar"_s,
                {new Swatch(u"Button, hover"_s, [bar] { return bar().ButtonHoverBackground; }),
                 new Swatch(u"Button, pressed"_s, [bar] { return bar().ButtonPressedBackground; }),
                 new Swatch(u"Inactive text"_s, [bar] { return bar().InactiveForeground; }),
                 new Swatch(u"Hover text"_s, [bar] { return bar().ButtonHoverForeground; })});

        layout->addSpacing(14);
        auto* accentLabel = new FXLabel(u"Accent colour"_s);
        accentLabel->SetPixelSize(16, QFont::DemiBold);
        layout->addWidget(accentLabel);
        auto* accents = new QHBoxLayout;
        accents->setSpacing(8);
        auto* system = new FXButton(u"From the system"_s, QString());
        system->setMinimumWidth(180);
        // Turns the automatic accent back on. The preset buttons below set one fixed colour each.
        connect(system, &QAbstractButton::clicked, this,
                [] { ThemeManager().SetAutoAccentColor(true); });
        accents->addWidget(system);
        for (const auto& [name, color] : {std::pair{u"Blue"_s, FXDefaultAccent},
                                          std::pair{u"Green"_s, FXColorFromRGB(16, 124, 16)},
                                          std::pair{u"Purple"_s, FXColorFromRGB(136, 23, 152)},
                                          std::pair{u"Orange"_s, FXColorFromRGB(202, 80, 16)}}) {
            auto* b = new FXButton(name, QString());
            b->setMinimumWidth(110);
            // The colour is copied into the lambda, since the list of pairs is temporary.
            connect(b, &QAbstractButton::clicked, this,
                    [c = color] { ThemeManager().SetAccentColor(c); });
            accents->addWidget(b);
        }
        accents->addStretch(1);
        layout->addLayout(accents);
        layout->addStretch(1);
    }

private:
    void Describe() {
        const FXThemeManager& tm = ThemeManager();
        // Indexed by the int value of DarkThemeMode.
        const char* modes[] = {"follow the system", "always light", "always dark"};
        // The accent is shown in hex, followed by " from the system" when it is automatic.
        state_->setText(u"Appearance: %1 (%2). Accent %3%4. Fonts: \"%5\" %6, icons \"%7\"."_s.arg(
            tm.DarkTheme() ? u"dark"_s : u"light"_s,
            QString::fromLatin1(modes[int(tm.DarkThemeMode())]), Hex(tm.AccentColor()),
            tm.AutoAccentColor() ? u" from the system"_s : QString(), tm.FormFont(),
            QString::number(tm.FormFontHeight()), tm.IconFont()));
    }
    FXLabel* state_ = nullptr;
};

const GalleryPageRegistration registration{u"Theme"_s, 10,
                                           [](QWidget* parent) { return new ThemePage(parent); }};

} // namespace
} // namespace quillet::gallery
